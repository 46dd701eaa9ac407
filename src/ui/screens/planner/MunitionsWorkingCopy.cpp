/*
 * Keeps, for the four aircraft of one flight, which store hangs on which hardpoint, and works out
 * from that the squadron stock left, the button states and the weights. Clicks, templates and
 * remote changes write to loadout and then recount loaded_, the totals per aircraft that
 * StockRemaining takes off the stock. A change to loadout or aircraftCount therefore needs
 * CountLoadedStores before the stock is asked for. The lastSeen set holds the loadouts as last
 * read from the flight, which tells changes made there from edits made here.
 */
#include "ui/screens/planner/MunitionsWorkingCopy.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "ui/resources/ToolkitSymbols.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kHighestButtonState = 20;

// Texts 290..293 of the stock left, with their colours.
constexpr int32_t kNoStockText = 290, kLowStockText = 291, kStockText = 292, kFullStockText = 293;
// The untouched amounts of StockFromLevel fall one into each band: 0, 500, 1000 and 2000 give
// texts 290, 291, 292 and 293.
constexpr int kLowStockBelow = 700, kFullStockFrom = 1500;

}  // namespace

const WeaponClassData* WeaponClass(int weapon) {
  // The test for zero and below comes before the cast, which would turn a negative index into a
  // huge size_t.
  if (weapon <= 0 || static_cast<size_t>(weapon) >= gClassTables.weapons.size()) return nullptr;
  const WeaponClassData& data = gClassTables.weapons[static_cast<size_t>(weapon)];
  if (data.Index <= 0 || static_cast<size_t>(data.Index) >= gClassTables.entries.size()) return nullptr;
  return &data;
}

StockText StockTextFor(int remaining) {
  if (remaining <= 0) return {kNoStockText, 0x0000FF};
  if (remaining < kLowStockBelow) return {kLowStockText, 0x00FFFF};
  if (remaining >= kFullStockFrom) return {kFullStockText, 0x00FF00};
  return {kStockText, 0xEEEEEE};
}

// The result is not clamped. A slider whose low end is the larger number works too: position 25
// with low 100 and high 0 gives -75 / -100 = 0.75.
float FuelFraction(int32_t position, int32_t low, int32_t high, float current) {
  if (high == low) return current;
  return static_cast<float>(position - low) / static_cast<float>(high - low);
}

int16_t StockFromLevel(int level, bool tacticalEngagement) {
  if (tacticalEngagement) return 2000;
  switch (level) {
    case 0: return 0;
    case 1: return 500;
    case 2: return 1000;
    default: return 2000;
  }
}

MunitionsWorkingCopy& MunitionsCopy() {
  static MunitionsWorkingCopy copy;
  return copy;
}

// Leaves modelWeight as it is, so the function once set serves the next flight as well.
void MunitionsWorkingCopy::Reset() {
  flight = VU_ID();
  aircraftCount = 0;
  std::fill(std::begin(selected), std::end(selected), false);
  hardpoints = 0;
  aircraftClass = MunitionsAircraftClass();
  rights = EditRights();
  stores.Clear();
  for (LoadoutStruct& l : loadout) l.Clear();
  for (LoadoutStruct& l : lastSeen) l.Clear();
  for (auto& row : models) std::fill(std::begin(row), std::end(row), HardpointModel());
  for (AircraftLoadState& s : load) s = AircraftLoadState();
  overweight = 0;
  loaded_ = {};
}

void MunitionsWorkingCopy::TakeFlightLoadouts(const LoadoutStruct* loadouts, int loadoutCount) {
  for (int i = 0; i <= kAircraft; ++i) {
    LoadoutStruct l;
    // With two loadouts the five slots take 0, 1, 0, 0, 0, the last being the template. Without
    // loadouts they stay default-constructed. loaded_ is not recounted here, so the caller has to
    // do it.
    if (loadouts != nullptr && loadoutCount > 0) l = loadouts[i < kAircraft && i < loadoutCount ? i : 0];
    loadout[i] = l;
    lastSeen[i] = l;
  }
}

void MunitionsWorkingCopy::SetAircraftClass(const MunitionsAircraftClass& cls) {
  aircraftClass = cls;
  hardpoints = 0;
  // Searching from the top lets gaps below go unnoticed: weapons at 1, 4 and 9 give 10. A class
  // without weapons gives 0.
  for (int h = LoadoutStruct::kHardpoints - 1; h >= 0; --h) {
    if (cls.weapon[h] != 0) {
      hardpoints = h + 1;
      break;
    }
  }
}

void MunitionsWorkingCopy::CountLoadedStores() {
  loaded_ = {};
  for (int i = 0; i < kAircraft; ++i) {
    if (i >= aircraftCount) continue;
    for (int h = 1; h < LoadoutStruct::kHardpoints; ++h) {
      const int weapon = loadout[i].WeaponID[h], count = loadout[i].WeaponCount[h];
      if (weapon == 0 || count == 0) continue;
      for (LoadedWeapon& slot : loaded_[i]) {
        // Slots fill from the front, so the first empty one shows that the weapon has no slot yet.
        // Hardpoints 1..15 hold at most 15 different weapons, so 16 slots are enough. Counts of 2
        // and 3 on two hardpoints share one slot with total 5.
        if (slot.weapon == weapon || slot.weapon == 0) {
          slot.weapon = weapon;
          slot.total += count;
          break;
        }
      }
    }
  }
}

int MunitionsWorkingCopy::LoadedTotal(int aircraft, int weapon) const {
  if (aircraft < 0 || aircraft >= kAircraft || weapon == 0) return 0;
  for (const LoadedWeapon& slot : loaded_[aircraft]) {
    if (slot.weapon == weapon) return slot.total;
  }
  return 0;
}

int MunitionsWorkingCopy::StockRemaining(int weapon) {
  const StoresEntry* entry = stores.Find(weapon);
  if (entry == nullptr) return 0;
  int left = entry->stock;
  for (int i = 0; i < kAircraft && i < aircraftCount; ++i) left -= LoadedTotal(i, weapon);
  // The difference can fall below zero because SetRemoteLoadout does not consult the stock: 10 in
  // stock with 6 on each of two aircraft makes -2, returned as 0.
  return std::max(left, 0);
}

int MunitionsWorkingCopy::CurrentAircraft() const {
  for (int i = 0; i < kAircraft; ++i) {
    if (selected[i]) return i;
  }
  return -1;
}

bool MunitionsWorkingCopy::MayEdit(int aircraft) const { return MayEdit(rights, aircraft); }

bool MunitionsWorkingCopy::MayEdit(const EditRights& player, int aircraft) const {
  if (aircraft < 0 || aircraft >= kAircraft || aircraft >= aircraftCount) return false;
  if (!player.online) return true;
  // A flight other than the player's own can be changed only while no player sits in it.
  if (!player.playersFlight) return !player.flightHasPlayers;
  // Seat 0 may change the whole flight, seat 2 its own aircraft and aircraft 3, seats 1 and 3 just
  // their own.
  switch (player.seat) {
    case 0: return true;
    case 1: return aircraft == 1;
    case 2: return aircraft == 2 || aircraft == 3;
    case 3: return aircraft == 3;
    default: return false;
  }
}

void MunitionsWorkingCopy::StoreCount(int aircraft, int hardpoint, int weapon, int e) {
  LoadoutStruct& l = loadout[aircraft];
  l.WeaponID[hardpoint] = static_cast<uint16_t>(weapon);
  // The old count has to be gone before the recount, or the aircraft's own load would count
  // against it: with 4 in stock and all 4 already here, asking for 4 again would yield 0.
  l.WeaponCount[hardpoint] = 0;
  CountLoadedStores();
  // The stock is counted again for each aircraft, so that several aircraft never take more
  // between them than the squadron holds.
  l.WeaponCount[hardpoint] = static_cast<uint8_t>(std::min(e, StockRemaining(weapon)));
  CountLoadedStores();
}

uint32_t MunitionsWorkingCopy::ClickCount(int hardpoint, int weapon, int c, int m, bool upper) {
  if (hardpoint < 1 || hardpoint >= LoadoutStruct::kHardpoints || weapon == 0) return 0;
  // At the maximum a raise keeps e equal to c but still stores it, which brings the other selected
  // aircraft to the same count. A negative m is lifted to 0 because std::clamp needs low <= high.
  const int e = std::clamp(upper ? c + 1 : c - 1, 0, std::max(m, 0));
  // Without this return, lowering a store that is not loaded would make StoreCount replace
  // whatever other weapon hangs there.
  if (e == 0 && c == 0) return 0;
  uint32_t changed = 0;
  for (int i = 0; i < kAircraft; ++i) {
    if (!selected[i] || !MayEdit(i)) continue;
    StoreCount(i, hardpoint, weapon, e);
    changed |= 1u << i;
  }
  return changed;
}

uint32_t MunitionsWorkingCopy::ClickCycle(int hardpoint, int weapon, int c, int m) {
  if (hardpoint < 1 || hardpoint >= LoadoutStruct::kHardpoints || weapon == 0) return 0;
  const int e = c + 1 > m ? 0 : c + 1;
  if (e == 0 && c == 0) return 0;
  uint32_t changed = 0;
  for (int i = 0; i < kAircraft; ++i) {
    if (!selected[i] || !MayEdit(i)) continue;
    StoreCount(i, hardpoint, weapon, e);
    // A cycle that the stock stops goes round to empty, so the hardpoint can always be cleared.
    if (loadout[i].WeaponCount[hardpoint] < e) {
      // Example: stock 3, two aircraft selected, e = 2. The first takes 2, the second could get
      // only 1 and is emptied; the recount leaves that 1 for the next aircraft.
      loadout[i].WeaponCount[hardpoint] = 0;
      CountLoadedStores();
    }
    changed |= 1u << i;
  }
  return changed;
}

HardpointButtonState MunitionsWorkingCopy::ButtonState(int hardpoint, int weapon) const {
  const int current = CurrentAircraft();
  if (current < 0 || hardpoint < 1 || hardpoint >= LoadoutStruct::kHardpoints) return {};
  const LoadoutStruct& mine = loadout[current];
  const auto carries = [&](const LoadoutStruct& l) { return l.WeaponID[hardpoint] == weapon && l.WeaponCount[hardpoint] != 0; };
  if (carries(mine)) {
    const int c = mine.WeaponCount[hardpoint];
    bool differs = false;
    for (int i = 0; i < kAircraft; ++i) {
      if (i == current || !selected[i]) continue;
      differs |= loadout[i].WeaponID[hardpoint] != weapon || loadout[i].WeaponCount[hardpoint] != c;
    }
    // Even states mean that the selected aircraft agree, odd ones that they differ: a count of 3
    // gives 6 or 7.
    int state = 2 * c + (differs ? 1 : 0);
    // The cap keeps the parity: a count of 12 shows 20 when all agree and 19 when they differ.
    if (state > kHighestButtonState) state = differs ? kHighestButtonState - 1 : kHighestButtonState;
    return {static_cast<int16_t>(state), static_cast<int16_t>(c)};
  }
  // Tested before the disabled state, so a store carried just by another selected aircraft shows 1
  // even where the current aircraft has a different weapon on this hardpoint.
  for (int i = 0; i < kAircraft; ++i) {
    if (i != current && selected[i] && carries(loadout[i])) return {1, 0};
  }
  if (mine.WeaponCount[hardpoint] != 0 && mine.WeaponID[hardpoint] != 0) return {C_STATE_DISABLED, 0};
  return {0, 0};
}

int MunitionsWorkingCopy::MaximumAt(int hardpoint, int weapon) {
  const StoresEntry* entry = stores.Find(weapon);
  return entry != nullptr && hardpoint >= 0 && hardpoint < LoadoutStruct::kHardpoints ? entry->maxCount[hardpoint] : 0;
}

void MunitionsWorkingCopy::ApplyTemplate(const LoadoutStruct& templ) {
  for (int i = 0; i < kAircraft; ++i) {
    // All selected aircraft are emptied before the first is filled, so their old stores are back
    // in the stock for the whole round. The template must therefore not be a reference to the
    // loadout of a selected aircraft.
    if (selected[i]) loadout[i].Clear();
  }
  CountLoadedStores();
  for (int i = 0; i < kAircraft; ++i) {
    if (!selected[i]) continue;
    for (int h = 1; h < hardpoints && h < LoadoutStruct::kHardpoints; ++h) {
      const int weapon = templ.WeaponID[h];
      if (weapon == 0 || templ.WeaponCount[h] == 0 || stores.Find(weapon) == nullptr) continue;
      // A template count of 6 with a maximum of 4 and 3 left in stock gives 3. Lower aircraft and
      // hardpoints are served first, since the recount below follows each assignment.
      const int count = std::min({static_cast<int>(templ.WeaponCount[h]), MaximumAt(h, weapon), StockRemaining(weapon)});
      loadout[i].WeaponID[h] = static_cast<uint16_t>(weapon);
      loadout[i].WeaponCount[h] = static_cast<uint8_t>(std::max(count, 0));
      CountLoadedStores();
    }
  }
  CountLoadedStores();
}

// Hardpoint 0 keeps its entry. The models go too, so ComputeWeights no longer gets the racks and
// stores that hung there.
void MunitionsWorkingCopy::ClearSelected() {
  for (int i = 0; i < kAircraft; ++i) {
    if (!selected[i]) continue;
    for (int h = 1; h < LoadoutStruct::kHardpoints; ++h) {
      loadout[i].WeaponID[h] = 0;
      loadout[i].WeaponCount[h] = 0;
      models[i][h] = HardpointModel();
    }
  }
  CountLoadedStores();
}

uint32_t MunitionsWorkingCopy::TakeChangedLoadouts(const LoadoutStruct* loadouts, int loadoutCount) {
  if (loadouts == nullptr || loadoutCount <= 0) return 0;
  uint32_t changed = 0;
  for (int i = 0; i < kAircraft && i < loadoutCount; ++i) {
    // Compared with lastSeen, not with loadout, so the player's unapplied edits survive until the
    // flight's own loadout for that aircraft changes; then they are overwritten. The template slot
    // is not touched.
    if (loadouts[i] == lastSeen[i]) continue;
    loadout[i] = loadouts[i];
    lastSeen[i] = loadouts[i];
    changed |= 1u << i;
  }
  if (changed != 0) CountLoadedStores();
  return changed;
}

void MunitionsWorkingCopy::AddLoadedToStock() {
  for (int i = 0; i < kAircraft && i < aircraftCount; ++i) {
    for (int h = 1; h < LoadoutStruct::kHardpoints; ++h) {
      // Reads lastSeen because only those stores have left the squadron; edits in loadout have
      // not. Stock 500 with 4 on each of two aircraft becomes 508, and StockRemaining is back at
      // 500. A second call on the same entries would add the 8 again.
      const LoadoutStruct& seen = lastSeen[i];
      if (seen.WeaponID[h] == 0 || seen.WeaponCount[h] == 0) continue;
      if (StoresEntry* entry = stores.Find(seen.WeaponID[h])) {
        entry->stock = static_cast<int16_t>(std::min(entry->stock + seen.WeaponCount[h], 0x7fff));
      }
    }
  }
}

bool MunitionsWorkingCopy::SetRemoteLoadout(const char* sender, const EditRights& senderRights, int aircraft, int hardpoint,
                                            int weapon, int count) {
  const char* who = sender != nullptr ? sender : "an unknown session";
  const char* problem = nullptr;
  // The range checks come first because MaximumAt and the assignment below index with these
  // values. Weapon 0 skips both weapon checks, which lets a sender empty a hardpoint. A weapon
  // missing from the stores list has maximum 0, so any positive count of it is refused.
  if (aircraft < 0 || aircraft >= kAircraft) {
    problem = "aircraft outside 0..3";
  } else if (hardpoint < 1 || hardpoint >= LoadoutStruct::kHardpoints) {
    problem = "hardpoint outside 1..15";
  } else if (count < 0 || count > kMaxRemoteCount) {
    problem = "count out of range";
  } else if (weapon != 0 && WeaponClass(weapon) == nullptr) {
    problem = "weapon without class entry";
  } else if (weapon != 0 && count > MaximumAt(hardpoint, weapon)) {
    problem = "count above the hardpoint's maximum";
  } else if (!MayEdit(senderRights, aircraft)) {
    problem = "the sender's seat may not change that aircraft";
  }
  if (problem != nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "loadout change from %s refused: %s (aircraft %d, hardpoint %d, weapon %d, count %d)",
             who, problem, aircraft, hardpoint, weapon, count);
    return false;
  }
  loadout[aircraft].WeaponID[hardpoint] = static_cast<uint16_t>(weapon);
  loadout[aircraft].WeaponCount[hardpoint] = static_cast<uint8_t>(count);
  CountLoadedStores();
  return true;
}

uint32_t MunitionsWorkingCopy::ComputeWeights() {
  WeightInputs in;
  in.weights = &aircraftClass.weights;
  in.aircraftCount = aircraftCount;
  in.externalMask = aircraftClass.externalMask;
  in.hardpoints = hardpoints;
  in.loadouts = loadout;
  in.models = models;
  in.stores = &stores;
  in.modelWeight = modelWeight;
  // The :: is needed because the member function hides the free one of the same name. The inputs
  // point into this object, and the results for each aircraft land in load.
  overweight = ::ComputeWeights(in, load);
  return overweight;
}

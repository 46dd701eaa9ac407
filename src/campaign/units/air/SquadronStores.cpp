// A squadron's weapon and fuel stocks: flights take their stores and give them back, the screens
// read the levels, and the supply pass asks the needs and refills.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ConfigVars.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace {

// Guns and the classes flagged 2 and 4 are not counted against the stocks.
constexpr int kUncountedWeaponFlags = 0x1 | 0x2 | 0x4;
// The highest stock a movement may leave; Supply also falls back to it rather than reach
// kUnlimitedStock by arithmetic.
constexpr int kMaxStock = 254;
constexpr int kFullStoreLevel = 4;
constexpr int kSupplyPerNeed = 20;
constexpr int kFuelPerNeed = 10000;

// The loadout's weapons by class: count x aircraft per class, in order of first appearance.
struct StoreTotals {
  // Each hardpoint adds at most one class, so kHardpoints entries are enough; only the first
  // classes entries are filled.
  int weapon[LoadoutStruct::kHardpoints] = {};
  int total[LoadoutStruct::kHardpoints] = {};
  int classes = 0;
};

// The aircraft count may be negative, as ReturnStores makes it: the totals are then negative and
// MoveStores adds to the stocks.
StoreTotals TotalsOf(const LoadoutStruct& stores, int aircraft) {
  StoreTotals totals;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    const int weapon = stores.WeaponID[h];
    if (weapon == 0 || (GetWeaponFlags(weapon) & kUncountedWeaponFlags) != 0) continue;
    int i = 0;
    while (i < totals.classes && totals.weapon[i] != weapon) ++i;
    if (i == totals.classes) totals.weapon[totals.classes++] = weapon;
    // A class on several hardpoints is summed before rounding. Two hardpoints of 1 on 2 aircraft
    // make 4, one stock unit; rounded separately they would cost two.
    totals.total[i] += stores.WeaponCount[h] * aircraft;
  }
  return totals;
}

// A total in stock units of four, rounded away from zero.
int StockUnits(int total) { return (total > 0 ? total + 3 : total - 3) / 4; }

uint8_t HeldStock(int stock) { return static_cast<uint8_t>(std::clamp(stock, 0, kMaxStock)); }

}  // namespace

const SquadronStoresData* SquadronClass::GetStoresRecord() const {
  const UnitClassData* data = GetUnitClassData();
  const auto& records = gClassTables.squadronStores;
  // The pointer leads into the shared class table. It is null without class data or when the index
  // lies past the table, so callers must test it.
  return data != nullptr && data->SpecialIndex < records.size() ? &records[data->SpecialIndex] : nullptr;
}

void SquadronClass::MoveStores(const LoadoutStruct& stores, int32_t fuel, int aircraft) {
  const StoreTotals totals = TotalsOf(stores, aircraft);
  for (int i = 0; i < totals.classes; ++i) {
    const int weapon = totals.weapon[i];
    SetUnitStores(weapon, HeldStock(GetUnitStores(weapon) - StockUnits(totals.total[i])));
  }
  // The squadron's fuel is counted in hundreds of the per-aircraft unit: 7000 for 2 aircraft takes
  // off 140. The product is 64-bit so that it cannot overflow before the division.
  const int64_t left = static_cast<int64_t>(GetSquadronFuel()) - static_cast<int64_t>(fuel) * aircraft / 100;
  SetSquadronFuel(static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX)));
}

void SquadronClass::TakeStores(const LoadoutStruct& stores, int32_t fuel, int aircraft) {
  // Stocks are changed only where the squadron is local; elsewhere the movement goes out as a
  // message and this call leaves the local copy alone.
  if (!IsLocal()) {
    SendSquadronStores(Id(), OwnerId(), stores, static_cast<uint32_t>(fuel), static_cast<uint32_t>(aircraft));
    return;
  }
  MoveStores(stores, fuel, aircraft);
}

void SquadronClass::ReturnStores(const LoadoutStruct& stores, int32_t fuel, int aircraft) {
  if (!IsLocal()) {
    // The sign of the count tells a return from a take. It wraps in the unsigned cast, and
    // converting back to a signed 32-bit value restores it.
    SendSquadronStores(Id(), OwnerId(), stores, static_cast<uint32_t>(fuel), static_cast<uint32_t>(-aircraft));
    return;
  }
  MoveStores(stores, fuel, -aircraft);
}

// Cuts the loadout in place and returns the weapons removed over all aircraft. The early return
// also keeps the division by aircraft away from zero.
int SquadronClass::LimitToStock(LoadoutStruct* stores, int aircraft) const {
  if (stores == nullptr || aircraft <= 0) return 0;
  const StoreTotals totals = TotalsOf(*stores, aircraft);
  int cut = 0;
  for (int i = 0; i < totals.classes; ++i) {
    const int weapon = totals.weapon[i];
    const int stock = GetUnitStores(weapon);
    if (stock == kUnlimitedStock || StockUnits(totals.total[i]) <= stock) continue;
    // Earlier hardpoints are served first. With stock 3, 4 aircraft and two hardpoints of 2, left
    // is 12: the first keeps 2 and leaves 4, the second keeps 1, and cut is 4.
    int left = stock * 4;
    for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
      if (stores->WeaponID[h] != weapon) continue;
      const int kept = std::min<int>(stores->WeaponCount[h], left / aircraft);
      cut += (stores->WeaponCount[h] - kept) * aircraft;
      stores->WeaponCount[h] = static_cast<uint8_t>(kept);
      left -= kept * aircraft;
    }
  }
  return cut;
}

int SquadronClass::GetStoreLevel(int weapon) const {
  const SquadronStoresData* record = GetStoresRecord();
  // Tested before the range check, so an always-stocked weapon reads as full whatever its stock or
  // id.
  if (record != nullptr && weapon != 0 && std::find(std::begin(record->AlwaysStocked), std::end(record->AlwaysStocked),
                                                    weapon) != std::end(record->AlwaysStocked)) {
    return kFullStoreLevel;
  }
  if (weapon < 0 || weapon >= kStores) return 0;
  const int stock = GetUnitStores(weapon);
  const int full = record != nullptr ? record->Stores[weapon] : 0;
  // The division truncates: 50 of 120 gives 200 / 120 = 1, and less than a quarter of full shows
  // as 0.
  if (full != 0) return stock * kFullStoreLevel / full;
  // With no listed figure, any stock shows at least 1: a stock of 100 gives 300 / 255 + 1 = 2.
  return stock != 0 ? stock * 3 / 255 + 1 : 0;
}

int SquadronClass::SupplyNeed(bool held) const {
  const SquadronStoresData* record = GetStoresRecord();
  if (GetUnitClassData() == nullptr) return 0;
  int64_t full = 0, stock = 0;
  for (int i = 0; i < kStores; ++i) {
    full += record != nullptr ? record->Stores[i] : 0;
    stock += GetUnitStores(i);
  }
  // Weapons are pooled: 500 listed and 300 held give 200 / 20 = 10. A surplus of one weapon
  // offsets the lack of another, and a shortfall under 20 counts as 0.
  return static_cast<int>((held ? stock : full - stock) / kSupplyPerNeed);
}

int SquadronClass::FuelNeed(bool held) const {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr) return 0;
  const int64_t stock = GetSquadronFuel();
  if (held) return static_cast<int>(stock / kFuelPerNeed);
  const int64_t wanted = static_cast<int64_t>(CountVehicles()) * data->Fuel * gCampAIInputs.ResupplyInterval * 8 / 60;
  // A stock that covers the want asks for nothing, so the need is never negative.
  return wanted < stock ? 0 : static_cast<int>((wanted - stock) / kFuelPerNeed);
}

void SquadronClass::Supply(int supply, int fuel) {
  // This comes before the record test, so a squadron without a stores record still has its fuel
  // credited, by the factor FuelNeed divides by.
  AddFuelUsed(-fuel * kFuelPerNeed);
  // The need is read before any stock is raised, so that all weapons are refilled by the same
  // share.
  const int need = SupplyNeed(false);
  const double share = need < 1 ? 1.0 : static_cast<double>(supply) / need;
  const SquadronStoresData* record = GetStoresRecord();
  if (record == nullptr) return;
  for (int i = 0; i < kStores; ++i) {
    const int full = record->Stores[i];
    if (full == kUnlimitedStock) {
      SetUnitStores(i, kUnlimitedStock);
    } else if (full != 0 && GetUnitStores(i) < full) {
      const int stock = GetUnitStores(i);
      // Each weapon gains the same part of its own gap: supply 5 for a need of 10 is a share of
      // 0.5, and a stock of 60 out of 100 rises by 20 to 80.
      const int raised = static_cast<int>(std::lround((full - stock) * share)) + stock;
      SetUnitStores(i, static_cast<uint8_t>(raised >= kUnlimitedStock ? kMaxStock : raised));
    }
  }
}

void SquadronClass::RelocateBeforeSupply(CampaignTime now) {
  if (g_bEnableABRelocation && IsLocal()) MoveUnit(now);
}

/*
 * Walks an aircraft's hardpoints and loads them from their fixed weapon or the best weapon of
 * their list until a loading budget runs out. ChooseLoadout sets up a Choice and drives the walk;
 * Considered decides whether a station may be loaded, Hardpoint picks the weapon through
 * ScoreWeapon, and ApplyWeapon writes it to the loadout. The budget left is handed from step to
 * step, and its parity decides between one station and a mirrored pair. The first weapon found on
 * a station above 0 becomes the preferred one and changes later list scores.
 */
#include "campaign/units/air/LoadoutChoice.h"

#include <algorithm>
#include <limits>

#include "app/ConfigVars.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr int kHardpoints = LoadoutStruct::kHardpoints;
constexpr int kAirTarget = 5;
constexpr int kNoScoreDamage = 9;
constexpr uint32_t kGuidanceKinds = 0x1F;
constexpr uint32_t kAntiRadar = 0x1;
constexpr uint32_t kDaylightOnly = 0x10;
constexpr uint32_t kNotForKeptClasses = 0x1 | 0x4 | 0x8;
constexpr uint32_t kAirToAirClass = 4, kOverrideGuidance = 0x80;

bool IsWeapon(int weapon) { return weapon > 0 && weapon < static_cast<int>(gClassTables.weapons.size()); }

// The hardpoint symmetric to i. Hardpoint 0 (the fixed gun) pairs with nothing: it is its own
// mirror, so a pair never spills past the last station.
int Mirror(int i, int last) { return i == 0 ? 0 : last - i + 1; }

bool MaskBit(const VehicleClassData& vehicle, int i) { return (vehicle.HardpointMask & (1u << i)) != 0; }

uint8_t CountByte(int n) { return static_cast<uint8_t>(std::clamp(n, 0, 255)); }

// The two weapons of the squadron's stores record whose stock never scales a score.
bool AlwaysStocked(const UnitClass* squadron, int weapon) {
  const UnitClassData* data = squadron->GetUnitClassData();
  if (data == nullptr || data->SpecialIndex >= gClassTables.squadronStores.size()) return false;
  const SquadronStoresData& stores = gClassTables.squadronStores[data->SpecialIndex];
  return weapon == stores.AlwaysStocked[0] || weapon == stores.AlwaysStocked[1];
}

int64_t ClampScore(int64_t s) { return std::clamp<int64_t>(s, -std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()); }

struct Choice {
  const UnitClass* squadron;
  const VehicleClassData& vehicle;
  const uint8_t* modifiers;
  int movement;
  uint32_t mask, guidance;
  bool evenShare, pairs;
  CampaignTime time;
  LoadoutStruct& loadout;
  int last;
  int preferred = 0;

  // Per hardpoint with the even-share flag: the budget, halved when loading in pairs.
  int Share(int budget, int otherwise) const { return evenShare ? (pairs ? budget / 2 : budget) : otherwise; }

  // An even budget also needs the mirror station empty, because ApplyWeapon would write both: with
  // last 9, station 2 is checked together with station 8. The two class requests tested first may
  // replace what a station already holds.
  bool Considered(int i, int budget) const {
    if (mask == 1 || (mask == kAirToAirClass && guidance == kOverrideGuidance)) return true;
    return loadout.WeaponID[i] == 0 && (budget % 2 != 0 || loadout.WeaponID[Mirror(i, last)] == 0);
  }

  // The best weapon of the list for hardpoint i, 0 when none scores; *count its list count.
  int BestOfList(int list, int i, int* count) const {
    int best = 0;
    int64_t bestScore = 0;
    for (int j = 0; j < WeaponListData::kEntries; ++j) {
      const int weapon = GetWeaponListWeapon(list, j);
      if (weapon == 0) break;
      int64_t w = ScoreWeapon(weapon, preferred, modifiers, movement, mask, guidance, true, time);
      const int rate = GetWeaponFireRate(weapon);
      // Without the mask bit a station's weapon is weighed by fire rate: a score of 40 becomes
      // 5100 at rate 2 but 2550 at rate 4.
      if (!MaskBit(vehicle, i) && rate != 0) w = ClampScore(255 * w / rate);
      if (squadron != nullptr && w != 0) {
        const int stock = squadron->GetUnitStores(weapon);
        if (stock == 0) {
          if (g_bRealisticAttrition) continue;
          w = -w;  // chosen only when nothing in stock scores
        } else if (stock < 100 && !AlwaysStocked(squadron, weapon)) {
          // Low stock shrinks the score in proportion, so 25 in stock turns 200 into 50; the floor
          // of 1 keeps a weapon with stock from dropping to 0 and being skipped.
          w = std::max<int64_t>(1, stock * w / 100);
        }
      }
      if (w == 0) continue;
      if (best == 0 || w > bestScore) {
        best = weapon;
        bestScore = w;
        *count = GetWeaponListCount(list, j);
      }
    }
    return best;
  }

  int Hardpoint(int i, int budget) {
    const int entry = vehicle.Weapon[i];
    const int count = vehicle.Weapons[i];
    if (count == VehicleClassData::kWeaponList) {
      int listCount = 0;
      const int weapon = BestOfList(entry, i, &listCount);
      if (weapon != 0) budget = ApplyWeapon(i, last, weapon, budget, Share(budget, listCount), squadron, loadout, vehicle);
    } else if (i == 0) {
      // Station 0's fixed weapon is written without scoring and costs no budget.
      loadout.WeaponID[0] = static_cast<uint16_t>(entry);
      loadout.WeaponCount[0] = CountByte(count);
    } else if (ScoreWeapon(entry, 0, modifiers, movement, mask, guidance, false, time) != 0) {
      budget = ApplyWeapon(i, last, entry, budget, Share(budget, count), squadron, loadout, vehicle);
    }
    return budget;
  }
};

}  // namespace

int64_t ScoreWeapon(int weapon, int preferred, const uint8_t* damageModifiers, int movementType, uint32_t classMask,
                    uint32_t guidanceFlags, bool random, CampaignTime time) {
  if (!IsWeapon(weapon) || damageModifiers == nullptr) return 0;
  int64_t s = GetWeaponScore(weapon, damageModifiers, movementType, 0);
  // These class requests let a weapon without a damage score go on, so that a class match can
  // still lift it from 0 to 100.
  const bool scoresWithoutDamage = classMask == 1 || classMask == 2 || classMask == 4 || classMask == 0x1000;
  if (s == 0 && !scoresWithoutDamage) return 0;
  // Cleared before the class bonus, so a matching weapon of this damage type stands at exactly 100
  // after it, however high its damage score was.
  if (GetWeaponDamageType(weapon) == kNoScoreDamage) s = 0;
  if (classMask != 0) {
    if ((static_cast<uint32_t>(GetWeaponClassBits(weapon)) & classMask) == 0) {
      if ((classMask & LoadoutArg::kKeepOtherClasses) == 0) s = 0;
    } else {
      s += 100;
    }
  }
  const auto word = static_cast<uint32_t>(GetWeaponGuidance(weapon));
  const uint32_t wanted = guidanceFlags & kGuidanceKinds;
  if (wanted != 0 && (word & wanted) != wanted) s = 0;
  if (guidanceFlags == LoadoutArg::kUnguided && (word & kGuidanceKinds) != 0) s = 0;
  if (guidanceFlags == 0 && (word & kAntiRadar) != 0) s = 0;
  if ((classMask & LoadoutArg::kKeepOtherClasses) != 0 && (word & kNotForKeptClasses) != 0) s = 0;
  if (s != 0 && random && LocalGameType() != GameType::dogfight) {
    // About half the calls quarter the score, so 400 may count as 100 and equal requests can load
    // differently; the preferred weapon is then favoured fourfold, or cut to a quarter for
    // movement type 5.
    if (platform::Rand() % 2 != 0) s /= 4;
    if (weapon == preferred) s = movementType == kAirTarget ? s / 4 : s * 4;
  }
  // Equality, not a bit test: a weapon with further guidance bits is not held to daylight.
  if (word == kDaylightOnly) {
    const int band = GetDayBand(time);
    if (band == DayBand::night || band == DayBand::dawn || band == DayBand::dusk) s = 0;
  }
  return s;
}

int TakeRounds(int& budget, int n, int weapon) {
  // With more than 1 left the full n is taken even if that makes the budget negative: 3 less 4
  // gives -1, which ends the loop in ChooseLoadout.
  if (budget == 1 && n != 0) {
    budget = 0;
    return std::min(n, GetWeaponFireRate(weapon));
  }
  budget -= n;
  return n;
}

int ApplyWeapon(int hardpoint, int last, int weapon, int budget, int n, const UnitClass* squadron,
                LoadoutStruct& loadout, const VehicleClassData& vehicle) {
  if (weapon < 0 || weapon >= static_cast<int>(gClassTables.weapons.size())) return 0;
  if (hardpoint < 0 || hardpoint >= kHardpoints) return budget;
  // A hardpoint without a station to pair with (the gun, or one past the last) loads alone.
  const int mirror = Mirror(hardpoint, last);
  const bool centre = mirror == hardpoint || mirror < 1 || mirror >= kHardpoints;
  const bool bitSet = MaskBit(vehicle, hardpoint);
  if (squadron != nullptr && squadron->GetUnitStores(weapon) == 0) {
    // Out of stock, the budget is reset to just what this load takes, so nothing is left
    // afterwards and the walk ends after one station or pair.
    if (n > 2) {
      if (bitSet) n = GetWeaponFireRate(weapon);
      budget = centre ? n : 2 * n;
    }
  } else if (!bitSet) {
    // A station whose stores count as one: its whole count costs one unit of the budget.
    budget = budget - 1 + n;
    // The second station of a pair gets the same credit. With budget 2 and n 4 the steps give 5,
    // then 8; half is 4, each side takes 4, and 0 is left.
    if (!centre && n < budget) budget = budget - 1 + n;
  }
  if (centre || budget % 2 != 0) {
    loadout.WeaponID[hardpoint] = static_cast<uint16_t>(weapon);
    loadout.WeaponCount[hardpoint] = CountByte(TakeRounds(budget, n, weapon));
    return budget;
  }
  // Each side draws n from its half and the doubled result stays even, so later stations still
  // load in pairs: 98 with n 4 goes 49, 45, 90 when the mask bit is set.
  int half = budget / 2;
  const uint8_t count = CountByte(TakeRounds(half, n, weapon));
  loadout.WeaponID[hardpoint] = loadout.WeaponID[mirror] = static_cast<uint16_t>(weapon);
  loadout.WeaponCount[hardpoint] = loadout.WeaponCount[mirror] = count;
  return 2 * half;
}

int ChooseLoadout(const UnitClass* squadron, int vehicleClass, const uint8_t* damageModifiers, int movementType,
                  int budget, uint32_t classMask, uint32_t guidanceFlags, LoadoutStruct& loadout, CampaignTime time) {
  const VehicleClassData* vehicle = GetVehicleData(vehicleClass);
  if (vehicle == nullptr) return 0;
  int last = 0;
  for (int i = kHardpoints - 1; i > 0 && last == 0; --i) {
    if (vehicle->Weapon[i] != 0) last = i;
  }
  // kEvenShare is stripped so that the exact comparisons of the class mask still match, and pairs
  // is fixed from the starting parity.
  Choice choice{squadron, *vehicle, damageModifiers, movementType, classMask & ~LoadoutArg::kEvenShare, guidanceFlags,
                (classMask & LoadoutArg::kEvenShare) != 0, budget % 2 == 0, time, loadout, last};
  // A single weapon on an odd number of stations goes on the centre one first.
  const int start = budget == 1 && last % 2 == 1 ? last / 2 + 1 : 0;
  const int given = budget;
  bool fromCentre = start != 0;
  for (int i = start; i <= last && budget > 0;) {
    if (choice.Considered(i, budget)) budget = choice.Hardpoint(i, budget);
    // The first store loaded (or found) steers the scores of the later ones.
    if (i != 0 && choice.preferred == 0 && loadout.WeaponID[i] != 0) choice.preferred = loadout.WeaponID[i];
    if (fromCentre) {
      fromCentre = false;
      i = 1;
    } else {
      ++i;
    }
  }
  return given - budget;
}

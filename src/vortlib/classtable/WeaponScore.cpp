/*
 * Rates weapons from the loaded class tables: lookups that tolerate bad indexes feed range and hit
 * chance, and these feed the damage scores. GetWeaponScore tests the reach, then hands a negative
 * range to GetWeaponScoreEx, which makes it use the weapon's own range; GetWeaponScoreAtRange does
 * its own test and leaves the target's damage modifiers out. The switch g_bHitProbsCorr selects
 * between two formulas for both hit chance and volley. The tables must be loaded first, since
 * empty ones make the lookups answer 0 or false.
 */
#include "vortlib/classtable/WeaponScore.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/ConfigVars.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kTargetClasses = 8;
constexpr int kLowAir = 4, kAir = 5;
constexpr int kDamageTypes = 11;
constexpr uint8_t kWeaponType = 6;
constexpr uint8_t kGunSubtype = 1, kSamSubtype = 5;

std::atomic<float> gLowAirRangeModifier{1.0f};

const WeaponClassData* Weapon(int weapon) {
  if (weapon < 0 || weapon >= static_cast<int>(gClassTables.weapons.size())) return nullptr;
  return &gClassTables.weapons[static_cast<size_t>(weapon)];
}

const WeaponListData* List(int list) {
  if (list < 0 || list >= static_cast<int>(gClassTables.weaponLists.size())) return nullptr;
  return &gClassTables.weaponLists[static_cast<size_t>(list)];
}

// The record's Index is 100 below the number GetClassEntry expects, as with the class indexes in
// GetWeaponIndex and GetVehicleHardpoints.
bool ClassIs(const WeaponClassData* record, uint8_t type, uint8_t subtype) {
  const ClassTableEntry* entry = GetClassEntry(record->Index + 100);
  return entry != nullptr && entry->Key(VU_TYPE) == type && entry->Key(VU_STYPE) == subtype;
}

// x + 0.5 truncated toward zero.
int Round(float x) { return static_cast<int>(x + 0.5f); }

// Rounds per attack as the corrected score counts them: 4 - 4 x 0.75^n.
float VolleyFactor(int rate) { return 4.0f - 4.0f * static_cast<float>(IntPower(0.75, rate)); }

}  // namespace

int GetWeaponStrength(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->Strength : 0; }
int GetWeaponDamageType(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->DamageType : 0; }
int GetWeaponClassIndex(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->Index : 0; }
int GetWeaponFlags(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->Flags : 0; }
int GetWeaponFireRate(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->FireRate : 0; }
int GetWeaponBlastRadius(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->BlastRadius : 0; }
int GetWeaponClassBits(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->ClassBits : 0; }
int GetWeaponGuidance(int weapon) { const auto* w = Weapon(weapon); return w != nullptr ? w->Guidance : 0; }

int GetWeaponHitChance(int weapon, int targetClass) {
  const auto* w = Weapon(weapon);
  if (w == nullptr || targetClass < 0 || targetClass >= kTargetClasses) return 0;
  return w->HitChance[targetClass];
}

int GetWeaponRange(int weapon, int targetClass) {
  const auto* w = Weapon(weapon);
  if (w == nullptr || GetWeaponHitChance(weapon, targetClass) == 0) return 0;
  if (targetClass == kLowAir && w->HitChance[kAir] != 0) {
    return static_cast<int>(w->Range * gLowAirRangeModifier.load() + 0.99f);
  }
  return w->Range;
}

// 0 is also the index of the first record, so a caller can't tell a failure from it by the result
// alone.
int GetWeaponIndex(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(classIndex + 100);
  if (entry == nullptr || entry->dataType != ClassDataKind::weapon || entry->dataPtr == nullptr) return 0;
  // A linked entry points at its record in the weapon array.
  const auto* record = static_cast<const WeaponClassData*>(entry->dataPtr);
  const std::vector<WeaponClassData>& weapons = gClassTables.weapons;
  // The index is a pointer difference, which has meaning only inside the array, so a record
  // elsewhere is turned away first.
  if (weapons.empty() || record < weapons.data() || record >= weapons.data() + weapons.size()) return 0;
  return static_cast<int>(record - weapons.data());
}

int GetWeaponListWeapon(int list, int entry) {
  const auto* l = List(list);
  return l != nullptr && entry >= 0 && entry < WeaponListData::kEntries ? l->WeaponId[entry] : 0;
}

int GetWeaponListCount(int list, int entry) {
  const auto* l = List(list);
  return l != nullptr && entry >= 0 && entry < WeaponListData::kEntries ? l->Quantity[entry] : 0;
}

void SetLowAirRangeModifier(float fraction) { gLowAirRangeModifier.store(fraction); }

double IntPower(double x, int n) {
  if (n < 0) return 1.0 / IntPower(x, -n);
  double result = 1.0;
  // Squares x once per bit of n and multiplies in the squares whose bit is set: 0.75 to the 3rd is
  // 0.75 x 0.5625 = 0.421875. With n 0 the loop does not run and the result is 1.
  for (double square = x; n > 0; n >>= 1, square *= square) {
    if ((n & 1) != 0) result *= square;
  }
  return result;
}

int GetWeaponHitChanceAtRange(int weapon, int targetClass, int d) {
  const auto* w = Weapon(weapon);
  if (w == nullptr) return 0;
  float range = static_cast<float>(GetWeaponRange(weapon, targetClass));
  // Range 0 still reaches distances up to 1, counted as range 1: at distance 1 the factor is 1.2 -
  // 2/2 = 0.2. If the range is 0 because the hit chance is 0, the product is 0 anyway.
  if (range == 0.0f) {
    if (d > 1) return 0;
    range = 1.0f;
  } else if (range < static_cast<float>(d)) {
    return 0;
  }
  const float hit = static_cast<float>(GetWeaponHitChance(weapon, targetClass));
  const float dd = static_cast<float>(d);
  if (g_bHitProbsCorr && ClassIs(w, kWeaponType, kGunSubtype)) {
    const float h = dd / std::max(range, g_fWeaponHitChanceMinRange);
    return std::max(0, Round(hit * (1.2f - ((dd + 1.0f) / (range + 1.0f) - h * h))));
  }
  // Hit chance 60 and range 10 give 1.2 - 1/11, so 67 at distance 0, and 1.2 - 11/11, so 12 at
  // distance 10.
  return Round((1.2f - (dd + 1.0f) / (range + 1.0f)) * hit);
}

// Distances beyond r are not turned away, so the caller tests the range first, as
// GetWeaponScoreAtRange does.
int GetWeaponHitChanceEx(int weapon, int targetClass, int d, float r) {
  const auto* w = Weapon(weapon);
  if (w == nullptr) return 0;
  const float hit = static_cast<float>(GetWeaponHitChance(weapon, targetClass));
  const float dd = static_cast<float>(d);
  const float g = 1.2f - (dd + 1.0f) / (r + 1.0f);
  if (!g_bHitProbsCorr || ClassIs(w, kWeaponType, kSamSubtype)) return Round(g * hit);
  const float reach = std::max(r, 0.1f);
  const float far = dd / 30.0f;
  // The square term depends on distance alone: for hit 80, r 20 and d 15 it takes off 0.25, giving
  // 0.188 x 80 = 15 where the plain formula gives 35.
  return std::max(0, Round(hit * (1.2f - (dd + 1.0f) / (reach + 1.0f) - far * far)));
}

int GetWeaponScoreEx(int weapon, const uint8_t* damageModifiers, int targetClass, int d, float r) {
  const auto* w = Weapon(weapon);
  // The damage type indexes the caller's 11 modifiers, so it is bounded before the read below.
  if (w == nullptr || damageModifiers == nullptr || w->DamageType < 0 || w->DamageType >= kDamageTypes) return 0;
  const int hit = r < 0.0f ? GetWeaponHitChanceAtRange(weapon, targetClass, d)
                           : GetWeaponHitChanceEx(weapon, targetClass, d, r);
  const int modifier = damageModifiers[w->DamageType];
  if (g_bHitProbsCorr) {
    // With hit 35, modifier 100, strength 20 and fire rate 2 the volley factor is 1.75 and the
    // score 1225; the plain product below gives 1400. The factor never passes 4, so high rates add
    // little.
    return static_cast<int>(static_cast<float>(hit) * static_cast<float>(modifier) * static_cast<float>(w->Strength) *
                            VolleyFactor(w->FireRate) / 100.0f);
  }
  return hit * modifier * w->FireRate * w->Strength / 100;
}

int GetWeaponScore(int weapon, const uint8_t* damageModifiers, int targetClass, int d) {
  const int range = GetWeaponRange(weapon, targetClass);
  if (!((range == 0 && d <= 1) || range >= d)) return 0;
  return GetWeaponScoreEx(weapon, damageModifiers, targetClass, d, -1.0f);
}

// The hit chance is taken against the weapon's own range: against a range of 0, as a literal
// reading of the formula has it, no weapon would score beyond the closest distance.
int GetWeaponScoreAtRange(int weapon, int targetClass, int d) {
  const auto* w = Weapon(weapon);
  const int range = GetWeaponRange(weapon, targetClass);
  // Unlike GetWeaponScore, this gives a weapon of range 0 no score at distance 1.
  if (w == nullptr || range < d) return 0;
  const int hit = GetWeaponHitChanceEx(weapon, targetClass, d, static_cast<float>(range));
  if (g_bHitProbsCorr) {
    return static_cast<int>(static_cast<float>(hit) * static_cast<float>(w->Strength) * VolleyFactor(w->FireRate) /
                            100.0f);
  }
  return hit * w->FireRate * w->Strength / 100;
}

bool GetVehicleHardpoints(int vehicleClass, VehicleHardpoints* hardpoints) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + 100);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle || entry->dataPtr == nullptr) return false;
  const auto* vehicle = static_cast<const VehicleClassData*>(entry->dataPtr);
  for (int i = 0; i < 16; ++i) {
    // Weapon holds the ids and Weapons the counts: the two source names differ by one letter.
    hardpoints->weapon[i] = vehicle->Weapon[i];
    hardpoints->count[i] = vehicle->Weapons[i];
  }
  return true;
}

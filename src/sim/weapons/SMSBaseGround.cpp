// SMSBaseClass: the ground vehicle's choice of weapon against a target and its release.
#include <algorithm>

#include "app/ConfigVars.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

// Scores each hardpoint against a target and lets the best one's weapon go. SelectBestWeapon asks
// ScoreHardpoint about one station after another, ScoreHardpoint uses OutOfReach as a gate before
// it asks for a score, and the winner's index is left in curHardpoint. LaunchFromVehicle takes its
// weapon from curHardpoint, so a selection has to come first; with -1 there it returns without a
// launch. Ranges are compared in the unit of the weapon's range and turned into feet just for the
// missile altitude limits.
constexpr float kFeetPerKilometre = 3279.98f;
constexpr int kLowAir = 4, kHighAir = 5;

bool IsGroundSam(const ClassTableEntry& entry) {
  return entry.Key(0) == 2 && entry.Key(1) == 7 && entry.Key(2) == 6 && entry.Key(3) == 5;
}

// Whether a surface-to-air missile with missile data cannot reach a target at the height
// difference: above its ceiling, or below its lowest engagement height, which falls with range up
// to the minimum engagement range (and not by more than a third beyond it).
bool SamOutOfReach(const WeaponClassData& weapon, const MissileDataSet& set, float range, float altitude) {
  const float r = range * kFeetPerKilometre;
  const float rMin = set.auxData->MinEngagementRange;
  float aMin = set.auxData->MinEngagementAlt;
  // A negative minimum altitude in the missile data hands over to the class data, where two bytes,
  // low byte first, count steps of 32: bytes 4 and 1 give 260 * 32 = 8320.
  if (aMin < 0.0f) aMin = static_cast<float>(weapon.fields56[0] | (weapon.fields56[1] << 8)) * 32.0f;
  const float aMax = static_cast<float>(weapon.fields56[2]) * 1000.0f;
  return altitude > aMax || altitude < LowestEngagementAltitude(aMin, r, rMin);
}

}  // namespace

float LowestEngagementAltitude(float minAltitude, float rangeFeet, float minRange) {
  // Without a minimum range every range counts as far beyond it.
  if (minRange <= 0.0f) return minAltitude / 3.0f;
  // Beyond the minimum range the floor sinks with the ratio of the ranges: with a minimum altitude
  // of 3000 and a minimum range of 12000, 18000 feet gives 3000 / 1.5 = 2000, and from 36000 feet
  // on it stays at 1000.
  if (rangeFeet >= minRange) return minAltitude / std::min(3.0f, rangeFeet / minRange);
  return minAltitude;
}

bool SMSBaseClass::OutOfReach(const WeaponStation& station, int targetKind, float range, float altitude) const {
  const float m = static_cast<float>(GetWeaponRange(station.weaponId, targetKind));
  if (m <= 2.0f) return false;
  if (station.weapons->IsGun()) return range < std::min(m / 11.0f, 2.0f) || range > m;
  // The altitude limits need an air target and a height that is not negative; otherwise the near
  // limit is a quarter of the range, at most 2, so a range of 6 excludes targets nearer than 1.5.
  if (!g_bAdvancedGroundChooseWeapon || altitude < 0.0f || (targetKind != kLowAir && targetKind != kHighAir)) {
    return range < std::min(m / 4.0f, 2.0f) || range > m;
  }
  if (range > m) return true;
  const ClassTableEntry* entry = WeaponEntryOf(station.weaponId);
  const WeaponClassData* weapon = WeaponDataOf(station.weaponId);
  const SimWeaponData* record = SimWeaponDataOf(station.weaponId);
  const MissileDataSet* set = record != nullptr ? SelectData(record->dataIdx) : nullptr;
  if (entry != nullptr && IsGroundSam(*entry) && weapon != nullptr && set != nullptr) {
    return SamOutOfReach(*weapon, *set, range, altitude);
  }
  return range < std::min(m / 4.0f, 2.0f);
}

float SMSBaseClass::ScoreHardpoint(int n, const uint8_t* targetData, int targetKind, float range, int mode,
                                   float altitude, bool forced) const {
  const WeaponStation& station = *hardpoints[static_cast<size_t>(n)];
  if (station.weaponId == 0 || station.weaponCount <= 0 || station.weapons == nullptr) return 0.0f;
  const bool qualifies = forced || mode < 1 || station.weapons->IsGun();
  if (!qualifies) return 0.0f;
  // With a negative range, reach is not tested and the hit chance alone is the score.
  if (range < 0.0f) return static_cast<float>(GetWeaponHitChance(station.weaponId, targetKind));
  if (OutOfReach(station, targetKind, range, altitude)) return 0.0f;
  const float m = static_cast<float>(GetWeaponRange(station.weaponId, targetKind));
  return static_cast<float>(GetWeaponScoreEx(station.weaponId, targetData, targetKind, static_cast<int>(range), m));
}

void SMSBaseClass::SelectBestWeapon(const uint8_t* targetData, int targetKind, float range, int mode, float altitude,
                                    bool forced) {
  float best = 0.0f;
  curHardpoint = -1;
  for (int n = 0; n < numHardpoints; ++n) {
    const float score = ScoreHardpoint(n, targetData, targetKind, range, mode, altitude, forced);
    // The comparison is strict, so of equal scores the lowest hardpoint wins, and scores of 0
    // leave curHardpoint at -1.
    if (score > best) {
      best = score;
      curHardpoint = n;
    }
  }
}

void SMSBaseClass::LaunchFromVehicle() {
  WeaponStation* station = Hardpoint(curHardpoint);
  SimDrawable* model = ownship != nullptr ? ownship->Drawable() : nullptr;
  if (model == nullptr || ownship->CurrentTarget() == nullptr || station == nullptr || station->weapons == nullptr ||
      station->weaponCount <= 0) {
    return;
  }
  --station->weaponCount;
  SimWeapon* weapon = station->weapons;
  // Unlinking keeps the station's reference, so the weapon can still be placed and turned below
  // until that reference is released at the end.
  DetachFromStation(curHardpoint, weapon);
  const int slot = std::max(HasGun() ? curHardpoint - 1 : curHardpoint, 0);
  if (SimDrawable* drawable = weapon->Drawable(); drawable != nullptr) weapongraphics::Detach(model, drawable, slot);
  weapon->SetPosition(ownship->XPos(), ownship->YPos(), ownship->ZPos());
  weapon->SetYPR(ownship->Yaw(), ownship->Pitch(), 0.0f);
  weapon->SetDelta(ownship->XDelta(), ownship->YDelta(), ownship->ZDelta());
  // Launching the weapon belongs to the missiles and bombs; the stores hand it over here.
  VuDeReferenceEntity(weapon);
}

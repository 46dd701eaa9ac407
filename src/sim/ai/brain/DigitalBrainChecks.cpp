// The engagement checks that open close-in and beyond-visual-range combat, the acceleration
// check, and two small questions the decision step asks.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

// Decides whether the current target starts or keeps up close-in or longer-range combat, and
// whether speed must be regained first. WvrCheck and BvrCheck test the target, its range and
// CanEngage, then put a mode forward with AddMode. Each allows a wider range while its own mode is
// current, so a target near the edge does not switch the mode on and off. AccelCheck looks at
// nextMode instead of curMode, so what was written there before the call decides whether it acts.
constexpr float kEightNm = 48609.688f;
constexpr float kFifteenNm = 91143.164f;
constexpr float kFortyFiveNm = 273429.5f;
constexpr float kAbeam = 1.5707961f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr uint32_t kWMAiPNone = 94;
constexpr int kAllButSender = 5;
// Domain 5 of the class table, which holds what flies above the air domain.
constexpr uint8_t kSpaceDomain = 5;

// Null comes back for a missing entry, for no base data and for an object of another type, so one
// test covers all three.
VortanEntity* ObjectOf(const SimTargetEntry* entry) {
  return entry != nullptr ? dynamic_cast<VortanEntity*>(entry->BaseData()) : nullptr;
}

}  // namespace

// A target without local data also reads as 0, which callers compare as a very short range.
float DigitalBrain::TargetRange() const {
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  return data != nullptr ? data->range : 0.0f;
}

float DigitalBrain::WvrRangeLimit() const {
  if (curMode == BVREngageMode || curMode == MissileEngageMode) return g_fRAPDistance * 6076.211f;
  // The flag alone is not enough: with weaponRMax at 0 and no curMissile the result is 0, and
  // WvrOffer then refuses at any range.
  if (((atcFlags & kFixedWvrRange) != 0 && weaponRMax != 0.0f) || curMissile != nullptr) return kEightNm;
  return weaponRMax;
}

bool DigitalBrain::WvrOffer() {
  VortanEntity* target = ObjectOf(targetEntry);
  if (target == nullptr || curMode == RTBMode || !(engageOrder == 1 || missionClass == 1 || airEngage)) return false;
  const float limit = WvrRangeLimit();
  const float range = TargetRange();
  const int ownClass = CombatClassOf(self);
  // Entry needs a flying target inside the limit and the hold-off passed; staying needs only 1.5
  // times the limit. With the eight-mile limit that means entering below 48,610 ft and staying to
  // about 72,915 ft.
  if (curMode != WVREngageMode) {
    const bool flying = target->IsAirplane() || target->IsHelicopter() || target->IsFlight();
    if (range >= limit || !flying || !WvrHoldOffPassed(gSimElapsedMs.load())) return false;
  } else if (range >= 1.5f * limit) {
    return false;
  }
  if (!CanEngage(target, ownClass, targetEntry, ManeuverTable::kWvr)) return false;
  AddMode(WVREngageMode);
  return true;
}

void DigitalBrain::WvrCheck() {
  if (!WvrOffer()) wvrHoldOff = 0;
}

void DigitalBrain::DropBvrProfile() {
  bvrCurrProfile = 0;
  FlightRecord& record = flightRecord[static_cast<size_t>(std::clamp(flightPosition, 0, kFlightSlots - 1))];
  const VU_TIME now = gSimElapsedMs.load();
  // The record is cleared, and the others told, only if it held a profile and over 1000 ms have
  // gone by since bvrProfileTime. BvrCheck can therefore come here on every pass without repeating
  // the order.
  if (record.bvrProfile != 0 && now - bvrProfileTime > 1000) {
    record.bvrProfile = 0;
    bvrProfileTime = now;
    if (numMembers >= 2) SendCommand(kAllButSender, kWMAiPNone, VU_ID{});
  }
  bvrWord = 0;
}

// An id that cannot be found gives false; only an entity still in the database and marked dead
// counts.
bool DigitalBrain::MissionTargetDestroyed() const {
  if (missionTarget == VU_ID{} || vuDatabase == nullptr) return false;
  const auto* target = dynamic_cast<const VortanEntity*>(vuDatabase->Find(missionTarget));
  return target != nullptr && target->IsDead();
}

// A flight not sent for air targets takes on only what lies close, or ahead of it.
bool DigitalBrain::BvrAllowedForStrike(float range) const {
  if (groundTarget != nullptr && groundAttack) return false;
  if (range <= kFifteenNm) return true;
  const SimTargetLocalData* data = targetEntry->LocalData();
  if (data == nullptr || std::fabs(data->ata) > kAbeam) return false;
  // Below skill 2 the pilot goes after a distant target ahead at once; from 2 up he waits until
  // the mission target is destroyed.
  return skillLevel < 2 || MissionTargetDestroyed();
}

void DigitalBrain::BvrCheck() {
  VortanEntity* target = ObjectOf(targetEntry);
  if (target == nullptr || curMode == RTBMode || bvrBlock != 0) {
    DropBvrProfile();
    return;
  }
  // The larger of 45 miles and 1.3 times weapon reach, but never beyond engageRange: a weaponRMax
  // of 300,000 ft gives 390,000, which an engageRange of 350,000 cuts to 350,000.
  const float limit = std::min(std::max(kFortyFiveNm, 1.3f * weaponRMax), engageRange);
  const float range = TargetRange();
  const bool airToAir = engageOrder == 1 || missionClass == 1 || airEngage;
  if (!airToAir && !BvrAllowedForStrike(range)) return;
  const int ownClass = CombatClassOf(self);
  if (curMode == BVREngageMode) {
    if (range < 1.2f * limit && CanEngage(target, ownClass, targetEntry, ManeuverTable::kBvr)) {
      AddMode(BVREngageMode);
      return;
    }
    // Failing the wider 1.2 limit or CanEngage gives up the target as well as the mode, and sets a
    // hold of 1000 ms.
    ClearTarget();
    targetLostHold = 5;
    targetLostUntil = gSimElapsedMs.load() + 1000;
    return;
  }
  const uint8_t domain = target->GetDomain();
  if ((domain == kAirDomain || domain == kSpaceDomain) && range < limit &&
      CanEngage(target, ownClass, targetEntry, ManeuverTable::kBvr)) {
    AddMode(BVREngageMode);
  }
}

void DigitalBrain::AccelCheck() {
  // The test relies on the order of the mode enumeration, so moving a mode in or out of this span
  // changes when it applies.
  if (nextMode < MergeMode || nextMode > BVREngageMode) return;
  const float knots = self->GetKias();
  const float pitch = self->Pitch();
  // All three cases need the nose up. With a corner speed of 400 the limits are 140 knots at any
  // climb, 160 above 50 degrees, and 178.8 once accelerating, so the mode is left later than it is
  // entered.
  const bool slow = (curMode == AccelMode && knots < 0.447f * cornerSpeed && pitch > 0.0f && knots > 0.0f) ||
                    (pitch > 50.0f * kRadiansPerDegree && knots < 0.4f * cornerSpeed) ||
                    (pitch > 0.0f && knots < 0.35f * cornerSpeed);
  if (slow) AddMode(AccelMode);
}

bool DigitalBrain::TrackFilterSettled() {
  const float rollRate = airframe != nullptr ? airframe->p : 0.0f;
  if (std::fabs(trackFilter[0]) >= 0.06981316f || std::fabs(trackFilter[1]) >= 50.0f ||
      std::fabs(rollRate) <= 0.13962632f) {
    return false;
  }
  // Setting 10 makes the first test fail next time, so a true result is not repeated until the
  // filter is written again.
  trackFilter[0] = trackFilter[1] = 10.0f;
  return true;
}

bool DigitalBrain::IsLeadPosition() const {
  return flightPosition == 0 || (flightPosition == 2 && splitFlag != 0 && engageOrder != 0 && currentOrder == kNoOrder);
}

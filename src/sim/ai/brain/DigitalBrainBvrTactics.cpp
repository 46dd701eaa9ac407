// The maneuvers of the BVR tactics: each places the track point (and the side of the maneuver)
// and flies to it through FlyBvrTrackPoint, which turns the speed codes into knots and keeps the
// fuel state's and the drag's limits.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// FlyBvrTactic maps the tactic number set by the profiles to a maneuver. Most maneuvers work out a
// track point from the current geometry, record the side flown in bvrSide and finish in
// FlyBvrTrackPoint, which settles the speed and steers. In bvrSide, 2 and 4 are the right and left
// sides, 1 is straight at the target and 0 is a drag. The previous value is read back by offset
// and crank as hysteresis, so it must not be cleared between calls.
constexpr float kTenNm = 60762.11f;
constexpr float kFourNm = 24304.844f;
constexpr float kDeg5 = 0.0872665f;
constexpr float kDeg10 = 0.1745329f;
constexpr float kDeg45 = 0.7853981f;
constexpr float kDeg50 = 0.8726645f;
constexpr float kDeg55 = 0.9599310f;
constexpr float kDeg90 = 1.5707961f;
constexpr float kDeg135 = 2.3561943f;
constexpr float kDeg160 = 2.7925268f;
constexpr float kFpsPerKnot = 1.687836f;
constexpr VU_TIME kBeamCheckMs = 15000;
constexpr VU_TIME kBeamChaffMs = 1500;

VU_TIME Now() { return gSimElapsedMs.load(); }

}  // namespace

// The argument is either a speed in knots or one of the kSpeed codes, recognised by exact
// comparison. Codes have to become knots before the fuel limits, which compare with the current
// airspeed.
void DigitalBrain::FlyBvrTrackPoint(float speed) {
  const VU_TIME now = Now();
  // Any speed other than the drag code clears the burner deadline, so the next drag gets its full
  // allowance again.
  if (speed != kSpeedDrag) dragAbTime = 0;
  bool burnerDenied = false;
  const float reference = airframe != nullptr ? airframe->CalcReferenceSpeed(0) : cornerSpeed;
  const float vmax = airframe != nullptr ? airframe->maxVcas : cornerSpeed;
  if (speed == kSpeedReferencePlus) {
    speed = 1.05f * reference;
  } else if (speed == kSpeedMax || speed == kSpeedDrag) {
    if (speed == kSpeedDrag && g_nDragAbTimer != 0) {
      // Zero means the timer has not started. With a setting of 60, the throttle cap below applies
      // from 60 seconds after the first drag call; a setting of 0 leaves the burner unlimited.
      if (dragAbTime == 0) dragAbTime = now + static_cast<VU_TIME>(g_nDragAbTimer) * 1000;
      burnerDenied = static_cast<int32_t>(now - dragAbTime) >= 0;
    }
    speed = vmax;
  } else if (speed == kSpeedReference) {
    speed = reference;
  }
  const float current = self->GetKias();
  // On fumes the aircraft may slow down but is not asked to accelerate.
  if ((atcFlags & kFumes) != 0) {
    speed = std::min(speed, current);
  } else if ((atcFlags & (kBingo | kJoker)) != 0) {
    const float margin = (atcFlags & kBingo) != 0 ? 100.0f : 50.0f;
    // Small increases are refused, large ones granted. At 400 knots on bingo, a request for 450
    // stays at 400 while 520 is flown; on joker alone, 450 is already granted because the margin
    // is 50.
    if (speed > current && speed - current < margin) speed = current;
  }
  requestWord |= 0x1;
  TrackPoint(std::min(maxGs, 4.0f), speed * kFpsPerKnot);
  // The cap comes after TrackPoint so that it limits the throttle setting that call leaves behind.
  if (burnerDenied) throtl = std::min(throtl, 0.999f);
}

namespace {

// The absolute bearing from the aircraft to its target.
float TargetBearing(AircraftClass* self, SimTargetEntry* target) {
  return WrapPi(self->Yaw() + CalcRelAzToTarget(self, target));
}

// The altitude of pursuit and offset: the kept altitude when low, else above the target.
void PursuitAltitude(DigitalBrain& brain, VuEntity* target) {
  // Z grows downward, so this holds for a kept altitude of 3000 ft or lower.
  if (brain.bvrAltitude >= -3000.0f) {
    brain.trackZ = brain.bvrAltitude;
  } else {
    brain.SetTrackAltitude(static_cast<float>(target->ZPos()));
  }
}

}  // namespace

void DigitalBrain::BvrPursuit() {
  VuEntity* target = targetEntry->BaseData();
  trackX = static_cast<float>(target->XPos());
  trackY = static_cast<float>(target->YPos());
  PursuitAltitude(*this, target);
  bvrSide = 1;
  const float azFrom = targetEntry->LocalData()->azFrom;
  // Within 90 degrees of the target's nose corner speed will do; from behind its wing line the
  // chase needs full speed.
  FlyBvrTrackPoint(std::fabs(azFrom) < kDeg90 ? cornerSpeed : kSpeedMax);
}

void DigitalBrain::BvrOffset(int tactic) {
  const SimTargetLocalData& data = *targetEntry->LocalData();
  VuEntity* target = targetEntry->BaseData();
  const float azFrom = data.azFrom;
  const float b = std::fabs(azFrom);
  const float bearing = TargetBearing(self, targetEntry);
  // Hysteresis between offset and direct flight: at 70 degrees off the target's nose an offset
  // goes on, but an aircraft already flying straight at the target does not begin one until past
  // 90.
  const float lowLimit = bvrSide == 1 ? kDeg90 : kDeg55;
  const bool offset = skillLevel > 1 && (b < kDeg45 || (b > lowLimit && b < kDeg160));
  if (offset) {
    float heading = 0.0f;
    if (b >= kDeg45) {
      // Behind the wing line the offset fades as closure is lost. At a rangeDot of -250 or below
      // it is the full 45 degrees, at -125 half of that, and at 0 the heading points at the
      // target.
      const float l = b < kDeg90 ? 0.0f : kDeg45 * std::clamp((data.rangeDot + 250.0f) / 250.0f, 0.0f, 1.0f);
      bvrSide = azFrom > 0.0f ? 2 : 4;
      heading = azFrom > 0.0f ? bearing + kDeg45 - l : bearing - kDeg45 + l;
    } else {
      bool right = azFrom < 0.0f;
      if (tactic == 3) {
        AircraftClass* partner = Roles().p;
        if (partner != nullptr) {
          const int side = static_cast<int>(ReportedWord(partner) >> 4 & 0xFu);
          // Tactic 3 takes the side opposite to the partner's, so the two spread around the
          // target. If the partner reports neither 2 nor 4, the sign of azFrom decides as usual.
          right = side == 4 || (side != 2 && azFrom < 0.0f);
        }
      }
      bvrSide = right ? 2 : 4;
      // The 45 degrees are measured from the line azFrom away from the bearing. At an azFrom of 20
      // degrees the left side is chosen and the heading is 25 degrees left of the target.
      heading = right ? azFrom + bearing + kDeg45 : azFrom + bearing - kDeg45;
    }
    trackX = static_cast<float>(self->XPos()) + kTenNm * std::cos(heading);
    trackY = static_cast<float>(self->YPos()) + kTenNm * std::sin(heading);
  } else {
    bvrSide = 1;
    trackX = static_cast<float>(target->XPos());
    trackY = static_cast<float>(target->YPos());
  }
  PursuitAltitude(*this, target);
  FlyBvrTrackPoint(b < kDeg90 ? cornerSpeed : kSpeedMax);
}

void DigitalBrain::BvrCrank(int side, float angle) {
  const SimTargetLocalData& data = *targetEntry->LocalData();
  VuEntity* target = targetEntry->BaseData();
  const float azFrom = data.azFrom;
  const SimSensor* radar = self->FindSensor(SimSensor::kRadar);
  const float limit = radar != nullptr ? radar->DataAzimuthLimit() : 0.0f;
  // Without a radar or its data record the crank angle is flown as asked.
  const float h = limit > 0.0f ? std::min(angle, 0.95f * limit) : angle;
  const float bearing = TargetBearing(self, targetEntry);
  const float right = WrapPi(bearing + h), left = WrapPi(bearing - h);
  // The old side is saved first, because bvrSide is rewritten before the hysteresis test further
  // down.
  const int previous = bvrSide;
  const bool wasCranking = previous == 2 || previous == 4;
  float heading = 0.0f;
  if (side != 0) {
    const bool toRight = side == 2 || (azFrom < 0.0f && side != 4);
    bvrSide = toRight ? 2 : 4;
    heading = toRight ? right : left;
  } else if (wasCranking && std::fabs(azFrom) < kDeg5) {
    heading = previous == 2 ? right : left;
  } else {
    bvrSide = azFrom < 0.0f ? 2 : 4;
    heading = azFrom < 0.0f ? right : left;
  }
  const float b = std::fabs(azFrom);
  // A crank starts within 45 degrees of the target's nose but goes on up to 50. Between there and
  // 135 the aircraft flies straight at the target instead.
  if (b < kDeg45 || b > kDeg135 || (wasCranking && b < kDeg50)) {
    trackX = static_cast<float>(self->XPos()) + kTenNm * std::cos(heading);
    trackY = static_cast<float>(self->YPos()) + kTenNm * std::sin(heading);
  } else {
    bvrSide = 1;
    trackX = static_cast<float>(target->XPos());
    trackY = static_cast<float>(target->YPos());
  }
  const auto ownZ = static_cast<float>(self->ZPos());
  // The smaller z is the higher one, so this climbs to 5000 ft above the kept altitude and does
  // not descend. With -20000 kept, an aircraft at -22000 goes to -25000 and one at -30000 stays.
  trackZ = bvrAltitude < -3000.0f ? std::min(ownZ, bvrAltitude - 5000.0f) : ownZ;
  FlyBvrTrackPoint(cornerSpeed);
}

void DigitalBrain::BvrBeam(int side, bool high) {
  const VU_TIME now = Now();
  const float relAz = CalcRelAzToTarget(self, targetEntry);
  const float bearing = WrapPi(self->Yaw() + relAz);
  // With no side asked, the shorter turn wins: a target 30 degrees left of the nose needs 60
  // degrees to the right, against 120 to the left.
  const bool toRight = side == 2 || (relAz < 0.0f && side != 4);
  bvrSide = toRight ? 2 : 4;
  const float heading = WrapPi(toRight ? bearing + kDeg90 : bearing - kDeg90);
  trackX = static_cast<float>(self->XPos()) + kFourNm * std::cos(heading);
  trackY = static_cast<float>(self->YPos()) + kFourNm * std::sin(heading);
  const SimSensor* rwr = self->FindSensor(SimSensor::kRWR);
  const VuEntity* emitter = rwr != nullptr ? rwr->LockingEmitter() : nullptr;
  const bool targetLocks = emitter != nullptr && emitter == targetEntry->BaseData();
  // The check waits until the beam is nearly established, within 10 degrees, and runs at most
  // every 15 seconds.
  if (now - beamCheckTime >= kBeamCheckMs && std::fabs(WrapPi(self->Yaw() - heading)) < kDeg10) {
    beamCheckTime = now;
    if (side == 0 && !targetLocks) {
      // Skill shortens the wait, from 5 seconds at skill 0 to 1 second at skill 4. It is used only
      // if it falls before the tactic's own deadline.
      const VU_TIME reeval = now + static_cast<VU_TIME>(5000 - skillLevel * 1000);
      if (static_cast<int32_t>(reeval - bvrTacticTime) < 0) bvrReevalTime = reeval;
    }
  }
  // Chaff depends on a lock by this very target, not by another emitter, and is spaced at least
  // 1.5 seconds apart.
  if (targetLocks && now - beamChaffTime >= kBeamChaffMs) {
    beamChaffTime = now;
    RequestChaff();
  }
  if (!high) {
    trackZ = bvrAltitude;
    FlyBvrTrackPoint(cornerSpeed);
    return;
  }
  const VehicleClassData* vehicle = self->VehicleData();
  const float first = vehicle != nullptr ? static_cast<float>(vehicle->Altitudes[0]) : 0.0f;
  // The table value is in hundreds of feet and z is negative upward: 350 gives -35000, while 600
  // is held at -50000.
  trackZ = std::max(-100.0f * first, -50000.0f);
  FlyBvrTrackPoint(kSpeedReference);
}

void DigitalBrain::BvrDrag() {
  bvrSide = 0;
  // This is the direction from the target to this aircraft, so the track point lies ten miles
  // further out on the same line.
  const float heading = WrapPi(targetEntry->BaseData()->Yaw() + targetEntry->LocalData()->azFrom);
  trackX = static_cast<float>(self->XPos()) + kTenNm * std::cos(heading);
  trackY = static_cast<float>(self->YPos()) + kTenNm * std::sin(heading);
  trackZ = bvrAltitude;
  FlyBvrTrackPoint(kSpeedDrag);
}

void DigitalBrain::AiFlyBvrFormation() {
  requestWord |= 0x1;
  FollowLead();
}

// The case numbers are the contract with the profile handlers, which write them as plain literals;
// renumbering one means changing both sides.
void DigitalBrain::FlyBvrTactic() {
  static constexpr float kCrank = 0.7853981f, kShortCrank = 0.4363323f;
  const bool lead = flightPosition == 0;
  switch (bvrTactic) {
    case 0:
      if (airframe != nullptr) airframe->SetModelKind(AirframeClass::kSimpleModel);
      FollowWaypoints();
      return;
    case 5:
      // Only the aircraft in position 0 navigates; the rest hold formation on it.
      if (lead) {
        if (airframe != nullptr) airframe->SetModelKind(AirframeClass::kSimpleModel);
        FollowWaypoints();
      } else {
        AiFlyBvrFormation();
      }
      return;
    case 1: AiFlyBvrFormation(); return;
    // The number is passed on because tactic 3 alone takes the partner's side into account.
    case 2: case 3: case 18: BvrOffset(bvrTactic); return;
    case 4: BvrPursuit(); return;
    case 6: BvrDrag(); return;
    case 7: BvrCrank(0, kCrank); return;
    case 8: BvrCrank(2, kCrank); return;
    case 9: BvrCrank(4, kCrank); return;
    case 10: BvrCrank(0, kShortCrank); return;
    case 11: BvrCrank(2, kShortCrank); return;
    case 12: BvrCrank(4, kShortCrank); return;
    case 13: BvrBeam(0, false); return;
    case 14: BvrBeam(2, false); return;
    case 15: BvrBeam(2, true); return;
    case 16: BvrBeam(4, false); return;
    case 17: BvrBeam(4, true); return;
    // An unknown number flies nothing and leaves the previous track point in place.
    default: return;
  }
}

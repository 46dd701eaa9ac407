// The approach: the control law every airborne landing status flies, the minimum altitude, the
// turn distance of a leg, the speed schedules that meet the runway time, the final approach with
// its glide path, flare and touchdown, and the holding and stack orbits.
#include <algorithm>
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kTurnFactor = 12.158542f;
constexpr float kGlidePath = 0.05240778f;
constexpr float kTouchdownKnotsFps = 168.7836f;  // 100 knots
constexpr float kRollStickLimit = 0.15f;
constexpr float kPitchDownLimit = -0.3f, kPitchUpLimit = 0.2f;
constexpr float kFlareHeight = 50.0f, kHighHeight = 200.0f;
constexpr float kGearDownRange = 3000.0f;
constexpr float kTerrainStep = 200.0f;

// The angle is brought into 0 to 2 pi: a target straight along negative y gives -pi/2 from atan2
// and 4.712 here.
float Bearing(float fromX, float fromY, float toX, float toY) {
  float b = std::atan2(toY - fromY, toX - fromX);
  if (b < 0.0f) b += 2.0f * kPi;
  return b;
}

}  // namespace

// The speed is the one that holds the landing angle of attack, 12.5 degrees if the aircraft has no
// auxiliary data. Without an airframe the result is 0.
float DigitalBrain::TouchdownSpeed() const {
  if (airframe == nullptr) return 0.0f;
  const float aoa = airframe->auxaeroData != nullptr ? airframe->auxaeroData->landingAOA : 12.5f;
  return airframe->CalcSpeedForAlpha(aoa);
}

// Heights are negative up, and statusZ is the minimum relative to the ground. When too low, the
// target overshoots the minimum by twice the shortfall: groundZ = -100, statusZ = -1500 and z =
// -1100 give d = -1000, 500 ft short, so trackZ = -1600 - 1000 = -2600. At or above the minimum
// trackZ is left alone.
void DigitalBrain::KeepMinAltitude(float groundZ, float statusZ) {
  const float d = static_cast<float>(self->ZPos()) - groundZ;
  if (d > statusZ) trackZ = groundZ + statusZ - 2.0f * (d - statusZ);
}

void DigitalBrain::CalcTurnDistance() {
  const float v = Vmin() * kKnotInFps;
  // This bearing runs from the track point back to the aircraft, not towards the point. The
  // bearing of the next leg below is also taken backwards, so their difference is the turn to be
  // made at the track point.
  const float h = Bearing(trackX, trackY, static_cast<float>(self->XPos()), static_cast<float>(self->YPos()));
  const PointHeader* header = rwIndex != 0 ? GetPointHeader(rwIndex) : nullptr;
  float distance = 0.0f;
  if (LandingAirbase() == nullptr || header == nullptr) {
    distance = 500.0f;
  } else {
    switch (atcStatus) {
      case AtcStatus::lAtStackPt: case AtcStatus::lToFinal: case AtcStatus::lOnFinal:
      case AtcStatus::lEmergencyToFinal: case AtcStatus::lEmergencyOnFinal: {
        const float angle = WrapPi(static_cast<float>(header->heading) * kDegreesToRadians - h);
        distance = std::max(std::fabs(v * angle * kTurnFactor), 4000.0f);
        break;
      }
      case AtcStatus::lToStackPt: case AtcStatus::lFirstLeg: case AtcStatus::lToBase: {
        float nx = 0.0f, ny = 0.0f;
        if (atcStatus == AtcStatus::lToStackPt) {
          TowerStackOrbitPt(rwIndex, &nx, &ny);
        } else {
          TowerFinalPt(rwIndex, &nx, &ny);
          if (atcStatus == AtcStatus::lFirstLeg && runwayAlignment < 0.0f) TowerBasePt(rwIndex, nx, ny, &nx, &ny);
        }
        const float next = Bearing(nx, ny, trackX, trackY);
        // The lead grows with speed and with the size of the turn. A 90 degree turn at v = 300
        // gives 300 * 1.5708 * 12.1585, about 5730, and the half second added below makes it 5880.
        distance = std::fabs(v * WrapPi(next - h) * kTurnFactor);
        break;
      }
      default: break;
    }
  }
  distance += v * 0.5f;
  // The floor is larger when the aircraft or its flight lead is a player's.
  const bool playersFlight = IsPlayerVehicle(self) || (flightLead != nullptr && IsPlayerVehicle(flightLead));
  turnDistance = std::max(distance, playersFlight ? 400.0f : 300.0f);
}

float DigitalBrain::SecondsToRunwayTime() const {
  // Both times are widened to signed 64 bits first, so an overdue slot comes out negative instead
  // of wrapping: a runway time of 10000 ms at 12500 ms gives -2.5.
  return static_cast<float>(static_cast<int64_t>(rwTime) - static_cast<int64_t>(gSimElapsedMs.load())) / 1000.0f;
}

float DigitalBrain::RunwayTimeSpeed(float distance, float secondsToRunway, float marginSeconds) const {
  const float fastest = Tas(0.8f * Vmax());
  // With no time left beyond the margin the answer is the top speed; this also keeps the division
  // below from seeing zero or a negative divisor. With 30000 ft to go, 110 s left and a 10 s
  // margin, the wanted speed is 300 before clamping.
  if (secondsToRunway <= marginSeconds) return fastest;
  return std::clamp(distance / (secondsToRunway - marginSeconds), Tas(0.8f * Vmin()), fastest);
}

float DigitalBrain::FinalScheduleSpeed(float distance, float t) const {
  const float va = Tas(Vmin());
  // This is the distance covered if s, the speed on the next line, falls evenly to 0.6 va as the
  // time runs out. For va = 300 and t = 120, s is 300 and the expected distance 28800. At 34560
  // the surplus scales s by 1.25 to 375, and the clamp brings it to 360.
  const float expected = (0.6f * va + 0.2f * va / 120.0f * t) * t;
  float s = 0.6f * va + 0.4f * va / 120.0f * t;
  if (distance > 19.5f * va) {
    // With the runway time due (no distance expected) the surplus has nothing to scale by.
    s = expected > 0.0f ? s * ((distance - expected) / (0.8f * expected) + 1.0f) : 1.2f * va;
  } else if (self->GetVt() < s) {
    s = self->GetVt();
  }
  return std::clamp(s, 0.6f * va, 1.2f * va);
}

// Sets stick, throttle, speed brake and flaps towards the current track point, so SetTrackPoint
// and any change to trackZ must come first. The returned speed is the one really flown for, which
// can be higher than the one asked.
float DigitalBrain::ApproachControl(float speed) {
  if (airframe == nullptr) return speed;
  const BodyOffset o = TrackPointBodyOffset();
  rStick = std::clamp(RollToPoint(o.bx, o.by, self->GetVt()), -kRollStickLimit, kRollStickLimit);
  const float range = std::hypot(o.dx, o.dy);
  pStick = std::clamp(PitchToAltitude(trackZ - static_cast<float>(self->ZPos()), std::clamp(range, 1000.0f, 5000.0f)),
                      kPitchDownLimit, kPitchUpLimit);
  // More than 200 ft above the ground the speed is kept at or above that for 10 degrees of alpha;
  // nearer the ground the slower landing speed is allowed through.
  if (static_cast<float>(self->ZPos()) - airframe->groundZ < -kHighHeight) {
    speed = std::max(speed, airframe->CalcSpeedForAlpha(10.0f));
  }
  float e = speed - self->GetVt();
  // When the wing has little lift to give, at least 20 ft/s of speed error is demanded, so the
  // throttle law adds power even if the caller asked to slow down.
  if (airframe->qsom * airframe->cnalpha < 1.55f && e < 20.0f) {
    e = 20.0f;
    speed = self->GetVt() + 20.0f;
  }
  const float dt = gMajorFrameSec;
  if (e >= -100.0f) {
    // The throttle tested here is still the one from the previous pass, as it is recomputed only
    // below. Off final, the brake opens only if idle power was already in use and the aircraft
    // hardly slows.
    const bool open = atcStatus == AtcStatus::lOnFinal || atcStatus == AtcStatus::lEmergencyOnFinal ||
                      (throtl == 0.0f && airframe->vtDot > -5.0f && e < -10.0f);
    airframe->speedBrakeCmd = open ? 1.0f : -1.0f;
    // The integrator is held within the throttle's own range so that a long error can't wind it
    // up. With e = 10 and dt = 0.05 it gains 0.005, while the direct term gives 0.2.
    approachIntegrator = std::clamp(approachIntegrator + dt * e * 0.01f, 0.0f, 0.99f);
    throtl = e * 0.02f + approachIntegrator - dt * airframe->vtDot * 0.005f;
  } else {
    // More than 100 ft/s too fast, the stored power is dropped as well, so that it does not return
    // when the error comes back into range.
    approachIntegrator = 0.0f;
    throtl = 0.0f;
    airframe->speedBrakeCmd = 1.0f;
  }
  airframe->ScheduleFlaps(true);
  throtl = std::clamp(throtl, 0.0f, 0.99f);
  return speed;
}

// The outputs keep the present track point when the airbase or the point's data is missing, so the
// aircraft goes on steering where it already was.
void DigitalBrain::PointPosition(int point, float* x, float* y) const {
  *x = trackX, *y = trackY;
  auto* base = dynamic_cast<CampBaseClass*>(const_cast<DigitalBrain*>(this)->LandingAirbase());
  if (base != nullptr && GetPointData(point) != nullptr) GetPointPosition(base, point, x, y);
}

void DigitalBrain::FinalApproach(float gz, float sz) {
  const int first = GetPointHeaderFirstPoint(rwIndex);
  if (self->OnGround()) {
    ChangeStatus(AtcStatus::lLanded, true);
    atcFlags |= kLandedBit;
    curTaxiPoint = GetNextPoint(first, -1);
    taxiHeader = rwIndex;
    float x = 0.0f, y = 0.0f;
    PointPosition(curTaxiPoint, &x, &y);
    SetTrackPoint(x, y, simhook::GroundLevel(x, y));
    SimpleGroundTrack(kTouchdownKnotsFps);
    return;
  }
  const float vt = self->GetVt();
  // Once the gear has begun to extend, the speed limit for lowering it rises from Vmin - 30 to
  // Vmin + 10, so the command is kept up over a wider band.
  if (airframe != nullptr &&
      (vt < Tas(Vmin() - 30.0f) || (airframe->gearPos > 0.0f && vt < Tas(Vmin() + 10.0f)))) {
    airframe->gearHandle = 1.0f;
  }
  const float height = airframe != nullptr ? airframe->groundZ - static_cast<float>(self->ZPos()) : 0.0f;
  if (runwayAlignment <= 0.0f || height <= kFlareHeight) {
    float x = 0.0f, y = 0.0f;
    PointPosition(GetNextPoint(first, 0), &x, &y);
    SetTrackPoint(x, y, sz);
    ApproachControl(TouchdownSpeed());
    // ApproachControl still supplies roll and throttle in the flare, but its pitch stick is
    // replaced, so this assignment has to follow the call.
    pStick = kFlareStick;
    return;
  }
  float px = 0.0f, py = 0.0f;
  PointPosition(first, &px, &py);
  const float ax = static_cast<float>(self->XPos()), ay = static_cast<float>(self->YPos());
  const float d = std::hypot(px - ax, py - ay);
  if (d < kGearDownRange && airframe != nullptr) airframe->gearHandle = 1.0f;
  desiredSpeed = FinalScheduleSpeed(d, SecondsToRunwayTime());
  const PointHeader* header = GetPointHeader(rwIndex);
  const float h = header != nullptr ? static_cast<float>(header->heading) * kDegreesToRadians : 0.0f;
  const float rx = std::cos(h), ry = std::sin(h);
  // The aim point slides along the runway heading and down the glide path as d shrinks: at d =
  // 10000 it lies 8000 ft from the runway's first point and 524 ft above sz.
  SetTrackPoint(px + rx * 0.8f * d, py + ry * 0.8f * d, sz - d * kGlidePath);
  if (d > kGearDownRange) {
    const float margin = d < 6000.0f ? 100.0f : 200.0f;
    // Terrain is sampled every 200 ft over a fifth of the distance, which is 11 samples at d =
    // 10000. The minimum picks the higher of path and ground plus margin, since up is negative.
    // Within 3000 ft the check stops and the glide path alone counts.
    for (float s = 0.0f; s <= 0.2f * d; s += kTerrainStep) {
      const float ground = simhook::GroundLevel(ax + rx * s, ay + ry * s) - margin;
      trackZ = std::min(trackZ, ground);
    }
  }
  (void)gz;
  ApproachControl(height > kHighHeight ? desiredSpeed : TouchdownSpeed());
}

void DigitalBrain::HoldPattern() {
  // The hold stays between 5000 and 35000 ft, both written as negative heights.
  trackZ = std::clamp(trackZ, -35000.0f, -5000.0f);
  if (airframe != nullptr && airframe->modelKind != AirframeClass::kFullModel) {
    throtl = SetSpeed(Tas(Vmin()));
    // The simple models fly a fixed bank with pitch in proportion to the height error: at z =
    // -5000 with trackZ = -8000 the result is 0.3, limited to 0.2.
    pStick = std::clamp((static_cast<float>(self->ZPos()) - trackZ) / 10000.0f, -0.3f, 0.2f);
    rStick = 0.15f;
    return;
  }
  const bool entering = !holdEntered;
  holdEntered = true;
  // The first pass enters the turn at the aircraft's present height; later passes hold
  // turnAltitude, so the hold does not chase its own height errors.
  LevelTurnAt(2.0f, 1.0f, entering, entering ? static_cast<float>(self->ZPos()) : turnAltitude);
  MachHold(Vmin(), self->GetKias(), 0);
}

void DigitalBrain::OrbitStack() {
  if (airframe != nullptr && airframe->modelKind != AirframeClass::kFullModel) {
    throtl = 0.5f * SetSpeed(Tas(Vmin()));
    pStick = std::clamp((static_cast<float>(self->ZPos()) - trackZ) / 10000.0f, -0.3f, 0.2f);
    rStick = 0.3f;
    return;
  }
  // Unlike the hold, the stack gives its assigned trackZ on each pass, so a new level from the
  // tower takes effect at once.
  LevelTurnAt(2.0f, 1.0f, false, trackZ);
  MachHold(Vmin() + 40.0f, self->GetKias(), 0);
}

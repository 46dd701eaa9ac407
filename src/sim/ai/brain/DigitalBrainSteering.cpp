// Flying to the track point: the three steering variants and the laws they compose (the roll law,
// the pitch law with its climb limiter, the ground throttle law). Each law smooths its stick
// against the previous command (0.8 new, 0.2 old).
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/Vu.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesToRadians = 0.01745329f;
// A taxi point more than 170 degrees off the heading and within about 141 ft (squared feet) lies
// close behind: the aircraft stops instead of turning back.
constexpr float kBehindAngle = 2.9670594f;
constexpr float kCloseBehindSquared = 20000.0f;
constexpr float kMirrorRange = 18228.633f;  // 3 nm
constexpr float kDefaultRollLimit = 180.0f;
constexpr float kPitchLimitCap = 1.5533428f;  // 89 degrees
constexpr float kFullClimbSpeed = 1012.70166f;  // 600 knots in ft/s
constexpr float kJudgedAhead = 1000.0f;
constexpr float kAirScale = 5000.0f, kTankerScale = 10000.0f;
constexpr float kTankerRoll = 0.2f, kTankerPitch = 0.02f;
constexpr VU_TIME kEngageSettled = 4000;

float Smoothed(float command, float previous) { return command * 0.8f + previous * 0.2f; }

// The share of a command left by a limiter: ((L - 0.85 a) / L)^2, nothing once 0.85 a passes L.
float LimiterShare(float limit, float angle) {
  const float used = 0.85f * std::fabs(angle);
  if (used > limit) return 0.0f;
  const float share = (limit - used) / limit;
  return share * share;
}

bool IsCruiseMode(int mode) { return mode == RTBMode || mode == WingyMode || mode == WaypointMode; }

}  // namespace

void DigitalBrain::SteerToTrackPoint(int kind, float speed) {
  if (self->OnGround()) {
    const BodyOffset o = TrackPointBodyOffset();
    rStick = gTimeCompression.load() != 0 ? RollToPoint(o.bx, o.by) : 0.0f;
    pStick = PitchToAltitude(o.dz, kAirScale);
    throtl = ThrottleForSpeed(speed);
    const float headingError = std::atan2(trackY - static_cast<float>(self->YPos()),
                                          trackX - static_cast<float>(self->XPos())) - self->Yaw();
    if (std::fabs(headingError) > kBehindAngle && atcStatus == AtcStatus::tTaxi &&
        o.dx * o.dx + o.dy * o.dy < kCloseBehindSquared) {
      rStick = 0.0f;
      throtl = 0.0f;
    }
  } else if (kind == 0) {
    BodyOffset o = TrackPointBodyOffset();
    if (flightLead != nullptr) {
      // A lead that has already moved this frame is taken back to where it stood.
      if (flightLead->LastUpdateTime() == vuxGameTime.load()) {
        o.dx -= flightLead->XDelta() * gMajorFrameSec;
        o.dy -= flightLead->YDelta() * gMajorFrameSec;
      }
      CloseOnRange(std::sqrt(o.dx * o.dx + o.dy * o.dy));
    }
    rStick = RollToPoint(o.bx, o.by);
    pStick = PitchToAltitude(o.dz, kAirScale);
  } else if (kind == 1) {
    const BodyOffset o = TrackPointBodyOffset();
    SetSpeed(speed);
    rStick = RollToPoint(o.bx + kJudgedAhead, o.by);
    pStick = PitchToAltitude(o.dz, flakAvoiding != 0 ? g_fFlakSpeedScale : kAirScale);
  } else if (kind == 2) {
    SetSpeed(speed);
    const BodyOffset o = TrackPointBodyOffset();
    const float rollLimit = tankerTurnFlag ? g_fTankerRStick : kTankerRoll;
    const float pitchLimit = tankerTurnFlag ? g_fTankerPStick : kTankerPitch;
    rStick = std::clamp(RollToPoint(o.bx + kJudgedAhead, o.by), -rollLimit, rollLimit);
    pStick = std::clamp(PitchToAltitude(trackZ - static_cast<float>(self->ZPos()), kTankerScale), -pitchLimit,
                        pitchLimit);
  }
  yPedal = 0.0f;
}

float DigitalBrain::RollToPoint(float xb, float yb, float) {
  float a = std::atan2(yb, xb);
  float c = a;
  if (!self->OnGround()) {
    // A close point behind is judged at its mirrored bearing ahead: a gentle turn that opens the
    // distance until the point is far enough behind for a full turn back.
    if (!noRollMirror && xb < 0.0f && std::fabs(xb) < kMirrorRange) {
      if (a > kPi / 2.0f) {
        a = kPi - a;
      } else if (a < -kPi / 2.0f) {
        a = -kPi - a;
      }
    }
    c = a / kPi;
    const bool leadIsPlayer = flightLead != nullptr && IsPlayerVehicle(flightLead);
    if (g_bPitchLimiterForAI && pullupFlag == 0 && IsCruiseMode(curMode) && groundAttackPhase == 0 && !leadIsPlayer) {
      c *= LimiterShare(BankLimitForRoute(), self->Roll());
    }
  }
  return Smoothed(std::clamp(c, -1.0f, 1.0f), rStick);
}

// The type's bank limit on the route (radians); a limit not above 0 in the data is taken as the
// default 180 degrees rather than divided by.
float DigitalBrain::BankLimitForRoute() const {
  float degrees = airframe != nullptr && airframe->auxaeroData != nullptr ? airframe->auxaeroData->rollLimitForAiInWP
                                                                          : kDefaultRollLimit;
  if (!(degrees > 0.0f)) degrees = kDefaultRollLimit;
  return degrees * kDegreesToRadians;
}

float DigitalBrain::PitchToAltitude(float dz, float scale) {
  if (pullupFlag != 0 || pullupEndTime != 0) return pStick;
  float c = -dz / scale;
  const float size = std::fabs(dz);
  if (size > 2500.0f) {
    c *= 0.5f;
  } else if (size > 2000.0f) {
    c *= (2500.0f - size) / 1000.0f + 0.5f;
  }
  if (ClimbLimiterApplies(c)) {
    c *= ClimbLimiterFactor();
  } else if (dz < 0.0f && self->GetVt() < kFullClimbSpeed) {
    c *= self->GetVt() / kFullClimbSpeed;
  }
  const float limit = pullupHold != 0 || pullupFlag != 0 ? 1.0f : 0.5f;
  return Smoothed(std::clamp(c, -limit, limit), pStick);
}

bool DigitalBrain::ClimbLimiterApplies(float command) const {
  if (!g_bPitchLimiterForAI || flakAvoiding != 0 || pullupFlag != 0 || pullupHold != 0) return false;
  if (command <= 0.0f || self->Pitch() <= 0.0f) return false;
  if (routeSpeedFlag) return true;
  const bool settledEngage =
      curMode == MissileEngageMode && engageTimer != 0 && vuxGameTime.load() - engageTimer > kEngageSettled;
  if (!IsCruiseMode(curMode) && !settledEngage) return false;
  if (groundAttackPhase != 0) return false;
  // The player's aircraft counts as flown by the AI while on the combat autopilot.
  return flightLead == nullptr || !IsPlayerVehicle(flightLead) || flightLead->autopilotType == AircraftClass::kCombatAP;
}

float DigitalBrain::ClimbLimiterFactor() const {
  const bool engaging = curMode == MissileEngageMode && engageTimer != 0;
  // The pitch limit: a type without one (not above 0) takes the 89-degree cap.
  float p = airframe != nullptr ? airframe->TypeInput(AeroInput::aiPitchLimit) : 0.0f;
  if (routeSpeedFlag) p *= 2.0f;
  if (!(p > 0.0f) || p > kPitchLimitCap) p = kPitchLimitCap;
  const float pitchShare = LimiterShare(p, self->Pitch());
  const float base = routeSpeedFlag || engaging ? refSpeed
                                                : (airframe != nullptr ? airframe->TypeInput(AeroInput::minAiSpeed) : 0.0f);
  const float floor = base - 0.003f * static_cast<float>(-self->ZPos());
  const float k = self->GetKias();
  const float top = airframe != nullptr ? airframe->CalcReferenceSpeed(0) : 0.0f;
  float speedShare = 0.0f;
  if (k >= floor) {
    // A reference speed not above the floor leaves nothing to divide by: the 50-knot ramp.
    if (top - floor <= 0.0f || k - floor > top - floor) {
      speedShare = k >= floor + 50.0f ? 1.0f : (k - floor) / 50.0f;
    } else {
      speedShare = (k - floor) / (top - floor);
    }
  }
  speedShare *= speedShare;
  if (engaging || routeSpeedFlag) return speedShare;
  return std::min(pitchShare, speedShare);
}

float DigitalBrain::ThrottleForSpeed(float v) {
  const float V = self->GetVt();
  if (airframe != nullptr) {
    if (V > v + 2.0f) {
      airframe->flags |= AirframeClass::WheelBrakes;
    } else {
      airframe->flags &= ~AirframeClass::WheelBrakes;
    }
  }
  if (V <= 20.0f || v <= 20.0f) {
    throttleIntegral = airframe != nullptr ? airframe->ThrottleForSpeed(v) : 0.0f;
    throtl = throttleIntegral;
    return throtl;
  }
  const float e = v - V;
  if (e >= 50.0f) {
    throttleIntegral = 1.5f;
  } else if (e < -50.0f) {
    throttleIntegral = 0.0f;
    throtl = 0.0f;
  }
  throttleIntegral = std::clamp(throttleIntegral + gMajorFrameSec * e * 0.005f, 0.0f, 0.99f);
  const float a = airframe != nullptr ? airframe->vtDot : 0.0f;
  throtl = std::min(throttleIntegral + e * 0.005f - gMajorFrameSec * a * 0.005f, 0.99f);
  return throtl;
}

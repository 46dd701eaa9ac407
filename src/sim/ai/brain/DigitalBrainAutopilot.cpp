// The autopilots of the player's aircraft, flown by its brain: the altitude-and-heading hold, the
// combat autopilot (the route flown as a computer pilot would), the switch autopilot of the two
// cockpit switches and the terrain following with its PID step.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/SimInputs.h"

namespace {

constexpr float kDeg = 0.01745329f;
constexpr float kYawGain = 2.864789f;
// The switch word: pitch (altitude hold, attitude hold) and roll (steerpoint select, attitude
// hold, heading select).
constexpr uint32_t kApAltitude = 0x1, kApAttitude = 0x2, kApSteerpoint = 0x4, kApRollHold = 0x8,
                   kApHeading = 0x10;
constexpr float kApLimitAngle = 60.2f * kDeg;
constexpr float kApLimitMach = 0.95f;
constexpr float kApLimitAltitude = 40000.0f;
constexpr int kTfrManual = 3;

float WrapDegrees(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

}  // namespace

bool DigitalBrain::FliesThePlayersAutopilot() const { return true; }

void DigitalBrain::AutopilotLaw(int law, float throttle) {
  // The terrain following's PID starts afresh whenever it is engaged.
  if (law == kTerrainFollowing && lastAutopilotLaw != kTerrainFollowing) tfrLastInput = tfrIntegral = 0.0f;
  lastAutopilotLaw = law;
  switch (law) {
    case kPitchRollHold:
      throtl = throttle;
      SwitchAutopilot();
      break;
    case kAltitudeHeadingHold:
      throtl = throttle;
      HoldAutopilot();
      break;
    case kWaypointSteering:
      CombatAutopilot();
      break;
    case kTerrainFollowing:
      throtl = throttle;
      TerrainFollowAutopilot();
      break;
    default:
      break;
  }
}

// The yaw command that turns the nose by the heading error (radians, taken the short way); none
// without a reference speed.
float DigitalBrain::HeadingYawCommand(float headingError) const {
  if (refSpeed <= 0.0f) return 0.0f;
  const float v = airframe != nullptr ? airframe->vt : self->GetVt();
  return v * WrapPi(headingError) * kYawGain / refSpeed;
}

void DigitalBrain::HoldAutopilot() {
  if (self->OnGround()) return;
  if (airframe != nullptr) airframe->SetModelKind(AirframeClass::kFullModel);
  PullToGamma(ClimbGammaFor(-holdAltitude));
  YawCmd(HeadingYawCommand(holdHeading - self->Yaw()));
  const float bank = self->Roll() / kDeg;
  SetMaxRoll(std::fabs(bank));
  float change = -bank;
  if (std::fabs(bank) < 5.0f) change = bank > 0.0f ? -bank - kDeg : kDeg - bank;
  RollCmd(change);
}

void DigitalBrain::CombatAutopilot() {
  if (airframe != nullptr) airframe->SetModelKind(AirframeClass::kSimpleModel);
  GroundCollisionCheck();
  if (self->curWaypoint == nullptr) {
    if (self->firstWaypoint == nullptr) {
      Loiter();
    } else {
      self->curWaypoint = self->firstWaypoint;
    }
    return;
  }
  if (curMode != WaypointMode) lastMode = curMode;
  curMode = WaypointMode;
  if (airframe != nullptr && airframe->modelKind == AirframeClass::kSimpleModel) {
    FlyWaypointSimple();
  } else {
    FlyWaypoint();
  }
  if (pullupFlag != 0) PullUp();
}

bool DigitalBrain::ApLimitsExceeded() const {
  const float mach = airframe != nullptr ? airframe->mach : 0.0f;
  return std::fabs(self->Pitch()) > kApLimitAngle || std::fabs(self->Roll()) > kApLimitAngle || mach > kApLimitMach ||
         -self->ZPos() > kApLimitAltitude;
}

void DigitalBrain::ApDisengage() {
  self->SetAutopilot(AircraftClass::kAPOff);
  self->apSwitches &= ~(kApAltitude | kApAttitude);
}

void DigitalBrain::SwitchAutopilot() {
  if (self->OnGround()) return;
  if (ApLimitsExceeded()) {
    ApDisengage();
    return;
  }
  const uint32_t word = self->apSwitches;
  if ((word & kApAltitude) != 0) {
    ApAltitudeHold();
  } else if ((word & kApAttitude) != 0) {
    ApAttitudeHold();
  } else {
    ApDisengage();
    return;
  }
  if ((word & kApRollHold) != 0) {
    ApRollHold();
  } else if ((word & kApHeading) != 0) {
    ApHeadingSelect();
  } else if ((word & kApSteerpoint) != 0) {
    ApSteerpointSelect();
  }
  yPedal = UserInputs.rudder;
}

float DigitalBrain::ApAltitudeGain(float error) {
  const float e = std::fabs(error);
  return e < 50.0f ? 0.005f : e < 100.0f ? 0.01f : 0.015f;
}

void DigitalBrain::ApAltitudeHold() {
  const float e = altitudeHold - static_cast<float>(-self->ZPos()) - VerticalSpeed();
  apPitchCommand = e * ApAltitudeGain(e);
  PullToGamma(apPitchCommand / kDeg);
}

void DigitalBrain::ApAttitudeHold() {
  apPitchCommand = (pitchHold - self->Pitch() / kDeg) * kDeg;
  PullToGamma(pitchHold);
}

void DigitalBrain::ApRollHold() { RollCmd(rollHold - self->Roll() / kDeg); }

void DigitalBrain::ApHeadingSelect() {
  float selected = HsiSelectedHeading();
  if (selected == 0.0f) selected = 360.0f;
  headingErrorDeg = WrapDegrees(selected - self->Yaw() / kDeg);
  ApRollToHeading();
}

void DigitalBrain::ApSteerpointSelect() {
  const SimFireControl* fcc = self->GetFCC();
  const int master = fcc != nullptr ? fcc->GetMasterMode() : 0;
  WayPointClass* w = self->curWaypoint;
  if (master < 0 || master > 2 || w == nullptr) {
    ApDisengage();
    return;
  }
  float north = 0.0f, east = 0.0f, z = 0.0f;
  w->GetLocation(&north, &east, &z);
  float driftNorth = 0.0f, driftEast = 0.0f;
  if (g_bINS && NavigationDrift(&driftNorth, &driftEast)) north += driftNorth, east += driftEast;
  const float bearing = std::atan2(east - static_cast<float>(self->YPos()), north - static_cast<float>(self->XPos()));
  headingErrorDeg = WrapDegrees((bearing - self->Yaw()) / kDeg);
  ApRollToHeading();
}

void DigitalBrain::ApRollToHeading() {
  const float bank = self->Roll() / kDeg;
  const float roll = airframe != nullptr ? airframe->p : 0.0f;
  if (std::fabs(headingErrorDeg) > 1.0f) {
    const float toward = headingErrorDeg > 0.0f ? 1.0f : -1.0f;
    const float bankToward = bank * toward;
    if (bankToward < 29.0f) {
      rStick = 0.5f * roll + toward * std::min(29.0f - bankToward, 10.0f) * kDeg;
    } else if (bankToward > 30.5f) {
      rStick = 0.5f * roll - toward * std::min(bankToward - 30.5f, 10.0f) * kDeg;
    } else {
      rStick = 0.0f;
    }
    return;
  }
  const float excess = std::fabs(bank) - 0.5f;
  rStick = excess <= 0.0f ? 0.0f : -std::copysign(std::max(excess, 2.5f) * 0.008726645f, bank);
}

void DigitalBrain::TerrainFollowAutopilot() {
  if (vehiclehook::TfrMode() == kTfrManual) {
    pStick = UserInputs.pstick, rStick = UserInputs.rstick, yPedal = UserInputs.rudder, throtl = UserInputs.throttle;
    return;
  }
  if (airframe != nullptr) airframe->SetModelKind(AirframeClass::kFullModel);
  curMode = NoMode;
  // Only a type with terrain-following data engages it.
  if (self->OnGround() || airframe == nullptr || airframe->auxaeroData == nullptr) return;
  const AuxAeroData& a = *airframe->auxaeroData;
  const int ride = TfrRide();
  const float clearance = std::max(terrainHoldHeight, a.TFR_Clearance);
  const float height = static_cast<float>(airframe->groundZ - self->ZPos());
  if (!g_bTFRFixes || ride == 0) {
    RollCmd(-2.0f * self->Roll() / kDeg);
    YawCmd(HeadingYawCommand(terrainHoldHeading - self->Yaw()));
    stickCmd(1.0f + std::clamp(clearance - height, -30.0f, 30.0f) * 0.1f, maxGs, kGClamped);
    return;
  }
  const float bank = self->Roll() / kDeg;
  const float k = std::fabs(bank) <= a.TFR_MaxRoll ? 0.5f : 1.0f;
  const float rate = std::fabs(bank) < 0.001f ? 0.0f : std::clamp(-bank * k, -50.0f, 50.0f);
  SetMaxRoll(0.0f);
  RollCmd(rate);
  const float G = ride >= 3 ? a.TFR_HardG : ride == 2 ? a.TFR_MedG : a.TFR_SoftG;
  const float demand = TerrainFollowDemand(a, clearance - height, clearance, G, ride);
  const float upper = std::min(5.5f, G - 1.0f), lower = std::max(-2.0f, -G / 2.0f);
  // Without an integral gain the integral only ever holds the set-backs of the rate term's
  // spikes: it is not clamped then, so that no spike leaves an offset behind.
  float command = PidStep(std::clamp(demand, lower, upper), a.PID_K, a.PID_KI, a.PID_KD, gMajorFrameSec, &tfrLastInput,
                          &tfrIntegral, upper, lower, a.PID_KI != 0.0f);
  if (std::fabs(bank) > a.TFR_MaxRoll) command *= std::cos(self->Roll());
  stickCmd(1.0f + command, G, kGClamped);
}

// The load factor (above 1 g) that closes on the set clearance and meets the terrain rising
// ahead: the clearance error scaled by the gain at the corner speed over the calibrated speed;
// the steepest climb the terrain out to the look-ahead (the type's distance, at least eight
// seconds of flight) needs against the present flight path, as the load factor that turns the
// path in 1 / EVA_Gain x 5 seconds; the ride's softness; less the angle of attack above the
// level-flight one.
float DigitalBrain::TerrainFollowDemand(const AuxAeroData& a, float error, float clearance, float G, int ride) {
  const float cas = airframe->vcas;
  const float gain = cas > 0.0f ? a.TFR_Gain * a.TFR_Corner * error / cas : 0.0f;
  const float v = std::max(airframe->vt, 1.0f);
  const float reach = std::max(a.TFR_lookAhead, 8.0f * v);
  const auto x = static_cast<float>(self->XPos()), y = static_cast<float>(self->YPos());
  const float altitude = static_cast<float>(-self->ZPos());
  float needed = -1.0f;
  constexpr int kSamples = 8;
  for (int i = 1; i <= kSamples; ++i) {
    const float d = reach * static_cast<float>(i) / kSamples;
    const float terrainAhead = -simhook::GroundLevel(x + self->XDelta() / v * d, y + self->YDelta() / v * d);
    needed = std::max(needed, (terrainAhead + clearance - altitude) / d);
  }
  const float turnSeconds = a.EVA_Gain > 0.0f ? 5.0f / a.EVA_Gain : 1.0f;
  const float terrain = v * (std::clamp(needed, -0.5f, 0.5f) - std::sin(airframe->gmma)) / (32.177f * turnSeconds);
  const float softness = a.EVA1_SoftFactor * static_cast<float>(ride * ride) * 0.01f;
  const float alpha = g_bCalibrateTFR_PitchCtrl ? (TfrCalibration() - 300.0f) / 100.0f - (airframe->alpha - airframe->alpha1g)
                                                : -(airframe->alpha - airframe->alpha1g);
  return std::clamp(gain + terrain, -4.0f * G, 5.0f * G) - softness + alpha * 0.1f;
}

int DigitalBrain::TfrRide() { return 2; }

float DigitalBrain::TfrCalibration() { return 300.0f; }

float DigitalBrain::HsiSelectedHeading() {
  NotBuiltYet("HsiData::GetValue");
  return 0.0f;
}

bool DigitalBrain::NavigationDrift(float*, float*) { return false; }

float DigitalBrain::PidStep(float input, float kp, float ki, float kd, float dt, float* lastInput, float* integral,
                            float max, float min, bool clampIntegral) {
  *integral += ki * input * dt;
  // A paused frame has no rate of change.
  const float derivative = dt > 0.0f ? (input - *lastInput) * kd / dt : 0.0f;
  const float output = *integral + derivative + kp * input;
  const float limited = std::clamp(output, min, max);
  if (clampIntegral) *integral -= output - limited;
  *lastInput = input;
  return limited;
}

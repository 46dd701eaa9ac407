// Steering: the point-steering law, the level turn, the altitude and heading holds and the track
// point flown with the full or the simplified model.
#include <algorithm>
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kKnotsPerFps = 0.592474f;

}  // namespace

DigitalBrain::TrackGeometry DigitalBrain::TrackPointGeometry() const {
  const BodyOffset o = TrackPointBodyOffset();
  const float x = o.bx, y = o.by, z = o.bz;
  TrackGeometry g;
  g.ata = std::atan2(std::sqrt(y * y + z * z), x) * kDegreesPerRadian;
  g.droll = std::atan2(y, -z) * kDegreesPerRadian;
  g.elevation = std::atan2(-z, std::sqrt(x * x + y * y)) * kDegreesPerRadian;
  g.azimuth = std::atan2(y, x) * kDegreesPerRadian;
  return g;
}

float DigitalBrain::AutoTrack(float gLimit) {
  const TrackGeometry g = TrackPointGeometry();
  const float roll = self->Roll() * kDegreesPerRadian;
  if (g.ata < 5.0f) {
    // On the nose: fine pitch and yaw, wings brought level.
    stickCmd(1.5f * g.elevation, gLimit, kGSoftStart);
    YawCmd(g.azimuth / 4.0f);
    RollCmd(-5.0f * roll);
    return g.ata;
  }
  if (g.ata < 10.0f && curMode > WVREngageMode) {
    // Near the nose in the calmer modes: a point behind the lift vector is taken by pushing
    // rather than by rolling inverted. The pull otherwise is the angle off the nose itself.
    float goal = g.droll, pull = g.ata;
    if (g.droll > 150.0f && rStick < 0.5f) {
      goal = g.droll - 180.0f, pull = -g.ata;
    } else if (g.droll < -150.0f && rStick > -0.5f) {
      goal = g.droll + 180.0f, pull = -g.ata;
    }
    RollCmd(goal);
    stickCmd(pull, gLimit, kGSoftStart);
    YawCmd(0.0f);
    return g.ata;
  }
  const float loadFactor = 0.85f * gLimit;
  if (skillLevel < 2 && g.ata > 90.0f && std::fabs(self->Pitch()) < 45.0f * kRadiansPerDegree && loadFactor > 1.0f) {
    // A point behind a novice: a level turn at the limit, towards the point's side.
    const float bank = std::copysign(std::acos(1.0f / loadFactor) * kDegreesPerRadian, g.droll);
    if (airframe != nullptr) airframe->maxRoll = 0.9999999f * std::fabs(bank) * kRadiansPerDegree;
    RollCmd(bank - roll);
    stickCmd(gLimit, gLimit, kGClamped);
    return g.ata;
  }
  RollCmd(g.droll);
  const float share = std::fabs(g.droll) > 30.0f ? 30.0f / std::fabs(g.droll) : 1.0f;
  stickCmd(g.ata * share, gLimit, kAngleOfAttack);
  YawCmd(0.0f);
  SetMaxRoll(std::fabs(g.droll + roll));
  SetRollFade(std::fabs(g.droll));
  return g.ata;
}

void DigitalBrain::LevelTurn(float n, float direction, bool restart) {
  const float z = restart || turnAltitude == kNoHold ? (holdAlt != kNoHold ? holdAlt : static_cast<float>(self->ZPos()))
                                                     : turnAltitude;
  LevelTurnAt(n, direction, restart, z);
}

void DigitalBrain::LevelTurnAt(float n, float direction, bool restart, float z) {
  if (restart) {
    turnPhase = 0;
    gammaIntegrator = 0.0f;
  }
  turnAltitude = z;
  const float gamma = airframe != nullptr ? airframe->gmma : self->Pitch();
  const float roll = self->Roll();
  if (turnPhase == 0) {
    RollCmd(-roll * kDegreesPerRadian);
    SetMaxRoll(0.0f);
    SetRollFade(286.4789f);
    stickCmd(-gamma * kDegreesPerRadian, 2.5f, kGSoftStart);
    if (std::fabs(gamma) < 2.0f * kRadiansPerDegree && std::fabs(roll) < 10.0f * kRadiansPerDegree) turnPhase = 1;
  } else {
    // Below 1 g no bank holds the height: the wings stay level.
    const float bank = std::atan(std::sqrt(std::max(n * n - 1.0f, 0.0f)));
    ResetMaxRoll();
    SetRollFade(bank * kDegreesPerRadian);
    const float mu = airframe != nullptr ? airframe->mu : roll;
    const float error = bank * direction - mu;
    RollCmd(error * 143.23946f);
    if (std::fabs(error) < 5.0f * kRadiansPerDegree || turnPhase == 2) {
      PullToGamma(ClimbGammaFor(z));
      turnPhase = 2;
    } else {
      stickCmd(0.0f, 5.0f, kGClamped);
    }
  }
  YawCmd(0.0f);
}

// The flight-path angle (degrees) that closes on the altitude (z, negative up): the height to
// climb less the present climb rate, both in feet.
float DigitalBrain::ClimbGammaFor(float z) const {
  const float climb = static_cast<float>(self->ZPos()) - z;
  return (climb - VerticalSpeed()) * 0.015f;
}

float DigitalBrain::VerticalSpeed() const { return -self->ZDelta(); }

bool DigitalBrain::HoldAltitude(float z) {
  YawCmd(0.0f);
  RollCmd(-self->Roll() * 114.59156f);
  SetMaxRoll(0.0f);
  PullToGamma(ClimbGammaFor(z));
  return std::fabs(static_cast<float>(self->ZPos()) - z) < 25.0f;
}

bool DigitalBrain::HoldAltitudeAndHeading(float heading, float z) {
  const float error = WrapPi(heading - self->Yaw());
  YawCmd(0.0f);
  if (std::fabs(error) >= 5.0f * kRadiansPerDegree) {
    LevelTurnAt(2.0f, error > 0.0f ? 1.0f : -1.0f, wvrTactic != previousWvrTactic, z);
    previousWvrTactic = wvrTactic;
    return false;
  }
  SetRollFade(-self->Roll() * 114.59156f);
  return HoldAltitude(z);
}

float DigitalBrain::TrackPoint(float gLimit, float speed) {
  if (airframe == nullptr) return 0.0f;
  if (!self->OnGround()) airframe->ScheduleFlaps(curMode == LandingMode);
  if (airframe->modelKind != AirframeClass::kFullModel) {
    SteerToTrackPoint(1, speed);
    return 0.0f;
  }
  const float ata = AutoTrack(gLimit);
  MachHold(speed * kKnotsPerFps, self->GetKias(), 1);
  return ata;
}

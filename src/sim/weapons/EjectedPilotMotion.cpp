// The ejected pilot's motion: riding with the aircraft, the seat's rocket, the free fall and the
// canopy, each a force step of gravity (and thrust) with drag against the wind.
#include <algorithm>
#include <cmath>

#include "sim/aircraft/Aircraft.h"
#include "sim/core/environment/Weather.h"
#include "sim/weapons/EjectedPilot.h"

namespace {

constexpr float kGravity = 32.2f;
constexpr float kDragScale = 32.177f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kSpeedLimit = 10000.0f;

float Heading(float hx, float hy) { return hx == 0.0f && hy == 0.0f ? 0.0f : std::atan2(hy, hx); }

}  // namespace

// world = R x body, R the body-to-world matrix of yaw (z), pitch (y) and roll (x).
void EjectedPilotClass::BodyToWorld(const float body[3], float world[3]) const {
  const float sr = std::sin(roll), cr = std::cos(roll);
  const float sp = std::sin(pitch), cp = std::cos(pitch);
  const float sy = std::sin(yaw), cy = std::cos(yaw);
  const float r[3][3] = {
      {cy * cp, sr * sp * cy - sy * cr, cr * sp * cy + sy * sr},
      {sy * cp, sr * sp * sy + cy * cr, cr * sp * sy - cy * sr},
      {-sp, sr * cp, cr * cp},
  };
  for (int i = 0; i < 3; ++i) world[i] = r[i][0] * body[0] + r[i][1] * body[1] + r[i][2] * body[2];
}

void EjectedPilotClass::FollowParent() {
  const AircraftClass* aircraft = GetParentAircraft();
  if (aircraft == nullptr) return;
  roll = aircraft->Roll(), pitch = aircraft->Pitch(), yaw = aircraft->Yaw();
  vx = aircraft->XDelta(), vy = aircraft->YDelta(), vz = aircraft->ZDelta();
  rollRate = aircraft->RollDelta(), pitchRate = aircraft->PitchDelta(), yawRate = aircraft->YawDelta();
  float offset[3];
  BodyToWorld(modeData->seatOffset, offset);
  x = static_cast<float>(aircraft->XPos()) + offset[0];
  y = static_cast<float>(aircraft->YPos()) + offset[1];
  z = static_cast<float>(aircraft->ZPos()) + offset[2];
}

// Level, facing where the nose pointed.
void EjectedPilotClass::Upright() {
  const float nose[3] = {1.0f, 0.0f, 0.0f};
  float world[3];
  BodyToWorld(nose, world);
  roll = 0.0f, pitch = 0.0f;
  yaw = Heading(world[0], world[1]);
}

// Gravity (and the seat's thrust) by the mode's mass factor, drag by its drag factor against the
// air, both over the pilot's mass; drag may stop a velocity component but never turn it round.
void EjectedPilotClass::MotionStep(bool seat) {
  const EjectModeRecord& mode = modeData->modes[std::clamp(ejectMode, 0, EjectModeData::kModes - 1)];
  const float m = GetMass();
  const float dt = frameTime;
  float force[3] = {0.0f, 0.0f, mode.massFactor * kGravity};
  if (seat) {
    const float up[3] = {0.0f, 0.0f, -1.0f};
    float thrust[3];
    BodyToWorld(up, thrust);
    for (int i = 0; i < 3; ++i) force[i] += thrust[i] * mode.massFactor * modeData->seatThrust;
  }
  float wind = 0.0f, heading = 0.0f;
  if (TheWeather != nullptr) {
    wind = TheWeather->WindSpeed(x, y, z);
    heading = TheWeather->GetWindHeading();
  }
  const float air[3] = {vx - wind * std::cos(heading), vy - wind * std::sin(heading), vz};
  const float s = std::sqrt(air[0] * air[0] + air[1] * air[1] + air[2] * air[2]);
  float* v[3] = {&vx, &vy, &vz};
  for (int i = 0; i < 3; ++i) {
    const float drag = s > 0.0f ? -(air[i] / s) * s * s * mode.dragFactor / kDragScale : 0.0f;
    const float limit = std::fabs(*v[i]);
    const float dvD = std::clamp(drag * dt / m, -limit, limit);
    *v[i] += force[i] * dt / m + dvD;
  }
}

void EjectedPilotClass::SeatStep() { MotionStep(true); }

void EjectedPilotClass::FreeStep() {
  MotionStep(false);
  vx = std::clamp(vx, -kSpeedLimit, kSpeedLimit);
  vy = std::clamp(vy, -kSpeedLimit, kSpeedLimit);
  vz = std::clamp(vz, -kSpeedLimit, kSpeedLimit);
}

void EjectedPilotClass::CanopyStep() {
  MotionStep(false);
  if (pitch > 0.0f) pitch = 0.0f, pitchRate = 0.0f;
}

void EjectedPilotClass::WrapAngles() {
  for (float* angle : {&roll, &pitch, &yaw}) {
    while (*angle > kTwoPi) *angle -= kTwoPi;
    while (*angle < -kTwoPi) *angle += kTwoPi;
  }
}

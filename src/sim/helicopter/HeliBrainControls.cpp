// The brain's hands: pitch, roll and collective towards a point and a height.
#include <algorithm>
#include <cmath>

#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kSlowDown2 = 250000.0f;      // 500 ft squared
constexpr float kTurnOnSpot2 = 1000000.0f;   // 1000 ft squared
constexpr float kOrbitHeight = 150.0f;

}  // namespace

// Callers pass positive for forward, and the command has the opposite sign: 1 becomes -1.
void HeliBrain::SetPitch(float x) { pitchCmd = std::clamp(-x, -1.0f, 1.0f); }

void HeliBrain::SetRoll(float gain, float sign) { rollCmd = std::clamp(gain * sign, -1.0f, 1.0f); }

// A collective of 0.5 means no height error. With z pointing down, a goal 200 ft higher gives 0.6,
// and the command saturates at 1000 ft of error.
void HeliBrain::SetHeight(float z) {
  collective = std::clamp(0.5f - (z - static_cast<float>(self->ZPos())) * 0.001f * 0.5f, 0.0f, 1.0f);
}

void HeliBrain::GoToPoint() {
  const float b = BearingError(steerX, steerY);
  const auto dx = static_cast<float>(steerX - self->XPos()), dy = static_cast<float>(steerY - self->YPos());
  const float d = dx * dx + dy * dy;
  float e = std::min(d / kSlowDown2, 1.0f);
  const float g = std::min(e * std::fabs(b) / kHalfPi, 1.0f);
  // Within 1000 ft a noticeable turn stops forward motion so the helicopter pivots instead of
  // circling the point. g was computed beforehand and keeps its value.
  if (g > 0.1f && d < kTurnOnSpot2) e = 0.0f;
  SetRoll(g, b < 0.0f ? -1.0f : 1.0f);
  SetHeight(steerZ);
  SetPitch(e);
}

// Sets only roll and pitch, so the caller must set the collective.
void HeliBrain::FlyToPointSlow() {
  const float m = BearingError(steerX, steerY);
  const auto dx = static_cast<float>(steerX - self->XPos()), dy = static_cast<float>(steerY - self->YPos());
  const float r = dx * dx + dy * dy;
  const float t = std::fabs(m) / kHalfPi;
  float v = 0.15f - static_cast<float>(flightPosition) / 50.0f;
  if (t > 0.1f && r < kTurnOnSpot2) v = 0.0f;
  // Inside 40 ft the creep of 0.02 replaces v, even when the turn above has zeroed it; inside 5 ft
  // the helicopter stops.
  const float speed = r < 25.0f ? 0.0f : r < 1600.0f ? 0.02f : v;
  float gain = t;
  if (t > 0.2f && r > 100.0f) {
    gain = 0.1f;
  } else if (t > 0.1f && r <= 100.0f) {
    gain = 0.05f;
  }
  SetRoll(gain, m < 0.0f ? -1.0f : 1.0f);
  SetPitch(speed);
}

void HeliBrain::Orbit() {
  SetRoll(0.1f, 1.0f);
  SetHeight(Ground(static_cast<float>(self->XPos()), static_cast<float>(self->YPos())) - kOrbitHeight);
  SetPitch(0.1f);
}

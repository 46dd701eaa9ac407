#pragma once
// What every machine computes alike about a moving entity: the dead-reckoning step, angle
// wrapping, the snapping of small velocities and the largest-axis distance. The sender decides
// with these whether the others' copies have drifted, the receiver moves its copies with them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vu/VuTime.h"

class VuEntity;

inline constexpr float kVuPi = 3.1415927f;
inline constexpr float kVuTwoPi = 6.2831855f;
inline constexpr float kVuSecondsPerMs = 0.001f;
inline constexpr float kVuMsPerSecond = 1000.0f;
// A velocity component below this (feet per second) is taken as still.
inline constexpr float kVuSnapSpeed = 0.1f;
// The longest step the dead reckoning takes at once, ms.
inline constexpr int32_t kVuMaxStepMs = 2000;

// A stepped angle back into -pi..pi: one correction each way, the lower bound first.
inline float VuWrapAngle(float angle) {
  if (angle < -kVuPi) angle += kVuTwoPi;
  if (angle > kVuPi) angle -= kVuTwoPi;
  return angle;
}

// An angle difference back into -pi..pi: the upper bound first.
inline float VuWrapDifference(float difference) {
  if (difference > kVuPi) difference -= kVuTwoPi;
  if (difference < -kVuPi) difference += kVuTwoPi;
  return difference;
}

inline float VuSnapDelta(float delta) { return std::fabs(delta) < kVuSnapSpeed ? 0.0f : delta; }

// The time from `last` to `time` in seconds, taken as a signed difference of the wrapping
// millisecond clocks and held to 0..2 s: a clock that slews back must not fling an entity
// four million seconds ahead, and a long stall is not extrapolated.
inline float VuStepSeconds(VU_TIME time, VU_TIME last) {
  const int32_t ms = static_cast<int32_t>(time - last);
  return static_cast<float>(std::clamp(ms, int32_t{0}, kVuMaxStepMs)) * kVuSecondsPerMs;
}

// The largest of the absolute axis differences, in 32-bit floats (no square root).
inline float VuAxisDistance(float ax, float ay, float az, float bx, float by, float bz) {
  return std::max({std::fabs(ax - bx), std::fabs(ay - by), std::fabs(az - bz)});
}
float VuAxisDistance(const VuEntity* a, const VuEntity* b);

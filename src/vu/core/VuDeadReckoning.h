#pragma once
// What every machine computes alike about a moving entity: the dead-reckoning step, angle
// wrapping, the snapping of small velocities and the largest-axis distance. The sender decides
// with these whether the others' copies have drifted, the receiver moves its copies with them.
//
// The state travels as small vectors: positions in 64-bit floats (VuVec3d), velocities and
// accelerations in 32-bit floats (VuVec3f), orientations and their rates as yaw, pitch and roll
// (VuAngles). Their arithmetic is done component by component exactly as the scalar expressions
// it stands for (a 32-bit velocity widens to 64 bits before it meets a position), so that every
// machine's copies agree to the bit.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vu/base/VuTime.h"

class VuEntity;

inline constexpr float kVuPi = 3.1415927f;
inline constexpr float kVuTwoPi = 6.2831855f;
inline constexpr float kVuSecondsPerMs = 0.001f;
inline constexpr float kVuMsPerSecond = 1000.0f;
// A velocity component below this (feet per second) is taken as still.
inline constexpr float kVuSnapSpeed = 0.1f;

template <class T>
struct VuVec3 {
  T x = 0, y = 0, z = 0;

  friend constexpr VuVec3 operator+(VuVec3 a, VuVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr VuVec3 operator-(VuVec3 a, VuVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr VuVec3 operator*(VuVec3 a, T s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr VuVec3 operator/(VuVec3 a, T s) { return {a.x / s, a.y / s, a.z / s}; }
  constexpr VuVec3& operator+=(VuVec3 b) { return *this = *this + b; }
  friend constexpr bool operator==(VuVec3, VuVec3) = default;
};
using VuVec3d = VuVec3<double>;
using VuVec3f = VuVec3<float>;

constexpr VuVec3d VuWiden(VuVec3f v) { return {v.x, v.y, v.z}; }
constexpr VuVec3f VuNarrow(VuVec3d v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
// A position as it comes back from travelling in 32-bit floats.
constexpr VuVec3d VuRounded(VuVec3d v) { return VuWiden(VuNarrow(v)); }

struct VuAngles {
  float yaw = 0, pitch = 0, roll = 0;

  friend constexpr VuAngles operator-(VuAngles a, VuAngles b) {
    return {a.yaw - b.yaw, a.pitch - b.pitch, a.roll - b.roll};
  }
  friend constexpr VuAngles operator*(VuAngles a, float s) { return {a.yaw * s, a.pitch * s, a.roll * s}; }
  friend constexpr bool operator==(VuAngles, VuAngles) = default;
};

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

inline VuAngles VuWrapDifference(VuAngles d) {
  return {VuWrapDifference(d.yaw), VuWrapDifference(d.pitch), VuWrapDifference(d.roll)};
}

// The angles advanced by their rates over dt seconds, each wrapped.
inline VuAngles VuStepAngles(VuAngles angles, VuAngles rates, float dt) {
  return {VuWrapAngle(angles.yaw + rates.yaw * dt), VuWrapAngle(angles.pitch + rates.pitch * dt),
          VuWrapAngle(angles.roll + rates.roll * dt)};
}

inline float VuSnapDelta(float delta) { return std::fabs(delta) < kVuSnapSpeed ? 0.0f : delta; }
inline VuVec3f VuSnapDeltas(VuVec3f v) { return {VuSnapDelta(v.x), VuSnapDelta(v.y), VuSnapDelta(v.z)}; }

// The time from `last` to `time` in seconds, taken as a signed difference of the wrapping
// millisecond clocks and never below 0: a clock that slews back must not fling an entity four
// million seconds ahead. A long step is taken whole (a frame of compressed time may advance the
// game by several seconds).
inline float VuStepSeconds(VU_TIME time, VU_TIME last) {
  const int32_t ms = static_cast<int32_t>(time - last);
  return static_cast<float>(std::max(ms, int32_t{0})) * kVuSecondsPerMs;
}

// The largest of the absolute axis differences, in 32-bit floats (no square root).
inline float VuAxisDistance(VuVec3f a, VuVec3f b) {
  return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}
float VuAxisDistance(const VuEntity* a, const VuEntity* b);

// An entity's state as vectors: its position, its velocity through XDelta, YDelta and ZDelta,
// its orientation and its angular rates.
VuVec3d VuPositionOf(const VuEntity* entity);
VuVec3f VuVelocityOf(const VuEntity* entity);
VuAngles VuOrientationOf(const VuEntity* entity);
VuAngles VuRatesOf(const VuEntity* entity);
VuAngles VuReceivedOrientationOf(const VuEntity* entity);
// The entity takes the position (z above 0 becomes 0), the velocity, the orientation, the rates.
void VuSetPosition(VuEntity* entity, VuVec3d position);
void VuSetVelocity(VuEntity* entity, VuVec3f velocity);
void VuSetOrientation(VuEntity* entity, VuAngles orientation);
void VuSetRates(VuEntity* entity, VuAngles rates);
// The received orientation of a delay slave's entity (its received velocity stays).
void VuSetReceivedOrientation(VuEntity* entity, VuAngles orientation);

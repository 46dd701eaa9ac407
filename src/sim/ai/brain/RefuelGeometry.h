#pragma once
// The body axes of an aircraft (x forward, y right, z down) against the world's (x north, y east,
// z down) from its yaw, pitch and roll, as the refuelling geometry of tanker and receiver uses
// them. Pure and cheap: a dozen sines and cosines per call.
#include <cmath>

#include "vu/core/VuEntity.h"

namespace refuel {

struct Vec3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The rows are the body axes in world axes.
struct Axes {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

inline Axes AxesOf(float yaw, float pitch, float roll) {
  const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  const double cr = std::cos(roll), sr = std::sin(roll);
  Axes a;
  a.m[0][0] = cp * cy, a.m[0][1] = cp * sy, a.m[0][2] = -sp;
  a.m[1][0] = sr * sp * cy - cr * sy, a.m[1][1] = sr * sp * sy + cr * cy, a.m[1][2] = sr * cp;
  a.m[2][0] = cr * sp * cy + sr * sy, a.m[2][1] = cr * sp * sy - sr * cy, a.m[2][2] = cr * cp;
  return a;
}

inline Axes AxesOf(const VuEntity& entity) { return AxesOf(entity.Yaw(), entity.Pitch(), entity.Roll()); }

inline Vec3 BodyToWorld(const Axes& a, Vec3 b) {
  return {b.x * a.m[0][0] + b.y * a.m[1][0] + b.z * a.m[2][0], b.x * a.m[0][1] + b.y * a.m[1][1] + b.z * a.m[2][1],
          b.x * a.m[0][2] + b.y * a.m[1][2] + b.z * a.m[2][2]};
}

inline Vec3 WorldToBody(const Axes& a, Vec3 w) {
  return {w.x * a.m[0][0] + w.y * a.m[0][1] + w.z * a.m[0][2], w.x * a.m[1][0] + w.y * a.m[1][1] + w.z * a.m[1][2],
          w.x * a.m[2][0] + w.y * a.m[2][1] + w.z * a.m[2][2]};
}

inline Vec3 PositionOf(const VuEntity& entity) { return {entity.XPos(), entity.YPos(), entity.ZPos()}; }

}  // namespace refuel

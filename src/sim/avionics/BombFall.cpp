// The store's fall to the ground: the first second, the analytic jump, the fixed steps and the
// interpolation of the impact.
#include "sim/avionics/BombFall.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDragDeceleration = 140.0f;

struct Axis {
  float v = 0.0f, a = 0.0f;  // speed and the deceleration's size along the axis
};

// The deceleration acts against the speed until it stops the axis.
float Decelerate(float v, float a, float dt) {
  const float dv = a * dt;
  if (std::fabs(dv) > std::fabs(v)) return 0.0f;
  return v > 0.0f ? v - dv : v + dv;
}

}  // namespace

float VacuumFallTime(float vz, float dz) {
  const float root = vz * vz + 2.0f * kBombGravity * dz;
  if (root < 0.0f) return -1.0f;
  return (std::sqrt(root) - vz) / kBombGravity;
}

BombFallResult PredictBombFall(const BombFallInput& in, const TerrainHeight& terrain) {
  const float g = in.gravity;
  float vx = in.vx, vy = in.vy, vz = in.vz;
  const float s = std::sqrt(vx * vx + vy * vy + 0.1f);
  const float ax = kDragDeceleration * std::fabs(vx) / s * in.drag;
  const float ay = kDragDeceleration * std::fabs(vy) / s * in.drag;

  // The first second after release.
  float x = in.x + vx, y = in.y + vy, z = in.z + vz + kBombGravity / 2.0f;
  vz += kBombGravity;

  // The analytic jump to the area's highest terrain, no further than the drag takes a speed to 0.
  float dz = z - in.ceiling;
  if (in.numericOnly || dz > 0.0f) dz = 0.0f;
  float t1 = (std::sqrt(std::max(vz * vz - 2.0f * g * dz, 0.0f)) - vz) / g;
  if (ax > 0.0f) t1 = std::min(t1, std::fabs(vx) / ax);
  if (ay > 0.0f) t1 = std::min(t1, std::fabs(vy) / ay);
  const float sx = vx > 0.0f ? 1.0f : -1.0f, sy = vy > 0.0f ? 1.0f : -1.0f;
  x += vx * t1 - sx * ax * t1 * t1 / 2.0f;
  y += vy * t1 - sy * ay * t1 * t1 / 2.0f;
  z += vz * t1 + g * t1 * t1 / 2.0f;
  vx = Decelerate(vx, ax, t1);
  vy = Decelerate(vy, ay, t1);
  vz += g * t1;
  float time = t1 + 1.0f;

  // The steps over the terrain.
  const float dt = in.step > 0.0f ? in.step : 0.05f;
  float px = x, py = y, pz = z;
  while (z < terrain(x, y) && time < kBombFallLimit) {
    px = x;
    py = y;
    pz = z;
    x += vx * dt;
    y += vy * dt;
    z += vz * dt;
    vx = Decelerate(vx, ax, dt);
    vy = Decelerate(vy, ay, dt);
    vz += g * dt;
    time += dt;
  }

  BombFallResult out;
  out.timedOut = time >= kBombFallLimit;
  out.z = terrain(x, y) - in.groundMod;
  // A step that did not change the height (the top of a lofted fall, or a start already under the
  // ground) takes the last point as it is.
  const float f = z != pz ? (out.z - pz) / (z - pz) : 1.0f;
  const bool stepped = px != x || py != y || pz != z;
  out.time = stepped ? time - dt + f * dt : time;
  out.x = px + f * (x - px);
  out.y = py + f * (y - py);
  return out;
}

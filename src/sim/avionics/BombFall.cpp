// The store's fall to the ground: the first second, the analytic jump, the fixed steps and the
// interpolation of the impact.
#include "sim/avionics/BombFall.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDragDeceleration = 140.0;

// One axis under a constant deceleration of size a against its speed, for dt seconds: the distance
// covered and the speed after; the speed stops at 0 when the deceleration would reverse it.
void DecelerateAxis(double* v, double a, double dt, double* moved) {
  const double speed = std::fabs(*v), sign = *v > 0.0 ? 1.0 : -1.0;
  if (a * dt > speed) {
    *moved = a > 0.0 ? sign * speed * speed / (2.0 * a) : 0.0;
    *v = 0.0;
    return;
  }
  *moved = sign * (speed * dt - a * dt * dt / 2.0);
  *v = sign * (speed - a * dt);
}

// The time to fall d feet (d >= 0) from vertical speed vz (down positive) under gravity g,
// passing the height once more first when rising; infinite when the store never gets there (no
// gravity and not falling).
double TimeToFall(double d, double vz, double g) {
  if (g > 0.0) return (std::sqrt(vz * vz + 2.0 * g * d) - vz) / g;
  if (vz > 0.0) return d / vz;
  return d == 0.0 && vz == 0.0 ? 0.0 : HUGE_VAL;
}

// The whole steps of dt in the time, one short, so the last step before an event keeps its own
// test.
long StepsShortOf(double seconds, double dt) {
  const double steps = std::floor(seconds / dt) - 1.0;
  return steps > 0.0 ? static_cast<long>(std::min(steps, 1e9)) : 0;
}

}  // namespace

float VacuumFallTime(float vz, float dz) {
  const float root = vz * vz + 2.0f * kBombGravity * dz;
  if (root < 0.0f) return -1.0f;
  return (std::sqrt(root) - vz) / kBombGravity;
}

// The point is advanced exactly for its constant accelerations (v dt + a dt^2 / 2), so the steps
// and the analytic jump agree and the fall does not lag by g t dt / 2.
BombFallResult PredictBombFall(const BombFallInput& in, const TerrainHeight& terrain) {
  const double g = in.gravity;
  double vx = in.vx, vy = in.vy, vz = in.vz;
  const double s = std::sqrt(vx * vx + vy * vy + 0.1);
  const double ax = kDragDeceleration * std::fabs(vx) / s * in.drag;
  const double ay = kDragDeceleration * std::fabs(vy) / s * in.drag;

  // The first second after release.
  double x = in.x + vx, y = in.y + vy, z = in.z + vz + kBombGravity / 2.0;
  vz += kBombGravity;

  // The analytic jump to the area's highest terrain, no further than the drag takes a speed to 0.
  // Without gravity (a high-drag factor of 0) the jump is a straight fall at the speed left.
  double t1 = in.numericOnly ? 0.0 : TimeToFall(std::max(in.ceiling - z, 0.0), vz, g);
  if (!std::isfinite(t1)) t1 = 0.0;
  if (ax > 0.0) t1 = std::min(t1, std::fabs(vx) / ax);
  if (ay > 0.0) t1 = std::min(t1, std::fabs(vy) / ay);
  double mx = 0.0, my = 0.0;
  // The store moved exactly over a span of its constant accelerations.
  const auto move = [&](double span) {
    DecelerateAxis(&vx, ax, span, &mx);
    DecelerateAxis(&vy, ay, span, &my);
    x += mx;
    y += my;
    z += vz * span + g * span * span / 2.0;
    vz += g * span;
  };
  move(t1);
  double time = t1 + 1.0;

  // The steps over the terrain.
  const double dt = in.step > 0.0f ? in.step : 0.05;
  double px = x, py = y, pz = z;
  bool stepped = false;
  const auto advance = [&](double span) {
    move(span);
    time += span;
    stepped = true;
  };
  // Above a ceiling that bounds the terrain no step needs the ground: since every step is exact
  // for the constant accelerations, those steps are taken at once, ending on the same step as
  // they would one by one (and short of the time limit, which the steps below test as usual).
  if (in.ceilingBounds && z < in.ceiling) {
    const long n = std::min(StepsShortOf(TimeToFall(in.ceiling - z, vz, g), dt), StepsShortOf(kBombFallLimit - time, dt));
    if (n > 0) advance(static_cast<double>(n) * dt);
  }
  const auto above = [&] {
    if (in.ceilingBounds && z < in.ceiling) return true;
    return z < terrain(static_cast<float>(x), static_cast<float>(y));
  };
  while (time < kBombFallLimit && above()) {
    px = x;
    py = y;
    pz = z;
    advance(dt);
  }

  BombFallResult out;
  out.timedOut = time >= kBombFallLimit;
  const double ground = terrain(static_cast<float>(x), static_cast<float>(y)) - in.groundMod;
  // A step that did not change the height (the top of a lofted fall, or a start already under the
  // ground) takes the last point as it is, and so does a fall that ran out of time; the fraction
  // stays between the two points where the terrain under them differs.
  const double f = z != pz && !out.timedOut ? std::clamp((ground - pz) / (z - pz), 0.0, 1.0) : 1.0;
  out.time = static_cast<float>(stepped ? time - dt + f * dt : time);
  out.x = static_cast<float>(px + f * (x - px));
  out.y = static_cast<float>(py + f * (y - py));
  out.z = static_cast<float>(ground);
  return out;
}

// The pod's terrain range: a ray marched over the terrain level in fixed steps until it is at or
// below the ground, then the crossing found by halving the last step.
#include <cmath>

#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr double kStep = 50.0;                          // feet between samples
constexpr double kRange = 2.0 * NavPodClass::kSearchRadius * NavPodClass::kNm;  // 10 nm
constexpr int kHalvings = 24;

}  // namespace

float NavPodClass::TerrainRange(const AircraftClass& aircraft, float offset, float yaw, float pitch) {
  const double x = aircraft.XPos(), y = aircraft.YPos(), z = aircraft.ZPos();
  const double from[3] = {x, y, z + offset};
  const double dir[3] = {std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), -std::sin(pitch)};
  const auto level = simhook::GroundProbe();
  // Above the ground while the point's z (down) is less than the terrain's.
  const auto above = [&](double t) {
    const double px = from[0] + dir[0] * t, py = from[1] + dir[1] * t, pz = from[2] + dir[2] * t;
    return pz < level(static_cast<float>(px), static_cast<float>(py));
  };
  double hit = -1.0;
  if (!above(0.0)) {
    hit = 0.0;
  } else {
    for (double t = kStep; t <= kRange; t += kStep) {
      if (above(t)) continue;
      double lo = t - kStep, hi = t;
      for (int i = 0; i < kHalvings; ++i) {
        const double mid = 0.5 * (lo + hi);
        (above(mid) ? lo : hi) = mid;
      }
      hit = 0.5 * (lo + hi);
      break;
    }
  }
  if (hit < 0.0) return -1.0f;
  const double hx = from[0] + dir[0] * hit - x, hy = from[1] + dir[1] * hit - y, hz = from[2] + dir[2] * hit - z;
  return static_cast<float>(std::sqrt(hx * hx + hy * hy + hz * hz));
}

// One terrain-following evaluation of the navigation pod (`NavPodClass::Exec`, the current rules)
// for a fighter 500 ft over rolling hills with 300 boxes standing on them within the 5 nm search
// radius (4 of them on the flight path), beside plain loops doing the same work over arrays: the
// same terrain rays marched in the same steps, and the same bounding spheres tested against the
// three probes' look vectors. The parts come through the pod's obstacle source, not the
// objectives' grid.
// Goal: Exec within 3x of the plain loops (with the terrain, and the spheres alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "app/ConfigVars.h"
#include "platform/desktop/GameWindow.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kParts = 300, kOnThePath = 4;
constexpr float kHeight = 500.0f;  // above the ground under the aircraft
constexpr double kStep = 50.0;
constexpr double kRange = 2.0 * NavPodClass::kSearchRadius * NavPodClass::kNm;

long gTerrainSamples = 0;

float Hills(float x, float y) {
  ++gTerrainSamples;
  return -1500.0f - 1000.0f * std::sin(x * 0.0003f) * std::cos(y * 0.0002f);
}

// An upright box standing on the ground: the slab test of the box grown about its centre.
class BoxPart : public InertSimDrawable {
 public:
  BoxPart(float x, float y, float ground, float side, float height)
      : x_(x), y_(y), ground_(ground), side_(side), height_(height),
        radius_(std::sqrt(side * side / 2.0f + height * height / 4.0f)) {}
  float Radius() const override { return radius_; }
  double X() const override { return x_; }
  double Y() const override { return y_; }
  float Z() const { return ground_ - height_ / 2.0f; }
  float BoxHeight() const override { return height_; }
  float GroundHeight() const override { return ground_; }
  float BoxExtent() const override { return side_; }
  bool RayHit(const float* from, const float* vector, float scale, float* hit) const override {
    const float half[3] = {side_ / 2.0f * scale, side_ / 2.0f * scale, height_ / 2.0f * scale};
    const float centre[3] = {x_, y_, Z()};
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const float lo = centre[i] - half[i], hi = centre[i] + half[i];
      if (vector[i] == 0.0f) {
        if (from[i] < lo || from[i] > hi) return false;
        continue;
      }
      float t0 = (lo - from[i]) / vector[i], t1 = (hi - from[i]) / vector[i];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      if (enter > leave) return false;
    }
    for (int i = 0; i < 3; ++i) hit[i] = from[i] + vector[i] * enter;
    return true;
  }

 private:
  float x_, y_, ground_, side_, height_, radius_;
};

class World {
 public:
  World() {
    platform::SetMainThread();
    saved = CurrentSimHooks();
    SimHooks hooks = saved;
    hooks.groundLevel = &Hills;
    hooks.groundProbe = nullptr;
    SetSimHooks(hooks);
    g_bTFRFixes = true;
    gMajorFrameSec = 0.05f;

    const double x = 20000.0, y = 3000.0;
    aircraft = BenchAircraftWorld::NewAircraft(x, y, Hills(20000.0f, 3000.0f) - kHeight, 0.0f, 1);
    aircraft->SetYPR(0.0f, 0.0f, 0.0f);
    const float speed = 810.0f;  // 480 knots
    aircraft->SetDelta(speed, 0.0f, 0.0f);
    SimDriver.SetPlayerEntity(aircraft);
    aux.Has_TFR = 1;
    aux.SlowPercent = 0.6f;
    aircraft->theAirframe = std::make_unique<AirframeClass>(aircraft);
    AirframeClass& af = *aircraft->theAirframe;
    af.auxaeroData = &aux;
    af.vt = speed;
    af.vcas = 480.0f;
    af.maxGs = 9.0f;
    af.gmma = 0.0f;

    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float radius = NavPodClass::kSearchRadius * NavPodClass::kNm;
    for (int i = 0; i < kParts; ++i) {
      float r = radius * std::sqrt(unit(random)), a = 6.2831853f * unit(random);
      // A few stand on the flight path, a mile apart from a mile ahead.
      if (i < kOnThePath) r = NavPodClass::kNm * static_cast<float>(i + 1), a = 0.0f;
      const float px = static_cast<float>(x) + r * std::cos(a), py = static_cast<float>(y) + r * std::sin(a);
      parts.emplace_back(px, py, Hills(px, py), 20.0f + 180.0f * unit(random), 20.0f + 380.0f * unit(random));
    }
    pod.mode = NavPodClass::NORM;
    pod.obstacles = [this](float, float, float, const NavPodClass::ObstacleVisitor& visit) {
      for (const BoxPart& p : parts) visit({&p, p.Z()});
    };
  }
  ~World() {
    SimDriver.SetPlayerEntity(nullptr);
    SetSimHooks(saved);
  }

  BenchAircraftWorld sim;
  SimHooks saved;
  AuxAeroData aux;
  AircraftClass* aircraft = nullptr;
  std::vector<BoxPart> parts;
  NavPodClass pod;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_NavPodExec(benchmark::State& state) {
  World& w = TheWorld();
  gTerrainSamples = 0;
  for (auto _ : state) {
    w.pod.Exec(w.aircraft);
    benchmark::DoNotOptimize(w.pod.evasion);
  }
  state.counters["parts"] = kParts;
  state.counters["terrain_samples"] = static_cast<double>(gTerrainSamples) / static_cast<double>(state.iterations());
  state.counters["evasion"] = w.pod.evasion;
  state.counters["groundDist"] = w.pod.groundDist;
  state.counters["probes_hit"] = static_cast<double>(std::count_if(std::begin(w.pod.obstacleDist), std::end(w.pod.obstacleDist),
                                                                   [](float d) { return d > 0.0f; }));
}
BENCHMARK(BM_NavPodExec)->Unit(benchmark::kMicrosecond);

// The distance along a ray to the first point at or below the hills: 50 ft steps, then halving
// the last step 24 times.
double PlainRange(const double from[3], const double dir[3]) {
  const auto above = [&](double t) {
    return from[2] + dir[2] * t < Hills(static_cast<float>(from[0] + dir[0] * t), static_cast<float>(from[1] + dir[1] * t));
  };
  if (!above(0.0)) return 0.0;
  for (double t = kStep; t <= kRange; t += kStep) {
    if (above(t)) continue;
    double lo = t - kStep, hi = t;
    for (int i = 0; i < 24; ++i) {
      const double mid = 0.5 * (lo + hi);
      (above(mid) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }
  return -1.0;
}

struct Sphere {
  float x, y, z, r;
};

// The nearest distance along the segment from `s` along `v` where it enters one of the spheres,
// or -1.
float NearestSphere(const std::vector<Sphere>& spheres, const float s[3], const float v[3]) {
  const float vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  const float length = std::sqrt(vv);
  float best = -1.0f;
  for (const Sphere& c : spheres) {
    const float d[3] = {c.x - s[0], c.y - s[1], c.z - s[2]};
    const float along = (d[0] * v[0] + d[1] * v[1] + d[2] * v[2]) / vv;
    const float t = std::clamp(along, 0.0f, 1.0f);
    const float e[3] = {d[0] - v[0] * t, d[1] - v[1] * t, d[2] - v[2] * t};
    if (e[0] * e[0] + e[1] * e[1] + e[2] * e[2] > c.r * c.r) continue;
    const float dist = t * length;
    if (best < 0.0f || dist < best) best = dist;
  }
  return best;
}

// The baseline: the pod's two terrain rays (the lookahead range from the lowered point along the
// flight path, the look-down ray) marched the same way, and the parts' bounding spheres (grown by
// the search scale) against the three probes' look vectors.
void PlainTerrainAndSpheres(benchmark::State& state, bool terrain) {
  World& w = TheWorld();
  std::vector<Sphere> spheres;
  for (const BoxPart& p : w.parts) {
    spheres.push_back({static_cast<float>(p.X()), static_cast<float>(p.Y()), p.Z(), p.Radius() * NavPodClass::kSearchScale});
  }
  const AircraftClass& a = *w.aircraft;
  const float lookahead = w.aux.TFR_lookAhead;
  const float groundAlt = kHeight;
  const float lowered = groundAlt > lookahead ? lookahead : groundAlt / 2.0f;
  const float lookAngle = std::atan2(groundAlt, lookahead);
  const double yaw = a.Yaw(), gamma = a.theAirframe->gmma;
  const double pos[3] = {a.XPos(), a.YPos(), a.ZPos()};
  const double lowFrom[3] = {pos[0], pos[1], pos[2] + lowered};
  const double pathDir[3] = {std::cos(gamma) * std::cos(yaw), std::cos(gamma) * std::sin(yaw), -std::sin(gamma)};
  const double downDir[3] = {std::cos(lookAngle) * std::cos(yaw), std::cos(lookAngle) * std::sin(yaw),
                             std::sin(lookAngle)};
  const float reach = NavPodClass::kSearchRadius * 2.0f * NavPodClass::kNm / a.theAirframe->vt;
  const float look[3] = {a.XDelta() * reach, a.YDelta() * reach, a.ZDelta() * reach};
  const float offsets[3] = {0.0f, lookahead, groundAlt - 1000.0f};
  gTerrainSamples = 0;
  double sum = 0.0;
  for (auto _ : state) {
    if (terrain) sum += PlainRange(lowFrom, pathDir) + PlainRange(pos, downDir);
    for (const float offset : offsets) {
      const float start[3] = {static_cast<float>(pos[0]), static_cast<float>(pos[1]), static_cast<float>(pos[2]) + offset};
      sum += NearestSphere(spheres, start, look);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["parts"] = kParts;
  state.counters["terrain_samples"] = static_cast<double>(gTerrainSamples) / static_cast<double>(state.iterations());
}

void BM_PlainTerrainAndSpheres(benchmark::State& state) { PlainTerrainAndSpheres(state, true); }
BENCHMARK(BM_PlainTerrainAndSpheres)->Unit(benchmark::kMicrosecond);

// The spheres alone: 3 x 300 segment tests.
void BM_PlainSpheresOnly(benchmark::State& state) { PlainTerrainAndSpheres(state, false); }
BENCHMARK(BM_PlainSpheresOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

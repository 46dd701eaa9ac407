// The terrain look-ahead of 100 AI aircraft flying 800 ft over rolling hills (GroundAvoidCheck's
// default form: the roll-out and pull-out distance, the probes every half second out to the
// look-ahead), beside a plain loop asking the terrain the same number of heights per aircraft.
// The probes dominate; the goal is the check within 1.5x the plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "app/ConfigVars.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr int kAircraft = 100;

float Hills(float x, float y) { return -1500.0f - 1000.0f * std::sin(x * 0.0003f) * std::cos(y * 0.0002f); }
float Mea(float x, float y) { return -Hills(x, y) + 500.0f; }

class BenchBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::GroundCollisionCheck;
};

class World {
 public:
  World() {
    saved = CurrentSimHooks();
    SimHooks hooks = saved;
    hooks.groundLevel = &Hills;
    hooks.minimumEnrouteAltitude = &Mea;
    SetSimHooks(hooks);
    g_bOtherGroundCheck = false;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-40.0 * 6076.0, 40.0 * 6076.0);
    for (int i = 0; i < kAircraft; ++i) {
      const double x = place(random), y = place(random);
      AircraftClass* a = BenchAircraftWorld::NewAircraft(x, y, Hills(static_cast<float>(x), static_cast<float>(y)) - 800.0, 0.2f * i, 1);
      auto airframe = std::make_unique<AirframeClass>(a);
      airframe->vt = 500.0f;
      airframe->curMaxGs = 7.0f;
      auto brain = std::make_unique<BenchBrain>(a, airframe.get());
      brain->maxGs = 7.0f;
      brain->curMode = BVREngageMode;
      aircraft.push_back(a);
      airframes.push_back(std::move(airframe));
      brains.push_back(std::move(brain));
    }
  }
  ~World() {
    brains.clear();
    airframes.clear();
    SetSimHooks(saved);
  }

  BenchAircraftWorld sim;
  SimHooks saved;
  std::vector<AircraftClass*> aircraft;
  std::vector<std::unique_ptr<AirframeClass>> airframes;
  std::vector<std::unique_ptr<BenchBrain>> brains;
};

void BM_GroundAvoidCheck(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  int raised = 0;
  for (auto _ : state) {
    raised = 0;
    for (auto& brain : world.brains) {
      brain->GroundCollisionCheck();
      raised += brain->pullupFlag;
    }
    benchmark::DoNotOptimize(raised);
  }
  state.counters["aircraft"] = kAircraft;
  state.counters["pullups"] = raised;
}
BENCHMARK(BM_GroundAvoidCheck)->Unit(benchmark::kMicrosecond);

// The baseline: per aircraft the same look-ahead's heights (one MEA and a height every 0.5 s).
void BM_PlainGroundHeights(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  // The check's look-ahead at 500 ft/s and 7 g without roll data: 1 s + R / V, R the distance of
  // one second's roll-out and the pull-out.
  const float V = 500.0f, R = V + V * V / ((7.0f - 1.75f) * 32.177f);
  const float lookAhead = R / V + 1.0f;
  for (auto _ : state) {
    float highest = -1.0e9f;
    for (const AircraftClass* a : world.aircraft) {
      const auto x = static_cast<float>(a->XPos()), y = static_cast<float>(a->YPos());
      highest = std::max(highest, simhook::MinimumEnrouteAltitude(x + a->XDelta(), y + a->YDelta()));
      for (float t = 0.5f; t <= lookAhead; t += 0.5f) {
        highest = std::max(highest, -simhook::GroundLevel(x + a->XDelta() * t, y + a->YDelta() * t));
      }
    }
    benchmark::DoNotOptimize(highest);
  }
  state.counters["aircraft"] = kAircraft;
}
BENCHMARK(BM_PlainGroundHeights)->Unit(benchmark::kMicrosecond);

}  // namespace

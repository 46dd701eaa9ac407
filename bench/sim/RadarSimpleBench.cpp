// The AI radar's air-search frame over a target list of 500 aircraft, beside a plain loop over
// arrays making the same scan-cone and signature-over-range tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "RadarBenchWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sensors/RadarSimple.h"
#include "vortlib/VortanLibrary.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

using radarbench::kRange;
using radarbench::World;

void BM_RadarSimpleExec(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)), radarbench::Ground::kFlatAndClear);
  RadarSimpleClass radar(1, world.owner);
  uint32_t now = 1000;
  for (auto _ : state) {
    gSimElapsedMs = now += 20;
    benchmark::DoNotOptimize(radar.Exec(world.list));
  }
}
BENCHMARK(BM_RadarSimpleExec)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same for a radar without notch processing: the ground under each target's beam is looked
// at (with notch processing only a slow target's is).
void BM_RadarSimpleExecWithoutNotch(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)), radarbench::Ground::kFlatAndClear);
  gClassTables.radars[1].Flag = 0;
  RadarSimpleClass radar(1, world.owner);
  uint32_t now = 1000;
  for (auto _ : state) {
    gSimElapsedMs = now += 20;
    benchmark::DoNotOptimize(radar.Exec(world.list));
  }
}
BENCHMARK(BM_RadarSimpleExecWithoutNotch)->Arg(500)->Unit(benchmark::kMicrosecond);

// The baseline: positions, speeds and aspects in plain arrays; for each, the angle off the nose
// against the scan half-angle, and the strength over range with the notch test inside the scan.
void BM_PlainSearchLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Target {
    float x, y, z, ataFrom, speed;
  };
  std::vector<Target> targets(static_cast<size_t>(count));
  std::mt19937 random(42);
  std::uniform_real_distribution<float> ahead(5.0f * 6076.0f, 40.0f * 6076.0f), across(-20.0f * 6076.0f, 20.0f * 6076.0f);
  for (int i = 0; i < count; ++i) {
    targets[static_cast<size_t>(i)] = {ahead(random), across(random), -15000.0f - 10.0f * static_cast<float>(i), 0.1f, 500.0f};
  }
  std::vector<int> states(static_cast<size_t>(count));
  const float ownZ = -20000.0f;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const Target& t = targets[static_cast<size_t>(i)];
      const float dz = t.z - ownZ;
      const float range = std::sqrt(t.x * t.x + t.y * t.y + dz * dz);
      const float ata = std::acos(t.x / range);
      int seen = 0;
      if (ata <= 1.0471975f) {
        float s = kRange / range;
        if (std::fabs(std::cos(t.ataFrom) * t.speed) < 90.0f) s *= 0.1f;
        seen = s >= 1.0f ? 3 : 1;
      }
      states[static_cast<size_t>(i)] = seen;
    }
    benchmark::DoNotOptimize(states.data());
  }
}
BENCHMARK(BM_PlainSearchLoop)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

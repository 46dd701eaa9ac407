// The fire-control radar's frame in RWS over a target list of 200 and 500 aircraft, beside a plain
// loop over an array computing the same signature-over-range strengths and window tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "RadarBenchWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sensors/FireControlRadar.h"
#include "vortlib/VortanLibrary.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

using radarbench::kBeam;
using radarbench::kRange;
using radarbench::World;

void BM_FireControlRadarExec(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)), radarbench::Ground::kAsLoaded);
  FireControlRadarClass radar(1, world.owner);
  radar.SetModeInternal(FireControlRadarClass::RWS);
  uint32_t now = 1000;
  for (auto _ : state) {
    gSimElapsedMs = now += 20;
    benchmark::DoNotOptimize(radar.Exec(world.list));
  }
}
BENCHMARK(BM_FireControlRadarExec)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The baseline: positions, speeds and aspects in plain arrays; for each, the azimuth and elevation
// from the positions and the swept-window test the stabilised scan makes, and the strength over
// range with the notch test for those in the window.
void BM_PlainStrengthLoop(benchmark::State& state) {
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
  std::vector<float> strengths(static_cast<size_t>(count));
  float left = -1.0f, right = -0.9f;
  const float ownZ = -20000.0f;
  for (auto _ : state) {
    left += 0.02f, right += 0.02f;
    if (right > 1.0f) left = -1.0f, right = -0.9f;
    for (int i = 0; i < count; ++i) {
      const Target& t = targets[static_cast<size_t>(i)];
      const float dz = t.z - ownZ;
      const float horizontal = std::hypot(t.x, t.y);
      const float az = std::atan2(t.y, t.x), el = std::atan2(-dz, horizontal);
      float s = 0.0f;
      if (az >= left && az <= right && el >= -kBeam && el <= kBeam) {
        s = kRange / std::sqrt(horizontal * horizontal + dz * dz);
        if (std::fabs(std::cos(t.ataFrom) * t.speed) < 90.0f) s *= 0.1f;
      }
      strengths[static_cast<size_t>(i)] = s;
    }
    benchmark::DoNotOptimize(strengths.data());
  }
}
BENCHMARK(BM_PlainStrengthLoop)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

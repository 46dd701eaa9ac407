// The target list's abort-range refresh: 64 AI aircraft each rate a list of 200 air targets with
// CalcMAR (unidentified targets at mixed speeds and altitudes, with the spike term), beside a plain
// loop doing the same number of altitude-band table look-ups and multiplications.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"

namespace {

constexpr int kBrains = 64;
constexpr int kTargets = 200;

class World {
 public:
  World() {
    std::mt19937 random(105);
    std::uniform_real_distribution<double> place(-40.0 * 6076.0, 40.0 * 6076.0);
    std::uniform_real_distribution<double> height(-35000.0, -1000.0);
    std::uniform_real_distribution<float> speed(300.0f, 900.0f);
    for (int i = 0; i < kBrains; ++i) {
      own.push_back(BenchAircraftWorld::NewAircraft(place(random), place(random), -20000.0, 0.0f, 1));
    }
    for (int i = 0; i < kTargets; ++i) {
      AircraftClass* target = BenchAircraftWorld::NewAircraft(place(random), place(random), height(random), 3.0f, 2);
      target->SetVt(speed(random));
      targets.push_back(target);
    }
    for (AircraftClass* aircraft : own) {
      auto brain = std::make_unique<DigitalBrain>(aircraft, nullptr);
      brain->spikeTime = static_cast<int>(random() % 40);
      brains.push_back(std::move(brain));
    }
  }

  BenchAircraftWorld sim;
  std::vector<AircraftClass*> own, targets;
  std::vector<std::unique_ptr<DigitalBrain>> brains;
};

void BM_CalcMarOverTargetLists(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    float sum = 0.0f;
    for (auto& brain : world.brains) {
      for (AircraftClass* target : world.targets) sum += brain->CalcMAR(target, true, false);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ratings"] = kBrains * kTargets;
}
BENCHMARK(BM_CalcMarOverTargetLists)->Unit(benchmark::kMicrosecond);

// The baseline: per rating, the band of the target's altitude, a table look-up and two products.
void BM_PlainBandLookups(benchmark::State& state) {
  std::mt19937 random(105);
  std::uniform_real_distribution<float> height(-35000.0f, -1000.0f);
  std::vector<float> z(kTargets);
  for (float& value : z) value = height(random);
  std::vector<float> spike(kBrains);
  for (float& value : spike) value = static_cast<float>(random() % 40);
  static constexpr std::array<float, 4> kAdded = {0.0f, 5.0f, 12.0f, 17.0f};
  for (auto _ : state) {
    float sum = 0.0f;
    for (float s : spike) {
      for (float h : z) {
        const int band = h < -28000.0f ? 3 : h < -18000.0f ? 2 : h < -5000.0f ? 1 : 0;
        sum += (10.0f + kAdded[static_cast<size_t>(band)]) * 6076.2109375f + s * 2025.4f;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["ratings"] = kBrains * kTargets;
}
BENCHMARK(BM_PlainBandLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

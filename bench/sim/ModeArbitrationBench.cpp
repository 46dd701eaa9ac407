// The brains' mode choice: 64 AI aircraft, each with an air target, run the ordered checks and
// the switch once per frame (the checks of the mode code stubbed, the engagement checks real),
// beside a plain loop doing 26 integer compares per brain, about what the checks' own tests
// and the offers come to.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kBrains = 64;
constexpr int kCompares = 26;

// The mode code's checks answer nothing; one of them offers a mode that changes every few
// frames, so that the switch's wait is started, runs and ends.
class BenchBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  int offer = NoMode;
  void CollisionCheck() override {}
  void FuelCheck() override {}
  void AirbaseCheck() override {}
  void GunsJinkCheck() override {}
  void MissileDefeatCheck() override {}
  void MergeCheck() override {}
  void GunsEngageCheck() override {}
  void MissileEngageCheck() override { AddMode(offer); }
  void ResetATC() override {}
  void SendCommand(int, uint32_t, VU_ID) override {}
};

class World {
 public:
  World() {
    std::mt19937 random(85);
    std::uniform_real_distribution<double> place(-20.0 * 6076.0, 20.0 * 6076.0);
    for (int i = 0; i < 2 * kBrains; ++i) {
      aircraft.push_back(BenchAircraftWorld::NewAircraft(place(random), place(random), -15000.0, 0.0f, 1 + i % 2));
    }
    for (int b = 0; b < kBrains; ++b) {
      auto brain = std::make_unique<BenchBrain>(aircraft[static_cast<size_t>(b)], nullptr);
      brain->missionClass = 1;
      auto* entry = new SimTargetEntry(aircraft[static_cast<size_t>(kBrains + b)]);
      entry->Reference();
      entry->LocalData()->range = static_cast<float>(b) * 2000.0f;
      brain->BaseBrain::SetTarget(entry);
      entries.push_back(entry);
      brains.push_back(std::move(brain));
    }
  }
  ~World() {
    for (auto& brain : brains) brain->BaseBrain::SetTarget(nullptr);
    brains.clear();
    for (SimTargetEntry* entry : entries) entry->Release();
  }

  BenchAircraftWorld sim;
  std::vector<AircraftClass*> aircraft;
  std::vector<std::unique_ptr<BenchBrain>> brains;
  std::vector<SimTargetEntry*> entries;
};

constexpr int kOffers[] = {GunsJinkMode, BVREngageMode, NoMode, WVREngageMode};

void BM_ModeChoice(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  uint32_t frame = 0;
  for (auto _ : state) {
    gSimElapsedMs += 50;
    const int offer = kOffers[(++frame / 64) % 4];
    for (auto& brain : world.brains) {
      brain->offer = offer;
      brain->CheckModes();
      brain->ResolveModeConflicts();
    }
    benchmark::DoNotOptimize(world.brains.back()->curMode);
  }
  state.counters["brains"] = kBrains;
}
BENCHMARK(BM_ModeChoice)->Unit(benchmark::kMicrosecond);

// The baseline: per brain, 26 compares of its words against the frame's values.
void BM_PlainCompares(benchmark::State& state) {
  std::vector<std::array<int, kCompares>> words(kBrains);
  std::mt19937 random(85);
  for (auto& brain : words) {
    for (int& word : brain) word = static_cast<int>(random() % 32);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    int hits = 0;
    for (const auto& brain : words) {
      for (int i = 0; i < kCompares; ++i) hits += brain[static_cast<size_t>(i)] < ((frame + i) & 31) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["brains"] = kBrains;
}
BENCHMARK(BM_PlainCompares)->Unit(benchmark::kMicrosecond);

}  // namespace

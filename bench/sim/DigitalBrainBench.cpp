// The brains' frame: 64 AI aircraft, each with a target list of 200 entries, one FrameExec each
// per frame with the list walked every frame (the target interval always passed) and the mode
// runner stubbed, beside a plain loop over the same lists that does what that frame cannot avoid:
// the geometry of every entry (CalcRelGeom), one abort range per entry and the output clamps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kBrains = 64;
constexpr int kEntries = 200;

// The abort range both sides compute per entry (the engagement code's own is not built).
float AbortRange(const SimTargetEntry* entry) { return 0.5f * entry->LocalData()->range + 6000.0f; }

// The mode code stubbed: the target picture is the geometry of the list, the mode runner writes
// out-of-range commands for the clamps to hold.
class BenchBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  void Actions() override {}
  void RunMode() override {
    pStick = 1.2f;
    rStick = -0.95f;
    throtl = 1.7f;
  }
  float CalculateMAR(SimTargetEntry* entry) override { return AbortRange(entry); }
};

class BenchRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  void ClearSensorTarget() override {}
  void SetAIMode(int state) override { mode = state; }
  int mode = 0;
};

// 64 aircraft with brains and radars, each with a list of 200 of the others and the first entry
// as its target.
class World {
 public:
  World() {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> place(-10.0 * 6076.0, 10.0 * 6076.0);
    for (int i = 0; i < kEntries + 1; ++i) {
      aircraft.push_back(BenchAircraftWorld::NewAircraft(place(random), place(random), -15000.0 - 10.0 * i,
                                                         0.01f * static_cast<float>(i), 1 + i % 2));
    }
    for (int b = 0; b < kBrains; ++b) {
      AircraftClass* owner = aircraft[static_cast<size_t>(b)];
      owner->AddSensor(std::make_unique<BenchRadar>());
      auto brain = std::make_unique<BenchBrain>(owner, nullptr);
      brain->skillLevel = 3;
      brain->targetUpdateRateMs = 0;
      SimTargetEntry* head = nullptr;
      for (int i = 0, other = 0; i < kEntries; ++other) {
        if (other == b) continue;
        auto* entry = new SimTargetEntry(aircraft[static_cast<size_t>(other)]);
        entry->Reference();
        entry->next = head;
        if (head != nullptr) head->prev = entry;
        head = entry;
        ++i;
      }
      brain->BaseBrain::SetTarget(head);
      lists.push_back(head);
      brains.push_back(std::move(brain));
    }
  }
  ~World() {
    brains.clear();
    for (SimTargetEntry* e : lists) {
      while (e != nullptr) {
        SimTargetEntry* next = e->next;
        e->Release();
        e = next;
      }
    }
  }

  BenchAircraftWorld sim;
  std::vector<AircraftClass*> aircraft;
  std::vector<std::unique_ptr<BenchBrain>> brains;
  std::vector<SimTargetEntry*> lists;
};

void BM_DigitalBrainFrames(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    gSimElapsedMs += 50;
    for (size_t b = 0; b < world.brains.size(); ++b) world.brains[b]->FrameExec(world.lists[b], world.lists[b]);
    benchmark::DoNotOptimize(world.brains.back()->throtl);
  }
  state.counters["entries"] = kBrains * kEntries;
}
BENCHMARK(BM_DigitalBrainFrames)->Unit(benchmark::kMicrosecond);

// The baseline over the same lists: the geometry, one abort range per entry, the clamps.
void BM_PlainBrainLoop(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  struct Outputs {
    float pStick, rStick, throttle;
  };
  std::vector<Outputs> outputs(world.brains.size());
  for (auto _ : state) {
    for (size_t b = 0; b < world.lists.size(); ++b) {
      CalcRelGeom(world.aircraft[b], world.lists[b], nullptr, 20.0f);
      for (SimTargetEntry* e = world.lists[b]; e != nullptr; e = e->next) e->LocalData()->mar = AbortRange(e);
      Outputs& out = outputs[b];
      out = {1.2f, -0.95f, 1.7f};
      out.rStick = std::clamp(out.rStick, -1.0f, 1.0f);
      out.pStick = std::clamp(out.pStick, -1.0f, 1.0f);
      if (std::fabs(out.rStick) > 0.9f) out.pStick = 0.0f;
      out.throttle = std::clamp(out.throttle, 0.0f, 1.5f);
    }
    benchmark::DoNotOptimize(outputs.data());
  }
  state.counters["entries"] = kBrains * kEntries;
}
BENCHMARK(BM_PlainBrainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

// The padlock's search: FindPadlockTarget stepping through a target list of 200 aircraft and a
// feature list of 500 (ranges, angles, the candidate test and the ranking of each), beside a plain
// loop computing the same ranges and angles over an array and keeping the nearest, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
#include "app/PlayerOptions.h"
#include "platform/desktop/GameWindow.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"

namespace {

class BenchAircraft : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
};

struct Point {
  float x, y, z;
};

// The player at the centre, 200 aircraft in its target list within 6 nm and 500 features on the
// ground within 10 nm, half of everything hostile.
class World {
 public:
  World() {
    player = StartBenchPlayerWorld<BenchAircraft>({{2, 7, 1, 4, 1}});
    std::mt19937 random(42);
    std::uniform_real_distribution<double> near(-6.0 * 4000.0, 6.0 * 4000.0), far(-10.0 * 6076.0, 10.0 * 6076.0);
    SimTargetEntry* last = nullptr;
    for (int i = 0; i < 200; ++i) {
      auto* other = NewBenchAircraft<BenchAircraft>(near(random), near(random), -18000.0, 0.0f, 0.0f, 0.0f);
      other->SetCountry(1 + i % 2);
      SimDriver.AddMover(other);
      auto* entry = new SimTargetEntry(other);
      entry->Reference();
      const float dx = static_cast<float>(other->XPos()), dy = static_cast<float>(other->YPos()), dz = 2000.0f;
      entry->LocalData()->range = std::sqrt(dx * dx + dy * dy + dz * dz);
      entry->LocalData()->az = std::atan2(dy, dx);
      entry->LocalData()->el = 0.05f;
      entry->prev = last;
      if (last != nullptr) last->next = entry; else player->targetList = entry;
      last = entry;
      points.push_back({dx, dy, dz});
    }
    for (int i = 0; i < 500; ++i) {
      auto* feature = NewBenchAircraft<BenchAircraft>(far(random), far(random), 0.0, 0.0f, 0.0f, 0.0f);
      feature->SetCountry(1 + i % 2);
      SimDriver.AddFeature(feature);
      points.push_back({static_cast<float>(feature->XPos()), static_cast<float>(feature->YPos()), 20000.0f});
    }
    OTWDriver.SetViewObject(player);
    gPlayerOptions.PadlockLevel = 0;
  }
  ~World() {
    OTWDriver.SetPadlockTarget(nullptr);
    OTWDriver.SetPadlockCandidate(nullptr);
    OTWDriver.SetViewObject(nullptr);
    SimDriver.SetPlayerEntity(nullptr);
    SimTargetEntry* list = player->targetList;
    player->targetList = nullptr;
    EndBenchWorld(list);
  }
  BenchAircraft* player = nullptr;
  std::vector<Point> points;
};

void BM_FindPadlockTarget(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    OTWDriver.padlockStep = 1;
    OTWDriver.FindPadlockTarget(0);
    OTWDriver.SetPadlockTarget(OTWDriver.padlockCandidate);
    benchmark::DoNotOptimize(OTWDriver.padlockTarget);
  }
}
BENCHMARK(BM_FindPadlockTarget)->Unit(benchmark::kMicrosecond);

// The baseline: the same ranges and angles over an array, keeping the nearest past the last.
void BM_PlainLoop(benchmark::State& state) {
  World world;
  float past = 0.0f;
  for (auto _ : state) {
    float best = 0.0f;
    for (const Point& p : world.points) {
      const float range = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      const float az = std::atan2(p.y, p.x), el = std::atan2(p.z, std::sqrt(p.x * p.x + p.y * p.y));
      benchmark::DoNotOptimize(az + el);
      if (range > past && (best == 0.0f || range < best)) best = range;
    }
    past = best == 0.0f ? 0.0f : best;
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

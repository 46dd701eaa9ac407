// The view-object searches over 500 sim objects: FindNextViewObject's friendly-aircraft (kind 0)
// and target (kind 8) range searches from the player, and the action camera's cut (one walk of the
// object list), beside a plain loop over an array of the same positions computing the squared
// horizontal distances, in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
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

// The sim driver's lists with the player at the centre and `count` aircraft within 100 nm, half of
// them of a hostile country.
class World {
 public:
  explicit World(int count) {
    player = StartBenchPlayerWorld<BenchAircraft>({{2, 7, 1, 1, 1}});
    std::mt19937 random(42);
    std::uniform_real_distribution<double> place(-100.0 * 6076.0, 100.0 * 6076.0);
    for (int i = 0; i < count; ++i) {
      auto* other = NewBenchAircraft<BenchAircraft>(place(random), place(random), -15000.0, 0.0f, 0.0f, 0.0f);
      other->SetCountry(1 + i % 2);
      SimDriver.AddMover(other);
      positions.push_back({static_cast<float>(other->XPos()), static_cast<float>(other->YPos())});
    }
  }
  ~World() {
    OTWDriver.SetViewObject(nullptr);
    OTWDriver.SetTrackObject(nullptr);
    SimDriver.SetPlayerEntity(nullptr);
    EndBenchWorld(nullptr);
  }
  struct Point {
    float x, y;
  };
  BenchAircraft* player = nullptr;
  std::vector<Point> positions;
};

void BM_FindNextViewObject(benchmark::State& state) {
  platform::SetMainThread();
  World world(500);
  const int kind = static_cast<int>(state.range(0));
  VuEntity* current = nullptr;
  for (auto _ : state) {
    current = OTWDriver.FindNextViewObject(world.player, current, kind);
    benchmark::DoNotOptimize(current);
  }
}
BENCHMARK(BM_FindNextViewObject)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_ActionCameraCut(benchmark::State& state) {
  platform::SetMainThread();
  World world(500);
  OTWDriver.viewObject = nullptr;
  for (auto _ : state) {
    OTWDriver.actionCameraTime = 0;
    OTWDriver.RunActionCamera();
    benchmark::DoNotOptimize(OTWDriver.viewObject);
  }
}
BENCHMARK(BM_ActionCameraCut)->Unit(benchmark::kMicrosecond);

// The baseline: the nearest object past a squared distance over the same positions.
void BM_PlainLoop(benchmark::State& state) {
  World world(500);
  float past = 0.0f;
  for (auto _ : state) {
    float best = 0.0f;
    for (const World::Point& p : world.positions) {
      const float d = p.x * p.x + p.y * p.y;
      if (d > past && (best == 0.0f || d < best)) best = d;
    }
    past = best;
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

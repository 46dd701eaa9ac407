// The tanker's work per frame: 20 tankers each serving one receiver close behind its boom (the
// receiver's geometry from the boom tip, the track, the boom's drive and the calls), and the
// queue's bookkeeping for a four-ship (four requests, their places, four departures). The goal:
// a tanker's frame a small fraction of a sim frame's budget (well under 10 us), the queue's walk
// linear in its few members.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchAircraftWorld.h"
#include "BenchDrawable.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"

namespace {

constexpr int kTankers = 20;

class World {
 public:
  World() {
    for (int i = 0; i < kTankers; ++i) {
      const double x = 100000.0 * i, y = 50000.0;
      AircraftClass* tanker = BenchAircraftWorld::NewAircraft(x, y, -22000.0, 0.0f, 1);
      tanker->SetYPR(0.0f, 0.0f, 0.0f);
      tanker->SetDrawable(&model);
      auto brain = std::make_unique<TankerBrain>(tanker, nullptr);
      brain->boomType = TankerBrain::kDataBoom;
      brain->boomCount = 1;
      brain->booms[0].model = &boom;
      for (int k = 0; k < 4; ++k) {
        AircraftClass* receiver = BenchAircraftWorld::NewAircraft(x - 45.0 - 500.0 * k, y, -21970.0, 0.0f, 1);
        brain->AddToQueue(receiver);
      }
      brain->CallNext();
      brains.push_back(std::move(brain));
      receivers.push_back(BenchAircraftWorld::NewAircraft(x - 40.0, y + 5000.0, -21970.0, 0.0f, 1));
    }
  }
  BenchAircraftWorld sim;
  BenchDrawable model{60.0f, 20.0f}, boom{10.0f, 2.0f};
  std::vector<std::unique_ptr<TankerBrain>> brains;
  std::vector<AircraftClass*> receivers;
};

void BM_TankerFlyTrack(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    for (auto& brain : world.brains) brain->FlyTrack();
    benchmark::DoNotOptimize(world.brains.back()->booms[0].el);
  }
  state.counters["tankers"] = kTankers;
}
BENCHMARK(BM_TankerFlyTrack)->Unit(benchmark::kMicrosecond);

void BM_TankerQueueFourShip(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  TankerBrain& brain = *world.brains.front();
  std::vector<AircraftClass*> four(world.receivers.begin(), world.receivers.begin() + 4);
  for (auto _ : state) {
    int sum = 0;
    for (AircraftClass* member : four) sum += brain.AddToQueue(member);
    for (AircraftClass* member : four) sum += brain.QueuePosition(member);
    for (AircraftClass* member : four) brain.RemoveFromQueue(member);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TankerQueueFourShip)->Unit(benchmark::kMicrosecond);

}  // namespace

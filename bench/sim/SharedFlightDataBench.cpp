// The display frame's share of the flight data with the cockpit's updates: filling and copying
// the shared flight block for the player's aircraft plus one update of every object of the sample
// forward panel (all 16 cycle bits), against a plain 1920-byte memcpy and as many empty virtual
// calls, in the same run (the goal: within five times their sum).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BenchAircraftWorld.h"
#include "BenchCockpit.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverSharedData.h"

namespace {

struct World {
  World() {
    // Realistic avionics: the up-front controls draw their pages.
    SetRealisticAvionics(true);
    player = BenchAircraftWorld::NewAircraft(1000.0, 2000.0, -8000.0, 0.3f, 1);
    player->theAirframe = std::make_unique<AirframeClass>(player);
    player->theAirframe->rpm = 0.9f;
    player->mFaults = std::make_unique<FaultClass>(player);
    SimDriver.SetPlayerEntity(player);
    OTWDriver.viewObject = player;
    OTWDriver.cockpit = cockpit.manager.get();
    cockpit.manager->SetOwnship(player);
    objects = cockpit.manager->GetActivePanel()->objects;
    // Plain objects: the base update does nothing.
    for (size_t i = 0; i < objects.size(); ++i) empties.push_back(std::make_unique<CPObject>(CPObjectInit{}));
  }
  ~World() {
    OTWDriver.cockpit = nullptr;
    OTWDriver.viewObject = nullptr;
    SimDriver.SetPlayerEntity(nullptr);
  }
  BenchAircraftWorld world;
  BenchCockpit cockpit;
  AircraftClass* player = nullptr;
  std::vector<CPObject*> objects;
  std::vector<std::unique_ptr<CPObject>> empties;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_ShareFlightDataAndPanelUpdate(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    ShareFlightData(OTWDriver);
    for (CPObject* object : w.objects) object->Exec(w.player);
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = static_cast<double>(w.objects.size());
}
BENCHMARK(BM_ShareFlightDataAndPanelUpdate)->Unit(benchmark::kMicrosecond);

// The two halves apart, to show which one costs.
void BM_ShareFlightDataOnly(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    ShareFlightData(OTWDriver);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShareFlightDataOnly)->Unit(benchmark::kMicrosecond);

void BM_PanelUpdateOnly(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    for (CPObject* object : w.objects) object->Exec(w.player);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PanelUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_PlainBlockCopy(benchmark::State& state) {
  std::vector<uint8_t> area(sizeof(SharedFlightBlock));
  for (auto _ : state) {
    benchmark::DoNotOptimize(area.data());
    std::memcpy(area.data(), &gSharedFlightBlock, area.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainBlockCopy)->Unit(benchmark::kNanosecond);

void BM_EmptyVirtualCalls(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    for (const auto& nothing : w.empties) {
      CPObject* object = nothing.get();
      benchmark::DoNotOptimize(object);
      object->Exec(w.player);
    }
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = static_cast<double>(w.empties.size());
}
BENCHMARK(BM_EmptyVirtualCalls)->Unit(benchmark::kNanosecond);

}  // namespace

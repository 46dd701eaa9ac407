// The aircraft's caution step and its shared cockpit words: 100 player-flown fighters with the
// failure system (cockpit lights, over-stress checks with realistic avionics, failure lights)
// each one SystemsStep and one
// WriteSharedCockpitState per frame, beside a plain loop that reads the same airframe fields into a
// struct and writes them to the block. Goal: within 4x of the plain loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BenchAircraftWorld.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeStores.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr int kAircraft = 100;
uint8_t gBlock[1920];

// What the cockpit words are made of, as a plain reader would copy them.
struct Fields {
  float rpm, fuel, externalFuel, nzcgb, gsLimit, mach, kias, gearPos, z, zDelta;
  int hydraulics, engineSystems, epuState;
  uint32_t flags;
};

class World {
 public:
  World() {
    SimHooks hooks = CurrentSimHooks();
    hooks.sharedFlightBlock = [] { return gBlock; };
    hooks.playSfxAt = [](int, float, float, float, float) {};
    hooks.playVoice = [](int) {};
    hooks.recording = [] { return false; };
    SetSimHooks(hooks);
    // Clean aircraft: no station holds an external tank.
    AirframeStoresHooks stores;
    stores.stationCount = [](const SimMoverClass*) { return 0; };
    SetAirframeStoresHooks(stores);
    AirframeWorldHooks airframeWorld = CurrentAirframeWorldHooks();
    airframeWorld.homeWaypoint = [](const SimMoverClass*) { return -1; };
    SetAirframeWorldHooks(airframeWorld);
    gPlayerOptions.Realism = 1.0f;
    for (int i = 0; i < kAircraft; ++i) {
      AircraftClass* a = BenchAircraftWorld::NewAircraft(100.0 * i, 0.0, -8000.0, 0.0f, 1);
      a->isDigital = 0;
      a->acFlags |= AircraftClass::kF16Type;
      a->theAirframe = std::make_unique<AirframeClass>(a);
      AirframeClass& af = *a->theAirframe;
      af.auxaeroData = &aux_;
      af.rpm = 0.85f + 0.001f * i;
      af.fuel = 3000.0f;
      af.nzcgb = 7.0f;
      af.gsLimit = 5.5f;
      af.mach = 0.9f;
      af.vcas = 450.0f;
      af.z = -8000.0f;
      af.hydraulics = 3;
      a->mFaults = std::make_unique<FaultClass>(a);
      aircraft.push_back(a);
    }
  }
  ~World() { SetSimHooks(SimHooks{}); }

  std::vector<AircraftClass*> aircraft;

 private:
  BenchAircraftWorld world_;
  AuxAeroData aux_;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SystemsStepAndSharedWords(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (AircraftClass* a : world.aircraft) {
      a->SystemsStep();
      a->WriteSharedCockpitState();
    }
    benchmark::DoNotOptimize(gBlock[108]);
  }
  state.SetItemsProcessed(state.iterations() * kAircraft);
}
BENCHMARK(BM_SystemsStepAndSharedWords);

void BM_PlainFieldCopy(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (AircraftClass* a : world.aircraft) {
      const AirframeClass& af = *a->theAirframe;
      Fields f{af.rpm, af.fuel, af.externalFuel, af.nzcgb, af.gsLimit, af.mach, af.vcas, af.gearPos,
               af.z, a->ZDelta(), af.hydraulics, static_cast<int>(af.engineSystems), af.epuState, af.flags};
      std::memcpy(gBlock + 108, &f, sizeof f);
    }
    benchmark::DoNotOptimize(gBlock[108]);
  }
  state.SetItemsProcessed(state.iterations() * kAircraft);
}
BENCHMARK(BM_PlainFieldCopy);

}  // namespace


// The aircraft's model animation and trails: 100 complex-model fighters with drawables, each one
// AnimateModel and one TrailsExec per frame (contrails and engine smoke on), beside a plain loop
// that writes the same number of DOF floats into an array. Goal: within 4x of the plain loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchAircraftWorld.h"
#include "BenchDrawable.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kAircraft = 100;
// Only this int's address is used, as a non-null trail handle shared by every trail; its value is
// never read here.
int gTrail = 0;

// The members are built before the constructor body runs, so the driver and database in world_ are
// up before the first NewAircraft call.
class World {
 public:
  World() {
    // Copying the current hooks first keeps those not replaced below as they were.
    SimHooks hooks = CurrentSimHooks();
    hooks.playSfxAt = [](int, float, float, float, float) {};
    hooks.recording = [] { return false; };
    hooks.weatherEffects = [] { return true; };
    // The trails' drawing is the renderer's: here a trail is a token and its points go nowhere.
    hooks.startTrail = [](int, float, float, float) { return reinterpret_cast<DrawableTrail*>(&gTrail); };
    hooks.addTrailPoint = [](DrawableTrail*, float, float, float) {};
    SetSimHooks(hooks);
    gMajorFrameSec = 0.05f;
    aux_.nEngines = 2;
    aux_.engineSmokes = 1;
    aux_.hasLef = 2;
    aux_.hasTef = 2;
    aux_.hasFlapperons = 1;
    aux_.dragChuteCd = 0.4f;
    input_[AeroInput::numGear] = 3.0f;
    for (int leg = 0; leg < 3; ++leg) {
      // Gear rows lie end to end in the flat input array: leg 2 starts at gearFirst + 2 *
      // kGearRowSize.
      float* row = &input_[AeroInput::gearFirst + leg * AeroInput::kGearRowSize];
      row[AeroInput::GearColumn::z] = 6.0f;
      row[AeroInput::GearColumn::restAngle] = 90.0f;
      row[AeroInput::GearColumn::spare] = 1.0f;
    }
    for (int i = 0; i < kAircraft; ++i) {
      AircraftClass* a = BenchAircraftWorld::NewAircraft(100.0 * i, 0.0, -8000.0, 0.0f, 1);
      a->acFlags = AircraftClass::kComplexModel | AircraftClass::kSwingWing;
      a->AllocateAnimation(SimMoverClass::kMaxDOFs, SimMoverClass::kMaxSwitches, SimMoverClass::kMaxVertexDOFs);
      a->theAirframe = std::make_unique<AirframeClass>(a);
      AirframeClass& af = *a->theAirframe;
      // All hundred airframes point at this one aux_ and input_, so both must outlive them and a
      // change to either reaches the whole fleet.
      af.auxaeroData = &aux_;
      af.inputData = input_;
      // Three entries, to match the numGear of 3 in the inputs.
      af.gear = std::make_unique<GearData[]>(3);
      af.flags |= AirframeClass::InAir;
      // Spreads the fleet from 0.9 for the first aircraft to 1.098 for the last.
      af.rpm = 0.9f + 0.002f * i;
      af.vcas = 350.0f;
      af.mach = 0.75f;
      af.alpha = 6.0f;
      af.nzcgb = 5.0f;
      af.gearPos = 0.5f;
      af.pstick = 0.3f, af.rstick = -0.2f, af.ypedal = 0.1f;
      a->SetVt(600.0f);
      a->SetPowerOutput(0.8f);
      a->SetStrength(100.0f, 100.0f);
      a->SetSmokeOn(true);
      a->SetDrawable(&drawable_);
      aircraft.push_back(a);
    }
  }
  ~World() {
    // The one drawable_ is shared by all aircraft and is destroyed before world_, so it is
    // detached here, ahead of the driver's shutdown.
    for (AircraftClass* a : aircraft) a->SetDrawable(nullptr);
    SetSimHooks(SimHooks{});
  }

  std::vector<AircraftClass*> aircraft;

 private:
  // Declared before the data the airframes point at, so it is torn down after that data.
  BenchAircraftWorld world_;
  AuxAeroData aux_;
  float input_[AeroInput::count] = {};
  BenchDrawable drawable_{20.0f, 5.0f};
};

World& TheWorld() {
  // Built on the first call, before any timed loop, and kept for all four benchmarks; aircraft
  // state carries over from one to the next.
  static World world;
  return world;
}

void BM_AnimateModelAndTrails(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (AircraftClass* a : world.aircraft) {
      a->AnimateModel();
      a->TrailsExec();
    }
    benchmark::DoNotOptimize(world.aircraft.front()->GetDOFValue(0));
  }
  // An item is one aircraft for one frame, so the rates of all four benchmarks compare directly.
  state.SetItemsProcessed(state.iterations() * kAircraft);
}
BENCHMARK(BM_AnimateModelAndTrails);

// The two halves alone, to show where the frame's time goes.
void BM_AnimateModelOnly(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (AircraftClass* a : world.aircraft) a->AnimateModel();
    benchmark::DoNotOptimize(world.aircraft.front()->GetDOFValue(0));
  }
  state.SetItemsProcessed(state.iterations() * kAircraft);
}
BENCHMARK(BM_AnimateModelOnly);

void BM_TrailsExecOnly(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    for (AircraftClass* a : world.aircraft) a->TrailsExec();
    // No result is read back here, so the barrier makes the compiler treat the trail writes as
    // observed.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kAircraft);
}
BENCHMARK(BM_TrailsExecOnly);

void BM_PlainDofWrites(benchmark::State& state) {
  World& world = TheWorld();
  // Allocated once outside the timed loop, with one slot for each DOF of each aircraft.
  std::vector<float> dofs(static_cast<size_t>(kAircraft) * SimMoverClass::kMaxDOFs);
  for (auto _ : state) {
    float* out = dofs.data();
    for (AircraftClass* a : world.aircraft) {
      const AirframeClass& af = *a->theAirframe;
      // With pstick 0.3 and rstick -0.2 the first values are -0.2, 0.1 and 0.4.
      for (int n = 0; n < SimMoverClass::kMaxDOFs; ++n) *out++ = af.pstick * static_cast<float>(n) + af.rstick;
    }
    benchmark::DoNotOptimize(dofs.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kAircraft);
}
BENCHMARK(BM_PlainDofWrites);

}  // namespace

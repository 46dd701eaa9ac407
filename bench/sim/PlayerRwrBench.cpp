// The player's warning receiver's frame over a target list of 500 radar-carrying aircraft (each
// re-examined every frame), beside a plain loop over arrays making the same field-of-view, beam
// and detection-range tests on the same geometry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "BenchTargetList.h"
#include "app/ConfigVars.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/PlayerRwr.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Times one receiver frame and a loop of bare comparisons at the same target count. RwrWorld fills
// global class tables and hooks, places the owner and emitters, and computes their relative
// geometry once. BM_PlayerRwrExec then only advances the clock and runs the receiver on that fixed
// list, so no movement or geometry work enters its time. BM_PlainReceiverLoop builds no world: it
// shares the limits below and draws its own random angles and ranges.
constexpr float kRange = 240000.0f, kFactor = 1.5f;
constexpr float kMaxEl = 0.8f, kMinEl = -0.8f, kMinAz = -3.2f, kMaxAz = 3.2f, kBeam = 1.2f;

class Emitter : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
  int GetRadarType() const override { return 1; }
};

// The player's powered aircraft at the centre and `count` emitters around it within 40 nm.
class RwrWorld {
 public:
  explicit RwrWorld(int count) {
    // Both tables get two records so that index 1 exists; Emitter::GetRadarType returns 1, the
    // radar record filled in below.
    gClassTables.rwrs.assign(2, RwrData{kFactor, kMaxEl, kMinEl, kMinAz, kMaxAz, 0});
    gClassTables.radars.assign(2, RadarDataRecord{});
    RadarDataRecord& radar = gClassTables.radars[1];
    radar.RWRsymbol = 3;
    radar.Lethality = 0.6f;
    radar.NominalRange = kRange;
    radar.BeamHalfAngle = kBeam;
    // Copying the current hooks first keeps the ones not replaced here as they were.
    SimHooks hooks = CurrentSimHooks();
    hooks.groundLevel = [](float, float) { return 0.0f; };
    hooks.terrainLineOfSight = [](VuEntity*, VuEntity*) { return true; };
    hooks.viewMode = [] { return 1; };
    SetSimHooks(hooks);
    g_bRWR = true;
    owner = BenchAircraftWorld::NewAircraft(0.0, 0.0, -20000.0, 0.0f, 1);
    owner->currentPower = AircraftClass::kPowerMainGen;
    owner->powerSwitches = AircraftClass::kAllSwitches;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> around(-40.0 * 6076.0, 40.0 * 6076.0);
    std::uniform_real_distribution<float> heading(-3.14159f, 3.14159f);
    // The fixed seed repeats the same layout in each run. Heights step by 10, from -15000 to
    // -19990 for 500 emitters, just short of the owner's -20000.
    list = NewBenchTargetList(count, [&](int i) {
      auto* e = new Emitter(104);
      e->SetPosition(around(random), around(random), -15000.0 - 10.0 * i);
      e->SetYPR(heading(random), 0.0f, 0.0f);
      e->SetRdrRange(kRange);
      CalcTransformMatrix(e);
      vuDatabase->SilentInsert(e);
      return e;
    });
    CalcRelGeom(owner, list, nullptr, 20.0f);
    gMajorFrameSec = 0.02f;
  }
  // The owner's own list is separate from the one built here; clearing its pointer keeps the
  // aircraft from holding a released list.
  ~RwrWorld() {
    ReleaseBenchTargetList(list);
    ReleaseBenchTargetList(owner->targetList);
    owner->targetList = nullptr;
  }
  RwrWorld(const RwrWorld&) = delete;
  RwrWorld& operator=(const RwrWorld&) = delete;

  // Declared first, so it is built before the constructor body creates aircraft and destroyed
  // after the destructor body has released both lists.
  BenchAircraftWorld base;
  AircraftClass* owner = nullptr;
  SimTargetEntry* list = nullptr;
};

void BM_PlayerRwrExec(benchmark::State& state) {
  platform::SetMainThread();
  RwrWorld world(static_cast<int>(state.range(0)));
  {
    PlayerRwrClass rwr(1, world.owner);
    uint32_t now = 1000;
    for (auto _ : state) {
      // Each pass moves the clock 20 ms, in step with the 0.02 s major frame the world sets.
      gSimElapsedMs = now += 20;
      benchmark::DoNotOptimize(rwr.Exec(world.list));
    }
    state.counters["contacts"] = rwr.Count();
  }
}
BENCHMARK(BM_PlayerRwrExec)->Arg(500)->Unit(benchmark::kMicrosecond);

// The baseline: each emitter's angles and range in plain arrays; the receiver's field of view,
// the emitter's beam and its range times the receiver's factor.
void BM_PlainReceiverLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Geometry {
    float az, el, azFrom, elFrom, range, radarRange;
  };
  std::vector<Geometry> targets(static_cast<size_t>(count));
  std::mt19937 random(42);
  std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), pitch(-0.5f, 0.5f), range(0.0f, 56.0f * 6076.0f);
  // With these spans azFrom alone decides the result: az stays inside 3.2, the pitches inside 0.8
  // and 1.2, and the longest range, 340,256 ft, is under 240,000 * 1.5 = 360,000. About 1.2 /
  // 3.14159, or 38 percent, are heard.
  for (auto& t : targets) t = {angle(random), pitch(random), angle(random), pitch(random), range(random), kRange};
  std::vector<int> heard(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const Geometry& t = targets[static_cast<size_t>(i)];
      const bool view = kMinAz < t.az && t.az < kMaxAz && kMinEl < t.el && t.el < kMaxEl;
      const bool beam = std::fabs(t.azFrom) < kBeam && std::fabs(t.elFrom) < kBeam;
      heard[static_cast<size_t>(i)] = view && beam && t.range < t.radarRange * kFactor ? 1 : 0;
    }
    benchmark::DoNotOptimize(heard.data());
  }
}
BENCHMARK(BM_PlainReceiverLoop)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

// 200 helicopters in flights of 8 far from the viewer: the leaders fly their simple model, the
// members only slide a tenth of the way to their formation point and copy their leader's
// attitude (HelicopterClass::Exec), beside a plain loop doing the same slide and copy over an
// array. Goal: within 3x.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchEntityClasses.h"
#include "platform/desktop/GameWindow.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/Helicopter.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"

namespace {

// World builds the class table, the driver and the helicopters, then links them into flights by
// index arithmetic. Each benchmark call owns a fresh World, so its set-up falls outside the timed
// loop and its destructor has to undo the global state before the next one is built. The plain
// loop uses the same flight arithmetic on an array of floats and needs no World.
constexpr int kHelicopters = 200, kFlightSize = 8;
constexpr uint16_t kHelicopterType = 104;

class World {
 public:
  World() {
    StartBenchEntityClasses({{2, 7, 5, 1, 1}});
    ClassTableEntry& entry = gClassTables.entries[4];
    entry.dataType = ClassDataKind::vehicle;
    entry.dataPtr = &data;
    SimDriver.Init();
    SimDriver.motionOn = 1;
    for (int i = 0; i < kHelicopters; ++i) {
      auto* heli = new HelicopterClass(kHelicopterType);
      SimInitData init;
      init.kind = SimInitData::vehicle;
      init.entityType = kHelicopterType;
      // Integer division picks the flight and the remainder the place in it: helicopter 19 is in
      // flight 2 at place 3, so it starts at x 6000, y 300.
      init.x = 3000.0f * static_cast<float>(i / kFlightSize), init.y = 100.0f * static_cast<float>(i % kFlightSize);
      init.z = -1000.0f;
      heli->Init(&init);
      vuDatabase->SilentInsert(heli);
      helicopters.push_back(heli);
    }
    for (int i = 0; i < kHelicopters; ++i) {
      HelicopterClass* heli = helicopters[static_cast<size_t>(i)];
      // Rounding i down to a multiple of 8 gives the leader: 19 follows 16, while 16 leads itself
      // and has its member flag left at 0.
      heli->flightLead = helicopters[static_cast<size_t>(i - i % kFlightSize)];
      heli->formationIndex = i % kFlightSize;
      heli->isFormationMember = i % kFlightSize != 0 ? 1 : 0;
    }
  }
  // The table entry points at the member data, so the tables are cleared here, while data still
  // exists. The helicopters are raw pointers inserted in vuDatabase, and this class does not
  // delete them.
  ~World() {
    SimDriver.Exit();
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
  }

  VehicleClassData data;
  std::vector<HelicopterClass*> helicopters;
};

void BM_HelicopterExec(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    // A leader precedes its members in the vector, so it has already run this frame when they
    // follow it.
    for (HelicopterClass* heli : world.helicopters) heli->Exec();
    benchmark::DoNotOptimize(world.helicopters.back()->XPos());
  }
  state.counters["helicopters"] = kHelicopters;
}
BENCHMARK(BM_HelicopterExec)->Unit(benchmark::kMicrosecond);

struct PlainHeli {
  float x, y, z, dx, dy, dz, yaw, pitch, roll, yawRate, pitchRate, rollRate;
};

void BM_PlainSlideLoop(benchmark::State& state) {
  std::vector<PlainHeli> helis(kHelicopters);
  for (int i = 0; i < kHelicopters; ++i) helis[static_cast<size_t>(i)] = {100.0f * i, 0, -1000, 0, 0, 0, 0.3f, 0, 0, 0, 0, 0};
  for (auto _ : state) {
    for (size_t i = 0; i < helis.size(); ++i) {
      PlainHeli& h = helis[i];
      const PlainHeli& lead = helis[i - i % kFlightSize];
      // The 25 leaders stand still here, so 175 of the 200 entries do the slide.
      if (&h == &lead) continue;
      // On the first pass helicopter 19 starts at x 1900 with its leader at 1600. Its point is
      // 1600 - 450 = 1150, so dx is -75 and x becomes 1825; each later pass closes a tenth of the
      // remaining gap.
      const float px = lead.x - 150.0f * (i % kFlightSize), py = lead.y - 150.0f, pz = lead.z;
      h.dx = 0.1f * (px - h.x), h.dy = 0.1f * (py - h.y), h.dz = 0.1f * (pz - h.z);
      h.x += h.dx, h.y += h.dy, h.z += h.dz;
      h.yaw = lead.yaw, h.pitch = lead.pitch, h.roll = lead.roll;
      h.yawRate = lead.yawRate, h.pitchRate = lead.pitchRate, h.rollRate = lead.rollRate;
    }
    benchmark::DoNotOptimize(helis.data());
  }
  state.counters["helicopters"] = kHelicopters;
}
BENCHMARK(BM_PlainSlideLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

// The target picture of one AI aircraft among 200 and 500 objects on its rebuild frame (a wingman's:
// its ordered target added, the dead released, the geometry, and for every object the known test,
// kind, threat and target times and pointing rule), beside a plain loop computing the same threat
// and target time formulas over an array of geometries.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchAircraftWorld.h"
#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "platform/desktop/GameWindow.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuHashTable.h"

namespace {

constexpr float kNm = DigitalBrain::kNm;

// A brain whose checks of other parts do nothing, with a fixed abort range.
class PictureOnlyBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  float CalculateMAR(SimTargetEntry*) override { return 8.0f * kNm; }
  void FuelCheck() override {}
  void CheckIP() override {}
  void SelectGroundWeapon() override {}
};

class World {
 public:
  explicit World(int objects) {
    for (int team : {1, 2}) TeamInfo[team] = new TeamClass(0, static_cast<uint8_t>(team));
    SetRelations(1, 2, 5);
    std::mt19937 random(206);
    std::uniform_real_distribution<double> place(-35.0 * 6076.0, 35.0 * 6076.0);
    std::uniform_real_distribution<float> yaw(-3.14f, 3.14f);
    // Every object within the concern distance is of interest to the merge.
    savedConcern_ = g_nMaxConcernDist;
    g_nMaxConcernDist = 50;
    own = BenchAircraftWorld::NewAircraft(0.0, 0.0, -20000.0, 0.0f, 1);
    own->UnSetFlagNoDirty(SimFlag::onGround);
    own->SetVt(600.0f);
    for (int i = 0; i < objects; ++i) {
      AircraftClass* object = BenchAircraftWorld::NewAircraft(place(random), place(random), -20000.0, yaw(random), 2);
      object->UnSetFlagNoDirty(SimFlag::onGround);
      object->SetVt(500.0f);
      SimDriver.SimDcomb->Insert(object);
      SimTargetEntry* entry = InsertTargetInList(&own->targetList, own, object);
      entry->LocalData()->sensorTime[SimSensor::kVisual] = 0x7FFFFFFFu;
    }
    brain = std::make_unique<PictureOnlyBrain>(own, nullptr);
    // A wingman with an ordered target: its rebuild adds that target, releases the dead, refreshes
    // the geometry and runs the checks (the merge with the sim driver's objects is the lead's).
    brain->flightPosition = 1;
    brain->orderTargetId = own->targetList->BaseData()->Id();
    brain->skillLevel = 1;
  }
  ~World() {
    g_nMaxConcernDist = savedConcern_;
    brain.reset();
    for (int team : {1, 2}) {
      delete TeamInfo[team];
      TeamInfo[team] = nullptr;
    }
  }

  BenchAircraftWorld sim;
  AircraftClass* own = nullptr;
  std::unique_ptr<PictureOnlyBrain> brain;

 private:
  int savedConcern_ = 0;
};

void BM_UpdateTargetPictureRebuildFrame(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)));
  int listed = 0;
  for (auto _ : state) {
    world.brain->pictureRebuildTime = 0;
    world.brain->UpdateTargetPicture();
    benchmark::DoNotOptimize(world.brain->targetList);
  }
  for (SimTargetEntry* e = world.own->targetList; e != nullptr; e = e->next) ++listed;
  state.counters["listed"] = listed;
}
BENCHMARK(BM_UpdateTargetPictureRebuildFrame)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The part of the frame that is the relative geometry of the list alone.
void BM_GeometryOfTheList(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CalcRelGeom(world.own, world.own->targetList, nullptr, 50.0f);
    benchmark::DoNotOptimize(world.own->targetList);
  }
}
BENCHMARK(BM_GeometryOfTheList)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The baseline: the two formulas over an array of geometries of the same size.
void BM_PlainTimeFormulas(benchmark::State& state) {
  struct Geometry {
    float range, ata, ataFrom;
  };
  std::mt19937 random(206);
  std::uniform_real_distribution<float> range(0.0f, 50.0f * kNm), angle(0.0f, 3.14159f);
  std::vector<Geometry> geometries(static_cast<size_t>(state.range(0)));
  for (Geometry& g : geometries) g = {range(random), angle(random), angle(random)};
  for (auto _ : state) {
    float sum = 0.0f;
    for (const Geometry& g : geometries) {
      sum += AirThreatTime(g.range, 8.0f * kNm, 600.0f, 500.0f, g.ata, g.ataFrom, false);
      sum += AirTargetTime(g.range, 600.0f, 500.0f, g.ata, g.ataFrom, false);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainTimeFormulas)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

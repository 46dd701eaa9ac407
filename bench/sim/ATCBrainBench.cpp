// One pass of an airbase's tower (ATCBrain::Update) over the sample airbase's runway and taxiways
// with 24 departures in its queue and 200 aircraft awake in the sim driver's object list, beside
// a plain loop that computes, for every proximity search the pass makes, the squared distances
// to 200 positions in an array. The pass reads the object list once and searches that copy; the
// number of searches is counted by wrapping the copy's search at link time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AirbasePointData.h"
#include "BenchEntityClasses.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuHashTable.h"

namespace {

// The searches the tower made since the last look (the benchmark's own count, through the wrap).
int gSearches = 0;

}  // namespace

// The pass searches the objects it read once (GroundObjectSnapshot::Nearest, `this` first).
extern "C" SimBaseClass* __real__ZNK20GroundObjectSnapshot7NearestEPK12SimBaseClassffb(const GroundObjectSnapshot*,
                                                                                       const SimBaseClass*, float,
                                                                                       float, bool);
extern "C" SimBaseClass* __wrap__ZNK20GroundObjectSnapshot7NearestEPK12SimBaseClassffb(const GroundObjectSnapshot* seen,
                                                                                       const SimBaseClass* searcher,
                                                                                       float x, float y, bool moving) {
  ++gSearches;
  return __real__ZNK20GroundObjectSnapshot7NearestEPK12SimBaseClassffb(seen, searcher, x, y, moving);
}

namespace {

constexpr int kAirbaseClass = 4, kAircraftClass = 5;
constexpr int kEntries = 24, kAircraft = 200;
constexpr int kEnd = 1;  // runway end 9 of the sample airbase
constexpr double kBaseX = 200000.0, kBaseY = 200000.0;

class Quiet : public ATCTowerOutput {
 public:
  void SendCmd(VuEntity*, VU_ID, int, VU_TIME, int) override {}
  void SendNoRunway(VuEntity*, VU_ID) override {}
  void SendCall(VuEntity*, VU_ID, const ATCRadioCall&) override {}
  void SendViolation(VuEntity*, int, int) override {}
  void SendLanded(VuEntity*, VU_ID) override {}
};

// An aircraft standing at an airbase point, its own pilot.
class Parked : public SimBaseClass, public AtcPilot {
 public:
  Parked() : SimBaseClass(kAircraftClass + 100) {}
  bool IsAirplane() const override { return true; }
  int GetATCStatus() const override { return status; }
  void SetATCStatus(int value) override { status = value; }
  int GetRunwayEnd() const override { return 0; }
  VU_TIME GetRunwayTime() const override { return 0; }
  void SetRunway(int, VU_TIME) override {}
  int GetCurrentTaxiPoint() const override { return point; }
  void SetCurrentTaxiPoint(int p) override { point = p; }
  int GetParkingPoint() const override { return 0; }
  void SetParkingPoint(int) override {}
  void GetTrackPoint(float* x, float* y, float* z) const override { *x = *y = *z = 0.0f; }
  void SetTrackPoint(float, float, float) override {}
  float GetCaptureDistance() const override { return 0.0f; }
  void SetCaptureDistance(float) override {}
  VU_TIME GetLastTowerCall() const override { return 0; }
  void SetLastTowerCall(VU_TIME) override {}
  uint32_t GetATCFlags() const override { return 0; }
  void SetATCFlags(uint32_t) override {}
  uint8_t GetATCFlagByte(int) const override { return 0; }
  void SetATCFlagByte(int, uint8_t) override {}
  void SetDebugNumber(int) override {}
  VuEntity* GetElementPartner() const override { return nullptr; }
  int point = 0;
  int status = 0;
};

using airbasepoints::End;
using airbasepoints::Point;

// The sample airbase's runway ends, taxiways and parking (tools/mkdata/classes.txt: headers 1
// and 2, points 1..17, the runway's rectangle header 6, points 27..29).
void SampleAirbasePoints() {
  gClassTables.pointHeaders.assign(7, PointHeader{});
  gClassTables.pointHeaders[1] = End(0, 1, 9, 2, 90, 0.0f, -1.0f, 9, PointHeader::kNoFeature, -1);
  gClassTables.pointHeaders[2] = End(0, 11, 6, 6, 270, 0.0f, 1.0f, 27, PointHeader::kNoFeature, 1);
  PointHeader& rectangle = gClassTables.pointHeaders[6];
  rectangle.type = 8;
  rectangle.first = 27;
  rectangle.lastOffset = 2;
  gClassTables.points.assign(30, PointData{});
  const PointData listed[] = {
      Point(1, 1, 0, -1000),   Point(2, 0, 0, -1400),  Point(15, 0, 150, -1400), Point(3, 0, 300, -1300),
      Point(3, 0, 300, -800),  Point(19, 0, 300, -300), Point(11, 0, 450, -150), Point(11, 0, 450, 0),
      Point(11, 0, 450, 150),  Point(12, 2, 450, 300),  Point(1, 1, 0, 1000),    Point(2, 0, 0, 1400),
      Point(15, 0, 150, 1400), Point(3, 0, 300, 1300),  Point(3, 0, 300, 800),   Point(19, 0, 300, 300, 6),
      Point(12, 2, 600, 450)};
  for (size_t i = 0; i < std::size(listed); ++i) gClassTables.points[i + 1] = listed[i];
  gClassTables.points[27] = Point(1, 1, -75, -1500);
  gClassTables.points[28] = Point(1, 0, 75, -1500);
  gClassTables.points[29] = Point(1, 2, 75, 1500);
}

class World {
 public:
  World() {
    StartBenchEntityClasses({{3, 4, 1}, {2, 7, 1, 1, 1}});
    SampleAirbasePoints();
    objective_.FirstPointHeader = 1;
    objective_.RateValue = 1;
    ClassTableEntry& entry = gClassTables.entries[kAirbaseClass];
    entry.dataType = ClassDataKind::objective;
    entry.dataPtr = &objective_;
    SimDriver.Init();
    airbase = new ObjectiveClass(kAirbaseClass + 100);
    airbase->SetPosition(kBaseX, kBaseY, 0.0);
    vuDatabase->SilentInsert(airbase);
    brain = std::make_unique<ATCBrain>(airbase, std::make_unique<Quiet>());
    // The queue's aircraft stand at the parking and taxi points in turn; the others are parked
    // around the field, 150 ft apart.
    const int points[] = {7, 8, 9, 10, 4, 5, 6, 14, 15, 16, 17};
    for (int i = 0; i < kAircraft; ++i) {
      auto* a = new Parked;
      float x = 0, y = 0;
      if (i < kEntries) {
        a->point = points[i % std::size(points)];
        GetPointPosition(airbase, a->point, &x, &y);
      } else {
        x = static_cast<float>(kBaseX) - 3000.0f + 150.0f * static_cast<float>(i % 40);
        y = static_cast<float>(kBaseY) + 1500.0f + 150.0f * static_cast<float>(i / 40);
      }
      a->SetPosition(x, y, 0.0);
      a->SetFlag(SimFlag::onGround);
      vuDatabase->SilentInsert(a);
      SimDriver.SimDobj->VuHashTable::Insert(a);
      aircraft.push_back(a);
    }
  }
  ~World() {
    brain.reset();
    SimDriver.Exit();
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
  }

  // The 24 entries as they stand before a pass: taxiing leads that have just reached their point,
  // and give-way and junction waits, the runway times ahead in the queue's order.
  void Requeue() {
    for (int i = 0; i < kEntries; ++i) brain->RemoveFromQueue(aircraft[static_cast<size_t>(i)]->Id(), 0);
    const ATCStatus statuses[] = {AtcStatus::tTaxi, AtcStatus::tGiveWayToParked, AtcStatus::tGiveWayAtJunction};
    for (int i = 0; i < kEntries; ++i) {
      Parked* a = aircraft[static_cast<size_t>(i)];
      a->status = statuses[i % 3];
      brain->AddToQueue(a->Id(), a->status, kEnd, gSimElapsedMs.load() + 600000 + 15000 * static_cast<VU_TIME>(i));
    }
  }

  ObjectiveClassData objective_{};
  ObjectiveClass* airbase = nullptr;
  std::unique_ptr<ATCBrain> brain;
  std::vector<Parked*> aircraft;
};

void BM_ATCBrainUpdate(benchmark::State& state) {
  World world;
  gSimElapsedMs = 1000000;
  int searches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Requeue();
    gSearches = 0;
    state.ResumeTiming();
    world.brain->Update();
    searches = gSearches;
  }
  state.counters["searches"] = searches;
  state.counters["objects"] = static_cast<double>(world.aircraft.size());
}
BENCHMARK(BM_ATCBrainUpdate)->Unit(benchmark::kMicrosecond);

// The searches one pass makes, counted on a world of its own.
int SearchesOfAPass() {
  World world;
  gSimElapsedMs = 1000000;
  world.Requeue();
  gSearches = 0;
  world.brain->Update();
  return gSearches;
}

// The baseline: as many loops over 200 positions as the pass makes searches, each computing the
// squared distances from a point and keeping the nearest.
void BM_PlainDistanceLoop(benchmark::State& state) {
  const int searches = SearchesOfAPass();
  std::vector<float> px(kAircraft), py(kAircraft);
  for (int i = 0; i < kAircraft; ++i) {
    px[static_cast<size_t>(i)] = -3000.0f + 150.0f * static_cast<float>(i % 40);
    py[static_cast<size_t>(i)] = 1500.0f + 150.0f * static_cast<float>(i / 40);
  }
  for (auto _ : state) {
    float nearest = 0.0f;
    for (int s = 0; s < searches; ++s) {
      const float x = 10.0f * static_cast<float>(s), y = 300.0f;
      float best = 1e30f;
      for (size_t i = 0; i < px.size(); ++i) {
        const float dx = px[i] - x, dy = py[i] - y;
        const float d2 = dx * dx + dy * dy;
        best = d2 < best ? d2 : best;
      }
      nearest += best;
    }
    benchmark::DoNotOptimize(nearest);
  }
  state.counters["searches"] = searches;
}
BENCHMARK(BM_PlainDistanceLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

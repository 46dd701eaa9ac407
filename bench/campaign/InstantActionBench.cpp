// Instant action's campaign-thread step (CheckIAWaves) over 2,000 campaign units around the
// player (1,000 flights of two aircraft, 1,000 battalions, all within 60 cells, so the step
// counts and keeps them all), beside a bare walk of the same "AllRealList" that only casts each
// entity. BM_CheckIAWavesAgainstWalk runs the two in turns and prints the microseconds of each
// and their ratio (the target: within 3 x of the walk).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "VuBenchLibrary.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/modes/InstantAction.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// The three types run on from 100 in this order because World gives table entry i the id 100 + i;
// a new type needs its own row there.
constexpr uint16_t kFlightType = 100, kBattalionType = 101, kTeamType = 102;
constexpr int kUnits = 2000;

// Counts as a real unit whatever its state, and BareWalk's closing count expects each of these in
// "AllRealList".
class BenchBattalion : public UnitClass {
 public:
  explicit BenchBattalion(uint16_t type) : UnitClass(type) {}
  bool IsReal() const override { return true; }
};

class BenchPlayer : public VortanSessionEntity {
 public:
  BenchPlayer() : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(vuLocalSession);
    SetOwnerIdQuietly(vuLocalSession);
  }
};

// The lookup handed to VU as its class hook. It returns null for an unknown type, otherwise a
// pointer into the class table, so the table must not be resized while entities exist.
const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// The database with the campaign's lists, the player's flight in cell (128, 128) and the units.
class World {
 public:
  World() : library_(4099) {
    gClassTables.Clear();
    // Both tables get their full size before the loop, since each entry's dataPtr is the address
    // of an element in the units table and a later resize could leave it dangling.
    gClassTables.entries.resize(3);
    gClassTables.units.resize(3);
    const uint8_t keys[3][4] = {{2, 6, 1, 8}, {3, 6, 1, 1}, {1, 3, 1, 0}};
    for (int i = 0; i < 3; ++i) {
      ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(i)];
      entry.vuClassData.id = static_cast<uint16_t>(100 + i);
      for (int k = 0; k < 4; ++k) entry.vuClassData.classInfo[k] = keys[i][k];
      entry.dataType = ClassDataKind::unit;
      entry.dataPtr = &gClassTables.units[static_cast<size_t>(i)];
    }
    gClassTables.units[0].NumElements[0] = 2;
    gClassTables.units[1].NumElements[0] = 3;
    gClassTables.dirtyPriorities.assign(200, DirtyPriority{1});
    VuxSetClassEntryHook(ClassEntry);
    // The size is set before the lists are made, as the proximity grid is sized from it, and the
    // lists exist before the first unit is inserted.
    CurrentCampaign().TheaterSizeX = CurrentCampaign().TheaterSizeY = 256;
    InitBaseLists();
    InitCampaignLists();
    for (uint8_t number = 0; number < 2; ++number) vuDatabase->SilentInsert(new TeamClass(kTeamType, number));
    player_ = new FlightClass(kFlightType, nullptr, nullptr);
    player_->SetGridLocation(128, 128);
    // The player's flight goes into the database like the others, which is why the final check
    // expects kUnits + 1.
    vuDatabase->SilentInsert(player_);
    session_ = new BenchPlayer;
    // World's own reference to the session, given back in the destructor.
    VuReferenceEntity(session_);
    vuLocalSessionEntity = session_;
    session_->SetPlayerFlight(player_);
    session_->SetPlayerEntity(player_);
    std::mt19937 random(46);
    // At most 40 cells on each axis: a corner unit is about 56.6 cells away (40 x 1.414), still
    // under 60, and the cells run from 88 to 168, inside the 256.
    std::uniform_int_distribution<int> near(-40, 40);
    for (int i = 0; i < kUnits; ++i) {
      UnitClass* unit = i % 2 == 0 ? static_cast<UnitClass*>(new FlightClass(kFlightType, nullptr, nullptr))
                                   : new BenchBattalion(kBattalionType);
      unit->SetGridLocation(static_cast<int16_t>(128 + near(random)), static_cast<int16_t>(128 + near(random)));
      unit->SetOwner(1);
      unit->SetSlotVehicles(0, 2);
      if (auto* flight = dynamic_cast<FlightClass*>(unit); flight != nullptr) {
        flight->SetAircraftStatus(0, FlightAircraft::present);
        flight->SetAircraftStatus(1, FlightAircraft::present);
      }
      vuDatabase->SilentInsert(unit);
    }
    // The step is given a wave already under way; the closing check reads waveLoaded to see that
    // it has not ended.
    InstantActionState& state = IAState();
    state.mode = 'f';
    state.waveLoaded = true;
    state.playerFlight = player_;
  }
  // The session lets go of the flight and the global pointer is cleared before the reference is
  // dropped, so neither outlives what it points to.
  ~World() {
    session_->SetPlayerFlight(nullptr);
    session_->SetPlayerEntity(nullptr);
    vuLocalSessionEntity = nullptr;
    VuDeReferenceEntity(session_);
    DisposeCampaignLists();
    DisposeBaseLists();
  }

 private:
  // Declared first, so it is built before the constructor's body runs and destroyed after the
  // destructor's body has disposed of the lists.
  BenchLibrary library_;
  FlightClass* player_ = nullptr;
  BenchPlayer* session_ = nullptr;
};

// Built on the first call and shared by the three benchmarks, so whatever one changes the next one
// meets.
World& TheWorld() {
  static World world;
  return world;
}

int BareWalk() {
  int units = 0;
  VuListIterator walk(AllRealList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    units += dynamic_cast<UnitClass*>(entity) != nullptr ? 1 : 0;
  }
  return units;
}

void BM_CheckIAWaves(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) CheckIAWaves();
  state.SetItemsProcessed(state.iterations() * kUnits);
}

void BM_BareWalk(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(BareWalk());
  state.SetItemsProcessed(state.iterations() * kUnits);
}

// Both are timed in each iteration, so a change in the machine's speed during the run weighs on
// the two alike. The reading t1 ends one span and starts the other.
void BM_CheckIAWavesAgainstWalk(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  TheWorld();
  Clock::duration check{}, walk{};
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    CheckIAWaves();
    const Clock::time_point t1 = Clock::now();
    benchmark::DoNotOptimize(BareWalk());
    const Clock::time_point t2 = Clock::now();
    check += t1 - t0;
    walk += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const auto us = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  state.counters["check_us"] = us(check);
  state.counters["walk_us"] = us(walk);
  state.counters["check_vs_walk"] = us(check) / us(walk);
  // 2,000 units and the player's flight make 2,001. With fewer, later steps would have had less to
  // do and the ratio would mean little.
  if (BareWalk() != kUnits + 1 || !IAState().waveLoaded) state.SkipWithError("the step removed units or ended the wave");
}

}  // namespace

BENCHMARK(BM_CheckIAWavesAgainstWalk)->Iterations(2000);
BENCHMARK(BM_CheckIAWaves);
BENCHMARK(BM_BareWalk);

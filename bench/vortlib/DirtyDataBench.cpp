// Dirty data on the owning machine: N game entities in the database, half of them sim objects
// and half campaign units, of which every second one is marked (MakeDirty with scores across all
// eight buckets), then one pass of both senders, which encode, clear and send every marked one
// to the local session's game (the caps are lifted so that one pass takes them all). The time per
// pass should grow linearly with N.
#include <benchmark/benchmark.h>

#include <vector>

#include "../vu/VuBenchLibrary.h"
#include "GameEntityFixture.h"
#include "app/ConfigVars.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/messages/game/DirtyDataSenders.h"
#include "vu/base/VuxHooks.h"

namespace {

// One score of each bucket, in turn.
constexpr uint32_t kScores[] = {1, 10, 200, 3000, 50000, 0x80000, 0x800000, 0x2000000};

void MarkAndSend(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  VuxSetClassEntryHook(GameTestClassEntry);
  BenchLibrary library(10529);
  auto* session = new BenchSession(0x0A000001);
  vuLocalSessionEntity = session;
  vuDatabase->SilentInsert(session);
  auto* game = new VuGameEntity(0, "bench");
  vuDatabase->SilentInsert(game);
  session->EnterGameQuietly(game);
  SetTestDirtyPriorities();
  InitDirtyBuckets();
  ResetDirtyDataSenders();
  const int32_t campCap = g_nThrottleCampDirty, simCap = g_nThrottleSimDirty;
  g_nThrottleCampDirty = g_nThrottleSimDirty = count;

  std::vector<TestGameEntity*> marked;
  for (int i = 0; i < count; ++i) {
    const bool sim = i % 2 == 0;
    auto* entity = new TestGameEntity(sim ? kAirVehicle : kPlainFlight, sim ? DirtyPart::simBase : DirtyPart::campBase);
    entity->unit = !sim;
    vuDatabase->SilentInsert(entity);
    if (i % 4 < 2) marked.push_back(entity);
  }
  vuxRealTime = 100000;
  uint32_t fuel = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < marked.size(); ++i) marked[i]->SetFuel(++fuel, kScores[i % std::size(kScores)]);
    vuxRealTime = vuxRealTime + 500;
    DoCampaignDirtyData();
    SendSimDirtyData();
  }
  if (DirtyBucket(3)->Count() != 0) state.SkipWithError("a pass left entities queued");
  state.SetComplexityN(count);
  state.counters["marked"] = static_cast<double>(marked.size());

  g_nThrottleCampDirty = campCap;
  g_nThrottleSimDirty = simCap;
  DisposeDirtyBuckets();
  ClearTestDirtyPriorities();
  vuLocalSessionEntity = nullptr;
  VuxSetClassEntryHook(nullptr);
}

BENCHMARK(MarkAndSend)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

// The entity database with 100,000 entities: insertion and removal with eight registered
// collections, look-up by id against a plain std::unordered_map in the same run (and, in one
// benchmark, in turns with it, as a ratio), and one full walk. Insertion and removal are measured without announcements (SilentInsert,
// RemoveWithoutEvent): posting belongs to the message layer.
//
// Arguments: the database's bucket count (10529 as the program starts it, or 131071, sized for
// 100,000 entities).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_map>

#include "VuBenchLibrary.h"

namespace {

std::vector<VU_ID> ShuffledIds(const std::vector<VuEntity*>& entities) {
  std::vector<VU_ID> ids;
  ids.reserve(entities.size());
  for (VuEntity* entity : entities) ids.push_back(entity->Id());
  std::shuffle(ids.begin(), ids.end(), std::mt19937(17));
  return ids;
}

uint64_t MapKey(VU_ID id) { return (static_cast<uint64_t>(id.creator) << 32) | id.num; }

void BM_InsertWithEightCollections(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto library = std::make_unique<BenchLibrary>(static_cast<unsigned>(state.range(0)));
    library->RegisterEightCollections();
    std::vector<VuEntity*> entities = library->MakeEntities(kEntityCount, 1);
    state.ResumeTiming();
    for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntityCount);
}
BENCHMARK(BM_InsertWithEightCollections)->Arg(10529)->Arg(131071)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RemoveWithEightCollections(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto library = std::make_unique<BenchLibrary>(static_cast<unsigned>(state.range(0)));
    library->RegisterEightCollections();
    std::vector<VuEntity*> entities = library->MakeEntities(kEntityCount, 2);
    for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
    std::shuffle(entities.begin(), entities.end(), std::mt19937(3));
    state.ResumeTiming();
    for (VuEntity* entity : entities) vuDatabase->RemoveWithoutEvent(entity);
    vuCollectionManager->GarbageCollect();
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntityCount);
}
BENCHMARK(BM_RemoveWithEightCollections)->Arg(10529)->Arg(131071)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DatabaseFind(benchmark::State& state) {
  BenchLibrary library(static_cast<unsigned>(state.range(0)));
  std::vector<VuEntity*> entities = library.MakeEntities(kEntityCount, 4);
  for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
  const std::vector<VU_ID> ids = ShuffledIds(entities);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vuDatabase->Find(ids[next]));
    if (++next == ids.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DatabaseFind)->Arg(10529)->Arg(131071);

// The same look-ups, each inside the library lock: what a look-up that takes the lock costs.
void BM_DatabaseFindLocked(benchmark::State& state) {
  BenchLibrary library(static_cast<unsigned>(state.range(0)));
  std::vector<VuEntity*> entities = library.MakeEntities(kEntityCount, 4);
  for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
  const std::vector<VU_ID> ids = ShuffledIds(entities);
  size_t next = 0;
  for (auto _ : state) {
    VuScopedLock lock;
    benchmark::DoNotOptimize(vuDatabase->Find(ids[next]));
    if (++next == ids.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DatabaseFindLocked)->Arg(10529)->Arg(131071);

// The same look-ups in a plain map, the yardstick for BM_DatabaseFind.
void BM_UnorderedMapFind(benchmark::State& state) {
  BenchLibrary library(10529);
  std::vector<VuEntity*> entities = library.MakeEntities(kEntityCount, 4);
  std::unordered_map<uint64_t, VuEntity*> map;
  for (VuEntity* entity : entities) map.emplace(MapKey(entity->Id()), entity);
  const std::vector<VU_ID> ids = ShuffledIds(entities);
  size_t next = 0;
  for (auto _ : state) {
    auto found = map.find(MapKey(ids[next]));
    benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
    if (++next == ids.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  for (VuEntity* entity : entities) delete entity;
}
BENCHMARK(BM_UnorderedMapFind);

// Find and the plain map over the same shuffled ids in turns of a few thousand look-ups, so that
// both meet the same state of a shared machine: each one's time per look-up and their ratio.
void BM_FindAgainstUnorderedMap(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchLibrary library(static_cast<unsigned>(state.range(0)));
  std::vector<VuEntity*> entities = library.MakeEntities(kEntityCount, 4);
  std::unordered_map<uint64_t, VuEntity*> map;
  for (VuEntity* entity : entities) {
    vuDatabase->SilentInsert(entity);
    map.emplace(MapKey(entity->Id()), entity);
  }
  const std::vector<VU_ID> ids = ShuffledIds(entities);
  constexpr size_t kTurn = 4096;
  Clock::duration inDatabase{}, inMap{};
  size_t next = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < kTurn; ++i) benchmark::DoNotOptimize(vuDatabase->Find(ids[(next + i) % ids.size()]));
    const Clock::time_point middle = Clock::now();
    for (size_t i = 0; i < kTurn; ++i) {
      auto found = map.find(MapKey(ids[(next + i) % ids.size()]));
      benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
    }
    inMap += Clock::now() - middle;
    inDatabase += middle - start;
    next = (next + kTurn) % ids.size();
  }
  const double lookups = static_cast<double>(state.iterations()) * kTurn;
  const double findNs = std::chrono::duration<double, std::nano>(inDatabase).count() / lookups;
  const double mapNs = std::chrono::duration<double, std::nano>(inMap).count() / lookups;
  state.counters["find_ns"] = findNs;
  state.counters["map_ns"] = mapNs;
  state.counters["ratio"] = findNs / mapNs;
}
BENCHMARK(BM_FindAgainstUnorderedMap)->Arg(10529)->Arg(131071);

void BM_DatabaseWalk(benchmark::State& state) {
  BenchLibrary library(static_cast<unsigned>(state.range(0)));
  std::vector<VuEntity*> entities = library.MakeEntities(kEntityCount, 5);
  for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
  for (auto _ : state) {
    VuDatabaseIterator walk;
    int count = 0;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kEntityCount);
}
BENCHMARK(BM_DatabaseWalk)->Arg(10529)->Arg(131071)->Unit(benchmark::kMillisecond);

}  // namespace

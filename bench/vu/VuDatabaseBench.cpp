// The entity database with 100,000 entities: insertion and removal with eight registered
// collections, look-up by id against a plain std::unordered_map in the same run, and one full
// walk. Insertion and removal are measured without announcements (SilentInsert,
// RemoveWithoutEvent): posting belongs to the message layer.
//
// Arguments: the database's bucket count (10529 as the program starts it, or 131071, sized for
// 100,000 entities).
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The entity database with 100,000 entities: insertion with eight registered collections, removal
// (with them or alone) at 10,000 to 100,000 entities and its flatness as a ratio, look-up by id
// against a plain std::unordered_map in the same run (and, in one benchmark, in turns with it, as
// a ratio), and one full walk. Insertion and removal are measured without announcements
// (SilentInsert, RemoveWithoutEvent): posting belongs to the message layer.
//
// Arguments: the database's bucket count (10529 as the program starts it, or 131071, sized for
// 100,000 entities), and for removal the population first.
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

// The time per removal in microseconds, and the share of it the garbage pass took.
struct RemovalTime {
  double total = 0;
  double collecting = 0;
};

// Removes every entity of a library of `population` entities in a shuffled order (with the
// garbage pass that frees their nodes), with or without the eight collections.
RemovalTime RemoveAll(int population, unsigned buckets, bool collections, unsigned seed) {
  using Clock = std::chrono::steady_clock;
  auto library = std::make_unique<BenchLibrary>(buckets);
  if (collections) library->RegisterEightCollections();
  std::vector<VuEntity*> entities = library->MakeEntities(population, seed);
  for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
  std::shuffle(entities.begin(), entities.end(), std::mt19937(seed + 1));
  const Clock::time_point start = Clock::now();
  for (VuEntity* entity : entities) vuDatabase->RemoveWithoutEvent(entity);
  const Clock::time_point removed = Clock::now();
  vuCollectionManager->GarbageCollect();
  const Clock::time_point end = Clock::now();
  library.reset();
  const auto perRemoval = [population](Clock::duration span) {
    return std::chrono::duration<double>(span).count() * 1e6 / population;
  };
  return {perRemoval(end - start), perRemoval(end - removed)};
}

// Arguments: the population and the bucket count.
void BM_RemoveWithEightCollections(benchmark::State& state) {
  const int population = static_cast<int>(state.range(0));
  double total = 0, collecting = 0;
  for (auto _ : state) {
    const RemovalTime time = RemoveAll(population, static_cast<unsigned>(state.range(1)), true, 2);
    state.SetIterationTime(time.total * population / 1e6);
    total += time.total;
    collecting += time.collecting;
  }
  state.SetItemsProcessed(state.iterations() * population);
  state.counters["us_per_removal"] = total / static_cast<double>(state.iterations());
  state.counters["us_garbage_pass"] = collecting / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RemoveWithEightCollections)
    ->Args({10000, 10529})->Args({30000, 10529})->Args({100000, 10529})->Args({100000, 131071})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The database alone, no collection registered.
void BM_RemoveFromDatabaseAlone(benchmark::State& state) {
  const int population = static_cast<int>(state.range(0));
  double total = 0;
  for (auto _ : state) {
    const double perRemoval = RemoveAll(population, 10529, false, 2).total;
    state.SetIterationTime(perRemoval * population / 1e6);
    total += perRemoval;
  }
  state.SetItemsProcessed(state.iterations() * population);
  state.counters["us_per_removal"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RemoveFromDatabaseAlone)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Whether removal stays flat as the population grows: 10,000 and 100,000 entities with the eight
// collections, in turns so that both meet the same state of a shared machine; the time per
// removal of each (the target is at most 1.5 us) and their ratio (flat: at most 1.5).
void BM_RemovalFlatness(benchmark::State& state) {
  std::vector<double> small, large;
  for (auto _ : state) {
    small.push_back(RemoveAll(10000, 10529, true, 7).total);
    large.push_back(RemoveAll(100000, 10529, true, 7).total);
  }
  const auto median = [](std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
  };
  state.counters["us_10k"] = median(small);
  state.counters["us_100k"] = median(large);
  state.counters["ratio"] = median(large) / median(small);
}
BENCHMARK(BM_RemovalFlatness)->Unit(benchmark::kMillisecond)->Iterations(5);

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

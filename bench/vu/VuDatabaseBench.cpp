// The entity database with 100,000 entities: insertion with eight registered collections, removal
// (with them or alone) at 10,000 to 100,000 entities and its flatness as a ratio, look-up by id
// against a plain std::unordered_map in the same run (and, in one benchmark, in turns with it, as
// a ratio; BM_UnorderedMapFind says how the map is laid out), and one full walk. Insertion and removal are measured without announcements
// (SilentInsert, RemoveWithoutEvent): posting belongs to the message layer.
//
// Arguments: the database's bucket count (10529 as the program starts it, or 131071, sized for
// 100,000 entities), and for removal the population first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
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

// The plain map, the yardstick for Find. Its nodes are allocated as the entities are made, each
// followed by an entity-sized allocation of the heap, as a program keeping its own map of entities
// would have them: entities come and go one at a time, each with allocations of its own (its
// driver, its unit's data), and the map's nodes land among them. The database's index is a flat
// array of its own whatever the heap holds (and its entities come from pools of their own,
// VuNodePool.h), so this is the layout to compare it with; a map filled in one burst after every
// entity is made has its nodes packed into 3 MB of consecutive lines, a best case no program
// meets (PackedMap, reported beside it).
using EntityMap = std::unordered_map<uint64_t, VuEntity*>;

// The map and the heap allocations between its nodes, kept while the map is used.
struct InterleavedMap {
  EntityMap map;
  std::vector<std::unique_ptr<char[]>> between;
};

std::vector<VuEntity*> MakeEntitiesWithMap(const BenchLibrary& library, unsigned seed, InterleavedMap& interleaved) {
  interleaved.between.reserve(kEntityCount);
  return library.MakeEntities(kEntityCount, seed, [&interleaved](VuEntity* entity) {
    interleaved.map.emplace(MapKey(entity->Id()), entity);
    interleaved.between.push_back(std::make_unique<char[]>(sizeof(VuEntity)));
  });
}

EntityMap PackedMap(const std::vector<VuEntity*>& entities) {
  EntityMap map;
  for (VuEntity* entity : entities) map.emplace(MapKey(entity->Id()), entity);
  return map;
}

VuEntity* MapFind(const EntityMap& map, VU_ID id) {
  auto found = map.find(MapKey(id));
  return found == map.end() ? nullptr : found->second;
}

void BM_UnorderedMapFind(benchmark::State& state) {
  BenchLibrary library(10529);
  InterleavedMap interleaved;
  const EntityMap& map = interleaved.map;
  std::vector<VuEntity*> entities = MakeEntitiesWithMap(library, 4, interleaved);
  const std::vector<VU_ID> ids = ShuffledIds(entities);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MapFind(map, ids[next]));
    if (++next == ids.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  for (VuEntity* entity : entities) delete entity;
}
BENCHMARK(BM_UnorderedMapFind);

// Find and the plain map (interleaved with the entities as above, and packed) over the same
// population and the same shuffled ids, in turns of a few thousand look-ups so that all three
// meet the same state of a shared machine: each one's time per look-up and Find's ratio to each,
// "ratio" being the one against the packed map.
void BM_FindAgainstUnorderedMap(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchLibrary library(static_cast<unsigned>(state.range(0)));
  InterleavedMap interleaved;
  const EntityMap& map = interleaved.map;
  std::vector<VuEntity*> entities = MakeEntitiesWithMap(library, 4, interleaved);
  for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
  const EntityMap packed = PackedMap(entities);
  const std::vector<VU_ID> ids = ShuffledIds(entities);
  constexpr size_t kTurn = 4096;
  Clock::duration inDatabase{}, inMap{}, inPacked{};
  size_t next = 0;
  const auto turn = [&](const auto& find) {
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < kTurn; ++i) benchmark::DoNotOptimize(find(ids[(next + i) % ids.size()]));
    return Clock::now() - start;
  };
  for (auto _ : state) {
    inDatabase += turn([](VU_ID id) { return vuDatabase->Find(id); });
    inMap += turn([&map](VU_ID id) { return MapFind(map, id); });
    inPacked += turn([&packed](VU_ID id) { return MapFind(packed, id); });
    next = (next + kTurn) % ids.size();
  }
  const double lookups = static_cast<double>(state.iterations()) * kTurn;
  const auto perLookup = [lookups](Clock::duration span) {
    return std::chrono::duration<double, std::nano>(span).count() / lookups;
  };
  // The headline ratio is against the packed map, the harder yardstick; the interleaved one stays
  // beside it.
  state.counters["find_ns"] = perLookup(inDatabase);
  state.counters["packed_map_ns"] = perLookup(inPacked);
  state.counters["ratio"] = perLookup(inDatabase) / perLookup(inPacked);
  state.counters["interleaved_map_ns"] = perLookup(inMap);
  state.counters["ratio_interleaved"] = perLookup(inDatabase) / perLookup(inMap);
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

// A walk over a sparse hash table, as the campaign walks its emitter list: a few dozen entities
// in a table of thousands of buckets, against a walk over a vector of the same entities.
void BM_SparseHashWalk(benchmark::State& state) {
  BenchLibrary library(10529);
  std::vector<VuEntity*> entities = library.MakeEntities(static_cast<int>(state.range(0)), 6);
  VuHashTable table("sparse", 4099);
  for (VuEntity* entity : entities) {
    vuDatabase->SilentInsert(entity);
    table.Insert(entity);
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration walking{}, plain{};
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    VuHashIterator walk(&table);
    int count = 0;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) count += entity != nullptr;
    const Clock::time_point t1 = Clock::now();
    int plainCount = 0;
    for (VuEntity* entity : entities) plainCount += entity->VuState() == VU_MEM_ACTIVE;
    const Clock::time_point t2 = Clock::now();
    benchmark::DoNotOptimize(count + plainCount);
    walking += t1 - t0;
    plain += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["walk_ns"] = std::chrono::duration<double, std::nano>(walking).count() / n;
  state.counters["vector_ns"] = std::chrono::duration<double, std::nano>(plain).count() / n;
  table.Purge(true);
}
BENCHMARK(BM_SparseHashWalk)->Arg(40)->Arg(400);

}  // namespace

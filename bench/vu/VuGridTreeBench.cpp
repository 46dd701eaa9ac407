// Radius queries among 100,000 entities: the grid tree (100 rows, keys 0..65535 over a square of
// 1,000,000 ft, as the campaign builds its proximity lists) against a brute-force scan of every
// entity. Both count the entities within the radius. Argument: the radius in feet.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "VuBenchLibrary.h"

namespace {

// Fills one world with entities, then times two ways of answering the same radius queries. Both
// benchmarks seed their generator with 8 and draw x before y, so query n has the same centre in
// each, and both count with the same circle test. The timings therefore differ by how candidates
// are found. Building and tearing down the world stays outside the timed loops.
struct GridSetup {
  // The filter's step is 1,000,000 / 65535, about 15.26 ft for each key.
  GridSetup() : library(131071), filter(1000000.0f / 65535.0f) {
    grid = std::make_unique<VuGridTree>("prox", &filter, 100, 500000.0f, 500000.0f, false);
    grid->Register();
    entities = library.MakeEntities(kEntityCount, 6);
    for (VuEntity* entity : entities) vuDatabase->SilentInsert(entity);
  }
  ~GridSetup() {
    grid->Unregister();
    grid.reset();
  }
  // Members are destroyed in reverse order, so library and filter, whose address the tree was
  // given, outlive the tree.
  BenchLibrary library;
  BenchGridFilter filter;
  std::unique_ptr<VuGridTree> grid;
  std::vector<VuEntity*> entities;
};

// Compares squares to avoid a square root, ignores altitude and includes the edge: dx 3000, dy
// 4000 and radius 5000 give 25,000,000 on both sides, which counts.
bool Within(const VuEntity* entity, double x, double y, double radius) {
  const double dx = entity->XPos() - x;
  const double dy = entity->YPos() - y;
  return dx * dx + dy * dy <= radius * radius;
}

void BM_GridRadiusQuery(benchmark::State& state) {
  GridSetup setup;
  const double radius = static_cast<double>(state.range(0));
  std::mt19937 random(8);
  std::uniform_real_distribution<double> where(0.0, 1000000.0);
  for (auto _ : state) {
    const double x = where(random);
    const double y = where(random);
    // The iterator takes y before x, and in float; the exact decision is left to Within, which
    // uses the doubles.
    VuGridIterator near(setup.grid.get(), static_cast<float>(y), static_cast<float>(x), static_cast<float>(radius));
    int count = 0;
    for (VuEntity* e = near.GetFirst(); e != nullptr; e = near.GetNext()) count += Within(e, x, y, radius);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridRadiusQuery)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BruteForceRadiusQuery(benchmark::State& state) {
  GridSetup setup;
  const double radius = static_cast<double>(state.range(0));
  std::mt19937 random(8);
  std::uniform_real_distribution<double> where(0.0, 1000000.0);
  for (auto _ : state) {
    const double x = where(random);
    const double y = where(random);
    int count = 0;
    for (const VuEntity* e : setup.entities) count += Within(e, x, y, radius);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BruteForceRadiusQuery)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

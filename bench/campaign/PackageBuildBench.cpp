// Strike packages built by team 1's air tasking manager, on the sample theater (a SAM site on the
// straight way to the refinery) and on a 256 x 256 theater with 40 SAM sites (made in the set-up:
// the sample's cells tiled two by two through the cell file's encoder and decoder, the refinery
// moved to the far corner, the sites spread over the map). Each build records the grid path
// searches it makes (the path search's observer); the same searches are then replayed alone, in
// the same iteration, and timed apart. Reported per theater: builds per second (items rate, the
// manual time is the builds'), searches per build, the replay's share and "build_per_search", the
// build's time over its searches' (goal: at most 3). Repeated; min, median and max are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "SampleStrike.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/units/air/Package.h"

namespace {

constexpr int kRepetitions = 5;
constexpr int kBuilds = 40;
constexpr int kBigSize = 256;
constexpr int kBigSites = 40;

struct Search {
  GridIndex x1, y1, x2, y2;
  PathRequest request;
};

std::string Folder() { return FreshBenchFolder("calix_package_bench"); }

// The sample's 128 x 128 cells, tiled into a 256 x 256 grid.
void TileTheater() {
  TheaterCellFile file;
  file.width = file.height = kBigSize;
  file.cells.resize(static_cast<size_t>(kBigSize) * kBigSize);
  const int w = GridWidth(), h = GridHeight();
  for (int y = 0; y < kBigSize; ++y) {
    for (int x = 0; x < kBigSize; ++x) {
      file.cells[static_cast<size_t>(y) * kBigSize + x] = *GetCellPointer(static_cast<GridIndex>(x % w), static_cast<GridIndex>(y % h));
    }
  }
  const std::vector<uint8_t> bytes = EncodeTheaterCells(file);
  TheaterCellFile decoded;
  std::string error;
  if (DecodeTheaterCells(bytes.data(), bytes.size(), &decoded, &error)) SetTheaterCells(std::move(decoded));
}

struct StrikeWorld {
  std::unique_ptr<SampleStrike> world;
  AirTaskingManagerClass* manager = nullptr;
  MissionRequestClass request;
  std::string problem;

  explicit StrikeWorld(bool big) : world(std::make_unique<SampleStrike>(CALIX_SAMPLE_DATA, Folder())) {
    problem = world->Problem();
    if (!problem.empty()) return;
    if (big) {
      TileTheater();
      world->Refinery()->SetGridLocation(236, 236);
      // Five rows of eight sites across the map, a few launchers each.
      for (int i = 0; i < kBigSites; ++i) {
        world->PlaceSam(static_cast<GridIndex>(28 + (i % 8) * 28 + (i / 8 % 2) * 14), static_cast<GridIndex>(40 + (i / 8) * 40),
                        1 + i % 3);
      }
    } else {
      world->PlaceSam(57, 58);
    }
    TheCampaign.RebuildGridMap(1);
    TheCampaign.RebuildGridMap(2);
    manager = GetTeamAirTaskingManager(1);
    if (manager == nullptr) {
      problem = "team 1 has no air tasking manager";
      return;
    }
    BuildTeamAirLists();
    manager->DoCalculations();
    request = world->StrikeRequest();
    request.priority = 200;
  }

  // The package just built, taken from the manager and destroyed.
  void Unbuild() {
    std::vector<PackageClass*> packages;
    VuListIterator walk(manager->PackageList());
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (auto* package = dynamic_cast<PackageClass*>(entity); package != nullptr) packages.push_back(package);
    }
    for (PackageClass* package : packages) {
      manager->PackageList()->Remove(package);
      DestroyPackage(package);
    }
  }
};

void BM_StrikePackage(benchmark::State& state) {
  const bool big = state.range(0) != 0;
  StrikeWorld strike(big);
  if (!strike.problem.empty()) {
    state.SkipWithError(strike.problem.c_str());
    return;
  }
  std::vector<Search> searches;
  SetGridPathObserver([&](GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2, const PathRequest& request) {
    searches.push_back({x1, y1, x2, y2, request});
  });
  using Clock = std::chrono::steady_clock;
  double buildSeconds = 0, searchSeconds = 0;
  int64_t searchCount = 0, built = 0;
  for (auto _ : state) {
    searches.clear();
    MissionRequestClass request = strike.request;
    const auto t0 = Clock::now();
    const int result = strike.manager->BuildPackageForRequest(request);
    const auto t1 = Clock::now();
    built += result == 3 ? 1 : 0;
    strike.Unbuild();
    const std::vector<Search> replay = std::move(searches);
    searches.clear();
    const auto t2 = Clock::now();
    for (const Search& s : replay) {
      CampPath path;
      benchmark::DoNotOptimize(GetGridPath(&path, s.x1, s.y1, s.x2, s.y2, s.request));
    }
    const auto t3 = Clock::now();
    searches.clear();
    const double build = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(build);
    buildSeconds += build;
    searchSeconds += std::chrono::duration<double>(t3 - t2).count();
    searchCount += static_cast<int64_t>(replay.size());
  }
  SetGridPathObserver({});
  const auto n = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["built"] = static_cast<double>(built) / n;
  state.counters["searches_per_build"] = static_cast<double>(searchCount) / n;
  state.counters["search_us_per_build"] = searchSeconds / n * 1e6;
  state.counters["build_per_search"] = searchSeconds > 0 ? buildSeconds / searchSeconds : 0.0;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_StrikePackage)
    ->ArgName("big")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kBuilds)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

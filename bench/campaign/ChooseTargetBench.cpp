// A ground unit's target choice (ChooseTarget, once per unit as each update runs it) for 500 and
// 2,000 armour battalions of both sides spread over the sample theater's land, the enemies found
// through the proximity grid against a scan of every real unit that works out each one's distance
// (the same units, the same choice), in turns in the same run; and the search alone (the units
// within reach, found both ways; "within" is how many a battalion has). Reported per sweep over
// all the battalions: grid_us and scan_us (microseconds) and their ratio scan/grid; each benchmark
// repeats and min, median and max are given. Goal: at least 5x at 2,000 units, never slower at 500.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "campaign/Campaign.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/units/Battalion.h"
#include "campaign/units/GroundUnit.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kRepetitions = 7;
constexpr int kArmorBattalionClass = 21;  // classes.txt

const std::string& Folder() {
  static const std::string folder = FreshBenchFolder("calix_choose_target_bench");
  return folder;
}

SampleCampaign& Sample() { return BenchSample(Folder()); }

// The sample loaded with n more battalions on random land cells, the sides alternating.
std::vector<BattalionClass*> Battalions(int n) {
  std::vector<BattalionClass*> made;
  platform::Srand(5);
  if (TheCampaign.LoadScenarioData(GameType::campaign, "Save0") != 1) return made;
  std::mt19937 random(static_cast<unsigned>(n));
  std::uniform_int_distribution<int> cell(0, GridWidth() - 1);
  while (static_cast<int>(made.size()) < n) {
    const auto x = static_cast<GridIndex>(cell(random)), y = static_cast<GridIndex>(cell(random));
    if (GetGroundCover(x, y) == 0) continue;
    BattalionClass* unit = NewBattalion(static_cast<uint16_t>(kArmorBattalionClass + 100), nullptr);
    unit->SetOwner(static_cast<uint8_t>(1 + made.size() % 2));
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    vuDatabase->Insert(unit);
    made.push_back(unit);
  }
  return made;
}

double Sweep(const std::vector<BattalionClass*>& units, ContactScan scan) {
  const auto began = std::chrono::steady_clock::now();
  for (BattalionClass* unit : units) {
    unit->ClearUpdated();
    benchmark::DoNotOptimize(ChooseUnitTarget(unit, scan));
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
}

void BM_ChooseTarget(benchmark::State& state) {
  if (!Sample().Ready()) {
    state.SkipWithError("the sample cannot be read");
    return;
  }
  const std::vector<BattalionClass*> units = Battalions(static_cast<int>(state.range(0)));
  if (units.empty()) {
    state.SkipWithError("the sample campaign does not load");
    return;
  }
  double grid = 0, scan = 0;
  int64_t sweeps = 0;
  bool same = true;
  for (auto _ : state) {
    grid += Sweep(units, ContactScan::grid);
    std::vector<VU_ID> targets;
    for (const BattalionClass* unit : units) targets.push_back(unit->GetTargetId());
    scan += Sweep(units, ContactScan::allUnits);
    for (size_t i = 0; i < units.size(); ++i) same &= units[i]->GetTargetId() == targets[i];
    ++sweeps;
  }
  if (!same) state.SkipWithError("the two scans chose differently");
  state.counters["grid_us"] = grid / static_cast<double>(sweeps);
  state.counters["scan_us"] = scan / static_cast<double>(sweeps);
  state.counters["ratio"] = grid > 0 ? scan / grid : 0;
  EndCampaign();
}

// The search alone: the real units within each battalion's reach, found both ways.
void BM_FindContacts(benchmark::State& state) {
  if (!Sample().Ready()) {
    state.SkipWithError("the sample cannot be read");
    return;
  }
  const std::vector<BattalionClass*> units = Battalions(static_cast<int>(state.range(0)));
  if (units.empty()) {
    state.SkipWithError("the sample campaign does not load");
    return;
  }
  double grid = 0, scan = 0;
  int64_t sweeps = 0, found = 0;
  bool same = true;
  for (auto _ : state) {
    for (const ContactScan way : {ContactScan::grid, ContactScan::allUnits}) {
      const auto began = std::chrono::steady_clock::now();
      int64_t count = 0;
      for (BattalionClass* unit : units) count += CountContactCandidates(unit, way);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
      (way == ContactScan::grid ? grid : scan) += us;
      if (way == ContactScan::grid) found = count;
      same &= count == found;
    }
    ++sweeps;
  }
  if (!same) state.SkipWithError("the two scans found different units");
  state.counters["grid_us"] = grid / static_cast<double>(sweeps);
  state.counters["scan_us"] = scan / static_cast<double>(sweeps);
  state.counters["ratio"] = grid > 0 ? scan / grid : 0;
  state.counters["within"] = static_cast<double>(found) / static_cast<double>(units.size());
  EndCampaign();
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_ChooseTarget)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FindContacts)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);

}  // namespace

// A ground unit's target choice (ChooseTarget, once per unit as each update runs it) for 500 and
// 2,000 armour battalions of both sides, the enemies found through the proximity grid against a
// scan of every real unit that works out each one's distance (the same units, the same choice), in
// turns in the same run; and the search alone (the units within reach, found both ways; "within"
// is how many a battalion has). Two theaters side by side: the sample's (128 x 128 cells, the
// battalions on random land cells) and one of a real campaign's size built in memory (1,000 x
// 1,000 cells of about a kilometre, the proximity grid sized from it as loading sizes it, the
// battalions spread as an order of battle spreads them: across the theater's width, each side's
// thinning out with the distance behind the front line through the middle). Reported per sweep
// over all the battalions: grid_us and scan_us (microseconds) and their ratio scan/grid; each
// benchmark repeats and min, median and max are given. Goal: at least 5x at 2,000 units, never
// slower at 500. The tanks are armed (the sample's are not), so that contacts weigh what they
// would; "chose" counts the battalions that chose a target, "differ" those whose choice differs
// between the two walks: ties keep the target met first and the walks meet the units in
// different orders, and a sweep's sightings are left for the next one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundUnit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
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

// The sample's tanks carry no weapons, which would leave every contact weighing nothing: here they
// are armed with twenty bombs on their first hardpoint, as a real order of battle's tanks are.
void ArmTheTanks(const BattalionClass& battalion) {
  constexpr int16_t kBomb = 11;  // classes.txt: the fighter's bomb, which reaches ground targets
  auto* vehicle = const_cast<VehicleClassData*>(GetVehicleData(battalion.GetSlotVehicleType(0)));
  if (vehicle == nullptr) return;
  vehicle->Weapon[0] = kBomb;
  vehicle->Weapons[0] = 20;
}

enum Theater { kSample = 0, kRealSize = 1 };
constexpr int16_t kRealCells = 1000;
// The mean depth of a side's units behind the front (cells): most stand within a few tens of
// kilometres of it.
constexpr double kMeanDepthCells = 40.0;

const char* TheaterName(int theater) { return theater == kRealSize ? "real 1000x1000" : "sample 128x128"; }

// The sample loaded with n more battalions, the sides alternating: on random land cells of the
// sample's theater, or over a theater of a real campaign's size (its lists made afresh for it).
std::vector<BattalionClass*> Battalions(int n, int theater) {
  std::vector<BattalionClass*> made;
  platform::Srand(5);
  if (TheCampaign.LoadScenarioData(GameType::campaign, "Save0") != 1) return made;
  if (theater == kRealSize) {
    DisposeCampaignLists();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kRealCells;
    InitCampaignLists();
  }
  std::mt19937 random(static_cast<unsigned>(n));
  std::uniform_int_distribution<int> cell(0, GridWidth() - 1);
  std::exponential_distribution<double> depth(1.0 / kMeanDepthCells);
  while (static_cast<int>(made.size()) < n) {
    const auto side = static_cast<uint8_t>(1 + made.size() % 2);
    auto x = static_cast<GridIndex>(cell(random)), y = static_cast<GridIndex>(cell(random));
    if (theater == kRealSize) {
      const double behind = std::min(depth(random), kRealCells / 2.0 - 1.0);
      y = static_cast<GridIndex>(kRealCells / 2 + (side == 1 ? -1 : 1) * static_cast<int>(behind));
    } else if (GetGroundCover(x, y) == 0) {
      continue;
    }
    BattalionClass* unit = NewBattalion(static_cast<uint16_t>(kArmorBattalionClass + 100), nullptr);
    unit->SetOwner(side);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    vuDatabase->Insert(unit);
    made.push_back(unit);
  }
  if (!made.empty()) ArmTheTanks(*made.front());
  SetWeaponFiguresKept(true);  // what was worked out before was for unarmed tanks
  return made;
}

// Each sweep starts from no targets, so that both walks see the same state.
double Sweep(const std::vector<BattalionClass*>& units, ContactScan scan) {
  for (BattalionClass* unit : units) unit->SetTarget(nullptr);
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
  const std::vector<BattalionClass*> units = Battalions(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  state.SetLabel(TheaterName(static_cast<int>(state.range(1))));
  if (units.empty()) {
    state.SkipWithError("the sample campaign does not load");
    return;
  }
  double grid = 0, scan = 0;
  int64_t sweeps = 0;
  int64_t chose = 0, differ = 0;
  for (auto _ : state) {
    grid += Sweep(units, ContactScan::grid);
    std::vector<VU_ID> targets;
    for (const BattalionClass* unit : units) targets.push_back(unit->GetTargetId());
    scan += Sweep(units, ContactScan::allUnits);
    for (size_t i = 0; i < units.size(); ++i) {
      chose += targets[i] != vuNullId ? 1 : 0;
      differ += units[i]->GetTargetId() != targets[i] ? 1 : 0;
    }
    ++sweeps;
  }
  // Per sweep: the battalions that chose a target, and those whose choice the two walks' orders
  // changed (ties keep the target met first).
  state.counters["chose"] = static_cast<double>(chose) / static_cast<double>(sweeps);
  state.counters["differ"] = static_cast<double>(differ) / static_cast<double>(sweeps);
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
  const std::vector<BattalionClass*> units = Battalions(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  state.SetLabel(TheaterName(static_cast<int>(state.range(1))));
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
    ->ArgsProduct({{500, 2000}, {kSample, kRealSize}})
    ->ArgNames({"units", "theater"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FindContacts)
    ->ArgsProduct({{500, 2000}, {kSample, kRealSize}})
    ->ArgNames({"units", "theater"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->ReportAggregatesOnly(true);

}  // namespace

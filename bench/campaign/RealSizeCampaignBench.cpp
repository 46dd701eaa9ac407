// The campaign left to itself for 24 campaign hours on a theater of a real campaign's size, run
// headless as the sample's run is (CampaignPasses.h). The theater is made in the set-up on top of
// the sample and saved as a scenario through the campaign's own writers, then each repetition
// loads it as a player's game would be loaded:
// - the cells: 1,000 x 1,000, the sample's 128 x 128 tiled (written as the theater's cell file,
//   so that loading sizes every list and grid from it);
// - the objectives: the sample's fifteen and their links copied into each of the 8 x 8 tiles,
//   each tile's towns linked to its neighbours' along the roads; the tiles north of the front
//   (row 512) are the first country's, those south of it the second's;
// - the armies: 500 armour brigades of four battalions (2,000 battalions) spread as an order of
//   battle spreads them, across the theater's width and thinning out with the distance behind the
//   front, ten brigades to a division;
// - the air forces: 40 squadrons, 20 a side, each at an airbase of its own side.
// Reported: campaign_s_per_s (campaign seconds per wall second; the goal is at least 1024),
// cpu_ms_per_hour (the CPU of every thread per campaign hour), peak_mb (the process's peak
// resident memory) and resident_mb (after the run), and the counts of what was loaded. Beside it,
// in the same run, the sample's own day run the same way (the sample's saved game as it is): the
// baseline the real size's figures compare with (its campaign_s_per_s over the real size's, its
// cpu_ms_per_hour under the real size's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "CampaignPasses.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "campaign/units/ground/GroundUnit.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kCells = 1000;
constexpr int kSampleCells = 128;  // tools/mkdata
constexpr int kTile = 128;
constexpr int kTiles = (kCells + kTile - 1) / kTile;
constexpr int kFront = kTiles / 2 * kTile;  // between the fourth and the fifth row of tiles
constexpr int kBrigades = 500, kBattalionsPerBrigade = 4, kBrigadesPerDivision = 10;
constexpr int kSquadronsPerSide = 20;
constexpr double kMeanDepthCells = 40.0;
constexpr double kHours = 24.0;
constexpr int kRepetitions = 5;
// classes.txt: the armour brigade, the armour battalion, the squadron.
constexpr uint16_t kBrigadeType = 535 + 100, kBattalionType = 21 + 100, kSquadronType = 19 + 100;
// The sample's objectives (tools/mkdata): the town on the west road, the city at the junction,
// the two airbases.
constexpr int kWestTown = 5, kJunctionCity = 3, kAirbases[] = {0, 14};
constexpr const char* kScenario = "RealSize";

const std::string& Folder() {
  static const std::string folder = FreshBenchFolder("calix_real_size_bench");
  return folder;
}

SampleCampaign& Sample() { return BenchSample(Folder()); }

uint8_t SideOfRow(int y) { return y < kFront ? 1 : 2; }

// The sample's cells tiled over the real size, written as the theater's cell file.
bool WriteTiledCells() {
  TheaterCellFile file;
  file.width = file.height = kCells;
  file.cells.resize(static_cast<size_t>(kCells) * kCells);
  const int w = GridWidth(), h = GridHeight();
  for (int y = 0; y < kCells; ++y) {
    for (int x = 0; x < kCells; ++x) {
      file.cells[static_cast<size_t>(y) * kCells + x] = GetCellByte(static_cast<GridIndex>(x % w), static_cast<GridIndex>(y % h));
    }
  }
  const std::vector<uint8_t> bytes = EncodeTheaterCells(file);
  const std::string path = Folder() + "/" + TheCampaign.TheaterName + ".thr";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

std::vector<ObjectiveClass*> SampleObjectives() {
  std::vector<ObjectiveClass*> objectives;
  VuListIterator walk(AllObjList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (ObjectiveClass* objective = AsObjective(entity); objective != nullptr) objectives.push_back(objective);
  }
  // In the order of their ids, which is the order the sample made them in.
  std::sort(objectives.begin(), objectives.end(), [](const ObjectiveClass* a, const ObjectiveClass* b) { return a->Id() < b->Id(); });
  return objectives;
}

// Ground costs by the straight distance between the two, for the links between tiles.
std::array<uint8_t, kMovementTypes> DistanceCosts(const ObjectiveClass* a, const ObjectiveClass* b) {
  int16_t ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  const auto cost = static_cast<uint8_t>(std::min(254L, std::lround(std::hypot(ax - bx, ay - by))));
  std::array<uint8_t, kMovementTypes> costs{};
  costs.fill(cost);
  costs[MoveNaval] = ObjectiveLink::kImpassable;
  return costs;
}

void Link(ObjectiveClass* a, ObjectiveClass* b) {
  a->AddLink(b->Id(), DistanceCosts(a, b));
  b->AddLink(a->Id(), DistanceCosts(b, a));
}

// The sample's objectives copied into every tile but the first (which keeps the sample's own);
// each tile's objectives indexed as the sample's are.
std::vector<std::vector<ObjectiveClass*>> TileObjectives() {
  const std::vector<ObjectiveClass*> sample = SampleObjectives();
  std::map<VU_ID, size_t> index;
  for (size_t i = 0; i < sample.size(); ++i) index[sample[i]->Id()] = i;
  std::vector<std::vector<ObjectiveClass*>> tiles(static_cast<size_t>(kTiles * kTiles));
  tiles[0] = sample;
  for (int tile = 1; tile < kTiles * kTiles; ++tile) {
    const int dx = tile % kTiles * kTile, dy = tile / kTiles * kTile;
    std::vector<ObjectiveClass*>& made = tiles[static_cast<size_t>(tile)];
    for (const ObjectiveClass* original : sample) {
      auto* copy = new ObjectiveClass(original->Type());
      int16_t x = 0, y = 0;
      original->GetLocation(&x, &y);
      copy->SetGridLocation(static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
      copy->SetOwner(SideOfRow(y + dy));
      copy->SetHomeOwner(SideOfRow(y + dy));
      copy->SetNameIndex(original->GetNameIndex());
      copy->SetObjectivePriority(original->GetObjectivePriority());
      vuDatabase->Insert(copy);
      made.push_back(copy);
    }
    for (size_t i = 0; i < sample.size(); ++i) {
      const ObjectiveClass* original = sample[i];
      if (const auto parent = index.find(original->GetParentId()); parent != index.end()) {
        made[i]->SetParentId(made[parent->second]->Id());
      }
      for (int l = 0; l < original->NumLinks(); ++l) {
        const ObjectiveLink* link = original->GetLink(l);
        if (const auto to = index.find(link->id); link != nullptr && to != index.end()) {
          made[i]->AddLink(made[to->second]->Id(), link->costs);
        }
      }
    }
  }
  for (int tile = 0; tile < kTiles * kTiles; ++tile) {
    const int tx = tile % kTiles, ty = tile / kTiles;
    std::vector<ObjectiveClass*>& here = tiles[static_cast<size_t>(tile)];
    if (tx + 1 < kTiles) Link(here[kJunctionCity], tiles[static_cast<size_t>(tile + 1)][kWestTown]);
    if (ty + 1 < kTiles) Link(here[kJunctionCity], tiles[static_cast<size_t>(tile + kTiles)][kJunctionCity]);
  }
  return tiles;
}

// A cell of land on the side's own ground, at a depth behind the front drawn as an order of
// battle spreads its units.
std::pair<GridIndex, GridIndex> PlaceBehindFront(uint8_t side, std::mt19937& random) {
  std::uniform_int_distribution<int> across(0, kCells - 1);
  std::exponential_distribution<double> depth(1.0 / kMeanDepthCells);
  for (;;) {
    const auto behind = static_cast<int>(std::min(depth(random), kCells / 2.0 - 2.0));
    const auto x = static_cast<GridIndex>(across(random));
    const auto y = static_cast<GridIndex>(side == 1 ? kFront - 1 - behind : kFront + behind);
    if (GetGroundCover(x, y) != 0) return {x, y};
  }
}

void AddArmies(std::mt19937& random) {
  for (int b = 0; b < kBrigades; ++b) {
    const auto side = static_cast<uint8_t>(1 + b % 2);
    const auto [x, y] = PlaceBehindFront(side, random);
    BrigadeClass* brigade = NewBrigade(kBrigadeType);
    brigade->SetDivisionValue(1 + b / 2 / kBrigadesPerDivision);
    brigade->SetOwner(side);
    brigade->SetGridLocation(x, y);
    for (int n = 0; n < kBattalionsPerBrigade; ++n) {
      BattalionClass* battalion = NewBattalion(kBattalionType, brigade);
      battalion->SetOwner(side);
      battalion->SetGridLocation(static_cast<GridIndex>(std::min(kCells - 1, x + n % 2)), static_cast<GridIndex>(std::min(kCells - 1, y + n / 2)));
      battalion->InitRoster();
      vuDatabase->Insert(battalion);
    }
    brigade->InitRoster();
    vuDatabase->Insert(brigade);
  }
}

void AddAirForces(const std::vector<std::vector<ObjectiveClass*>>& tiles) {
  const UnitBuilder builder = GetUnitBuilder(UnitKindOf(2, 3));
  if (builder.make == nullptr) return;
  int made[3] = {0, 0, 0};
  for (const std::vector<ObjectiveClass*>& tile : tiles) {
    for (const int airbase : kAirbases) {
      const ObjectiveClass* base = tile[static_cast<size_t>(airbase)];
      const uint8_t side = base->GetOwner();
      if (side < 1 || side > 2 || made[side] >= kSquadronsPerSide) continue;
      UnitClass* unit = builder.make(kSquadronType, nullptr);
      int16_t x = 0, y = 0;
      base->GetLocation(&x, &y);
      unit->SetOwner(side);
      unit->SetGridLocation(x, y);
      unit->InitRoster();
      if (SquadronClass* squadron = AsSquadron(unit); squadron != nullptr) {
        squadron->SetUnitAirbase(base->Id());
        squadron->InitPilots();
      }
      vuDatabase->Insert(unit);
      ++made[side];
    }
  }
}

// The scenario of the real size saved in the bench's folder; false when it cannot be made.
bool MakeRealSizeScenario() {
  if (!Sample().Ready() || !LoadForPasses("Save0") || !WriteTiledCells()) return false;
  EndCampaign();
  // Loaded again, the theater opens at its new size.
  if (!LoadForPasses("Save0") || GridWidth() != kCells) return false;
  std::mt19937 random(1000);
  const std::vector<std::vector<ObjectiveClass*>> tiles = TileObjectives();
  AddArmies(random);
  AddAirForces(tiles);
  TheCampaign.RebuildGridMap(1);
  const bool saved = TheCampaign.SaveCampaign(GameType::campaign, kScenario, 1) == 1;
  EndCampaign();
  return saved;
}

struct Counts {
  int objectives = 0, battalions = 0, brigades = 0, squadrons = 0;
};

Counts Count() {
  Counts counts;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* camp = dynamic_cast<CampBaseClass*>(entity);
    if (camp == nullptr) continue;
    if (camp->IsObjective()) ++counts.objectives;
    counts.battalions += dynamic_cast<BattalionClass*>(entity) != nullptr ? 1 : 0;
    counts.brigades += dynamic_cast<BrigadeClass*>(entity) != nullptr ? 1 : 0;
    counts.squadrons += dynamic_cast<SquadronClass*>(entity) != nullptr ? 1 : 0;
  }
  return counts;
}

// A day of the named saved game, loaded afresh for each repetition, on a theater of the width.
void RunDays(benchmark::State& state, const char* name, int width) {
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    if (!LoadForPasses(name) || GridWidth() != width) {
      state.SkipWithError("the saved game does not load");
      return;
    }
    const Counts counts = Count();
    state.counters["objectives"] = counts.objectives;
    state.counters["battalions"] = counts.battalions;
    state.counters["brigades"] = counts.brigades;
    state.counters["squadrons"] = counts.squadrons;
    StartPasses();
    const double began = CpuSeconds();
    const double seconds = PassHours(kHours);
    cpu += CpuSeconds() - began;
    StopPasses();
    state.SetIterationTime(seconds);
    wall += seconds;
    state.counters["resident_mb"] = ResidentMB();
    EndCampaign();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["campaign_s_per_s"] = wall > 0 ? kHours * 3600 * n / wall : 0;
  state.counters["cpu_ms_per_hour"] = cpu * 1000 / (kHours * n);
  state.counters["peak_mb"] = PeakResidentMB();
}

void BM_RealSizeCampaignDay(benchmark::State& state) {
  static const bool made = MakeRealSizeScenario();
  if (!made) {
    state.SkipWithError("the real-size scenario cannot be made");
    return;
  }
  RunDays(state, kScenario, kCells);
}

// The baseline: the sample's own theater and forces, its day run the same way.
void BM_SampleCampaignDay(benchmark::State& state) {
  if (!Sample().Ready()) {
    state.SkipWithError("the sample cannot be read");
    return;
  }
  RunDays(state, "Save0", kSampleCells);
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// One timed day per repetition, with the spread of the repetitions.
void OneDayEach(benchmark::internal::Benchmark* b) {
  b->Iterations(1)
      ->UseManualTime()
      ->Repetitions(kRepetitions)
      ->ComputeStatistics("min", Min)
      ->ComputeStatistics("max", Max)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SampleCampaignDay)->Apply(OneDayEach);
BENCHMARK(BM_RealSizeCampaignDay)->Apply(OneDayEach);

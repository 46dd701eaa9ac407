// Route searches on 256 x 256 and 1024 x 1024 theaters with lakes and a road net: ours with the
// iteration cap off and on (the game's 2000), against Boost's astar_search on the same costs and
// estimate. Searches per second are the items rate; "expanded" is nodes taken per search.
// BM_CompletedTripsAgainstBoost takes the trips our search completes under the game's cap and
// runs them in turns with Boost's: microseconds per trip of each and the ratio (the target: at
// least Boost's speed); "completed" is the share of the trips that end with the whole path.
// Boost's per-vertex initialisation, which astar_search does over the whole graph before every
// search, is timed apart ("boost_init_us"): Boost searches with astar_search_no_init over property
// maps filled afresh outside the timing, so "speed_vs_boost" compares the searches alone,
// "speed_vs_boost_with_init" with it. Both expand the same nodes but for the order of equally
// good ones: "expanded" counts the nodes ours takes after the start, "boost_examined" the vertices
// Boost examines, the start among them.
//
// Each benchmark sets up its own world: the synthetic theaters have no objectives, and the sample
// theater's world (its cells, objectives and lists) is taken down after its benchmark.
//
// BM_SampleTheaterTrips runs the sample theater's real trips: between the two ends of every link
// of its objective network, for every movement type, as the campaign prices its links (slot 0
// wheeled on roads; threats ignored), with the campaign's objective lists in place (junctions and
// bridges). It says which share ends with the whole path, which partial (and why: the node pool
// filled, no way on, the 96 steps), and how a tighter admissible estimate does on the same trips:
// the cheapest step of the movement type on the theater (straight and diagonal) times the octile
// distance, against the game's weighted grid distance (0.75 a cell on roads, 3 on the ground, 4 in
// the air: more than the cheapest step, so the search settles for good paths quickly rather than
// proving the best). Printed once as a table; the counters give the totals.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "VuBenchLibrary.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;

struct Trip {
  int x1, y1, x2, y2;
};

// A theater of mixed cover with lakes and a road every 16 cells both ways, its cost graph for
// wheeled units following roads, and trips of up to 60 cells between land cells.
struct Theater {
  int size = 0;
  Graph graph;
  std::vector<Trip> trips;

  explicit Theater(int cells) : size(cells) {
    std::mt19937 random(static_cast<unsigned>(cells));
    std::uniform_int_distribution<int> pick(0, 99);
    TheaterCellFile file{static_cast<uint16_t>(cells), static_cast<uint16_t>(cells),
                         std::vector<uint8_t>(static_cast<size_t>(cells) * cells)};
    for (int x = 0; x < cells; ++x) {
      for (int y = 0; y < cells; ++y) {
        const bool lake = std::hypot((x % 64) - 40, (y % 64) - 24) < 7;
        const bool road = x % 16 == 3 || y % 16 == 5;
        file.cells[static_cast<size_t>(x) * cells + y] =
            MakeCell(lake && !road ? 0 : 1 + pick(random) % 7, pick(random) % 4, road, false);
      }
    }
    SetTheaterCells(std::move(file));
    graph = Graph(static_cast<size_t>(cells) * cells);
    for (int x = 0; x < cells; ++x) {
      for (int y = 0; y < cells; ++y) {
        for (int i = 0; i < 8; ++i) {
          const int nx = x + kOctantDx[static_cast<size_t>(i)], ny = y + kOctantDy[static_cast<size_t>(i)];
          if (nx < 0 || ny < 0 || nx >= cells || ny >= cells) continue;
          const float cost = GetCellCost(static_cast<GridIndex>(nx), static_cast<GridIndex>(ny), MoveWheeled,
                                         CellCostFlag::roads, i);
          if (cost <= kImpassableCost) boost::add_edge(Vertex(x, y), Vertex(nx, ny), cost, graph);
        }
      }
    }
    std::uniform_int_distribution<int> place(1, cells - 1), hop(-60, 60);
    while (trips.size() < 64) {
      const int x1 = place(random), y1 = place(random);
      const int x2 = std::clamp(x1 + hop(random), 1, cells - 1), y2 = std::clamp(y1 + hop(random), 1, cells - 1);
      const auto land = [](int x, int y) {
        return GetCellCost(static_cast<GridIndex>(x), static_cast<GridIndex>(y), MoveWheeled, CellCostFlag::roads,
                           kSameCell) <= kImpassableCost;
      };
      if (land(x1, y1) && land(x2, y2)) trips.push_back({x1, y1, x2, y2});
    }
  }
  size_t Vertex(int x, int y) const { return static_cast<size_t>(x) * size + y; }
};

// Takes the sample world down, when it is up (see SampleWorld).
void EndSampleWorld();

// Makes the theater of the size current, with no other benchmark's world left around it: the
// cell grid is one per program, so switching sizes builds the other again, and the sample's
// objectives and lists go (cells near objectives cost more to price).
Theater& Use(int cells) {
  static std::unique_ptr<Theater> current;
  EndSampleWorld();
  if (current == nullptr || current->size != cells || GridWidth() != cells || GridHeight() != cells) {
    current.reset();
    current = std::make_unique<Theater>(cells);
  }
  return *current;
}

void Ours(benchmark::State& state, int maxSearch) {
  Theater& theater = Use(static_cast<int>(state.range(0)));
  if (GetPathSearch() == nullptr) CreatePathSearch();
  const PathRequest request{.movementType = MoveWheeled, .flags = CellCostFlag::roads, .maxSearch = maxSearch};
  size_t i = 0;
  int64_t expanded = 0, found = 0;
  CampPath path;
  for (auto _ : state) {
    const Trip& t = theater.trips[i++ % theater.trips.size()];
    const int result = GetGridPath(&path, static_cast<GridIndex>(t.x1), static_cast<GridIndex>(t.y1),
                                   static_cast<GridIndex>(t.x2), static_cast<GridIndex>(t.y2), request);
    found += result == 1 ? 1 : 0;
    expanded += GetPathSearch()->LastExpanded();
    benchmark::DoNotOptimize(path);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["expanded"] = benchmark::Counter(static_cast<double>(expanded) / static_cast<double>(state.iterations()));
  state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

struct Found {};

// The estimate our grid search uses for wheeled units on roads, toward the trip's end.
struct Heuristic : boost::astar_heuristic<Graph, float> {
  int size = 0;
  GridIndex goalX = 0, goalY = 0;
  float operator()(size_t v) const {
    const auto x = static_cast<GridIndex>(v / static_cast<size_t>(size)), y = static_cast<GridIndex>(v % static_cast<size_t>(size));
    return 0.75f * GridDistance(x, y, goalX, goalY);
  }
};

struct Visitor : boost::default_astar_visitor {
  size_t goal = 0;
  int64_t* count = nullptr;
  void examine_vertex(size_t v, const Graph&) {
    ++*count;
    if (v == goal) throw Found{};
  }
};

// Boost's per-vertex state of a search.
struct BoostMaps {
  explicit BoostMaps(size_t vertices) : predecessor(vertices), distance(vertices), rank(vertices), color(vertices) {}
  std::vector<size_t> predecessor;
  std::vector<float> distance, rank;
  std::vector<boost::default_color_type> color;
};

// What astar_search does to every vertex of the graph before each search (ours needs nothing of
// the kind): timed apart, so that the search is compared with ours alone.
void BoostInitialise(BoostMaps& maps) {
  std::fill(maps.color.begin(), maps.color.end(), boost::white_color);
  std::fill(maps.distance.begin(), maps.distance.end(), std::numeric_limits<float>::max());
  std::fill(maps.rank.begin(), maps.rank.end(), std::numeric_limits<float>::max());
  std::iota(maps.predecessor.begin(), maps.predecessor.end(), size_t{0});
}

// The trip's goal as Boost's search sees it: the distance estimate and the visitor that stops at
// the goal, counting what it examined.
Heuristic GoalHeuristic(const Theater& theater, const Trip& t) {
  Heuristic heuristic;
  heuristic.size = theater.size;
  heuristic.goalX = static_cast<GridIndex>(t.x2);
  heuristic.goalY = static_cast<GridIndex>(t.y2);
  return heuristic;
}

Visitor GoalVisitor(Theater& theater, const Trip& t, int64_t* examined) {
  Visitor visitor;
  visitor.goal = theater.Vertex(t.x2, t.y2);
  visitor.count = examined;
  return visitor;
}

// Boost's A* from the trip's start until it takes the goal, over maps BoostInitialise has made
// ready; the vertices it examined.
int64_t BoostSearchOnly(Theater& theater, const Trip& t, BoostMaps& maps) {
  const Heuristic heuristic = GoalHeuristic(theater, t);
  int64_t examined = 0;
  Visitor visitor = GoalVisitor(theater, t, &examined);
  const size_t start = theater.Vertex(t.x1, t.y1);
  maps.distance[start] = 0;
  maps.rank[start] = heuristic(start);
  try {
    boost::astar_search_no_init(theater.graph, start, heuristic, visitor, maps.predecessor.data(), maps.rank.data(),
                                maps.distance.data(), boost::get(boost::edge_weight, theater.graph), maps.color.data(),
                                boost::get(boost::vertex_index, theater.graph), std::less<float>(),
                                boost::closed_plus<float>(std::numeric_limits<float>::max()),
                                std::numeric_limits<float>::max(), 0.0f);
  } catch (const Found&) {
  }
  return examined;
}

// Boost's A* as astar_search runs it: every vertex initialised, then the search.
int64_t BoostSearch(Theater& theater, const Trip& t, std::vector<size_t>& predecessor, std::vector<float>& distance,
                    std::vector<float>& rank) {
  const Heuristic heuristic = GoalHeuristic(theater, t);
  int64_t examined = 0;
  Visitor visitor = GoalVisitor(theater, t, &examined);
  try {
    boost::astar_search(theater.graph, theater.Vertex(t.x1, t.y1), heuristic,
                        boost::predecessor_map(predecessor.data()).distance_map(distance.data()).rank_map(rank.data()).visitor(visitor));
  } catch (const Found&) {
  }
  return examined;
}

void Boost(benchmark::State& state) {
  Theater& theater = Use(static_cast<int>(state.range(0)));
  const size_t vertices = boost::num_vertices(theater.graph);
  std::vector<size_t> predecessor(vertices);
  std::vector<float> distance(vertices), rank(vertices);
  size_t i = 0;
  int64_t expanded = 0;
  for (auto _ : state) {
    expanded += BoostSearch(theater, theater.trips[i++ % theater.trips.size()], predecessor, distance, rank);
    benchmark::DoNotOptimize(distance);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["expanded"] = benchmark::Counter(static_cast<double>(expanded) / static_cast<double>(state.iterations()));
}

int OurSearch(const Trip& t, const PathRequest& request, CampPath* path) {
  return GetGridPath(path, static_cast<GridIndex>(t.x1), static_cast<GridIndex>(t.y1), static_cast<GridIndex>(t.x2),
                     static_cast<GridIndex>(t.y2), request);
}

// The trips our search completes under the game's cap.
std::vector<Trip> CompletedTrips(Theater& theater, const PathRequest& request) {
  CampPath path;
  std::vector<Trip> completed;
  for (const Trip& t : theater.trips) {
    if (OurSearch(t, request, &path) == 1) completed.push_back(t);
  }
  return completed;
}

// The completed trips one search after another, ours or Boost's alone (caches warm with one
// searcher's data only).
void BM_OurCompletedTrips(benchmark::State& state) {
  Theater& theater = Use(static_cast<int>(state.range(0)));
  if (GetPathSearch() == nullptr) CreatePathSearch();
  const PathRequest request{.movementType = MoveWheeled, .flags = CellCostFlag::roads};
  const std::vector<Trip> completed = CompletedTrips(theater, request);
  CampPath path;
  size_t i = 0;
  for (auto _ : state) {
    OurSearch(completed[i++ % completed.size()], request, &path);
    benchmark::DoNotOptimize(path);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_BoostCompletedTrips(benchmark::State& state) {
  Theater& theater = Use(static_cast<int>(state.range(0)));
  if (GetPathSearch() == nullptr) CreatePathSearch();
  const std::vector<Trip> completed =
      CompletedTrips(theater, PathRequest{.movementType = MoveWheeled, .flags = CellCostFlag::roads});
  const size_t vertices = boost::num_vertices(theater.graph);
  std::vector<size_t> predecessor(vertices);
  std::vector<float> distance(vertices), rank(vertices);
  size_t i = 0;
  for (auto _ : state) {
    BoostSearch(theater, completed[i++ % completed.size()], predecessor, distance, rank);
    benchmark::DoNotOptimize(distance);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CompletedTripsAgainstBoost(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Theater& theater = Use(static_cast<int>(state.range(0)));
  if (GetPathSearch() == nullptr) CreatePathSearch();
  const PathRequest request{.movementType = MoveWheeled, .flags = CellCostFlag::roads};
  CampPath path;
  const std::vector<Trip> completed = CompletedTrips(theater, request);
  BoostMaps maps(boost::num_vertices(theater.graph));
  Clock::duration ours{}, theirs{}, initialising{};
  int64_t trips = 0, expanded = 0, examined = 0;
  for (auto _ : state) {
    for (const Trip& t : completed) {
      const Clock::time_point t0 = Clock::now();
      OurSearch(t, request, &path);
      const Clock::time_point t1 = Clock::now();
      BoostInitialise(maps);
      const Clock::time_point t2 = Clock::now();
      examined += BoostSearchOnly(theater, t, maps);
      const Clock::time_point t3 = Clock::now();
      benchmark::DoNotOptimize(path);
      benchmark::DoNotOptimize(maps.distance);
      ours += t1 - t0;
      initialising += t2 - t1;
      theirs += t3 - t2;
      expanded += GetPathSearch()->LastExpanded();
      ++trips;
    }
  }
  const auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(trips);
  };
  state.counters["ours_us"] = us(ours);
  state.counters["boost_us"] = us(theirs);
  state.counters["boost_init_us"] = us(initialising);
  state.counters["speed_vs_boost"] = us(theirs) / us(ours);
  state.counters["speed_vs_boost_with_init"] = (us(theirs) + us(initialising)) / us(ours);
  state.counters["completed"] = static_cast<double>(completed.size()) / static_cast<double>(theater.trips.size());
  state.counters["expanded"] = static_cast<double>(expanded) / static_cast<double>(trips);
  state.counters["boost_examined"] = static_cast<double>(examined) / static_cast<double>(trips);
}

std::vector<uint8_t> SampleFile(const std::string& name) {
  std::ifstream in(std::string(CALIX_SAMPLE_DATA "/Campaign/Save/") + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const VuEntityType* SampleClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

struct SampleTrip {
  GridIndex x1, y1, x2, y2;
  int slot;  // the link cost slot: 0 wheeled on roads, else the movement type
};

PathRequest SlotRequest(int slot) {
  PathRequest request;
  request.movementType = slot == 0 ? MoveWheeled : slot;
  request.flags = (slot == 0 ? CellCostFlag::roads : 0) | CellCostFlag::ignoreThreats;
  return request;
}

// The sample theater, read through the campaign's own readers: its cells, its class table and its
// objectives in the entity library's database and the campaign's lists; and its link trips. Taken
// down again, lists, objectives and cells, when its benchmark ends.
struct SampleWorld {
  SampleWorld() {
    TheLogFile.SetEnabled(false);
    library = std::make_unique<BenchLibrary>(10529);
    gFolders.data = CALIX_SAMPLE_DATA;
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
    gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save";
    ResInit(nullptr);
    ClassTablesProblem problem;
    ok = ReadClassTables("Vortan4", gClassTables, &problem);
    ResExit();
    if (!ok) std::fprintf(stderr, "class tables: %s: %s\n", problem.message.c_str(), problem.detail.c_str());
    VuxSetClassEntryHook(SampleClassEntry);
    const std::vector<uint8_t> cells = SampleFile("Vortan4.thr");
    TheaterCellFile file;
    std::string error;
    ok = ok && DecodeTheaterCells(cells.data(), cells.size(), &file, &error);
    if (!ok) return;
    TheCampaign.TheaterSizeX = static_cast<int16_t>(file.width);
    TheCampaign.TheaterSizeY = static_cast<int16_t>(file.height);
    SetTheaterCells(std::move(file));
    InitBaseLists();
    InitCampaignLists();
    InitObjectiveProximityList();
    const std::vector<uint8_t> objectives = SampleFile("Save0.obj");
    ok = DecodeObjectivesFile(objectives.data(), objectives.size(), 85, "Save0.obj") > 0;
    if (!ok) std::fprintf(stderr, "objectives: %zu bytes refused\n", objectives.size());
    ForEachObjective([&](CampBaseClass* from) {
      for (int link = 0; link < from->NumLinks(); ++link) {
        const CampBaseClass* to = from->GetLinkedObjective(link);
        if (to == nullptr) continue;
        SampleTrip trip{};
        from->GetLocation(&trip.x1, &trip.y1);
        to->GetLocation(&trip.x2, &trip.y2);
        for (int slot = 0; slot < kMovementTypes; ++slot) {
          trip.slot = slot;
          trips.push_back(trip);
        }
      }
    });
  }
  ~SampleWorld() {
    DisposeObjectiveProximityList();
    DisposeCampaignLists();
    DisposeBaseLists();
    library.reset();
    VuxSetClassEntryHook(nullptr);
    FreeCellGrid();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  }
  SampleWorld(const SampleWorld&) = delete;
  SampleWorld& operator=(const SampleWorld&) = delete;

  std::unique_ptr<BenchLibrary> library;
  std::vector<SampleTrip> trips;
  bool ok = false;
};

// The sample world while a benchmark of the sample theater runs.
std::unique_ptr<SampleWorld>& CurrentSampleWorld() {
  static std::unique_ptr<SampleWorld> world;
  return world;
}

void EndSampleWorld() { CurrentSampleWorld().reset(); }

SampleWorld& UseSample() {
  std::unique_ptr<SampleWorld>& world = CurrentSampleWorld();
  if (world == nullptr) world = std::make_unique<SampleWorld>();
  return *world;
}

// The tighter admissible estimate: the cheapest straight and diagonal steps of the request's
// movement type anywhere on the theater, times the octile distance.
class CheapestStepExpansion : public GridPathExpansion {
 public:
  explicit CheapestStepExpansion(const PathRequest& request) : GridPathExpansion(request) {
    for (int x = 0; x < GridWidth(); ++x) {
      for (int y = 0; y < GridHeight(); ++y) {
        for (int direction = 0; direction < 8; ++direction) {
          const float cost = GetCellCost(static_cast<GridIndex>(x), static_cast<GridIndex>(y), request.movementType,
                                         request.flags, direction);
          float& cheapest = direction % 2 == 0 ? straight_ : diagonal_;
          cheapest = std::min(cheapest, cost);
        }
      }
    }
    diagonal_ = std::min(diagonal_, 2 * straight_);
  }
  float Straight() const { return straight_; }
  float Diagonal() const { return diagonal_; }

 protected:
  float Estimate(GridIndex x, GridIndex y, GridIndex goalX, GridIndex goalY, float) const override {
    const int dx = std::abs(x - goalX), dy = std::abs(y - goalY);
    return straight_ * static_cast<float>(std::max(dx, dy) - std::min(dx, dy)) + diagonal_ * static_cast<float>(std::min(dx, dy));
  }

 private:
  float straight_ = kImpassableCost, diagonal_ = kImpassableCost;
};

struct TripAnswer {
  int result = 0;
  PathSearch::Ending ending = PathSearch::Ending::noSearch;
  int expanded = 0;
  float cost = 0;
  std::vector<int> steps;
};

TripAnswer Run(const SampleTrip& trip, PathExpansion& expand) {
  CampPath path;
  TripAnswer answer;
  answer.result = GetPathSearch()->Search(&path, PackGridXY(trip.x1, trip.y1), PackGridXY(trip.x2, trip.y2), expand,
                                          PathFlag::partial | PathFlag::partialWhenFull, kGridPathMaxSearch, 0);
  answer.ending = GetPathSearch()->LastEnding();
  answer.expanded = GetPathSearch()->LastExpanded();
  answer.cost = path.GetCost();
  for (int i = 0; i < path.GetLength(); ++i) answer.steps.push_back(path.GetStep(i));
  return answer;
}

void BM_SampleTheaterTrips(benchmark::State& state) {
  // Made for the run and taken down after it, while the program's lists can still be emptied.
  struct Scope {
    ~Scope() { EndSampleWorld(); }
  } scope;
  const SampleWorld& world = UseSample();
  if (!world.ok || world.trips.empty()) {
    state.SkipWithError("the sample theater did not load (build the sample data)");
    return;
  }
  if (GetPathSearch() == nullptr) CreatePathSearch();
  for (auto _ : state) {
    for (const SampleTrip& trip : world.trips) {
      GridPathExpansion expand(SlotRequest(trip.slot));
      benchmark::DoNotOptimize(Run(trip, expand));
    }
  }
  static const char* const kSlots[kMovementTypes] = {"wheeled, roads", "foot", "wheeled", "tracked",
                                                     "low air", "air", "naval", "rail"};
  struct Tally {
    int trips = 0, found = 0, partial = 0, poolFull = 0, noWayOn = 0, pathFull = 0, failed = 0;
    int same = 0, cheaper = 0, tighterFound = 0;
    long expanded = 0, tighterExpanded = 0;
  };
  std::vector<Tally> tallies(kMovementTypes);
  Tally all;
  for (const SampleTrip& trip : world.trips) {
    const PathRequest request = SlotRequest(trip.slot);
    GridPathExpansion game(request);
    CheapestStepExpansion tighter(request);
    const TripAnswer a = Run(trip, game);
    const TripAnswer b = Run(trip, tighter);
    for (Tally* t : {&tallies[static_cast<size_t>(trip.slot)], &all}) {
      ++t->trips;
      t->found += a.result == 1;
      t->partial += a.result == 0;
      t->failed += a.result < 0;
      t->poolFull += a.result == 0 && a.ending == PathSearch::Ending::poolFull;
      t->noWayOn += a.result == 0 && a.ending == PathSearch::Ending::openEmpty;
      t->pathFull += a.result == 0 && a.ending == PathSearch::Ending::pathFull;
      t->same += a.result == b.result && a.steps == b.steps;
      t->cheaper += a.result == 1 && b.result == 1 && b.cost < a.cost - 1e-4f;
      t->tighterFound += b.result == 1;
      t->expanded += a.expanded;
      t->tighterExpanded += b.expanded;
    }
  }
  static bool printed = false;
  if (!printed) {
    printed = true;
    std::printf("Sample theater link trips (%zu): whole, partial (pool filled / no way on / 96 steps), failed; "
                "with the cheapest-step octile estimate: same answer, cheaper whole path, whole, nodes expanded\n",
                world.trips.size());
    for (int slot = 0; slot < kMovementTypes; ++slot) {
      const Tally& t = tallies[static_cast<size_t>(slot)];
      const CheapestStepExpansion cheapest(SlotRequest(slot));
      std::printf("  %-15s %3d trips: %3d whole, %3d partial (%d / %d / %d), %d failed; cheapest steps %.3g / %.3g: "
                  "%3d same, %d cheaper, %3d whole, %ld nodes against %ld\n",
                  kSlots[slot], t.trips, t.found, t.partial, t.poolFull, t.noWayOn, t.pathFull, t.failed,
                  static_cast<double>(cheapest.Straight()), static_cast<double>(cheapest.Diagonal()), t.same, t.cheaper,
                  t.tighterFound, t.tighterExpanded, t.expanded);
    }
  }
  const double trips = all.trips;
  state.SetItemsProcessed(state.iterations() * all.trips);
  state.counters["trips"] = trips;
  state.counters["whole_share"] = all.found / trips;
  state.counters["partial_share"] = all.partial / trips;
  state.counters["partial_pool_full_share"] = all.poolFull / trips;
  state.counters["tighter_same_answer_share"] = all.same / trips;
  state.counters["tighter_cheaper_share"] = all.cheaper / trips;
  state.counters["tighter_nodes_ratio"] = static_cast<double>(all.tighterExpanded) / static_cast<double>(all.expanded);
}

void BM_OurSearchUncapped(benchmark::State& state) { Ours(state, 0); }
void BM_OurSearchGameCap(benchmark::State& state) { Ours(state, kGridPathMaxSearch); }
void BM_BoostAStar(benchmark::State& state) { Boost(state); }

}  // namespace

BENCHMARK(BM_CompletedTripsAgainstBoost)->Arg(256)->Arg(1024)->Iterations(20);
BENCHMARK(BM_OurCompletedTrips)->Arg(256)->Arg(1024);
BENCHMARK(BM_BoostCompletedTrips)->Arg(256)->Arg(1024);
BENCHMARK(BM_OurSearchUncapped)->Arg(256)->Arg(1024);
BENCHMARK(BM_OurSearchGameCap)->Arg(256)->Arg(1024);
BENCHMARK(BM_BoostAStar)->Arg(256)->Arg(1024);
BENCHMARK(BM_SampleTheaterTrips)->Unit(benchmark::kMillisecond);

// Route searches on 256 x 256 and 1024 x 1024 theaters with lakes and a road net: ours with the
// iteration cap off and on (the game's 2000), against Boost's astar_search on the same costs and
// estimate. Searches per second are the items rate; "expanded" is nodes taken per search.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"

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

// Makes the theater of the size current: the cell grid is one per program, so switching sizes
// builds the other again.
Theater& Use(int cells) {
  static std::unique_ptr<Theater> current;
  if (current == nullptr || current->size != cells) {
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

void Boost(benchmark::State& state) {
  Theater& theater = Use(static_cast<int>(state.range(0)));
  const size_t vertices = boost::num_vertices(theater.graph);
  std::vector<size_t> predecessor(vertices);
  std::vector<float> distance(vertices), rank(vertices);
  size_t i = 0;
  int64_t expanded = 0;
  for (auto _ : state) {
    const Trip& t = theater.trips[i++ % theater.trips.size()];
    const size_t goal = theater.Vertex(t.x2, t.y2);
    const auto estimate = [&](size_t v) {
      const int x = static_cast<int>(v / theater.size), y = static_cast<int>(v % theater.size);
      return 0.75f * GridDistance(static_cast<GridIndex>(x), static_cast<GridIndex>(y), static_cast<GridIndex>(t.x2),
                                  static_cast<GridIndex>(t.y2));
    };
    struct Heuristic : boost::astar_heuristic<Graph, float> {
      const decltype(estimate)* f;
      float operator()(size_t v) const { return (*f)(v); }
    } heuristic;
    heuristic.f = &estimate;
    struct Visitor : boost::default_astar_visitor {
      size_t goal;
      int64_t* count;
      void examine_vertex(size_t v, const Graph&) {
        ++*count;
        if (v == goal) throw Found{};
      }
    } visitor;
    visitor.goal = goal;
    visitor.count = &expanded;
    try {
      boost::astar_search(theater.graph, theater.Vertex(t.x1, t.y1), heuristic,
                          boost::predecessor_map(predecessor.data()).distance_map(distance.data()).rank_map(rank.data()).visitor(visitor));
    } catch (const Found&) {
    }
    benchmark::DoNotOptimize(distance);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["expanded"] = benchmark::Counter(static_cast<double>(expanded) / static_cast<double>(state.iterations()));
}

void BM_OurSearchUncapped(benchmark::State& state) { Ours(state, 0); }
void BM_OurSearchGameCap(benchmark::State& state) { Ours(state, kGridPathMaxSearch); }
void BM_BoostAStar(benchmark::State& state) { Boost(state); }

}  // namespace

BENCHMARK(BM_OurSearchUncapped)->Arg(256)->Arg(1024);
BENCHMARK(BM_OurSearchGameCap)->Arg(256)->Arg(1024);
BENCHMARK(BM_BoostAStar)->Arg(256)->Arg(1024);

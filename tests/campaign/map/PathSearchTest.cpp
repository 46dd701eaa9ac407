// The path search: compact paths, the engine's answers (found, partial, failed) and limits, the
// grid searches of ground units and flights, and their costs against Boost Graph Library's
// shortest paths on the same cost graphs (random grids and the sample theater).
#include <gtest/gtest.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"

namespace {

// Follows the steps from the start; the cell reached.
std::pair<int, int> Walk(const CampPath& path, int x, int y, int stride = 1) {
  for (int i = 0; i < path.GetLength(); ++i) {
    x += kOctantDx[static_cast<size_t>(path.GetStep(i))] * stride;
    y += kOctantDy[static_cast<size_t>(path.GetStep(i))] * stride;
  }
  return {x, y};
}

class PathSearchTest : public testing::Test {
 protected:
  void SetUp() override { CreatePathSearch(); }
  void TearDown() override {
    FreePathSearch();
    FreeCellGrid();
    TheCampaign.FreeMapGrids();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  }
  // A theater of one cover, relief 0, no roads.
  static void Plain(int width, int height, int cover) {
    SetTheaterCells(TheaterCellFile{static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                                    std::vector<uint8_t>(static_cast<size_t>(width) * height, MakeCell(cover, 0, false, false))});
  }
  static void Put(int x, int y, uint8_t cell) { *GetCellPointer(static_cast<GridIndex>(x), static_cast<GridIndex>(y)) = cell; }
};

TEST(CampPathTest, StepsAreNibbles) {
  CampPath path;
  EXPECT_EQ(path.GetCapacity(), 96);
  EXPECT_EQ(path.AddStep(3, 1.5f), 1);
  EXPECT_EQ(path.AddStep(7, 2.5f), 2);
  EXPECT_EQ(path.AddStep(0, 4.0f), 3);
  EXPECT_EQ(path.GetStep(0), 3);
  EXPECT_EQ(path.GetStep(1), 7);
  EXPECT_EQ(path.GetStep(2), 0);
  EXPECT_EQ(path.GetStep(5), 8);
  EXPECT_EQ(path.GetStep(-1), 8);
  EXPECT_FLOAT_EQ(path.GetCost(), 4.0f);
  path.SetStep(1, -2);
  EXPECT_EQ(path.GetStep(1), 8);
  EXPECT_EQ(path.GetNextStep(), 3);
  path.Advance();
  path.Advance();
  path.Advance();
  EXPECT_EQ(path.GetNextStep(), 8);

  CampPath shortPath(CampPath::kShortSteps);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(shortPath.AddStep(i % 8, static_cast<float>(i)), i + 1);
  EXPECT_EQ(shortPath.AddStep(1, 9.0f), 0);
  CampPath longPath;
  for (int i = 0; i < 12; ++i) longPath.AddStep(i % 8, 1.0f);
  longPath.SetCurrent(10);
  CampPath copy(CampPath::kShortSteps);
  EXPECT_FALSE(copy.CopyFrom(longPath));
  EXPECT_EQ(copy.GetLength(), 8);
  EXPECT_EQ(copy.GetCurrent(), 8);
  EXPECT_EQ(copy.GetStep(7), 7);
  EXPECT_TRUE(longPath.CopyFrom(copy));
  EXPECT_EQ(longPath.GetLength(), 8);
  longPath.Clear();
  EXPECT_EQ(longPath.GetLength(), 0);
}

// A line of nodes 1, 2, 3, ... with unit steps, each with one neighbour on each side.
class LineExpansion : public PathExpansion {
 public:
  explicit LineExpansion(uint32_t end) : end_(end) {}
  void Expand(PathSearch& engine, uint32_t key, uint32_t goal) override {
    ++calls;
    const auto estimate = [&](uint32_t k) { return static_cast<float>(k > goal ? k - goal : goal - k); };
    if (key + 1 <= end_) engine.SetCandidate(0, 1.0f, estimate(key + 1), key + 1);
    if (key > 1) engine.SetCandidate(1, 1.0f, estimate(key - 1), key - 1);
  }
  int calls = 0;

 private:
  uint32_t end_;
};

// A random graph of nodes 1..n, eight links out of each to scattered keys at random costs, no
// estimate: the engine must find the cheapest way, which keeps improving open nodes.
class RandomGraphExpansion : public PathExpansion {
 public:
  RandomGraphExpansion(uint32_t nodes, uint32_t seed) : links_(nodes + 1) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<uint32_t> pick(1, nodes);
    std::uniform_real_distribution<float> cost(1.0f, 40.0f);
    for (uint32_t k = 1; k <= nodes; ++k) {
      for (Link& link : links_[k]) link = Link{pick(random) * 7919u, cost(random)};
    }
    for (uint32_t k = 1; k <= nodes; ++k) keys_.push_back(k * 7919u);
  }
  void Expand(PathSearch& engine, uint32_t key, uint32_t) override {
    const auto& links = links_[key / 7919u];
    for (int i = 0; i < PathSearch::kCandidates; ++i) {
      engine.SetCandidate(i, links[static_cast<size_t>(i)].cost, 0.0f, links[static_cast<size_t>(i)].key);
    }
  }
  // Dijkstra's costs from `start` to every key, as (key / 7919) -> cost.
  std::vector<double> CostsFrom(uint32_t start) const {
    std::vector<double> best(links_.size(), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[start / 7919u] = 0;
    open.push({0.0, start});
    while (!open.empty()) {
      const auto [d, key] = open.top();
      open.pop();
      if (d > best[key / 7919u]) continue;
      for (const Link& link : links_[key / 7919u]) {
        const double next = d + link.cost;
        if (next < best[link.key / 7919u]) {
          best[link.key / 7919u] = next;
          open.push({next, link.key});
        }
      }
    }
    return best;
  }
  // The cost of following the path's steps from `start`, and the key reached.
  std::pair<double, uint32_t> Follow(const CampPath& path, uint32_t start) const {
    double total = 0;
    uint32_t key = start;
    for (int i = 0; i < path.GetLength(); ++i) {
      const Link& link = links_[key / 7919u][static_cast<size_t>(path.GetStep(i))];
      total += link.cost;
      key = link.key;
    }
    return {total, key};
  }
  const std::vector<uint32_t>& Keys() const { return keys_; }

 private:
  struct Link {
    uint32_t key = 0;
    float cost = 0;
  };
  std::vector<std::array<Link, PathSearch::kCandidates>> links_;
  std::vector<uint32_t> keys_;
};

TEST_F(PathSearchTest, TheCheapestWayThroughAGraphWhoseOpenNodesKeepImproving) {
  PathSearch& engine = *GetPathSearch();
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    const RandomGraphExpansion graph(1500, seed);
    RandomGraphExpansion expand(1500, seed);
    const uint32_t start = graph.Keys()[seed];
    const std::vector<double> costs = graph.CostsFrom(start);
    for (size_t goal = 0; goal < graph.Keys().size(); goal += 37) {
      const uint32_t key = graph.Keys()[goal];
      if (key == start || std::isinf(costs[key / 7919u])) continue;
      CampPath path;
      ASSERT_EQ(engine.Search(&path, start, key, expand, 0, 0, 0), 1) << "seed " << seed << " goal " << key;
      const auto [cost, reached] = graph.Follow(path, start);
      EXPECT_EQ(reached, key);
      EXPECT_NEAR(cost, costs[key / 7919u], 1e-3) << "seed " << seed << " goal " << key;
      EXPECT_NEAR(path.GetCost(), costs[key / 7919u], 1e-3);
    }
  }
}

TEST_F(PathSearchTest, EngineAnswersAndLimits) {
  PathSearch& engine = *GetPathSearch();
  CampPath path;
  path.AddStep(5, 1.0f);
  LineExpansion line(300);
  EXPECT_EQ(engine.Search(&path, 7, 7, line, 0, 100, 0), 1);
  EXPECT_EQ(path.GetLength(), 1) << "start equals goal: the path is untouched";
  EXPECT_EQ(line.calls, 0);
  EXPECT_EQ(engine.Search(&path, 7, 0, line, 0, 100, 0), -1);

  EXPECT_EQ(engine.Search(&path, 1, 40, line, 0, 100, 0), 1);
  EXPECT_EQ(path.GetLength(), 39);
  EXPECT_FLOAT_EQ(path.GetCost(), 39);

  // Beyond the line's end: the open list runs dry; with flag 1 the best partial path.
  LineExpansion shortLine(20);
  EXPECT_EQ(engine.Search(&path, 1, 40, shortLine, 0, 100, 0), -1);
  EXPECT_EQ(path.GetLength(), 0);
  EXPECT_EQ(engine.Search(&path, 1, 40, shortLine, PathFlag::partial, 100, 0), 0);
  EXPECT_EQ(path.GetLength(), 19) << "toward node 20, nearest the goal";

  // The iteration limit.
  EXPECT_EQ(engine.Search(&path, 1, 40, line, 0, 10, 0), -1);
  EXPECT_EQ(engine.Search(&path, 1, 40, line, PathFlag::partial, 10, 0), 0);
  EXPECT_EQ(path.GetLength(), 10) << "the node the search stopped at, nearest the goal";

  // The cost limit makes the iteration that passes it the last.
  EXPECT_EQ(engine.Search(&path, 1, 40, line, PathFlag::partial, 100, 5.5f), 0);
  EXPECT_EQ(path.GetLength(), 6);

  // Paths fill at 96 steps; a short output fills at its capacity.
  EXPECT_EQ(engine.Search(&path, 1, 200, line, 0, 1000, 0), -1);
  EXPECT_EQ(engine.Search(&path, 1, 200, line, PathFlag::partialWhenFull, 1000, 0), 0);
  EXPECT_EQ(path.GetLength(), 96);
  CampPath shortPath(CampPath::kShortSteps);
  EXPECT_EQ(engine.Search(&shortPath, 1, 40, line, PathFlag::partialWhenFull, 1000, 0), 0);
  EXPECT_EQ(shortPath.GetLength(), 8);
}

TEST_F(PathSearchTest, TheEngineSaysWhyASearchStopped) {
  PathSearch& engine = *GetPathSearch();
  CampPath path;
  LineExpansion line(300), shortLine(20);
  const struct {
    const char* what;
    uint32_t start, goal;
    LineExpansion* expansion;
    int limit;
    float costLimit;
    PathSearch::Ending ending;
  } cases[] = {
      {"start is the goal", 7, 7, &line, 100, 0, PathSearch::Ending::noSearch},
      {"goal reached", 1, 40, &line, 100, 0, PathSearch::Ending::goal},
      {"no way on", 1, 40, &shortLine, 100, 0, PathSearch::Ending::openEmpty},
      {"iteration limit", 1, 40, &line, 10, 0, PathSearch::Ending::iterationLimit},
      {"cost limit", 1, 40, &line, 100, 5.5f, PathSearch::Ending::costLimit},
      {"96 steps", 1, 200, &line, 1000, 0, PathSearch::Ending::pathFull},
  };
  for (const auto& c : cases) {
    engine.Search(&path, c.start, c.goal, *c.expansion, PathFlag::partial | PathFlag::partialWhenFull, c.limit, c.costLimit);
    EXPECT_EQ(engine.LastEnding(), c.ending) << c.what;
  }
  // Walled in: the node pool fills first.
  Plain(200, 200, 3);
  for (int i = 90; i <= 110; ++i) {
    for (const auto& [x, y] : {std::pair{i, 90}, std::pair{i, 110}, std::pair{90, i}, std::pair{110, i}}) {
      Put(x, y, MakeCell(0, 0, false, false));
    }
  }
  EXPECT_EQ(GetGridPath(&path, 10, 10, 100, 100, PathRequest{.movementType = MoveWheeled, .maxSearch = 0}), 0);
  EXPECT_EQ(engine.LastEnding(), PathSearch::Ending::poolFull);
}

TEST_F(PathSearchTest, GridSearchRefusals) {
  Plain(32, 32, 3);
  Put(20, 20, MakeCell(0, 0, false, false));
  CampPath path;
  path.AddStep(1, 1.0f);
  const PathRequest wheeled{.movementType = MoveWheeled};
  const struct {
    GridIndex x1, y1, x2, y2;
  } refused[] = {{5, 5, 20, 20}, {-1, 5, 10, 10}, {5, 5, 32, 10}, {5, 40, 10, 10}};
  for (const auto& r : refused) {
    EXPECT_EQ(GetGridPath(&path, r.x1, r.y1, r.x2, r.y2, wheeled), -1);
    EXPECT_EQ(path.GetLength(), 0);
  }
  EXPECT_EQ(GetGridPath(&path, 5, 5, 5, 5, wheeled), 1);
  EXPECT_EQ(GetGridPath(&path, 5, 5, 9, 5, wheeled), 1);
  EXPECT_EQ(path.GetLength(), 4);
  EXPECT_EQ(Walk(path, 5, 5), std::make_pair(9, 5));
  EXPECT_FLOAT_EQ(path.GetCost(), 12);
}

TEST_F(PathSearchTest, FlightStridesEndOnTheGoal) {
  Plain(200, 200, 3);
  CampPath path;
  const PathRequest flight{.movementType = MoveAir, .flags = CellCostFlag::ignoreThreats, .stepSize = 12};
  ASSERT_EQ(GetGridPath(&path, 10, 10, 100, 47, flight), 1);
  const auto [x, y] = Walk(path, 10, 10, 12);
  EXPECT_LT(GridDistance(static_cast<GridIndex>(x), static_cast<GridIndex>(y), 100, 47), 12.0f)
      << "the last stride lands within a stride, and the search calls it the goal";
  EXPECT_EQ(path.GetLength(), 7) << "three diagonal strides, four east";
}

TEST_F(PathSearchTest, AnUnreachableGoalGivesTheWayTowardIt) {
  Plain(32, 32, 3);
  // A wall of water around the goal (18, 20).
  for (int i = 16; i <= 24; ++i) {
    for (const auto& [x, y] : {std::pair{i, 16}, std::pair{i, 24}, std::pair{16, i}, std::pair{24, i}}) {
      Put(x, y, MakeCell(0, 0, false, false));
    }
  }
  CampPath path;
  EXPECT_EQ(GetGridPath(&path, 4, 20, 18, 20, PathRequest{.movementType = MoveWheeled}), 0);
  EXPECT_EQ(Walk(path, 4, 20), std::make_pair(15, 20));
}

TEST_F(PathSearchTest, LongRoutesStopAt96Steps) {
  Plain(400, 8, 3);
  CampPath path;
  EXPECT_EQ(GetGridPath(&path, 2, 4, 390, 4, PathRequest{.movementType = MoveWheeled, .maxSearch = 0}), 0);
  EXPECT_EQ(path.GetLength(), 96);
  EXPECT_EQ(Walk(path, 2, 4), std::make_pair(98, 4));
}

// Boost's shortest paths over the same costs: every cell but (0, 0) (key 0 means "none") is a
// vertex; an edge to each neighbour the search may enter, weighted by GetCellCost.
struct CostGraph {
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                      boost::property<boost::edge_weight_t, float>>;
  Graph graph;
  int width, height;

  CostGraph(int w, int h, int movementType, int flags) : graph(static_cast<size_t>(w) * h), width(w), height(h) {
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        for (int i = 0; i < 8; ++i) {
          const int nx = x + kOctantDx[static_cast<size_t>(i)], ny = y + kOctantDy[static_cast<size_t>(i)];
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || (nx == 0 && ny == 0)) continue;
          const float cost = GetCellCost(static_cast<GridIndex>(nx), static_cast<GridIndex>(ny), movementType, flags, i);
          if (cost <= kImpassableCost) boost::add_edge(Vertex(x, y), Vertex(nx, ny), cost, graph);
        }
      }
    }
  }
  size_t Vertex(int x, int y) const { return static_cast<size_t>(x) * height + y; }
  std::vector<float> From(int x, int y) const {
    std::vector<float> distance(boost::num_vertices(graph));
    boost::dijkstra_shortest_paths(graph, Vertex(x, y), boost::distance_map(distance.data()));
    return distance;
  }
};

// Compares the searches between random pairs of land cells with the shortest paths. `bound` is
// how far above the optimum the search may settle; 1 where its estimate never overstates a cost.
void CompareWithShortestPaths(int width, int height, int movementType, int flags, float bound, int pairs,
                              std::mt19937& random) {
  const CostGraph costs(width, height, movementType, flags);
  std::uniform_int_distribution<int> xs(0, width - 1), ys(0, height - 1);
  int found = 0;
  for (int pair = 0; pair < pairs; ++pair) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    do {
      x1 = xs(random), y1 = ys(random), x2 = xs(random), y2 = ys(random);
    } while ((x1 == 0 && y1 == 0) || (x2 == 0 && y2 == 0) || (x1 == x2 && y1 == y2) ||
             GetCellCost(static_cast<GridIndex>(x2), static_cast<GridIndex>(y2), movementType, flags, kSameCell) > kImpassableCost);
    const std::vector<float> distance = costs.From(x1, y1);
    const float best = distance[costs.Vertex(x2, y2)];
    CampPath path;
    const int result = GetGridPath(&path, static_cast<GridIndex>(x1), static_cast<GridIndex>(y1), static_cast<GridIndex>(x2),
                                   static_cast<GridIndex>(y2), PathRequest{.movementType = movementType, .flags = flags, .maxSearch = 0});
    const std::string where = std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) + "," +
                              std::to_string(y2) + " on " + std::to_string(width) + " x " + std::to_string(height);
    if (best == std::numeric_limits<float>::max()) {
      EXPECT_EQ(result, 0) << where << ": unreachable, the partial path";
      continue;
    }
    if (result != 1) {
      // Only the 96-step cap may stop a search over a grid smaller than the node pool.
      EXPECT_EQ(path.GetLength(), 96) << where << " result " << result;
      continue;
    }
    ++found;
    EXPECT_EQ(Walk(path, x1, y1), std::make_pair(x2, y2)) << where;
    EXPECT_GE(path.GetCost(), best * (1.0f - 1e-5f)) << where;
    EXPECT_LE(path.GetCost(), best * bound * (1.0f + 1e-5f)) << where;
  }
  EXPECT_GT(found, pairs / 2);
}

// Random land of covers 1, 2, 5 and 6 with relief and lakes; with roads when asked.
void RandomTheater(int width, int height, bool roads, std::mt19937& random) {
  constexpr int kCovers[] = {1, 2, 5, 6};
  std::uniform_int_distribution<int> pick(0, 99);
  TheaterCellFile file{static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                       std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (auto& cell : file.cells) {
    const int roll = pick(random);
    const int cover = roll < 15 ? 0 : kCovers[roll % 4];
    cell = MakeCell(cover, pick(random) % 4, roads && pick(random) < 40, false);
  }
  SetTheaterCells(std::move(file));
}

TEST_F(PathSearchTest, OptimalWhereTheEstimateNeverOverstates) {
  // Wheeled off-road: every step costs at least 4 (straight) and 5.64 (diagonal), above the
  // estimate's 3 per cell, so the search must find the cheapest path.
  std::mt19937 random(2024);
  for (const auto& [w, h] : {std::pair{16, 16}, std::pair{24, 40}, std::pair{40, 40}}) {
    RandomTheater(w, h, false, random);
    CompareWithShortestPaths(w, h, MoveWheeled, 0, 1.0f, 12, random);
  }
}

TEST_F(PathSearchTest, RoadSearchesSettleWithinTheEstimateWeight) {
  // Following roads a step may cost 0.5 while the estimate counts 0.75 a cell: the search may
  // settle for a path up to 0.75 / 0.5 times the cheapest (the estimate weight rule for roads).
  std::mt19937 random(77);
  for (const auto& [w, h] : {std::pair{20, 20}, std::pair{40, 40}}) {
    RandomTheater(w, h, true, random);
    CompareWithShortestPaths(w, h, MoveWheeled, CellCostFlag::roads, 1.5f, 12, random);
  }
}

TEST_F(PathSearchTest, SampleTheater) {
  std::ifstream in(CALIX_SAMPLE_DATA "/Campaign/Save/Vortan4.thr", std::ios::binary);
  ASSERT_TRUE(in) << "the sample theater's cell file";
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TheaterCellFile file;
  std::string error;
  ASSERT_TRUE(DecodeTheaterCells(bytes.data(), bytes.size(), &file, &error)) << error;
  const int width = file.width, height = file.height;
  SetTheaterCells(std::move(file));
  // Varied ground, roads, a river and a bridge over it.
  int covers = 0, roads = 0, bridges = 0, relief = 0;
  std::vector<bool> seen(8);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const int cover = GetGroundCover(static_cast<GridIndex>(x), static_cast<GridIndex>(y));
      if (!seen[static_cast<size_t>(cover)]) ++covers;
      seen[static_cast<size_t>(cover)] = true;
      roads += GetRoad(static_cast<GridIndex>(x), static_cast<GridIndex>(y)) ? 1 : 0;
      bridges += GetRoad(static_cast<GridIndex>(x), static_cast<GridIndex>(y)) && cover == 0 ? 1 : 0;
      relief = std::max(relief, GetRelief(static_cast<GridIndex>(x), static_cast<GridIndex>(y)));
    }
  }
  EXPECT_EQ(covers, 8);
  EXPECT_GT(roads, 100);
  EXPECT_GT(bridges, 0);
  EXPECT_EQ(relief, 3);
  // Ground routes within the node pool's reach: tracked units off-road, roads for wheeled ones.
  // Tracked steps cost at least 2 against an estimate of 3 a cell, so the search may settle up to
  // 1.5 times the cheapest; on roads as above.
  std::mt19937 random(5);
  const CostGraph tracked(width, height, MoveTracked, 0);
  std::uniform_int_distribution<int> near(-12, 12);
  for (const auto& [movement, flags] : {std::pair{MoveTracked, 0}, std::pair{MoveWheeled, int{CellCostFlag::roads}}}) {
    const CostGraph costs(width, height, movement, flags);
    int found = 0;
    for (int i = 0; i < 16; ++i) {
      const int x1 = 20 + i * 5, y1 = 20 + i * 5;
      const int x2 = std::clamp(x1 + near(random), 1, width - 1), y2 = std::clamp(y1 + near(random), 1, height - 1);
      if (GetCellCost(static_cast<GridIndex>(x2), static_cast<GridIndex>(y2), movement, flags, kSameCell) > kImpassableCost) continue;
      const float best = costs.From(x1, y1)[costs.Vertex(x2, y2)];
      CampPath path;
      const int result = GetGridPath(&path, static_cast<GridIndex>(x1), static_cast<GridIndex>(y1), static_cast<GridIndex>(x2),
                                     static_cast<GridIndex>(y2), PathRequest{.movementType = movement, .flags = flags});
      if (best == std::numeric_limits<float>::max() || result != 1) continue;
      ++found;
      EXPECT_GE(path.GetCost(), best * (1.0f - 1e-5f));
      EXPECT_LE(path.GetCost(), best * 1.5f * (1.0f + 1e-5f));
    }
    EXPECT_GT(found, 8) << movement;
  }
}

// Every search of a fixed set on a random theater, as one number: each one's answer, why it
// stopped, the nodes it expanded and the path it gave (steps and cost). The searches meet every
// way a search ends: the goal, the node pool or the iteration limit filling (the partial path
// toward the goal), the cost limit, the output's capacity, and a goal cut off by lakes.
uint32_t DigestOfSearches() {
  std::mt19937 random(4242);
  // Each draw in its own statement, so that every compiler makes the same theater.
  std::uniform_int_distribution<int> pick(0, 99), place(0, 79);
  TheaterCellFile file{80, 80, std::vector<uint8_t>(80 * 80)};
  for (auto& cell : file.cells) {
    const int roll = pick(random);
    const int relief = pick(random) % 4;
    const bool road = pick(random) < 40;
    cell = MakeCell(roll < 15 ? 0 : 1 + roll % 6, relief, road, false);
  }
  SetTheaterCells(std::move(file));
  uint32_t digest = 2166136261u;
  const auto mix = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) digest = (digest ^ ((value >> (8 * i)) & 0xFF)) * 16777619u;
  };
  const PathRequest requests[] = {
      {.movementType = MoveWheeled, .flags = CellCostFlag::roads},
      {.movementType = MoveTracked},
      {.movementType = MoveFoot, .maxSearch = 60},
      {.movementType = MoveWheeled, .flags = CellCostFlag::roads, .costLimit = 25},
      {.movementType = MoveAir, .flags = CellCostFlag::ignoreThreats, .stepSize = 3},
  };
  for (int trip = 0; trip < 40; ++trip) {
    const auto x1 = static_cast<GridIndex>(place(random));
    const auto y1 = static_cast<GridIndex>(place(random));
    const auto x2 = static_cast<GridIndex>(place(random));
    const auto y2 = static_cast<GridIndex>(place(random));
    for (const PathRequest& request : requests) {
      for (const uint8_t capacity : {CampPath::kMaxSteps, CampPath::kShortSteps}) {
        CampPath path(capacity);
        mix(static_cast<uint32_t>(GetGridPath(&path, x1, y1, x2, y2, request)));
        mix(static_cast<uint32_t>(GetPathSearch()->LastEnding()));
        mix(static_cast<uint32_t>(GetPathSearch()->LastExpanded()));
        mix(std::bit_cast<uint32_t>(path.GetCost()));
        for (int i = 0; i < path.GetLength(); ++i) mix(static_cast<uint32_t>(path.GetStep(i)));
      }
    }
  }
  return digest;
}

TEST_F(PathSearchTest, TheSearchesKeepTheirPathsExpansionsAndEndings) {
  // Recorded from the engine of a lazily pruned binary heap (with an improved cell's own node
  // freed): a change of its inner workings keeps it.
  EXPECT_EQ(DigestOfSearches(), 1026446761u);
}

// The grid expansion, counting how often each key is expanded in one search.
class CountingGridExpansion : public GridPathExpansion {
 public:
  using GridPathExpansion::GridPathExpansion;
  void Expand(PathSearch& engine, uint32_t key, uint32_t goal) override {
    ++expansions[key];
    GridPathExpansion::Expand(engine, key, goal);
  }
  std::map<uint32_t, int> expansions;
};

TEST_F(PathSearchTest, NoCellIsExpandedTwiceInASearchWhoseOpenCellsKeepImproving) {
  // Mixed cover with lakes and a road every 16 cells: following roads, open cells keep finding
  // cheaper ways, and a search of up to 60 cells fills much of the node pool.
  std::mt19937 random(256);
  std::uniform_int_distribution<int> pick(0, 99);
  constexpr int kCells = 256;
  TheaterCellFile file{kCells, kCells, std::vector<uint8_t>(static_cast<size_t>(kCells) * kCells)};
  for (int x = 0; x < kCells; ++x) {
    for (int y = 0; y < kCells; ++y) {
      const bool lake = std::hypot((x % 64) - 40, (y % 64) - 24) < 7;
      const bool road = x % 16 == 3 || y % 16 == 5;
      const int relief = pick(random) % 4;
      const int cover = lake && !road ? 0 : 1 + pick(random) % 7;
      file.cells[static_cast<size_t>(x) * kCells + y] = MakeCell(cover, relief, road, false);
    }
  }
  SetTheaterCells(std::move(file));
  const PathRequest request{.movementType = MoveWheeled, .flags = CellCostFlag::roads};
  std::uniform_int_distribution<int> place(1, kCells - 1), hop(-60, 60);
  for (int trip = 0; trip < 48; ++trip) {
    const int x1 = place(random), y1 = place(random);
    const int x2 = std::clamp(x1 + hop(random), 1, kCells - 1), y2 = std::clamp(y1 + hop(random), 1, kCells - 1);
    CountingGridExpansion expand(request);
    CampPath path;
    GetPathSearch()->Search(&path, PackGridXY(static_cast<GridIndex>(x1), static_cast<GridIndex>(y1)),
                            PackGridXY(static_cast<GridIndex>(x2), static_cast<GridIndex>(y2)), expand,
                            PathFlag::partial | PathFlag::partialWhenFull, kGridPathMaxSearch, 0);
    for (const auto& [key, count] : expand.expansions) {
      ASSERT_EQ(count, 1) << "trip " << trip << ": cell " << key << " expanded " << count << " times";
    }
  }
}

TEST_F(PathSearchTest, TwoThreadsPlanAtOnce) {
  Plain(64, 64, 3);
  CampPath first, second;
  int firstResult = 0, secondResult = 0;
  std::thread a([&] {
    for (int i = 0; i < 20; ++i) firstResult = GetGridPath(&first, 2, 2, 40, 50, PathRequest{.movementType = MoveWheeled});
  });
  std::thread b([&] {
    for (int i = 0; i < 20; ++i) {
      secondResult = GetGridPath(&second, 2, 2, 40, 50,
                                 PathRequest{.movementType = MoveAir, .flags = CellCostFlag::ignoreThreats, .stepSize = 6});
    }
  });
  a.join();
  b.join();
  EXPECT_EQ(firstResult, 1);
  EXPECT_EQ(secondResult, 1);
  EXPECT_EQ(Walk(first, 2, 2), std::make_pair(40, 50));
  EXPECT_LT(second.GetLength(), 10) << "the flight's own stride, not the other search's";
}

}  // namespace

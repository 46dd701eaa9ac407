// Ground queries over the sample theater's terrain (calix-mkdata's, in the build's data folder),
// spread as one aircraft's are:
// TViewPoint::GetGroundLevel against a plain triangle-rule look-up over the same level-0 posts
// copied into a float array, and a 10-nautical-mile TViewPoint::CheckLOS against a plain
// Bresenham walk over that array, in the same run (AgainstPlain: in turns, with the ratios); and
// TBlockList::Update moving one block.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "graphics/loader/Loader.h"
#include "graphics/terrain/TBlockList.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TViewPoint.h"

namespace {

constexpr int kPoints = 4096;
constexpr float kTenMiles = 60761.0f;

struct Terrain {
  Terrain() {
    const std::string folder = std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain";
    if (TheMap.Setup(folder.c_str()) != 5) std::abort();
    const float ranges[5] = {430000, 430000, 430000, 430000, 430000};
    view.Setup(0, 4, ranges, false);
    view.Update(TheMap.FeetAlongX() / 2, TheMap.FeetAlongY() / 2, -20000.0);
    TheLoader.WaitForIdle();
    const TLevel& level = *TheMap.Level(0);
    posts = level.PostsAlongX();
    z.resize(static_cast<size_t>(posts) * posts);
    for (int px = 0; px < posts; ++px) {
      for (int py = 0; py < posts; ++py) z[static_cast<size_t>(px) * posts + py] = level.GetPost(px, py)->z;
    }
    std::mt19937 random(11);
    // Where an aircraft's queries fall: points within 10 nm of it, here over the hills east of
    // the map's middle; lines of 10 nm within 20 nm of it, both ends 300 feet above the ground,
    // over the western lowlands (most walk their whole length).
    std::uniform_real_distribution<float> near(-kTenMiles, kTenMiles), angle(0.0f, 6.2831853f);
    const float middle = (posts - 1) * gFeetPerPost / 2;
    for (int i = 0; i < kPoints; ++i) points.push_back(Tpoint{middle + near(random), middle + 2 * kTenMiles + near(random), 0.0f});
    const float lowland = 22 * 3280.0f;
    while (static_cast<int>(lines.size()) < kPoints) {
      const float x = middle + 2 * near(random), y = lowland + near(random), heading = angle(random);
      Tpoint a{x, y, 0.0f}, b{x + kTenMiles * std::cos(heading), y + kTenMiles * std::sin(heading), 0.0f};
      if (b.y < 8 * 3280.0f) continue;
      a.z = view.GetGroundLevel(a.x, a.y) - 300.0f;
      b.z = view.GetGroundLevel(b.x, b.y) - 300.0f;
      lines.push_back({a, b});
    }
  }
  ~Terrain() {
    view.Cleanup();
    TheMap.Cleanup();
  }

  float At(int px, int py) const { return z[static_cast<size_t>(px) * posts + py]; }

  // The triangle rule over the array.
  float PlainGround(float x, float y) const {
    const float s = gFeetPerPost;
    const int px = static_cast<int>(std::floor(x / s)), py = static_cast<int>(std::floor(y / s));
    const float dx = x - px * s, dy = y - py * s;
    const float z00 = At(px, py), z11 = At(px + 1, py + 1);
    float a, b;
    if (dx >= dy) {
      const float z10 = At(px + 1, py);
      a = z10 - z00;
      b = z11 - z10;
    } else {
      const float z01 = At(px, py + 1);
      a = z11 - z01;
      b = z01 - z00;
    }
    return z00 + a * dx / s + b * dy / s;
  }

  // A plain Bresenham walk from post to post with the ray's z: 1 when no post rises above it.
  int PlainLOS(const Tpoint& a, const Tpoint& b) const {
    const float s = gFeetPerPost;
    int x0 = static_cast<int>(std::floor(a.x / s)), y0 = static_cast<int>(std::floor(a.y / s));
    const int x1 = static_cast<int>(std::floor(b.x / s)), y1 = static_cast<int>(std::floor(b.y / s));
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int n = std::max(dx, -dy);
    const float dz = n > 0 ? (b.z - a.z) / static_cast<float>(n) : 0.0f;
    float z = a.z;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x0 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y0 += sy;
      }
      z += dz;
      if (At(x0, y0) < z) return 0;
    }
    return 1;
  }

  TViewPoint view;
  int posts = 0;
  std::vector<float> z;
  std::vector<Tpoint> points;
  std::vector<std::pair<Tpoint, Tpoint>> lines;
};

Terrain& World() {
  static Terrain terrain;
  return terrain;
}

void GetGroundLevel(benchmark::State& state) {
  Terrain& world = World();
  size_t i = 0;
  for (auto _ : state) {
    const Tpoint& p = world.points[i++ & (kPoints - 1)];
    Tpoint normal;
    benchmark::DoNotOptimize(world.view.GetGroundLevel(p.x, p.y, &normal));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetGroundLevel);

void PlainTriangleLookup(benchmark::State& state) {
  Terrain& world = World();
  size_t i = 0;
  for (auto _ : state) {
    const Tpoint& p = world.points[i++ & (kPoints - 1)];
    benchmark::DoNotOptimize(world.PlainGround(p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainTriangleLookup);

void CheckLOSTenMiles(benchmark::State& state) {
  Terrain& world = World();
  size_t i = 0;
  int clear = 0;
  for (auto _ : state) {
    const auto& [a, b] = world.lines[i++ & (kPoints - 1)];
    clear += world.view.CheckLOS(&a, &b);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["clear"] = benchmark::Counter(clear, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CheckLOSTenMiles);

void PlainWalkTenMiles(benchmark::State& state) {
  Terrain& world = World();
  size_t i = 0;
  int clear = 0;
  for (auto _ : state) {
    const auto& [a, b] = world.lines[i++ & (kPoints - 1)];
    clear += world.PlainLOS(a, b);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["clear"] = benchmark::Counter(clear, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlainWalkTenMiles);

// The queries and their plain counterparts in turns of a few thousand calls, so that both meet the
// same state of a shared machine: each one's time per call and their ratio (goals: at most 3 for
// the height, 2 for the line of sight). `differ` counts the heights that are not the plain rule's.
void AgainstPlain(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Terrain& world = World();
  Clock::duration ground{}, plainGround{}, sight{}, plainSight{};
  int differ = 0, clear = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (const Tpoint& p : world.points) {
      Tpoint normal;
      benchmark::DoNotOptimize(world.view.GetGroundLevel(p.x, p.y, &normal));
    }
    Clock::time_point end = Clock::now();
    ground += end - start;
    start = end;
    for (const Tpoint& p : world.points) benchmark::DoNotOptimize(world.PlainGround(p.x, p.y));
    end = Clock::now();
    plainGround += end - start;
    start = end;
    for (const auto& [a, b] : world.lines) clear += world.view.CheckLOS(&a, &b);
    end = Clock::now();
    sight += end - start;
    start = end;
    for (const auto& [a, b] : world.lines) clear += world.PlainLOS(a, b);
    plainSight += Clock::now() - start;
  }
  for (const Tpoint& p : world.points) differ += world.view.GetGroundLevel(p.x, p.y) != world.PlainGround(p.x, p.y) ? 1 : 0;
  benchmark::DoNotOptimize(clear);
  const double calls = static_cast<double>(state.iterations()) * kPoints;
  const auto ns = [calls](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count() / calls; };
  state.counters["ground_ns"] = ns(ground);
  state.counters["plain_ground_ns"] = ns(plainGround);
  state.counters["ground_ratio"] = ns(ground) / ns(plainGround);
  state.counters["los_ns"] = ns(sight);
  state.counters["plain_los_ns"] = ns(plainSight);
  state.counters["los_ratio"] = ns(sight) / ns(plainSight);
  state.counters["differ"] = differ;
}
BENCHMARK(AgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(20);

// One block back and forth: each move requests the five blocks of the new row and releases the
// five that fell out of the keep range. `held`: another viewpoint holds every block, so only the
// list's work is timed; else each move also reads and converts five blocks.
void MoveOneBlock(benchmark::State& state, bool held) {
  Terrain& world = World();
  if (!held) world.view.ReleaseBlocks();
  TBlockList list;
  list.Setup(TheMap.Level(0), 26000.0f, false);  // two blocks of 13,120 feet each way
  const double y = 200000.0, x0 = 200000.0, x1 = x0 + 13120.0;
  list.Update(x0, y);
  bool there = false;
  for (auto _ : state) {
    there = !there;
    list.Update(there ? x1 : x0, y);
  }
  state.SetItemsProcessed(state.iterations());
  list.Clear();
  if (!held) {
    world.view.Update(TheMap.FeetAlongX() / 2, TheMap.FeetAlongY() / 2, -20000.0);
    TheLoader.WaitForIdle();
  }
}

void BlockListMoveOneBlock(benchmark::State& state) { MoveOneBlock(state, false); }
BENCHMARK(BlockListMoveOneBlock);

void BlockListMoveOneBlockHeld(benchmark::State& state) { MoveOneBlock(state, true); }
BENCHMARK(BlockListMoveOneBlockHeld);

}  // namespace

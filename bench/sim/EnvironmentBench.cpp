// The environment's per-frame work against plain loops doing the same over arrays, in the same
// run: the cloud grid moving by one cell (a column of cells set up, the others moved) and set up
// again after a jump, and the visible stars of a 5,000-star catalogue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "sim/core/environment/SkyClock.h"
#include "sim/core/environment/StarCatalog.h"
#include "sim/core/environment/WXCell.h"
#include "sim/core/environment/Weather.h"

namespace {

// Times the weather's cloud grid and the star update, each beside a hand-written loop. The cloud
// pairs share one lazily built Sky: CloudGrid works from its weather directly, while the plain
// loops read their own copy of its cells. The star pair goes through global star and clock state,
// which a Catalogue must load before Stars() or SkyClock() is read. Setup stays ahead of the timed
// loops, and results pass through DoNotOptimize so the work is not discarded.
constexpr int kCells = 64;
constexpr float kCell = WeatherMapClass::kCellSize;

// A drawable that only exists, as small as the renderers' will be cheap to make.
class Tile : public CloudDrawable {
 public:
  void SetCell(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  float CornerTop(int) const override { return 0.0f; }
  float CornerBase(int) const override { return 0.0f; }
  int x_ = 0, y_ = 0;
};

struct Sky {
  Sky() {
    SetTerrainExtentSource({[] { return kCells * kCell; }, [] { return kCells * kCell; }});
    // 64 cells of 8 make a theater size of 512 each way. The plain loops index the map as 64 by
    // 64, so kCells, this size and the weather's map have to agree.
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kCells * 8;
    weather.Reset();
    for (int x = 0; x < kCells; ++x) {
      for (int y = 0; y < kCells; ++y) {
        // Bands of 5 by 7 cells repeat the values 0, 1, 2 and 3, and 3 is stored as 12. Cell (15,
        // 0) gives 3 and so 12, while cell (5, 7) gives 1 + 1 = 2 and keeps it.
        const int band = (x / 5 + y / 7) % 4;
        weather.SetCell(x, y, {static_cast<uint8_t>(20 + (x * y) % 50), static_cast<uint8_t>(band == 3 ? 12 : band)});
      }
    }
    CloudDrawableFactory factory;
    factory.makeOvercast = [](int, int, int) -> CloudDrawable* { return new Tile(); };
    factory.makeCloud = [](int, int, int, uint8_t) -> CloudDrawable* { return new Tile(); };
    // Insert and remove do nothing, so no draw list is needed and the grids can be set up with a
    // null one.
    factory.insert = [](DrawableList*, CloudDrawable*) {};
    factory.remove = [](DrawableList*, CloudDrawable*) {};
    SetCloudDrawableFactory(factory);
  }
  WeatherClass weather;
};

// Built on first call and kept until the program ends, so the weather pointer handed to each grid
// stays valid and repeated benchmark runs reuse one map.
Sky& TheSky() {
  static Sky sky;
  return sky;
}

void BM_CloudGridMoveOneCell(benchmark::State& state) {
  Sky& sky = TheSky();
  CloudGrid grid;
  grid.Setup(60000.0f, nullptr, &sky.weather);
  // The half keeps the position in the middle of a cell, so rounding in the repeated additions
  // does not tip it over a cell edge.
  float y = 30.5f * kCell;
  grid.Update(30.5f * kCell, y);
  int step = 1;
  for (auto _ : state) {
    y += step * kCell;
    // The position turns round after passing a limit: it climbs to 40.5 cells, then falls to 19.5,
    // one cell per iteration.
    if (y > 40 * kCell || y < 20 * kCell) step = -step;
    grid.Update(30.5f * kCell, y);
    benchmark::DoNotOptimize(grid.GetCell(0, 0));
  }
  state.counters["rebuilds"] = grid.Rebuilds();
}

void BM_CloudGridRebuild(benchmark::State& state) {
  Sky& sky = TheSky();
  CloudGrid grid;
  grid.Setup(60000.0f, nullptr, &sky.weather);
  bool far = false;
  for (auto _ : state) {
    // The jump is 20 cells each time, between 40.5 and 20.5, starting with the far place.
    far = !far;
    grid.Update(30.5f * kCell, (far ? 40.5f : 20.5f) * kCell);
    benchmark::DoNotOptimize(grid.GetCell(0, 0));
  }
}

// The same work as plain arrays: a cell's values and its corner and fringe tests read from the
// map's bytes, and a drawable made where there is cloud; a move copies the others along, sets up
// one column, places every drawable and finds the grid's extremes.
struct PlainCell {
  std::unique_ptr<Tile> drawable;
  float base = 0.0f, top = 0.0f, visibility = 1.0f, precipitation = 0.0f;
};

// Cells are stored x first, at x * 64 + y, and a place off the map reads as a default Cell. The
// map must hold 64 * 64 cells, since the index is not checked against its size.
WeatherMapClass::Cell PlainAt(const std::vector<WeatherMapClass::Cell>& map, int x, int y) {
  return x >= 0 && y >= 0 && x < kCells && y < kCells ? map[static_cast<size_t>(x * kCells + y)] : WeatherMapClass::Cell{};
}

void SetupPlain(PlainCell& cell, const std::vector<WeatherMapClass::Cell>& map, int x, int y) {
  const WeatherMapClass::Cell c = PlainAt(map, x, y);
  // The cell and its three neighbours towards higher x and y give one bit each, weighing 1, 2, 4
  // and 8. Cover of 4 or more at (0, 0) and (1, 0) alone makes 1 + 4 = 5.
  int mask = 0, bit = 1;
  for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
    if (PlainAt(map, x + dx, y + dy).cover >= 4) mask |= bit;
    bit <<= 1;
  }
  bool near = false;
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 1}, std::pair{1, 2}}) {
    near |= PlainAt(map, x + dx, y + dy).cover >= 4;
  }
  // Nothing reads the mask or the fringe flag afterwards, so without these two calls the tests
  // could be optimized away.
  benchmark::DoNotOptimize(mask);
  benchmark::DoNotOptimize(near);
  cell.base = -2000.0f - 50.0f * c.baseCode;
  // Heights are negative upwards. Cover 12 gives (12 - 4) * -250 = -2000, so the top lies 2000
  // above the base, precipitation is 500 / 4000 = 0.125 and visibility 0.875. Cover below 4 gives
  // a positive value, and the top falls back to the base.
  const float thickness = (c.cover - 4) * -250.0f;
  cell.top = thickness < 0.0f ? cell.base + thickness : cell.base;
  cell.precipitation = std::fabs(thickness) > 1500.0f ? std::min((std::fabs(thickness) - 1500.0f) / 4000.0f, 1.0f) : 0.0f;
  cell.visibility = 1.0f - cell.precipitation;
  cell.drawable = c.cover > 0 ? std::make_unique<Tile>() : nullptr;
}

void BM_PlainMoveOneColumn(benchmark::State& state) {
  const std::vector<WeatherMapClass::Cell> map = TheSky().weather.Cells();
  constexpr int kSide = 7;
  std::vector<PlainCell> cells(kSide * kSide);
  int centre = 30, step = 1;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) SetupPlain(cells[static_cast<size_t>(i * kSide + j)], map, 27 + i, centre - 3 + j);
  }
  for (auto _ : state) {
    centre += step;
    if (centre > 40 || centre < 20) step = -step;
    for (int i = 0; i < kSide; ++i) {
      PlainCell* row = &cells[static_cast<size_t>(i * kSide)];
      if (step > 0) {
        // Ascending order takes each neighbour before it is overwritten. The move hands over the
        // drawable's ownership and frees the one it replaces.
        for (int j = 0; j + 1 < kSide; ++j) row[j] = std::move(row[j + 1]);
        SetupPlain(row[kSide - 1], map, 27 + i, centre + 3);
      } else {
        for (int j = kSide - 1; j > 0; --j) row[j] = std::move(row[j - 1]);
        SetupPlain(row[0], map, 27 + i, centre - 3);
      }
      for (int j = 0; j < kSide; ++j) {
        if (row[j].drawable) row[j].drawable->SetCell(27 + i, centre - 3 + j);
      }
    }
    // The grid's lowest base and highest top.
    float lowest = -44999.0f, highest = 1e12f;
    // With up negative, the lowest base is the largest value and the highest top the smallest,
    // hence max for one and min for the other.
    for (const PlainCell& cell : cells) {
      lowest = std::max(lowest, cell.base);
      highest = std::min(highest, cell.top);
    }
    benchmark::DoNotOptimize(lowest);
    benchmark::DoNotOptimize(highest);
    benchmark::DoNotOptimize(cells.data());
  }
}

void BM_PlainRebuild(benchmark::State& state) {
  const std::vector<WeatherMapClass::Cell> map = TheSky().weather.Cells();
  constexpr int kSide = 7;
  std::vector<PlainCell> cells(kSide * kSide);
  bool far = false;
  for (auto _ : state) {
    far = !far;
    // The 7-cell windows span 37 to 43 and 17 to 23, so no cell carries over, and each setup
    // replaces the previous Tile, where there was one.
    const int centre = far ? 40 : 20;
    for (int i = 0; i < kSide; ++i) {
      for (int j = 0; j < kSide; ++j) SetupPlain(cells[static_cast<size_t>(i * kSide + j)], map, 27 + i, centre - 3 + j);
    }
    benchmark::DoNotOptimize(cells.data());
  }
}

// A 5,000-star catalogue of random places, written to a file and read as the time of day does.
struct Catalogue {
  Catalogue() {
    StarFile file;
    file.constellations.push_back({"Random", {}});
    std::mt19937 random(5000);
    std::uniform_real_distribution<double> hours(0.0, 24.0), sine(-1.0, 1.0), magnitude(-1.0, 6.0);
    for (int i = 0; i < 5000; ++i) {
      // Taking the arcsine of a uniform sine spreads the stars evenly over the sphere, where
      // uniform angles would crowd the poles. Braced initializers evaluate left to right, so the
      // fixed seed is drawn from in a fixed order.
      file.constellations[0].stars.push_back(
          {magnitude(random), hours(random), std::asin(sine(random)) * 180.0 / M_PI, "star"});
    }
    path = (std::filesystem::temp_directory_path() / "calix-bench-star.dat").string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const std::string text = EncodeStarFile(file);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    LoadStarData(path, 11.0f);
    // The file is needed only while loading; the benchmarks use the stars held in memory.
    std::filesystem::remove(path);
    SetObserverLocation(38.0, 0.0);
    SetSkyDate(14, 5, 2004);
    SetSkyTime(1000.0);
    SetStarFade(0.08726647, 0.2617994);
    SetSunAndMoonHorizontal(1.0, -0.5, 2.0, 0.3);
  }
  std::string path;
};

void BM_UpdateStars5000(benchmark::State& state) {
  static Catalogue catalogue;
  for (auto _ : state) {
    UpdateStars();
    benchmark::DoNotOptimize(Stars().visibleCount);
  }
  state.counters["visible"] = Stars().visibleCount;
}

// The same trigonometry over arrays: each star's altitude and azimuth for the observer, its
// direction, the hiding test and the fade.
void BM_PlainStarTrigonometry(benchmark::State& state) {
  // A separate static from the one in BM_UpdateStars5000, so this benchmark also works when run
  // alone. The same seed yields the same stars.
  static Catalogue catalogue;
  const StarCatalog& stars = Stars();
  std::vector<float> ra, dec;
  std::vector<int32_t> intensity;
  for (const StarRecord& star : stars.stars) {
    ra.push_back(star.rightAscension);
    dec.push_back(star.declination);
    intensity.push_back(star.intensity);
  }
  std::vector<VisibleStar> out(ra.size());
  const SkyClockState& clock = SkyClock();
  // These repeat the values given to SetStarFade: the fade starts at 5 degrees and ends 15 degrees
  // higher, in radians. Change both places together.
  const double start = 0.08726647, end = start + 0.2617994, inverse = 1.0 / 0.2617994;
  for (auto _ : state) {
    int visible = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
      // fmod keeps the sign of its dividend, so 4 pi is added first to bring the hour angle into 0
      // to 2 pi. A difference of -1 becomes 5.283.
      const double h = std::fmod(clock.siderealTime - ra[i] + 4 * M_PI, 2 * M_PI);
      const double sinDec = std::sin(dec[i]), cosDec = std::cos(dec[i]);
      const double sinAlt = clock.cosLatitude * std::cos(h) * cosDec + clock.sinLatitude * sinDec;
      const double alt = std::asin(sinAlt);
      if (alt < start) continue;
      const double cosAlt = std::cos(alt);
      // Rounding can push the quotient just outside -1 to 1, where acos returns NaN, hence the
      // clamp. acos covers only half the circle, so a star with sin(h) at or above zero is
      // mirrored: 1.0 becomes 5.283.
      double az = std::acos(std::clamp((sinDec - clock.sinLatitude * sinAlt) / (clock.cosLatitude * cosAlt), -1.0, 1.0));
      if (std::sin(h) >= 0.0) az = 2 * M_PI - az;
      // Visible stars are packed at the front; out has room for the whole catalogue, and entries
      // past the count are leftovers.
      VisibleStar& star = out[static_cast<size_t>(visible++)];
      star.azimuth = static_cast<float>(az);
      star.altitude = static_cast<float>(alt);
      star.x = static_cast<float>(cosAlt * std::cos(az));
      star.y = static_cast<float>(cosAlt * std::sin(az));
      star.z = static_cast<float>(-sinAlt);
      // 1.0 and -0.5 match the first pair passed to SetSunAndMoonHorizontal.
      star.flags = (std::fabs(az - 1.0) <= kNearAngle && std::fabs(alt + 0.5) <= kNearAngle) ? 1 : 0;
      // Brightness rises linearly through the fade band: at 12.5 degrees, halfway, an intensity of
      // 200 becomes 100.
      star.intensity = alt < end ? static_cast<int32_t>(std::rint(intensity[i] * (alt - start) * inverse)) : intensity[i];
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(visible);
  }
}

// Benchmarks run in registration order, which puts each result directly above its baseline.
BENCHMARK(BM_CloudGridMoveOneCell);
BENCHMARK(BM_PlainMoveOneColumn);
BENCHMARK(BM_CloudGridRebuild);
BENCHMARK(BM_PlainRebuild);
BENCHMARK(BM_UpdateStars5000);
BENCHMARK(BM_PlainStarTrigonometry);

}  // namespace

// The weather drawables on a small weather map of the test's own: an overcast tile's bounds,
// corners, layer heights (against scipy's interpolation), cover and fog, the cloud noise, and a
// cumulus cloud's place, kinds and colour.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "graphics/weather/CloudNoise.h"
#include "graphics/weather/DrawableCloud.h"
#include "graphics/weather/DrawableOvercast.h"

namespace {

// The side of a weather cell in feet. Tile bounds and cloud places below are multiples of it.
constexpr float kCell = 26239.84f;
// Rows and columns differ in number so that a mix-up of x and y gives a wrong height or wraps at
// the wrong edge.
constexpr int kRows = 4, kColumns = 5;

// A 4 x 5 map whose cells have bases of their own: -3000 - 100 (row x 5 + column), layers
// 2,000 ft thick; outside the map the cells are clear and high.
class SmallMap : public OTWEnvironment {
 public:
  // Height is negative z, so a cell with a larger index has a higher base: cell (1, 2) has index 7
  // and a base of -3700. Each cell having its own value lets a test tell which cell a corner was
  // read from.
  static float Base(int x, int y) { return -3000.0f - 100.0f * static_cast<float>(x * kColumns + y); }
  static bool Holds(int x, int y) { return x >= 0 && y >= 0 && x < kRows && y < kColumns; }
  float CloudBaseAt(int x, int y) const override { return Holds(x, y) ? Base(x, y) : 1.0f - 45000.0f; }
  float CloudTopAt(int x, int y) const override { return Holds(x, y) ? Base(x, y) - 2000.0f : 1.0f - 45000.0f; }
  OTWWeatherMapShape WeatherMapShape() const override {
    OTWWeatherMapShape shape;
    shape.rows = kRows;
    shape.columns = kColumns;
    shape.cellSize = kCell;
    return shape;
  }
  // Ambient and diffuse add up to 0.75, the colour the cloud test expects.
  float Ambient() const override { return 0.25f; }
  float Diffuse() const override { return 0.5f; }
};

// Installs the small map as the global environment and fills the shared noise table with 400, so
// that the depth over which fog fades is known. Refilling it for each test matters, as some tests
// overwrite the table.
class WeatherDrawablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetOTWEnvironment(&map_);
    for (auto& row : CloudNoiseValues()) {
      for (float& n : row) n = 400.0f;
    }
  }
  // The map is a member of the fixture, so the global pointer must be cleared before the fixture
  // is destroyed.
  void TearDown() override { SetOTWEnvironment(nullptr); }
  SmallMap map_;
};

TEST_F(WeatherDrawablesTest, AnOvercastTileTakesItsCellAndCorners) {
  DrawableOvercast tile(DrawableOvercast::kFullOvercast, 1, 2);
  EXPECT_EQ(tile.GetType(), DrawableObject::kOvercast);
  EXPECT_FLOAT_EQ(tile.Radius(), 13119.92f);
  // At construction the lowest base and the highest top of the corners.
  EXPECT_FLOAT_EQ(tile.BaseZ(), SmallMap::Base(1, 2));
  // Corner (2, 3) has index 13, a base of -4300 and so the highest top, -6300. The lowest base is
  // that of corner (1, 2), -3700.
  EXPECT_FLOAT_EQ(tile.TopZ(), SmallMap::Base(2, 3) - 2000.0f);
  tile.SetCell(1, 2);
  EXPECT_FLOAT_EQ(tile.XMin(), kCell);
  EXPECT_FLOAT_EQ(tile.XMax(), 2.0f * kCell);
  EXPECT_FLOAT_EQ(tile.YMin(), 2.0f * kCell);
  EXPECT_FLOAT_EQ(tile.YMax(), 3.0f * kCell);
  // The four corners have indices 7, 8, 12 and 13, which average 10, so SetCell moves the base
  // from -3700 to -4000.
  const float average = 0.25f * (SmallMap::Base(1, 2) + SmallMap::Base(1, 3) + SmallMap::Base(2, 2) + SmallMap::Base(2, 3));
  EXPECT_FLOAT_EQ(tile.BaseZ(), average);
  EXPECT_FLOAT_EQ(tile.X(), 1.5f * kCell);
  EXPECT_FLOAT_EQ(tile.Y(), 2.5f * kCell);
  EXPECT_FLOAT_EQ(tile.Z(), average);
}

// The far corners of a cell on the map's last row and column wrap to the first ones.
TEST_F(WeatherDrawablesTest, CornersBeyondTheMapWrapAroundIt) {
  DrawableOvercast tile(DrawableOvercast::kFullOvercast, kRows - 1, kColumns - 1);
  tile.SetCell(kRows - 1, kColumns - 1);
  // Corner 0 is the cell itself, 1 the next along y, 2 the next along x and 3 the next along both.
  // For cell (3, 4) the last three wrap to (3, 0), (0, 4) and (0, 0).
  EXPECT_FLOAT_EQ(tile.CornerBase(0), SmallMap::Base(kRows - 1, kColumns - 1));
  EXPECT_FLOAT_EQ(tile.CornerBase(1), SmallMap::Base(kRows - 1, 0));
  EXPECT_FLOAT_EQ(tile.CornerBase(2), SmallMap::Base(0, kColumns - 1));
  EXPECT_FLOAT_EQ(tile.CornerBase(3), SmallMap::Base(0, 0));
  // Negative cells wrap too: row -1 reads row 3, which a plain remainder of a negative number
  // would not give.
  tile.SetCell(-1, 2);
  EXPECT_FLOAT_EQ(tile.CornerBase(0), SmallMap::Base(kRows - 1, 2));
}

// Writes the cell's corners and a set of points to a file, lets a Python script interpolate them,
// and compares its heights with the tile's, once for the tops and once for the bases.
TEST_F(WeatherDrawablesTest, LayerHeightsFollowTheCellsTwoTrianglesAsScipyInterpolates) {
  DrawableOvercast tile(DrawableOvercast::kFullOvercast, 1, 1);
  tile.SetCell(1, 1);
  TempFolder folder;
  const std::string input = folder / "points.txt";
  // A fixed seed keeps the points the same from run to run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> ux(tile.XMin(), tile.XMax()), uy(tile.YMin(), tile.YMax());
  std::vector<Tpoint> points;
  for (int i = 0; i < 200; ++i) points.push_back(Tpoint{ux(random), uy(random), 0.0f});
  points.push_back(Tpoint{tile.XMin(), tile.YMin(), 0.0f});
  points.push_back(Tpoint{tile.XMax(), tile.YMax(), 0.0f});
  for (const bool tops : {true, false}) {
    const auto h = [&](int corner) { return tops ? tile.CornerTop(corner) : tile.CornerBase(corner); };
    {
      // The inner scope closes the stream, and so flushes the file, before the script reads it.
      std::ofstream out(input);
      out.precision(10);
      // The corners go out as 0, 2, 3, 1, which walks round the cell from low x and low y. The
      // script depends on this order.
      out << tile.XMin() << ' ' << tile.XMax() << ' ' << tile.YMin() << ' ' << tile.YMax() << ' ' << h(0) << ' '
          << h(2) << ' ' << h(3) << ' ' << h(1) << '\n';
      for (const Tpoint& p : points) out << p.x << ' ' << p.y << '\n';
    }
    std::istringstream expected(testsupport::RunTool("/usr/bin/python3 '" LAYER_HEIGHT_SCRIPT "' '" + input + "'"));
    for (const Tpoint& p : points) {
      double reference = 0.0;
      // Stops at once if the script printed too few numbers, since later comparisons would have no
      // reference.
      ASSERT_TRUE(expected >> reference);
      // The tolerance grows with the height, as floats get coarser: 0.001 up to 1,000 feet, 0.005
      // at 5,000.
      EXPECT_NEAR(tile.GetLayerHeight(p, tops), reference, 1e-3 * std::max(1.0, std::fabs(reference) / 1000.0))
          << p.x << " " << p.y;
    }
  }
  // Outside the cell the height is a marker, the float nearest to 1e12, so callers must test for
  // it before using the value as a height.
  EXPECT_EQ(tile.GetLayerHeight(Tpoint{tile.XMin() - 1.0f, tile.YMin() + 10.0f, 0.0f}, true), 999999995904.0f);
  EXPECT_EQ(tile.GetBaseHeight(Tpoint{tile.XMin() + 1.0f, tile.YMax() + 1.0f, 0.0f}), 999999995904.0f);
}

TEST_F(WeatherDrawablesTest, FogIsWholeInsideTheLayerAndFadesOverTheNoiseDepth) {
  DrawableOvercast tile(DrawableOvercast::kFullOvercast, 1, 1);
  tile.SetCell(1, 1);
  const float x = tile.XMin() + 100.0f, y = tile.YMax() - 100.0f;
  const float top = tile.GetLayerHeight(Tpoint{x, y, 0.0f}, true), base = tile.GetBaseHeight(Tpoint{x, y, 0.0f});
  struct Case {
    float z, fog;
  };
  // With a noise of 400, fog falls off linearly outside the layer: 100 feet above the top leaves 1
  // - 100 / 400 = 0.75, 200 below the base leaves 0.5, and 400 or more leaves none.
  const Case cases[] = {{0.5f * (top + base), 1.0f}, {top - 100.0f, 0.75f}, {base + 200.0f, 0.5f},
                        {top - 400.0f, 0.0f},        {base + 1000.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(tile.GetFogAmount(Tpoint{x, y, c.z}), c.fog, 1e-3f) << c.z;
  // A full overcast covers everywhere, but beyond its cell there is no layer to fog.
  EXPECT_EQ(tile.GetCoverage(-1e6f, 1e6f), 1.0f);
  EXPECT_EQ(tile.GetCoverageAt(2.0f, -1.0f), 1.0f);
  EXPECT_EQ(tile.GetFogAmount(Tpoint{tile.XMax() + 10.0f, y, 0.5f * (top + base)}), 0.0f);
  // The layer is lighter at its top.
  OTWColor high, low;
  tile.GetFogColor(Tpoint{x, y, top - 400.0f}, &high);
  tile.GetFogColor(Tpoint{x, y, base + 400.0f}, &low);
  EXPECT_NEAR(high.r, 0.9f, 1e-4f);
  EXPECT_NEAR(low.r, 0.4f, 1e-4f);
  // Before the noise is built the edges are hard, not undefined.
  for (auto& row : CloudNoiseValues()) {
    // With zero noise the fade has no depth, which would invite a division by zero. Fog must then
    // be whole inside the layer, none 10 feet above it, and the colour still finite.
    for (float& n : row) n = 0.0f;
  }
  EXPECT_EQ(tile.GetFogAmount(Tpoint{x, y, 0.5f * (top + base)}), 1.0f);
  EXPECT_EQ(tile.GetFogAmount(Tpoint{x, y, top - 10.0f}), 0.0f);
  tile.GetFogColor(Tpoint{x, y, top}, &high);
  EXPECT_TRUE(std::isfinite(high.r));
}

// A fringe or partial tile without its art covers nothing; outside 0..1 nothing either.
TEST_F(WeatherDrawablesTest, ATileWithoutArtCoversNothing) {
  // This fixture never sets up the fog tiles, so partial code 3 has no image to read its cover
  // from.
  DrawableOvercast tile(3, 1, 1);
  tile.SetCell(1, 1);
  EXPECT_EQ(tile.GetCoverage(tile.X(), tile.Y()), 0.0f);
  EXPECT_EQ(tile.GetCoverageAt(0.5f, 0.5f), 0.0f);
  EXPECT_EQ(tile.GetCoverageAt(-0.1f, 0.5f), 0.0f);
  // The point is 100 feet above the base and well inside the layer, so it is the missing cover
  // that brings the fog to zero.
  EXPECT_EQ(tile.GetFogAmount(Tpoint{tile.X(), tile.Y(), tile.Z() - 100.0f}), 0.0f);
}

TEST_F(WeatherDrawablesTest, CloudNoiseRepeatsEveryFifteenHundredFeetOnBothSidesOfZero) {
  CloudNoiseTable& n = CloudNoiseValues();
  for (int i = 0; i < kCloudNoiseSide; ++i) {
    // Each entry spells out its own indices, 100 i + j, so a value read back names the entry used.
    for (int j = 0; j < kCloudNoiseSide; ++j) n[i][j] = static_cast<float>(i * 100 + j);
  }
  // Entries span 100 feet: x 250 falls in entry 2 and y 1420 in 14, giving 214. Below zero the
  // index must round down before wrapping: -150 becomes -2 and then 13, -50 becomes -1 and then
  // 14, giving 1314.
  EXPECT_EQ(CloudNoise(Tpoint{250.0f, 1420.0f, 0.0f}), 214.0f);
  EXPECT_EQ(CloudNoise(Tpoint{-150.0f, -50.0f, 0.0f}), 1314.0f);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> u(-40000.0f, 40000.0f);
  for (int k = 0; k < 100; ++k) {
    // Whole feet plus a half keep the points off the entry borders, and shifting them by 1,500
    // stays exact in a float.
    const Tpoint p{std::round(u(random)) + 0.5f, std::round(u(random)) + 0.5f, 0.0f};
    const float v = CloudNoise(p);
    EXPECT_EQ(CloudNoise(Tpoint{p.x + 1500.0f, p.y, 0.0f}), v) << p.x << " " << p.y;
    EXPECT_EQ(CloudNoise(Tpoint{p.x, p.y - 1500.0f, 0.0f}), v) << p.x << " " << p.y;
    EXPECT_LT(std::fmod(v, 100.0f), 15.0f);
    EXPECT_LT(v, 1500.0f);
  }
  BuildCloudNoise();
  for (int i = 0; i < kCloudNoiseSide; i += 2) {
    for (int j = 0; j < kCloudNoiseSide; j += 2) {
      // The reference still points at the shared table, so these are the values just built.
      EXPECT_GE(n[i][j], 300.0f);
      EXPECT_LE(n[i][j], 900.0f);
    }
  }
}

TEST_F(WeatherDrawablesTest, ACloudStandsAtItsSeededPlaceAndOnlySomeKindsHaveModels) {
  struct Case {
    int kind, modelKind;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{3, -1}, Case{7, -1}}) {
    EXPECT_EQ(DrawableCloud::ModelKind(c.kind), c.modelKind) << c.kind;
  }
  DrawableCloud cloud(3, 2, 1, 4, 5, 0);
  EXPECT_EQ(cloud.GetType(), DrawableObject::kCloud);
  EXPECT_EQ(cloud.Model(), nullptr);
  EXPECT_EQ(cloud.Radius(), 0.0f);
  EXPECT_EQ(cloud.RadiusSquared(), 0.0f);
  const float base = 0.25f * (SmallMap::Base(2, 1) + SmallMap::Base(2, 2) + SmallMap::Base(3, 1) + SmallMap::Base(3, 2));
  // The cloud stands 0.5 along x and 0.9 along y within cell (2, 1). SetCell below changes the
  // cell but keeps those fractions.
  EXPECT_FLOAT_EQ(cloud.X(), 2.5f * kCell);
  EXPECT_FLOAT_EQ(cloud.Y(), 1.9f * kCell);
  EXPECT_FLOAT_EQ(cloud.Z(), base);
  cloud.SetCell(3, 0);
  EXPECT_FLOAT_EQ(cloud.X(), 3.5f * kCell);
  EXPECT_FLOAT_EQ(cloud.Y(), 0.9f * kCell);
  // A null renderer is accepted here because a cloud without a model returns before using it.
  cloud.Draw(nullptr, -1);  // nothing to draw
  EXPECT_EQ(cloud.GetFogAmount(cloud.position), 0.0f);
  OTWColor colour;
  EXPECT_EQ(cloud.GetLocalFog(cloud.position, &colour), 0.0f);
  // The colour is filled in even though the fog amount is zero, so a caller finds it set either
  // way.
  EXPECT_FLOAT_EQ(colour.r, 0.75f);
  EXPECT_FLOAT_EQ(colour.b, 0.75f);
  float top = 0.0f, bottom = 0.0f;
  EXPECT_FALSE(cloud.ModelExtent(&top, &bottom));
}

}  // namespace

// The cloud grid around the viewer: its size, the cells' drawables by corner mask and fringe,
// scrolling as the viewer moves and as the map shifts, jumps that set it up again, the viewer's
// cell, lightning, and lines of sight through the cloud layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "sim/core/WXCell.h"
#include "sim/core/Weather.h"

namespace {

// Drives CloudGrid and single WeatherCell objects over a hand-filled weather map, with probe
// drawables in place of the renderer's. The probe factory's hooks capture nothing, so they count
// what they make, insert and remove in the global gMade, which SetUp clears and some tests clear
// again just before the step they measure. Where the grid is filled, the order is fixed: fill the
// map, Setup to size the grid, then Update to centre it on the viewer. Heights are negative
// upwards, so a top of -5000 lies above a base of -3000.
constexpr float kSampleTheaterFeet = 128 * 3279.98f;
constexpr float kCell = WeatherMapClass::kCellSize;

// What the renderers' drawables saw.
struct Made {
  int overcasts = 0, clouds = 0, inserted = 0, removed = 0, deleted = 0;
  std::vector<int> masks;
  std::vector<std::pair<int, int>> cells;  // where each was made
} gMade;

class ProbeDrawable : public CloudDrawable {
 public:
  ProbeDrawable(int x, int y) : x_(x), y_(y) {}
  ~ProbeDrawable() override { ++gMade.deleted; }
  void SetCell(int x, int y) override {
    placedX = x;
    placedY = y;
  }
  // Each corner gets a value of its own, so that a mix-up of corners shows: corner 2 has its top
  // at -5002 and its base at -3002.
  float CornerTop(int corner) const override { return -5000.0f - corner; }
  float CornerBase(int corner) const override { return -3000.0f - corner; }
  // Stays -1 until SetCell is called, which tells a drawable that was placed from one that was
  // only made.
  int placedX = -1, placedY = -1;
  int x_, y_;
};

void RegisterProbes() {
  CloudDrawableFactory factory;
  factory.makeOvercast = [](int mask, int x, int y) -> CloudDrawable* {
    ++gMade.overcasts;
    gMade.masks.push_back(mask);
    gMade.cells.emplace_back(x, y);
    return new ProbeDrawable(x, y);
  };
  factory.makeCloud = [](int, int x, int y, uint8_t) -> CloudDrawable* {
    ++gMade.clouds;
    gMade.cells.emplace_back(x, y);
    return new ProbeDrawable(x, y);
  };
  factory.insert = [](DrawableList*, CloudDrawable*) { ++gMade.inserted; };
  factory.remove = [](DrawableList*, CloudDrawable*) { ++gMade.removed; };
  SetCloudDrawableFactory(factory);
}

class CloudGridTest : public testing::Test {
 protected:
  void SetUp() override {
    SetTerrainExtentSource({[] { return kSampleTheaterFeet; }, [] { return kSampleTheaterFeet; }});
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
    weather_.Reset();
    gMade = Made{};
    RegisterProbes();
  }
  void TearDown() override {
    // The grid is cleaned up before the factory is emptied, so cells that still hold probes let go
    // of them while the remove hook is registered.
    grid_.Cleanup();
    SetCloudDrawableFactory({});
    SetTerrainExtentSource({});
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  }
  void Cover(int cover) {
    // The filled part must hold the whole grid at the centres used: three cells to each side of 8
    // reach from 5 to 11, and of 12 from 9 to 15.
    for (int x = 0; x < 16; ++x) {
      for (int y = 0; y < 16; ++y) weather_.SetCell(x, y, {20, static_cast<uint8_t>(cover)});
    }
  }
  // The centre of map cell (x, y).
  static float At(int cell) { return (cell + 0.5f) * kCell; }

  WeatherClass weather_;
  CloudGrid grid_;
};

TEST_F(CloudGridTest, TheViewRangeSetsTheGridsSize) {
  struct Case {
    float range;
    int n;
  };
  // The half width is the range over the cell size, rounded up: exactly one cell gives 1, one foot
  // more gives 2, and a range of 0 leaves a grid of a single cell.
  for (const Case& c : {Case{60000.0f, 3}, Case{kCell, 1}, Case{kCell + 1.0f, 2}, Case{0.0f, 0}}) {
    grid_.Setup(c.range, nullptr, &weather_);
    EXPECT_EQ(grid_.N(), c.n) << c.range;
    EXPECT_EQ(grid_.Side(), 2 * c.n + 1) << c.range;
    EXPECT_EQ(grid_.CentreX(), CloudGrid::kNoCentre);
    // Offsets run from -n to n on both axes. One step beyond gives null, so callers have to test
    // the result near the edge.
    EXPECT_NE(grid_.GetCell(c.n, -c.n), nullptr);
    EXPECT_EQ(grid_.GetCell(c.n + 1, 0), nullptr);
  }
}

TEST_F(CloudGridTest, MovingOneCellEastReplacesTheWesternColumnOnly) {
  Cover(2);
  grid_.Setup(60000.0f, nullptr, &weather_);
  grid_.Update(At(8), At(8));
  EXPECT_EQ(grid_.Rebuilds(), 1);
  // A half width of 3 makes a side of 7, hence 49 cells. Cover 2 gives each of them a cloud and
  // not an overcast tile.
  EXPECT_EQ(gMade.clouds, 49);
  EXPECT_EQ(gMade.inserted, 49);
  EXPECT_EQ(grid_.CentreX(), 8);
  auto* corner = static_cast<ProbeDrawable*>(grid_.GetCell(-3, -3)->drawable);
  EXPECT_EQ(corner->placedX, 5);
  EXPECT_EQ(corner->placedY, 5);
  gMade = Made{};
  grid_.Update(At(8), At(9));
  EXPECT_EQ(grid_.Rebuilds(), 1);
  EXPECT_EQ(gMade.removed, 7);
  EXPECT_EQ(gMade.deleted, 7);
  EXPECT_EQ(gMade.clouds, 7);
  // The second coordinate counts eastwards. With the centre moved from 8 to 9 the grid covers 6 to
  // 12, so column 5 is dropped and only column 12 is made.
  for (const auto& [x, y] : gMade.cells) EXPECT_EQ(y, 9 + 3);  // the new eastern column
  // The cells kept their drawables and are placed at their cells.
  EXPECT_EQ(static_cast<ProbeDrawable*>(grid_.GetCell(-3, -3)->drawable)->placedY, 6);
  EXPECT_EQ(static_cast<ProbeDrawable*>(grid_.GetCell(0, 0)->drawable)->placedX, 8);
  // A jump of more than one cell sets the whole grid up again.
  grid_.Update(At(8), At(12));
  EXPECT_EQ(grid_.Rebuilds(), 2);
}

TEST_F(CloudGridTest, AShiftOfTheMapScrollsTheGridUnderAViewerStandingStill) {
  Cover(3);
  grid_.Setup(60000.0f, nullptr, &weather_);
  grid_.Update(At(8), At(8));
  gMade = Made{};
  // The drift is large enough for one ShiftMap to move the map by a whole cell, which the assert
  // confirms before the scroll is judged.
  weather_.SetDrift(9.0f, 0.0f);
  weather_.ShiftMap();
  ASSERT_EQ(weather_.ShiftCountX(), 1);
  grid_.Update(At(8), At(8));
  EXPECT_EQ(grid_.Rebuilds(), 1);
  EXPECT_EQ(gMade.removed, 7);
  EXPECT_EQ(gMade.clouds, 7);
  for (const auto& [x, y] : gMade.cells) EXPECT_EQ(x, 8 - 3);  // the first row again
  EXPECT_EQ(grid_.CentreX(), 8);
}

TEST_F(CloudGridTest, OvercastTilesTakeTheirCornerMasksAndClearCellsNextToThemAreFringes) {
  // All clear but one overcast cell at (10, 11).
  weather_.SetCell(10, 11, {20, 14});
  struct Case {
    int x, y, mask;  // the cell set up, and the mask its tile gets (0: none)
  };
  // A tile at (x, y) sums the overcast cells among its four corners: (x, y) counts 1, (x, y+1)
  // counts 2, (x+1, y) counts 4 and (x+1, y+1) counts 8. Seen from (9, 10), the overcast cell (10,
  // 11) is the last of these, so the mask is 8. From (8, 10) no corner reaches it, but it is near
  // enough for a fringe.
  for (const Case& c : {Case{10, 11, 1}, Case{10, 10, 2}, Case{9, 11, 4}, Case{9, 10, 8}, Case{3, 3, 0},
                        Case{8, 10, WeatherCell::kFringeMask}, Case{11, 11, WeatherCell::kFringeMask}}) {
    WeatherCell cell;
    gMade = Made{};
    cell.Setup(weather_, c.x, c.y, nullptr, 0.0f);
    if (c.mask == 0) {
      EXPECT_EQ(cell.drawable, nullptr) << c.x << "," << c.y;
      EXPECT_EQ(cell.mask, 0);
    } else if (c.mask == WeatherCell::kFringeMask) {
      // Fringe masks lie above the corner sums, which end at 15. Which of the four is used is left
      // open, but the drawable must be made with the one the cell stores.
      EXPECT_GE(cell.mask, 16) << c.x << "," << c.y;
      EXPECT_LE(cell.mask, 19) << c.x << "," << c.y;
      ASSERT_EQ(gMade.masks.size(), 1u);
      EXPECT_EQ(gMade.masks[0], cell.mask);
    } else {
      EXPECT_EQ(cell.mask, c.mask) << c.x << "," << c.y;
      ASSERT_EQ(gMade.overcasts, 1) << c.x << "," << c.y;
    }
  }
  // The tile's corners are the drawable's; a cell's own values where there is none.
  WeatherCell tile;
  tile.Setup(weather_, 10, 11, nullptr, 0.0f);
  EXPECT_FLOAT_EQ(tile.GetCornerTop(2), -5002.0f);
  EXPECT_FLOAT_EQ(tile.cloudBase, -3000.0f);
  // The top is the base less the layer's thickness, not the probe's corner top of -5000. The
  // covers in these tests fit 250 feet for each step above 4: 14 gives 2500 feet, 30 gives 6500
  // and 6 gives 500.
  EXPECT_FLOAT_EQ(tile.cloudTop, -3000.0f - 2500.0f);
  WeatherCell clear;
  clear.Setup(weather_, 3, 3, nullptr, 0.0f);
  EXPECT_FLOAT_EQ(clear.GetCornerBase(1), clear.cloudBase);
}

TEST_F(CloudGridTest, TheViewersCellAnswersRainVisibilityAndLightning) {
  // Before Setup the viewer has no cell, and the answers fall back to fixed values instead of
  // failing.
  EXPECT_FLOAT_EQ(grid_.GetPrecipitation(), 0.0f);
  EXPECT_FLOAT_EQ(grid_.GetVisibility(), 1.0f);
  EXPECT_FLOAT_EQ(grid_.GetCloudTop(), 1.0f);
  EXPECT_FALSE(grid_.LightningFlash(0.0f));
  Cover(30);  // 6500 feet thick: rain and lightning
  grid_.Setup(30000.0f, nullptr, &weather_);
  grid_.Update(At(4), At(4), 1000.0f);
  EXPECT_FLOAT_EQ(grid_.GetPrecipitation(), 1.0f);
  EXPECT_FLOAT_EQ(grid_.GetCloudTop(), -3000.0f - 6500.0f);
  const WeatherCell* centre = grid_.GetCell(0, 0);
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->lightning, 1);
  // The first flash is drawn at random within 30000 after the time given to Update, so the test
  // checks the range and then works from the time it finds.
  EXPECT_GE(centre->nextFlash, 1000.0f);
  EXPECT_LT(centre->nextFlash, 1000.0f + 30000.0f);
  const float due = centre->nextFlash;
  EXPECT_FALSE(grid_.LightningFlash(due - 1.0f));
  EXPECT_TRUE(grid_.LightningFlash(due));
  // A flash draws a new time no earlier than the one just met, so the same moment cannot flash
  // twice when asked about an earlier time.
  EXPECT_GE(grid_.GetCell(0, 0)->nextFlash, due);
  EXPECT_FALSE(grid_.LightningFlash(due - 1.0f));
}

TEST_F(CloudGridTest, APointInsideAnOvercastLayerIsHiddenFromEverywhere) {
  Cover(0);
  weather_.SetCell(4, 4, {20, 12});  // base -3000, top -5000
  grid_.Setup(30000.0f, nullptr, &weather_);
  grid_.Update(At(4), At(4));
  EXPECT_FLOAT_EQ(grid_.LowestBase(), -3000.0f);
  struct Case {
    float a[3], b[3];
    int visible;
  };
  // With a half width of 2 round cell 4 the grid covers cells 2 to 6, and both ends of each case
  // lie within it. Only cell (4, 4) has a layer from -3000 to -5000, so an end at -4000 there is
  // hidden in either direction.
  const Case cases[] = {
      {{At(4), At(4), -4000}, {At(3), At(3), -20000}, 0},   // inside the layer
      {{At(3), At(3), -20000}, {At(4), At(4), -4000}, 0},   // the other end inside
      {{At(4), At(4), -1000}, {At(5), At(5), -2000}, 1},    // both below every base
      {{At(4), At(4), -40000}, {At(5), At(5), -45000}, 1},  // both above every top (clear cells' tops)
      {{At(2), At(2), -4000}, {At(5), At(6), -4000}, 1},    // at the layer's height in clear cells
  };
  for (const Case& c : cases) EXPECT_EQ(grid_.LineOfSight(c.a, c.b), c.visible) << c.a[2] << " " << c.b[2];
}

TEST_F(CloudGridTest, WithoutTheCloudDrawablesCellsKeepTheirValuesAndReportItOnce) {
  SetCloudDrawableFactory({});
  Cover(6);
  SetNotBuiltYetTrace(true);
  grid_.Setup(30000.0f, nullptr, &weather_);
  grid_.Update(At(4), At(4));
  const std::vector<std::string> trace = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  // One report for each cell of the 5 by 5 grid. Cover 6 counts as overcast, so the overcast maker
  // is the one found missing.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "DrawableOvercast"), 25);
  EXPECT_EQ(grid_.GetCell(0, 0)->drawable, nullptr);
  EXPECT_FLOAT_EQ(grid_.GetCloudTop(), -3000.0f - 500.0f);
}

TEST_F(CloudGridTest, AFailedOvercastEndsTheProgram) {
  CloudDrawableFactory failing;
  failing.makeOvercast = [](int, int, int) -> CloudDrawable* { return nullptr; };
  SetCloudDrawableFactory(failing);
  weather_.SetCell(1, 1, {0, 20});
  // The statement runs in a child process, so the exit does not end the test run. A status of -1
  // arrives as 255.
  EXPECT_EXIT(
      {
        WeatherCell cell;
        cell.Setup(weather_, 1, 1, nullptr, 0.0f);
      },
      testing::ExitedWithCode(255), "");
}

}  // namespace

// Terrain viewpoints: set-up and update, the drawn levels, the speed, and the ground queries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "TexturedTheater.h"
#include "TheaterFixture.h"
#include "app/ConfigVars.h"
#include "graphics/loader/Loader.h"
#include "graphics/terrain/TViewPoint.h"
#include "vu/base/VuTime.h"

namespace {

// 16 x 16 blocks of 100-foot posts at level 0 (25,600 feet a side), five levels.
class TViewPointTest : public TheaterTest {
 protected:
  // Runs before a test's Load. Sixteen blocks halve to 8, 4, 2 and 1, so level 4 is a single block
  // over the whole map.
  void SetUp() override {
    theater_.blocks = 16;
    theater_.levelCount = 5;
    theater_.farLevel = 4;
  }
  // The viewpoint gives its blocks back before the base class takes the fixture down. The two
  // settings are globals that tests change, so they are put back for the next test.
  void TearDown() override {
    view_.Cleanup();
    g_bNewLODAdjust = true;
    g_nLowDetailFactor = 0;
    TheaterTest::TearDown();
  }
  // Levels first to last, each with a range of `range` feet, placed at (x, y, z).
  void Place(double x, double y, double z, int first = 0, int last = 4, float range = 4000.0f) {
    // Setup may be called again on a viewpoint already in use; several tests call this more than
    // once without a Cleanup between.
    const float ranges[5] = {range, range, range, range, range};
    view_.Setup(first, last, ranges, false);
    view_.Update(x, y, z);
    // The blocks arrive through the loader, so a query made before it is idle could find a level
    // still empty.
    TheLoader.WaitForIdle();
  }

  TViewPoint view_;
};

// Heights are z values, down positive, so ground 1200 feet up reads -1200. The normal is not of
// unit length: its z is minus the post spacing.
TEST_F(TViewPointTest, FlatGroundIsFlatEverywhere) {
  theater_.height = [](int, int, int) { return 1200; };
  Load();
  Place(12800.0, 12800.0, -3000.0);
  for (const auto& [x, y] : {std::pair{12800.0f, 12800.0f}, std::pair{12834.5f, 12999.9f}, std::pair{10000.0f, 15000.0f}}) {
    Tpoint normal;
    EXPECT_EQ(view_.GetGroundLevel(x, y, &normal), -1200.0f) << x << ", " << y;
    EXPECT_EQ(normal.x, 0.0f);
    EXPECT_EQ(normal.y, 0.0f);
    EXPECT_EQ(normal.z, -100.0f) << "(0, 0, -s) at level 0";
    EXPECT_EQ(view_.GetGroundLevelApprox(x, y), -1200.0f);
  }
}

TEST_F(TViewPointTest, HeightsFollowTheCellsTriangles) {
  // One cell with corners p00 = 0, p10 = 100, p01 = 300 and p11 = 0 feet high, at posts (100, 100).
  theater_.height = [](int level, int px, int py) {
    if (level != 0) return 0;
    if (px == 101 && py == 100) return 100;
    if (px == 100 && py == 101) return 300;
    return 0;
  };
  Load();
  Place(10050.0, 10050.0, -3000.0);
  struct Case {
    float dx, dy, z, a, b;
  };
  // For dx >= dy the height is p00 + dx (p10 - p00) / s + dy (p11 - p10) / s: at (80, 20) that is
  // 80 - 20 = 60 feet, z -60, with normal x = p00 - p10 = -100 and y = p10 - p11 = 100. For dx <
  // dy it goes by way of p01: at (20, 80) it is 240 - 60 = 180 feet, with x = p01 - p11 = 300 and
  // y = p00 - p01 = -300.
  const Case cases[] = {
      {50.0f, 50.0f, 0.0f, -100.0f, 100.0f},   // on the diagonal: the first triangle
      {80.0f, 20.0f, -60.0f, -100.0f, 100.0f},  // dx > dy: (p00, p10, p11)
      {20.0f, 80.0f, -180.0f, 300.0f, -300.0f}, // dx < dy: (p00, p01, p11)
      {0.0f, 0.0f, 0.0f, -100.0f, 100.0f},
  };
  for (const Case& c : cases) {
    Tpoint normal;
    EXPECT_FLOAT_EQ(view_.GetGroundLevel(10000.0f + c.dx, 10000.0f + c.dy, &normal), c.z) << c.dx << ", " << c.dy;
    EXPECT_EQ(normal.x, c.a) << c.dx << ", " << c.dy;
    EXPECT_EQ(normal.y, c.b) << c.dx << ", " << c.dy;
    EXPECT_EQ(normal.z, -100.0f);
  }
  EXPECT_FLOAT_EQ(view_.GetGroundLevel(10080.0, 10020.0), -60.0f) << "the form taking doubles";
  // The approximate form does not interpolate: up to 10,099 feet it gives post 100's height, and
  // from 10,100 post 101's.
  EXPECT_EQ(view_.GetGroundLevelApprox(10099.0f, 10000.0f), 0.0f) << "the post whose cell holds the point";
  EXPECT_EQ(view_.GetGroundLevelApprox(10100.0f, 10000.0f), -100.0f);
}

// The map is loaded here but the viewpoint holds no blocks. Height 0 alone could be real ground;
// the normal (0, 0, 1) tells the cases apart, since a normal read from posts has a negative z.
TEST_F(TViewPointTest, NothingLoadedAnswersZero) {
  theater_.height = [](int, int, int) { return 500; };
  Load();
  Tpoint normal;
  EXPECT_EQ(view_.GetGroundLevel(100.0f, 100.0f, &normal), 0.0f) << "before set-up";
  const float ranges[5] = {4000, 4000, 4000, 4000, 4000};
  view_.Setup(0, 4, ranges, false);
  EXPECT_EQ(view_.GetGroundLevel(100.0f, 100.0f, &normal), 0.0f) << "before the first update";
  EXPECT_EQ(normal.z, 1.0f);
  EXPECT_EQ(view_.GetGroundLevelApprox(100.0f, 100.0f), 0.0f);
  Place(3000.0, 3000.0, -1000.0, 0, 1, 1000.0f);
  EXPECT_EQ(view_.GetGroundLevel(20000.0f, 20000.0f, &normal), 0.0f) << "beyond every list";
  EXPECT_EQ(normal.x, 0.0f);
  EXPECT_EQ(normal.z, 1.0f);
  EXPECT_EQ(view_.GetGroundLevel(3500.0f, 3400.0f, &normal), -500.0f);
}

TEST_F(TViewPointTest, QueriesGoCoarserBeyondAFinerLevelsRange) {
  // The height gives away the level that answered: level 2 reads 300 feet, for instance.
  theater_.height = [](int level, int, int) { return 100 * (level + 1); };
  Load();
  const float ranges[5] = {1000.0f, 3000.0f, 5000.0f, 9000.0f, 30000.0f};
  view_.Setup(0, 4, ranges, false);
  view_.Update(12800.0, 12800.0, -2000.0);
  TheLoader.WaitForIdle();
  struct Case {
    float offset;
    int level;
  };
  // An offset of 2000 lies past level 0's 1000 feet but within level 1's 3000, and so on outwards.
  // The last offset is negative because 12800 - 12800 = 0 is still on the map, while 12800 + 12800
  // would be its far edge.
  for (const Case& c : {Case{0.0f, 0}, Case{2000.0f, 1}, Case{4000.0f, 2}, Case{7000.0f, 3}, Case{-12800.0f, 4}}) {
    int level = -1;
    EXPECT_EQ(view_.GetGroundLevelApprox(12800.0f + c.offset, 12800.0f, &level), -100.0f * (c.level + 1)) << c.offset;
    EXPECT_EQ(level, c.level) << c.offset;
    EXPECT_EQ(view_.GetGroundLevel(12800.0f + c.offset, 12800.0f), -100.0f * (c.level + 1)) << c.offset;
  }
}

// A track of nearby points read through one kept cell, re-read only when a point leaves it, gets
// the heights and normals of a query at every point: over sloped posts at every level, across the
// ranges where queries go coarser, and off the map's edge.
TEST_F(TViewPointTest, AKeptCellAnswersItsPointsAsTheQueryDoes) {
  theater_.height = [](int level, int px, int py) { return (px * 37 + py * 91 + level * 13) % 500; };
  Load();
  const float ranges[5] = {1000.0f, 3000.0f, 5000.0f, 9000.0f, 30000.0f};
  view_.Setup(0, 4, ranges, false);
  view_.Update(12800.0, 12800.0, -2000.0);
  TheLoader.WaitForIdle();
  TGroundCell cell;
  int reads = 0;
  constexpr int kPoints = 1600;
  for (int i = 0; i < kPoints; ++i) {
    // x runs from 3000 to 26,985 feet, so the track comes in through the coarser levels, passes
    // the viewpoint and ends beyond the map's edge at 25,600.
    const float x = 3000.0f + 15.0f * static_cast<float>(i), y = 11000.0f + 2.5f * static_cast<float>(i);
    if (!cell.Holds(&view_, x, y)) {
      cell = view_.GroundCell(x, y);
      ++reads;
    }
    Tpoint kept, queried;
    // Compared for exact equality, so the kept cell must do the same arithmetic as the query; an
    // equivalent formula with other rounding would fail.
    ASSERT_EQ(cell.Height(x, y, &kept), view_.GetGroundLevel(x, y, &queried)) << x << ", " << y;
    EXPECT_EQ(kept.x, queried.x);
    EXPECT_EQ(kept.y, queried.y);
    EXPECT_EQ(kept.z, queried.z);
  }
  // Even with 100-foot cells all the way, about 24,000 feet in x and 4000 in y cross some 240 + 40
  // = 280 cell borders, below the limit of 400.
  EXPECT_LT(reads, kPoints / 4) << "a 100-foot cell holds several 15-foot steps";
  TViewPoint other;
  // The point is the last one read, so only the different viewpoint can make Holds answer false.
  EXPECT_FALSE(cell.Holds(&other, 3000.0f + 15.0f * (kPoints - 1), 11000.0f + 2.5f * (kPoints - 1)));
  EXPECT_FALSE(TGroundCell{}.Holds(&view_, 0.0f, 0.0f)) << "nothing read yet";
}

// A level without its offset file never gets blocks: the queries answer from the next coarser.
TEST_F(TViewPointTest, QueriesGoCoarserOverAnEmptyLevel) {
  theater_.height = [](int level, int, int) { return 100 * (level + 1); };
  theater_.Write(folder_);
  std::filesystem::remove(folder_ / "Theater.o0");
  // A missing offset file does not end the program, and the level still counts among the five; it
  // just stays empty.
  ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), 5);
  Place(12800.0, 12800.0, -3000.0);
  int level = -1;
  EXPECT_EQ(view_.GetGroundLevelApprox(12800.0f, 12800.0f, &level), -200.0f);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(view_.GetGroundLevel(12850.0f, 12810.0f), -200.0f);
  EXPECT_EQ(view_.BlockList(0)->AvailableRange(), 0);
  // From the viewpoint's own post, below level 1's ground: blocked there (level 0 holds nothing
  // to walk over, not even that post).
  const Tpoint a{12850.0f, 12850.0f, -150.0f}, b{14000.0f, 13000.0f, -150.0f};
  EXPECT_EQ(view_.CheckLOS(&a, &b), 0);
  EXPECT_EQ(LastLOSRecord().level, 1);
}

// Points off the map are answered at the map's edge, never from block (0, 0)'s posts.
TEST_F(TViewPointTest, PointsOffTheMapTakeTheEdge) {
  // Coarser levels get 9999 so that an answer from one of them would stand out.
  theater_.height = [](int level, int px, int py) { return level == 0 ? px + 2 * py : 9999; };
  Load();
  Place(12800.0, 12800.0, -3000.0, 0, 0, 30000.0f);
  const float edge = 255.0f * 100.0f;
  struct Case {
    float x, y, z;
  };
  // Posts run from 0 to 255. (-5000, 1000) clamps to post (0, 10), height 20, and (40000, 1000) to
  // (255, 10), height 275. Past the last post there is nothing to interpolate towards, so the
  // corner stays at 255 + 510. 1e12 / 100 does not fit a 32-bit integer, so the clamp has to come
  // before such a conversion.
  const Case cases[] = {{-5000.0f, 1000.0f, -20.0f}, {1000.0f, -700.0f, -10.0f}, {40000.0f, 1000.0f, -(255.0f + 20.0f)},
                        {edge + 50.0f, edge + 99.0f, -(255.0f + 510.0f)}, {1e12f, -1e12f, -255.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(view_.GetGroundLevel(c.x, c.y), c.z) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(view_.GetGroundLevelApprox(c.x, c.y), c.z) << c.x << ", " << c.y;
  }
}

TEST_F(TViewPointTest, TheDrawnLevelsFollowTheHeightAboveGround) {
  theater_.height = [](int, int, int) { return 1000; };
  Load();
  struct Case {
    float above;
    bool newAdjust;
    int lowDetail, first, last;
  };
  // The first level steps up at exactly 6000 and 24,000 feet above ground; at 40,000 only the old
  // rule goes on to level 3. The low-detail factor is taken off the last level below 500 feet
  // only: 4 - 2 = 2 at 499, but still 4 at 500. A factor of 9 would give -5, and the last level
  // stops at the first.
  const Case cases[] = {
      {100.0f, true, 0, 0, 4},     {100.0f, true, 1, 0, 3},    {499.0f, false, 2, 0, 2},  {500.0f, true, 2, 0, 4},
      {5999.0f, true, 0, 0, 4},    {6000.0f, true, 0, 1, 4},   {23999.0f, false, 0, 1, 4}, {24000.0f, true, 0, 2, 4},
      {30000.0f, true, 0, 2, 4},   {30000.0f, false, 0, 2, 4}, {40000.0f, true, 0, 2, 4}, {40000.0f, false, 0, 3, 4},
      {100.0f, true, 9, 0, 0},
  };
  for (const Case& c : cases) {
    g_bNewLODAdjust = c.newAdjust;
    g_nLowDetailFactor = c.lowDetail;
    // The ground is 1000 feet up, so the viewpoint's z is that height and the case's, both
    // negated.
    Place(12800.0, 12800.0, -1000.0 - c.above);
    EXPECT_EQ(view_.FirstDrawnLevel(), c.first) << c.above << (c.newAdjust ? " new" : " old");
    EXPECT_EQ(view_.LastDrawnLevel(), c.last) << c.above << (c.newAdjust ? " new" : " old");
  }
  // Set up on levels 2 to 3 only, high up: the first drawn level stays within them.
  g_bNewLODAdjust = false;
  // 49,000 feet above ground asks for level 3 under the old rule, which is also the last level set
  // up. The factor of 9 left by the last case has no effect at this height.
  Place(12800.0, 12800.0, -50000.0, 2, 3);
  EXPECT_EQ(view_.FirstDrawnLevel(), 3);
  EXPECT_EQ(view_.LastDrawnLevel(), 3);
}

TEST_F(TViewPointTest, OnlyTheFirstViewpointOfAMillisecondGetsASpeed) {
  Load();
  TViewPoint other;
  const float ranges[5] = {1000, 1000, 1000, 1000, 1000};
  view_.Setup(0, 1, ranges, false);
  other.Setup(0, 1, ranges, false);
  // Game time counts in milliseconds: 7,001,000 is one second later.
  vuxGameTime = 7'000'000;
  view_.Update(1000.0, 1000.0, -500.0);
  other.Update(1000.0, 1000.0, -500.0);
  EXPECT_GT(view_.Speed(), 0.0f) << "from where it was set up";
  EXPECT_EQ(other.Speed(), 0.0f) << "the same millisecond";
  vuxGameTime = 7'001'000;
  // 600 feet in x and 800 in y make 1000. The distance is measured from the update before, so that
  // one must have kept its position although its speed was 0. 1000 x 0.0001646 x 3600 is about
  // 592.6 knots.
  other.Update(1600.0, 1800.0, -500.0);  // 1000 feet in a second
  EXPECT_NEAR(other.Speed(), 1000.0 * 0.0001646 * 3600.0, 0.01) << "knots";
  vuxGameTime = 7'002'000;
  other.Update(1600.0, 1800.0, 500.0);
  EXPECT_NEAR(other.Speed(), 1000.0 * 0.0001646 * 3600.0, 0.01) << "the height counts too";
  // TearDown cleans up view_ only, so the test gives back this viewpoint's blocks itself.
  other.Cleanup();
}

TEST_F(TViewPointTest, FloorAndCeilingOfTheLoadedBlocks) {
  theater_.height = [](int level, int px, int) { return level == 0 ? px : 2 * px; };
  Load();
  // Starting from 1 shows that both values are written even when nothing is loaded.
  float floor = 1.0f, ceiling = 1.0f;
  view_.GetAreaFloorAndCeiling(&floor, &ceiling);
  EXPECT_EQ(floor, 0.0f) << "nothing loaded";
  EXPECT_EQ(ceiling, 0.0f);
  Place(8000.0, 8000.0, -5000.0, 0, 1, 1600.0f);
  view_.GetAreaFloorAndCeiling(&floor, &ceiling);
  // Level 0: blocks 4 to 6 (posts 64 to 111); level 1: blocks 2 and 3 (posts 32 to 63, heights 64 to 126).
  EXPECT_EQ(floor, -64.0f) << "the lowest ground";
  EXPECT_EQ(ceiling, -126.0f) << "the highest ground";
}

TEST_F(TViewPointTest, CleanupAndReleaseBlocksGiveTheBlocksBack) {
  Load();
  Place(8000.0, 8000.0, -5000.0, 0, 2, 3200.0f);
  // A level-0 block is 1600 feet a side, so 8000 / 1600 = 5 puts the viewpoint in block (5, 5).
  EXPECT_NE(Level(0).GetBlock(5, 5), nullptr);
  view_.ReleaseBlocks();
  EXPECT_EQ(Level(0).GetBlock(5, 5), nullptr);
  EXPECT_EQ(view_.GetGroundLevel(8000.0f, 8000.0f), 0.0f);
  // The set-up survives ReleaseBlocks, so an Update is enough. It is at the same place as before,
  // so the reload must not depend on the viewpoint having moved.
  view_.Update(8000.0, 8000.0, -5000.0);
  TheLoader.WaitForIdle();
  EXPECT_NE(Level(0).GetBlock(5, 5), nullptr) << "loaded again";
  view_.Cleanup();
  EXPECT_EQ(view_.ListCount(), 0);
  for (int level = 0; level < 3; ++level) {
    for (int bx = 0; bx < Level(level).BlocksAlongX(); ++bx) {
      // A slot without a block has its lowest bit set, so an even value here would mean the
      // viewpoint still holds a block of that level.
      for (int by = 0; by < Level(level).BlocksAlongY(); ++by) EXPECT_EQ(Level(level).SlotValue(bx, by) & 1, 1u);
    }
  }
}

TEST_F(TViewPointTest, LevelsBeyondTheMapAreLeftOut) {
  Load();
  const float ranges[8] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  view_.Setup(2, 7, ranges, false);
  EXPECT_EQ(view_.MaximumLevel(), 4);
  // The lists are indexed by level number, so levels 0 to 4 count five although 0 and 1 were not
  // asked for; their entries are null.
  EXPECT_EQ(view_.ListCount(), 5);
  EXPECT_EQ(view_.BlockList(1), nullptr);
  EXPECT_NE(view_.BlockList(4), nullptr);
}

// Ground types: paths of the near textured level's texture, then its areas, then its set's
// default. One tile of 3280 feet per level-2 post.
class GroundTypeTest : public TexturedTheater {
 protected:
  // The texture list and the theater's values must be in place before Setup. The base class comes
  // first because its folder and textures are used here.
  void SetUp() override {
    TexturedTheater::SetUp();
    TextureBinFile list;
    TerrainSetRecord set;
    set.defaultType = 3;
    // The area has type 6 and a radius of 300 feet around (500, 2500). The path has type 5 and is
    // 200 feet wide, from (1000, 1000) to (2000, 1000). Positions are in feet from the tile's
    // corner.
    TerrainTileRecord tile{"Hpath.gif", {TerrainArea{6, 300.0f, 500.0f, 2500.0f}}, {TerrainPath{5, 200.0f, 1000.0f, 1000.0f, 2000.0f, 1000.0f}}};
    set.tiles.push_back(tile);
    list.sets.push_back(set);
    UseTextureList(list);
    // The spacing doubles with each level, so level 2 has 4 x 820 = 3280 feet per post, one tile.
    // Level 2 must also be the near textured level for its tiles to be asked.
    theater_.feetPerPost = 820.0f;
    theater_.blocks = 8;
    theater_.levelCount = 4;
    theater_.nearLevel = 2;
    theater_.farLevel = 3;
    theater_.height = [](int, int, int) { return 40; };
    theater_.Write(theaterFolder_);
    ASSERT_EQ(TheMap.Setup(theaterFolder_.Path().c_str()), 4);
  }
  void TearDown() override {
    view_.Cleanup();
    TexturedTheater::TearDown();
  }
  TViewPoint view_;
};

TEST_F(GroundTypeTest, PathsThenAreasThenTheDefault) {
  const float ranges[4] = {20000, 20000, 20000, 40000};
  view_.Setup(0, 3, ranges, false);
  view_.Update(5 * 3280.0, 5 * 3280.0, -1000.0);
  TheLoader.WaitForIdle();
  // Whole multiples of 3280 fall on tile corners, so fx and fy below are positions within the
  // tile.
  const float tx = 5 * 3280.0f, ty = 6 * 3280.0f;  // a tile's corner
  struct Case {
    const char* where;
    float fx, fy;
    int type;
  };
  // The path reaches 100 feet from its line and as far past its ends: 50 beside it hits and 150
  // misses; 80 past the end hits and 150 misses. The area's rim does not belong to it: (500, 2800)
  // is exactly 300 feet from the centre and gets the set's default, 3.
  const Case cases[] = {
      {"on the path", 1500.0f, 1050.0f, 5},
      {"beside the strip", 1500.0f, 1150.0f, 3},
      {"past the end, beyond half the width", 2150.0f, 1000.0f, 3},
      {"past the end, in the widened box and near the line", 2080.0f, 1000.0f, 5},
      {"before the start, in the box", 920.0f, 1000.0f, 5},
      {"in the area", 500.0f, 2400.0f, 6},
      {"on the area's rim", 500.0f, 2800.0f, 3},
      {"elsewhere", 3000.0f, 3000.0f, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(view_.GetGroundType(tx + c.fx, ty + c.fy), c.type) << c.where;
}

TEST_F(GroundTypeTest, OnlyTheNearTexturedLevelKnowsGroundTypes) {
  // Level 2 reaches 3280 feet; level 3 much farther.
  const float ranges[4] = {3280, 3280, 3280, 60000};
  view_.Setup(0, 3, ranges, false);
  view_.Update(3 * 3280.0, 3 * 3280.0, -1000.0);
  TheLoader.WaitForIdle();
  EXPECT_EQ(view_.GetGroundType(3 * 3280.0f + 1500.0f, 3 * 3280.0f + 1050.0f), 5);
  // The point is 9 tiles, 29,520 feet, from the viewpoint: past level 2's 3280 but within level
  // 3's 60,000. Ground type 0 means unknown, unlike the set's default of 3, and no coarser level
  // steps in as it does for heights.
  EXPECT_EQ(view_.GetGroundLevelApprox(12 * 3280.0f, 3 * 3280.0f), -40.0f) << "level 3 has the point";
  EXPECT_EQ(view_.GetGroundType(12 * 3280.0f, 3 * 3280.0f), 0) << "level 2 has not";
  // A viewpoint without the near textured level knows no ground types.
  TViewPoint coarse;
  coarse.Setup(3, 3, ranges, false);
  coarse.Update(3 * 3280.0, 3 * 3280.0, -1000.0);
  TheLoader.WaitForIdle();
  EXPECT_EQ(coarse.GetGroundType(3 * 3280.0f + 1500.0f, 3 * 3280.0f + 1050.0f), 0);
  TViewPoint fine;
  // Finer levels do not help either: levels 0 and 1 hold the point but are not the near textured
  // level.
  fine.Setup(0, 1, ranges, false);
  fine.Update(3 * 3280.0, 3 * 3280.0, -1000.0);
  TheLoader.WaitForIdle();
  EXPECT_EQ(fine.GetGroundType(3 * 3280.0f + 1500.0f, 3 * 3280.0f + 1050.0f), 0);
}

using ViewPointTextures = TexturedTheater;

TEST_F(ViewPointTextures, ReleaseTexturesKeepsTheBlocks) {
  LoadTheater();
  TViewPoint view;
  const float ranges[2] = {1600, 3200};
  view.Setup(0, 1, ranges, true);
  view.Update(3200.0, 3200.0, -500.0);
  TheLoader.WaitForIdle();
  // Levels 0 and 1 between them hold near and far textures, so both stores must show references
  // before the release for the zeros after it to mean anything.
  EXPECT_GT(gTerrainTextures.ReferenceCount(SampleNearId(0, 0)), 0);
  EXPECT_GT(gFarTextures.ReferenceCount(SampleFarId(0, 0)), 0);
  view.ReleaseTextures();
  EXPECT_EQ(gTerrainTextures.ReferenceCount(SampleNearId(0, 0)), 0);
  EXPECT_EQ(gFarTextures.ReferenceCount(SampleFarId(0, 0)), 0);
  EXPECT_NE(Level(0).GetBlock(2, 2), nullptr) << "the blocks stay";
  // Cleanup then meets blocks whose textures have already been given back, and both stores must
  // still end with none loaded.
  view.Cleanup();
  EXPECT_EQ(gTerrainTextures.LoadedTextureCount(), 0);
  EXPECT_EQ(gFarTextures.LoadedTextureCount(), 0);
}

}  // namespace

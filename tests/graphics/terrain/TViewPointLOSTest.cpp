// Line of sight over a viewpoint's posts and where a ray from it meets the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TheaterFixture.h"
#include "app/ConfigVars.h"
#include "graphics/loader/Loader.h"
#include "graphics/terrain/TViewPoint.h"

namespace {

// 8 x 8 blocks of 100-foot posts, four levels, flat at 0 feet but for the posts a test raises.
class LineOfSightTest : public TheaterTest {
 protected:
  void SetUp() override {
    theater_.blocks = 8;
    theater_.levelCount = 4;
    theater_.farLevel = 3;
    theater_.height = [this](int level, int px, int py) {
      for (const Raised& post : raised_) {
        if (post.level == level && post.x == px && post.y == py) return post.height;
      }
      return 0;
    };
  }
  void TearDown() override {
    view_.Cleanup();
    g_bNewLOSCode = true;
    g_bOptimizedLOS = true;
    TheaterTest::TearDown();
  }
  void Raise(int x, int y, int height, int level = 0) { raised_.push_back(Raised{level, x, y, height}); }
  // Loads the theater and a viewpoint over levels first to last that holds the whole map.
  void Look(int first = 0, int last = 3) {
    Load();
    const float ranges[4] = {12800.0f, 12800.0f, 12800.0f, 12800.0f};
    view_.Setup(first, last, ranges, false);
    view_.Update(6400.0, 6400.0, -1000.0);
    TheLoader.WaitForIdle();
  }
  // The centre of level-0 post (x, y) at a height (feet up).
  static Tpoint At(int x, int y, float height, int level = 0) {
    const float s = 100.0f * static_cast<float>(1 << level);
    return Tpoint{x * s + s / 2, y * s + s / 2, -height};
  }
  int Clear(const Tpoint& a, const Tpoint& b) const { return view_.CheckLOS(&a, &b); }

  struct Raised {
    int level, x, y, height;
  };
  std::vector<Raised> raised_;
  TViewPoint view_;
};

TEST_F(LineOfSightTest, OpenGroundIsClearAndAWallBlocks) {
  Raise(20, 10, 500);
  Look();
  EXPECT_EQ(Clear(At(10, 10, 20), At(30, 10, 20)), 0) << "through the raised post";
  EXPECT_EQ(Clear(At(10, 12, 20), At(30, 12, 20)), 1) << "beside it";
  EXPECT_EQ(Clear(At(10, 10, 600), At(30, 10, 600)), 1) << "over it";
  EXPECT_EQ(Clear(At(30, 10, 20), At(10, 10, 20)), 0) << "the other way";
}

TEST_F(LineOfSightTest, EveryOctantTestsThePostsOnItsLine) {
  struct Case {
    int dx, dy, octant;
  };
  const Case cases[] = {{6, 2, 0},   {2, 6, 45},   {-2, 6, 90},  {-6, 2, 135}, {-6, -2, 180},
                        {-2, -6, 225}, {2, -6, 270}, {6, -2, 315}, {6, 0, 0},    {0, 6, 90},
                        {-6, 0, 180},  {0, -6, 270}, {4, 4, 45},   {-4, 4, 135}, {-4, -4, 225}, {4, -4, 315}};
  const int cx = 32, cy = 32;
  for (const Case& c : cases) Raise(cx + c.dx / 2, cy + c.dy / 2, 400);
  Look();
  for (const bool newCode : {true, false}) {
    g_bNewLOSCode = newCode;
    for (const Case& c : cases) {
      const Tpoint from = At(cx, cy, 50), wall = At(cx + c.dx, cy + c.dy, 50);
      EXPECT_EQ(Clear(from, wall), 0) << c.dx << ", " << c.dy << (newCode ? " new" : " old");
      const TerrainLOSRecord record = LastLOSRecord();
      EXPECT_EQ(record.octant, c.octant) << c.dx << ", " << c.dy;
      EXPECT_EQ(record.startX, cx);
      EXPECT_EQ(record.endY, cy + c.dy);
      EXPECT_EQ(record.level, 0);
      // Twice as far out past a clear stretch: clear.
      const Tpoint beyond = At(cx + 2 * c.dx, cy + 2 * c.dy, 50), farther = At(cx + 3 * c.dx, cy + 3 * c.dy, 50);
      EXPECT_EQ(Clear(beyond, farther), 1) << c.dx << ", " << c.dy << (newCode ? " new" : " old");
    }
  }
}

TEST_F(LineOfSightTest, TheNewRulesTestTheEndPost) {
  // A line of 5 by 3 posts (octant 0): 5 steps with the new rules, the end post the last; 4
  // with the old, which stop before it.
  Raise(15, 13, 500);
  Look();
  const Tpoint from = At(10, 10, 20), to = At(15, 13, 20);
  g_bNewLOSCode = true;
  EXPECT_EQ(Clear(from, to), 0);
  g_bNewLOSCode = false;
  EXPECT_EQ(Clear(from, to), 1);
  EXPECT_EQ(LastLOSRecord().octant, 0);
}

TEST_F(LineOfSightTest, APostOnTheLineIsTestedAlone) {
  // From (10, 10) to (14, 12): the second step lands on post (12, 11) exactly (error 0), which is
  // tested without its edges; the first step's edge reaches post (11, 11).
  Raise(12, 12, 500);
  Look();
  EXPECT_EQ(Clear(At(10, 10, 20), At(14, 12, 20)), 1) << "(12, 12) lies beside (12, 11)";
  TearDown();
  raised_.clear();
  Raise(11, 11, 500);
  Look();
  EXPECT_EQ(Clear(At(10, 10, 20), At(14, 12, 20)), 0) << "the first step's edge";
}

TEST_F(LineOfSightTest, CoarserLevelsAllowTheSquareOfTheLevelTimesSixteen) {
  // A level-3 post (800 feet) between two points 5 feet up; at level 3 a post blocks only when
  // it stands more than 9 x 16 = 144 feet above the ray.
  struct Case {
    int height, clear;
  };
  for (const Case& c : {Case{148, 1}, Case{149, 1}, Case{150, 0}, Case{400, 0}}) {
    raised_.clear();
    Raise(4, 4, c.height, 3);
    Look(3, 3);
    EXPECT_EQ(Clear(At(1, 4, 5, 3), At(7, 4, 5, 3)), c.clear) << c.height;
    EXPECT_EQ(LastLOSRecord().level, 3);
    TearDown();
  }
}

TEST_F(LineOfSightTest, TheSamePostIsClear) {
  Raise(10, 10, 500);
  Look();
  EXPECT_EQ(Clear(At(10, 10, 10), Tpoint{1010.0f, 1090.0f, -10.0f}), 1);
}

TEST_F(LineOfSightTest, AboveTheHighestGroundIsClearWithoutAWalk) {
  Raise(20, 20, 800);
  Look();
  EXPECT_EQ(Clear(At(5, 5, 20), At(6, 6, 20)), 1);
  const TerrainLOSRecord before = LastLOSRecord();
  EXPECT_EQ(Clear(At(10, 20, 900), At(30, 20, 801)), 1);
  const TerrainLOSRecord after = LastLOSRecord();
  EXPECT_EQ(after.startX, before.startX) << "no walk";
  EXPECT_EQ(after.endX, before.endX);
}

TEST_F(LineOfSightTest, TheWalkStartsFromTheLowerPoint) {
  Raise(20, 10, 300);
  Look();
  const Tpoint low = At(10, 10, 20), high = At(40, 10, 2000);
  EXPECT_EQ(Clear(high, low), Clear(low, high));
  EXPECT_EQ(LastLOSRecord().startX, 10) << "from the lower point";
  g_bOptimizedLOS = false;
  EXPECT_EQ(Clear(high, low), Clear(low, high));
  Clear(high, low);
  EXPECT_EQ(LastLOSRecord().startX, 40) << "as given";
}

TEST_F(LineOfSightTest, PointsNoLevelHoldsAreNotSeen) {
  Load();
  const float ranges[2] = {800.0f, 1600.0f};
  view_.Setup(0, 1, ranges, false);
  view_.Update(6400.0, 6400.0, -1000.0);
  TheLoader.WaitForIdle();
  EXPECT_EQ(Clear(At(64, 64, 10), At(66, 64, 10)), 1);
  EXPECT_EQ(Clear(At(64, 64, 10), At(10, 10, 10)), 0) << "beyond every list";
  TViewPoint unset;
  const Tpoint a = At(1, 1, 10), b = At(2, 2, 10);
  EXPECT_EQ(unset.CheckLOS(&a, &b), 0);
}

// Ray hits.
TEST_F(LineOfSightTest, ARayMeetsFlatGroundWhereItsHeightRunsOut) {
  theater_.height = [](int, int, int) { return 100; };
  Load();
  const float ranges[4] = {6400.0f, 6400.0f, 6400.0f, 12800.0f};
  view_.Setup(0, 3, ranges, false);
  view_.Update(3210.0, 3120.0, -1100.0);  // 1000 feet above the ground
  TheLoader.WaitForIdle();
  struct Case {
    Tpoint d, hit;
  };
  const Case cases[] = {
      {{1.0f, 0.5f, 1.0f}, {4210.0f, 3620.0f, -100.0f}},   {{-0.25f, 1.0f, 0.5f}, {2710.0f, 5120.0f, -100.0f}},
      {{-2.0f, -1.0f, 1.0f}, {1210.0f, 2120.0f, -100.0f}}, {{0.5f, -3.0f, 1.0f}, {3710.0f, 120.0f, -100.0f}},
      {{0.0f, 0.0f, 1.0f}, {3210.0f, 3120.0f, -100.0f}},
  };
  for (const Case& c : cases) {
    Tpoint hit;
    ASSERT_EQ(view_.GetGroundIntersection(&c.d, &hit), 1) << c.d.x << ", " << c.d.y;
    EXPECT_NEAR(hit.x, c.hit.x, 0.01) << c.d.x << ", " << c.d.y;
    EXPECT_NEAR(hit.y, c.hit.y, 0.01) << c.d.x << ", " << c.d.y;
    EXPECT_NEAR(hit.z, c.hit.z, 0.01) << c.d.x << ", " << c.d.y;
  }
  Tpoint hit;
  const Tpoint up{1.0f, 0.0f, -0.5f}, upright{0.0f, 0.0f, -1.0f}, level{1.0f, 1.0f, 0.0f};
  EXPECT_EQ(view_.GetGroundIntersection(&up, &hit), 0);
  EXPECT_EQ(view_.GetGroundIntersection(&upright, &hit), 0);
  EXPECT_EQ(view_.GetGroundIntersection(&level, &hit), 0);
}

TEST_F(LineOfSightTest, ARayStopsAtTheFirstRise) {
  // A ridge along y at posts x = 40 and 41, 600 feet high, in front of the ray.
  theater_.height = [](int level, int px, int) {
    const int post = px << level;
    return post == 40 || post == 41 ? 600 : 0;
  };
  Load();
  const float ranges[4] = {6400.0f, 6400.0f, 6400.0f, 12800.0f};
  view_.Setup(0, 3, ranges, false);
  view_.Update(3000.0, 3000.0, -650.0);
  TheLoader.WaitForIdle();
  const Tpoint d{1.0f, 0.0f, 0.1f};
  Tpoint hit;
  ASSERT_EQ(view_.GetGroundIntersection(&d, &hit), 1);
  // The ray at 650 - 0.1 (x - 3000) feet meets the slope from x = 3900 (0 feet) to 4000 (600).
  const float expectedX = 3900.0f + 100.0f * (650.0f - 0.1f * 900.0f) / (600.0f + 0.1f * 100.0f);
  EXPECT_NEAR(hit.x, expectedX, 0.05);
  EXPECT_NEAR(hit.y, 3000.0f, 0.01);
  EXPECT_NEAR(hit.z, -(650.0f - 0.1f * (expectedX - 3000.0f)), 0.05);
}

}  // namespace

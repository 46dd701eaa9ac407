// The sample theater's terrain as calix-mkdata writes it: its layout, a second reader written
// from the byte tables (terrain_reference.py), lines of sight over it, and viewpoints moved over
// it from several threads while the loader serves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "ExternalTool.h"
#include "TexturedTheater.h"
#include "graphics/loader/Loader.h"
#include "graphics/terrain/TViewPoint.h"

namespace {

// Debian's python with its numpy.
const std::string kPython = "/usr/bin/python3";
const std::string kTerrainFolder = std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain";
constexpr float kCell = 3280.0f;  // four posts of 820 feet: a campaign cell, a level-2 post

// The centre of a campaign cell (column east, row north) in terrain feet (x north, y east).
float North(float row) { return row * kCell + kCell / 2; }
float East(float column) { return column * kCell + kCell / 2; }
// The sample cells' river: its column at a row.
int RiverColumn(int row) { return 40 + static_cast<int>(std::lround(6.0 * std::sin(row / 11.0))); }

class SampleTerrain : public TexturedTheater {
 protected:
  void SetUp() override {
    TexturedTheater::SetUp();
    ASSERT_EQ(TheMap.Setup(kTerrainFolder.c_str()), 5);
  }
  void TearDown() override {
    view_.Cleanup();
    TexturedTheater::TearDown();
  }
  // A viewpoint over the whole map at every level.
  void ViewAll() {
    const float ranges[5] = {430000, 430000, 430000, 430000, 430000};
    view_.Setup(0, 4, ranges, false);
    view_.Update(TheMap.FeetAlongX() / 2, TheMap.FeetAlongY() / 2, -10000.0);
    TheLoader.WaitForIdle();
  }
  float Ground(float north, float east) { return view_.GetGroundLevel(north, east); }

  TViewPoint view_;
};

TEST_F(SampleTerrain, TheMapHasItsLevelsAndGrids) {
  EXPECT_EQ(gFeetPerPost, 820.0f);
  EXPECT_EQ(TheMap.NearTextureLOD(), 2);
  EXPECT_EQ(TheMap.FarTextureLOD(), 4);
  EXPECT_EQ(TheMap.MEAWidth(), 128);
  EXPECT_EQ(TheMap.MEAHeight(), 128);
  EXPECT_FALSE(gExtendedPosts);
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(TheMap.Level(level)->BlocksAlongX(), 32 >> level);
    EXPECT_FALSE(TheMap.Level(level)->IsEmpty());
  }
  EXPECT_EQ(TheMap.FeetAlongX(), 128 * kCell);
  EXPECT_LT(gTerrainCeiling, -4000.0f);
}

TEST_F(SampleTerrain, HeightsFollowTheCampaignCells) {
  ViewAll();
  for (const float row : {10.0f, 64.0f, 120.0f}) {
    EXPECT_EQ(Ground(North(row), East(2)), 0.0f) << "sea west of column 6, row " << row;
    EXPECT_EQ(Ground(North(row), East(5)), 0.0f) << row;
    EXPECT_LT(Ground(North(row), East(6.5f)), 0.0f) << "the beach rises, row " << row;
    EXPECT_GT(Ground(North(row), East(6.5f)), Ground(North(row), East(9))) << row;
    EXPECT_EQ(Ground(North(row), RiverColumn(static_cast<int>(row)) * kCell + kCell / 2), -30.0f) << "the river, row " << row;
  }
  // The bridge's row crosses the river in its valley.
  EXPECT_GT(Ground(North(64), East(RiverColumn(64))), Ground(North(64), East(RiverColumn(64) + 6)));
  for (float row = 54.0f; row <= 62.0f; row += 0.5f) {
    for (float column = 18.0f; column <= 22.5f; column += 0.5f) {
      EXPECT_EQ(Ground(row * kCell, column * kCell), -200.0f) << "the airbase's flat " << column << ", " << row;
    }
  }
  EXPECT_LT(Ground(North(110), East(110)), -4500.0f) << "the mountains";
  EXPECT_LT(Ground(North(110), East(110)), Ground(North(95), East(95)));
  EXPECT_LT(Ground(North(95), East(95)), Ground(North(80), East(80)));
  EXPECT_LT(Ground(North(80), East(80)), Ground(North(60), East(60)));
}

TEST_F(SampleTerrain, EachMEACellIsItsHighestPostAndAThousandFeet) {
  ViewAll();
  const TLevel& level = *TheMap.Level(0);
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{58, 20}, std::pair{64, 40}, std::pair{110, 110},
                                    std::pair{127, 127}, std::pair{3, 100}}) {
    float highest = 0.0f;
    for (int px = row * 4; px <= row * 4 + 4; ++px) {
      for (int py = column * 4; py <= column * 4 + 4; ++py) highest = std::max(highest, -level.GetPost(px, py)->z);
    }
    EXPECT_EQ(TheMap.GetMEA(North(row), East(column)), highest + 1000.0f) << row << ", " << column;
  }
}

TEST_F(SampleTerrain, TheRunwayRunsNorthToSouthOnHardGround) {
  UseSampleTextures();
  ViewAll();
  const float runway = East(20);  // its centre line
  for (float north = 57 * kCell + 10; north < 60 * kCell; north += 500.0f) {
    EXPECT_EQ(view_.GetGroundType(north, runway), 10) << north;
    EXPECT_EQ(view_.GetGroundType(north, runway + 70.0f), 10) << north;
    EXPECT_EQ(view_.GetGroundType(north, runway + 120.0f), 7) << "grass beside it " << north;
  }
  EXPECT_NE(view_.GetGroundType(North(56), runway), 10) << "beyond its south end";
  EXPECT_EQ(view_.GetGroundType(North(58), East(21)), 10) << "the apron";
  EXPECT_EQ(view_.GetGroundType(North(30), East(2)), 1) << "the sea";
  EXPECT_EQ(view_.GetGroundType(North(64), East(RiverColumn(64))), 2) << "the river";
}

// A second reader, written from the byte tables, agrees on the height and normal of the
// triangle rule everywhere.
TEST_F(SampleTerrain, ASecondReaderAgreesOnHeightsAndNormals) {
  ViewAll();
  const std::string output =
      testsupport::RunTool(kPython + " '" TERRAIN_REFERENCE "' heights '" + kTerrainFolder + "' 10000 50");
  std::istringstream lines(output);
  int compared = 0;
  float x = 0, y = 0, z = 0, a = 0, b = 0, c = 0;
  while (lines >> x >> y >> z >> a >> b >> c) {
    Tpoint normal;
    const float ours = view_.GetGroundLevel(x, y, &normal);
    ASSERT_NEAR(ours, z, 0.01) << x << ", " << y;
    ASSERT_NEAR(normal.x, a, 0.01) << x << ", " << y;
    ASSERT_NEAR(normal.y, b, 0.01) << x << ", " << y;
    ASSERT_NEAR(normal.z, c, 0.01) << x << ", " << y;
    ++compared;
  }
  EXPECT_EQ(compared, 10000);
}

// Rays from points above the terrain, down at 15 to 60 degrees: a march of 1-foot steps finds
// the hit on the ground and no crossing before it.
TEST_F(SampleTerrain, RayHitsLieOnTheGroundWithNoCrossingBefore) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> step(-4000.0f, 4000.0f), above(300.0f, 2500.0f), angle(0.0f, 6.2831853f),
      down(0.26f, 1.05f);
  const float ranges[5] = {40000, 80000, 160000, 320000, 430000};
  view_.Setup(0, 4, ranges, false);
  TempFolder folder;
  std::ofstream file(folder / "rays.txt");
  file.precision(9);
  int hits = 0;
  float x = 200000.0f, y = 200000.0f;
  for (int i = 0; i < 300; ++i) {
    x = std::clamp(x + step(random), 20000.0f, 400000.0f);
    y = std::clamp(y + step(random), 20000.0f, 400000.0f);
    view_.Update(x, y, -10000.0);
    TheLoader.WaitForIdle();
    const float z = view_.GetGroundLevel(x, y) - above(random);
    view_.Update(x, y, z);
    const float heading = angle(random), depression = down(random);
    const Tpoint d{std::cos(heading) * std::cos(depression), std::sin(heading) * std::cos(depression), std::sin(depression)};
    Tpoint hit;
    if (view_.GetGroundIntersection(&d, &hit) != 1) continue;
    ++hits;
    file << x << ' ' << y << ' ' << z << ' ' << d.x << ' ' << d.y << ' ' << d.z << ' ' << hit.x << ' ' << hit.y << ' '
         << hit.z << '\n';
  }
  file.close();
  EXPECT_EQ(hits, 300) << "every ray meets the ground within the finest level";
  const std::string report = testsupport::RunTool(kPython + " '" TERRAIN_REFERENCE "' rays '" + kTerrainFolder + "' '" +
                                                  (folder / "rays.txt") + "'");
  EXPECT_EQ(report, "checked " + std::to_string(hits) + "\n");
}

TEST_F(SampleTerrain, TheHillsHideTheValley) {
  ViewAll();
  const auto on = [&](float row, float column, float height) {
    return Tpoint{North(row), East(column), Ground(North(row), East(column)) - height};
  };
  struct Case {
    const char* what;
    Tpoint a, b;
    int clear;
  };
  const float ceiling = gTerrainCeiling - 100.0f;
  const Case cases[] = {
      {"the river valley behind the mountains", on(110, 40, 20), on(110, 126, 20), 0},
      {"the valley behind its bank", on(100, 40, 10), on(100, 80, 10), 0},
      {"across the airbase's flat", on(55, 19, 10), on(62, 22, 10), 1},
      {"along the river", on(60, static_cast<float>(RiverColumn(60)), 20), on(62, static_cast<float>(RiverColumn(62)), 20), 1},
      {"both above the ceiling", Tpoint{North(110), East(40), ceiling}, Tpoint{North(110), East(126), ceiling}, 1},
      {"over the mountains from high up", on(110, 40, 9000), on(110, 126, 9000), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view_.CheckLOS(&c.a, &c.b), c.clear) << c.what;
    EXPECT_EQ(view_.CheckLOS(&c.b, &c.a), c.clear) << c.what << ", the ends swapped";
  }
}

// Viewpoints moved over the map from three threads while the loader serves their blocks and
// textures: afterwards every slot holds its offset again and no texture is held. (With a loader
// thread, its arrivals run beside the movers; a loader that serves at once runs them on the
// movers' threads.)
TEST_F(SampleTerrain, ThreeMovingViewpointsLeaveNothingBehind) {
  UseSampleTextures();
  TheLoader.Setup();
  std::atomic<int> queries{0}, textures{0};
  const auto fly = [&](float x, float y, float dx, float dy) {
    TViewPoint view;
    const float ranges[5] = {6000, 12000, 24000, 48000, 96000};
    view.Setup(0, 4, ranges, true);
    for (int step = 0; step < 120; ++step) {
      x += dx;
      y += dy;
      view.Update(x, y, -3000.0 - 200.0 * (step % 7));
      const Tpoint from{x, y, -2000.0f}, to{x + 5000.0f, y - 3000.0f, -500.0f};
      if (view.GetGroundLevel(x, y) <= 0.0f && view.CheckLOS(&from, &to) >= 0) ++queries;
      textures = std::max(textures.load(), gTerrainTextures.LoadedTextureCount() + gFarTextures.LoadedTextureCount());
    }
    // On a loaded machine the loader may not have served a block before the last step: the view
    // holds still until what it asked for has arrived.
    for (int wait = 0; wait < 50 && textures.load() == 0; ++wait) {
      TheLoader.WaitForIdle();
      view.Update(x, y, -3000.0f);
      textures = std::max(textures.load(), gTerrainTextures.LoadedTextureCount() + gFarTextures.LoadedTextureCount());
    }
    view.Cleanup();
  };
  std::thread a(fly, 20000.0f, 20000.0f, 2500.0f, 2000.0f);
  std::thread b(fly, 400000.0f, 30000.0f, -2000.0f, 2600.0f);
  std::thread c(fly, 200000.0f, 400000.0f, 900.0f, -3100.0f);
  a.join();
  b.join();
  c.join();
  TheLoader.WaitForIdle();
  EXPECT_EQ(queries.load(), 360);
  EXPECT_GT(textures.load(), 0) << "the posts held textures on the way";
  for (int n = 0; n < 5; ++n) {
    const TLevel& level = *TheMap.Level(n);
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(kTerrainFolder + "/Theater.o" + std::to_string(n));
    std::vector<int32_t> offsets;
    ASSERT_TRUE(DecodeBlockOffsets(bytes.data(), bytes.size(), static_cast<size_t>(level.BlocksAlongX() * level.BlocksAlongY()), offsets));
    for (int bx = 0; bx < level.BlocksAlongX(); ++bx) {
      for (int by = 0; by < level.BlocksAlongY(); ++by) {
        EXPECT_EQ(level.SlotValue(bx, by), static_cast<uint64_t>(offsets[static_cast<size_t>(bx * level.BlocksAlongY() + by)]) * 2 + 1)
            << n << ": " << bx << ", " << by;
      }
    }
    EXPECT_EQ(level.ReadsInFlight(), 0);
  }
  EXPECT_EQ(gTerrainTextures.LoadedTextureCount(), 0);
  EXPECT_EQ(gTerrainTextures.ActiveTextureCount(), 0);
  EXPECT_EQ(gFarTextures.LoadedTextureCount(), 0);
  TheLoader.Cleanup();
}

}  // namespace

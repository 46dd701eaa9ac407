// Ground vehicles and infantry: the tilt to the ground (checked by numpy on random slopes), the
// re-sampling of the ground, the deck of a bridge, the infantry's facings, walking frames and
// squad.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "DrawableScene.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableInfantry.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class GroundVehicleTest : public DrawableScene {};

TEST_F(GroundVehicleTest, TheTiltIsARotationOnTheGroundPlaneAndThePlainHeadingOnFlatGround) {
  // A fixed seed gives the same 300 cases on each run, so a failure can be repeated.
  platform::Srand(1123);
  const TempFolder folder;
  const std::string file = folder / "tilts.txt";
  std::ofstream out(file);
  DrawableGroundVehicle tank(sample::kVehicle, Tpoint{}, 0.0f, 1.0f);
  for (int i = 0; i < 300; ++i) {
    const float heading = Uniform(-kPi, kPi);
    tank.SetPosition(Tpoint{}, heading);
    // Slopes up to about 60 degrees, a third of them flat, the normal's length as the terrain
    // gives it (the post spacing).
    const float k = Uniform(10.0f, 500.0f);
    // Each horizontal part is up to 1.7 times the vertical one, and atan(1.7) is about 59.5
    // degrees. The z is negative throughout, so these normals point up. Their length varies with
    // k, which shows that TiltToNormal does not depend on a unit normal.
    const Tpoint n = i % 3 == 0 ? Tpoint{0, 0, -k} : Tpoint{Uniform(-1.7f, 1.7f) * k, Uniform(-1.7f, 1.7f) * k, -k};
    tank.TiltToNormal(n);
    char line[400];
    const float* m = tank.orientation.m;
    // One row is the heading, the normal and the nine matrix elements, 13 numbers in the order in
    // which the script reads them. Nine significant digits are enough to bring a float back
    // exactly.
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", heading, n.x,
                  n.y, n.z, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    out << line;
  }
  // Closing flushes the rows to disk before the other process opens the file.
  out.close();
  const std::string verdict = testsupport::RunTool("/usr/bin/python3 '" TILT_SCRIPT "' '" + file + "'");
  // The count is part of the match, so a script that stopped early or read a short file fails as
  // well.
  EXPECT_NE(verdict.find("checked 300, 0 wrong"), std::string::npos) << verdict;
}

// A horizontal normal square to the heading leaves forward no length: the plain heading stays.
TEST_F(GroundVehicleTest, AHorizontalNormalKeepsThePlainHeadingRotation) {
  struct Case {
    float heading;
    Tpoint normal;
  };
  // Forward is (cos, sin, 0) of the heading. In the first case it is (0, 1, 0) against a normal
  // along x, in the second (1, 0, 0) against one along y, so both products are zero up to
  // rounding. The third normal has no direction at all.
  for (const Case& c : {Case{kPi / 2, Tpoint{1, 0, 0}}, Case{0.0f, Tpoint{0, -3, 0}}, Case{0.5f, Tpoint{0, 0, 0}}}) {
    DrawableGroundVehicle tank(sample::kVehicle, Tpoint{}, c.heading, 1.0f);
    tank.TiltToNormal(c.normal);
    // The checks below read three elements; this loop also covers the other six, where a division
    // by a zero length could leave a NaN.
    for (const float v : tank.orientation.m) EXPECT_FALSE(std::isnan(v));
    EXPECT_NEAR(tank.orientation(0, 0), std::cos(c.heading), 1e-6f);
    EXPECT_NEAR(tank.orientation(1, 0), std::sin(c.heading), 1e-6f);
    EXPECT_FLOAT_EQ(tank.orientation(2, 2), 1.0f);
  }
}

TEST_F(GroundVehicleTest, UpdateMovesAGroundVehicleButNeverItsZ) {
  DrawableGroundVehicle tank(sample::kVehicle, Tpoint{1, 2, -30}, 0.0f, 1.0f);
  EXPECT_EQ(tank.GetType(), DrawableObject::kGroundVehicle);
  EXPECT_FLOAT_EQ(tank.Z(), -30.0f);
  // The height of a ground vehicle comes from the ground or a deck, so the -999 is dropped from
  // both the float and the double position, while x and y are taken over.
  tank.Update(Tpoint{10, 20, -999}, Pmatrix::Identity());
  EXPECT_FLOAT_EQ(tank.X(), 10.0f);
  EXPECT_FLOAT_EQ(tank.Z(), -30.0f);
  EXPECT_DOUBLE_EQ(tank.positionZ, -30.0);
}

TEST_F(GroundVehicleTest, SetPositionForcesAResampleAndHighLevelsSampleOnlyOnAChangeOfLevel) {
  Place();
  const double x = kX + 1500.0, y = kY - 700.0;
  DrawableGroundVehicle tank(sample::kVehicle, Tpoint{static_cast<float>(x), static_cast<float>(y), -3000}, 0.3f, 1.0f);
  const float ground = GroundAt(x, y);
  vuxGameTime.store(10000);
  // The first draw samples on any level, here on 2, where the 2 s rule does not apply.
  tank.Draw(&renderer_, 2);
  EXPECT_FLOAT_EQ(tank.Z(), ground);
  EXPECT_EQ(tank.lastTerrainLevel, 2);

  // Moved without SetPosition on level 2: not again, even long after.
  double x2 = x, y2 = y;
  // Looks for a spot at least 20 ft higher or lower, on a grid of 5,000 ft steps: i % 8 - 4 runs
  // from -4 to 3 in x and i / 8 from 0 to 7 in y. The search starts at the vehicle's own place,
  // where the difference is 0.
  for (int i = 1; i < 64 && std::fabs(GroundAt(x2, y2) - ground) < 20.0f; ++i) {
    x2 = kX + 5000.0 * (i % 8 - 4);
    y2 = kY + 5000.0 * (i / 8);
  }
  const float ground2 = GroundAt(x2, y2);
  // The search may run out of places. Without a clear difference in height the checks below could
  // not tell a new sample from an old one.
  ASSERT_GT(std::fabs(ground2 - ground), 20.0f) << "no other height near the airbase";
  // Update moves the vehicle without marking the level as unknown, which is what sets it apart
  // from SetPosition here.
  tank.Update(x2, y2, 0.0, Pmatrix::Identity());
  vuxGameTime.store(60000);
  tank.Draw(&renderer_, 2);
  EXPECT_FLOAT_EQ(tank.Z(), ground);
  // On level 1 the 2 s re-sample runs.
  tank.Draw(&renderer_, 1);
  EXPECT_FLOAT_EQ(tank.Z(), ground2);
  tank.Update(x, y, 0.0, Pmatrix::Identity());
  // Same level and same game time as the last draw: the vehicle is back at its first place but
  // keeps the height of the second.
  tank.Draw(&renderer_, 1);  // within the 2 s
  EXPECT_FLOAT_EQ(tank.Z(), ground2);
  // SetPosition: at the next draw, whatever the level and the time.
  tank.SetPosition(Tpoint{static_cast<float>(x), static_cast<float>(y), 0}, 0.3f);
  EXPECT_EQ(tank.lastTerrainLevel, -1);
  // The time still stands at 60000 and the level at 1, so the -1 left by SetPosition is the sole
  // cause of this sample.
  tank.Draw(&renderer_, 1);
  EXPECT_FLOAT_EQ(tank.Z(), ground);
}

TEST_F(GroundVehicleTest, AVehicleOnABridgeTakesTheDeckHeightAndSlope) {
  Place();
  DrawableList list;
  DrawableBridge bridge(1.0f);
  const float slope = std::atan(1.0f / 14.0f);
  DrawableBridgeSegment span(sample::kDeck, sample::kDeck + 1, Tpoint{0, 0, -100}, 0.0f, 10.0f, slope, 1.0f);
  bridge.AddSegment(&span);
  DrawableGroundVehicle truck(sample::kVehicle, Tpoint{28, 0, 0}, 0.0f, 1.0f);
  list.InsertObject(&bridge);
  list.InsertObject(&truck);
  const Tpoint viewer{-3000, 0, -100};
  // No sort is needed for a bridge: the range update alone hands the truck over.
  list.UpdateMetricsLayered(0, &viewer, nullptr);
  ASSERT_EQ(truck.Bridge(), &bridge);
  truck.Draw(&renderer_, 3);
  // 28 ft along the deck at 1 in 14 is a rise of 2 ft, on top of the segment at -100 and the 10 ft
  // of deck height: z = -112.
  EXPECT_NEAR(truck.Z(), -100.0f - 10.0f - 2.0f, 1e-4f);
  // Nose up by the slope: forward climbs (z down), the down axis leans back.
  EXPECT_NEAR(truck.orientation(2, 0), -std::sin(slope), 1e-5f);
  EXPECT_NEAR(truck.orientation(2, 2), std::cos(slope), 1e-5f);
  list.RemoveAll();
}

TEST_F(GroundVehicleTest, TheInfantrysFacingFollowsTheCameraYaw) {
  struct Case {
    float heading, yaw;
    int facing;
  };
  // The facing is heading minus yaw in steps of 45 degrees, rounded and wrapped into 0 to 7. For
  // heading 0 and yaw 90 degrees that is -2, which becomes 6. Just under 22.5 degrees still rounds
  // to 0, just over it to 1. Differences beyond a full turn must wrap too: 3 pi is 12 steps, which
  // becomes 4.
  const Case cases[] = {
      {0.0f, 0.0f, 0},            {2 * kPi - 0.1f, 0.0f, 0},  // rounds to 8
      {kPi, 0.0f, 4},             {kPi / 4, 0.0f, 1},
      {0.0f, kPi / 2, 6},         {1.0f, 1.0f + kPi / 4 + 0.1f, 7},
      {kPi / 8 - 0.01f, 0.0f, 0}, {kPi / 8 + 0.01f, 0.0f, 1},
      {-kPi, 3 * kPi / 2 - 0.05f, 6},  // a below -2 pi still wraps into 0..7
      {3 * kPi, 0.0f, 4},             // and one above 2 pi
  };
  for (const Case& c : cases) EXPECT_EQ(DrawableInfantry::Facing(c.heading, c.yaw), c.facing) << c.heading << " " << c.yaw;
}

TEST_F(GroundVehicleTest, AWalkingFigureChangesFrameEvery256MsAndAStandingOneNeverWalks) {
  DrawableInfantry soldier(sample::kInfantry, Tpoint{}, 0.0f, 1, 1.0f);
  EXPECT_EQ(soldier.GetType(), DrawableObject::kInfantry);
  // An assertion, since the checks below index both switches: the first shows the walking frames,
  // the second the standing figures.
  ASSERT_EQ(soldier.instance.SwitchCount(), 2);
  soldier.SetMoving(1);
  struct Case {
    uint32_t time;
    uint32_t frame;
  };
  // The frame is the time divided by 256, modulo 4, and each facing owns four neighbouring bits.
  // Facing 3 at 768 ms gives frame 3 and so bit 4 * 3 + 3 = 15; at 1024 ms it is back to bit 12.
  for (const Case c : {Case{0, 0}, Case{255, 0}, Case{256, 1}, Case{511, 1}, Case{512, 2}, Case{768, 3},
                       Case{1024, 0}}) {
    TheTimeManager.SetTime(c.time);
    soldier.ShowFacing(3, TheTimeManager.currentTime);
    EXPECT_EQ(soldier.instance.switches[0], 1u << (4 * 3 + c.frame)) << c.time;
    EXPECT_EQ(soldier.instance.switches[1], 0u);
  }
  soldier.SetMoving(0);
  // Standing uses one bit for each facing, here bit 5, with no part for the time. The walking
  // switch must go to 0, or two figures would show at once.
  for (const uint32_t time : {0u, 300u, 600u}) {
    TheTimeManager.SetTime(time);
    soldier.ShowFacing(5, TheTimeManager.currentTime);
    EXPECT_EQ(soldier.instance.switches[0], 0u);
    EXPECT_EQ(soldier.instance.switches[1], 1u << 5);
  }
}

TEST_F(GroundVehicleTest, ASquadSizeOutsideTheFormationIsHeldTo1To9) {
  // The limits themselves, 1 and 9, are the smallest and largest sizes kept; 0 and -3 are raised
  // to 1, and 12 is lowered to 9.
  for (const auto& [given, kept] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{3, 3}, std::pair{9, 9}, std::pair{12, 9}}) {
    EXPECT_EQ(DrawableInfantry(sample::kInfantry, Tpoint{}, 0.0f, given, 1.0f).SquadSize(), kept) << given;
  }
}

TEST_F(GroundVehicleTest, ASquadOf3DrawsThreeModelsAndOneLabel) {
  Place();
  const double x = kX + 300.0, y = kY;
  DrawableInfantry squad(sample::kInfantry, Tpoint{static_cast<float>(x), static_cast<float>(y), 0}, 0.0f, 3, 1.0f);
  squad.SetLabel("Squad", 0xFF00FFFFu);
  view_.InsertObject(&squad);
  DrawableBSP::drawLabels = true;
  // With shadows on, each label reaches the renderer twice, and the single text expected below
  // would not hold.
  g_bLabelShadows = false;
  const double eye[3] = {kX, kY, GroundAt(kX, kY) - 60.0}, at[3] = {x, y, GroundAt(x, y)};
  // The counter runs on across frames, so the draws of this one are the difference.
  const uint64_t before = TheStateStack.ObjectDraws();
  Frame(eye, at);
  EXPECT_EQ(TheStateStack.ObjectDraws() - before, 3u);
  EXPECT_EQ(renderer_.texts, (std::vector<std::string>{"Squad"}));
  // The label is drawn for one of the three models, yet the shared flag must come out of the draw
  // as it went in, for the sake of the objects drawn later.
  EXPECT_TRUE(DrawableBSP::drawLabels);
  // The figures stand at different places of the formation, but the squad's own position must be
  // unchanged afterwards.
  EXPECT_DOUBLE_EQ(squad.positionX, x);
  view_.RemoveObject(&squad);
}

}  // namespace

// The navigation pod's terrain-following radar over synthetic terrain: the evasion rules of both
// evaluations, the geometry of its probes against numpy, the obstacle search, and its controls.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "app/ConfigVars.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace avionicstest {
namespace {

constexpr float kDeg = 0.017453292f;

// The terrain's level (z down) at a point: a tilted plane, with a ridge of a height from a
// distance north of the aircraft on.
struct Terrain {
  // The plane's level is a + b x + c y. With z down, a = -100 is ground 100 ft high, and b = -0.02
  // rises 20 ft for each 1,000 ft north. The default ridgeX lies so far away that there is no
  // ridge.
  double a = 0.0, b = 0.0, c = 0.0;
  double ridgeX = 1e30;
  double ridgeHeight = 0.0;
};
// A global, because the ground hook is a plain function that takes nothing but the point. SetUp
// resets it for each test.
Terrain gTerrain;

float TerrainLevel(float x, float y) {
  const double plane = gTerrain.a + gTerrain.b * x + gTerrain.c * y;
  // The height is subtracted because up is negative. The ridge is a step and not a crest: with
  // ridgeX 6000 and a height of 1000 over flat ground, the level is 0 at x = 5999 and -1000 from
  // 6000 on.
  return static_cast<float>(x >= gTerrain.ridgeX ? plane - gTerrain.ridgeHeight : plane);
}

// A tower: a square box of a side standing on the ground at (x, y).
class Tower : public InertSimDrawable {
 public:
  Tower(double x, double y, float side, float height) : x_(x), y_(y), side_(side), height_(height) {}
  // The distance from the foot to a top corner, so a sphere about (x, y) on the ground holds the
  // whole box at scale 1.
  float Radius() const override { return std::sqrt(side_ * side_ / 2.0f + height_ * height_); }
  double X() const override { return x_; }
  double Y() const override { return y_; }
  float BoxHeight() const override { return height_; }
  float BoxExtent() const override { return side_; }
  // The slab test of the box grown about its foot by the scale.
  bool RayHit(const float* from, const float* vector, float scale, float* hit) const override {
    // The top is at negative z and the foot stays at 0 for any scale. A side of 30 and a height of
    // 800 at scale 1.5 give 22.5 ft to each side and 1,200 ft up. The foot does not follow the
    // terrain, so towers belong on flat ground at level 0.
    const float lo[3] = {static_cast<float>(x_) - side_ / 2 * scale, static_cast<float>(y_) - side_ / 2 * scale,
                         -height_ * scale};
    const float hi[3] = {static_cast<float>(x_) + side_ / 2 * scale, static_cast<float>(y_) + side_ / 2 * scale, 0.0f};
    // The range 0 to 1 confines the test to the probe's own length: a box behind the start or past
    // the end ends with enter above leave. A start inside the box keeps enter at 0 and reports the
    // start itself as the hit.
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to this pair of faces would divide by zero. It misses if it runs outside
      // them; otherwise this axis sets no limit.
      if (vector[i] == 0.0f) {
        if (from[i] < lo[i] || from[i] > hi[i]) return false;
        continue;
      }
      float t0 = (lo[i] - from[i]) / vector[i], t1 = (hi[i] - from[i]) / vector[i];
      // A negative direction meets the upper face first, so the two are put in order before they
      // narrow the range.
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
    }
    if (enter > leave) return false;
    for (int i = 0; i < 3; ++i) hit[i] = from[i] + vector[i] * enter;
    return true;
  }

 private:
  double x_, y_;
  float side_, height_;
};

class NavPodTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    // The hooks are global and copied whole, so TearDown can put back the earlier set. Only the
    // two ground hooks are changed.
    savedHooks_ = CurrentSimHooks();
    SimHooks hooks = savedHooks_;
    hooks.groundLevel = &TerrainLevel;
    hooks.groundProbe = nullptr;
    SetSimHooks(hooks);
    gTerrain = Terrain{};
    AirframeClass& af = *aircraft->theAirframe;
    aux_ = *af.auxaeroData;
    aux_.Has_TFR = 1;
    aux_.TFR_lookAhead = 4000.0f;
    af.auxaeroData = &aux_;
    // Nine g leave 8 g for the minimum radius, the factor the evasion test expects.
    af.maxGs = 9.0f;
    savedAux_ = &aux_;
    // The position and range asked for are ignored and every tower is offered to every search.
    // Range and direction limits therefore have to come from the pod itself. The visitor gets
    // pointers into the vector, which must not grow during a walk.
    pod.obstacles = [this](float, float, float, const NavPodClass::ObstacleVisitor& visit) {
      for (const Tower& t : towers) visit({&t, 0.0f});
    };
    pod.mode = NavPodClass::NORM;
    // Selects the newer evaluation. Tests that switch to the older one rely on TearDown to set it
    // back.
    g_bTFRFixes = true;
    gMajorFrameSec = 0.05f;
  }
  void TearDown() override {
    g_bTFRFixes = true;
    SetSimHooks(savedHooks_);
    AvionicsTest::TearDown();
  }
  // Level flight north at 350 knots at a height above the flat ground.
  void FlyLow(float height) { Fly(0.0f, 0.0f, 0.0f, 0.0f, 350.0f, height); }
  float V() const { return aircraft->theAirframe->vt; }

  NavPodClass pod;
  std::vector<Tower> towers;
  AuxAeroData aux_{};
  const AuxAeroData* savedAux_ = nullptr;
  SimHooks savedHooks_;
};

// The angles in radians are -5 degrees for the pitch offset and 60 degrees a second for the scan
// rate.
TEST_F(NavPodTest, StartsInStandbyWithTheTfrPresentAndTheFlirOff) {
  const NavPodClass fresh;
  EXPECT_EQ(fresh.mode, NavPodClass::STBY);
  EXPECT_EQ(fresh.flags, NavPodClass::kTfrPresent);
  EXPECT_EQ(fresh.clearance, 1000);
  EXPECT_EQ(fresh.ride, NavPodClass::SOFT);
  EXPECT_FLOAT_EQ(fresh.fovFactor, 1.1f);
  EXPECT_FLOAT_EQ(fresh.pitchOffset, -0.0872665f);
  EXPECT_FLOAT_EQ(fresh.scanRate, 1.0471975f);
  EXPECT_EQ(fresh.evasion, 0);
}

// The warning state over a flat plain, a ridge at a distance and a tower, for a soft ride at
// 350 knots with a 9 g airframe: turn radius about 10,840 ft (first multiplier 0.6 -> 6,506 ft,
// second 0.4 -> 4,338 ft), minimum radius about 1,694 ft (x 1.2 -> 2,033 ft).
TEST_F(NavPodTest, EvasionFollowsTheTerrainAhead) {
  struct Row {
    const char* what;
    int mode;
    float height;
    double ridgeAhead;  // feet north of the aircraft, 0 for none
    bool tower;         // 800 ft high, 3,000 ft ahead
    int evasion;
  };
  // The clearance is the default 1000, so with nothing ahead the border lies at 500 ft: 400 gives
  // 1 and 600 gives -1. In the last row the tower, about 2,978 ft off, is inside the 4,338 ft of
  // the second multiplier, while the ridge at 9,000 ft alone gives 0.
  const Row rows[] = {
      {"standby over a close ridge", NavPodClass::STBY, 500.0f, 1500.0, false, 0},
      {"below half the clearance, nothing ahead", NavPodClass::NORM, 400.0f, 0.0, false, 1},
      {"above half the clearance, nothing ahead", NavPodClass::NORM, 600.0f, 0.0, false, -1},
      {"a far ridge", NavPodClass::NORM, 500.0f, 9000.0, false, 0},
      {"a ridge inside the first multiplier", NavPodClass::NORM, 500.0f, 5000.0, false, 1},
      {"a ridge inside the second multiplier", NavPodClass::NORM, 500.0f, 3000.0, false, 2},
      {"a ridge inside 1.2 minimum radii", NavPodClass::NORM, 500.0f, 1500.0, false, 3},
      {"a tower before a far ridge", NavPodClass::NORM, 500.0f, 9000.0, true, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FlyLow(row.height);
    gTerrain = Terrain{};
    // The aircraft flies at x = 1000, y = 2000, so distances ahead are counted from there. The
    // tower at x = 4000 is 3,000 ft ahead for the same reason.
    if (row.ridgeAhead > 0.0) gTerrain.ridgeX = 1000.0 + row.ridgeAhead, gTerrain.ridgeHeight = 1000.0;
    towers.clear();
    if (row.tower) towers.emplace_back(4000.0, 2000.0, 30.0f, 800.0f);
    pod.mode = row.mode;
    // No row expects 5, so a value left unwritten by Exec shows up as a failure.
    pod.evasion = 5;
    pod.Exec(aircraft);
    EXPECT_EQ(pod.evasion, row.evasion) << "groundDist " << pod.groundDist;
  }
  // These checks read what the last row left in the pod, so the tower row has to stay last. The
  // soft ride's 2 g leave 1 g for turning, hence a plain V squared / 32.177.
  EXPECT_NEAR(pod.turnRadius, V() * V() / 32.177f, 1.0f);
  // 25.741598 is 0.8 x 32.177, and 8 is the airframe's 9 g less one.
  EXPECT_NEAR(pod.minRadius, V() * V() / (8.0f * 25.741598f), 0.1f);
  EXPECT_NEAR(pod.obstacleDist[0], 3000.0f - 15.0f * 1.5f, 0.5f) << "the tower's near face at the search scale";
  EXPECT_FLOAT_EQ(pod.obstacleHeight[0], 800.0f);
  EXPECT_FLOAT_EQ(pod.groundDist, pod.obstacleDist[0]) << "the tower stands before the ridge";
  EXPECT_FLOAT_EQ(pod.holdAlt, 1000.0f + 800.0f) << "the clearance plus the tower's allowance";
}

TEST_F(NavPodTest, TheOlderEvaluationUsesItsProbePair) {
  g_bTFRFixes = false;
  struct Row {
    const char* what;
    float height;
    double ridgeAhead;
    int evasion;
  };
  // Ride limit 2 g: turn radius about 10,840 ft; clearance 1000.
  const Row rows[] = {
      {"nothing ahead, below the clearance", 800.0f, 0.0, 1},
      {"nothing ahead, above the clearance", 1200.0f, 0.0, 0},
      {"a ridge well beyond the radius", 500.0f, 14000.0, 0},
      {"a ridge inside clearance plus radius", 500.0f, 11300.0, 1},
      {"a ridge inside the radius, seen by both probes", 500.0f, 5000.0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FlyLow(row.height);
    gTerrain = Terrain{};
    // Again counted from the aircraft's x of 1000. Radius and clearance add up to about 11,840 ft,
    // so the ridge at 11,300 gives 1 and the one at 14,000 gives 0.
    if (row.ridgeAhead > 0.0) gTerrain.ridgeX = 1000.0 + row.ridgeAhead, gTerrain.ridgeHeight = 2000.0;
    pod.evasion = 5;
    pod.Exec(aircraft);
    EXPECT_EQ(pod.evasion, row.evasion) << "groundDist " << pod.groundDist;
  }
  pod.mode = NavPodClass::STBY;
  // The newer evaluation writes 0 in standby; this one writes nothing, so the 7 put in beforehand
  // has to survive.
  pod.evasion = 7;
  pod.Exec(aircraft);
  EXPECT_EQ(pod.evasion, 7) << "the older evaluation leaves everything in standby";
}

// The lookahead range, the look-down angle and range and the climb correction over tilted planes,
// against numpy's ray-plane intersection.
TEST_F(NavPodTest, ProbeGeometryMatchesRayPlaneIntersection) {
  struct Case {
    double a, b, c;
    float height, yaw, gamma;
  };
  const Case cases[] = {
      {-100.0, -0.02, 0.0, 1500.0f, 0.0f, 0.0f},        // rising ahead, level flight
      {0.0, -0.05, 0.01, 800.0f, 0.5f, 0.05f},          // climbing, turned
      {-300.0, -0.01, -0.03, 5000.0f, -1.2f, -0.03f},   // above the lookahead, descending
      {0.0, 0.0, 0.0, 300.0f, 2.0f, -0.02f},            // flat, a shallow descent
  };
  std::string arguments;
  std::vector<std::vector<float>> ours;
  for (const Case& c : cases) {
    gTerrain = Terrain{c.a, c.b, c.c};
    // Fly takes degrees while the cases hold radians: 0.05 becomes about 2.86. The yaw is set
    // afterwards, before Exec reads the attitude.
    Fly(c.gamma / kDeg, 0.0f, 0.0f, 0.0f, 350.0f, c.height);
    aircraft->SetYPR(c.yaw, 0.0f, 0.0f);
    pod.Exec(aircraft);
    ours.push_back({pod.groundDist, pod.lookAngle, pod.lookDist, pod.gammaCorr});
    std::ostringstream arg;
    // Seventeen digits carry a double through text without loss, so the reference works on the
    // same numbers as the pod.
    arg.precision(17);
    // Position, yaw and climb angle are read back from the aircraft and not taken from the case,
    // so rounding inside Fly cannot look like an error of the probe.
    arg << c.a << "," << c.b << "," << c.c << "," << aircraft->XPos() << "," << aircraft->YPos() << ","
        << aircraft->ZPos() << "," << aircraft->Yaw() << "," << aircraft->theAirframe->gmma << ","
        << aux_.TFR_lookAhead;
    arguments += " '" + arg.str() + "'";
  }
  // One run of the tool serves all cases. It prints four numbers for each in the order read below,
  // and output that ends early stops the test at the ASSERT.
  std::istringstream expected(
      testsupport::RunTool(SYSTEM_PYTHON " '" NAVPOD_REFERENCE "'" + arguments));
  for (size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE(i);
    double groundDist = 0, lookAngle = 0, lookDist = 0, gammaCorr = 0;
    ASSERT_TRUE(expected >> groundDist >> lookAngle >> lookDist >> gammaCorr);
    EXPECT_NEAR(ours[i][0], groundDist, 1.0);
    EXPECT_NEAR(ours[i][1], lookAngle, 1e-4);
    EXPECT_NEAR(ours[i][2], lookDist, 1.0);
    EXPECT_NEAR(ours[i][3], gammaCorr, 1e-3);
  }
}

TEST_F(NavPodTest, AGLimitOfOneOrLessIsTakenAsOnePointOneG) {
  FlyLow(500.0f);
  // A limit of 1 g leaves nothing to turn with, and V squared over zero would be infinite. Both
  // limits are therefore expected to act as 1.1 g, leaving 0.1 g and a turn radius of about
  // 108,000 ft.
  aux_.TFR_SoftG = 1.0f;
  aircraft->theAirframe->maxGs = 0.5f;
  pod.Exec(aircraft);
  EXPECT_NEAR(pod.turnRadius, V() * V() / (0.1f * 32.177f), 1.0f);
  EXPECT_NEAR(pod.minRadius, V() * V() / (0.1f * 25.741598f), 1.0f);
  EXPECT_TRUE(std::isfinite(pod.safeDist));
}

// A level probe grows a thin obstacle's box by (A + 2.2 x lookahead) / A; a box without a
// horizontal extent keeps the plain scale instead of growing without bound.
TEST_F(NavPodTest, TheObstacleSearchScalesThinBoxesAndKeepsFlatOnesPlain) {
  FlyLow(500.0f);
  // FindObstacle is called without Exec here, so the ground altitude is supplied by hand.
  pod.groundAlt = 500.0f;
  towers.emplace_back(12000.0, 2600.0, 30.0f, 800.0f);  // 11,000 ft ahead, 600 ft to the side
  const auto level = pod.FindObstacle(*aircraft, 0.0f, true, false, 4000.0f, 5.0f, 1.5f);
  // The scale is 1.5 x (30 + 8800) / 30 = 441.5. The half side of 15 ft becomes about 6,622 ft,
  // which covers the 600 ft to the side and brings the near face to about 4,378 ft ahead.
  EXPECT_NEAR(level.distance, 11000.0f - 15.0f * 1.5f * (30.0f + 8800.0f) / 30.0f, 1.0f)
      << "grown 441.5 times, the thin tower reaches the look";
  const auto straight = pod.FindObstacle(*aircraft, 0.0f, false, false, 4000.0f, 5.0f, 1.5f);
  EXPECT_EQ(straight.distance, -1.0f) << "the plain scale misses it";
  towers.clear();
  towers.emplace_back(12000.0, 2600.0, 0.0f, 800.0f);
  const auto flat = pod.FindObstacle(*aircraft, 0.0f, true, false, 4000.0f, 5.0f, 1.5f);
  // A distance of -1 means nothing was found. With a side of 0 the growth formula would divide by
  // zero.
  EXPECT_EQ(flat.distance, -1.0f);
  towers.clear();
  towers.emplace_back(80000.0, 2000.0, 30.0f, 800.0f);  // beyond 4 x 5 nm along the look
  EXPECT_EQ(pod.FindObstacle(*aircraft, 0.0f, false, false, 4000.0f, 5.0f, 1.5f).distance, -1.0f);
}

TEST_F(NavPodTest, TheAngleChoiceKeepsTheSteepestObstacle) {
  FlyLow(500.0f);
  pod.groundAlt = 500.0f;
  // Seen from 500 ft, this tower rises 100 ft over 2,000 ft of distance and the next one 2,500 ft
  // over 5,000 ft. The nearest and the steepest are thus different towers, and the third flag
  // decides which is returned.
  towers.emplace_back(3000.0, 2000.0, 30.0f, 600.0f);  // near and low
  towers.emplace_back(6000.0, 2000.0, 30.0f, 3000.0f);  // far and tall
  const auto nearest = pod.FindObstacle(*aircraft, 0.0f, false, false, 4000.0f, 5.0f, 1.5f);
  EXPECT_NEAR(nearest.distance, 2000.0f - 22.5f, 0.5f);
  EXPECT_FLOAT_EQ(nearest.height, 600.0f);
  const auto steepest = pod.FindObstacle(*aircraft, 0.0f, false, true, 4000.0f, 5.0f, 1.5f);
  EXPECT_NEAR(steepest.distance, 5000.0f - 22.5f, 0.5f);
  EXPECT_FLOAT_EQ(steepest.height, 3000.0f);
}

// The evaluation's three probes share one walk over the parts; each finds what it finds alone.
TEST_F(NavPodTest, ProbesSearchedTogetherFindWhatEachFindsAlone) {
  Fly(2.0f, 0.0f, 0.0f, 0.0f, 350.0f, 500.0f);
  pod.groundAlt = 500.0f;
  towers.emplace_back(3000.0, 2000.0, 30.0f, 600.0f);
  towers.emplace_back(6000.0, 2000.0, 30.0f, 3000.0f);
  // It stands 30 ft beside the look. At the plain scale of 1.5 its half width is 15 ft and the
  // look passes it; a level probe grows it by 1.5 x (20 + 22) / 20 = 3.15 to 31.5 ft, enough to
  // reach.
  towers.emplace_back(9000.0, 2030.0, 20.0f, 900.0f);
  towers.emplace_back(5000.0, 2000.0, 0.0f, 400.0f);
  // A short lookahead keeps the level probes' boxes near their own size.
  const float lookahead = 10.0f;
  // Offset, level and choice by angle differ between the probes, so state carried from one to
  // another in the shared walk would show.
  const NavPodClass::Probe probes[3] = {{0.0f, false, false}, {100.0f, true, true}, {-300.0f, true, false}};
  NavPodClass::ProbeResult together[3];
  pod.FindObstacles(*aircraft, probes, 3, lookahead, 5.0f, 1.5f, together);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto alone =
        pod.FindObstacle(*aircraft, probes[i].offset, probes[i].level, probes[i].byAngle, lookahead, 5.0f, 1.5f);
    // Without this check two misses, both -1, would count as agreement.
    EXPECT_GT(alone.distance, 0.0f);
    // Exact equality is meant: both ways have to run the same arithmetic, not merely come close.
    EXPECT_EQ(together[i].distance, alone.distance);
    EXPECT_EQ(together[i].height, alone.height);
  }
  EXPECT_FLOAT_EQ(together[0].height, 600.0f) << "the nearest";
  EXPECT_FLOAT_EQ(together[1].height, 3000.0f) << "the steepest";
}

TEST_F(NavPodTest, TheScanPointerReversesPastEitherEnd) {
  FlyLow(5000.0f);
  pod.scan = 0.99f;
  pod.Exec(aircraft);
  // A step is 1.0471975 x 0.05 = 0.0524, so 0.99 goes to about 1.042 with the direction unchanged.
  // The reversal comes at the start of the next Exec, before its step, so the pointer overshoots
  // each end by less than one step.
  EXPECT_GT(pod.scan, 1.0f);
  EXPECT_EQ(pod.scanDir, 1.0f);
  pod.Exec(aircraft);
  EXPECT_EQ(pod.scanDir, -1.0f);
  EXPECT_NEAR(pod.scan, 0.99f, 1e-5f) << "one step back";
  pod.scan = -1.01f;
  pod.Exec(aircraft);
  EXPECT_EQ(pod.scanDir, 1.0f);
  EXPECT_NEAR(pod.scan, -1.01f + 1.0471975f * 0.05f, 1e-5f);
}

TEST_F(NavPodTest, ModeAndRideStep) {
  // The pairs form one closed ring of five modes, so repeated steps reach every mode and return to
  // the first.
  const std::vector<std::pair<int, int>> modes = {{NavPodClass::ECCM, NavPodClass::NORM},
                                                  {NavPodClass::NORM, NavPodClass::LP1},
                                                  {NavPodClass::LP1, NavPodClass::STBY},
                                                  {NavPodClass::STBY, NavPodClass::WX},
                                                  {NavPodClass::WX, NavPodClass::ECCM}};
  for (const auto& [from, to] : modes) {
    pod.mode = from;
    pod.StepMode();
    EXPECT_EQ(pod.mode, to) << from;
  }
  pod.ride = NavPodClass::SOFT;
  std::vector<int> rides;
  for (int i = 0; i < 3; ++i) {
    pod.StepRide();
    rides.push_back(pod.ride);
  }
  EXPECT_EQ(rides, (std::vector<int>{NavPodClass::MED, NavPodClass::HARD, NavPodClass::SOFT}));
}

TEST_F(NavPodTest, RideLimitsAndFactorsComeFromTheAircraftData) {
  aux_.TFR_SoftG = 2.5f, aux_.TFR_MedG = 3.5f, aux_.TFR_HardG = 5.5f;
  aux_.EVA1_MedFactor = 0.7f, aux_.EVA2_MedFactor = 0.3f;
  const float data[3] = {2.5f, 3.5f, 5.5f}, fixed[3] = {2.0f, 4.0f, 6.0f};
  // The loop takes the ride values 0, 1 and 2 to be soft, medium and hard, in the order of both
  // arrays.
  for (int ride = 0; ride < 3; ++ride) {
    pod.ride = ride;
    g_bTFRFixes = true;
    EXPECT_FLOAT_EQ(pod.GetRideGLimit(aircraft), data[ride]);
    g_bTFRFixes = false;
    EXPECT_FLOAT_EQ(pod.GetRideGLimit(aircraft), fixed[ride]);
  }
  pod.ride = NavPodClass::MED;
  EXPECT_FLOAT_EQ(pod.GetRideFactor(aircraft, 1), 0.7f);
  EXPECT_FLOAT_EQ(pod.GetRideFactor(aircraft, 2), 0.3f);
  // Only the factors 1 and 2 come from the data; 3 falls back to 1.0, which leaves a distance
  // unscaled.
  EXPECT_FLOAT_EQ(pod.GetRideFactor(aircraft, 3), 1.0f);
}

TEST_F(NavPodTest, SlowBelowTheMinimumSpeedTimesItsFactor) {
  // The border is 350 x 0.6 = 210 knots: 200 is slow and 220 is not.
  aux_.TFR_Corner = 350.0f, aux_.SlowPercent = 0.6f;
  Fly(0.0f, 0.0f, 0.0f, 0.0f, 200.0f, 500.0f);
  pod.Exec(aircraft);
  EXPECT_EQ(pod.slow, 1);
  Fly(0.0f, 0.0f, 0.0f, 0.0f, 220.0f, 500.0f);
  pod.Exec(aircraft);
  EXPECT_EQ(pod.slow, 0);
}

TEST_F(NavPodTest, FlirToggleAndFieldOfView) {
  EXPECT_EQ(pod.GetFOV(), 0.0f) << "no renderer yet";
  pod.ToggleFLIR();
  EXPECT_NE(pod.flags & NavPodClass::kFlirPowered, 0);
  pod.ToggleFLIR();
  EXPECT_EQ(pod.flags & NavPodClass::kFlirPowered, 0);
  // Switching the power on and off creates no renderer, so GetFOV has to cope with a null one, as
  // the first check shows.
  EXPECT_EQ(pod.FlirRenderer(), nullptr);
}

}  // namespace
}  // namespace avionicstest

// The sample fighter on the sample theater's airbase, its ground query a terrain viewpoint over
// the sample terrain: a take-off from the runway, and a 3-degree approach to a touch-down and a
// stop on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "AeroTestSupport.h"
#include "graphics/loader/Loader.h"
#include "graphics/terrain/TexturedTheater.h"
#include "graphics/terrain/TViewPoint.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"

namespace {

// Side of one campaign cell in feet. The runway's centre line lies half a cell into column 20, at
// 20 * 3280 + 1640 = 67,240 ft east.
constexpr float kCell = 3280.0f;
// The airbase's runway: campaign column 20 (east), rows 57 to 59 (north), on a flat at 200 ft.
constexpr float kRunwayEast = 20 * kCell + kCell / 2;
// Row 59 ends where row 60 begins, so the runway spans three cells, 186,960 to 196,800 ft north.
constexpr float kRunwaySouth = 57 * kCell, kRunwayNorth = 60 * kCell;
// Z grows downwards, so ground 200 ft up is negative, and climbing makes z smaller.
constexpr float kAirbaseZ = -200.0f;

// The ground hook's lambda captures nothing and reaches the fixture's viewpoint through this
// pointer, which must be set before a ground query runs.
TViewPoint* gView = nullptr;

// Grades touch-downs with the fighter's limits (sink 12 ft/s, nose 14 degrees).
class GradingOwner final : public AirframeOwner {
 public:
  // The sink ratio is a fraction of the airspeed, so it becomes ft/s only with the speed the test
  // stores before each step. The nose angle arrives as a sine, hence the comparison with sin(14
  // degrees), about 0.242.
  bool LandingCheck(float noseAngle, float sinkRatio, int) override {
    ++checks;
    sink = sinkRatio * speed;
    return sink < 12.0f && std::fabs(noseAngle) < std::sin(14.0f * 0.01745329f);
  }
  SimFaults* Faults() const override { return nullptr; }
  uint32_t AircraftFlags() const override { return 0; }
  bool FlownByBrain() const override { return true; }
  int AutopilotType() const override { return kCombatAutopilot; }
  bool MainPowerOnMain() const override { return true; }
  void SendSelfDamage(float, uint32_t, float) override {}
  float MaxStrength() const override { return 0.0f; }
  bool CarrierVelocity(float*) const override { return false; }
  int checks = 0;
  float sink = 0.0f, speed = 0.0f;
};

// A file that can't be opened gives an empty string here; the trouble then shows only when the
// data is loaded.
std::string SampleText(const std::string& file) {
  std::ifstream in(std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AirframeTerrainTest : public TexturedTheater {
 protected:
  void SetUp() override {
    TexturedTheater::SetUp();
    data_.Write("lightfighter.dat", SampleText("lightfighter.dat"));
    data_.Write("actypes.lst", "1\nlightfighter\n");
    data_.Mount();
    LoadAeroData();
    ASSERT_EQ(AeroDataSetCount(), 1);
    const std::string terrain = std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain";
    // The theater's five detail levels match the five ranges below and the levels 0 to 4 given to
    // the viewpoint.
    ASSERT_EQ(TheMap.Setup(terrain.c_str()), 5);
    const float ranges[5] = {30000, 60000, 120000, 240000, 430000};
    view_.Setup(0, 4, ranges, false);
    view_.Update(190000.0, kRunwayEast, -1000.0);
    // The terrain around the runway loads in the background, so the ground heights are asked for
    // only once the loader is idle.
    TheLoader.WaitForIdle();
    gView = &view_;
    SimHooks hooks;
    hooks.groundLevel = [](float x, float y) { return gView->GetGroundLevel(x, y); };
    hooks.groundType = [](float, float) { return 10; };  // the runway's hard surface
    SetSimHooks(hooks);
    SimDriverClass::SetFrameTiming(20, 1);
  }
  // The hooks go first, so that no ground query can follow the null pointer or reach a viewpoint
  // already cleaned up.
  void TearDown() override {
    SetSimHooks(SimHooks{});
    gView = nullptr;
    view_.Cleanup();
    FreeAeroData();
    TexturedTheater::TearDown();
  }

  // Frames of 20 ms with the viewpoint following the airframe.
  void Step(AirframeClass& af) {
    af.Exec();
    view_.Update(af.x, af.y, af.z);
  }

  aerotest::AeroFolder data_;
  TViewPoint view_;
};

TEST_F(AirframeTerrainTest, TheRunwayIsFlatAtTheAirbasesHeight) {
  // Ten samples, from 186,960 to 195,960 ft north; the next would lie past the runway's end.
  for (float north = kRunwaySouth; north <= kRunwayNorth; north += 1000.0f) {
    EXPECT_NEAR(view_.GetGroundLevel(north, kRunwayEast), kAirbaseZ, 0.5f) << north;
  }
}

TEST_F(AirframeTerrainTest, TakeOffFromTheRunway) {
  GradingOwner owner;
  AirframeClass af(nullptr);
  af.owner = &owner;
  // Cleared before Init and Reinit, which then make this a ground start.
  af.flags &= ~AirframeClass::InAir;
  af.initX = kRunwaySouth + 500.0f, af.initY = kRunwayEast, af.initZ = kAirbaseZ;
  af.initFuel = 3000;
  ASSERT_TRUE(af.Init(0));
  af.Reinit(0, false);
  EXPECT_NEAR(af.groundZ, kAirbaseZ, 0.5f);
  EXPECT_NEAR(af.z, kAirbaseZ - 6.0, 1.5);  // on its gear
  af.HotStartEngine();
  af.fuelSwitches &= ~AirframeClass::kMasterFuelOff;
  af.throtl = 1.5f;
  // At most 3000 frames of 20 ms, a minute of ground roll.
  for (int frame = 0; frame < 3000 && !af.IsSet(AirframeClass::InAir); ++frame) {
    // The stick stays neutral until 150 kt, then pulls to raise the nose.
    if (af.vcas > 150.0f) af.pstick = 0.4f;
    Step(af);
  }
  ASSERT_TRUE(af.IsSet(AirframeClass::InAir));
  EXPECT_LT(af.x, kRunwayNorth);  // lifted off before the runway's end
  EXPECT_NEAR(af.y, kRunwayEast, 50.0);
  af.pstick = 0.2f;
  // Ten seconds of climb, after which z must be more than 300 ft above the airbase.
  for (int frame = 0; frame < 500; ++frame) Step(af);
  EXPECT_LT(af.z, kAirbaseZ - 300.0);
}

TEST_F(AirframeTerrainTest, AnApproachTouchesDownAndStopsOnTheRunway) {
  GradingOwner owner;
  AirframeClass af(nullptr);
  af.owner = &owner;
  // 600 ft over the airbase, 13,000 ft short of the runway's touch-down zone.
  af.initX = kRunwaySouth + 1000.0f - 13000.0f, af.initY = kRunwayEast, af.initZ = kAirbaseZ - 600.0f;
  // Values up to 3 are Mach numbers, so this is Mach 0.26.
  af.initSpeed = 0.26f;
  af.initFuel = 2000;
  ASSERT_TRUE(af.Init(0));
  af.Reinit(0, false);
  // Position and handle are set together, so the gear is down already and isn't commanded
  // elsewhere.
  af.gearPos = af.gearHandle = 1.0f;
  bool stopped = false;
  for (int frame = 0; frame < 6000 && !stopped; ++frame) {
    // The wheels' height: the gear hangs 6 ft below the reference point.
    const float height = static_cast<float>(af.groundZ - af.z) - 6.0f;
    if (af.IsSet(AirframeClass::InAir)) {
      // Three degrees down, then a 0.8 degree flare below 35 ft. On exact slopes over ground at
      // 200 ft, the first 559 ft of descent take about 10,670 ft and the flare 2,500 ft, which
      // puts the wheels down some 1,200 ft past the runway's south end.
      const float target = (height > 35.0f ? -3.0f : -0.8f) * 0.01745329f;
      // The stick follows the flight-path error, with the pitch rate as damping. In level flight
      // with no pitch rate, the 3 degree target gives 6 * -0.052, about -0.31.
      af.pstick = std::clamp(6.0f * (target - af.gmma) - 0.5f * af.q, -1.0f, 1.0f);
      // Holds about 160 kt: 0.3 at that speed, full throttle at 146 kt and below, closed from 166
      // kt up. Under 20 ft it is cut for the touch-down.
      af.throtl = height > 20.0f ? std::clamp(0.3f + 0.05f * (160.0f - af.vcas), 0.0f, 1.0f) : 0.0f;
    } else {
      af.pstick = af.throtl = 0.0f;
      af.flags |= AirframeClass::WheelBrakes;
      stopped = af.vt <= 0.0f;
    }
    // Must precede the step, since LandingCheck may run inside it and needs this frame's speed.
    owner.speed = af.vt;
    Step(af);
  }
  ASSERT_TRUE(stopped) << "height " << af.groundZ - af.z << ", " << af.vcas << " kt";
  // A bounce leading to a second graded touch-down would fail here.
  EXPECT_EQ(owner.checks, 1);
  EXPECT_LT(owner.sink, 12.0f);
  EXPECT_GT(af.x, kRunwaySouth);
  EXPECT_LT(af.x, kRunwayNorth);
  EXPECT_NEAR(af.y, kRunwayEast, 100.0);
  EXPECT_NEAR(af.groundZ, kAirbaseZ, 0.5f);
  for (int leg = 0; leg < af.NumGear(); ++leg) EXPECT_EQ(af.gear[leg].status & GearData::kBroken, 0) << leg;
}

}  // namespace

/*
 * Checks an airframe's life from construction to its time steps, on a small set of aircraft data
 * written to a folder for each test. A test fills the init fields, Init then ties the airframe to
 * its type's data and sets fuel and weight, and Reinit turns the starting speed, altitude and
 * heading into a state of motion, which Exec advances. The order matters, because the init fields
 * are read by those two calls. The loaded data sets and the driver's frame timing are shared state
 * outside the airframe, so the tests that measure movement set the timing themselves.
 */
#include "sim/airframe/Airframe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AeroTestSupport.h"
#include "DebugCapture.h"
#include "LogCapture.h"
#include "app/log/NotBuiltYet.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/SimDriver.h"

namespace {

// Five types of the small type's data (index 4 is the default) and a refused sixth.
class AirframeTest : public testing::Test {
 protected:
  // The last type's data has a word where a number belongs. It still counts as an entry, so the
  // sound types keep indices 0 to 4 and the refused one is index 5.
  void SetUp() override {
    aerotest::WriteSet(data_.PathOf("small.dat"), *aerotest::SmallType(), false);
    data_.Write("broken.dat", "9000 300 oops\n");
    data_.Write("actypes.lst", "6\nsmall\nsmall\nsmall\nsmall\nsmall\nbroken\n");
    data_.Mount();
    LoadAeroData();
    ASSERT_EQ(AeroDataSetCount(), 6);
  }
  // Turns the trace off even when a test ends early on a failed assertion, so it can't leak into
  // the next one.
  void TearDown() override { SetNotBuiltYetTrace(false); }

  // An airframe of type 0 started by Init and Reinit.
  void Start(AirframeClass& af, bool inAir) {
    // A new airframe is in the air by default, so only a ground start has to change the flag, and
    // before Init.
    if (!inAir) af.flags &= ~AirframeClass::InAir;
    // A failure here leaves only this helper, not the calling test.
    ASSERT_TRUE(af.Init(0));
    af.Reinit(0, false);
  }

  aerotest::AeroFolder data_;
};

TEST_F(AirframeTest, ConstructionDefaults) {
  const AirframeClass af(nullptr);
  EXPECT_EQ(af.vehicleIndex, 4);
  EXPECT_EQ(af.flags, 0x8000006u);
  EXPECT_EQ(af.gsLimit, 9.0f);
  EXPECT_EQ(af.weightRatio, 1.0f);
  EXPECT_EQ(af.gearHandle, -1.0f);
  EXPECT_EQ(af.hookCmd, -1.0f);
  EXPECT_EQ(af.epuFuel, 100.0f);
  EXPECT_EQ(af.jfsTimeLeft, 240.0f);
  EXPECT_EQ(af.fuelSwitches, 2);
  EXPECT_EQ(af.lastNzcgw, 1.0f);
  EXPECT_EQ(af.departureAmplitude1, 15.0f);
  EXPECT_EQ(af.aeroData, nullptr);
}

TEST_F(AirframeTest, ANegativeIndexFallsBackToTheDefaultType) {
  DebugCapture debug;
  AirframeClass af(nullptr);
  ASSERT_TRUE(af.Init(-1));
  EXPECT_NE(debug.Text().find("Unknown airframe index -1, using F16 instead\n"), std::string::npos);
  EXPECT_EQ(af.vehicleIndex, 4);
  // The airframe points into the loaded set instead of holding a copy, so the sets must outlive
  // it.
  EXPECT_EQ(af.aeroData, AeroDataSetAt(4)->aeroData.get());
}

TEST_F(AirframeTest, InitCopiesTheTypeData) {
  AirframeClass af(nullptr);
  af.initFuel = 3000;
  ASSERT_TRUE(af.Init(2));
  EXPECT_EQ(af.emptyWeight, 9000);
  // Empty weight plus the requested fuel: 9000 + 3000.
  EXPECT_EQ(af.weight, 12000);
  EXPECT_EQ(af.area, 300);
  EXPECT_EQ(af.aoaMax, 25);
  EXPECT_EQ(af.betaMin, -10);
  EXPECT_EQ(af.maxGs, 9);
  EXPECT_EQ(af.gsLimit, 9);
  // The type gives its roll limit in degrees; the airframe keeps it in radians, about 1.396.
  EXPECT_FLOAT_EQ(af.maxRoll, 80 * 0.01745329f);
  EXPECT_EQ(af.minVcas, 150);
  EXPECT_EQ(af.maxVcas, 750);
  EXPECT_EQ(af.NumGear(), 3);
  EXPECT_TRUE(af.IsSet(AirframeClass::MultiGear));
  EXPECT_EQ(af.gear[2].strength, 100.0f);
  EXPECT_EQ(af.limiters, AeroDataSetAt(2)->limiters.get());
}

TEST_F(AirframeTest, InitialFuelFillsTheInternalTanksFirst) {
  struct Case {
    float initFuel, fuel, external;
  };
  // The internal tanks hold 5000, so 7000 leaves 2000 for the external ones and a weight of
  // 16,000. A negative amount asks for full internal tanks and nothing outside.
  for (const Case c : {Case{3000, 3000, 0}, Case{7000, 5000, 2000}, Case{-1, 5000, 0}}) {
    AirframeClass af(nullptr);
    af.initFuel = c.initFuel;
    ASSERT_TRUE(af.Init(0));
    EXPECT_EQ(af.fuel, c.fuel) << c.initFuel;
    EXPECT_EQ(af.externalFuel, c.external) << c.initFuel;
    EXPECT_EQ(af.weight, 9000 + c.fuel + c.external) << c.initFuel;
  }
}

TEST_F(AirframeTest, InitialSpeedIsMachUpToThreeAndFeetPerSecondAbove) {
  AirframeClass slow(nullptr);
  slow.initSpeed = 0.9f;
  slow.initZ = -20000;
  Start(slow, true);
  EXPECT_NEAR(slow.mach, 0.9f, 1e-5f);
  AirframeClass fast(nullptr);
  fast.initSpeed = 500;
  Start(fast, true);
  EXPECT_NEAR(fast.vt, 500.0f, 0.01f);  // through knots and back
}

TEST_F(AirframeTest, AGroundStartHasGearDownAndNoTrim) {
  AirframeClass af(nullptr);
  af.initSpeed = 0.5f;
  af.initHeading = 1.0f;
  Start(af, false);
  // The requested speed is dropped on the ground, while the heading is kept as sigma.
  EXPECT_EQ(af.vt, 0.0f);
  EXPECT_EQ(af.gearPos, 1.0f);
  EXPECT_EQ(af.gearHandle, 1.0f);
  EXPECT_EQ(af.effectiveThrottle, -1.0f);
  EXPECT_EQ(af.sigma, 1.0f);
  EXPECT_FALSE(af.IsSet(AirframeClass::InitialSpeedPending));
  // Weight in pounds over gravity in ft/s² gives the mass in slugs.
  EXPECT_FLOAT_EQ(af.mass, af.weight / 32.177f);
  // No trim: the nose and the throttle stay where a parked aircraft has them.
  EXPECT_EQ(af.alpha, 0.0f);
  EXPECT_EQ(af.throtl, 0.0f);
}

TEST_F(AirframeTest, AnAirStartTrims) {
  AirframeClass af(nullptr);
  af.initSpeed = 0.5f;
  af.initZ = -15000;
  af.initFuel = -1;  // a full load
  Start(af, true);
  // Trimmed: nose up, some throttle, lift and thrust balancing weight and drag.
  EXPECT_GT(af.alpha, 0.0f);
  EXPECT_GT(af.throtl, 0.0f);
  // These are accelerations with z downwards, so aerodynamic force and thrust together must cancel
  // gravity's +32.177.
  EXPECT_NEAR(af.zwaero + af.zwprop + 32.177f, 0.0f, 1e-3f);
  EXPECT_NEAR(af.xwaero + af.xwprop, 0.0f, 1e-3f);
  // The internal tanks take their shares of the capacity, and the whole load.
  EXPECT_FLOAT_EQ(af.fuel, 5000);
  // Each tank gets a fixed share of the 5000 capacity: 375 here, 385 for the wing tank below.
  EXPECT_FLOAT_EQ(af.tankCapacity[FwdRes], 0.075f * 5000);
  EXPECT_FLOAT_EQ(af.tankCapacity[WingAl], 0.077f * 5000);
  EXPECT_FLOAT_EQ(af.tankRate[Fwd1], 22.222221f);
  EXPECT_EQ(af.tankRate[FwdRes], 0.0f);
}

TEST_F(AirframeTest, ATypeWithRefusedDataIsRefusedAndItsAirframeDoesNothing) {
  LogCapture log("airframe");
  AirframeClass af(nullptr);
  EXPECT_FALSE(af.Init(5));
  EXPECT_EQ(af.aeroData, nullptr);
  EXPECT_EQ(log.Count("Aircraft of airframe type 5 (broken) refused"), 1);
  // Index 6 is past the end of the list, a different refusal from the listed but broken type 5.
  EXPECT_FALSE(af.Init(6));
  SetNotBuiltYetTrace(true);
  // With no data attached Exec must return early; the empty trace shows that it reached no unbuilt
  // part.
  af.Exec();
  EXPECT_TRUE(TakeNotBuiltYetTrace().empty());
}

TEST_F(AirframeTest, ExecRunsTheFullModelsMinorStepsInOrder) {
  AirframeClass af(nullptr);
  af.initSpeed = 0.6f;
  af.initZ = -10000;
  Start(af, true);
  // Set after the start and before Exec: the first value is the minor step in milliseconds, the
  // second the steps per frame.
  SimDriverClass::SetFrameTiming(10, 3);
  const double x0 = af.x, z0 = af.z;
  const float vt0 = af.vt;
  af.Exec();
  // Three minor steps of 10 ms: 30 ms of level flight along the heading.
  EXPECT_NEAR(af.x - x0, 0.03 * vt0, 0.01 * vt0 * 0.03);
  EXPECT_NEAR(af.z, z0, 0.05);
  // Atmosphere ran: the air data follow the speed and altitude.
  EXPECT_GT(af.qbar, 100.0f);
  EXPECT_NEAR(af.mach, 0.6f, 1e-3f);
}

TEST_F(AirframeTest, TheSimplifiedModelStepsOncePerFrame) {
  AirframeClass af(nullptr);
  af.initSpeed = 0.6f;
  af.initZ = -10000;
  Start(af, true);
  SimDriverClass::SetFrameTiming(10, 3);
  // The call returns the kind that was active before, here the full model a new airframe starts
  // with.
  EXPECT_EQ(af.SetModelKind(AirframeClass::kSimpleModel), AirframeClass::kFullModel);
  const double x0 = af.x;
  const float vt0 = af.vt;
  af.Exec();
  // One step of the whole 30 ms frame.
  EXPECT_NEAR(af.x - x0, 0.03 * vt0, 0.02 * vt0 * 0.03);
}

TEST_F(AirframeTest, BackToTheFullModelInTheAirKeepsSixtyPercentOfTheMinimumSpeed) {
  AirframeClass af(nullptr);
  Start(af, true);
  af.vt = 100.0f;
  af.gearPos = 1.0f;
  af.flags |= AirframeClass::EngineHold;
  // The switch out of the simple model does the resetting, so the airframe has to enter it first.
  af.SetModelKind(AirframeClass::kSimpleModel);
  EXPECT_EQ(af.SetModelKind(AirframeClass::kFullModel), AirframeClass::kSimpleModel);
  // The minimum is 150 kt, and 60% of it is 90 kt, or 90 / 0.592474 = 151.905 ft/s. The 100 ft/s
  // set above is slower and is raised to that.
  EXPECT_NEAR(af.vt, 151.905f, 0.001f);
  EXPECT_NEAR(af.vcas, 151.905f * 0.592474f, 0.001f);
  EXPECT_EQ(af.gearPos, 0.0f);
  EXPECT_EQ(af.gearHandle, -1.0f);
  EXPECT_FALSE(af.IsSet(AirframeClass::EngineHold));
  // A failed gear stays where it is.
  af.flags |= AirframeClass::GearFailed;
  // Halfway differs from both end positions, so a reset either way would show.
  af.gearPos = 0.5f;
  af.SetModelKind(AirframeClass::kSimpleModel);
  af.SetModelKind(AirframeClass::kFullModel);
  EXPECT_EQ(af.gearPos, 0.5f);
}

}  // namespace

// The full flight model flying the sample fighter: trim, hands-off flight, the stick's g, a cold
// start of the engine, the fuel tanks and the afterburner ceilings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "AeroTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/base/VuTime.h"

namespace {

constexpr float kG = 32.177f;

std::string SampleText(const std::string& file) {
  std::ifstream in(std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FlightModelTest : public testing::Test {
 protected:
  void SetUp() override {
    data_.Write("lightfighter.dat", SampleText("lightfighter.dat"));
    data_.Write("actypes.lst", "1\nlightfighter\n");
    data_.Mount();
    LoadAeroData();
    ASSERT_EQ(AeroDataSetCount(), 1);
    SimDriverClass::SetFrameTiming(20, 1);
  }

  // An air start at a Mach number and altitude with a fuel load.
  void AirStart(AirframeClass& af, float mach, float altitude, float fuel) {
    af.initSpeed = mach;
    af.initZ = -altitude;
    af.initFuel = fuel;
    ASSERT_TRUE(af.Init(0));
    af.Reinit(0, false);
  }

  // Seconds of the full model, one 20 ms minor step per frame.
  static void Fly(AirframeClass& af, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 50.0f + 0.5f); ++frame) af.Exec();
  }

  aerotest::AeroFolder data_;
};

// A climb at military power holding the starting Mach number with the stick, as a pilot would:
// the climb's height gained over `seconds` after `settle` seconds, and its mean Mach number.
struct ClimbRecord {
  float mach = 0.0f, startAltitude = 0.0f, seconds = 0.0f, gained = 0.0f;
};

ClimbRecord ClimbAtMilitaryPower(AirframeClass& af, float settle, float seconds) {
  const float wanted = af.mach;
  float path = af.gmma;  // the flight path angle asked for
  af.throtl = 1.0f;
  ClimbRecord record;
  double machSum = 0.0;
  float startSpeed = af.vt;
  const int settleSteps = static_cast<int>(settle * 50.0f), steps = settleSteps + static_cast<int>(seconds * 50.0f);
  for (int step = 0; step < steps; ++step) {
    if (step == settleSteps) {
      record.startAltitude = static_cast<float>(-af.z);
      startSpeed = af.vt;
    }
    const float fast = (af.mach - wanted) / wanted;
    path = std::clamp(path + 0.02f * (5.0f * fast + af.vtDot / 32.177f), -0.2f, 1.4f);
    af.pstick = std::clamp(4.0f * (path - af.gmma) - 1.0f * af.q, -1.0f, 1.0f);
    af.Exec();
    if (step >= settleSteps) machSum += af.mach;
  }
  record.seconds = seconds;
  // Height and the height the change of speed is worth: the energy the excess thrust gave.
  record.gained = static_cast<float>(-af.z) - record.startAltitude + (af.vt * af.vt - startSpeed * startSpeed) / (2.0f * 32.177f);
  record.mach = static_cast<float>(machSum / (steps - settleSteps));
  return record;
}

struct FlightPoint {
  float mach, altitude, fuel;
};

TEST_F(FlightModelTest, AnAirStartTrimsLevelAndFliesHandsOff) {
  for (const FlightPoint c : {FlightPoint{0.6f, 10000, 4400}, FlightPoint{0.8f, 20000, 2500},
                              FlightPoint{0.9f, 30000, 4400}, FlightPoint{0.5f, 5000, 800},
                              FlightPoint{0.7f, 15000, 3000}}) {
    SCOPED_TRACE(testing::Message() << "Mach " << c.mach << " at " << c.altitude << " ft, " << c.fuel << " lb");
    AirframeClass af(nullptr);
    AirStart(af, c.mach, c.altitude, c.fuel);
    // Both residuals of the trim: along the velocity and across it.
    EXPECT_LT(std::fabs(af.xwaero + af.xwprop), 1e-4f);
    EXPECT_LT(std::fabs(af.zwaero + af.zwprop + kG), 1e-4f);
    EXPECT_GT(af.alpha, 0.0f);
    EXPECT_GT(af.throtl, 0.0f);
    const double z0 = af.z;
    const float knots0 = af.vt * kKnotsPerFootPerSecond;
    Fly(af, 60.0f);
    EXPECT_NEAR(af.z, z0, 100.0);
    EXPECT_NEAR(af.vt * kKnotsPerFootPerSecond, knots0, 5.0f);
    EXPECT_TRUE(af.IsSet(AirframeClass::InAir));
    EXPECT_TRUE(std::isfinite(af.alpha) && std::isfinite(af.q) && std::isfinite(af.pitchLoopGain));
  }
}

// A second reader of the sample's text file (Debian's python with scipy) finds the trimmed points
// balanced: lift and thrust against weight, thrust against drag.
TEST_F(FlightModelTest, TrimmedPointsBalanceTheForcesOfTheDataFile) {
  TempFolder folder;
  std::ofstream points(folder / "points");
  for (const FlightPoint c : {FlightPoint{0.6f, 10000, 4400}, FlightPoint{0.8f, 20000, 2500},
                              FlightPoint{0.9f, 30000, 4400}, FlightPoint{0.5f, 5000, 800},
                              FlightPoint{1.3f, 35000, 3000}}) {
    AirframeClass af(nullptr);
    AirStart(af, c.mach, c.altitude, c.fuel);
    points << af.mach << ' ' << -af.z << ' ' << af.alpha << ' ' << af.effectiveThrottle << ' ' << af.weight << '\n';
  }
  points.close();
  const std::string out = testsupport::RunTool("/usr/bin/python3 '" TRIM_REFERENCE "' '" + std::string(CALIX_SAMPLE_DATA) +
                                               "/sim/acdata/lightfighter.dat' '" + (folder / "points") + "'");
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
  EXPECT_NE(out.find("ok"), std::string::npos) << out;
}

TEST_F(FlightModelTest, TheStickCommandsLoadFactorInGMode) {
  // The stick commands load factor over level flight: full aft the type's 7.3 g, full forward
  // the negative limit of 3 g below level flight, half aft a quarter of the way (shaped stick).
  struct Case {
    float stick, g, tolerance;
  };
  for (const Case c : {Case{1.0f, 7.3f, 0.4f}, Case{-1.0f, -2.0f, 0.4f}, Case{0.5f, 1.0f + 0.25f * 6.3f, 0.4f}}) {
    SCOPED_TRACE(testing::Message() << "stick " << c.stick);
    AirframeClass af(nullptr);
    AirStart(af, 0.9f, 15000, 3000);
    af.flags &= ~AirframeClass::AutoModeSelect;
    af.flags &= ~AirframeClass::AOAMode;
    af.pstick = c.stick;
    Fly(af, 2.0f);
    EXPECT_FALSE(af.IsSet(AirframeClass::AOAMode));
    EXPECT_NEAR(af.nzcgw, c.g, c.tolerance);
  }
}

TEST_F(FlightModelTest, AOAModeHoldsTheAlphaLimitAndCATIIIItsCeiling) {
  struct Case {
    bool gearDown, catIII;
    float alpha;
  };
  // Gear down the system flies alpha; in CAT III the alpha ceiling of 16 degrees bounds the pull.
  for (const Case c : {Case{true, false, 25.0f}, Case{false, true, 16.0f}}) {
    SCOPED_TRACE(testing::Message() << (c.gearDown ? "gear down" : "CAT III"));
    AirframeClass af(nullptr);
    AirStart(af, 0.5f, 15000, 3000);
    if (c.gearDown) af.gearPos = af.gearHandle = 1.0f;
    if (c.catIII) af.flags |= AirframeClass::CATIII;
    af.pstick = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
      af.Exec();
      highest = std::max(highest, af.alpha);
    }
    EXPECT_NEAR(af.alpha, c.alpha, 2.0f);
    EXPECT_LT(highest, c.alpha + 3.0f);
  }
}

TEST_F(FlightModelTest, TheRollStickIsShaped) {
  float rates[2];
  for (int i = 0; i < 2; ++i) {
    AirframeClass af(nullptr);
    AirStart(af, 0.7f, 10000, 3000);
    af.rstick = i == 0 ? 1.0f : 0.5f;
    Fly(af, 0.4f);
    rates[i] = af.p;
  }
  EXPECT_GT(rates[0], 0.5f);  // rad/s to the right
  EXPECT_NEAR(rates[0] / rates[1], 4.0f, 0.4f);
}

TEST_F(FlightModelTest, NoInfinityEntersAtVanishingDynamicPressure) {
  AirframeClass af(nullptr);
  AirStart(af, 0.6f, 10000, 3000);
  af.pstick = 0.5f;
  af.ypedal = 0.5f;
  Fly(af, 0.2f);
  // Nearly stopped in the air: the load-factor and yaw gains keep their last finite values.
  af.vt = 0.01f;
  af.mach = 0.0f;
  for (int frame = 0; frame < 10; ++frame) af.Exec();
  for (const float value : {af.alpha, af.beta, af.p, af.q, af.r, af.yawLoopGain, af.pitchLoopGain, af.vt}) {
    EXPECT_TRUE(std::isfinite(value)) << value;
  }
  EXPECT_TRUE(std::isfinite(af.z));
  EXPECT_NE(af.yawLoopGain, 0.0f);
}

TEST_F(FlightModelTest, TheSteeringCommandIsLoggedAtDebugLevelAtMostOnceASecond) {
  LogCapture log("airframe");
  AirframeClass af(nullptr);
  af.flags &= ~AirframeClass::InAir;
  af.initFuel = 3000;
  ASSERT_TRUE(af.Init(0));
  af.Reinit(0, false);
  af.flags &= ~AirframeClass::ComputerFlown;
  af.flags |= AirframeClass::NoseSteering;
  af.vt = 20.0f;
  af.rstick = 0.5f;
  const VU_TIME start = vuxGameTime.load();
  // Three seconds of 20 ms steps.
  for (int step = 0; step < 150; ++step) {
    vuxGameTime.store(start + static_cast<VU_TIME>(step * 20));
    af.NoseWheelSteering(0.02f);
  }
  vuxGameTime.store(start);
  const int lines = log.Count("NWSCommand");
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 3);
}

TEST_F(FlightModelTest, AColdStartRunsUpOnTheStarter) {
  AirframeClass af(nullptr);
  af.flags &= ~AirframeClass::InAir;
  af.initFuel = 3000;
  ASSERT_TRUE(af.Init(0));
  af.Reinit(0, false);
  ASSERT_TRUE(af.IsSet(AirframeClass::EngineOff));
  af.fuelSwitches &= ~AirframeClass::kMasterFuelOff;
  af.throtl = 0.0f;
  af.JfsSwitch();
  ASSERT_TRUE(af.IsSet(AirframeClass::JfsRunning));
  EXPECT_EQ(af.jfsCharge, 0.0f);
  // The starter spins the engine to a quarter of its speed.
  for (int i = 0; i < 5000 && af.rpm < 0.2f; ++i) af.EngineModel(0.02f);
  ASSERT_GE(af.rpm, 0.2f);
  EXPECT_TRUE(af.IsSet(AirframeClass::EngineOff));
  EXPECT_EQ(af.engineSystems & (AirframeClass::kMainGenerator | AirframeClass::kStandbyGenerator), 0);
  // The idle detent at 20 %: light-off, the starter out above 50 %, the generators at their
  // speeds, the EPU armed at 68 %, idle at 70 %.
  af.throtl = 0.05f;
  af.ThrottleIdleDetent();
  EXPECT_FALSE(af.IsSet(AirframeClass::EngineOff));
  bool jfsAbove50 = false, standbyBelow60 = false, mainBelow63 = false, armedBelow68 = false;
  for (int i = 0; i < 2000 && af.rpm < 0.699f; ++i) {
    af.EngineModel(0.02f);
    if (af.IsSet(AirframeClass::JfsRunning) && af.rpm > 0.51f) jfsAbove50 = true;
    if ((af.engineSystems & AirframeClass::kStandbyGenerator) != 0 && af.rpm <= 0.6f) standbyBelow60 = true;
    if ((af.engineSystems & AirframeClass::kMainGenerator) != 0 && af.rpm <= 0.63f) mainBelow63 = true;
    if (af.epuArmed != 0 && af.rpm <= 0.68f) armedBelow68 = true;
  }
  EXPECT_NEAR(af.rpm, 0.7f, 0.002f);
  EXPECT_FALSE(af.IsSet(AirframeClass::JfsRunning));
  EXPECT_FALSE(jfsAbove50);
  EXPECT_NE(af.engineSystems & AirframeClass::kStandbyGenerator, 0);
  EXPECT_NE(af.engineSystems & AirframeClass::kMainGenerator, 0);
  EXPECT_FALSE(standbyBelow60);
  EXPECT_FALSE(mainBelow63);
  EXPECT_NE(af.epuArmed, 0);
  EXPECT_FALSE(armedBelow68);
  // A second start needs the starter's charge back.
  af.flags |= AirframeClass::EngineOff;
  af.JfsStart();
  EXPECT_FALSE(af.IsSet(AirframeClass::JfsRunning));
}

TEST_F(FlightModelTest, FuelFillsTheTanksPairByPair) {
  struct Case {
    float pounds;
    float reservoirs, fuselage, wings, external;
  };
  AirframeClass af(nullptr);
  af.initFuel = 0;
  ASSERT_TRUE(af.Init(0));
  af.flags &= ~AirframeClass::InAir;
  af.Reinit(0, false);
  for (const Case c : {Case{0, 0, 0, 0, 0}, Case{500, 500, 0, 0, 0}, Case{3000, 660, 2340, 0, 0},
                       Case{4400, 660, 2400, 1340, 0}, Case{-50, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.pounds);
    af.SetFuel(c.pounds);
    EXPECT_FLOAT_EQ(af.tankFuel[FwdRes] + af.tankFuel[AftRes], c.reservoirs);
    EXPECT_FLOAT_EQ(af.tankFuel[Fwd1] + af.tankFuel[Aft1], c.fuselage);
    EXPECT_FLOAT_EQ(af.tankFuel[WingFr] + af.tankFuel[WingAl], c.wings);
    EXPECT_FLOAT_EQ(af.externalFuel, c.external);
    EXPECT_FLOAT_EQ(af.fuel, c.reservoirs + c.fuselage + c.wings);
  }
}

TEST_F(FlightModelTest, TheAfterburnerStagesHaveCeilings) {
  struct Case {
    float mach, altitude, throttle, effective, limited;
  };
  AirframeClass af(nullptr);
  ASSERT_TRUE(af.Init(0));
  for (const Case c : {Case{0.9f, 60000, 1.5f, 1.0f, 1.0f}, Case{0.9f, 10000, 1.5f, 1.0f, 1.5f},
                       Case{1.8f, 60000, 1.5f, 1.0f, 1.5f}, Case{0.3f, 30000, 1.5f, 1.0f, 1.4f},
                       Case{0.3f, 30000, 1.5f, 1.5f, 1.5f}, Case{0.5f, 46000, 1.3f, 1.0f, 1.1f},
                       Case{0.9f, 60000, 0.8f, 0.8f, 0.8f}, Case{0.9f, 60000, -0.2f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "Mach " << c.mach << " at " << c.altitude << " ft, throttle " << c.throttle);
    af.mach = c.mach;
    af.z = -c.altitude;
    af.throtl = c.throttle;
    af.effectiveThrottle = c.effective;
    EXPECT_FLOAT_EQ(af.LimitThrottle(), c.limited);
  }
}


// Level flight over the envelope. Each air start is balanced along and across its flight path:
// at the Mach number asked where level flight can be balanced there (a fast start on a small
// negative alpha), and otherwise, said in the log, at the nearest Mach number where it can; then it
// flies a minute hands off without climbing, sinking or changing speed.
TEST_F(FlightModelTest, EveryAirStartIsBalancedInLiftAndThrust) {
  struct Case {
    float mach, altitude;
    bool moved;  // level flight cannot be balanced at the Mach number asked
  };
  for (const Case c : {Case{0.3f, 1000, false}, Case{0.6f, 1000, false}, Case{0.95f, 1000, false},
                       Case{0.5f, 20000, false}, Case{0.95f, 20000, false}, Case{0.6f, 40000, false},
                       Case{0.95f, 40000, false}, Case{1.15f, 15000, false}, Case{1.2f, 1000, true},
                       Case{0.3f, 40000, true}}) {
    SCOPED_TRACE(testing::Message() << "Mach " << c.mach << " at " << c.altitude << " ft");
    LogCapture log("airframe");
    AirframeClass af(nullptr);
    AirStart(af, c.mach, c.altitude, 3000);
    EXPECT_LT(std::fabs(af.xwaero + af.xwprop), 1e-4f);
    EXPECT_LT(std::fabs(af.zwaero + af.zwprop + kG), 1e-4f);
    EXPECT_EQ(log.Count("cannot be balanced") == 1, c.moved) << log.Text();
    if (c.moved) {
      EXPECT_GT(std::fabs(af.mach - c.mach), 1e-4f);
      EXPECT_LT(std::fabs(af.mach - c.mach), c.mach);
    } else {
      EXPECT_NEAR(af.mach, c.mach, 1e-4f);
    }
    // The balance of the start itself: the weight that burning fuel takes away is left out.
    af.flags |= AirframeClass::NoFuelBurn;
    const double z0 = af.z;
    const float knots0 = af.vt * kKnotsPerFootPerSecond;
    Fly(af, 60.0f);
    EXPECT_NEAR(af.z, z0, 3.0);
    EXPECT_NEAR(af.vt * kKnotsPerFootPerSecond, knots0, 0.1f);
  }
  // A fast start flies a little negative alpha, balanced too.
  AirframeClass af(nullptr);
  AirStart(af, 0.95f, 0, 500);
  EXPECT_LT(af.alpha, 0.0f);
  EXPECT_NEAR(af.mach, 0.95f, 1e-4f);
  EXPECT_LT(std::fabs(af.xwaero + af.xwprop), 1e-4f);
  EXPECT_LT(std::fabs(af.zwaero + af.zwprop + kG), 1e-4f);
}

// The instant-action start's speed and height: the throttle decides what the jet does.
TEST_F(FlightModelTest, TheThrottleAcceleratesOrSlowsTheJet) {
  struct Case {
    float throttle, knotsAfter20s;  // at least (positive) or at most (negative) this change
  };
  for (const Case c : {Case{1.5f, 60.0f}, Case{1.0f, 30.0f}, Case{0.0f, -10.0f}}) {
    SCOPED_TRACE(testing::Message() << "throttle " << c.throttle);
    AirframeClass af(nullptr);
    AirStart(af, 0.45f, 10400, 3000);
    const float knots0 = af.vt * kKnotsPerFootPerSecond;
    af.throtl = c.throttle;
    Fly(af, 20.0f);
    const float gained = af.vt * kKnotsPerFootPerSecond - knots0;
    if (c.knotsAfter20s > 0.0f) {
      EXPECT_GT(gained, c.knotsAfter20s);
    } else {
      EXPECT_LT(gained, c.knotsAfter20s);
    }
    EXPECT_TRUE(af.IsSet(AirframeClass::InAir));
  }
}

// The stores a woken aircraft puts on its racks after the trim (the sample fighter's racks and two
// missiles, drag index 12): hands off at the trimmed throttle the jet keeps flying, losing a few
// knots and no height to speak of. (Their drag once cost it half its speed in three seconds and
// dropped its nose into a steep dive.)
TEST_F(FlightModelTest, AStoresLoadCostsTheTrimmedJetAFewKnots) {
  AirframeClass af(nullptr);
  AirStart(af, 0.55f, 10400, 3000);
  const double z0 = af.z;
  const float knots0 = af.vt * kKnotsPerFootPerSecond;
  af.Aerodynamics();
  const float clean = af.cdrag;
  af.AddWeight(800.0f, 12.0f, 0.0f);
  af.Aerodynamics();
  EXPECT_GT(af.cdrag, clean);
  EXPECT_LT(af.cdrag - clean, clean * 0.2f) << "the load's drag against the clean jet's";
  Fly(af, 20.0f);
  EXPECT_GT(af.vt * kKnotsPerFootPerSecond, knots0 - 15.0f);
  EXPECT_NEAR(af.z, z0, 300.0);
  EXPECT_GT(af.theta, -0.1f) << "the nose stays up";
  EXPECT_TRUE(af.IsSet(AirframeClass::InAir));
}

// Full aft stick at idle from Mach 0.5 at 15,000 ft: the zoom runs out of speed, the nose falls
// through and the jet falls away nose down; it never flies backwards.
TEST_F(FlightModelTest, AStalledZoomKeepsAPositiveAirspeedAndFallsNoseDown) {
  AirframeClass af(nullptr);
  AirStart(af, 0.5f, 15000, 3000);
  af.throtl = 0.0f;
  af.pstick = 1.0f;
  float steepest = 0.0f, slowest = af.vt;
  double highest = -af.z;
  bool fellNoseDown = false;
  for (int step = 0; step < 60 * 50; ++step) {
    af.Exec();
    ASSERT_GT(af.vt, 0.0f) << "after " << step * 0.02f << " s";
    steepest = std::max(steepest, af.gmma);
    slowest = std::min(slowest, af.vt);
    highest = std::max(highest, -af.z);
    if (steepest > 1.0f && af.gmma < -0.3f && -af.z < highest - 100.0) fellNoseDown = true;
  }
  EXPECT_GT(steepest, 1.0f) << "a steep zoom";
  EXPECT_LT(slowest, 50.0f) << "it ran out of speed";
  EXPECT_TRUE(fellNoseDown);
}

// Independent check: a point mass on the data file's tables (Debian's python with numpy and scipy)
// needs the airframe's throttle for level flight, and climbs at military power as the airframe does
// at a steady Mach number.
TEST_F(FlightModelTest, LevelThrottleAndMilitaryClimbMatchAPointMassOnTheTables) {
  TempFolder folder;
  std::ofstream cases(folder / "cases");
  for (const FlightPoint c : {FlightPoint{0.6f, 10000, 3000}, FlightPoint{0.9f, 25000, 3000},
                              FlightPoint{0.45f, 10400, 4400}, FlightPoint{1.15f, 15000, 3000}}) {
    AirframeClass af(nullptr);
    AirStart(af, c.mach, c.altitude, c.fuel);
    cases << "level " << af.mach << ' ' << -af.z << ' ' << af.weight << ' ' << af.effectiveThrottle << '\n';
  }
  for (const FlightPoint c : {FlightPoint{0.6f, 10000, 3000}, FlightPoint{0.8f, 20000, 3000}}) {
    AirframeClass af(nullptr);
    AirStart(af, c.mach, c.altitude, c.fuel);
    af.flags |= AirframeClass::NoFuelBurn;
    const ClimbRecord climb = ClimbAtMilitaryPower(af, 15.0f, 30.0f);
    cases << "climb " << climb.mach << ' ' << climb.startAltitude << ' ' << af.weight << ' ' << climb.seconds << ' '
          << climb.gained << '\n';
  }
  cases.close();
  const std::string out = testsupport::RunTool("/usr/bin/python3 '" POINT_MASS_REFERENCE "' '" +
                                               std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/lightfighter.dat' '" +
                                               (folder / "cases") + "'");
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
  EXPECT_NE(out.find("ok"), std::string::npos) << out;
}

}  // namespace

namespace {

// An owner that grades every touch-down with the fighter's limits (sink 12 ft/s, nose 14
// degrees) and records what it was asked.
class GradingOwner final : public AirframeOwner {
 public:
  SimFaults* Faults() const override { return faults; }
  SimFaults* faults = nullptr;
  uint32_t AircraftFlags() const override { return flags; }
  uint32_t flags = 0;
  bool FlownByBrain() const override { return true; }
  int AutopilotType() const override { return autopilot; }
  int autopilot = kCombatAutopilot;
  bool MainPowerOnMain() const override { return true; }
  void SendSelfDamage(float, uint32_t, float) override {}
  float MaxStrength() const override { return 0.0f; }
  bool CarrierVelocity(float*) const override { return false; }
  bool LandingCheck(float noseAngle, float sinkRatio, int) override {
    ++checks;
    nose = noseAngle;
    sink = sinkRatio * speed;
    return sink < 12.0f && std::fabs(noseAngle) < std::sin(14.0f * 0.01745329f);
  }
  int checks = 0;
  float nose = 0.0f, sink = 0.0f, speed = 0.0f;
};

TEST_F(FlightModelTest, TakeOffAndLandOnFlatGround) {
  GradingOwner owner;
  AirframeClass af(nullptr);
  af.owner = &owner;
  af.flags &= ~AirframeClass::InAir;
  af.initFuel = 3000;
  ASSERT_TRUE(af.Init(0));
  af.Reinit(0, false);
  af.HotStartEngine();
  af.fuelSwitches &= ~AirframeClass::kMasterFuelOff;
  ASSERT_FALSE(af.IsSet(AirframeClass::InAir));
  // Full afterburner, rotate at 150 knots.
  af.throtl = 1.5f;
  float seconds = 0.0f;
  for (; seconds < 60.0f && !af.IsSet(AirframeClass::InAir); seconds += 0.02f) {
    if (af.vcas > 150.0f) af.pstick = 0.4f;
    af.Exec();
  }
  ASSERT_TRUE(af.IsSet(AirframeClass::InAir)) << af.vcas << " kt after " << seconds << " s";
  EXPECT_GT(af.vcas, 140.0f);
  EXPECT_LT(af.x, 8000.0);  // within the runway
  EXPECT_NEAR(af.y, 0.0, 50.0);
  // Climb away, gear up.
  af.pstick = 0.2f;
  af.gearHandle = -1.0f;
  for (int frame = 0; frame < 500; ++frame) af.Exec();
  EXPECT_LT(af.z, -200.0);
  EXPECT_TRUE(af.IsSet(AirframeClass::InAir));
}

// A 3-degree approach at 160 knots, a flare from 40 ft, touch-down, braking to a stop: the
// test's own hands on the stick and throttle.
struct Approach {
  bool gearDown;
};

// Flies the airframe down to the ground and stops it; false when it never touched down.
bool FlyApproach(AirframeClass& af, GradingOwner& owner, float seconds) {
  for (float t = 0.0f; t < seconds; t += 0.02f) {
    const float height = static_cast<float>(af.groundZ - af.z);
    if (af.IsSet(AirframeClass::InAir)) {
      const float target = (height > 40.0f ? -3.0f : -0.6f) * 0.01745329f;
      af.pstick = std::clamp(6.0f * (target - af.gmma) - 0.5f * af.q, -1.0f, 1.0f);
      af.throtl = std::clamp(0.3f + 0.05f * (160.0f - af.vcas), 0.0f, 1.0f);
      if (height < 5.0f) af.throtl = 0.0f;
    } else {
      af.pstick = 0.0f;
      af.throtl = 0.0f;
      af.flags |= AirframeClass::WheelBrakes;
      if (af.vt <= 0.0f) return true;
    }
    owner.speed = af.vt;
    af.Exec();
  }
  return !af.IsSet(AirframeClass::InAir);
}

TEST_F(FlightModelTest, AnApproachEndsInALandingOrOnTheBelly) {
  for (const bool gearDown : {true, false}) {
    SCOPED_TRACE(gearDown ? "gear down" : "gear up");
    GradingOwner owner;
    AirframeClass af(nullptr);
    af.owner = &owner;
    AirStart(af, 0.26f, 600, 2000);
    if (gearDown) af.gearPos = af.gearHandle = 1.0f;
    ASSERT_TRUE(FlyApproach(af, owner, 120.0f)) << "height " << af.groundZ - af.z << ", " << af.vcas << " kt";
    EXPECT_EQ(owner.checks, 1);
    EXPECT_LT(owner.sink, 12.0f);
    EXPECT_FALSE(af.IsSet(AirframeClass::InAir));
    EXPECT_LT(af.vt, 1.0f);
    EXPECT_NEAR(af.y, 0.0, 100.0);
    for (int leg = 0; leg < af.NumGear(); ++leg) {
      EXPECT_EQ(af.gear[leg].status & GearData::kBroken, 0) << leg;
    }
  }
}

TEST_F(FlightModelTest, TheGearTravelsAtItsRateAndFailsWhenLoweredTooFast) {
  struct Case {
    float start, handle, seconds, position;
  };
  // 0.3 of the travel a second, within its ends.
  for (const Case c : {Case{0.0f, 1.0f, 1.0f, 0.3f}, Case{0.0f, 1.0f, 4.0f, 1.0f}, Case{1.0f, -1.0f, 2.0f, 0.4f},
                       Case{0.2f, -1.0f, 2.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.start << " with the handle at " << c.handle);
    AirframeClass af(nullptr);
    AirStart(af, 0.3f, 5000, 3000);
    af.gearPos = c.start;
    af.gearHandle = c.handle;
    for (int step = 0; step < static_cast<int>(c.seconds * 50.0f + 0.5f); ++step) af.MoveSurfaces(0.02f);
    EXPECT_NEAR(af.gearPos, c.position, 1e-4f);
  }
  // Lowered at 600 knots a pilot's gear fails; at 200 it holds.
  for (const float mach : {0.3f, 0.95f}) {
    SCOPED_TRACE(mach);
    SimFaults faults;
    GradingOwner owner;
    owner.faults = &faults;
    AirframeClass af(nullptr);
    af.owner = &owner;
    AirStart(af, mach, 5000, 3000);
    af.flags &= ~AirframeClass::ComputerFlown;
    af.gearHandle = 1.0f;
    for (int step = 0; step < 250; ++step) af.MoveSurfaces(0.02f);
    const bool failed = (faults.GetFault(SimFaults::gear) & SimFaults::kGearFailed) != 0;
    EXPECT_EQ(failed, mach > 0.5f) << af.qbar << " psf";
    if (mach < 0.5f) {
      EXPECT_EQ(af.gearPos, 1.0f);
    }
  }
}

TEST_F(FlightModelTest, TheGroundLiftsAPilotsWing) {
  // The fighter's span is 26.7 ft: full effect within a fifth of it, none beyond it.
  struct Case {
    float height, factor;
  };
  AirframeClass af(nullptr);
  AirStart(af, 0.25f, 1000, 3000);
  af.flags &= ~AirframeClass::ComputerFlown;
  af.groundZ = 0.0f;
  af.z = -1000.0;
  af.Aerodynamics();
  const float free = af.clift;
  for (const Case c : {Case{3.0f, 1.13f}, Case{5.0f, 1.13f}, Case{15.68f, 1.13f - 0.13f * (15.68f - 5.34f) / 21.36f},
                       Case{26.0f, 1.13f - 0.13f * (26.0f - 5.34f) / 21.36f}, Case{30.0f, 1.0f}, Case{300.0f, 1.0f}}) {
    af.z = -c.height;
    af.Aerodynamics();
    EXPECT_NEAR(af.clift / free, c.factor, 1e-4f) << c.height << " ft";
  }
  // A computer pilot's wing gets none.
  af.flags |= AirframeClass::ComputerFlown;
  af.z = -3.0;
  af.Aerodynamics();
  EXPECT_FLOAT_EQ(af.clift, free);
}

TEST_F(FlightModelTest, GearAndSpeedBrakeAddTheirDrag) {
  AirframeClass af(nullptr);
  AirStart(af, 0.5f, 10000, 3000);
  af.Aerodynamics();
  const float clean = af.cdrag;
  const AuxAeroData& aux = *af.auxaeroData;
  struct Case {
    float gear, speedBrake, added;
  };
  for (const Case c : {Case{1.0f, 0.0f, aux.CDLDGFactor}, Case{0.0f, 1.0f, aux.CDSPDBFactor},
                       Case{0.5f, 0.5f, 0.5f * (aux.CDLDGFactor + aux.CDSPDBFactor)}}) {
    af.gearPos = c.gear;
    af.speedBrake = c.speedBrake;
    af.Aerodynamics();
    EXPECT_NEAR(af.cdrag - clean, c.added, 1e-5f) << c.gear << ", " << c.speedBrake;
  }
}

TEST_F(FlightModelTest, FlapsMoveByStagesAndByTheSchedule) {
  AirframeClass af(nullptr);
  AirStart(af, 0.3f, 5000, 3000);
  // Two trailing-edge stages of 10 degrees, one leading-edge stage of 25.
  struct Step {
    void (AirframeClass::*command)();
    float tef, lef;
  };
  for (const Step s : {Step{&AirframeClass::TEFInc, 10, 0}, Step{&AirframeClass::TEFInc, 20, 0},
                       Step{&AirframeClass::TEFInc, 20, 0}, Step{&AirframeClass::LEFInc, 20, 25},
                       Step{&AirframeClass::TEFDec, 10, 25}, Step{&AirframeClass::LEFDec, 10, 0},
                       Step{&AirframeClass::TEFClose, 0, 0}, Step{&AirframeClass::LEFMax, 0, 25},
                       Step{&AirframeClass::LEFClose, 0, 0}}) {
    (af.*s.command)();
    EXPECT_EQ(af.tefCmd, s.tef);
    EXPECT_EQ(af.lefCmd, s.lef);
  }
  // A type whose flaps follow the airspeed: full below 240 knots, none above 370.
  AuxAeroData scheduled = *af.auxaeroData;
  scheduled.hasTef = scheduled.hasLef = 1;
  af.auxaeroData = &scheduled;
  struct Case {
    bool on;
    float vcas, tef, lef;
  };
  for (const Case c : {Case{true, 400, 0, 0}, Case{true, 200, 20, 25}, Case{true, 240, 10, 0}, Case{true, 300, 0, 0},
                       Case{false, 280, scheduled.tefTakeoff, scheduled.lefGround}, Case{false, 350, 0, 0}}) {
    af.vcas = c.vcas;
    af.ScheduleFlaps(c.on);
    EXPECT_EQ(af.tefCmd, c.tef) << c.vcas << (c.on ? " on" : " off");
    EXPECT_EQ(af.lefCmd, c.lef) << c.vcas << (c.on ? " on" : " off");
  }
}

TEST_F(FlightModelTest, AlphaRunsOnSmoothlyThroughTheHalfTurn) {
  AirframeClass af(nullptr);
  AirStart(af, 0.5f, 10000, 3000);
  af.alpha = 170.0f;
  af.alphaFilter.Fill(170.0f);
  float previous = af.alpha;
  int wraps = 0;
  // A command running 2 degrees ahead of alpha: alpha turns on through 180.
  for (int step = 0; step < 400; ++step) {
    af.FilterAlpha(af.alpha + 2.0f, 0.02f);
    float moved = af.alpha - previous;
    if (moved < -180.0f) {
      moved += 360.0f;
      ++wraps;
    }
    EXPECT_GT(moved, 0.0f) << step;
    EXPECT_LT(moved, 3.0f) << step;
    EXPECT_LE(std::fabs(af.alpha), 180.0f);
    previous = af.alpha;
  }
  EXPECT_GE(wraps, 1);
}

TEST_F(FlightModelTest, TheReservoirsFeedTheEngineAndRefillFromTheFuselage) {
  AirframeClass af(nullptr);
  AirStart(af, 0.6f, 10000, 3000);
  ASSERT_FLOAT_EQ(af.tankFuel[FwdRes], 330);
  ASSERT_FLOAT_EQ(af.tankFuel[Fwd1], 1170);
  af.fuelPump = AirframeClass::kPumpNorm;
  EXPECT_TRUE(af.DrawFuel(100));
  EXPECT_FLOAT_EQ(af.tankFuel[FwdRes], 280);
  EXPECT_FLOAT_EQ(af.tankFuel[AftRes], 280);
  // One second of transfer at 25 lb/s from each fuselage tank.
  af.FuelTransferStep(1.0f);
  EXPECT_FLOAT_EQ(af.tankFuel[FwdRes], 305);
  EXPECT_FLOAT_EQ(af.tankFuel[Fwd1], 1145);
  EXPECT_FLOAT_EQ(af.fuel, 2900);
  // The aft pump draws from the aft reservoir alone.
  af.fuelPump = AirframeClass::kPumpAft;
  EXPECT_TRUE(af.DrawFuel(10));
  EXPECT_FLOAT_EQ(af.tankFuel[FwdRes], 305);
  EXPECT_FLOAT_EQ(af.tankFuel[AftRes], 295);
}

TEST_F(FlightModelTest, TheStarterNeedsItsChargeAndFuel) {
  struct Case {
    float charge, fuel;
    bool runs;
    float chargeAfter;
  };
  for (const Case c : {Case{100, 3000, true, 0}, Case{90, 3000, true, 0}, Case{89, 3000, false, 89},
                       Case{100, 0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.charge << " % charged, " << c.fuel << " lb");
    AirframeClass af(nullptr);
    af.flags &= ~AirframeClass::InAir;
    af.initFuel = c.fuel;
    ASSERT_TRUE(af.Init(0));
    af.Reinit(0, false);
    af.jfsCharge = c.charge;
    af.JfsStart();
    EXPECT_EQ(af.IsSet(AirframeClass::JfsRunning), c.runs);
    EXPECT_EQ(af.jfsCharge, c.chargeAfter);
  }
  // The charge comes back over a minute with the engine turning.
  AirframeClass af(nullptr);
  AirStart(af, 0.6f, 10000, 3000);
  af.jfsCharge = 0.0f;
  for (int step = 0; step < 1500; ++step) af.EngineModel(0.02f);
  EXPECT_NEAR(af.jfsCharge, 50.0f, 0.5f);
}

TEST_F(FlightModelTest, ASlideIntoTheWaterBreaksTheGearAndStopsTheEngine) {
  SimHooks hooks;
  hooks.groundType = [](float, float) { return 1; };
  SetSimHooks(hooks);
  AirframeClass af(nullptr);
  af.flags &= ~AirframeClass::InAir;
  af.initFuel = 3000;
  ASSERT_TRUE(af.Init(0));
  af.Reinit(0, false);
  af.HotStartEngine();
  af.vt = 100.0f;
  for (int frame = 0; frame < 50; ++frame) af.Exec();
  SetSimHooks(SimHooks{});
  EXPECT_TRUE(af.IsSet(AirframeClass::GearFailed));
  EXPECT_TRUE(af.IsSet(AirframeClass::EngineHold));
  for (int leg = 0; leg < af.NumGear(); ++leg) EXPECT_NE(af.gear[leg].status & GearData::kBroken, 0) << leg;
  EXPECT_LT(af.vt, 100.0f);
}

TEST_F(FlightModelTest, AnF16HandledAircraftDepartsWhenFlownTooSlowByHand) {
  struct Case {
    uint32_t flags;
    int autopilot;
    int mode;
  };
  for (const Case c : {Case{AirframeOwner::kF16Type, AirframeOwner::kAutopilotOff, 3},
                       Case{0, AirframeOwner::kAutopilotOff, 0},
                       Case{AirframeOwner::kF16Type, AirframeOwner::kCombatAutopilot, 0}}) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", autopilot " << c.autopilot);
    GradingOwner owner;
    owner.flags = c.flags;
    owner.autopilot = c.autopilot;
    AirframeClass af(nullptr);
    af.owner = &owner;
    AirStart(af, 0.6f, 15000, 3000);
    // Slowed to 50 knots.
    af.vt = 50.0f * 1.687836f * 1.25f;
    af.Atmosphere();
    ASSERT_LT(af.vcas, 60.0f);
    af.FlightControlSystem(gMinorFrameSec);
    EXPECT_EQ(af.departureMode, c.mode);
    if (c.mode == 3) {
      // Departed, the nose goes for the large angles of a spin.
      for (int step = 0; step < 100; ++step) af.FlightControlSystem(gMinorFrameSec);
      EXPECT_GT(af.alpha, 30.0f);
    }
  }
}

TEST_F(FlightModelTest, TheLowSpeedHornSoundsSteepAndSlowUntilSilenced) {
  // The warning comes with the departure model: F-16 handling, flown by hand.
  GradingOwner owner;
  owner.flags = AirframeOwner::kF16Type;
  owner.autopilot = AirframeOwner::kAutopilotOff;
  AirframeClass af(nullptr);
  af.owner = &owner;
  AirStart(af, 0.3f, 15000, 3000);
  struct Case {
    float theta, vcas;
    bool horn;
  };
  // Steep: over 45 degrees nose up, slower than 45 knots plus 108 a radian of pitch.
  const auto fly = [&af](const Case& c) {
    af.gmma = c.theta;
    af.alpha = 0.0f;
    af.CalcBodyOrientation();
    af.vcas = c.vcas;
    af.Departure();
  };
  for (const Case c : {Case{1.0f, 100.0f, true}, Case{1.0f, 160.0f, false}, Case{0.5f, 60.0f, false},
                       Case{0.2f, 100.0f, false}, Case{1.0f, 100.0f, true}}) {
    fly(c);
    EXPECT_EQ(af.IsSet(AirframeClass::LowSpeedHorn), c.horn) << c.theta << " rad at " << c.vcas << " kt";
  }
  // Silenced while it sounds, it stays silenced as long as the condition holds; the silencing ends
  // with the warning.
  af.flags |= AirframeClass::HornSilenced;
  fly(Case{1.0f, 100.0f, true});
  EXPECT_TRUE(af.IsSet(AirframeClass::HornSilenced));
  fly(Case{0.2f, 100.0f, false});
  EXPECT_FALSE(af.IsSet(AirframeClass::LowSpeedHorn));
  EXPECT_FALSE(af.IsSet(AirframeClass::HornSilenced));
}

TEST_F(FlightModelTest, ADeckWireStopsAnAircraftWithItsHookDown) {
  for (const bool hook : {true, false}) {
    SCOPED_TRACE(hook ? "hook down" : "hook up");
    AirframeClass af(nullptr);
    af.flags &= ~AirframeClass::InAir;
    af.initFuel = 3000;
    ASSERT_TRUE(af.Init(0));
    af.Reinit(0, false);
    af.flags |= AirframeClass::OnCarrier;
    if (hook) af.HookDown();
    af.vt = 200.0f;
    af.vtDot = 0.0f;
    af.nzcgw = 1.0f;
    // Two and a half g of the wire: 200 ft/s gone in 2.5 s; without it the deck rolls on.
    for (int step = 0; step < 150; ++step) af.GroundRun(0.02f);
    if (hook) {
      EXPECT_EQ(af.vt, 0.0f);
      EXPECT_EQ(af.alpha, 0.0f);
    } else {
      EXPECT_NEAR(af.vt, 200.0f, 1.0f);
    }
  }
}

}  // namespace

// An aircraft switched to the helicopter model kind flies the full rotorcraft model: with the
// engine's power as collective it climbs, and the stick forward tilts it into forward flight.
TEST_F(FlightModelTest, TheHelicopterKindClimbsWithCollectiveAndFliesForwardWithTheStick) {
  AirframeClass af(nullptr);
  AirStart(af, 0.1f, 2000.0f, 3000.0f);
  af.SetModelKind(AirframeClass::kHeliModel);
  af.ResetModel();
  // The first seconds settle the rotor's inflow and the engine; then full collective climbs.
  double settledZ = 0.0;
  for (int frame = 0; frame < 300; ++frame) {
    af.throtl = 1.0f;
    af.Exec();
    if (frame == 99) settledZ = af.z;
  }
  EXPECT_LT(af.z, settledZ - 30.0) << "four seconds at full collective climb";
  EXPECT_NEAR(af.heliModel->z, af.z, 1e-6);
  const float level = af.theta;
  for (int frame = 0; frame < 150; ++frame) {
    af.throtl = 1.0f;
    af.pstick = -1.0f;
    af.Exec();
  }
  EXPECT_LT(af.theta, level - 0.1f) << "the nose goes down";
  EXPECT_GT(af.vcas, 10.0f) << "and the rotor pulls it along";
}

// The HSI's numbers: the knobs, the beacon geometry (bearings against numpy), the course
// deviation and TO/FROM, the reception test (against scipy's binomial test), the modes' start and
// the frozen instrument.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "AircraftTestSupport.h"
#include "ExternalTool.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/instruments/HsiData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

// Checks HsiData from single steps up to whole updates. The first tests drive a bare object
// through its setters and update methods; the reception tests replace its time and random sources
// with gClock and gDice, so they run without waiting and repeat exactly. HsiPlayer adds what
// UpdateBeacon and Execute read from global state: a player aircraft with a valid INS heading and,
// in the last test, a navigation system. Numpy supplies the expected bearings and scipy judges the
// reception count.
TEST(HsiKnobs, TurnByFiveDegreesAndWrapAtTheEnds) {
  struct Case {
    float start;
    bool up;
    float expected;
  };
  for (const int knob : {HsiData::kCourseKnob, HsiData::kHeadingKnob}) {
    const int value = knob == HsiData::kCourseKnob ? HsiData::kDesiredCourse : HsiData::kDesiredHeading;
    // A step past an end lands on that end and does not carry the excess: 357.5 + 5 gives 0, not
    // 2.5, and 2.5 - 5 gives 360, not 357.5. Reaching 360 exactly going up also gives 0.
    for (const Case c : {Case{357.5f, true, 0.0f}, Case{2.5f, false, 360.0f}, Case{355.0f, true, 0.0f},
                         Case{0.0f, false, 360.0f}, Case{100.0f, true, 105.0f}, Case{100.0f, false, 95.0f}}) {
      HsiData hsi;
      hsi.SetValue(value, c.start);
      if (c.up) {
        hsi.StepUp(knob);
      } else {
        hsi.StepDown(knob);
      }
      EXPECT_FLOAT_EQ(hsi.GetValue(value), c.expected) << knob << " " << c.start << " " << c.up;
    }
  }
}

TEST(HsiKnobs, TheKnobPictureCountsRoundEightSteps) {
  HsiData hsi;
  EXPECT_EQ(hsi.GetState(0), 7);
  EXPECT_EQ(hsi.GetState(1), 7);
  hsi.IncState(0);
  EXPECT_EQ(hsi.GetState(0), 0) << "7 wraps to 0";
  EXPECT_EQ(hsi.GetState(1), 7) << "the other knob stays";
  hsi.DecState(0);
  hsi.DecState(1);
  EXPECT_EQ(hsi.GetState(0), 7);
  EXPECT_EQ(hsi.GetState(1), 6);
  // Neither index names a knob, so both calls must leave the pictures and the course alone.
  hsi.IncState(5);
  hsi.DecState(-1);
  EXPECT_EQ(hsi.GetValue(HsiData::kDesiredCourse), 0.0f);
  EXPECT_EQ(hsi.GetState(0), 7) << "an unknown knob turns nothing";
}

TEST(HsiStart, ScaleAndFlagsStartAsTheInstrumentExpects) {
  const HsiData hsi;
  EXPECT_FLOAT_EQ(hsi.GetValue(HsiData::kDeviationLimit), 10.0f);
  EXPECT_FLOAT_EQ(hsi.GetValue(HsiData::kHalfDeviationLimit), 5.0f);
  EXPECT_FLOAT_EQ(hsi.GetValue(HsiData::kDesiredCourse), 0.0f) << "no instrument-landing engagement";
  EXPECT_EQ(hsi.GetFlag(HsiData::kLastMode), 4) << "matches no mode, so the first update starts its mode";
  EXPECT_EQ(hsi.GetValue(11), 0.0f);
  EXPECT_EQ(hsi.GetFlag(9), 0);
}

TEST(HsiCourse, DeviationAndToFrom) {
  struct Case {
    float course, bearing, deviation;
    int toFrom;
  };
  // Deviation is course minus bearing, brought into -180 to 180: 350 - 10 = 340 becomes -20, and
  // 10 - 350 = -340 becomes 20. Exactly opposite stays at -180. Deviations of 0 and 20 degrees
  // either way read TO, those of 100 and 180 read FROM.
  for (const Case c : {Case{350.0f, 10.0f, -20.0f, HsiData::kTo}, Case{10.0f, 350.0f, 20.0f, HsiData::kTo},
                       Case{90.0f, 270.0f, -180.0f, HsiData::kFrom}, Case{0.0f, 100.0f, -100.0f, HsiData::kFrom},
                       Case{45.0f, 45.0f, 0.0f, HsiData::kTo}}) {
    HsiData hsi;
    // The bearing must be stored first, since UpdateCourseDeviation is given only the course.
    hsi.SetValue(HsiData::kBearingToBeacon, c.bearing);
    hsi.UpdateCourseDeviation(c.course);
    hsi.UpdateToFrom(false);
    EXPECT_FLOAT_EQ(hsi.GetValue(HsiData::kCourseDeviation), c.deviation) << c.course << " " << c.bearing;
    EXPECT_EQ(hsi.GetFlag(HsiData::kToFrom), c.toFrom) << c.course << " " << c.bearing;
    // A true argument blanks the indication, whatever the deviation.
    hsi.UpdateToFrom(true);
    EXPECT_EQ(hsi.GetFlag(HsiData::kToFrom), HsiData::kNoToFrom);
  }
}

// The reception test's clock and dice.
int64_t gClock = 0;
// Global because the sources are handed over as plain functions, which cannot carry state of their
// own.
std::mt19937 gDice;
int64_t TestClock() { return gClock; }
float TestDice() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gDice); }

// Counts the tests that receive. The clock moves 5001 ms before each call, just over the 5 s for
// which an answer is kept, so every call makes a new test. Seeding here makes each run independent
// of the ones before it.
int Receptions(float distance, float range, int tests, uint32_t seed) {
  HsiData hsi;
  hsi.SetReceptionSources(&TestClock, &TestDice);
  gDice.seed(seed);
  gClock = 0;
  int received = 0;
  for (int i = 0; i < tests; ++i) {
    gClock += 5001;
    received += hsi.InRange(distance, range) ? 1 : 0;
  }
  return received;
}

TEST(HsiReception, AtOnePointTwoRangesAboutSixtyPercentOfTestsReceive) {
  constexpr int kTests = 2000;
  // The expected 0.6 fits a chance that falls evenly from 1 at the range to 0 at 1.5 ranges: (1.5
  // - 1.2) / 0.5.
  const int received = Receptions(12.0f, 10.0f, kTests, 1234);
  const std::string p = testsupport::RunTool(std::string(SYSTEM_PYTHON) +
                                             " -c 'from scipy.stats import binomtest; print(binomtest(" +
                                             std::to_string(received) + ", " + std::to_string(kTests) +
                                             ", 0.6).pvalue)'");
  // Of 2000 tests about 1200 should receive, with a standard deviation near 22; the limit of 0.001
  // accepts roughly 72 either way.
  EXPECT_GT(std::stod(p), 0.001) << received << " of " << kTests;
  EXPECT_EQ(Receptions(15.0f, 10.0f, 500, 7), 0) << "never at 1.5 ranges";
  EXPECT_EQ(Receptions(9.0f, 10.0f, 500, 7), 500) << "always within the range";
  const int unitRange = Receptions(1.2f, 0.0f, kTests, 99);
  EXPECT_NEAR(unitRange, 1200, 120) << "a range of 0 is taken as 1 nm";
}

TEST(HsiReception, BetweenTestsTheLastAnswerStands) {
  HsiData hsi;
  hsi.SetReceptionSources(&TestClock, &TestDice);
  gClock = 10000;
  EXPECT_TRUE(hsi.InRange(5.0f, 10.0f));
  gClock += 4000;
  EXPECT_TRUE(hsi.InRange(50.0f, 10.0f)) << "no new test for 5 s";
  // Now 5001 ms after the first test: the call in between gave the old answer without restarting
  // the interval. At five ranges the dice no longer matter.
  gClock += 1001;
  EXPECT_FALSE(hsi.InRange(50.0f, 10.0f));
}

class HsiPlayer : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    aircraft_ = Airborne(0);
    MakePlayer(aircraft_);
    // Bit 11 marks the INS heading as valid; without it realistic avionics would show a held
    // heading.
    aircraft_->insFlags |= 1u << 11;
  }
  void TearDown() override {
    // Globals are put back before the base class tears down, so none still refers to this test's
    // objects. Deleting a null navigation system does nothing, so tests that never made one need
    // no special case.
    SimDriver.SetPlayerEntity(nullptr);
    SetRealisticAvionics(false);
    delete gNavigationSys;
    gNavigationSys = nullptr;
    AircraftTest::TearDown();
  }
  AircraftClass* aircraft_ = nullptr;
};

TEST_F(HsiPlayer, DistancesRoundUpPastTheHalfAndStopAt999) {
  struct Case {
    float feet, miles;
  };
  // The offset lies along x alone, so the feet given are the whole distance. 1.0e7 ft is over
  // 1,600 nautical miles and reads 999.
  for (const Case c : {Case{75030.0f, 12.499998f}, Case{75630.0f, 13.0f}, Case{1.0e7f, 999.0f}, Case{0.0f, 0.0f}}) {
    HsiData hsi;
    hsi.UpdateBeacon(1000.0f, 2000.0f, 1000.0f + c.feet, 2000.0f);
    EXPECT_NEAR(hsi.GetValue(HsiData::kDistanceToBeacon), c.miles, 1e-4f) << c.feet;
  }
  HsiData none;
  SimDriver.SetPlayerEntity(nullptr);
  none.UpdateBeacon(0.0f, 0.0f, 50000.0f, 0.0f);
  EXPECT_EQ(none.GetValue(HsiData::kDistanceToBeacon), 0.0f) << "nothing without a player vehicle";
}

TEST_F(HsiPlayer, BearingsAreCompassDegreesAsNumpyGivesThem) {
  // Pairs of north and east offsets: {0, 1000} is 90 degrees and {0, -1000} is 270, because
  // Python's % turns -90 into 270. The last pair comes close to west without lying on the axis.
  const float offsets[][2] = {{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}, {700, 300}, {-250, 900}, {-800, -100}, {5, -4000}};
  std::ostringstream script;
  script << "import numpy as np\n";
  for (const auto& o : offsets) script << "print('%.4f' % (np.degrees(np.arctan2(" << o[1] << ", " << o[0] << ")) % 360.0))\n";
  // One Python run prints all the bearings, and the loop below reads them back in the same order.
  std::istringstream lines(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " -c \"" + script.str() + "\""));
  for (const auto& o : offsets) {
    HsiData hsi;
    // The start is away from the origin, so a bearing taken from absolute positions would fail.
    hsi.UpdateBeacon(100.0f, 200.0f, 100.0f + o[0], 200.0f + o[1]);
    double expected = 0.0;
    lines >> expected;
    EXPECT_NEAR(hsi.GetValue(HsiData::kBearingToBeacon), expected, 0.01) << o[0] << " " << o[1];
  }
}

TEST_F(HsiPlayer, HeadingIsHeldWhileTheInsHeadingIsInvalid) {
  aircraft_->SetYPR(-0.5f, 0.0f, 0.0f);
  HsiData hsi;
  // UpdateBeacon also refreshes the heading; the beacon position does not matter here.
  hsi.UpdateBeacon(0.0f, 0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(hsi.GetValue(HsiData::kCurrentHeading), 360.0f - 28.647890f, 1e-3f) << "a negative heading gets 360";
  aircraft_->insFlags &= ~(1u << 11);
  aircraft_->SetYPR(1.0f, 0.0f, 0.0f);
  hsi.UpdateBeacon(0.0f, 0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(hsi.GetValue(HsiData::kCurrentHeading), 57.29578f, 1e-3f) << "without realistic avionics the live heading";
  // The live 57.3 degrees shown above was not stored as valid, so the held value is still the
  // first one, from when the bit was set.
  SetRealisticAvionics(true);
  aircraft_->SetYPR(2.0f, 0.0f, 0.0f);
  hsi.UpdateBeacon(0.0f, 0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(hsi.GetValue(HsiData::kCurrentHeading), 360.0f - 28.647890f, 1e-3f) << "the last valid heading";
}

TEST_F(HsiPlayer, EachModeStartsItsFlagsOnItsFirstUpdateAndAFailureFreezesAll) {
  gNavigationSys = new NavigationSystem;
  HsiData hsi;
  // Cleared beforehand, so the 1 found later must come from the start of the mode.
  hsi.SetFlag(HsiData::kRangeWarning, 0);
  gNavigationSys->SetNavMode(NavigationSystem::TACAN);
  hsi.Execute();
  EXPECT_EQ(hsi.GetFlag(HsiData::kInitialised), 1);
  EXPECT_EQ(hsi.GetFlag(HsiData::kLastMode), NavigationSystem::TACAN);
  EXPECT_EQ(hsi.GetFlag(HsiData::kCourseWarning), 1) << "no station tuned";
  EXPECT_EQ(hsi.GetFlag(HsiData::kRangeWarning), 1);
  gNavigationSys->SetNavMode(NavigationSystem::NAV);
  hsi.Execute();
  EXPECT_EQ(hsi.GetFlag(HsiData::kLastMode), NavigationSystem::NAV);
  EXPECT_EQ(hsi.GetFlag(HsiData::kCourseWarning), 1) << "no waypoint";
  EXPECT_EQ(hsi.GetValue(HsiData::kDistanceToBeacon), 0.0f) << "the beacon is the aircraft itself";
  EXPECT_EQ(hsi.GetFlag(HsiData::kToFrom), HsiData::kTo);

  // 60,000 ft due north, just under 10 nautical miles.
  WayPointClass* waypoint = Waypoint(static_cast<float>(aircraft_->XPos()) + 60000.0f, static_cast<float>(aircraft_->YPos()),
                                     -10000.0f, 0, 0);
  aircraft_->curWaypoint = waypoint;
  hsi.SetValue(HsiData::kDesiredCourse, 20.0f);
  hsi.Execute();
  EXPECT_EQ(hsi.GetFlag(HsiData::kCourseWarning), 0);
  EXPECT_NEAR(hsi.GetValue(HsiData::kDistanceToBeacon), 10.0f, 0.6f);
  const float bearing = hsi.GetValue(HsiData::kBearingToBeacon);
  // A bearing near north can fall on either side of 0, so both ends of the scale are accepted.
  EXPECT_TRUE(bearing < 2.0f || bearing > 358.0f) << bearing;

  aircraft_->mFaults->SetFault(SimFaults::tcn, 1, 1, 0);
  // Without the freeze, losing the waypoint would bring back the course warning and a distance of
  // 0, as in the first NAV update above. Unchanged readings therefore prove that Execute updated
  // nothing.
  aircraft_->curWaypoint = nullptr;
  hsi.Execute();
  EXPECT_EQ(hsi.GetFlag(HsiData::kCourseWarning), 0) << "frozen";
  EXPECT_NEAR(hsi.GetValue(HsiData::kDistanceToBeacon), 10.0f, 0.6f);
  // The test owns the waypoint, and the aircraft no longer points to it by now.
  delete waypoint;
}

}  // namespace
}  // namespace simtest

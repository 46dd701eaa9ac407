// The roll-and-pull tree: a row per branch (geometry in; label, track altitude and speed out), the
// speed choices of the close fight, and the threat engagement's ten-second timer, flown by the
// mode execution before the mode's routine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BvrTestSupport.h"
#include "CloseInTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.01745329f;
// Marks a value that a row does not check. It can serve for both columns because no row expects a
// speed share or a track altitude of -1.
constexpr float kSkip = -1.0f;

// The frame length is fixed at 0.02 s because the threat timer counts down by it: one call takes
// 5.0 to 4.98.
class RollAndPullTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    gMajorFrameSec = 0.02f;
  }
};

TEST_F(RollAndPullTest, EachBranchOfTheTreeChoosesItsLabelAltitudeAndSpeed) {
  // Ranges are in feet while the labels speak of nautical miles: 5000 ft is 0.82, 3000 is 0.49,
  // 20000 is 3.3, 50000 is 8.2 and 100000 is 16.5. The two rows at 20000 ft with ataFrom 100
  // differ just in the target's height: the track point lies 500 ft above a target at 9000 ft, but
  // 2000 ft above one at 800 ft.
  const struct {
    float range, ata, ataFrom, rangeDot, knots, pitch, targetZ;
    bool gun;
    const char* label;
    float speedShare;
    int pitchTurn;
    float trackZ;
  } rows[] = {
      {400.0f, 90.0f, 100.0f, 0.0f, 350.0f, 0.0f, -10000.0f, true, "R&P slow fly comp not behind 3/9", 0.36f, 0, kSkip},
      {1500.0f, 160.0f, 20.0f, -200.0f, 350.0f, 0.0f, -10000.0f, true, "R&P Defensive OVERSHOOT", 0.36f, 0, kSkip},
      {3000.0f, 160.0f, 20.0f, 0.0f, 300.0f, -10.0f, -8000.0f, true, "R&P Defens. NOT IMMED. THREATND", 1.05f, 1, kSkip},
      {3000.0f, 160.0f, 20.0f, 0.0f, 380.0f, 0.0f, -8000.0f, true, "R&P Defensive IMMED. THREATENED", kSkip, 0, kSkip},
      {3000.0f, 150.0f, 60.0f, 0.0f, 350.0f, 0.0f, -10000.0f, true, "R&P Neutral", kSkip, 0, kSkip},
      {5000.0f, 30.0f, 100.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range 0.82", kSkip, 0, -9000.0f},
      {3000.0f, 30.0f, 100.0f, 0.0f, 350.0f, 0.0f, -9000.0f, false, "R&P behind range 0.49 slowing", 0.36f, 0, -9000.0f},
      {20000.0f, 30.0f, 100.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range < 6.0", 1.05f, 1, -9500.0f},
      {20000.0f, 30.0f, 100.0f, 0.0f, 350.0f, 0.0f, -800.0f, true, "R&P behind range < 6.0", 1.05f, 1, -2800.0f},
      {50000.0f, 30.0f, 100.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range > 6.0", 1.2f, 1, -9000.0f},
      {100000.0f, 30.0f, 100.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range > 15.0", 1.4f, 0, kSkip},
      {5000.0f, 30.0f, 30.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range < 1.5", kSkip, 0, -9000.0f},
      {50000.0f, 10.0f, 10.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range > 6.0", 2.0f, 1, kSkip},
      {50000.0f, 30.0f, 30.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range > 6.0", 1.0f, 0, kSkip},
      {100000.0f, 30.0f, 30.0f, 0.0f, 350.0f, 0.0f, -9000.0f, true, "R&P behind range > 15.0", 1.0f, 0, kSkip},
  };
  for (const auto& row : rows) {
    Fly(-10000.0f, 0.0f, row.knots);
    aircraft_->SetYPR(0.0f, row.pitch * kDeg, 0.0f);
    bandit_->SetPosition(row.range, 0.0f, row.targetZ);
    bandit_->SetYPR(0.0f, 0.0f, 0.0f);
    stores_->gun = row.gun;
    Geometry(row.range, row.ata * kDeg, row.ataFrom * kDeg);
    // A negative rate means the range is shrinking; the overshoot row needs its -200 to be told
    // from the other defensive rows.
    Data().rangeDot = row.rangeDot;
    // Speeds and label are emptied per row, so a branch that sets nothing fails instead of passing
    // on the row before.
    brain_->speeds.clear();
    brain_->closeInLabel[0] = '\0';
    brain_->RollAndPull();
    EXPECT_EQ(std::string(brain_->closeInLabel), row.label) << row.range << " " << row.ata << " " << row.ataFrom;
    ASSERT_FALSE(brain_->speeds.empty()) << row.label;
    // The share is of 400 knots: 0.36 gives 144 and 1.05 gives 420. Rows that skip this check must
    // still have commanded some speed, as the assertion above demands.
    if (row.speedShare != kSkip) {
      EXPECT_NEAR(brain_->speeds.back().knots, row.speedShare * 400.0f, 1e-3f) << row.label;
      EXPECT_EQ(brain_->speeds.back().pitchTurn, row.pitchTurn) << row.label;
    }
    if (row.trackZ != kSkip) {
      EXPECT_NEAR(brain_->trackZ, row.trackZ, 1e-3f) << row.label;
    }
  }
}

// With the target pitching at 0.2, the two yaw rates decide: the same sign (0.1 and 0.1) gives 400
// knots with the pitch turn, opposite signs (0.1 and -0.1) give 240 without it. At 1500 ft the
// command falls to 45 knots.
TEST_F(RollAndPullTest, TheCloseFightsSpeedFollowsTheTargetsManeuver) {
  const struct {
    float range, ataFrom, targetPitchRate, targetYawRate, ownYawRate, knots;
    int pitchTurn;
  } rows[] = {
      {1500.0f, 30.0f, 0.0f, 0.0f, 0.0f, 45.0f, 0},  {4000.0f, 30.0f, 0.0f, 0.0f, 0.0f, 400.0f, 0},
      {4000.0f, 120.0f, 0.0f, 0.0f, 0.0f, 470.0f, 0}, {4000.0f, 30.0f, 0.2f, 0.0f, 0.0f, 400.0f, 0},
      {4000.0f, 30.0f, 0.2f, 0.1f, 0.1f, 400.0f, 1},  {4000.0f, 30.0f, 0.2f, 0.1f, -0.1f, 240.0f, 0},
      {4000.0f, 30.0f, 0.2f, 0.0f, 0.1f, 400.0f, 1},
  };
  for (const auto& row : rows) {
    Fly(-10000.0f, 0.0f, 350.0f);
    Geometry(row.range, 30.0f * kDeg, row.ataFrom * kDeg);
    Data().rangeDot = 0.0f;
    // SetRotationRates takes yaw before pitch, the reverse of the order in the rows.
    bandit_->SetRotationRates(row.targetYawRate, row.targetPitchRate, 0.0f);
    aircraft_->SetRotationRates(row.ownYawRate, 0.0f, 0.0f);
    brain_->speeds.clear();
    brain_->RollAndPullSpeed();
    ASSERT_FALSE(brain_->speeds.empty());
    EXPECT_NEAR(brain_->LastKnots(), row.knots, 1e-3f) << row.range << " " << row.targetPitchRate << " "
                                                       << row.targetYawRate << " " << row.ownYawRate;
    EXPECT_EQ(brain_->speeds.back().pitchTurn, row.pitchTurn);
  }
}

TEST_F(RollAndPullTest, AThreatIsEngagedForItsTimerBeforeTheModeAndKeptOnlyWhileClose) {
  // The entry is counted, and storing the pointer by hand takes no reference, so one is taken here
  // for the brain.
  entry_->Reference();  // the brain's threat reference
  brain_->threatEntry = entry_;
  brain_->threatHoldOff = 5.0f;
  brain_->curMode = WaypointMode;
  brain_->RunMode();
  EXPECT_EQ(brain_->wvr, 1) << "the mode execution flew the threat";
  EXPECT_NEAR(brain_->threatHoldOff, 4.98f, 1e-4f);
  // Run out, the threat still the target within 5 nm: another ten seconds.
  brain_->threatHoldOff = 0.01f;
  Geometry(20000.0f, 0.0f, 2.0f);
  EXPECT_TRUE(brain_->ThreatEngage());
  EXPECT_EQ(brain_->threatHoldOff, 10.0f);
  // Run out beyond 5 nm with the threat's nose away: dropped.
  brain_->threatHoldOff = 0.01f;
  Geometry(40000.0f, 0.0f, 2.0f);
  EXPECT_FALSE(brain_->ThreatEngage());
  EXPECT_EQ(brain_->threatEntry, nullptr);
  EXPECT_EQ(brain_->threatHoldOff, 0.0f);
  // With the entry gone and the timer at zero, a further call must do nothing.
  EXPECT_FALSE(brain_->ThreatEngage()) << "no threat";
  // Without a threat entry the timer still runs down (it holds off the reaction to a threat).
  brain_->threatHoldOff = 1.0f;
  EXPECT_FALSE(brain_->ThreatEngage());
  EXPECT_NEAR(brain_->threatHoldOff, 0.98f, 1e-4f);
}

TEST_F(RollAndPullTest, TheLabelsAreShownOnlyUnderTheirDebugBits) {
  BvrLabelDrawable drawable;
  BvrLabelDrawable* shown = &drawable;
  aircraft_->SetDrawable(shown);
  const int saved = g_nShowDebugLabels;
  const struct {
    // Bit 0x20 belongs to the roll-and-pull label and 0x10 to the missile's. The rows with 0 and
    // 0x1 show neither, so some other bit is not enough.
    int mask;
    bool rollAndPullShown, missileShown;
  } rows[] = {{0, false, false}, {0x20, true, false}, {0x10, false, true}, {0x1, false, false}};
  Fly(-10000.0f, 0.0f, 350.0f);
  for (const auto& row : rows) {
    g_nShowDebugLabels = row.mask;
    shown->label.clear();
    Geometry(3000.0f, 150.0f * kDeg, 60.0f * kDeg);
    brain_->RollAndPull();
    EXPECT_EQ(shown->label.find("R&P Neutral") != std::string::npos, row.rollAndPullShown) << row.mask;
    shown->label.clear();
    // MissileEngage needs a missile to fly against, and the bandit serves as one. It is taken away
    // again so that the next row's RollAndPull runs without a missile.
    brain_->curMissile = bandit_;
    brain_->MissileEngage();
    brain_->curMissile = nullptr;
    EXPECT_EQ(shown->label.find("Roll&Pull") != std::string::npos, row.missileShown) << row.mask;
  }
  g_nShowDebugLabels = saved;
  // The drawable lives on this test's stack, so the aircraft must let go of it before the function
  // returns.
  aircraft_->SetDrawable(nullptr);
}

}  // namespace
}  // namespace simtest

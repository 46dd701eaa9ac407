// The merge and the acceleration maneuver: the merge check's head-on geometry and its three-second
// hold, a row per merge tactic (speed and altitude in; bank, pitch-turn and speed out), and the
// acceleration check's pitch and speed edges.
#include <gtest/gtest.h>

#include <cmath>

#include "CloseInTestSupport.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/airframe/Airframe.h"

namespace simtest {
namespace {

// Attitudes and bearings are in radians; this turns the rows' degrees into them.
constexpr float kDeg = 0.01745329f;

// The tactic is read from the global maneuver table, so the whole table is copied before a test
// and written back after it. Without that, one test's tactic would leak into the next.
class MergeTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    savedTable_ = gManeuverTable;
  }
  void TearDown() override {
    gManeuverTable = savedTable_;
    CloseInTest::TearDown();
  }
  // Fills every mask entry with the same word, so the tactic does not depend on which entry the
  // brain looks up.
  void Tactic(uint32_t word) {
    for (uint32_t& mask : gManeuverTable.mergeMask) mask = word;
  }
  ManeuverTable savedTable_;
};

TEST_F(MergeTest, TheMergeIsRequestedHeadOnAbove3000FeetAndHeldUntilItsEndTime) {
  Fly(-10000.0f, 0.0f, 400.0f);
  bandit_->SetPosition(300.0f, 0.0f, -10000.0f);
  bandit_->SetKias(400.0f);
  const struct {
    // The first row meets every condition and each later row breaks one: height, range, either
    // angle, or the bandit's sideways offset. The range comes from the target geometry, while the
    // offset is judged from the positions, which is why the two need not agree.
    float z, range, ata, ataFrom, banditY;
    bool requested;
  } rows[] = {
      {-10000.0f, 900.0f, 0.1f, 0.1f, 0.0f, true},    {-2900.0f, 900.0f, 0.1f, 0.1f, 0.0f, false},
      {-10000.0f, 1100.0f, 0.1f, 0.1f, 0.0f, false},  {-10000.0f, 900.0f, 0.8f, 0.1f, 0.0f, false},
      {-10000.0f, 900.0f, 0.1f, 0.8f, 0.0f, false},   {-10000.0f, 900.0f, 0.1f, 0.1f, 400.0f, false},
  };
  for (const auto& row : rows) {
    aircraft_->SetPosition(0.0f, 0.0f, row.z);
    bandit_->SetPosition(300.0f, row.banditY, row.z);
    Geometry(row.range, row.ata, row.ataFrom);
    // A current mode other than the merge keeps the check on its entry conditions. The next mode
    // is cleared because the previous row may have left a request in it.
    brain_->curMode = WVREngageMode;
    brain_->nextMode = NoMode;
    brain_->MergeCheck();
    EXPECT_EQ(brain_->nextMode == MergeMode, row.requested) << row.z << " " << row.range << " " << row.banditY;
  }
  // In the merge: requested again until its end time, then its end is cleared.
  aircraft_->SetPosition(0.0f, 0.0f, -10000.0f);
  brain_->curMode = MergeMode;
  // The hold ends on the exact millisecond: at 102999 the merge is still requested, at 103000 it
  // is not, and the end time goes back to 0.
  brain_->mergeEndTime = 103000;
  At(102999);
  brain_->nextMode = NoMode;
  brain_->MergeCheck();
  EXPECT_EQ(brain_->nextMode, MergeMode);
  At(103000);
  brain_->nextMode = NoMode;
  brain_->MergeCheck();
  EXPECT_EQ(brain_->nextMode, NoMode);
  EXPECT_EQ(brain_->mergeEndTime, 0u);
}

TEST_F(MergeTest, EachMergeTacticChoosesItsBankPullAndSpeed) {
  // The target is a little to the right, so toward is a right bank and away a left one. The slant
  // is 135 degrees, past the vertical. The kept value is what the test puts in beforehand, and
  // tactic 0 must leave it alone.
  const float toward = 90.0f * kDeg, away = -90.0f * kDeg, slant = 135.0f * kDeg, kept = 0.3f;
  const struct {
    uint32_t word;
    float knots, z, bank;
    int pitchTurn;
    float speedShare;
  } rows[] = {
      {0x0, 300.0f, -10000.0f, kept, 0, 1.0f},     {0x1, 300.0f, -10000.0f, away, 0, 1.0f},
      {0x11, 300.0f, -10000.0f, toward, 1, 1.0f},  {0x1, 500.0f, -10000.0f, toward, 1, 1.0f},
      {0x2, 500.0f, -10000.0f, slant, 0, 1.0f},    {0x3, 500.0f, -10000.0f, toward, 1, 1.0f},
      {0x3, 300.0f, -10000.0f, slant, 0, 1.0f},    {0x4, 300.0f, -10000.0f, 0.0f, 1, 1.0f},
      {0x5, 300.0f, -10000.0f, away, 0, 0.7f},     {0x15, 300.0f, -10000.0f, toward, 1, 1.0f},
      {0x5, 500.0f, -10000.0f, 0.0f, 1, 1.0f},     {0x6, 300.0f, -10000.0f, slant, 0, 1.0f},
      {0x6, 300.0f, -2000.0f, 0.0f, 1, 1.0f},      {0x7, 200.0f, -10000.0f, slant, 0, 0.7f},
      {0x17, 200.0f, -10000.0f, -slant, 1, 1.0f},  {0x7, 300.0f, -10000.0f, away, 0, 0.7f},
      {0x7, 450.0f, -10000.0f, toward, 1, 1.0f},   {0x7, 500.0f, -10000.0f, 0.0f, 1, 1.2f},
  };
  // The low digit picks the tactic, and speed or height picks its branch. Adding 0x10 changes
  // that: 0x1 at 300 kt banks away without a pull, while 0x11 at the same speed banks toward the
  // target and pulls. Under 0x7 the four speeds from 200 to 500 kt give four different answers.
  for (const auto& row : rows) {
    Tactic(row.word);
    Fly(row.z, 0.0f, row.knots);
    aircraft_->SetYPR(0.0f, 0.0f, 0.2f);  // banked right: the slant is to the right
    Geometry(900.0f, 0.1f, 0.1f, 0.2f);   // the target a little right
    brain_->mergeBank = kept;
    // The last mode is not the merge, so each row enters the maneuver afresh and has to choose its
    // bank again.
    brain_->lastMode = WVREngageMode;
    brain_->speeds.clear();
    At(200000);
    brain_->MergeManeuver();
    EXPECT_NEAR(brain_->mergeBank, row.bank, 1e-5f) << std::hex << row.word << std::dec << " " << row.knots;
    ASSERT_FALSE(brain_->speeds.empty());
    EXPECT_EQ(brain_->speeds.back().pitchTurn, row.pitchTurn) << std::hex << row.word;
    // The share applies to 400 kt: 0.7 asks for 280 kt and 1.2 for 480.
    EXPECT_NEAR(brain_->speeds.back().knots, row.speedShare * 400.0f, 1e-3f) << std::hex << row.word;
    // The entry at 200000 ms plus the three-second hold.
    EXPECT_EQ(brain_->mergeEndTime, 203000u);
  }
}

TEST_F(MergeTest, TacticFourRollsWingsLevelAndPullsThroughTheMerge) {
  Tactic(0x4);
  Fly(-10000.0f, 0.0f, 400.0f);
  // Starts banked about 29 degrees right, so rolling to the wanted zero bank needs left stick.
  aircraft_->SetYPR(0.0f, 0.0f, 0.5f);
  Geometry(900.0f, 0.1f, 0.1f, 0.2f);
  brain_->lastMode = WVREngageMode;
  brain_->MergeManeuver();
  EXPECT_EQ(brain_->mergeBank, 0.0f);
  EXPECT_LT(brain_->rStick, 0.0f) << "rolls back to level";
  EXPECT_GT(brain_->pStick, 0.0f) << "pulls";
  EXPECT_NE(aircraft_->theAirframe->flags & AirframeClass::ForcedGMode, 0u);
}

// With a corner speed of 400 kt, a 55 degree climb asks for acceleration at 156 kt but not at 164.
// Nose down it is not asked for even at 40 kt. Once in the mode, the limit at 10 degrees is
// higher, with 176 kt still holding it and 180 ending it, so the mode does not flicker at its
// entry speed.
TEST_F(MergeTest, TheAccelerationModeIsRequestedBySpeedAndPitchOnlyInTheEngagementModes) {
  brain_->cornerSpeed = 400.0f;
  const struct {
    int next, cur;
    float pitchDegrees, share;
    bool requested;
  } rows[] = {
      {WVREngageMode, WVREngageMode, 55.0f, 0.39f, true},  {WVREngageMode, WVREngageMode, 55.0f, 0.41f, false},
      {WVREngageMode, WVREngageMode, 10.0f, 0.34f, true},  {WVREngageMode, WVREngageMode, -5.0f, 0.10f, false},
      {WaypointMode, WVREngageMode, 55.0f, 0.39f, false},  {WVREngageMode, AccelMode, 10.0f, 0.44f, true},
      {WVREngageMode, AccelMode, 10.0f, 0.45f, false},     {WVREngageMode, AccelMode, 10.0f, 0.0f, true},
  };
  for (const auto& row : rows) {
    aircraft_->SetYPR(0.0f, row.pitchDegrees * kDeg, 0.0f);
    aircraft_->SetKias(row.share * 400.0f);
    brain_->curMode = row.cur;
    // The next mode is an input as well as the result: the check may only replace an engagement
    // mode, so a waypoint request stands.
    brain_->nextMode = row.next;
    brain_->AccelCheck();
    EXPECT_EQ(brain_->nextMode == AccelMode, row.requested) << row.pitchDegrees << " " << row.share << " " << row.cur;
  }
}

TEST_F(MergeTest, TheAccelerationManeuverRollsNearlyInvertedBeforeItPulls) {
  Fly(-10000.0f, 0.0f, 150.0f);
  aircraft_->SetYPR(0.0f, 0.5f, 0.1f);
  brain_->AccelManeuver();
  EXPECT_GT(brain_->rStick, 0.0f) << "rolls towards +170";
  EXPECT_NEAR(aircraft_->theAirframe->maxRoll, 170.0f * kDeg, 1e-4f);
  const float pushWhileRolling = brain_->pStick;
  // 165 degrees is within 10 of the wanted 170, so the pull is allowed. The stick is zeroed first,
  // so the second value owes nothing to the first call.
  aircraft_->SetYPR(0.0f, 0.5f, 165.0f * kDeg);
  brain_->pStick = 0.0f;
  brain_->AccelManeuver();
  EXPECT_GT(brain_->pStick, pushWhileRolling) << "pulls once within 10 degrees of the bank";
  EXPECT_EQ(brain_->LastKnots(), 400.0f);
}

}  // namespace
}  // namespace simtest

// The guns jink: the check's hostility, range, gun line and time-to-bear (with the rates that
// never bring a nose to bear), the action's 4,000 ft end, the jink bank by the attacker's place,
// and the cycle of roll, two-second pull and restart.
#include <gtest/gtest.h>

#include <cmath>

#include "CloseInTestSupport.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

constexpr float kDeg = 0.01745329f;
// The flag bit the check looks for on the other aircraft. Rows set or clear it on the one bandit
// they share.
constexpr int32_t kHostile = 0x40;

class GunsJinkTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    // The length of the pull is measured in these frames, so the frame count expected in the cycle
    // test depends on this value.
    gMajorFrameSec = 0.02f;
    Fly(-15000.0f, 0.0f, 380.0f);
    bandit_->SetFlagNoDirty(kHostile);
    bandit_->SetPosition(-2000.0f, 0.0f, -15000.0f);
    aircraft_->theAirframe->curMaxGs = 9.0f;
  }
  // The attacker behind: range, its azimuth and elevation to the aircraft and their rates (degrees).
  SimTargetLocalData& Behind(float range, float azFrom = 0.0f, float azFromDot = 0.0f, float elFrom = 0.0f) {
    // The base case is an attacker 170 degrees off the aircraft's nose with its own nose 5 degrees
    // off the aircraft. The returned reference lets a test change single fields afterwards.
    SimTargetLocalData& data = Geometry(range, 170.0f * kDeg, 5.0f * kDeg);
    data.azFrom = azFrom * kDeg, data.azFromDot = azFromDot * kDeg, data.elFrom = elFrom * kDeg;
    data.ataDot = data.ataFromDot = 0.0f;
    return data;
  }
  bool Check() {
    // The check writes nextMode only when it asks for the jink, so a request left from an earlier
    // call must be removed first.
    brain_->nextMode = NoMode;
    brain_->GunsJinkCheck();
    return brain_->nextMode == GunsJinkMode;
  }
};

TEST_F(GunsJinkTest, TheJinkIsRequestedAgainstAHostileGunLineAboutToBear) {
  // An azimuth off the gun line passes if its rate closes it soon enough: 20 degrees at -30 a
  // second takes 0.67 s and is accepted, at -5 a second it takes 4 s and is not. The sign matters:
  // -20 with a rate of -30 moves further away. The attacker's nose works the same way: 30 degrees
  // at -60 a second bears in half a second.
  const struct {
    bool hostile;
    float range, azFrom, azFromDot, elFrom, ataFrom, ataFromDot, ata, ataDot;
    bool requested;
  } rows[] = {
      {true, 4200.0f, 3.0f, 0.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, true},
      {true, 4600.0f, 3.0f, 0.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, false},
      {false, 4200.0f, 3.0f, 0.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, false},
      {true, 3000.0f, 20.0f, -30.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, true},
      {true, 3000.0f, 20.0f, -5.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, false},
      {true, 3000.0f, -20.0f, 30.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, true},
      {true, 3000.0f, -20.0f, -30.0f, 0.0f, 5.0f, 0.0f, 170.0f, 0.0f, false},
      {true, 3000.0f, 3.0f, 0.0f, 5.0f, 5.0f, 0.0f, 170.0f, 0.0f, false},
      {true, 3000.0f, 3.0f, 0.0f, -11.0f, 5.0f, 0.0f, 170.0f, 0.0f, false},
      // Time to bear: a zero rate, or one carrying the nose away, never bears.
      {true, 3000.0f, 3.0f, 0.0f, 0.0f, 30.0f, 0.0f, 150.0f, -30.0f, false},
      {true, 3000.0f, 3.0f, 0.0f, 0.0f, 30.0f, 20.0f, 150.0f, -30.0f, false},
      {true, 3000.0f, 3.0f, 0.0f, 0.0f, 30.0f, -60.0f, 150.0f, -30.0f, true},
      {true, 3000.0f, 3.0f, 0.0f, 0.0f, 30.0f, -60.0f, 10.0f, 0.0f, false},
  };
  for (const auto& row : rows) {
    if (row.hostile) {
      bandit_->SetFlagNoDirty(kHostile);
    } else {
      bandit_->UnSetFlagNoDirty(kHostile);
    }
    brain_->curMode = WVREngageMode;
    // 5 is only a marker, so a reset to -1 by the check can be told from a state left alone.
    brain_->jinkState = 5;
    SimTargetLocalData& data = Behind(row.range, row.azFrom, row.azFromDot, row.elFrom);
    data.ataFrom = row.ataFrom * kDeg, data.ataFromDot = row.ataFromDot * kDeg;
    data.ata = row.ata * kDeg, data.ataDot = row.ataDot * kDeg;
    EXPECT_EQ(Check(), row.requested) << row.range << " " << row.azFrom << " " << row.ataFromDot << " " << row.ata;
    // The reset comes before the gun line is judged, so a hostile aircraft within 4,500 ft resets
    // the state even in rows where no jink is requested.
    EXPECT_EQ(brain_->jinkState, row.hostile && row.range < 4500.0f ? -1 : 5) << "reset by the range test";
  }
  brain_->curMode = GunsJinkMode;
  Behind(3000.0f);
  EXPECT_FALSE(Check()) << "not asked again from inside the jink";
}

TEST_F(GunsJinkTest, AJinkAgainstAnAttacker4200FeetBehindPassesTheCheckButStopsAtOnce) {
  // 4,200 ft lies between the two limits: inside the check's 4,500 ft but outside the 4,000 ft at
  // which the jink itself ends.
  Behind(4200.0f);
  brain_->curMode = WVREngageMode;
  ASSERT_TRUE(Check());
  brain_->curMode = GunsJinkMode;
  // The check above has just set nextMode. It is cleared so the value at the end belongs to
  // GunsJink alone.
  brain_->nextMode = NoMode;
  brain_->GunsJink();
  EXPECT_EQ(brain_->jinkState, -1);
  EXPECT_EQ(brain_->nextMode, NoMode);
}

TEST_F(GunsJinkTest, TheJinkBankDependsOnWhereTheAttackerIsAndItsPlane) {
  // Off to the side, the bank fits the roll angle to the attacker less 90 degrees at 380 knots (30
  // - 90 = -60) and less 60 at 300 knots (100 - 60 = 40), mirrored for negative angles. From
  // behind it is 90 when the planes match and azimuth and roll angle share a sign; otherwise 70
  // away from the roll angle's sign.
  const struct {
    float ata, droll, az;
    bool inPlane;
    float knots, bank;
  } rows[] = {
      {60.0f, 30.0f, 0.0f, false, 380.0f, -60.0f},    {60.0f, -30.0f, 0.0f, false, 380.0f, 60.0f},
      {170.0f, 10.0f, 5.0f, true, 380.0f, 90.0f},     {170.0f, -10.0f, -5.0f, true, 380.0f, -90.0f},
      {170.0f, 10.0f, -5.0f, true, 380.0f, -70.0f},   {170.0f, -10.0f, 5.0f, false, 380.0f, 70.0f},
      {170.0f, 10.0f, 5.0f, false, 380.0f, -70.0f},   {60.0f, 100.0f, 0.0f, false, 300.0f, 40.0f},
      {60.0f, -100.0f, 0.0f, false, 300.0f, -40.0f},
  };
  for (const auto& row : rows) {
    Fly(-15000.0f, 0.0f, row.knots);
    // A heading difference of 0.1 rad, about 6 degrees, counts as the same plane; 1 rad, about 57
    // degrees, does not.
    bandit_->SetYPR(row.inPlane ? 0.1f : 1.0f, 0.0f, 0.0f);
    SimTargetLocalData& data = Behind(2000.0f);
    data.ata = row.ata * kDeg, data.droll = row.droll * kDeg, data.az = row.az * kDeg;
    // The bank is chosen as a jink starts, so each row has to begin from -1. The state is 0
    // afterwards, while the roll is on.
    brain_->jinkState = -1;
    brain_->GunsJink();
    EXPECT_NEAR(brain_->jinkBank, row.bank * kDeg, 1e-4f) << row.ata << " " << row.droll << " " << row.inPlane;
    EXPECT_EQ(brain_->jinkState, 0);
  }
}

TEST_F(GunsJinkTest, TheJinkRollsThenPullsForTwoSecondsAndStartsAgain) {
  Behind(2000.0f).droll = 10.0f * kDeg;
  brain_->curMode = GunsJinkMode;
  brain_->nextMode = NoMode;
  brain_->GunsJink();
  EXPECT_EQ(brain_->jinkState, 0);
  EXPECT_EQ(brain_->nextMode, GunsJinkMode);
  EXPECT_NEAR(aircraft_->theAirframe->maxRoll, 190.0f * kDeg, 1e-4f);
  // No flight model runs here, so the finished roll is set by hand. The next call finds the bank
  // reached and moves on to the pull, state 1.
  aircraft_->SetYPR(0.0f, 0.0f, brain_->jinkBank);  // rolled to the jink bank
  brain_->GunsJink();
  EXPECT_EQ(brain_->jinkState, 1);
  EXPECT_GT(brain_->pStick, 0.0f) << "pulls";
  int frames = 0;
  // The limit of 500 only keeps a jink that never restarts from hanging the test.
  for (; frames < 500 && brain_->jinkState != -1; ++frames) {
    brain_->nextMode = NoMode;
    brain_->GunsJink();
  }
  // Two seconds at 0.02 s are 100 frames, and one more call finds the time over and returns the
  // state to -1. The loop does not move the clock, so the pull is timed by frame length.
  EXPECT_EQ(frames, 101) << "two seconds at 50 frames a second";
  EXPECT_EQ(brain_->nextMode, NoMode) << "the cycle's end does not ask for the mode";
}

TEST_F(GunsJinkTest, ASlowPilotGivesUpStoresAtTheStartOfAJink) {
  brain_->skillLevel = 4;
  Behind(2000.0f);
  for (float knots : {380.0f, 300.0f}) {
    aircraft_->SetKias(knots);
    brain_->selective = 0;
    // Set back for each speed, since stores are given up only at the start of a jink. The speeds
    // lie on either side of 340 knots.
    brain_->jinkState = -1;
    brain_->GunsJink();
    EXPECT_EQ(brain_->selective, knots < 340.0f ? 1 : 0) << knots;
  }
}

}  // namespace
}  // namespace simtest

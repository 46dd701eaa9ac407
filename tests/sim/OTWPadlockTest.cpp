// The padlock: the ranking table row by row, the kinds of search, stepping through the ranked
// targets with the wrap-around, the timers that switch, watch a wreck and drop a hidden target,
// the break by distance (unless radar locked) and by the sun, and the head's limits in mode 4.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "OTWViewTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/PadlockPriority.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/environment/Tod.h"
#include "graphics/loader/TimeManager.h"

namespace viewtest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using K = PadlockKind;

// A lower number ranks higher. The "lock" row has the facts of "other 1/4" plus the lock, and its
// ranks go from 5, 4, 6 to 1, 1, 2, so a lock outranks what the class alone would give.
TEST(PadlockPriorityTest, TheTableRowByRow) {
  struct Case {
    const char* row;
    PadlockFacts facts;
    int air, ground, navigation;
  };
  // class, type, subtype, same team, lock, attacker, contact, player radar
  const Case cases[] = {
      {"feature", {2, 3, 0, false, false, false, false, true}, 12, 8, 14},
      {"feature airbase", {2, 11, 0, false, false, false, false, true}, 12, 5, 0},
      {"other class", {4, 1, 4, false, false, false, false, true}, 5, 10, 15},
      {"no radar", {7, 1, 4, false, false, false, false, false}, 5, 0, 6},
      {"type 6 same", {7, 6, 0, true, false, false, false, true}, 12, 10, 15},
      {"type 6 other", {7, 6, 0, false, false, false, false, true}, 0, 0, 1},
      {"lock", {7, 1, 4, false, true, false, false, true}, 1, 1, 2},
      {"attacker", {7, 1, 4, false, false, true, false, true}, 2, 2, 3},
      {"same contact", {7, 1, 4, true, false, false, true, true}, 7, 6, 8},
      {"same 1/4", {7, 1, 4, true, false, false, false, true}, 10, 7, 11},
      {"same 1/7", {7, 1, 7, true, false, false, false, true}, 10, 7, 11},
      {"same 1/6", {7, 1, 6, true, false, false, false, true}, 9, 7, 10},
      {"other contact", {7, 1, 4, false, false, false, true, true}, 3, 3, 4},
      {"other 1/4", {7, 1, 4, false, false, false, false, true}, 5, 4, 6},
      {"other 1/6", {7, 1, 6, false, false, false, false, true}, 4, 4, 5},
      {"other 1/other", {7, 1, 2, false, false, false, false, true}, 6, 4, 7},
      {"anything else same", {7, 3, 0, true, false, false, false, true}, 12, 7, 13},
      {"anything else other", {7, 3, 0, false, false, false, false, true}, 12, 4, 13},
  };
  // The same facts go through all three kinds of search, so a change to one row of the table has
  // to be checked against three expected ranks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(PadlockPriority(K::air, c.facts), c.air);
    EXPECT_EQ(PadlockPriority(K::ground, c.facts), c.ground);
    EXPECT_EQ(PadlockPriority(K::navigation, c.facts), c.navigation);
  }
}

// The last argument of PadlockKindFor asks for the kind used in comparisons instead of the search.
// Of these cases only filter 0, master 0, sub 11 tells them apart: ground for the search, air for
// the comparison.
TEST(PadlockPriorityTest, TheKindOfSearchAndTheComparison) {
  struct Case {
    int filter, master, sub;
    bool radarGround;
    K search, comparison;
  };
  // A filter other than 0 overrides the modes: master 1 without the ground radar gives air under
  // filter 0 but ground under filter 2, and filter 1 gives air even with the ground radar on.
  const Case cases[] = {
      {1, 5, 0, true, K::air, K::air},        {3, 0, 11, false, K::air, K::air},
      {0, 4, 0, false, K::ground, K::ground}, {0, 7, 0, false, K::ground, K::ground},
      {0, 0, 11, false, K::ground, K::air},   {0, 1, 0, true, K::ground, K::ground},
      {2, 1, 0, false, K::ground, K::ground}, {0, 2, 0, false, K::navigation, K::navigation},
      {0, 3, 0, false, K::navigation, K::navigation}, {0, 1, 0, false, K::air, K::air},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filter << " " << c.master << " " << c.sub);
    EXPECT_EQ(PadlockKindFor(c.filter, c.master, c.sub, c.radarGround, false), c.search);
    EXPECT_EQ(PadlockKindFor(c.filter, c.master, c.sub, c.radarGround, true), c.comparison);
  }
  // a and b lend only their addresses, which stand for the identity of the ranked objects; their
  // values play no part.
  int a = 0, b = 0;
  const PadlockRank near{&a, 3, 100.0f}, far{&b, 3, 200.0f}, better{&b, 2, 900.0f}, same{&a, 9, 1.0f};
  // With equal priorities of 3 the range decides, 100 ft before 200 ft.
  EXPECT_TRUE(PadlockFirstWins(&near, &far));
  EXPECT_FALSE(PadlockFirstWins(&far, &near));
  // Priority comes before range: 2 at 900 ft beats 3 at 100 ft.
  EXPECT_FALSE(PadlockFirstWins(&near, &better));
  EXPECT_TRUE(PadlockFirstWins(&near, &same)) << "an object wins against itself";
  EXPECT_TRUE(PadlockFirstWins(nullptr, &near));
  EXPECT_FALSE(PadlockFirstWins(&near, nullptr));
}

// Angles are in radians with positive tilt downwards, so a tilt of -0.2 looks above the horizon
// and clears both the panel and the seat.
TEST(PadlockPriorityTest, TheHiddenZonesTheSunAndTheSeatOutline) {
  EXPECT_TRUE(IsPadlockBlocked(0.1f, 0.4f));    // the panel
  EXPECT_TRUE(IsPadlockBlocked(2.8f, 0.0f));    // the seat
  EXPECT_TRUE(IsPadlockBlocked(1.0f, 0.7f));    // below the rail
  EXPECT_FALSE(IsPadlockBlocked(0.1f, -0.2f));
  EXPECT_FALSE(IsPadlockBlocked(2.8f, -0.2f));
  EXPECT_TRUE(InSunGlare(0.99f, 0.9f));
  // 0.95 is above 0.9 and still outside the glare, so the second argument is not a plain lower
  // limit for the first.
  EXPECT_FALSE(InSunGlare(0.95f, 0.9f));
  EXPECT_FALSE(InSunGlare(1.0f, 1.0f)) << "no glare cone: never in the glare";
  EXPECT_FALSE(InSunGlare(1.0f, 1.5f));
  // Behind the seat the outline's argument leaves 0..1 for a large outline: held, never NaN.
  for (const float scale : {0.5f, 1.0f, 3.0f}) {
    // All four pans lie more than 140 degrees (2.4434607 rad) off the nose, where the seat limits
    // the head; -3.1 covers the other shoulder.
    for (const float pan : {2.45f, 2.8f, 3.1f, -3.1f}) {
      const float tilt = PadlockOutlineTilt(pan, scale);
      EXPECT_TRUE(std::isfinite(tilt)) << scale << " " << pan;
      EXPECT_LE(tilt, 0.0f);
      EXPECT_GE(tilt, -kPi / 2);
    }
  }
}

// The fade works on each colour channel by itself and leaves the alpha byte alone. At four eighths
// of the limit it takes 4 * 32 = 128 off: ff becomes 7f, while 40 and 20 stop at 0 instead of
// wrapping round.
TEST(PadlockPriorityTest, TheBoxTakesTheLabelColourFadedWithRange) {
  struct Case {
    int mode;
    float range;
    uint32_t expected;
  };
  // Limit 20 nm: 121528 ft; a fade of 32 per eighth of it.
  const float eighth = (20.0f * 6076.0f + 8.0f) / 8.0f;
  const Case cases[] = {
      {15, 0.0f, 0x80ff4020u},            // at the eye the label's own colour
      {15, eighth, 0x80df2000u},          // 32 off each channel, none below 0
      {15, 4.0f * eighth, 0x807f0000u},
      {15, 8.0f * eighth + 1.0f, 0xffc0c0c0u},  // beyond the near labels: grey
      {14, 100.0f, 0xff0000ffu},          // without bit 0: red
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    EXPECT_EQ(PadlockBoxColour(c.mode, c.range, 0x80ff4020u, 20), c.expected);
  }
}

// A radar that reports one locked target.
class LockRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  // Left empty so that the lock changes only when a test assigns it.
  void ClearSensorTarget() override {}
  SimTargetEntry* LockedTarget() const override { return lock; }
  // Not owned and not referenced: it points at an entry of the fixture's list, which TearDown
  // releases.
  SimTargetEntry* lock = nullptr;
};

// The driver is a global, so whatever a test leaves in its target, candidate or timers would reach
// the next one; SetUp and TearDown reset them. The entries vector holds one reference to each
// target entry until TearDown.
class PadlockTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Level 0 lets the search work; at level 2 it finds nothing.
    gPlayerOptions.PadlockLevel = 0;
    OTWDriver.SetViewObject(player);
    OTWDriver.viewMode = OTWDriverClass::ModePadlockF3;
    OTWDriver.padlockFilter = 0;
    // 2 is also the state the driver returns to when it drops a target; taking one over sets it to
    // 0.
    OTWDriver.lockState = 2;
    OTWDriver.padlockStep = 0;
    TheTimeOfDay.Cleanup();
  }
  void TearDown() override {
    OTWDriver.SetPadlockTarget(nullptr);
    OTWDriver.SetPadlockCandidate(nullptr);
    OTWDriver.switchTimer = OTWDriver.boxTimer = OTWDriver.blockedTime = 0.0f;
    OTWDriver.sunTime = 0;
    // The player's list is detached before its entries are released, so the player never holds a
    // pointer to a released entry while the base class tears down.
    player->targetList = nullptr;
    for (SimTargetEntry* entry : entries) {
      // Unlinked first, so that no entry is released while it still points at a neighbour. The
      // release balances the Reference() in Ahead.
      entry->next = entry->prev = nullptr;
      entry->Release();
    }
    TheTimeOfDay.Cleanup();
    ViewTest::TearDown();
  }
  // An aircraft `range` ft ahead of the player (at az), in the player's target list.
  AircraftClass* Ahead(float range, float az = 0.2f, float el = -0.1f) {
    AircraftClass* other = Airborne(1);
    // The aircraft is placed level with the player whatever el is; el goes only into the entry's
    // local data.
    other->SetPosition(player->XPos() + range * std::cos(az), player->YPos() + range * std::sin(az), player->ZPos());
    auto* entry = new SimTargetEntry(other);
    entry->Reference();
    SimTargetLocalData& g = *entry->LocalData();
    g.range = range;
    g.az = az;
    g.el = el;
    // Entries are chained in the order of the calls, so the first aircraft made stays the head of
    // the player's list.
    if (!entries.empty()) {
      entries.back()->next = entry;
      entry->prev = entries.back();
    }
    entries.push_back(entry);
    player->targetList = entries.front();
    return other;
  }
  // The search's candidate taken over by the next timer update.
  VuEntity* Step(int direction) {
    // A positive direction steps down the ranking, a negative one back up, and 0 searches afresh.
    // These calls only propose a candidate; without the timer update below, padlockTarget would
    // still be the old one.
    if (direction > 0) OTWDriver.StepPadlockNext();
    if (direction < 0) OTWDriver.StepPadlockPrev();
    if (direction == 0) OTWDriver.FindPadlockTarget(0);
    OTWDriver.UpdatePadlockTimers(0.01f);
    return OTWDriver.padlockTarget;
  }
  std::vector<SimTargetEntry*> entries;
};

// The aircraft are alike in everything but range, so the ranking is simply nearest first.
TEST_F(PadlockTest, SteppingGoesDownTheRankingAndWrapsToTheBest) {
  AircraftClass* near = Ahead(1000.0f);
  AircraftClass* middle = Ahead(2000.0f);
  AircraftClass* far = Ahead(3000.0f);
  Ahead(80000.0f);  // beyond the break distance: never a candidate
  EXPECT_EQ(Step(0), near);
  EXPECT_EQ(OTWDriver.lockState, 0);
  // The box timer starts at 5 s and has already lost the 0.01 s of the update that took the target
  // over.
  EXPECT_FLOAT_EQ(OTWDriver.boxTimer, 5.0f - 0.01f);
  EXPECT_EQ(Step(1), middle);
  EXPECT_EQ(Step(1), far);
  EXPECT_EQ(Step(1), near) << "past the last ranked the best comes again";
  EXPECT_EQ(Step(-1), far) << "and back from the best to the worst";
  EXPECT_EQ(Step(-1), middle);
  EXPECT_EQ(OTWDriver.padlockStep, 0);
}

TEST_F(PadlockTest, WithThePadlockOffTheSearchFindsNothing) {
  Ahead(1000.0f);
  gPlayerOptions.PadlockLevel = 2;
  EXPECT_EQ(Step(0), nullptr);
  // Checked as well as the target, since a candidate still waiting would be taken over by a later
  // update.
  EXPECT_EQ(OTWDriver.padlockCandidate, nullptr);
}

TEST_F(PadlockTest, ADeadTargetIsWatchedForFiveSeconds) {
  AircraftClass* near = Ahead(1000.0f);
  ASSERT_EQ(Step(0), near);
  near->SetFlag(SimFlag::dead);
  OTWDriver.UpdatePadlockTimers(0.1f);
  // The first update that sees the wreck starts the 5 s and already counts its own 0.1 s.
  EXPECT_NEAR(OTWDriver.switchTimer, 4.9f, 1e-5);
  // 48 more steps make 4.9 s in all. The three steps after the check reach 5.2 s, which leaves
  // room for rounding in the summed floats.
  for (int i = 0; i < 48; ++i) OTWDriver.UpdatePadlockTimers(0.1f);
  EXPECT_EQ(OTWDriver.padlockTarget, near) << "still watched after 4.9 s";
  for (int i = 0; i < 3; ++i) OTWDriver.UpdatePadlockTimers(0.1f);
  EXPECT_EQ(OTWDriver.padlockTarget, nullptr);
  EXPECT_EQ(OTWDriver.lockState, 2);
}

TEST_F(PadlockTest, ATargetBehindTheSeatForFiveSecondsIsDropped) {
  AircraftClass* near = Ahead(1000.0f);
  ASSERT_EQ(Step(0), near);
  // Move it right behind, level: hidden by the seat.
  near->SetPosition(player->XPos() - 1000.0f, player->YPos(), player->ZPos());
  OTWDriver.lockState = 1;
  // 49 steps of 0.1 s hide the target for 4.9 s. The last step is 0.11 s so that the sum passes 5
  // s clearly despite rounding.
  for (int i = 0; i < 49; ++i) ASSERT_TRUE(OTWDriver.PadlockHeadAim(0.1f));
  EXPECT_TRUE(OTWDriver.padlockBlocked);
  EXPECT_EQ(OTWDriver.padlockTarget, near);
  OTWDriver.PadlockHeadAim(0.11f);
  EXPECT_EQ(OTWDriver.padlockTarget, nullptr);
  EXPECT_EQ(OTWDriver.lockState, 2);
  // Without a target the view goes back to the 3D cockpit with the head where it was.
  const float pan = OTWDriver.eyePan, tilt = OTWDriver.eyeTilt;
  EXPECT_FALSE(OTWDriver.PadlockHeadAim(0.1f));
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::Mode3DCockpit);
  EXPECT_FLOAT_EQ(OTWDriver.eyePan, pan);
  EXPECT_FLOAT_EQ(OTWDriver.eyeTilt, tilt);
}

TEST_F(PadlockTest, BeyondTheBreakDistanceOnlyTheRadarLockHolds) {
  AircraftClass* near = Ahead(1000.0f);
  ASSERT_EQ(Step(0), near);
  // Nine nautical miles, about 54,686 ft. The target has to be taken at 1000 ft first, because one
  // beyond the break distance never becomes a candidate.
  near->SetPosition(player->XPos() + 9.0f * 6076.21f, player->YPos(), player->ZPos());
  auto radar = std::make_unique<LockRadar>();
  radar->lock = entries.front();
  // The player takes ownership of the radar below; this plain pointer stays usable only as long as
  // the player keeps the sensor.
  LockRadar* kept = radar.get();
  player->AddSensor(std::move(radar));
  EXPECT_FALSE(OTWDriver.PadlockBreakTest(1000));
  EXPECT_EQ(OTWDriver.padlockTarget, near);
  // Nothing but the lock changes between the two calls, so the break can only come from losing it.
  kept->lock = nullptr;
  EXPECT_TRUE(OTWDriver.PadlockBreakTest(1016));
  EXPECT_EQ(OTWDriver.padlockTarget, nullptr);
  EXPECT_EQ(OTWDriver.padlockCandidate, nullptr);
  EXPECT_EQ(OTWDriver.padlockCandidateId, vuNullId);
}

TEST_F(PadlockTest, LookingIntoTheSunBreaksAfterTheTimeout) {
  TheTimeManager.Setup(2004, 135);
  // Entries at 6 and 18 hours, in milliseconds, bracket the noon that is set below.
  TODEntry morning, evening;
  morning.time = 6 * 3600000u;
  evening.time = 18 * 3600000u;
  TheTimeOfDay.SetupFromEntries({morning, evening}, "");
  TheTimeOfDay.UpdateState(12 * 3600000u, 12 * 3600000u);
  // With the sun down the glare could not break the padlock, and the checks below would fail for
  // the wrong reason.
  ASSERT_TRUE(TheTimeOfDay.IsSunUp());
  float sun[3];
  TheTimeOfDay.GetCelestialVector(0, sun);
  AircraftClass* near = Ahead(1000.0f);
  ASSERT_EQ(Step(0), near);
  // Placed along the direction to the sun but only 5000 ft out, within the break distance, so
  // distance cannot cause the break.
  near->SetPosition(player->XPos() + 5000.0f * sun[0], player->YPos() + 5000.0f * sun[1], player->ZPos() + 5000.0f * sun[2]);
  // The first call in the glare starts the clock at 10000 ms. 11499 is 1499 ms later and still
  // holds; 11500 reaches the 1500 ms timeout.
  EXPECT_FALSE(OTWDriver.PadlockBreakTest(10000));
  EXPECT_FALSE(OTWDriver.PadlockBreakTest(11000));
  EXPECT_FALSE(OTWDriver.PadlockBreakTest(11499));
  EXPECT_TRUE(OTWDriver.PadlockBreakTest(11500));
  EXPECT_EQ(OTWDriver.padlockTarget, nullptr);
  // Away from the sun the clock starts again.
  ASSERT_EQ(Step(0), near);
  // Still in front of the sun, so this call starts a new clock; the move to the opposite side must
  // then clear it, 0 meaning that no clock runs.
  EXPECT_FALSE(OTWDriver.PadlockBreakTest(20000));
  near->SetPosition(player->XPos() - 5000.0f * sun[0], player->YPos() - 5000.0f * sun[1], player->ZPos());
  EXPECT_FALSE(OTWDriver.PadlockBreakTest(20500));
  EXPECT_EQ(OTWDriver.sunTime, 0u);
}

TEST_F(PadlockTest, TheHeadStaysWithinTheSeatOutlineAndTheTiltLimits) {
  AircraftClass* near = Ahead(1000.0f);
  ASSERT_EQ(Step(0), near);
  struct Case {
    float x, y, z;  // the target's offset from the player (feet)
  };
  // Down is positive. The first target is almost overhead, about 87 degrees up; the second is 42
  // degrees down, past the 25 degree limit (0.43633226 rad); the third is behind the left shoulder
  // at a pan near -2.99, where the seat outline applies.
  for (const Case c : {Case{1000, 0, -20000}, Case{1000, 0, 900}, Case{-1000, -150, -600}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    near->SetPosition(player->XPos() + c.x, player->YPos() + c.y, player->ZPos() + c.z);
    OTWDriver.lockState = 1;
    OTWDriver.UpdateViewObjectRotation();
    OTWDriver.PadlockCamera(0.02f);
    EXPECT_GE(OTWDriver.eyeTilt, -kPi / 2);
    EXPECT_LE(OTWDriver.eyeTilt, 0.43633226f);
    // A pan that is not a number would fail this comparison and skip the outline check; the finite
    // test on the camera matrix below is there to catch such values.
    if (std::fabs(OTWDriver.eyePan) > 2.4434607f) {
      EXPECT_GE(OTWDriver.eyeTilt, PadlockOutlineTilt(OTWDriver.eyePan, 1.0f));
    }
    for (const auto& row : OTWDriver.cameraRot) {
      for (const float v : row) EXPECT_TRUE(std::isfinite(v));
    }
  }
}

}  // namespace
}  // namespace viewtest

// The reaction to a missile fired at the aircraft: when it is noticed (skill, seeker, warning
// receiver), when an opening missile is forgotten, the stores reaction by skill and random draw,
// the last-ditch timing with its countermeasures window, the drag or beam choice by the missile's
// range to its target, the flight's order against a ground site and the throttle against a heat
// missile; the missile read from a real missile object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CloseInTestSupport.h"
#include "app/ConfigVars.h"
#include "BvrTestSupport.h"
#include "platform/Rand.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
// The same kinds serve for a missile's seeker and for its first sensor; -1 means it has no sensor.
constexpr int kInfrared = 0, kRadar = 1, kRadarHoming = 6;

// The brain is given a prepared view of the missile instead of reading a real one, so each test
// can set range, seeker and launcher directly. The incoming object is a plain aircraft that only
// makes the brain see something incoming.
class MissileDefeatTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    gMajorFrameSec = 0.02f;
    Fly(-15000.0f, 0.0f, 300.0f);
    incoming_ = Airborne();
    aircraft_->SetIncomingMissile(incoming_);
    launcher_ = Airborne();
    // About 9.9 nm ahead at the same height, in the direction the missile comes from.
    launcher_->SetPosition(60000.0f, 0.0f, -15000.0f);
  }
  // The incoming missile dead ahead at the range (feet), flying at the aircraft.
  DigitalBrain::MissileView& Missile(float range, int seeker = kInfrared, int firstSensor = -1) {
    DigitalBrain::MissileView view;
    view.valid = true;
    // The aircraft is at the origin, so a heading of pi points a missile on the positive x axis
    // straight at it.
    view.x = range, view.z = -15000.0f, view.heading = 3.14159265f;
    view.seekerKind = seeker, view.firstSensor = firstSensor;
    view.launcher = launcher_;
    view.launcherAirborne = true;
    brain_->missile = view;
    // The reference leads to the brain's own copy, so a test can change further fields after the
    // call. The next call overwrites them all.
    return *brain_->missile;
  }
  // The request is cleared first, so the result tells what this one check asked for.
  bool Check() {
    brain_->nextMode = NoMode;
    brain_->MissileDefeatCheck();
    return brain_->nextMode == MissileDefeatMode;
  }
  // A seed whose first draw is n.
  static uint32_t SeedFor(int n) {
    // The search has no upper limit, so n must lie between 0 and 99 or it would not end. It also
    // uses up the draw it tests, so the caller has to seed again with the result.
    for (uint32_t seed = 1;; ++seed) {
      platform::Srand(seed);
      if (platform::Rand() % 100 == n) return seed;
    }
  }

  AircraftClass* incoming_ = nullptr;
  AircraftClass* launcher_ = nullptr;
};

// Without a warning receiver only range and skill count: at skill 2 a missile is missed at 4 nm
// and seen at 3.45. With one, a radar-homing missile, or a radar missile whose own radar is its
// first sensor, is noticed at 20 nm even at skill 0. A radar missile still without its own radar
// falls back to the range rule.
TEST_F(MissileDefeatTest, AMissileIsNoticedBySkillAndRangeOrAtOnceByItsRadarWithAWarningReceiver) {
  const struct {
    int seeker, firstSensor;
    bool rwr;
    int skill;
    float rangeNm;
    bool noticed;
  } rows[] = {
      {kInfrared, kInfrared, false, 2, 4.0f, false},       {kInfrared, kInfrared, false, 2, 3.45f, true},
      {kRadarHoming, -1, false, 2, 20.0f, false},          {kInfrared, kInfrared, true, 2, 4.0f, false},
      {kRadarHoming, -1, true, 2, 20.0f, true},            {kRadar, kRadar, true, 0, 20.0f, true},
      {kRadar, kInfrared, true, 0, 20.0f, false},          {kRadar, -1, true, 4, 5.4f, true},
      {kRadar, -1, true, 0, 1.6f, false},
  };
  // The rows without a warning receiver come first; then the aircraft gets one.
  bool warned = false;
  for (const auto& row : rows) {
    // The receiver is added once and not removed, so a row without it placed after one with it
    // would test the wrong case; this stops the test if the rows are reordered.
    ASSERT_FALSE(warned && !row.rwr);
    if (row.rwr && !warned) aircraft_->AddSensor(std::make_unique<FakeRwr>());
    warned = row.rwr;
    brain_->skillLevel = row.skill;
    // A negative range makes the missile look new, so nothing carries over from the row before.
    brain_->incomingRange = -1.0f;
    brain_->curMode = WaypointMode;
    brain_->radio.clear();
    Missile(row.rangeNm * kNm, row.seeker, row.firstSensor);
    EXPECT_EQ(Check(), row.noticed) << row.seeker << " " << row.rwr << " " << row.skill << " " << row.rangeNm;
    EXPECT_EQ(brain_->radio.size(), row.noticed ? 1u : 0u);
    if (row.noticed) {
      EXPECT_EQ(brain_->radio[0].call, 66);
      // A negative time to go tells the defeat maneuver to start afresh for this missile.
      EXPECT_EQ(brain_->missileTimeToGo, -1.0f);
    }
  }
}

// The limit is 6 s at skill 0 and 2 s at skill 4. Exactly at the limit the missile is kept; one
// millisecond later it is dropped.
TEST_F(MissileDefeatTest, AnOpeningMissileIsForgottenAfterSixSecondsLessTheSkill) {
  for (int skill : {0, 4}) {
    // Set again for each skill, because the pass before ended with the missile forgotten.
    aircraft_->SetIncomingMissile(incoming_);
    brain_->skillLevel = skill;
    brain_->incomingRange = -1.0f;
    const uint32_t start = 200000;
    const uint32_t limit = static_cast<uint32_t>((6 - skill) * 1000);
    At(start);
    Missile(20000.0f);
    Check();
    At(start + limit);
    Missile(25000.0f);
    Check();
    EXPECT_NE(aircraft_->IncomingMissile(), nullptr) << skill;
    At(start + limit + 1);
    Missile(26000.0f);
    Check();
    EXPECT_EQ(aircraft_->IncomingMissile(), nullptr) << skill;
    // Forgetting also puts the stored range back to 500 nm, far enough for any later missile to
    // count as closing.
    EXPECT_NEAR(brain_->incomingRange, 500.0f * kNm, 1.0f);
  }
}

// The draw runs from 0 to 99 and the rows sit on both sides of each limit. At skill 3 draws below
// 75 drop selectively. At skill 1 nothing goes up to 40, a selective drop follows up to 90, then
// everything. At skill 0 everything goes below 50, a selective drop follows to 79, then nothing
// until 96.
TEST_F(MissileDefeatTest, TheStoresReactionFollowsTheSkillAndTheDraw) {
  struct Row {
    int skill, draw;
    int selective, all, destroyed;
  };
  const Row rows[] = {
      {4, 99, 1, 0, 0}, {3, 74, 1, 0, 0}, {3, 75, 0, 0, 0}, {2, 10, 1, 0, 0}, {1, 40, 0, 0, 0},
      {1, 41, 1, 0, 0}, {1, 90, 1, 0, 0}, {1, 91, 0, 1, 0}, {0, 49, 0, 1, 0}, {0, 50, 1, 0, 0},
      {0, 79, 1, 0, 0}, {0, 80, 0, 0, 0}, {0, 95, 0, 0, 0}, {0, 96, 0, 0, 1},
  };
  for (const Row& row : rows) {
    brain_->skillLevel = row.skill;
    brain_->selective = brain_->all = brain_->destroyed = brain_->choices = 0;
    brain_->curMode = WaypointMode;
    brain_->incomingRange = -1.0f;
    // At 1,000 ft the missile is noticed at every skill, so the reaction is reached in each row.
    Missile(1000.0f, kRadar, kRadar);
    // Seeded right before the check, so that its first draw is the row's number; a draw in between
    // would shift the table.
    platform::Srand(SeedFor(row.draw));
    ASSERT_TRUE(Check());
    EXPECT_EQ(brain_->selective, row.selective) << row.skill << " " << row.draw;
    EXPECT_EQ(brain_->all, row.all) << row.skill << " " << row.draw;
    EXPECT_EQ(brain_->destroyed, row.destroyed) << row.skill << " " << row.draw;
    EXPECT_EQ(brain_->choices, row.selective + row.all + row.destroyed) << "the weapon choice again";
  }
}

TEST_F(MissileDefeatTest, NoStoresGoWhenFastOrAgainstAFarGroundLauncherOrAHeatMissileFromTheGround) {
  // At skill 4 the drop is selective even on a draw of 99, so chance cannot hide which condition
  // held it back.
  brain_->skillLevel = 4;
  const struct {
    float knots;
    bool airborne;
    float launcherRangeNm;
    int seeker;
    int reactions;
  } rows[] = {
      {350.0f, true, 5.0f, kRadar, 0},  {300.0f, false, 5.0f, kRadar, 1},  {300.0f, false, 12.0f, kRadar, 0},
      {300.0f, false, 5.0f, kInfrared, 0}, {300.0f, true, 30.0f, kInfrared, 1},
  };
  for (const auto& row : rows) {
    aircraft_->SetKias(row.knots);
    launcher_->SetPosition(row.launcherRangeNm * kNm, 0.0f, -15000.0f);
    brain_->selective = 0;
    brain_->curMode = WaypointMode;
    brain_->incomingRange = -1.0f;
    DigitalBrain::MissileView& view = Missile(1000.0f, row.seeker, row.seeker);
    // Changes the brain's copy after it was placed, since the helper makes every launcher
    // airborne.
    view.launcherAirborne = row.airborne;
    ASSERT_TRUE(Check());
    EXPECT_EQ(brain_->selective, row.reactions) << row.knots << " " << row.airborne << " " << row.launcherRangeNm;
  }
}

// The ranges fit a closing speed of 2,000 ft/s: 6,000 ft is 3 s and starts the last ditch, 6,100
// is 3.05 s and does not. 4,900 ft is 2.45 s, still too early to dispense; 4,700 is 2.35 s and
// 1,600 is 0.8 s, both inside the window; 1,400 is 0.7 s, too late.
TEST_F(MissileDefeatTest, TheLastDitchStartsAtThreeSecondsToGoAndDispensesOnlyBetween075And24) {
  aircraft_->counterMeasureStation[0].count = 30;
  aircraft_->counterMeasureStation[1].count = 15;
  const struct {
    float range;
    bool ditch, dispenses;
  } rows[] = {
      {6100.0f, false, false}, {6000.0f, true, false}, {4900.0f, true, false}, {4700.0f, true, true},
      {1600.0f, true, true},   {1400.0f, true, false},
  };
  for (const auto& row : rows) {
    brain_->missileTimeToGo = -1.0f;
    brain_->chaff = brain_->flares = 0;
    // Zero release times let both dispensers fire at once, so only the time to go decides.
    brain_->nextChaffTime = brain_->nextFlareTime = 0;
    Missile(row.range);
    brain_->closeInLabel[0] = '\0';
    brain_->MissileDefeat();
    const std::string label = brain_->closeInLabel;
    // Searching from position 0 tests whether the label begins with the text.
    EXPECT_EQ(label.rfind("Ditching missile", 0) == 0, row.ditch) << row.range << ": " << label;
    EXPECT_EQ(brain_->chaff, row.dispenses ? 1 : 0) << row.range;
    EXPECT_EQ(brain_->flares, row.dispenses ? 1 : 0) << row.range;
  }
}

// The band of target ranges that leads to a drag narrows with skill: skill 0 drags at both 8.5 and
// 18.5 nm, while skill 2 drags at 12 but not at 9 or 17.5, and skill 4 at 12.5 but not at 11.5.
TEST_F(MissileDefeatTest, TheDragIsChosenByTheMissilesRangeToItsTargetAndKeptForTheMissile) {
  const struct {
    int skill;
    float targetNm;
    bool drag;
  } rows[] = {
      {2, 12.0f, true}, {2, 9.0f, false}, {2, 17.5f, false}, {0, 8.5f, true}, {0, 18.5f, true}, {4, 12.5f, true},
      {4, 11.5f, false},
  };
  for (const auto& row : rows) {
    brain_->skillLevel = row.skill;
    // Restarts the maneuver for each row; otherwise the first row's choice would be kept.
    brain_->missileTimeToGo = -1.0f;
    DigitalBrain::MissileView& view = Missile(40000.0f);
    view.targetRange = row.targetNm * kNm;
    brain_->MissileDefeat();
    EXPECT_EQ(brain_->dragMissile, row.drag ? 1 : 0) << row.skill << " " << row.targetNm;
    const std::string label = brain_->closeInLabel;
    EXPECT_EQ(label.rfind(row.drag ? "Dragging missile" : "Beaming missile", 0), 0u) << label;
  }
  // Kept for the rest of this missile, whatever its target range becomes.
  brain_->skillLevel = 2;
  brain_->missileTimeToGo = -1.0f;
  Missile(40000.0f).targetRange = 12.0f * kNm;
  brain_->MissileDefeat();
  // The time to go is not reset here, so this is still the same missile and the drag stands
  // although 30 nm alone would not choose it.
  Missile(39000.0f).targetRange = 30.0f * kNm;
  brain_->MissileDefeat();
  EXPECT_EQ(brain_->dragMissile, 1);
  // A negative range means the missile has no target range, and then the beam is flown even though
  // a drag was chosen.
  Missile(38000.0f).targetRange = -1.0f;
  brain_->MissileDefeat();
  EXPECT_EQ(std::string(brain_->closeInLabel).rfind("Beaming missile (NoLock)", 0), 0u);
}

TEST_F(MissileDefeatTest, ABetterPilotKeepsOutOfTheAfterburnerAgainstAHeatMissile) {
  for (int skill : {2, 3}) {
    brain_->skillLevel = skill;
    brain_->missileTimeToGo = -1.0f;
    Missile(40000.0f, kInfrared);
    // The scripted throttle asks for afterburner, above 0.99. Skill 2 gets it, skill 3 is held at
    // 0.99 or less.
    brain_->scriptedThrottle = 1.4f;
    brain_->MissileDefeat();
    if (skill >= 3) {
      EXPECT_LE(brain_->throtl, 0.99f);
    } else {
      EXPECT_GT(brain_->throtl, 0.99f);
    }
  }
}

TEST_F(MissileDefeatTest, TheLeadOrdersItsFlightAgainstTheGroundSiteThatFiredOnce) {
  entry_->Reference();  // the brain's own reference, which dropping the target gives up
  brain_->numMembers = 2;
  // The order needs a lead with someone to send, so the flight has two members.
  brain_->isLeadFlag = true;
  DigitalBrain::MissileView& view = Missile(40000.0f, kRadar, kRadar);
  view.launcherAirborne = false;
  At(300000);
  brain_->MissileDefeat();
  ASSERT_EQ(brain_->sent.size(), 2u);
  EXPECT_EQ(brain_->sent[0].command, 9u);
  EXPECT_EQ(brain_->sent[1].command, 11u);
  EXPECT_EQ(brain_->sent[0].extent, 2);
  EXPECT_EQ(brain_->sent[0].target, launcher_->Id());
  EXPECT_EQ(brain_->samAttackOrdered, 2);
  // One minute after the order at 300000 ms.
  EXPECT_EQ(brain_->samAttackTime, 360000u);
  EXPECT_EQ(brain_->targetEntry, nullptr) << "the current target dropped";
  // A second pass with the same missile; the stored order has to keep it from sending the commands
  // again.
  brain_->MissileDefeat();
  EXPECT_EQ(brain_->sent.size(), 2u) << "ordered once";
}

TEST_F(MissileDefeatTest, ARealMissileIsReadForItsSeekerLauncherAndPlace) {
  // This lives on the stack and the missile only points to it, so the pointer is cleared before
  // the missile is deleted.
  MissileInputData input;
  input.seekerType = kRadarHoming;
  auto* missile = new MissileClass(incoming_->Type());
  missile->inputData = &input;
  missile->SetParent(launcher_);
  missile->SetPosition(5000.0f, 0.0f, -15000.0f);
  missile->SetYPR(1.0f, 0.0f, 0.0f);
  // Reads the real object instead of a view the test prepared. The missile has no sensor and no
  // target, which must come out as -1 and a negative target range.
  const DigitalBrain::MissileView view = brain_->ProgramView(missile);
  EXPECT_TRUE(view.valid);
  EXPECT_FALSE(view.dead);
  EXPECT_EQ(view.seekerKind, kRadarHoming);
  EXPECT_EQ(view.firstSensor, -1);
  EXPECT_EQ(view.launcher, launcher_);
  EXPECT_TRUE(view.launcherAirborne);
  EXPECT_EQ(view.x, 5000.0f);
  EXPECT_EQ(view.heading, 1.0f);
  EXPECT_LT(view.targetRange, 0.0f);
  missile->inputData = nullptr;
  missile->SetParent(nullptr);
  delete missile;
}

}  // namespace
}  // namespace simtest

// The within-visual-range engagement on a fake clock: the commit hold-off by the maneuver table,
// the re-evaluation times, the tactics' set-ups (checked against numpy for the escape headings),
// the kept tactic without target data, the label, and the roll out of plane and overbank modes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BvrTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;
constexpr VU_TIME kEndless = DigitalBrain::kEndlessHoldOff;

// The tests overwrite four globals: the maneuver table, the fixed tactic, the label bits and the
// frame time. They are saved before each test and put back after it, because they outlive the
// fixture.
class WvrTest : public BvrTest {
 protected:
  void SetUp() override {
    BvrTest::SetUp();
    savedTable_ = gManeuverTable;
    savedFixed_ = g_nFixedWVRTactic;
    savedLabels_ = g_nShowDebugLabels;
    savedFrame_ = gMajorFrameSec;
    MakeFlight(1);
    bandit_ = Bandit(6000.0f, 0.0f, -20000.0f);
    Target(Brain(0), bandit_, 6000.0f);
  }
  void TearDown() override {
    gManeuverTable = savedTable_;
    g_nFixedWVRTactic = savedFixed_;
    g_nShowDebugLabels = savedLabels_;
    gMajorFrameSec = savedFrame_;
    // The label test hands the aircraft the address of a drawable on its own stack, which is gone
    // by now. The pointer must be cleared before the base class takes the aircraft down.
    Aircraft(0)->SetDrawable(nullptr);
    BvrTest::TearDown();
  }
  // Every class pair's commit choices.
  static void Commits(const std::vector<int>& choices) {
    // Filling every cell makes the result independent of the classes of the two aircraft. Only the
    // list at index 1 is replaced.
    for (auto& row : gManeuverTable.table) {
      for (ManeuverEntry& entry : row) entry.lists[1] = choices;
    }
  }
  // One engagement frame at the time with the tactic the choice gives, from no tactic.
  void FreshFrame(VU_TIME ms, int tactic) {
    BvrBrain& brain = Brain(0);
    // With no current and no previous tactic, the forced one counts as newly started, so its
    // set-up runs. Calling WvrEngage directly, without this reset, tests a tactic that is kept or
    // chosen again.
    brain.wvrTactic = brain.wvrWord2 = 0;
    g_nFixedWVRTactic = tactic;
    At(ms);
    brain.WvrEngage();
  }

  AircraftClass* bandit_ = nullptr;
  ManeuverTable savedTable_;
  int savedFixed_ = -1, savedLabels_ = 0;
  float savedFrame_ = 0.0f;
};

// Choice 0 holds off for 15 s and choice 1 for 60 s, counted from the frame: at 200000 they give
// 215000 and 260000. Other choices, an empty list and a target that does not fly give the endless
// value.
TEST_F(WvrTest, TheCommitHoldOffComesFromTheTableForFlyingTargetsAndIsEndlessOtherwise) {
  TestAirbase* airbase = NewAirbase(6000.0f, 0.0f, 2);
  const struct {
    std::vector<int> choices;
    bool flying;
    VU_TIME holdOff;
  } rows[] = {
      {{0}, true, 15000},  {{1}, true, 60000},   {{2}, true, kEndless},  {{7}, true, kEndless},
      {{-1}, true, kEndless}, {{}, true, kEndless}, {{0}, false, kEndless}, {{1}, false, kEndless},
  };
  for (const auto& row : rows) {
    Commits(row.choices);
    Target(Brain(0), row.flying ? static_cast<VuEntity*>(bandit_) : airbase, 6000.0f);
    // A running hold-off is kept, so without this reset the value of the previous row would stay.
    Brain(0).wvrHoldOff = 0;
    FreshFrame(200000, 5);
    // The endless value is stored as it is and not added to the time.
    const VU_TIME want = row.holdOff == kEndless ? kEndless : 200000 + row.holdOff;
    EXPECT_EQ(Brain(0).wvrHoldOff, want) << row.choices.size() << " flying " << row.flying;
    // A running (or endless) hold-off is kept by the next re-plan.
    FreshFrame(201000, 5);
    // Worked out afresh at 201000, choice 0 would give 216000. The expected 215000 shows that the
    // first value was kept.
    EXPECT_EQ(Brain(0).wvrHoldOff, want);
  }
}

// The limit itself counts as passed: at 200000 a hold-off of 200000 offers the mode and 200001
// does not.
TEST_F(WvrTest, TheWvrCheckDoesNotOfferTheModeWhileTheHoldOffRunsAndAnEndlessOneNeverPasses) {
  Commits({0, 1});
  BvrBrain& brain = Brain(0);
  brain.curMode = WaypointMode;
  brain.engageOrder = 1;
  brain.weaponRMax = 60000.0f;
  const struct {
    VU_TIME holdOff;
    bool offered;
  } rows[] = {{0, true}, {200000, true}, {200001, false}, {kEndless, false}};
  for (const auto& row : rows) {
    At(200000);
    brain.wvrHoldOff = row.holdOff;
    brain.nextMode = NoMode;
    brain.WvrCheck();
    EXPECT_EQ(brain.nextMode == WVREngageMode, row.offered) << row.holdOff;
  }
}

TEST_F(WvrTest, EachTacticIsKeptForItsReevaluationTime) {
  // Milliseconds for tactics 1 to 10 in order, so tactic 3 is looked at again after 250 ms and
  // tactic 9 after 10 s.
  const VU_TIME times[] = {1000, 3000, 250, 500, 1500, 5000, 1500, 1500, 10000, 500};
  for (int tactic = 1; tactic <= 10; ++tactic) {
    BvrBrain& brain = Brain(0);
    FreshFrame(300000, tactic);
    const VU_TIME until = 300000 + times[tactic - 1];
    EXPECT_EQ(brain.wvrReevalTime, until) << tactic;
    EXPECT_EQ(brain.wvrTactic, tactic);
    EXPECT_EQ(brain.wvrWord2, tactic) << "the previous tactic";
    // The forced choice must differ from the running tactic, or keeping it and choosing again
    // would look the same. For tactic 1 the frame at 300999 still keeps it and the one at 301000
    // takes 5.
    g_nFixedWVRTactic = tactic == 5 ? 7 : 5;
    At(until - 1);
    brain.WvrEngage();
    EXPECT_EQ(brain.wvrTactic, tactic) << "kept until its time";
    At(until);
    brain.WvrEngage();
    EXPECT_EQ(brain.wvrTactic, g_nFixedWVRTactic) << "chosen again at its time";
  }
}

TEST_F(WvrTest, TacticNineChosenAgainKeepsItsFirstBeamHeadingAndTime) {
  BvrBrain& brain = Brain(0);
  Aircraft(0)->SetYPR(0.3f, 0.0f, 0.0f);
  bandit_->SetYPR(0.0f, 0.0f, 0.0f);
  FreshFrame(400000, 9);
  // With the target heading 0 the beams are at plus and minus 1.571. From the own heading of 0.3
  // they are 1.27 and 1.87 away, so the positive one is held.
  EXPECT_NEAR(brain.holdHdg, kPi / 2.0f, 1e-5f) << "the beam heading nearer the own heading";
  EXPECT_EQ(brain.wvrReevalTime, 410000u);
  bandit_->SetYPR(1.0f, 0.0f, 0.0f);
  At(410000);
  brain.WvrEngage();
  EXPECT_NEAR(brain.holdHdg, kPi / 2.0f, 1e-5f);
  // Because the time is not renewed, it stays in the past and the next frame chooses again. That
  // is why tactic 8 can start only 1 ms later.
  EXPECT_EQ(brain.wvrReevalTime, 410000u) << "its time stays passed";
  // Tactic 8 takes the new heading at every re-plan.
  g_nFixedWVRTactic = 8;
  At(410001);
  brain.WvrEngage();
  // The beams of heading 1.0 are 2.571 and -0.571, and the second is nearer to 0.3. The next
  // re-plan comes at 411501, 1500 ms after this one, and takes -0.429 for the target's new heading
  // of -2.0.
  EXPECT_NEAR(brain.holdHdg, 1.0f - kPi / 2.0f, 1e-5f);
  At(411501);
  bandit_->SetYPR(-2.0f, 0.0f, 0.0f);
  brain.WvrEngage();
  EXPECT_NEAR(brain.holdHdg, -2.0f + kPi / 2.0f, 1e-5f);
}

// Height is negative z. The hold is the present height but not below 5000, so -3000 becomes -5000
// and -12000 stays. Tactic 5 holds a height only with the nose above level and otherwise sets 0,
// while tactics 6 to 9 hold whatever the pitch.
TEST_F(WvrTest, AStartingTacticSetsItsHoldAltitudeAndAKeptOneLeavesIt) {
  const struct {
    int tactic;
    float z, pitch, holdAlt;
  } rows[] = {
      {5, -12000.0f, 0.1f, -12000.0f}, {5, -3000.0f, 0.1f, -5000.0f}, {5, -12000.0f, -0.1f, 0.0f},
      {5, -12000.0f, 0.0f, 0.0f},      {6, -3000.0f, -0.2f, -5000.0f}, {7, -15000.0f, 0.0f, -15000.0f},
      {8, -4000.0f, 0.3f, -5000.0f},   {9, -25000.0f, -0.3f, -25000.0f},
  };
  for (const auto& row : rows) {
    BvrBrain& brain = Brain(0);
    Aircraft(0)->SetPosition(0.0f, 0.0f, row.z);
    Aircraft(0)->SetYPR(0.0f, row.pitch, 0.0f);
    // A value that no row expects, so a result of 0 shows that the frame wrote it.
    brain.holdAlt = 1.0f;
    FreshFrame(500000, row.tactic);
    EXPECT_EQ(brain.holdAlt, row.holdAlt) << row.tactic << " at " << row.z;
    // The same tactic chosen again at another altitude keeps the hold.
    Aircraft(0)->SetPosition(0.0f, 0.0f, row.z - 8000.0f);
    // Twenty seconds after the start is past even the 10 s of tactic 9, so the tactic really is
    // chosen again and not just still running.
    At(520000);
    brain.WvrEngage();
    EXPECT_EQ(brain.holdAlt, row.holdAlt) << row.tactic;
  }
}

TEST_F(WvrTest, EscapeHeadingsPointAwayOppositeOrAbeamAsNumpyWorksThemOut) {
  // The fixed seed gives the same cases on every run.
  std::mt19937 random(91);
  std::uniform_real_distribution<float> angle(-kPi, kPi), offset(-30000.0f, 30000.0f);
  std::ostringstream cases;
  int n = 0;
  for (int tactic : {6, 7, 8}) {
    for (int i = 0; i < 150; ++i, ++n) {
      const float ox = offset(random), oy = offset(random), yaw = angle(random);
      const float tx = offset(random), ty = offset(random), tyaw = angle(random);
      Aircraft(0)->SetPosition(ox, oy, -20000.0f);
      Aircraft(0)->SetYPR(yaw, 0.0f, 0.0f);
      bandit_->SetPosition(tx, ty, -20000.0f);
      bandit_->SetYPR(tyaw, 0.0f, 0.0f);
      // Each case has its own time, 10 s after the last, and starts from no tactic, so no heading
      // is carried over from the case before.
      FreshFrame(600000 + static_cast<VU_TIME>(n) * 10000, tactic);
      char line[256];
      // One case per line: the tactic, own x, y and heading, the target's x, y and heading, then
      // the heading the brain chose. The reference script reads them in this order. Nine digits
      // are enough to restore a float exactly.
      std::snprintf(line, sizeof line, "%d %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", tactic, ox, oy, yaw, tx, ty, tyaw,
                    Brain(0).holdHdg);
      cases << line;
    }
  }
  TempFolder folder;
  WriteFile(folder / "cases.txt", cases.str());
  // Both macros are string literals joined to the quotes around them. The single quotes keep a
  // path with spaces as one shell argument.
  const std::string command = SYSTEM_PYTHON " '" WVR_REFERENCE "' '" + (folder / "cases.txt") + "'";
  std::istringstream result(testsupport::RunTool(command));
  // These starting values fail all three checks, so a tool that prints nothing cannot pass the
  // test.
  double worst = 1.0;
  int outside = -1, count = 0;
  result >> worst >> outside >> count;
  EXPECT_EQ(count, 450);
  EXPECT_EQ(outside, 0);
  EXPECT_LT(worst, 1e-4);
}

TEST_F(WvrTest, TheFrameWaitsOnABusyManeuverClearsWithoutATargetAndKeepsTheTacticWithoutTargetData) {
  BvrBrain& brain = Brain(0);
  FreshFrame(700000, 5);
  brain.maneuverBusy = 1;
  g_nFixedWVRTactic = 7;
  // The clock stays at 800000 from here on, long past the re-evaluation time of 701500. Each
  // change of tactic or lack of one therefore comes from the one condition changed before the
  // call.
  At(800000);
  brain.WvrEngage();
  EXPECT_EQ(brain.wvrTactic, 5);
  EXPECT_EQ(brain.wvrReevalTime, 701500u);
  brain.maneuverBusy = 0;
  // A target whose data were just cleared: the tactic and its time stay for the frame.
  SimTargetLocalData* data = brain.targetData;
  // The pointer is only set aside and later put back, since the target entry is still in use.
  brain.targetData = nullptr;
  brain.WvrEngage();
  EXPECT_EQ(brain.wvrTactic, 5);
  EXPECT_EQ(brain.wvrReevalTime, 701500u);
  brain.targetData = data;
  brain.WvrEngage();
  EXPECT_EQ(brain.wvrTactic, 7);
  brain.targetEntry = nullptr;
  brain.WvrEngage();
  EXPECT_EQ(brain.wvrTactic, 0);
}

TEST_F(WvrTest, TheLabelShowsTheNameAndTacticWithBitFourAndBitFiveBlanksTheRollAndPull) {
  // The aircraft keeps a plain pointer to this local object until TearDown clears it.
  BvrLabelDrawable drawable;
  Aircraft(0)->SetDrawable(&drawable);
  const std::string name = [&] {
    char text[64];
    FormatEntityName(Aircraft(0), text, sizeof text);
    return std::string(text);
  }();
  // Bit 0x10 turns the label on and 0x8 alone leaves it as it was. With 0x20 added, tactic 1 loses
  // its whole text, "Wvr" included, and the name with one space remains. Tactic 5 is shown either
  // way.
  const struct {
    int labels, tactic;
    std::string shown;
  } rows[] = {
      {0x0, 5, "before"},           {0x8, 5, "before"},
      {0x10, 5, name + " Wvr straight"}, {0x30, 5, name + " Wvr straight"},
      {0x10, 6, name + " Wvr Bugout"},   {0x10, 1, name + " Wvr Roll&Pull"},
      {0x30, 1, name + " "},           {0x30, 12, name + " "},
      {0x10, 9, name + " Wvr Beam"},
  };
  for (const auto& row : rows) {
    // Put back for each row, so a label that was not written can be told from one that was.
    drawable.label = "before";
    g_nShowDebugLabels = row.labels;
    FreshFrame(900000, row.tactic);
    EXPECT_EQ(drawable.label, row.shown) << row.labels << " " << row.tactic;
  }
}

TEST_F(WvrTest, TheRoopRollsThirtyDegreesTowardsWingsLevelAndEndsAfterOneSecond) {
  // The 0.5236 rad are 30 degrees, taken off a positive roll and added to a negative one: 0.8 goes
  // to 0.276 and -2.9 to -2.376. A roll of exactly 0 counts as positive and goes to -0.5236.
  const struct {
    float roll, target;
  } rows[] = {{0.8f, 0.8f - 0.52359873f}, {-0.4f, -0.4f + 0.52359873f}, {0.0f, -0.52359873f}, {-2.9f, -2.9f + 0.52359873f}};
  gMajorFrameSec = 0.25f;
  for (const auto& row : rows) {
    BvrBrain& brain = Brain(0);
    Aircraft(0)->SetYPR(0.0f, 0.0f, row.roll);
    brain.curMode = RoopMode;
    brain.lastMode = WaypointMode;
    std::vector<bool> offered;
    // Four frames of 0.25 s make up the second, so the mode is offered three times and not on the
    // fourth. The last mode differs only on the first frame, which makes that one the entry;
    // afterwards the target roll is no longer worked out.
    for (int frame = 0; frame < 4; ++frame) {
      brain.nextMode = NoMode;
      brain.RunMode();
      offered.push_back(brain.nextMode == RoopMode);
      EXPECT_NEAR(brain.maneuverRoll, row.target, 1e-5f) << "fixed on entry";
      // The product is positive only when the stick moves the roll towards the target.
      EXPECT_GT(brain.rStick * (row.target - row.roll), 0.0f) << row.roll;
      EXPECT_TRUE(std::isfinite(brain.pStick));
      brain.lastMode = RoopMode;
    }
    EXPECT_EQ(offered, (std::vector<bool>{true, true, true, false})) << row.roll;
  }
}

TEST_F(WvrTest, TheOverbankRollsToTheTargetsBankPlusTheAngleWhileThePitchIsWithinFortyFiveDegrees) {
  const struct {
    float roll, pitch, droll;
    bool data;
    float target;
    bool offered;
  } rows[] = {
      {0.2f, 0.0f, 1.0f, true, 1.0f + 0.5235988f, true},
      {-0.2f, 0.3f, 0.5f, true, 0.5f - 0.5235988f, false},
      {0.5f, -0.7f, 3.0f, true, 3.0f + 0.5235988f - 2.0f * kPi, true},
      {0.2f, 0.9f, 1.0f, true, 99.0f, false},
      {0.2f, 0.0f, 1.0f, false, 99.0f, false},
  };
  for (const auto& row : rows) {
    BvrBrain& brain = Brain(0);
    Aircraft(0)->SetYPR(0.0f, row.pitch, row.roll);
    SimTargetEntry* entry = Target(brain, bandit_, 6000.0f);
    entry->LocalData()->droll = row.droll;
    if (!row.data) brain.targetEntry = nullptr;
    // Still 99 afterwards means the mode set no roll, as with too steep a pitch or no target.
    brain.maneuverRoll = 99.0f;
    brain.curMode = OverBMode;
    brain.lastMode = WaypointMode;
    brain.nextMode = NoMode;
    brain.RunMode();
    EXPECT_NEAR(brain.maneuverRoll, row.target, 1e-5f) << row.roll << " " << row.pitch;
    // In the second row the target roll is only 0.18 rad from the present one and the mode is not
    // offered again. In the first the gap is 1.32 and it is.
    EXPECT_EQ(brain.nextMode == OverBMode, row.offered) << row.roll << " " << row.pitch;
  }
}

}  // namespace
}  // namespace simtest

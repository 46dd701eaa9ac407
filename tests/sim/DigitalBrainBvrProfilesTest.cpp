// The flight's BVR profiles: the lead's choice by mission, out-ranging and skill with its
// formation orders, the switch to "defensive", fixed and player-led profiles, and the twenty
// handlers' tactics, durations and steps for the leads of the elements.
#include <gtest/gtest.h>

#include <vector>

#include "BvrTestSupport.h"
#include "InGame.h"
#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/core/objects/SimGeometry.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
// Marks the rows that expect no order. The loop tests for it before it reads a sent message, so it
// is not compared with a command number.
constexpr uint32_t kNoOrder = 999;

// Two configuration globals outlive a test, and one test here sets g_nFixedProfile. The fixture
// keeps the values it found and puts them back, so a fixed profile cannot steer the tests that run
// after it.
class BvrProfilesTest : public BvrTest {
 protected:
  void SetUp() override {
    BvrTest::SetUp();
    savedFixed_ = g_nFixedProfile;
    savedAggressive_ = g_bUseAggresiveIncompleteA2G;
  }
  void TearDown() override {
    g_nFixedProfile = savedFixed_;
    g_bUseAggresiveIncompleteA2G = savedAggressive_;
    BvrTest::TearDown();
  }
  // The slot's brain against a bandit at the range, with the MAR and own missile range.
  BvrBrain& Engaged(int slot, float rangeNm, float marNm, float ownNm) {
    BvrBrain& brain = Brain(slot);
    // The last argument is the target's ataFrom, the angle of the bandit's nose off this aircraft.
    // At 2.0 radians the nose is cold, so a test that needs a hot nose must lower ataFrom itself.
    Target(brain, Bandit(rangeNm * kNm, 0.0f, -20000.0f), rangeNm * kNm, 0.0f, 2.0f);
    brain.targetMAR = marNm * kNm;
    // The DOR follows the MAR at a fixed 10 nm: a 12 nm MAR gives 22 nm. Rows with a bandit at 23
    // or 20 nm rely on this to be outside or inside it.
    brain.targetDOR = (marNm + 10.0f) * kNm;
    brain.ownMissileRange = ownNm * kNm;
    // Two missiles keep the lead from turning "defensive" for want of weapons when a test goes
    // through BvrProfileStep.
    brain.numAim120 = 2;
    return brain;
  }
  int savedFixed_ = -1;
  bool savedAggressive_ = false;
};

// Each row runs ChooseBvrProfile once on a four-ship of its own. The a4 in the row names fits a
// sum of two limited draws, the first held to 0..skill and the second to 0..3: draws 7 and 7 at
// skill 0 give 0 + 3 = 3, draws 4 and 3 at skill 4 give 7. A current profile that is among the
// mission's choices is kept without an order.
TEST_F(BvrProfilesTest, TheLeadChoosesByMissionOutRangingAndItsDraws) {
  const struct {
    const char* name;
    int mission;
    bool out;
    int skill;
    std::vector<int> draws;
    int current;
    bool airEngage;
    int want;
    uint32_t order;
  } rows[] = {
      {"barcap out-ranged, skill 0, a4 0", 1, true, 0, {7, 0}, 0, false, 3, 5},
      {"barcap out-ranged, skill 0, a4 1", 1, true, 0, {7, 1}, 0, false, 6, 5},
      {"barcap out-ranged, skill 0, a4 2", 1, true, 0, {7, 2}, 0, false, 9, 5},
      {"barcap out-ranged, skill 0, a4 3", 1, true, 0, {7, 7}, 0, false, 16, 5},
      {"tarcap out-ranged, skill 4, a4 7", 4, true, 4, {4, 3}, 0, false, 12, 5},
      {"barcap out-ranged keeps a listed profile", 2, true, 4, {4, 3}, 9, false, 9, kNoOrder},
      {"barcap a 0", 1, false, 4, {0, 0}, 0, false, 12, 0},
      {"barcap a 1", 5, false, 4, {1, 0}, 0, false, 16, 0},
      {"barcap a 3", 6, false, 4, {3, 0}, 0, false, 13, 0},
      {"barcap keeps 13", 1, false, 4, {0, 0}, 13, false, 13, kNoOrder},
      {"havcap", 3, true, 4, {2, 2}, 0, false, 20, 8},
      {"escort keeps 20", 10, false, 4, {2, 2}, 20, false, 20, kNoOrder},
      {"sweep out-ranged a4 2", 7, true, 4, {2, 0}, 0, false, 10, 5},
      {"sweep out-ranged a4 6", 7, true, 4, {3, 3}, 0, false, 9, 5},
      {"sweep a 0", 7, false, 4, {0, 0}, 0, false, 4, 8},
      {"sweep a 2", 7, false, 4, {2, 0}, 0, false, 19, 8},
      {"intercept out-ranged a 2", 9, true, 4, {2, 0}, 0, false, 10, 5},
      {"alert a 1", 8, false, 4, {1, 0}, 0, false, 4, 8},
      {"alert a 4", 8, false, 4, {4, 0}, 0, false, 7, 8},
      {"stealth strike", 17, false, 4, {0, 0}, 18, false, 18, kNoOrder},
      {"tanker", 28, true, 4, {0, 0}, 5, false, 18, kNoOrder},
      {"above the mission list", 45, false, 4, {0, 0}, 0, false, 18, kNoOrder},
      {"OCA strike ordered on air targets", 13, false, 4, {1, 0}, 0, true, 5, 6},
      {"OCA strike otherwise", 13, false, 4, {1, 0}, 0, false, 18, 6},
      {"OCA strike out-ranged", 13, true, 4, {1, 0}, 0, true, 18, 6},
  };
  for (const auto& row : rows) {
    MakeFlight(4, row.mission);
    // Both cases put the bandit at 40 nm with an own missile range of 10 nm. A MAR of 12 nm, 2 nm
    // more than that, must not count as out-ranged, while 30 nm must, so the limit lies somewhere
    // between.
    BvrBrain& lead = row.out ? Engaged(0, 40.0f, 30.0f, 10.0f) : Engaged(0, 40.0f, 12.0f, 10.0f);
    lead.skillLevel = row.skill;
    lead.draws = row.draws;
    lead.bvrCurrProfile = row.current;
    // Starts at 2 so that a reset can be seen: a newly ordered profile must bring the step to 0,
    // and a kept one must leave the 2 standing.
    lead.bvrStep = 2;
    lead.airEngage = row.airEngage;
    lead.ChooseBvrProfile();
    EXPECT_EQ(lead.bvrCurrProfile, row.want) << row.name;
    if (row.order == kNoOrder) {
      EXPECT_TRUE(lead.sent.empty()) << row.name;
      // Rows that end in profile 18 without an order are left out here: they check the profile and
      // the silence, not the step.
      if (row.want != 18) { EXPECT_EQ(lead.bvrStep, 2) << row.name << ": a kept profile keeps its step"; }
    } else {
      // Must stop the test when the count is wrong, because the next lines read sent[0].
      ASSERT_EQ(lead.sent.size(), 1u) << row.name;
      EXPECT_EQ(lead.sent[0].command, row.order) << row.name;
      EXPECT_EQ(lead.sent[0].extent, 2) << row.name;
      EXPECT_EQ(lead.bvrStep, 0) << row.name;
    }
  }
}

// BvrProfileStep starts each pass from profile 12. Running out of both missile types or reaching
// joker fuel must change it to 18 and restart the step. One type left is enough to stay, as with 0
// and 2 in the first row, and a dogfight lifts the missile condition.
TEST_F(BvrProfilesTest, ALeadWithoutMissilesOrAtJokerTurnsDefensiveExceptInADogfight) {
  MakeFlight(2);
  BvrBrain& lead = Engaged(0, 40.0f, 12.0f, 10.0f);
  lead.flightRecord[0].bvrProfile = 12;
  const struct {
    const char* name;
    int aim9, aim120;
    uint32_t fuel;
    bool dogfight;
    int want;
  } rows[] = {
      {"missiles left", 0, 2, 0, false, 12},
      {"no missiles", 0, 0, 0, false, 18},
      {"no missiles in a dogfight", 0, 0, 0, true, 12},
      {"joker fuel", 2, 2, DigitalBrain::kJoker, false, 18},
  };
  for (const auto& row : rows) {
    // Lives for one pass and is destroyed at its end, so the joker row that follows the dogfight
    // row is run without it.
    std::unique_ptr<InGame> dogfight;
    if (row.dogfight) dogfight = std::make_unique<InGame>(GameType::dogfight);
    // The same brain serves all rows, and the row before may have left 18 behind, so profile and
    // step are set again.
    lead.bvrCurrProfile = 12;
    lead.bvrStep = 1;
    lead.numAim9 = row.aim9, lead.numAim120 = row.aim120;
    lead.atcFlags = row.fuel;
    lead.BvrProfileStep();
    EXPECT_EQ(lead.bvrCurrProfile, row.want) << row.name;
    if (row.want == 18) { EXPECT_EQ(lead.bvrStep, 0) << row.name; }
  }
}

// g_nFixedProfile takes the place of the lead's own choice: one call must set the current profile
// to 3 and wipe the steps held in the flight's records.
TEST_F(BvrProfilesTest, AFixedProfileIsTakenAndClearsTheFlightsSteps) {
  MakeFlight(4);
  BvrBrain& lead = Engaged(0, 40.0f, 12.0f, 10.0f);
  // Read as a state word, 0x0503 is tactic 5 in the bits from 8 up and step 3 in the low four. The
  // expected 0x0500 shows that the step goes and the tactic stays.
  for (auto& record : lead.flightRecord) record.profileArgument = 0x0503;
  lead.flightRecord[0].bvrProfile = 12;
  g_nFixedProfile = 3;
  lead.BvrProfileStep();
  EXPECT_EQ(lead.bvrCurrProfile, 3);
  for (const auto& record : lead.flightRecord) EXPECT_EQ(record.profileArgument, 0x0500);
  EXPECT_EQ(lead.bvrTactic, 4) << "the record's profile (wall) runs until the state word is sent";
}

// When a player flies the lead, the AI wingman supplies the profile. It takes two calls: the first
// writes 3 into record 0, the second runs that profile's handler and sets a tactic.
TEST_F(BvrProfilesTest, AWingmanOfAPlayersFlightWritesProfile3IntoTheLeadsRecord) {
  MakeFlight(2);
  MakePlayer(Aircraft(0));
  BvrBrain& wing = Engaged(1, 40.0f, 12.0f, 10.0f);
  // With the autopilot off the player counts as flying. kCombatAP further down hands the aircraft
  // to the AI, and then the record must be left alone.
  Aircraft(0)->autopilotType = AircraftClass::kAPOff;
  wing.BvrProfileStep();
  EXPECT_EQ(wing.flightRecord[0].bvrProfile, 3);
  wing.BvrProfileStep();
  EXPECT_EQ(wing.bvrTactic, 4) << "lvl1c runs";
  // Cleared by hand, since the 3 from the earlier calls would otherwise hide whether the last call
  // writes.
  wing.flightRecord[0].bvrProfile = 0;
  Aircraft(0)->autopilotType = AircraftClass::kCombatAP;
  wing.BvrProfileStep();
  EXPECT_EQ(wing.flightRecord[0].bvrProfile, 0) << "the AI flies the player's aircraft";
}

// One handler call as data: first the situation, then the expected tactic, duration and step.
// Ranges are in nautical miles, durations in seconds.
struct HandlerRow {
  const char* name;
  int profile;
  int members;
  int slot;
  int step;
  float rNm, marNm, ownNm;
  int spike;  // 8 own warning receiver, 4 W, 2 P, 1 Q
  // What the partner P reports in its state word. It matters where a handler follows the other
  // lead, as beam deploy does with pStep.
  int pSide, pStep, pTactic;
  bool hot;
  // A wantSeconds of -1 means that the handler sets no duration, and bvrTacticTime is then
  // expected to be 0.
  int wantTactic, wantSeconds, wantStep;
};

// Calls RunBvrProfile directly, without the choice of a profile, so that one handler at a time is
// tested in a chosen step.
class BvrHandlersTest : public BvrProfilesTest {
 protected:
  // Builds the flight anew, sets the spikes by way of the warning receiver and the members'
  // reports, then makes one call. The spike mask is thus worked out by the brain and not handed to
  // it, and a wrong role or bit shows up as a wrong tactic.
  void Run(const HandlerRow& row) {
    MakeFlight(row.members);
    BvrBrain& brain = Engaged(row.slot, row.rNm, row.marNm, row.ownNm);
    AircraftClass* bandit = static_cast<AircraftClass*>(brain.targetEntry->BaseData());
    // The receiver is given the very bandit the brain is engaged with; null leaves bit 8 clear.
    GiveRwr(Aircraft(row.slot))->emitter = (row.spike & 8) != 0 ? bandit : nullptr;
    // Roles depend on the slot: for slot 0 of a four-ship W, P and Q are slots 1, 2 and 3, for
    // slot 2 they are 3, 0 and 1. Reporting by role lets one spike value mean the same for both
    // leads.
    const DigitalBrain::BvrRoles roles = brain.Roles();
    const auto report = [&](AircraftClass* member, int bit, int side, int step, int tactic) {
      const bool spiked = (row.spike & bit) != 0;
      // A role can be empty, as P is for the wingman of a four-ship; its report is then skipped.
      if (member != nullptr) Report(member->PilotSlot(), PackBvrState({step, side, tactic, 0, false, spiked}));
    };
    report(roles.w, 4, 0, 0, 0);
    report(roles.p, 2, row.pSide, row.pStep, row.pTactic);
    report(roles.q, 1, 0, 0, 0);
    if (row.hot) {
      // A hot nose counts after a wait of skill level plus one second. A start time of 1 ms lies
      // far enough back on a clock at 100000, whereas 0 would mean that no wait has begun.
      brain.targetEntry->LocalData()->ataFrom = 0.1f;
      brain.hotNoseSince = 1;
    }
    brain.bvrStep = row.step;
    brain.bvrCurrProfile = row.profile;
    brain.RunBvrProfile(row.profile);
    EXPECT_EQ(brain.bvrTactic, row.wantTactic) << row.name;
    // For 5 this is 5000, so the expected time is 105000. For -1 the product wraps round, but the
    // next line does not use it then.
    const uint32_t seconds = row.wantSeconds * 1000u;
    EXPECT_EQ(brain.bvrTacticTime, row.wantSeconds < 0 ? 0u : 100000u + seconds) << row.name;
    EXPECT_EQ(brain.bvrStep, row.wantStep) << row.name;
  }
};

// In a four-ship slot 2 is the element lead and slot 1 a wingman; in a two-ship slot 1 is the
// element lead. The rows also show which handlers put the step back: the leads under lvl1a enter
// at 3 and leave at 0, while a four-ship's wingman keeps 3 and gets no duration.
TEST_F(BvrHandlersTest, TheLevelAzimuthAndLeadTrailProfilesSetTheirTactics) {
  // Ranges sit on both sides of a limit. Long LT at 31 nm stays at step 0 with tactic 5; at 29 nm
  // it goes to step 1, after 45 s for the lead and 25 s for the element lead. lvl3c has two
  // limits: 41 nm waits, 38 nm starts a timed tactic, and 30 nm passes to step 1 without a
  // duration.
  const HandlerRow rows[] = {
      // name, profile, members, slot, step, R, MAR, OWN, spike, P side/step/tactic, hot -> tactic, s, step
      {"lvl1a lead", 1, 2, 0, 3, 30, 12, 20, 0, 0, 0, 0, false, 4, 5, 0},
      {"lvl1a element lead", 1, 2, 1, 3, 30, 12, 20, 0, 0, 0, 0, false, 1, 5, 0},
      {"lvl1a wingman of a four-ship", 1, 4, 1, 3, 30, 12, 20, 0, 0, 0, 0, false, 5, -1, 3},
      {"lvl2a lead", 4, 4, 0, 0, 30, 12, 20, 0, 0, 0, 0, false, 2, 5, 0},
      {"lvl2a element lead", 4, 4, 2, 0, 30, 12, 20, 0, 0, 0, 0, false, 1, 5, 0},
      {"lvl1c", 3, 4, 2, 2, 30, 12, 20, 0, 0, 0, 0, false, 4, 5, 0},
      {"wall lead", 12, 4, 0, 0, 30, 12, 20, 0, 0, 0, 0, false, 4, 10, 0},
      {"wall element lead", 12, 4, 2, 0, 30, 12, 20, 0, 0, 0, 0, false, 5, -1, 0},
      {"wide az far", 14, 4, 0, 0, 30, 12, 20, 0, 0, 0, 0, false, 5, 5, 0},
      {"wide az lead", 14, 4, 0, 0, 20, 12, 20, 0, 0, 0, 0, false, 9, 55, 1},
      {"wide az element lead", 14, 4, 2, 3, 20, 12, 20, 0, 0, 0, 0, false, 8, 55, 1},
      {"wide az step 1", 14, 4, 0, 1, 20, 12, 20, 0, 0, 0, 0, false, 4, 120, 1},
      {"short az lead", 15, 4, 0, 0, 20, 12, 20, 0, 0, 0, 0, false, 12, 55, 1},
      {"short az element lead", 15, 2, 1, 0, 20, 12, 20, 0, 0, 0, 0, false, 11, 55, 1},
      {"long LT far", 16, 4, 0, 0, 31, 12, 20, 0, 0, 0, 0, false, 5, 5, 0},
      {"long LT lead", 16, 4, 0, 0, 29, 12, 20, 0, 0, 0, 0, false, 6, 45, 1},
      {"long LT element lead", 16, 4, 2, 0, 29, 12, 20, 0, 0, 0, 0, false, 4, 25, 1},
      {"long LT step 1", 16, 4, 0, 1, 29, 12, 20, 0, 0, 0, 0, false, 4, 60, 2},
      {"short LT lead", 17, 4, 0, 0, 29, 12, 20, 0, 0, 0, 0, false, 6, 30, 1},
      {"short LT element lead", 17, 4, 2, 0, 29, 12, 20, 0, 0, 0, 0, false, 4, 15, 1},
      {"lvl3a step 1", 7, 4, 0, 1, 29, 12, 20, 0, 0, 0, 0, false, 6, 30, 0},
      {"lvl3a lead", 7, 4, 0, 0, 29, 12, 20, 0, 0, 0, 0, false, 2, 5, 0},
      {"lvl3a element lead", 7, 4, 2, 5, 29, 12, 20, 0, 0, 0, 0, false, 1, 5, 0},
      {"lvl1b element lead", 2, 4, 2, 0, 29, 12, 20, 0, 0, 0, 0, true, 1, 5, 0},
      {"lvl1b hot at step 0", 2, 4, 0, 0, 29, 12, 20, 0, 0, 0, 0, true, 7, 15, 1},
      {"lvl1b cold at step 0", 2, 4, 0, 0, 29, 12, 20, 0, 0, 0, 0, false, 0, 10, 0},
      {"lvl1b hot at step 1", 2, 4, 0, 1, 29, 12, 20, 0, 0, 0, 0, true, 7, 30, 2},
      {"lvl1b cold at step 1", 2, 4, 0, 1, 29, 12, 20, 0, 0, 0, 0, false, 0, 30, 3},
      {"lvl1b step 2", 2, 4, 0, 2, 29, 12, 20, 0, 0, 0, 0, false, 7, 15, 2},
      {"lvl1b step 3", 2, 4, 0, 3, 29, 12, 20, 0, 0, 0, 0, true, 0, 1, 0},
      {"lvl3c far", 9, 4, 0, 0, 41, 12, 20, 0, 0, 0, 0, false, 5, 5, 0},
      {"lvl3c lead at 38 nm", 9, 4, 0, 0, 38, 12, 20, 0, 0, 0, 0, false, 9, 35, 1},
      {"lvl3c element lead at 38 nm", 9, 4, 2, 0, 38, 12, 20, 0, 0, 0, 0, false, 6, 15, 1},
      {"lvl3c at 30 nm", 9, 4, 0, 0, 30, 12, 20, 0, 0, 0, 0, false, 5, -1, 1},
      {"lvl3c step 1 lead", 9, 4, 0, 1, 30, 12, 20, 0, 0, 0, 0, false, 16, 50, 2},
      {"lvl3c step 1 element lead", 9, 4, 2, 1, 30, 12, 20, 0, 0, 0, 0, false, 8, 30, 2},
      {"lvl3c step 2 spiked", 9, 4, 0, 2, 20, 12, 20, 8, 0, 0, 0, false, 14, 10, 2},
      {"lvl3c step 2", 9, 4, 2, 2, 20, 12, 20, 0, 0, 0, 0, false, 2, 10, 2},
  };
  for (const HandlerRow& row : rows) Run(row);
}

// Side 4 is left, and what a side leads to belongs to the profile: side 2 gives tactic 14 under
// lvl2b, but under lvl2c it is side 4 that gives 14. Under lvl2b one missing spike (14 instead of
// 15), or a range inside that of the own missiles (8 nm against 10), turns the beam into tactic 8
// at step 1.
TEST_F(BvrHandlersTest, TheSpikeDrivenProfilesBeamOrCrankByThePartnersSide) {
  // Beam deploy ties the lead to the element lead's reported step. The element lead goes from 0 to
  // 1, 2 and then 4; the lead waits with tactic 3 while its partner reports 2, and moves on at 3
  // or 4. Chainsaw's step 2 uses the 22 nm DOR: at 29 nm it returns to step 1, at 20 nm it stays
  // at 2.
  const HandlerRow rows[] = {
      // lvl2b: a four-ship beams only with all four spike bits.
      {"lvl2b four-ship all spiked", 5, 4, 0, 0, 15, 20, 10, 15, 2, 0, 0, true, 14, 5, 0},
      {"lvl2b four-ship three spiked", 5, 4, 0, 0, 15, 20, 10, 14, 2, 0, 0, true, 8, 5, 1},
      {"lvl2b partner left", 5, 4, 0, 0, 15, 20, 10, 15, 4, 0, 0, true, 16, 5, 0},
      {"lvl2b partner without side", 5, 4, 0, 0, 15, 20, 10, 15, 0, 0, 0, true, 13, 5, 0},
      {"lvl2b inside own range", 5, 4, 0, 0, 8, 20, 10, 15, 2, 0, 0, true, 8, 5, 1},
      {"lvl2b cold", 5, 4, 0, 0, 15, 20, 10, 15, 2, 0, 0, false, 0, 5, 2},
      {"lvl2b cold element lead", 5, 4, 2, 0, 15, 20, 10, 15, 2, 0, 0, false, 1, 5, 2},
      {"lvl2b two-ship never has 12 without a lock", 5, 2, 0, 0, 15, 20, 10, 10, 0, 0, 0, true, 7, 5, 1},
      {"lvl3b step 3", 8, 4, 0, 3, 15, 20, 10, 0, 0, 0, 0, true, 6, 5, 1},
      {"lvl3b self spiked", 8, 4, 0, 0, 15, 20, 10, 8, 2, 0, 0, true, 13, 5, 0},
      {"lvl3b partner spiked", 8, 4, 0, 0, 15, 20, 10, 2, 4, 0, 0, true, 9, 5, 0},
      {"lvl3b not spiked", 8, 4, 0, 0, 15, 20, 10, 0, 2, 0, 0, true, 8, 5, 1},
      {"lvl2c threatened", 6, 4, 0, 1, 15, 20, 10, 8, 4, 0, 0, false, 14, 10, 0},
      {"lvl2c crank", 6, 4, 0, 0, 15, 20, 10, 0, 4, 0, 0, false, 8, 5, 1},
      {"lvl2c partner spiked only", 6, 4, 0, 0, 15, 20, 10, 2, 4, 0, 0, false, 4, 5, 1},
      {"lvl2c wingman far", 6, 4, 1, 0, 17, 20, 10, 8, 0, 0, 0, false, 5, -1, 0},
      {"lvl2c wingman near", 6, 4, 1, 0, 15, 20, 10, 8, 0, 0, 0, false, 13, 10, 0},
      {"beam deploy far and quiet", 10, 4, 0, 2, 30, 12, 10, 0, 0, 0, 0, false, 5, 5, 0},
      {"beam deploy element lead quiet", 10, 4, 2, 2, 20, 12, 10, 0, 0, 0, 0, false, 3, 5, 0},
      {"beam deploy element lead spiked", 10, 4, 2, 0, 20, 12, 10, 8, 0, 0, 0, false, 13, 30, 1},
      {"beam deploy element lead step 1", 10, 4, 2, 1, 20, 12, 10, 8, 0, 0, 0, false, 6, 30, 2},
      {"beam deploy element lead step 2", 10, 4, 2, 2, 20, 12, 10, 8, 0, 0, 0, false, 4, 30, 4},
      {"beam deploy lead, partner early", 10, 4, 0, 2, 20, 12, 10, 8, 0, 2, 0, false, 3, 5, 0},
      {"beam deploy lead, partner at 3", 10, 4, 0, 0, 20, 12, 10, 8, 0, 3, 0, false, 6, 30, 2},
      {"beam deploy lead, partner at 4", 10, 4, 0, 0, 20, 12, 10, 8, 0, 4, 0, false, 4, 30, 3},
      {"chainsaw far", 13, 4, 0, 0, 31, 12, 10, 0, 0, 0, 0, false, 5, 5, 0},
      {"chainsaw lead", 13, 4, 0, 0, 29, 12, 10, 0, 0, 0, 0, false, 6, 30, 1},
      {"chainsaw element lead", 13, 4, 2, 0, 29, 12, 10, 0, 0, 0, 0, false, 4, 30, 1},
      {"chainsaw step 1", 13, 4, 0, 1, 29, 12, 10, 0, 0, 0, 0, false, 2, 5, 1},
      {"chainsaw step 2 beyond the DOR", 13, 4, 0, 2, 29, 12, 10, 8, 0, 0, 0, false, 6, 40, 1},
      {"chainsaw step 2 inside the DOR", 13, 4, 0, 2, 20, 12, 10, 8, 0, 0, 0, false, 6, 40, 2},
      {"beam far", 11, 4, 0, 0, 26, 12, 10, 0, 0, 0, 0, false, 5, 5, 1},
      {"beam lead", 11, 4, 0, 0, 20, 12, 10, 0, 0, 0, 0, false, 16, 120, 1},
      {"beam element lead", 11, 4, 2, 0, 20, 12, 10, 0, 0, 0, 0, false, 14, 120, 1},
      {"beam step 1 spiked", 11, 4, 0, 1, 20, 12, 10, 8, 0, 0, 4, false, 6, 60, 2},
      {"beam step 1, partner drags", 11, 4, 0, 1, 20, 12, 10, 8, 0, 0, 6, false, 4, 60, 2},
      {"sweep lead, hot, short of targets", 19, 4, 0, 0, 20, 12, 10, 0, 0, 0, 0, true, 0, 15, 1},
      {"sweep element lead, hot", 19, 4, 2, 0, 20, 12, 10, 0, 0, 0, 0, true, 4, 15, 1},
      {"sweep element lead, cold", 19, 4, 2, 0, 20, 12, 10, 0, 0, 0, 0, false, 1, 15, 0},
      {"sweep two-ship, hot", 19, 2, 0, 0, 20, 12, 10, 0, 0, 0, 0, true, 4, 15, 2},
  };
  for (const HandlerRow& row : rows) Run(row);
}

// The handlers listed here share a rule: while bvrTacticTime lies ahead they fly the kept tactic
// and leave the step alone. The running tactic is set to 3 and the kept one to 9, so the result
// shows that the kept one was put back.
TEST_F(BvrHandlersTest, TheTimerOfATimedProfileKeepsTheKeptTactic) {
  for (int profile : {2, 7, 9, 10, 11, 13, 14, 15, 16, 17, 18}) {
    MakeFlight(4);
    BvrBrain& lead = Engaged(0, 20.0f, 12.0f, 10.0f);
    lead.bvrTactic = 3;
    lead.bvrKeptTactic = 9;
    // Half a second ahead of the fixture's clock at 100000 ms, so the duration is still running
    // when the handler is called.
    lead.bvrTacticTime = 100500;
    lead.bvrStep = 1;
    lead.RunBvrProfile(profile);
    EXPECT_EQ(lead.bvrTactic, 9) << profile;
    EXPECT_EQ(lead.bvrStep, 1) << profile;
  }
}

// The count decides how many spikes lvl2b asks for. A count of 0 is treated as one aircraft, so
// the own spike alone (8) gives the beam; a count of 5 is treated as four, so 14 is too few and 15
// is enough.
TEST_F(BvrHandlersTest, AFlightCountOutsideOneToFourIsHeldToTheTable) {
  const struct {
    int members;
    int spike;
    int wantTactic;
  } rows[] = {{0, 8, 13}, {5, 14, 7}, {5, 15, 13}, {7, 15, 13}};
  for (const auto& row : rows) {
    MakeFlight(4);
    BvrBrain& lead = Engaged(0, 15.0f, 20.0f, 10.0f);
    AircraftClass* bandit = static_cast<AircraftClass*>(lead.targetEntry->BaseData());
    GiveRwr(Aircraft(0))->emitter = (row.spike & 8) != 0 ? bandit : nullptr;
    for (int slot = 1; slot < 4; ++slot) {
      // Shifting 8 by the slot gives W 4, P 2 and Q 1. A spike of 14 therefore leaves slot 3
      // unspiked.
      Report(slot, PackBvrState({0, 0, 0, 0, false, (row.spike & (8 >> slot)) != 0}));
    }
    lead.targetEntry->LocalData()->ataFrom = 0.1f;
    lead.hotNoseSince = 1;
    // Changed after the flight and its reports exist, so four aircraft still fill the roles and
    // the count alone is out of range.
    lead.numMembers = row.members;
    lead.RunBvrProfile(5);
    EXPECT_EQ(lead.bvrTactic, row.wantTactic) << row.members << " members, spike " << row.spike;
  }
}

// No receiver and no reported spike here: the beam has to come from the target's radar tracking.
// That counts for an identified target, hence the enemy flight that the bandit belongs to and that
// is marked as spotted for the lead's team.
TEST_F(BvrHandlersTest, UnderLvl2bTheTargetsLockAloneMakesTheFourShipBeam) {
  MakeFlight(4);
  BvrBrain& lead = Brain(0);
  auto* enemy = new FlightClass(flightType_, nullptr, nullptr);
  enemy->SetOwner(2);
  ASSERT_EQ(vuDatabase->SilentInsert(enemy), 1);
  SimInitData data = StartData(15.0f * kNm, 0.0f, -20000.0f);
  data.campaignUnit = enemy;
  AircraftClass* bandit = NewAircraft(1, &data);
  enemy->SetSpotted(Aircraft(0)->GetTeam(), 1, true);
  Target(lead, bandit, 15.0f * kNm, 0.0f, 0.1f);
  lead.targetMAR = 20.0f * kNm, lead.ownMissileRange = 10.0f * kNm;
  Report(1, PackBvrState({0, 0, 0, 0, true, false}));  // W's nose is hot too: the mask is 12
  lead.hotNoseSince = 1;
  FakeTrackRadar* radar = GiveRadar(bandit);
  for (const bool tracking : {false, true}) {
    radar->tracking = tracking;
    // The first pass cranks and leaves step 1, so the step is put back to let the second pass
    // start from the same place.
    lead.bvrStep = 0;
    lead.RunBvrProfile(5);
    EXPECT_EQ(lead.bvrTactic, tracking ? 13 : 7) << (tracking ? "locked" : "not locked");
  }
}

// Takes profile 20 through its steps: 0 without a reason to engage, 1 once engaged, then 2 or 3
// according to out-ranging. The calls build on one another, so their order matters, and the clock
// stands still: the 10 s set by the first call do not hold back the second.
TEST_F(BvrHandlersTest, TheEscortEngagesForItsChargeOrAThreatAndStandsOffWithoutEither) {
  MakeFlight(2, 10);
  BvrBrain& lead = Engaged(0, 20.0f, 20.0f, 10.0f);
  AircraftClass* bandit = static_cast<AircraftClass*>(lead.targetEntry->BaseData());
  bandit->SetYPR(3.14159f, 0.0f, 0.0f);  // flying south, at the flight
  // The rotation matrix is built from the same angles, so that code reading either form sees the
  // nose pointing south.
  BuildRotationMatrix(3.14159f, 0.0f, 0.0f, bandit->DmxRows());
  FakeRwr* rwr = GiveRwr(Aircraft(0));
  // No escorted entity and no threat: no engagement.
  lead.RunBvrProfile(20);
  EXPECT_EQ(lead.bvrStep, 0);
  EXPECT_EQ(lead.bvrTactic, 0);
  EXPECT_EQ(lead.bvrTacticTime, 110000u);
  // A charge ahead of the bandit's nose is defended.
  AircraftClass* charge = Bandit(0.0f, 2000.0f, -20000.0f);
  // The charge stands 2000 ft to the side of the flight and some 20 nm in front of the bandit,
  // about one degree off its nose.
  lead.escorted = charge;
  lead.RunBvrProfile(20);
  EXPECT_EQ(lead.bvrStep, 1);
  EXPECT_EQ(lead.bvrTacticTime, 105000u);
  lead.RunBvrProfile(20);
  EXPECT_EQ(lead.bvrStep, 3) << "out-ranged: the pince";
  EXPECT_EQ(lead.bvrTactic, 3);
  // Back to step 1 to take the other branch: with 20 nm of own range against a 20 nm MAR the
  // flight is no longer out-ranged.
  lead.bvrStep = 1;
  lead.ownMissileRange = 20.0f * kNm;
  lead.RunBvrProfile(20);
  EXPECT_EQ(lead.bvrStep, 2);
  EXPECT_EQ(lead.bvrTactic, 4);
  // A charge behind the bandit is not, but a lock on the escort is.
  charge->SetPosition(300000.0, 0.0, -20000.0);
  lead.bvrStep = 0;
  lead.RunBvrProfile(20);
  EXPECT_EQ(lead.bvrStep, 0);
  // The charge is removed at the same time, so the lock on the escort is the one reason left to
  // engage.
  rwr->emitter = bandit;
  lead.escorted = nullptr;
  lead.RunBvrProfile(20);
  EXPECT_EQ(lead.bvrStep, 1);
  // The element lead flies the lead's reported tactic, formation for waypoints.
  BvrBrain& wing = Engaged(1, 20.0f, 12.0f, 10.0f);
  Report(0, PackBvrState({2, 0, 4, 0, false, false}));
  wing.RunBvrProfile(20);
  EXPECT_EQ(wing.bvrTactic, 4);
  Report(0, PackBvrState({0, 0, 0, 0, false, false}));
  wing.RunBvrProfile(20);
  EXPECT_EQ(wing.bvrTactic, 1);
}

// Starts profile 18 under threat: the bandit flies at the flight and is the emitter on the lead's
// receiver. The tests then take away one condition at a time.
class DefensiveTest : public BvrHandlersTest {
 protected:
  BvrBrain& Lead(float rangeNm, int step) {
    MakeFlight(2);
    BvrBrain& lead = Engaged(0, rangeNm, 12.0f, 10.0f);
    auto* bandit = static_cast<AircraftClass*>(lead.targetEntry->BaseData());
    bandit->SetYPR(3.14159f, 0.0f, 0.0f);  // flying south, towards the flight
    GiveRwr(Aircraft(0))->emitter = bandit;
    // Long enough for the lead to stay in the fight; lowering it to 6000 in a test below sends the
    // lead back to tactic 0.
    lead.weaponRMax = 60000.0f;
    lead.bvrStep = step;
    return lead;
  }
};

// The first plan, step 0, starts the beam for 15 s, stores the bandit's ataFrom as defensiveAspect
// for the second plan to compare with, and makes a call. Each of the next three blocks removes one
// ground for staying: the emitter, the long weapon, the range.
TEST_F(DefensiveTest, TheLeadBeamsWhenThreatenedAndItsElementFollows) {
  BvrBrain& lead = Lead(20.0f, 0);
  lead.RunBvrProfile(18);
  EXPECT_EQ(lead.bvrTactic, 13);
  EXPECT_EQ(lead.bvrKeptTactic, 13);
  EXPECT_EQ(lead.bvrStep, 1);
  EXPECT_EQ(lead.bvrTacticTime, 115000u);
  EXPECT_FLOAT_EQ(lead.defensiveAspect, 2.0f);
  ASSERT_EQ(lead.radio.size(), 1u);
  EXPECT_EQ(lead.radio[0].call, 68);
  EXPECT_EQ(lead.radio[0].value, 0);

  BvrBrain& quiet = Lead(20.0f, 2);
  // Lead() does not return the receiver it fits, so it is looked up again to silence it.
  static_cast<FakeRwr*>(Aircraft(0)->FindSensor(SimSensor::kRWR))->emitter = nullptr;
  quiet.RunBvrProfile(18);
  EXPECT_EQ(quiet.bvrTactic, 0);
  EXPECT_EQ(quiet.bvrTacticTime, 120000u);
  EXPECT_EQ(quiet.bvrStep, 0);

  BvrBrain& unarmed = Lead(20.0f, 2);
  unarmed.weaponRMax = 6000.0f;  // over friendly ground without long weapons: back to the route
  unarmed.RunBvrProfile(18);
  EXPECT_EQ(unarmed.bvrTactic, 0);
  EXPECT_EQ(unarmed.bvrStep, 0);

  BvrBrain& far = Lead(23.0f, 2);  // beyond the DOR (22 nm)
  far.RunBvrProfile(18);
  EXPECT_EQ(far.bvrStep, 0);

  // Lead() prepares slot 0, so the element lead needs a flight of its own. It gets no emitter and
  // still follows with tactic 1.
  MakeFlight(2);
  BvrBrain& element = Engaged(1, 20.0f, 12.0f, 10.0f);
  element.RunBvrProfile(18);
  EXPECT_EQ(element.bvrTactic, 1);
  EXPECT_EQ(element.bvrTacticTime, 110000u);
}

TEST_F(DefensiveTest, TheSecondPlanEndsTheBeamOnAnAspectChangeOrDragsOrBeamsByTheGround) {
  const struct {
    const char* name;
    float rangeNm;
    float aspectChange;
    bool front;
    float frontDistance, frontBearing;
    int wantTactic, wantStep;
    // The radio value expected: 0 goes with the beam, 3 with the drag, and -1 stands for no call.
    int wantCall;
  } rows[] = {
      {"2.5 degrees at 1 nm is not enough", 1.0f, 0.043f, false, 0.0f, 0.0f, 13, 2, 0},
      {"2.6 degrees at 1 nm ends the beam", 1.0f, 0.0454f, false, 0.0f, 0.0f, 0, 0, -1},
      {"0.3 degrees at 10 nm ends it", 10.0f, 0.0052f, false, 0.0f, 0.0f, 0, 0, -1},
      {"inside the MAR: beam on", 10.0f, 0.0f, true, 2.0f, 0.0f, 13, 2, 0},
      {"outside the MAR near the front: drag", 15.0f, 0.0f, true, 2.0f, 2.0f, 6, 3, 3},
      {"the front away from the bandit: drag", 15.0f, 0.0f, true, 30.0f, 3.0f, 6, 3, 3},
      {"the front towards the bandit: beam", 15.0f, 0.0f, true, 30.0f, 0.1f, 13, 2, 0},
      {"no front line: beam", 15.0f, 0.0f, false, 0.0f, 0.0f, 13, 2, 0},
  };
  for (const auto& row : rows) {
    BvrBrain& lead = Lead(row.rangeNm, 1);
    // The bandit lies north flying south: the flight lies off its nose, due south of it.
    lead.targetEntry->LocalData()->azFrom = 0.0f;
    lead.defensiveAspect = 2.0f;
    lead.targetEntry->LocalData()->ataFrom = 2.0f + row.aspectChange;
    // The bearing is in radians and the bandit lies north, at 0. So 0.1 puts the front in the
    // bandit's direction and gives the beam, while 3.0, nearly south, gives the drag.
    lead.hasFront = row.front, lead.frontDistance = row.frontDistance, lead.frontBearing = row.frontBearing;
    lead.RunBvrProfile(18);
    EXPECT_EQ(lead.bvrTactic, row.wantTactic) << row.name;
    EXPECT_EQ(lead.bvrStep, row.wantStep) << row.name;
    if (row.wantCall < 0) {
      EXPECT_TRUE(lead.radio.empty()) << row.name;
    } else {
      ASSERT_EQ(lead.radio.size(), 1u) << row.name;
      EXPECT_EQ(lead.radio[0].value, row.wantCall) << row.name;
    }
  }
}

// Nine tenths of 12 nm is 10.8 nm, so at 11 nm the drag goes on for another 30 s, and at 10 nm the
// lead turns to the beam.
TEST_F(DefensiveTest, TheDragHoldsToNineTenthsOfTheMarAndEachCallIsMadeOnChange) {
  BvrBrain& lead = Lead(11.0f, 3);  // 11 nm of a 12 nm MAR
  // The value of the drag call. As the new call would be the same, nothing may be sent; the later
  // beam, value 0, differs and is called.
  lead.lastDefensiveCall = 3;
  lead.RunBvrProfile(18);
  EXPECT_EQ(lead.bvrTactic, 6);
  EXPECT_EQ(lead.bvrTacticTime, 130000u);
  EXPECT_TRUE(lead.radio.empty()) << "already called the drag";
  lead.targetEntry->LocalData()->range = 10.0f * kNm;
  // Profile 18 keeps its tactic while the duration runs, so the 30 s must be cleared for the new
  // range to take effect.
  lead.bvrTacticTime = 0;
  lead.RunBvrProfile(18);
  EXPECT_EQ(lead.bvrTactic, 13);
  ASSERT_EQ(lead.radio.size(), 1u);
  EXPECT_EQ(lead.radio[0].value, 0);
}

}  // namespace
}  // namespace simtest

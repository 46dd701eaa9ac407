// The BVR frame on a fake clock: the state word both ways and its broadcast cadence, the re-plan
// on a changed target, the flight model by range, the fixed tactic, the spiked beam, the spike and
// hot-nose states, the target tally, and the track-point flying with its speed codes, fuel caps and
// drag afterburner timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BvrTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;

// The step lies in bits 0-3, the side from bit 4, the tactic in bits 8-12, the spike time in bits
// 13-16, the hot nose in bit 17 and the spike in bit 18. The spike time travels in units of four
// seconds, rounded down and held at 15: 59 s is sent as 14 and comes back as 56, 70 s comes back
// as 60.
TEST(BvrStateWordTest, TheWordPacksAndUnpacksEveryField) {
  const struct {
    BvrStateFields fields;
    uint32_t word;
    // Kept apart from the packed seconds because of that rounding: below the cap, a receiver may
    // read up to three seconds too few.
    int spikeBack;
  } rows[] = {
      {{0, 0, 0, 0, false, false}, 0u, 0},
      {{3, 2, 13, 8, false, true}, 3u | 2u << 4 | 13u << 8 | 2u << 13 | 1u << 18, 8},
      {{15, 4, 18, 59, true, false}, 15u | 4u << 4 | 18u << 8 | 14u << 13 | 1u << 17, 56},
      {{1, 1, 6, 70, true, true}, 1u | 1u << 4 | 6u << 8 | 15u << 13 | 3u << 17, 60},  // 70 s is reported as 15
      {{17, 0, 5, 3, false, false}, 1u | 5u << 8, 0},  // only the step's low four bits
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PackBvrState(row.fields), row.word);
    const BvrStateFields back = UnpackBvrState(row.word);
    // A step of 17 keeps its low four bits and returns as 1, without spilling into the side.
    EXPECT_EQ(back.step, row.fields.step & 0xF);
    EXPECT_EQ(back.side, row.fields.side);
    EXPECT_EQ(back.tactic, row.fields.tactic);
    EXPECT_EQ(back.spikeSeconds, row.spikeBack);
    EXPECT_EQ(back.hotNose, row.fields.hotNose);
    EXPECT_EQ(back.spiked, row.fields.spiked);
  }
  EXPECT_EQ(UnpackBvrState(0xFFFFFFFFu).tactic, 31) << "bits 19-31 are ignored";
}

// Most tests here run whole frames through BvrEngage. The configuration globals that some of them
// set are put back afterwards, since a fixed tactic or profile would change the frames of later
// tests.
class BvrFrameTest : public BvrTest {
 protected:
  void SetUp() override {
    BvrTest::SetUp();
    savedFixedTactic_ = g_nFixedTactic;
    savedFixedProfile_ = g_nFixedProfile;
    savedDragTimer_ = g_nDragAbTimer;
    savedLabels_ = g_nShowDebugLabels;
  }
  void TearDown() override {
    g_nFixedTactic = savedFixedTactic_;
    g_nFixedProfile = savedFixedProfile_;
    g_nDragAbTimer = savedDragTimer_;
    g_nShowDebugLabels = savedLabels_;
    BvrTest::TearDown();
  }
  // Every brain's record of the flight lead shows the profile.
  void LeadProfile(int profile) {
    // Each brain has its own copy of the flight records, so the lead's profile must be written
    // into each of them; the wingman reads it from there. Slots without a brain are null.
    for (BvrBrain* brain : brains_) {
      if (brain != nullptr) brain->flightRecord[0].bvrProfile = profile;
    }
    Brain(0).bvrCurrProfile = profile;
    for (BvrBrain* brain : brains_) {
      // A lead without missiles would turn defensive and replace the profile just set.
      if (brain != nullptr) brain->numAim120 = 2;
    }
  }
  int savedFixedTactic_ = -1, savedFixedProfile_ = -1, savedDragTimer_ = 30, savedLabels_ = 0;
};

// bvrAltitude serves as the sign that a frame ran: it stays 0 while there is no target or
// pullupFlag is set, and takes the aircraft's height in the first full frame. Heights are negative
// upwards.
TEST_F(BvrFrameTest, NothingIsDoneWithoutATargetOrWhilePullingUp) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  lead.BvrEngage();
  EXPECT_EQ(lead.bvrAltitude, 0.0f);
  AircraftClass* bandit = Bandit(200000.0f, 0.0f, -20000.0f);
  Target(lead, bandit, 200000.0f);
  lead.pullupFlag = 1;
  lead.BvrEngage();
  EXPECT_EQ(lead.bvrAltitude, 0.0f);
  EXPECT_TRUE(lead.sent.empty());
  lead.pullupFlag = 0;
  lead.BvrEngage();
  EXPECT_FLOAT_EQ(lead.bvrAltitude, -20000.0f) << "no kept altitude: the aircraft's own";
}

// With two aircraft, each is the other's partner P and the W role is empty. Both read profile 1
// from their record of the lead, but the handler gives the lead tactic 4 and the element lead
// tactic 1 for 5 s.
TEST_F(BvrFrameTest, ATwoShipsWingmanIsAnElementLeadAndRunsTheLeadsProfile) {
  MakeFlight(2);
  AircraftClass* bandit = Bandit(200000.0f, 0.0f, -20000.0f);
  LeadProfile(1);  // lvl1a: the lead pursues, the element lead follows in formation
  for (int slot = 0; slot < 2; ++slot) Target(Brain(slot), bandit, 200000.0f);
  BvrBrain& wing = Brain(1);
  EXPECT_FALSE(wing.bvrLead);
  EXPECT_TRUE(wing.bvrElementLead);
  EXPECT_EQ(wing.Roles().p, Aircraft(0));
  EXPECT_EQ(wing.Roles().w, nullptr);
  EXPECT_EQ(Brain(0).Roles().p, Aircraft(1));
  Brain(0).BvrEngage();
  wing.BvrEngage();
  EXPECT_EQ(Brain(0).bvrTactic, 4);
  EXPECT_EQ(wing.bvrTactic, 1);
  EXPECT_EQ(wing.bvrTacticTime, 105000u);
}

// A change of target alone is no reason to plan again; the new one must also differ enough in ata,
// aspect or range. The rows show 50 degrees (0.8727 rad) and 6 nm as enough and 4 nm as too
// little.
TEST_F(BvrFrameTest, ANewTargetFarFromTheOldOneAsksTheLeadToReplan) {
  MakeFlight(2);
  LeadProfile(1);
  Brain(0).numAim120 = 2;
  const struct {
    const char* name;
    float ata, ataFrom, rangeNm;
    bool replan;
  } rows[] = {
      {"same picture", 0.1f, 0.2f, 30.0f, false},
      {"ata by 50 degrees", 0.1f + 0.8727f, 0.2f, 30.0f, true},
      {"aspect by 50 degrees", 0.1f, 0.2f + 0.8727f, 30.0f, true},
      {"6 nm further", 0.1f, 0.2f, 36.0f, true},
      {"4 nm further", 0.1f, 0.2f, 34.0f, false},
  };
  for (const auto& row : rows) {
    BvrBrain& lead = Brain(0);
    // Target() is called twice: the entry from the first call becomes lastTarget below, and the
    // second call sets the one now engaged.
    SimTargetEntry* old = Target(lead, Bandit(182000.0f, 0.0f, -20000.0f), 30.0f * kNm, 0.1f, 0.2f);
    Target(lead, Bandit(182000.0f, 5000.0f, -20000.0f), row.rangeNm * kNm, row.ata, row.ataFrom);
    lead.lastTarget = old;
    lead.bvrReplan = false;
    // The 3 is a marker. A re-plan shows either as a changed step or as bvrReplan being set, and
    // the check accepts both.
    lead.bvrStep = 3;
    lead.bvrTacticTime = gSimElapsedMs + 60000;  // only the change re-plans
    // The profile in the record is taken as it is: a replan only marks the choice.
    lead.flightRecord[0].bvrProfile = 12;
    lead.BvrEngage();
    EXPECT_EQ(lead.bvrStep != 3 || lead.bvrReplan, row.replan) << row.name;
  }
}

// Between the switch points the model in use stays: at 11 nm a simple model remains simple and a
// full one full, while 9 nm brings the full and 13 nm the simple model. Without this gap a target
// near a single limit could switch the model back and forth.
TEST_F(BvrFrameTest, TheFlightModelFollowsTheRangeWithHysteresisAndAnOrderFliesTheFullModel) {
  MakeFlight(2);
  LeadProfile(1);
  BvrBrain& lead = Brain(0);
  AirframeClass* af = lead.airframe;
  const struct {
    int before;
    float rangeNm;
    bool order;
    int after;
  } rows[] = {
      {AirframeClass::kSimpleModel, 9.0f, false, AirframeClass::kFullModel},
      {AirframeClass::kSimpleModel, 11.0f, false, AirframeClass::kSimpleModel},
      {AirframeClass::kFullModel, 11.0f, false, AirframeClass::kFullModel},
      {AirframeClass::kFullModel, 13.0f, false, AirframeClass::kSimpleModel},
      {AirframeClass::kSimpleModel, 40.0f, true, AirframeClass::kFullModel},
  };
  for (const auto& row : rows) {
    Target(lead, Bandit(row.rangeNm * kNm, 0.0f, -20000.0f), row.rangeNm * kNm);
    // Sets the side from which the hysteresis is entered; the two 11 nm rows differ in nothing
    // else.
    af->SetModelKind(row.before);
    lead.orderActive = row.order;
    lead.bvrTactic = 4;
    lead.bvrTacticTime = gSimElapsedMs + 60000;
    lead.BvrEngage();
    EXPECT_EQ(af->modelKind, row.after) << row.rangeNm << " nm";
  }
}

// A setting with 100 added gives way to the lead's defensive profile: 106 flies tactic 6 under
// profile 1 but leaves the running tactic 4 under 18. A plain 7 is flown under both.
TEST_F(BvrFrameTest, AFixedTacticIsFlownUnlessTheLeadIsDefensive) {
  MakeFlight(2);
  LeadProfile(1);
  BvrBrain& lead = Brain(0);
  Target(lead, Bandit(200000.0f, 0.0f, -20000.0f), 200000.0f);
  const struct {
    int fixed;
    int leadProfile;
    int want;
  } rows[] = {{7, 1, 7}, {106, 1, 6}, {106, 18, 4}, {7, 18, 7}};
  for (const auto& row : rows) {
    g_nFixedTactic = row.fixed;
    lead.flightRecord[0].bvrProfile = row.leadProfile;
    lead.bvrCurrProfile = row.leadProfile;
    // Set again in each row, since the row before has left its fixed tactic here.
    lead.bvrTactic = 4;
    lead.bvrTacticTime = gSimElapsedMs + 60000;
    lead.BvrEngage();
    EXPECT_EQ(lead.bvrTactic, row.want) << row.fixed << " under " << row.leadProfile;
  }
}

// Two intervals are at work, both counted from the last send: 4 s for a changed word, 2 s for a
// changed profile. The send at 104100 restarts them, so profile 12 waits at 106000 (1.9 s) and
// goes out at 106200 (2.1 s).
TEST_F(BvrFrameTest, TheStateWordIsBroadcastOnlyWhenChangedAndAtItsCadence) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  Target(lead, Bandit(200000.0f, 0.0f, -20000.0f), 200000.0f);
  lead.bvrCurrProfile = 5;
  lead.bvrTactic = 4;
  // Far beyond the last frame, so that the word changes by the test's hand and not by a new plan.
  lead.bvrTacticTime = 900000;
  lead.flightRecord[0].bvrProfile = 5;
  lead.bvrStateSendTime = 100000;
  const struct {
    uint32_t at;
    int profile;
    int step;
    bool sent;
  } frames[] = {
      {101000, 5, 0, false},  // nothing within 4 s
      {103900, 5, 2, false},  // a changed word waits for the 4 s
      {104100, 5, 2, true},
      {105000, 12, 2, false},  // a new profile waits 2 s since the last send
      {106000, 12, 2, false},
      {106200, 12, 2, true},
      {110100, 12, 2, false},
      {110300, 12, 2, false},  // 4 s on, but nothing changed
  };
  for (const auto& frame : frames) {
    At(frame.at);
    // Empties the list of sent messages, so that a count of 1 belongs to this frame.
    lead.Forget();
    lead.bvrCurrProfile = frame.profile;
    lead.bvrStep = frame.step;
    lead.BvrEngage();
    ASSERT_EQ(lead.sent.size(), frame.sent ? 1u : 0u) << frame.at;
    if (!frame.sent) continue;
    EXPECT_EQ(lead.sent[0].extent, 5);
    EXPECT_EQ(lead.sent[0].command, DigitalBrain::BvrProfileCommand(frame.profile));
    // The word travels in the message's target number. The sender also writes the word and the
    // profile into its own record 0, which keeps its view equal to what it sent.
    EXPECT_EQ(lead.sent[0].target.num, lead.BvrStateWord());
    EXPECT_EQ(static_cast<uint32_t>(lead.flightRecord[0].profileArgument), lead.BvrStateWord());
    EXPECT_EQ(lead.flightRecord[0].bvrProfile, frame.profile);
  }
  // The commands do not simply follow the profile numbers: 1, 4 and 7 map to 95, 96 and 97, then 2
  // and 5 to 98 and 99. From profile 9 on, the rows show the profile plus 94, as 9 gives 103 and
  // 20 gives 114. Adding a fixed offset would thus be wrong for some low numbers.
  const struct {
    int profile;
    const char* name;
    uint32_t command;
  } commands[] = {{0, "none", 94},       {1, "lvl1a", 95},      {4, "lvl2a", 96},   {7, "lvl3a", 97},
                  {2, "lvl1b", 98},      {5, "lvl2b", 99},      {9, "lvl3c", 103},  {10, "beamdeploy", 104},
                  {18, "defensive", 112}, {20, "PEscort", 114}};
  for (const auto& row : commands) {
    EXPECT_EQ(DigitalBrain::BvrProfileCommand(row.profile), row.command) << row.name;
    EXPECT_STREQ(DigitalBrain::BvrProfileName(row.profile), row.name);
  }
}

TEST_F(BvrFrameTest, TheLabelShowsTheLeadsProfileTheStepTacticSideAndTime) {
  MakeFlight(2);
  g_nShowDebugLabels = 0x8;
  LeadProfile(5);
  BvrBrain& wing = Brain(1);
  // 0.5236 rad is the 30 degrees that the label must show.
  Target(wing, Bandit(200000.0f, 0.0f, -20000.0f), 200000.0f, 0.5236f);
  wing.bvrTactic = 7;
  wing.bvrStep = 1;
  // 12.5 s ahead of the clock at 100000; the label cuts this to 12 whole seconds.
  wing.bvrTacticTime = 112500;
  BvrLabelDrawable drawable;
  drawable.label = "Doing BVR";
  Aircraft(1)->SetDrawable(&drawable);
  wing.BvrEngage();
  // The drawable is a local variable of this test, so the aircraft must let go of it before the
  // function ends and tear-down runs.
  Aircraft(1)->SetDrawable(nullptr);
  const std::string label = drawable.label;
  // Searching backwards from position 0 can match at the very start and nowhere else, which makes
  // this a test for the prefix.
  EXPECT_EQ(label.rfind("Doing BVR lvl2b:", 0), 0u) << label;
  EXPECT_NE(label.find("lvl2b:1 - BvrCrank:"), std::string::npos) << label;
  EXPECT_NE(label.find(" 12 sec 30 deg"), std::string::npos) << label;
}

// A spike, a skill of 3 and a range below half the MAR must come together. At 150000 ft, nearly 25
// nm, the lead flies the wall; at 12000 ft, about 2 nm against a limit of 11, it beams; with skill
// 2 it goes back to the wall's tactic.
TEST_F(BvrFrameTest, ASpikedSkilledPilotInsideHalfTheMarBeamsAndCallsItOnce) {
  MakeFlight(2);
  LeadProfile(12);  // wall: the lead pursues for 10 s
  BvrBrain& lead = Brain(0);
  AircraftClass* bandit = Bandit(150000.0f, 0.0f, -20000.0f);
  Target(lead, bandit, 150000.0f);
  GiveRwr(Aircraft(0))->emitter = bandit;
  lead.skillLevel = 3;
  lead.BvrEngage();  // unidentified at 20000 ft: a 22 nm MAR, and 150000 ft lies beyond half of it
  EXPECT_EQ(lead.bvrTactic, 4);
  Target(lead, bandit, 12000.0f);
  lead.BvrPlan();
  EXPECT_EQ(lead.bvrTactic, 13);
  // The next evaluation is set 25 s ahead while the beam lasts. The last plan below, which no
  // longer beams, clears it to 0.
  EXPECT_EQ(lead.bvrReevalTime, 100000u + 25000u);
  ASSERT_EQ(lead.radio.size(), 1u);
  EXPECT_EQ(lead.radio[0].call, 68);
  EXPECT_EQ(lead.radio[0].value, 0);
  EXPECT_EQ(lead.radio[0].data[0], 0);
  lead.BvrPlan();
  EXPECT_EQ(lead.radio.size(), 1u) << "the beam call is made once";
  lead.skillLevel = 2;
  lead.BvrPlan();
  EXPECT_EQ(lead.bvrTactic, 4);
  EXPECT_EQ(lead.bvrReevalTime, 0u);
}

// The mask adds 8 for the own receiver, 4 for W, 2 for P and 1 for Q. spikeSeconds is the own
// count and spikeTime the longest in the flight: W's 40 s beat the own 12.
TEST_F(BvrFrameTest, TheSpikeStateCountsTheLockAndTakesTheFlightsReports) {
  MakeFlight(4);
  BvrBrain& lead = Brain(0);
  AircraftClass* bandit = Bandit(100000.0f, 0.0f, -20000.0f);
  Target(lead, bandit, 100000.0f, 0.0f, 1.5f);
  FakeRwr* rwr = GiveRwr(Aircraft(0));
  EXPECT_EQ(lead.SpikeState(), 0);
  rwr->emitter = bandit;
  EXPECT_EQ(lead.SpikeState(), 8);
  // The count began with the call at 100000, so 12.4 s later it stands at 12 whole seconds.
  // SpikeState does the counting and must be called before the fields are read.
  At(112400);
  lead.SpikeState();
  EXPECT_EQ(lead.spikeSeconds, 12);
  EXPECT_EQ(lead.spikeTime, 12);
  Report(1, PackBvrState({0, 0, 0, 40, false, true}));  // W: spiked 40 s
  Report(2, PackBvrState({0, 0, 0, 0, false, true}));   // P
  EXPECT_EQ(lead.SpikeState(), 8 + 4 + 2);
  EXPECT_EQ(lead.spikeTime, 40);
  Report(3, PackBvrState({0, 0, 0, 0, false, true}));  // Q
  // Losing the own emitter ends the own count at once but leaves the reports: 4 + 2 + 1 = 7.
  rwr->emitter = nullptr;
  EXPECT_EQ(lead.SpikeState(), 7);
  EXPECT_EQ(lead.spikeSeconds, 0);
  EXPECT_FALSE(lead.bvrSpiked);
  // The role table: W, P, Q of the element lead of a four-ship.
  EXPECT_EQ(Brain(2).Roles().w, Aircraft(3));
  EXPECT_EQ(Brain(2).Roles().p, Aircraft(0));
  EXPECT_EQ(Brain(2).Roles().q, Aircraft(1));
  EXPECT_EQ(Brain(1).Roles().p, nullptr);
}

// With the nose hot on the lead and on W, bit 16 still needs an identified target and its radar
// tracking. The test first lacks the one, then the other, and gets 0 both times.
TEST_F(BvrFrameTest, AnIdentifiedTargetsTrackingRadarOnAHotFlightAddsTheLockBit) {
  MakeFlight(4);
  BvrBrain& lead = Brain(0);
  auto* enemy = new FlightClass(flightType_, nullptr, nullptr);
  enemy->SetOwner(2);
  ASSERT_EQ(vuDatabase->SilentInsert(enemy), 1);
  // Being spotted is recorded on the flight, so the bandit must be built as a member of one.
  SimInitData data = StartData(100000.0f, 0.0f, -20000.0f);
  data.campaignUnit = enemy;
  AircraftClass* bandit = NewAircraft(1, &data);
  FakeTrackRadar* radar = GiveRadar(bandit);
  radar->tracking = true;
  Target(lead, bandit, 100000.0f, 0.0f, 0.1f);  // nose hot on us
  Report(1, PackBvrState({0, 0, 0, 0, true, false}));
  lead.hotNoseSince = 1;  // the hot nose has held long enough
  EXPECT_EQ(lead.SpikeState(), 0) << "not identified";
  enemy->SetSpotted(Aircraft(0)->GetTeam(), 1, true);
  EXPECT_EQ(lead.SpikeState(), 16);
  radar->tracking = false;
  EXPECT_EQ(lead.SpikeState(), 0);
}

// The first hot call stores its time, and the count stays 0 until the wait is over: at skill 4 the
// call at 4500 ms gives 0 and the one at 5000 ms gives 1.
TEST_F(BvrFrameTest, TheHotNoseCountWaitsOneSecondPerSkillLevelPlusOne) {
  MakeFlight(2);
  const struct {
    int skill;
    uint32_t firstNonZero;
  } rows[] = {{4, 5000}, {0, 1000}};
  for (const auto& row : rows) {
    BvrBrain& lead = Brain(0);
    lead.skillLevel = row.skill;
    lead.hotNoseSince = 0;
    Target(lead, Bandit(100000.0f, 0.0f, -20000.0f), 100000.0f, 0.0f, 0.2f);
    for (uint32_t t = 0; t <= row.firstNonZero; t += 500) {
      At(200000 + t);
      EXPECT_EQ(lead.HotNoseCount(), t < row.firstNonZero ? 0 : 1) << row.skill << " at " << t;
    }
    lead.targetEntry->LocalData()->ataFrom = 2.0f;
    EXPECT_EQ(lead.HotNoseCount(), 0);
    EXPECT_EQ(lead.hotNoseSince, 0u) << "a cold nose restarts the wait";
  }
}

// The rows fit the number of different targets in the flight plus one: the lead's a, alone or
// shared with W, gives 2, and a together with b gives 3 however many members hold them.
TEST_F(BvrFrameTest, TheTargetTallyCountsTheFlightsTargets) {
  MakeFlight(4);
  BvrBrain& lead = Brain(0);
  AircraftClass* a = Bandit(100000.0f, 0.0f, -20000.0f);
  AircraftClass* b = Bandit(100000.0f, 9000.0f, -20000.0f);
  Target(lead, a, 100000.0f);
  const struct {
    VuEntity* w;
    VuEntity* p;
    VuEntity* q;
    int want;
  } rows[] = {{nullptr, nullptr, nullptr, 2}, {a, nullptr, nullptr, 2}, {a, a, b, 3}, {b, b, nullptr, 3}, {b, a, a, 3}};
  for (const auto& row : rows) {
    lead.flightRecord[1].airTarget = row.w;
    lead.flightRecord[2].airTarget = row.p;
    lead.flightRecord[3].airTarget = row.q;
    EXPECT_EQ(lead.TargetTally(), row.want);
  }
  for (auto& record : lead.flightRecord) record.airTarget = nullptr;
}

// A kept height of 2000 ft is held although the target flies at 20000. With 20000 kept, the aim is
// 4000 ft above the target but not below the aircraft's own height: from 18000 ft it is 24000,
// from 30000 ft it stays 30000.
TEST_F(BvrFrameTest, PursuitHoldsALowKeptAltitudeAndClimbsAboveAHighTarget) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  const struct {
    float kept, own, target, want;
  } rows[] = {
      {-2000.0f, -2000.0f, -20000.0f, -2000.0f},
      {-20000.0f, -18000.0f, -20000.0f, -24000.0f},  // 4000 ft above the target
      {-20000.0f, -30000.0f, -20000.0f, -30000.0f},  // never descending
  };
  for (const auto& row : rows) {
    Aircraft(0)->SetPosition(0.0, 0.0, row.own);
    Target(lead, Bandit(100000.0f, 0.0f, row.target), 100000.0f);
    lead.bvrAltitude = row.kept;
    lead.BvrPursuit();
    EXPECT_FLOAT_EQ(lead.trackZ, row.want) << row.kept;
    EXPECT_EQ(lead.bvrSide, 1);
    EXPECT_FLOAT_EQ(lead.trackX, 100000.0f);
  }
}

// The codes stand for speeds that depend on the airframe, and a low-fuel state then limits an
// increase over the 400 kt flown now. Fumes allow none; bingo and joker refuse small ones, 80 and
// 40 kt here, but pass 120 and 60. Slowing down is let through, as 350 at joker.
TEST_F(BvrFrameTest, TheSpeedCodesAndTheFuelStatesSetTheSpeedFlown) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  AirframeClass* af = lead.airframe;
  af->SetModelKind(AirframeClass::kFullModel);
  Aircraft(0)->SetKias(400.0f);
  // Read from the airframe, so that the expectation follows its data instead of a fixed number.
  const float reference = af->CalcReferenceSpeed(0);
  const struct {
    float code;
    uint32_t fuel;
    float want;
  } rows[] = {
      {500.0f, 0, 500.0f},
      {DigitalBrain::kSpeedReferencePlus, 0, 1.05f * reference},
      {DigitalBrain::kSpeedMax, 0, af->maxVcas},
      {DigitalBrain::kSpeedReference, 0, reference},
      {500.0f, DigitalBrain::kFumes, 400.0f},
      {300.0f, DigitalBrain::kFumes, 300.0f},
      {480.0f, DigitalBrain::kBingo, 400.0f},  // less than 100 kt more: held
      {520.0f, DigitalBrain::kBingo, 520.0f},
      {440.0f, DigitalBrain::kJoker, 400.0f},  // less than 50 kt more: held
      {460.0f, DigitalBrain::kJoker, 460.0f},
      {350.0f, DigitalBrain::kJoker, 350.0f},
  };
  for (const auto& row : rows) {
    lead.Forget();
    lead.atcFlags = row.fuel;
    // Cleared so that bit 0, which FlyBvrTrackPoint must set, comes from this row's call.
    lead.requestWord = 0;
    lead.FlyBvrTrackPoint(row.code);
    ASSERT_EQ(lead.speeds.size(), 1u);
    EXPECT_NEAR(lead.speeds[0], row.want, 0.05f) << row.code << " fuel " << row.fuel;
    EXPECT_EQ(lead.requestWord & 1u, 1u);
  }
}

// The first drag call arms the timer 30 s ahead. From 130000 on the throttle is 0.999, just below
// 1.0 and so without afterburner. Another speed code disarms the timer, and the drag at 132000
// therefore gets a new period up to 162000.
TEST_F(BvrFrameTest, ALongDragLosesTheAfterburnerAndAnotherSpeedDisarmsTheTimer) {
  MakeFlight(2);
  g_nDragAbTimer = 30;
  BvrBrain& lead = Brain(0);
  lead.scriptedThrottle = 1.5f;
  const struct {
    uint32_t at;
    float code;
    float wantThrottle;
  } frames[] = {
      {100000, DigitalBrain::kSpeedDrag, 1.5f},  // armed to 130000
      {129900, DigitalBrain::kSpeedDrag, 1.5f},
      {130000, DigitalBrain::kSpeedDrag, 0.999f},
      {131000, DigitalBrain::kSpeedMax, 1.5f},  // disarms
      {132000, DigitalBrain::kSpeedDrag, 1.5f},  // a new period
      {161900, DigitalBrain::kSpeedDrag, 1.5f},
      {162000, DigitalBrain::kSpeedDrag, 0.999f},
  };
  for (const auto& frame : frames) {
    At(frame.at);
    lead.FlyBvrTrackPoint(frame.code);
    EXPECT_FLOAT_EQ(lead.throtl, frame.wantThrottle) << frame.at;
  }
  g_nDragAbTimer = 0;
  // The frames above left the timer armed, so it is cleared to show that the drag call does not
  // arm it again.
  lead.dragAbTime = 0;
  At(500000);
  lead.FlyBvrTrackPoint(DigitalBrain::kSpeedDrag);
  EXPECT_EQ(lead.dragAbTime, 0u) << "no timer set: the drag keeps its afterburner";
}

// While the target itself is the emitter, chaff falls every 1.5 s: seven calls in 3 s release
// three. When another aircraft is the emitter no chaff is added, and a new evaluation is set 3 s
// ahead, here from 120000 to 123000.
TEST_F(BvrFrameTest, TheBeamDropsChaffWhileTheTargetLocksAndReevaluatesWhenAnotherDoes) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  AircraftClass* bandit = Bandit(0.0f, 100000.0f, -20000.0f);  // due east, so the beam runs north or south
  Target(lead, bandit, 100000.0f);
  Aircraft(0)->SetYPR(0.0f, 0.0f, 0.0f);  // heading north: on the beam to the left
  FakeRwr* rwr = GiveRwr(Aircraft(0));
  rwr->emitter = bandit;
  lead.bvrAltitude = -15000.0f;
  for (uint32_t t = 100000; t <= 103000; t += 500) {
    At(t);
    lead.BvrBeam(0, false);
  }
  EXPECT_EQ(lead.chaff, 3) << "at 100000, 101500 and 103000";
  EXPECT_EQ(lead.bvrSide, 4);
  EXPECT_FLOAT_EQ(lead.trackZ, -15000.0f);
  EXPECT_EQ(lead.bvrReevalTime, 0u);
  // The wingman's aircraft merely serves as an emitter that is not the target.
  rwr->emitter = Aircraft(1);
  lead.skillLevel = 2;
  lead.bvrTacticTime = 200000;
  // The check has its own interval, so its time is cleared to let the call at 120000 look.
  lead.beamCheckTime = 0;
  At(120000);
  lead.BvrBeam(0, false);
  EXPECT_EQ(lead.bvrReevalTime, 123000u);
  EXPECT_EQ(lead.chaff, 3);
  // Cleared to show that the call at 125000, 5 s after the last check, does not set it again.
  lead.bvrReevalTime = 0;
  At(125000);
  lead.BvrBeam(0, false);
  EXPECT_EQ(lead.bvrReevalTime, 0u) << "checked every 15 s at most";
}

TEST_F(BvrFrameTest, ACrankWithoutARadarRecordFliesTheCrankAngleItself) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  Target(lead, Bandit(100000.0f, 0.0f, -20000.0f), 100000.0f, 0.0f, 0.0f, 0.1f);
  lead.BvrCrank(2, 0.7853981f);
  // The aircraft stands at the origin and the target due north, so the angle of the track point is
  // also the angle off the target. Side 2 turns towards positive y, the east.
  EXPECT_NEAR(std::atan2(lead.trackY, lead.trackX), 0.7853981f, 1e-4f);
  FakeTrackRadar* radar = GiveRadar(Aircraft(0));
  lead.BvrCrank(2, 0.7853981f);
  EXPECT_NEAR(std::atan2(lead.trackY, lead.trackX), 0.7853981f, 1e-4f) << "a radar without a record";
  radar->azimuthLimit = 0.5f;
  lead.BvrCrank(2, 0.7853981f);
  EXPECT_NEAR(std::atan2(lead.trackY, lead.trackX), 0.475f, 1e-4f);
}

}  // namespace
}  // namespace simtest

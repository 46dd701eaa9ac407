// A team's ground action: the initiative that opens an offensive and its kind, the objective it
// takes, the enemy's answering defence and the reserves on both sides, the rest between actions,
// and the ends: a spent strength, a defence outliving the offensive it answered, and the initiative
// floor of the new initiative rules.
#include <gtest/gtest.h>

#include "ObjectiveWorld.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "vortlib/entities/VortanLists.h"

namespace {

// The clock stands 20 minutes past the hour, so the cut to the full hour shows: 12:20 plus 50
// minutes is 13:10, and the expected start is 13:00.
constexpr CampaignTime kNow = 12 * kCampaignHour + 20 * kCampaignMinute;  // the test's clock

// Team 1 plans, team 2 is its enemy and team 3 its ally. All three are active and begin with an
// empty ground action, and the fixture fills in ratings for team 1 only.
class GroundActionTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // The planning inputs are global, and planning under the new initiative rules writes to them
    // itself, so the whole struct is copied here and put back in TearDown.
    saved_ = gCampAIInputs;
    gCampAIInputs.MinCounterAttackInitiative = 45;
    gCampAIInputs.MinFullOffensiveInitiative = 65;
    // The preparation time is in milliseconds, while the rate and the timeout below are in hours:
    // 8 hours of rest after an action, 24 hours until a running one is due to end.
    gCampAIInputs.ActionPrepTime = 50 * 60000;
    gCampAIInputs.ActionRate = 8;
    gCampAIInputs.ActionTimeOut = 24;
    gCampAIInputs.StartOffBonusSup = 3000;
    gCampAIInputs.StartOffBonusFuel = 2000;
    gCampAIInputs.StartOffBonusRepl = 500;
    gCampAIInputs.NewInitiativePoints = 0;
    for (uint8_t team = 1; team <= 3; ++team) {
      TeamInfo[team]->SetFlags(TeamFlag::active);
      TeamInfo[team]->Data().groundAction = TeamGroundAction{};
    }
    TheCampaign.SetCurrentTime(kNow);
    // Red's town is wanted most, its bridge less; blue's own town, wanted more still, is off the front.
    wanted_ = AddPrimary(30, 30, 2);
    lesser_ = AddPrimary(40, 30, 2);
    own_ = AddPrimary(10, 10, 1);
    RebuildPrimaryObjectiveRecords();
    FindPrimaryObjectiveData(wanted_)->groundPriority[1] = 80;
    FindPrimaryObjectiveData(lesser_)->groundPriority[1] = 60;
    FindPrimaryObjectiveData(own_)->groundPriority[1] = 90;
  }
  void TearDown() override {
    gCampAIInputs = saved_;
    FreePrimaryObjectiveData();
    ObjectiveWorldTest::TearDown();
  }
  static TeamData& Team(int number) { return TeamInfo[number]->Data(); }

  CampAIInputs saved_;
  TestCampEntity* wanted_ = nullptr;
  TestCampEntity* lesser_ = nullptr;
  TestCampEntity* own_ = nullptr;
};

TEST_F(GroundActionTest, TheInitiativeDecidesWhetherAndHowHardTheTeamAttacks) {
  struct Case {
    int16_t initiative;
    uint8_t type;
  };
  for (const Case c : {Case{44, GroundAction::none}, Case{45, GroundAction::offensive}, Case{64, GroundAction::offensive},
                       Case{65, GroundAction::fullOffensive}}) {
    // Without the reset the offensive opened at 45 would still be running at 64 and 65, and
    // planning would carry it on instead of opening a new one.
    for (int team = 1; team <= 3; ++team) Team(team).groundAction = TeamGroundAction{};
    Team(1).initiative = c.initiative;
    PlanGroundAction(TeamInfo[1]);
    const TeamGroundAction& action = Team(1).groundAction;
    EXPECT_EQ(action.type, c.type) << "initiative " << c.initiative;
    if (c.type == GroundAction::none) {
      EXPECT_EQ(action.objective, vuNullId);
      EXPECT_EQ(action.start, kNow);
      EXPECT_EQ(Team(2).groundAction.type, 0) << "no offensive, no defence";
      continue;
    }
    EXPECT_EQ(action.objective, wanted_->Id()) << "the enemy's most wanted; the own town is off the front";
    EXPECT_EQ(action.start, 13 * kCampaignHour) << "12:20 and 50 minutes of preparation, to the hour";
    EXPECT_EQ(action.end, kNow + 24 * kCampaignHour);
    EXPECT_EQ(action.tempo, 40);
    EXPECT_EQ(action.strength, c.initiative);
    // Planning for team 1 writes this action into team 2 as well; team 2 has not been planned for
    // here. A strength of 0 is normal for a defence, which lasts as long as the offensive it
    // answers.
    const TeamGroundAction& defence = Team(2).groundAction;
    EXPECT_EQ(defence.type, GroundAction::defend);
    EXPECT_EQ(defence.objective, wanted_->Id());
    EXPECT_EQ(defence.start, action.start);
    EXPECT_EQ(defence.end, action.end);
    EXPECT_EQ(defence.tempo, 40);
    EXPECT_EQ(defence.strength, 0);
    EXPECT_EQ(Team(3).groundAction.type, 0) << "the ally is not attacked";
  }
}

TEST_F(GroundActionTest, AnObjectiveOnTheFrontCountsWhateverItsOwner) {
  // The flag brings blue's own town onto the front, where its rating of 90 beats the 80 of the
  // wanted enemy town. Without it the first test picks the 80.
  own_->objectiveFlags = 0x2;
  Team(1).initiative = 50;
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.objective, own_->Id());
}

TEST_F(GroundActionTest, TheAttackerStocksUpAndTheDefenderIsCutToItsShare) {
  // Both teams are tried with a reserve on either side of the limit: the attacker's 100 rises to
  // 3000 and its 4000 stays, the defender's 1000 falls to 800 and its 600 stays.
  Team(1).initiative = 50;
  Team(1).statistics.aircraft = 100;
  Team(1).statistics.groundVehicles = 300;  // 50 x 400 / 1000 = 20, below the bonuses
  Team(1).supplyReserve = 100;
  Team(1).fuelReserve = 4000;
  Team(1).replacementReserve = 0;
  Team(2).initiative = 40;
  Team(2).statistics.aircraft = 5000;
  Team(2).statistics.groundVehicles = 15000;  // 20000 x 40 / 1000 = 800
  Team(2).supplyReserve = 1000;
  Team(2).fuelReserve = 600;
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).supplyReserve, 3000);
  EXPECT_EQ(Team(1).fuelReserve, 4000) << "never lowered";
  EXPECT_EQ(Team(1).replacementReserve, 500);
  EXPECT_EQ(Team(2).supplyReserve, 800);
  EXPECT_EQ(Team(2).fuelReserve, 600) << "never raised";
}

TEST_F(GroundActionTest, ASpentOffensiveEndsItsDefenceAndTheTeamRestsBeforeTheNext) {
  Team(1).initiative = 50;
  PlanGroundAction(TeamInfo[1]);
  ASSERT_EQ(Team(1).groundAction.type, GroundAction::offensive);
  PlanGroundAction(TeamInfo[2]);
  EXPECT_EQ(Team(2).groundAction.type, GroundAction::defend) << "it holds while the offensive runs";

  const CampaignTime later = kNow + 2 * kCampaignHour;
  TheCampaign.SetCurrentTime(later);
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.type, GroundAction::offensive) << "strength and objective left";
  Team(1).groundAction.strength = 0;
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.type, GroundAction::none);
  EXPECT_EQ(Team(1).groundAction.end, later) << "it ended now";
  EXPECT_EQ(Team(1).groundAction.strength, 0);
  PlanGroundAction(TeamInfo[2]);
  EXPECT_EQ(Team(2).groundAction.type, GroundAction::none) << "nothing left to defend against";

  // The rest counts from the recorded end at 14:20: at 21:20 the team still waits, at 22:20 the 8
  // hours are over. The refused pass at 7 hours must leave that end alone, or the wait would start
  // again.
  for (const auto& [hours, type] : {std::pair{7, GroundAction::none}, std::pair{8, GroundAction::offensive}}) {
    TheCampaign.SetCurrentTime(later + static_cast<CampaignTime>(hours) * kCampaignHour);
    PlanGroundAction(TeamInfo[1]);
    EXPECT_EQ(Team(1).groundAction.type, type) << hours << " hours after the end";
  }
}

TEST_F(GroundActionTest, AnOffensiveWhoseObjectiveIsGoneEnds) {
  Team(1).initiative = 50;
  PlanGroundAction(TeamInfo[1]);
  ASSERT_EQ(Team(1).groundAction.objective, wanted_->Id());
  // No entity carries this id, so the objective cannot be found, while strength and time are still
  // left.
  Team(1).groundAction.objective = VU_ID(0x7777, kCreator);
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.type, GroundAction::none);
}

TEST_F(GroundActionTest, UnderTheNewInitiativeRulesAnOffensiveStopsBelowForty) {
  // Planning with this switch on overwrites the two minimums set in SetUp, 45 and 65, with 50 and
  // 55.
  gCampAIInputs.NewInitiativePoints = 1;
  Team(1).initiative = 52;  // at least 50, below 55
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(gCampAIInputs.MinCounterAttackInitiative, 50);
  EXPECT_EQ(gCampAIInputs.MinFullOffensiveInitiative, 55);
  ASSERT_EQ(Team(1).groundAction.type, GroundAction::offensive);
  // A running offensive has a lower limit than an opening one: 40 is under the 50 needed to open
  // and still carries on, 39 ends it.
  Team(1).initiative = 40;
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.type, GroundAction::offensive);
  Team(1).initiative = 39;
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.type, GroundAction::none);
}

TEST_F(GroundActionTest, AnInactiveTeamPlansNothing) {
  TeamInfo[1]->SetFlags(0);
  // An initiative of 80 would open a full offensive for an active team, so the cleared flag is
  // what stops it. The null call below has only to return.
  Team(1).initiative = 80;
  PlanGroundAction(TeamInfo[1]);
  EXPECT_EQ(Team(1).groundAction.type, 0);
  PlanGroundAction(nullptr);
}

}  // namespace

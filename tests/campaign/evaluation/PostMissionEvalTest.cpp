// The post-mission evaluation: ratings at their score boundaries, the level adjustments (none in
// a dogfight), a record without a campaign id left alone, and the player's result handed to the
// logbook by game type, field by field.
#include <gtest/gtest.h>

#include <optional>

#include "EvaluationFixture.h"
#include "campaign/evaluation/EvaluationLogbook.h"
#include "vu/base/VuTime.h"

namespace {

using namespace evaluation_test;

// What the logbook was handed, one test at a time.
struct LogbookCalls {
  // The hours add up over calls and saves counts them, while each optional keeps only its latest
  // call and stays empty if its hook never ran.
  float hours = 0.0f;
  std::optional<float> ace;
  int saves = 0;
  std::optional<EvalResultBlock> campaign;
  // The recordDogfight hook fills this by position, so the members must keep the order of that
  // lambda's parameters; swapping two of the ints would still compile.
  struct Dogfight {
    int won;
    float hours;
    bool versusHumans;
    int kills, killed, humanKills, killedByHumans;
  };
  std::optional<Dogfight> dogfight;
};
// At namespace scope because the hook lambdas capture nothing. SetUp empties it, so no test sees
// another's calls.
LogbookCalls gCalls;

// Puts recorders in place of the logbook hooks, so a test reads from gCalls what the evaluation
// would have handed over.
class PostMissionEvalTest : public EvaluationFixture {
 protected:
  void SetUp() override {
    EvaluationFixture::SetUp();
    // Must be read before SetEvaluationLogbookHooks below replaces the hooks, or TearDown would
    // put the recorders back.
    saved_ = CurrentEvaluationLogbookHooks();
    gCalls = {};
    EvaluationLogbookHooks hooks;
    hooks.addFlightHours = [](float h) { gCalls.hours += h; };
    hooks.setAceFactor = [](float a) { gCalls.ace = a; };
    hooks.save = [] { ++gCalls.saves; };
    hooks.recordDogfight = [](int won, float h, bool humans, int k, int d, int hk, int dh) {
      gCalls.dogfight = LogbookCalls::Dogfight{won, h, humans, k, d, hk, dh};
    };
    hooks.recordCampaignMission = [](const EvalResultBlock& block) { gCalls.campaign = block; };
    SetEvaluationLogbookHooks(hooks);
  }
  void TearDown() override {
    SetEvaluationLogbookHooks(saved_);
    EvaluationFixture::TearDown();
  }

  // One recorded flight of four AI pilots; with a player, he takes aircraft slot 1.
  FlightEvalRecord* OneFlight(InGame* player) {
    FlightClass* flight = AddTestFlight(1, 4);
    evaluation_->AddFlight(flight, flight);
    FlightEvalRecord* record = evaluation_->Flights().at(0).get();
    if (player != nullptr) {
      // The session gets its pilot slot before it is handed to AddPlayerPilot. Slot 5 is
      // deliberately different from aircraft slot 1, so the two numbers can't be confused.
      player->Session()->SetPilotSlot(5);
      evaluation_->AddPlayerPilot(record, 1, flight, player->Session());
    }
    return record;
  }

  // The hooks in force before the test, put back in TearDown so the recorders don't outlive it.
  EvaluationLogbookHooks saved_;
};

TEST_F(PostMissionEvalTest, RatingsChangeAtTheirScoreBoundariesAndADogfightAdjustsNoScore) {
  InGame game(GameType::dogfight);
  FlightEvalRecord* record = OneFlight(nullptr);
  // The loops below index pilots 0 to 3 unchecked, so a shorter list must end the test here.
  ASSERT_EQ(record->pilots.size(), 4u);
  struct Case {
    int score;
    int rating;
  };
  // Neighbouring scores sit on either side of each boundary: 17 and up rates 4, 7 to 16 rates 3,
  // -5 to 6 rates 2, -15 to -6 rates 1, and -16 rates 0. The loop takes four cases at a time, one
  // per pilot, so the number of cases must stay a multiple of four.
  const Case cases[] = {{17, 4}, {16, 3}, {7, 3}, {6, 2}, {-5, 2}, {-6, 1}, {-15, 1}, {-16, 0}};
  for (size_t i = 0; i < std::size(cases); i += 4) {
    for (size_t p = 0; p < 4; ++p) record->pilots[p]->score = static_cast<int16_t>(cases[i + p].score);
    EXPECT_EQ(evaluation_->PostMissionEval(), 0);
    for (size_t p = 0; p < 4; ++p) {
      EXPECT_EQ(record->pilots[p]->score, cases[i + p].score) << "no adjustment in a dogfight";
      EXPECT_EQ(record->pilots[p]->rating, cases[i + p].rating) << "score " << cases[i + p].score;
    }
  }
}

TEST_F(PostMissionEvalTest, ScoresMoveByTheFlightsAndHalfThePackagesLevelAndARecordWithoutCampaignIdStaysAsItWas) {
  InGame game(GameType::campaign);
  PackageClass* package = AddTestPackage(7);
  AddTestFlight(1, 2, package);
  FlightClass* second = AddTestFlight(1, 2, package);
  // This one call for the second flight records both flights of the package, which is why records
  // 0 and 1 can be read next.
  ASSERT_EQ(evaluation_->PreMissionEval(second, 255), 0);
  FlightEvalRecord* primary = evaluation_->Flights().at(0).get();
  FlightEvalRecord* other = evaluation_->Flights().at(1).get();
  // The primary flight succeeds (31, final): +12 and +6 from the package.
  primary->mission = 7;
  primary->statusBits = FlightEvalBit::reachedTarget | FlightEvalBit::killedAir;
  // The other has no campaign id: its level, scores and losses stay out of it.
  other->campId = 0;
  other->successLevel = EvalSuccess::marginal;
  other->pilots.at(0)->pilotStatus = EvalPilotStatus::kia;
  primary->pilots.at(0)->pilotStatus = EvalPilotStatus::kia;
  EXPECT_TRUE(evaluation_->ResultsPending());
  evaluation_->PostMissionEval();
  EXPECT_FALSE(evaluation_->ResultsPending()) << "the menus apply a mission's results once";
  EXPECT_EQ(primary->successLevel, EvalSuccess::success);
  EXPECT_EQ(primary->resultCode, 31);
  EXPECT_EQ(evaluation_->packageSuccess, EvalSuccess::success);
  // A killed pilot adds the campaign's score for a lost pilot (kind 1: 0 points) and costs an aircraft.
  EXPECT_EQ(primary->pilots.at(0)->score, 12 + 6);
  // 18 lies above the boundary of 17, so even a killed pilot gets the top rating here.
  EXPECT_EQ(primary->pilots.at(0)->rating, 4);
  EXPECT_EQ(primary->pilots.at(1)->score, 18);
  EXPECT_EQ(primary->aircraftNow, 1);
  // Both records hold a killed pilot, so a count of 2 would mean the record without a campaign id
  // had been included.
  EXPECT_EQ(evaluation_->friendlyLosses, 1) << "only the recorded flight's loss counts";
  EXPECT_EQ(other->successLevel, EvalSuccess::marginal);
  EXPECT_EQ(other->pilots.at(0)->score, 0);
}

TEST_F(PostMissionEvalTest, TheCampaignResultBlockIsFilledFieldByFieldAndAnIncompleteFlightDoesNotCount) {
  InGame game(GameType::campaign);
  FlightEvalRecord* record = OneFlight(&game);
  PilotEvalRecord* player = evaluation_->PlayerPilot();
  ASSERT_NE(player, nullptr);
  player->aaKills = 2;
  player->agKills = 3;
  player->asKills = 1;
  player->anKills = 4;
  player->playerKills = 1;
  player->shotAt = 6;
  player->score = 25;  // -5 for the package's level (no primary flight: failure): 20
  // The death drives three results below: killed is 1, losses is 1, and the incomplete mission
  // still counts.
  player->pilotStatus = EvalPilotStatus::kia;
  player->weapons[0].weaponIndex = 1;  // not a gun in the sample
  player->weapons[0].fired = 3;
  evaluation_->startTime = 1000;
  // Game time is in milliseconds: 1800000 of the 3600000 in an hour gives the 0.5 flight hours
  // expected below.
  vuxGameTime.store(1000 + 1800000);
  record->mission = 7;  // never acted: incomplete, level 4
  evaluation_->PostMissionEval();
  ASSERT_TRUE(gCalls.campaign.has_value());
  // Refers into gCalls, so b must not be read once gCalls is emptied for the second half.
  const EvalResultBlock& b = *gCalls.campaign;
  EXPECT_FLOAT_EQ(b.flightHours, 0.5f);
  EXPECT_EQ(b.weaponsFired, 3);
  EXPECT_EQ(b.shotAt, 6);
  EXPECT_EQ(b.aircraft, 4);
  EXPECT_EQ(b.rating, 5) << "score 20 rates 4, handed as 5";
  EXPECT_EQ(b.aaKills, 2);
  EXPECT_EQ(b.playerKills, 1);
  EXPECT_EQ(b.killed, 1);
  EXPECT_EQ(b.agKills, 3);
  EXPECT_EQ(b.asKills, 1);
  EXPECT_EQ(b.anKills, 4);
  EXPECT_EQ(b.losses, 1);
  EXPECT_EQ(b.flags & EvalResultBlock::kNotCounted, 0) << "a killed player's mission counts even when incomplete";
  EXPECT_EQ(game.Session()->CampaignTally(0), 3) << "air kills: air-to-air plus player kills";
  // The tallies run air, ground, an, as, so anKills (4) comes before asKills (1), the reverse of
  // the checks on the block above.
  EXPECT_EQ(game.Session()->CampaignTally(1), 3);
  EXPECT_EQ(game.Session()->CampaignTally(2), 4);
  EXPECT_EQ(game.Session()->CampaignTally(3), 1);
  EXPECT_EQ(game.Session()->MissionCount(), 1);
  // The average holds the rating times 25. With one mission counted it is simply that mission's 4
  // * 25 = 100.
  EXPECT_EQ(game.Session()->AverageRating(), 4 * 25);

  // The same flight alive and incomplete: recorded, flagged as not counting, no new average.
  MissionEvaluationClass::Init();
  // Fetched again after Init; from here on nothing is read through the earlier record or player
  // pointers.
  evaluation_ = TheMissionEvaluation();
  // Without this the block left from the first half would satisfy the has_value check below.
  gCalls = {};
  OneFlight(&game);
  evaluation_->PostMissionEval();
  ASSERT_TRUE(gCalls.campaign.has_value());
  EXPECT_NE(gCalls.campaign->flags & EvalResultBlock::kNotCounted, 0);
  // Still 1 from the first half, as a mission that doesn't count leaves the session's count alone.
  EXPECT_EQ(game.Session()->MissionCount(), 1);
  EXPECT_TRUE(gCalls.ace.has_value());
  EXPECT_GE(gCalls.saves, 1);
}

TEST_F(PostMissionEvalTest, InstantActionAddsHoursAndAnEndBeforeTheStartCountsAMinute) {
  InGame game(GameType::instantAction);
  OneFlight(&game);
  // The start lies after the end time of 100, so a plain subtraction would give a negative or
  // wrapped time. The evaluation uses 60000 ms instead, a sixtieth of an hour.
  evaluation_->startTime = 500000;
  vuxGameTime.store(100);
  evaluation_->PostMissionEval();
  EXPECT_FLOAT_EQ(gCalls.hours, 60000.0f / 3600000.0f);
  EXPECT_EQ(gCalls.saves, 1);
  EXPECT_FALSE(gCalls.campaign.has_value());
}

TEST_F(PostMissionEvalTest, ADogfightRecordsWonLostOrNeitherWithTheKillsAndDeaths) {
  InGame game(GameType::dogfight);
  OneFlight(&game);
  PilotEvalRecord* player = evaluation_->PlayerPilot();
  ASSERT_NE(player, nullptr);
  player->aaKills = 3;
  player->playerKills = 2;
  player->deathsByAI = 1;
  player->deathsByPlayers = 2;
  evaluation_->PostMissionEval();
  ASSERT_TRUE(gCalls.dogfight.has_value());
  EXPECT_EQ(gCalls.dogfight->won, 0) << "no winners marked";
  // Kills are the aaKills alone; the 2 playerKills are handed over separately as humanKills, not
  // added as in the campaign tally. Deaths are summed: 1 by AI and 2 by players make 3.
  EXPECT_EQ(gCalls.dogfight->kills, 3);
  EXPECT_EQ(gCalls.dogfight->killed, 3);
  EXPECT_EQ(gCalls.dogfight->humanKills, 2);
  EXPECT_EQ(gCalls.dogfight->killedByHumans, 2);
  // The winner flag on the player's own record is enough for a win; the test hasn't set
  // winnersMarked at this point.
  player->flags |= PilotEvalRecord::kWinnerFlag;
  evaluation_->PostMissionEval();
  EXPECT_EQ(gCalls.dogfight->won, 1);
  player->flags = 0;
  // With winners marked and the player's flag cleared, the same fight is a loss (-1). Without
  // winnersMarked it would be neither, as in the first pass.
  evaluation_->evalFlags = EvalFlag::winnersMarked;
  evaluation_->PostMissionEval();
  EXPECT_EQ(gCalls.dogfight->won, -1);
}

TEST_F(PostMissionEvalTest, ATacticalEngagementAveragesRatedMissions) {
  InGame game(GameType::tacticalEngagement);
  game.Session()->SetMissionCount(1);
  // One earlier mission averaging 50 makes the new average distinguishable from a plain overwrite:
  // (50 + 100) / 2 = 75, where overwriting would give 100.
  game.Session()->SetAverageRating(50);
  FlightEvalRecord* record = OneFlight(&game);
  record->mission = 9;
  record->statusBits = FlightEvalBit::reachedTarget | FlightEvalBit::targetDestroyed;  // success
  evaluation_->PlayerPilot()->score = 0;  // the flight is the primary one: +12 and +6 for the package, rating 4
  evaluation_->PostMissionEval();
  EXPECT_EQ(evaluation_->PlayerPilot()->rating, 4);
  EXPECT_EQ(game.Session()->MissionCount(), 2);
  EXPECT_EQ(game.Session()->AverageRating(), (50 + 4 * 25) / 2);
  EXPECT_GT(gCalls.hours, -1.0f);
}

}  // namespace

// The player's mission rating and what it moves between the player's team and its enemy:
// initiative within the force ratio, reinforcement levels, specific bonuses on the mission's
// target and ground action strengths; and the new initiative rules' recomputation, checked
// against Python's math.atan.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "ObjectiveWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/PlayerInput.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"

namespace {

constexpr CampaignTime kNow = 30 * kCampaignHour;
// Serves only as an id to compare; these tests create no entity for it.
const VU_ID kTarget(77, 0x0A000001);

// Starts teams 1 to 3 from equal values, so that a change on one side can be read off directly.
// Team 0 is not set up here.
class PlayerInputTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // The inputs are global and changed by several tests, so the whole set is copied before the
    // first write and put back in TearDown.
    saved_ = gCampAIInputs;
    gCampAIInputs.NewInitiativePoints = 0;
    TheCampaign.SetCurrentTime(kNow);
    for (int t = 1; t <= 3; ++t) {
      TeamInfo[t]->SetFlags(TeamFlag::active);
      TeamData& data = Team(t);
      data.initiative = 50;
      data.reinforcement = 5;
      data.playerRating = 0.0f;
      data.statistics.groundVehicles = 100;
      data.groundAction.strength = 50;
    }
  }
  void TearDown() override {
    gCampAIInputs = saved_;
    g_nAutoSIM = 0;
    ObjectiveWorldTest::TearDown();
  }
  static TeamData& Team(int number) { return TeamInfo[number]->Data(); }
  // Counts slots instead of reporting a yes or no, so a target entered twice for one team would
  // show as 2.
  static int Bonuses(int team, VU_ID target) {
    int n = 0;
    for (int i = 0; i < TeamData::kBonuses; ++i) n += Team(team).bonusTargets[i] == target ? 1 : 0;
    return n;
  }
  CampAIInputs saved_;
};

TEST_F(PlayerInputTest, ARatingOf12At60TakesThreeInitiativeFromTheEnemy) {
  Team(1).initiative = 60;
  Team(1).statistics.groundVehicles = 500;  // the enemy's 100 are fewer: f = 100
  Team(2).groundAction.strength = 20;
  ApplyPlayerInput(1, kTarget, 12);
  // The gain is a quarter of the rating, 12 / 4 = 3, and the enemy loses the same amount.
  EXPECT_EQ(Team(1).initiative, 63);
  EXPECT_EQ(Team(2).initiative, 47);
  EXPECT_FLOAT_EQ(Team(1).playerRating, 6.0f) << "halfway from 0 towards 12";
  EXPECT_EQ(Team(1).lastRatingTime, kNow);
  // The strengths move by 6 in opposite directions, from 50 to 56 and from 20 to 14.
  EXPECT_EQ(Team(1).groundAction.strength, 56);
  EXPECT_EQ(Team(2).groundAction.strength, 14);
  EXPECT_EQ(Bonuses(1, kTarget), 1);
  EXPECT_EQ(Bonuses(2, kTarget), 0) << "a negative rating takes no new bonus";
  EXPECT_EQ(Team(3).initiative, 50) << "the ally is not touched";
}

TEST_F(PlayerInputTest, TheRatingMovesReinforcementsAndBonusesByItsSize) {
  struct Case {
    int rating;
    int own, enemy;  // reinforcement changes
    bool bonus;
  };
  // A rating and its negative mirror each other between the teams. A side loses a level at 8
  // already, but the other gains one at 20 and not at 8. At 3 only the bonus is left, and at 2
  // nothing moves.
  const Case cases[] = {{20, 1, -1, true}, {-20, -1, 1, true}, {8, 0, -1, true}, {-8, -1, 0, true},
                        {3, 0, 0, true},   {-3, 0, 0, true},   {2, 0, 0, false}, {-2, 0, 0, false}};
  for (const Case& c : cases) {
    // The changes add up from call to call, so both teams go back to the start values. The player
    // rating is not reset, and the expected changes do not depend on it.
    for (int t : {1, 2}) {
      Team(t).reinforcement = 5;
      Team(t).bonusTargets.fill(vuNullId);
      Team(t).bonusTimes.fill(0);
    }
    ApplyPlayerInput(1, kTarget, c.rating);
    EXPECT_EQ(Team(1).reinforcement, 5 + c.own) << c.rating;
    EXPECT_EQ(Team(2).reinforcement, 5 + c.enemy) << c.rating;
    // The sign of the rating decides which team gains the bonus, so the slots of both are added.
    EXPECT_EQ(Bonuses(1, kTarget) + Bonuses(2, kTarget), c.bonus ? 1 : 0) << c.rating << ": the side rated up gains it";
  }
}

TEST_F(PlayerInputTest, TheInitiativeWonIsHeldToTheForceRatio) {
  struct Case {
    uint16_t own, enemy;
    int16_t initiative;
    int rating;
    int16_t after;
    int newRules;
  };
  // The ratio f is own x 100 / enemy, at most 100. In the first row 100 x 100 / 400 = 25, and a
  // rating of 40 would add 10 to 20, so the rise stops at 25. In the last row a rating of -20
  // would take 5, but only 2 are there.
  const Case cases[] = {
      {100, 400, 20, 40, 25, 0},   // f = 25: only 5 of 10
      {100, 400, 20, 40, 30, 1},   // the new rules allow 100
      {0, 400, 0, 40, 0, 0},       // no own forces: f = 0
      {100, 0, 95, 40, 100, 0},    // no enemy ground: f = 100
      {100, 100, 2, -20, 0, 0},    // never below 0: the enemy wins only what is there
  };
  for (const Case& c : cases) {
    gCampAIInputs.NewInitiativePoints = c.newRules;
    Team(1).statistics.groundVehicles = c.own;
    Team(2).statistics.groundVehicles = c.enemy;
    Team(1).initiative = c.initiative;
    Team(2).initiative = 50;
    ApplyPlayerInput(1, kTarget, c.rating);
    EXPECT_EQ(Team(1).initiative, c.after) << c.own << "/" << c.enemy << " at " << c.initiative;
    // The enemy gives up just what was really won. In the first row that is 50 - (25 - 20) = 45;
    // in the last it gains 2 and stands at 52.
    EXPECT_EQ(Team(2).initiative, 50 - (c.after - c.initiative));
  }
}

TEST_F(PlayerInputTest, NothingMovesUnderAutoSimAndOnlyTheRatingWithoutAnEnemy) {
  // With this set not even the player rating moves, unlike the case of a team without an enemy
  // below.
  g_nAutoSIM = 1;
  ApplyPlayerInput(1, kTarget, 20);
  EXPECT_EQ(Team(1).initiative, 50);
  EXPECT_FLOAT_EQ(Team(1).playerRating, 0.0f);
  g_nAutoSIM = 0;
  // SetUp leaves team 0 alone, so its initiative needs a known value before the check.
  Team(0).initiative = 50;
  ApplyPlayerInput(0, kTarget, 20);
  EXPECT_FLOAT_EQ(Team(0).playerRating, 10.0f);
  EXPECT_EQ(Team(0).initiative, 50) << "team 0 is at war with nobody";
  EXPECT_EQ(Bonuses(0, kTarget), 0);
}

TEST_F(PlayerInputTest, ABonusOfFiveLastsTwentyMinutesAndASecondExtendsIt) {
  Team(1).playerRating = 0.0f;
  AddSpecificBonus(1, kTarget, 5);
  // Five points last 20 minutes, and the end is exclusive: the multiplier is 3 at minute 19 and
  // back to 1 at minute 20.
  TheCampaign.SetCurrentTime(kNow + 19 * kCampaignMinute);
  EXPECT_FLOAT_EQ(GetTeamBonusMultiplier(1, kTarget), 3.0f);
  TheCampaign.SetCurrentTime(kNow + 20 * kCampaignMinute);
  EXPECT_FLOAT_EQ(GetTeamBonusMultiplier(1, kTarget), 1.0f);

  // The clock goes back to the start, where the first bonus is still running. The second then adds
  // to it, so the end moves to 40 minutes.
  TheCampaign.SetCurrentTime(kNow);
  AddSpecificBonus(1, kTarget, 5);
  TheCampaign.SetCurrentTime(kNow + 39 * kCampaignMinute);
  EXPECT_FLOAT_EQ(GetTeamBonusMultiplier(1, kTarget), 3.0f) << "20 more minutes";
  EXPECT_EQ(Bonuses(1, kTarget), 1) << "extended, not taken twice";
  // A larger negative rating than the time left ends it and frees the slot.
  AddSpecificBonus(1, kTarget, -200);
  EXPECT_EQ(Bonuses(1, kTarget), 0);
  EXPECT_FLOAT_EQ(GetTeamBonusMultiplier(1, kTarget), 1.0f);
}

// Python's math.atan of the same counts, the zero denominators at their limits.
std::vector<int> PythonInitiatives(const std::vector<std::array<int, 7>>& cases) {
  // All cases go into one argument, numbers parted by spaces and cases by semicolons, so Python is
  // started once.
  std::ostringstream input;
  for (const auto& c : cases) {
    for (int v : c) input << v << ' ';
    input << ';';
  }
  // Ground, air and loss quotients weigh 5, 4 and 1. For 500, 0, 100, 0, 600, 700, 50 the first
  // two angles scale to 100; the losses are 100 own and 700 enemy, and atan(7) scales to 91. Then
  // (91 + 400 + 500) // 10 = 99, and half of 50 + 99 gives 74.
  const std::string script =
      "import math,sys\n"
      "def ang(n,d):\n"
      "  if d==0: return math.pi/4 if n==0 else math.pi/2\n"
      "  return math.atan(n/d)\n"
      "def one(v):\n"
      "  g,G,a,A,p,P,i=v\n"
      "  L=p-g or 1; K=P-G or 1\n"
      "  s=lambda x:int(x*100/1.571+1)\n"
      "  x,y,z=s(ang(g,G)),s(ang(a,A)),s(ang(K,L))\n"
      "  return int((i+(z+4*y+5*x)//10)*0.5)\n"
      "for c in sys.argv[1].split(';'):\n"
      "  if c.strip(): print(one([int(t) for t in c.split()]))\n";
  // Has to live until the tool has run, because the script is read from it.
  const TempFolder folder;
  testsupport::WriteText(folder / "initiative.py", script);
  const std::string out =
      testsupport::RunTool("/usr/bin/python3 '" + (folder / "initiative.py") + "' '" + input.str() + "'");
  std::istringstream lines(out);
  std::vector<int> values;
  // Reading stops at the first word that is not a number, so a failed run yields too few values.
  for (int v = 0; lines >> v;) values.push_back(v);
  return values;
}

TEST_F(PlayerInputTest, TheNewInitiativeFollowsTheForcesAsPythonComputesIt) {
  // The fixed seed gives the same cases on each run, so a failing case number can be looked up
  // again.
  std::mt19937 random(1848);
  std::uniform_int_distribution<int> count(0, 3000);
  // own ground, enemy ground, own air, enemy air, own peak, enemy peak, initiative
  std::vector<std::array<int, 7>> cases = {
      {500, 0, 100, 0, 600, 700, 50},  // no enemy left: both quotients at pi/2
      {0, 0, 0, 0, 0, 0, 50},          // nobody left: pi/4, no losses taken as 1
      {300, 300, 50, 50, 300, 300, 40},
  };
  for (int i = 0; i < 40; ++i) {
    // Drawn first because the peaks build on them: a peak is never below the present count, so
    // losses are never negative.
    const int g = count(random), G = count(random);
    cases.push_back({g, G, count(random) / 10, count(random) / 10, g + count(random) / 4, G + count(random) / 4,
                     count(random) % 101});
  }
  const std::vector<int> expected = PythonInitiatives(cases);
  // Ends the test before the loop could index past a short result.
  ASSERT_EQ(expected.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    Team(1).statistics.groundVehicles = static_cast<uint16_t>(c[0]);
    Team(2).statistics.groundVehicles = static_cast<uint16_t>(c[1]);
    Team(1).statistics.aircraft = static_cast<uint16_t>(c[2]);
    Team(2).statistics.aircraft = static_cast<uint16_t>(c[3]);
    Team(1).peakStatistics.groundVehicles = static_cast<uint16_t>(c[4]);
    Team(2).peakStatistics.groundVehicles = static_cast<uint16_t>(c[5]);
    Team(1).initiative = static_cast<int16_t>(c[6]);
    // The recalculation also moves the other active teams, so team 3 would drift from case to
    // case.
    Team(3).initiative = 50;
    RecalcInitiative(1);
    EXPECT_EQ(Team(1).initiative, expected[i]) << "case " << i;
    EXPECT_EQ(Team(2).initiative, 100 - expected[i]) << "case " << i;
  }
}

TEST_F(PlayerInputTest, TheOtherActiveTeamsDriftTowardsForty) {
  gCampAIInputs.InitiativeLeakPerHour = 3;
  gCampAIInputs.StatisticsRecalculationInterval = 40;  // 3 x 40 / 60 = 2
  struct Case {
    int16_t before, after;
    uint16_t flags;
  };
  // At exactly 40 the team is still moved, down to 38, so the fall starts at 40 and not above it.
  // The inactive team in the last case keeps its 30.
  for (const Case c : {Case{30, 32, TeamFlag::active}, Case{70, 68, TeamFlag::active}, Case{40, 38, TeamFlag::active},
                       Case{30, 30, 0}}) {
    Team(3).initiative = c.before;
    TeamInfo[3]->SetFlags(c.flags);
    RecalcInitiative(1);
    EXPECT_EQ(Team(3).initiative, c.after) << c.before;
  }
}

}  // namespace

// The primary objectives' records and the player's priorities blob (the "pol" file and the Camp
// Data message), and the scoring of mission requests by them.
#include <gtest/gtest.h>

#include <vector>

#include "ObjectiveWorld.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/planning/AirOffensive.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// The time the campaign clock is expected to show in these tests, as the offensive's start and end
// are counted from it.
constexpr CampaignTime kNowTime = 12 * kCampaignHour;

// Makes the quiet owner setter public, so that a test can decide which session owns the game.
class TestGame : public VuGameEntity {
 public:
  using VuGameEntity::VuGameEntity;
  using VuEntity::SetOwnerIdQuietly;
};

class PrimaryObjectiveDataTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // With a mission priority of 0 each request would be refused before the other terms could
    // matter.
    for (uint8_t team = 0; team <= 3; ++team) TeamInfo[team]->Data().missionPriority.fill(50);
  }
  void TearDown() override {
    FreePrimaryObjectiveData();
    ObjectiveWorldTest::TearDown();
  }
  // The low priority of 10 is one of the terms of the score, so the expected sums below include
  // it.
  static MissionRequestClass Request(uint8_t mission, int16_t x, int16_t y) {
    MissionRequestClass request;
    request.team = 1;
    request.enemyTeam = 2;
    request.mission = mission;
    request.priority = 10;
    request.gridX = x;
    request.gridY = y;
    return request;
  }
};

TEST_F(PrimaryObjectiveDataTest, RecordsFollowThePrimaryObjectivesInCampaignIdOrder) {
  TestCampEntity* a = AddPrimary(10, 10, 1);
  TestCampEntity* b = AddPrimary(30, 30, 2);
  RebuildPrimaryObjectiveRecords();
  ASSERT_EQ(PrimaryObjectiveRecords().size(), 2u);
  EXPECT_LT(PrimaryObjectiveRecords()[0].campId, PrimaryObjectiveRecords()[1].campId);
  PrimaryObjectiveData* record = FindPrimaryObjectiveData(a);
  ASSERT_NE(record, nullptr);
  // A new record holds -1 for the player's priority, meaning none is set. That differs from 0,
  // which refuses the request.
  EXPECT_EQ(record->playerPriority[3], -1);
  record->assignedStrength[1] = 12;
  ClearAssignedStrengths();
  EXPECT_EQ(record->assignedStrength[1], 0);

  // One no longer primary loses its record; the other keeps its values.
  FindPrimaryObjectiveData(b)->airPriority[1] = 77;
  a->primary = false;
  // A rebuild may move or drop records, so they are looked up again from here on and the earlier
  // pointer is not used.
  RebuildPrimaryObjectiveRecords();
  ASSERT_EQ(PrimaryObjectiveRecords().size(), 1u);
  EXPECT_EQ(FindPrimaryObjectiveData(a), nullptr);
  EXPECT_EQ(FindPrimaryObjectiveData(b)->airPriority[1], 77);
}

TEST_F(PrimaryObjectiveDataTest, ThePrioritiesBlobOfThreeTeamsReadsBackAndSkipsUnknownObjectives) {
  TestCampEntity* a = AddPrimary(10, 10, 1);
  TestCampEntity* b = AddPrimary(30, 30, 2);
  RebuildPrimaryObjectiveRecords();
  // Team 0 holds 0 and not -1, so that the last check on it can tell an untouched value from one
  // reset to the default.
  FindPrimaryObjectiveData(a)->playerPriority = {0, 11, -1, 13, -1, -1, -1, -1};
  FindPrimaryObjectiveData(b)->playerPriority = {0, -1, 22, 23, -1, -1, -1, -1};

  // Teams 5 and 6 do not exist: the mask keeps 1, 2 and 3.
  const std::vector<uint8_t> blob = BuildPrimaryObjectivePriorities(0x6E);
  // The layout is a mask byte, a 16-bit count, and for each objective an 8-byte id with one 16-bit
  // value per team in the mask. An unset -1 appears as 0xFFFF. Two objectives and three teams make
  // 3 + 2 x (8 + 6) = 31 bytes.
  const Bytes expected = ByteList{}
                             .U8(0x0E).U16(2)
                             .U32(a->Id().num).U32(a->Id().creator).U16(11).U16(0xFFFF).U16(13)
                             .U32(b->Id().num).U32(b->Id().creator).U16(0xFFFF).U16(22).U16(23)
                             .bytes;
  EXPECT_EQ(blob, expected);

  // Read into a campaign with the same teams: an unknown objective between them is skipped.
  Bytes withUnknown = ByteList{}
                          .U8(0x0E).U16(3)
                          .U32(a->Id().num).U32(a->Id().creator).U16(31).U16(32).U16(33)
                          .U32(0x4444).U32(0x0A000001).U16(1).U16(2).U16(3)
                          .U32(b->Id().num).U32(b->Id().creator).U16(41).U16(42).U16(43)
                          .bytes;
  ASSERT_TRUE(ApplyPrimaryObjectivePriorities(withUnknown, "test.pol"));
  EXPECT_EQ(FindPrimaryObjectiveData(a)->playerPriority[2], 32);
  EXPECT_EQ(FindPrimaryObjectiveData(b)->playerPriority[3], 43);
  EXPECT_EQ(FindPrimaryObjectiveData(b)->playerPriority[0], 0) << "a team outside the mask keeps its value";

  // A count beyond the bytes is refused whole.
  Bytes cut = withUnknown;
  // Changes the low byte of the count. Four entries would need 3 + 4 x 14 = 59 bytes, while 45 are
  // there.
  cut[1] = 4;
  EXPECT_FALSE(ApplyPrimaryObjectivePriorities(cut, "cut.pol"));
  // A mask without its count is shorter than the 3-byte header and is refused too.
  EXPECT_FALSE(ApplyPrimaryObjectivePriorities(Bytes{0x0E}, "short.pol"));
  EXPECT_EQ(FindPrimaryObjectiveData(a)->playerPriority[1], 31);
}

TEST_F(PrimaryObjectiveDataTest, ReceivedPrioritiesAreTakenOnlyFromTheGamesOwner) {
  TestCampEntity* a = AddPrimary(10, 10, 1);
  RebuildPrimaryObjectiveRecords();
  auto* owner = new TestSession(0x0A000002, 0xFFFFFFFF, "owner");
  auto* other = new TestSession(0x0A000003, 0xFFFFFFFF, "other");
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  ASSERT_EQ(vuDatabase->SilentInsert(other), 1);
  auto* game = new TestGame(0xFFFFFFFF, "game");
  // Ownership is what the receiver checks, so it is given to a session other than the local one.
  game->SetOwnerIdQuietly(owner->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  auto* local = new TestSession(0x0A000001, 0xFFFFFFFF, "local");
  // The game is found through the local session, which therefore has to enter it before any blob
  // is received.
  local->EnterGameQuietly(game);
  VuSessionEntity* previous = vuLocalSessionEntity;
  vuLocalSessionEntity = local;

  // The mask 0x02 names team 1 alone, so the objective carries a single value, 55.
  const Bytes blob = ByteList{}.U8(0x02).U16(1).U32(a->Id().num).U32(a->Id().creator).U16(55).bytes;
  // The refused senders go first, while the value is still -1; after the owner's blob the same
  // check could not tell a refusal from a repeat.
  ReceivePrimaryObjectivePriorities(other, blob);
  EXPECT_EQ(FindPrimaryObjectiveData(a)->playerPriority[1], -1) << "not the owner";
  ReceivePrimaryObjectivePriorities(nullptr, blob);
  EXPECT_EQ(FindPrimaryObjectiveData(a)->playerPriority[1], -1) << "an unknown sender";
  ReceivePrimaryObjectivePriorities(owner, blob);
  EXPECT_EQ(FindPrimaryObjectiveData(a)->playerPriority[1], 55);
  // The global pointer is put back before the session it points to is deleted. That session was
  // never inserted in the database, so the test frees it.
  vuLocalSessionEntity = previous;
  delete local;
}

TEST_F(PrimaryObjectiveDataTest, RequestsAreScoredByMissionFrontAndPrimaryObjective) {
  TestCampEntity* po = AddPrimary(10, 10, 2);
  RebuildPrimaryObjectiveRecords();
  PrimaryObjectiveData* record = FindPrimaryObjectiveData(po);
  record->airPriority[1] = 40;
  FrontList->LooseInsert(Add(kTownObjective, 10, 30, 2));

  // 20 cells from the front: l = (100 - 20) x 2; no target: e = d = 50; g = 40.
  platform::Srand(5);
  // Draws the number that the scoring will draw, then seeds again so that ScorePriority gets the
  // same one.
  const int roll = platform::Rand() % 50;
  platform::Srand(5);
  MissionRequestClass strike = Request(15, 10, 10);
  // The fixed terms add up to 310. With a roll of 0 to 49 the result runs from 310 x 300 / 500 =
  // 186 to 359 x 300 / 500 = 215, so the limit of 255 is not reached here.
  EXPECT_EQ(strike.ScorePriority(), std::min(255, (roll + 50 + 10 + 160 + 40 + 50) * 300 / 500));
  EXPECT_EQ(strike.objective, po->Id());
  // The score replaces the priority the request came with, so scoring the same object twice would
  // start from another value.
  EXPECT_EQ(strike.priority, std::min(255, (roll + 50 + 10 + 160 + 40 + 50) * 300 / 500));

  struct Case {
    const char* what;
    MissionRequestClass request;
    void (*change)(PrimaryObjectiveData*);
    bool wanted;
  };
  // The front objective lies at (10, 30), which puts this sweep 120 cells out along x.
  MissionRequestClass farSweep = Request(7, 130, 30);
  MissionRequestClass setSweep = farSweep;
  setSweep.prioritySet = 2;
  // The set's 90 does not help this request: the team's own priority of 0 still refuses it.
  MissionRequestClass scripted = Request(15, 10, 10);
  scripted.flags = RequestFlag::scripted;
  scripted.prioritySet = 1;
  // Order matters for the last two rows. A rebuild keeps the values of records that stay, so the
  // player's 0 lasts until the final row frees the records; a row that needs it unset belongs
  // before them.
  const Case cases[] = {
      {"a Sweep 120 cells out", farSweep, [](PrimaryObjectiveData*) {}, false},
      {"the same Sweep of a priority set", setSweep, [](PrimaryObjectiveData*) {}, true},
      {"the team's own mission priority 0, whatever the set gives", scripted,
       [](PrimaryObjectiveData*) { TeamInfo[1]->Data().missionPriority[15] = 0; }, false},
      {"the player's priority 0", Request(15, 10, 10), [](PrimaryObjectiveData* r) { r->playerPriority[1] = 0; }, false},
      {"no record for the primary objective", Request(15, 10, 10), [](PrimaryObjectiveData*) { FreePrimaryObjectiveData(); },
       false},
  };
  PrioritySet set;
  set.missions.fill(90);
  SetPrioritySet(1, set);
  for (const Case& c : cases) {
    c.change(FindPrimaryObjectiveData(po));
    MissionRequestClass request = c.request;
    const int score = request.ScorePriority();
    EXPECT_EQ(score >= 0, c.wanted) << c.what;
    // A refusal is written back as well: the request then holds the same negative number that was
    // returned.
    EXPECT_EQ(request.priority, score) << c.what;
    TeamInfo[1]->Data().missionPriority.fill(50);
    RebuildPrimaryObjectiveRecords();
    // Records made anew after being freed have lost their rating, so it is set again for the next
    // row.
    FindPrimaryObjectiveData(po)->airPriority[1] = 40;
  }
  // The priority sets are global, so set 1 is emptied again for later tests.
  SetPrioritySet(1, PrioritySet{});
}

TEST_F(PrimaryObjectiveDataTest, CloseSupportAgainstAnEnemyWithoutGroundVehiclesIsScoredAsAgainstOne) {
  TestCampEntity* po = AddPrimary(10, 10, 2);
  RebuildPrimaryObjectiveRecords();
  FindPrimaryObjectiveData(po)->airPriority[1] = 1;
  TeamInfo[1]->Data().statistics.groundVehicles = 4;
  TeamInfo[1]->Data().missionPriority[22] = 5;
  const auto score = [] {
    // Seeding inside the lambda gives each call the same random share, so scores differ only
    // through the enemy's vehicle count.
    platform::Srand(9);
    MissionRequestClass cas = Request(22, 10, 10);
    cas.priority = 0;
    return cas.ScorePriority();
  };
  TeamInfo[2]->Data().statistics.groundVehicles = 1;
  const int againstOne = score();
  // Zero is treated as one, so the score equals the one just taken with a single enemy vehicle.
  TeamInfo[2]->Data().statistics.groundVehicles = 0;
  EXPECT_EQ(score(), againstOne);
  EXPECT_GT(againstOne, 0);
  // With 4 own vehicles against 16 the balance is turned round from the 4 against 1 above, and the
  // score must fall.
  TeamInfo[2]->Data().statistics.groundVehicles = 16;
  EXPECT_LT(score(), againstOne) << "a stronger enemy halves the support terms";
}

// Not cleared by the fixture; the test empties it before each part that checks it.
std::vector<MissionRequestClass> gOffensive;

TEST_F(PrimaryObjectiveDataTest, AnAirOffensiveNeedsEnoughAircraftOrAFullOffensive) {
  CampaignPlanningHooks hooks;
  hooks.requestMission = [](MissionRequestClass* request) {
    gOffensive.push_back(*request);
    return 0;
  };
  SetCampaignPlanningHooks(hooks);
  TestCampEntity* target = AddPrimary(30, 30, 2);
  RebuildPrimaryObjectiveRecords();
  FindPrimaryObjectiveData(target)->airPriority[1] = 60;
  FrontList->LooseInsert(Add(kBridgeObjective, 30, 15, 2));  // 15 cells from the target
  TeamInfo[1]->SetFlags(TeamFlag::active);
  TeamInfo[1]->Data().statistics.aircraft = 20;
  // The enemy count has one added, which also keeps the divisor above zero when there are none.
  // The resulting 48 is too low for an offensive on its own.
  TeamInfo[2]->Data().statistics.aircraft = 40;  // 20 x 100 / 41 = 48

  gOffensive.clear();
  PlanAirOffensive(TeamInfo[1]);
  EXPECT_TRUE(gOffensive.empty());
  EXPECT_EQ(TeamInfo[1]->Data().offensive.level, 0);

  // The aircraft stay as they were, so it is the ground action alone that allows the offensive
  // now.
  TeamInfo[1]->Data().groundAction.type = GroundAction::fullOffensive;
  PlanAirOffensive(TeamInfo[1]);
  const TeamOffensive& offensive = TeamInfo[1]->Data().offensive;
  EXPECT_EQ(offensive.level, 2);
  EXPECT_EQ(offensive.target, target->Id());
  // One hour after noon gives a start at 13:00, and the next offensive may come 30 minutes later,
  // at 13:30.
  EXPECT_EQ(offensive.start, kNowTime + 3600000u);
  EXPECT_EQ(offensive.next, kNowTime + 3600000u + 1800000u) << "no approach objectives 15 cells out";
  // Only the three Sweeps over the target (the fixture's objectives are of no struck kind).
  ASSERT_EQ(gOffensive.size(), 3u);
  for (const MissionRequestClass& sweep : gOffensive) {
    EXPECT_EQ(sweep.mission, 7);
    EXPECT_EQ(sweep.contextCode, 54);
    EXPECT_EQ(sweep.prioritySet, 2);
    EXPECT_EQ(sweep.flags, RequestFlag::scripted);
    EXPECT_EQ(sweep.enemyTeam, 2);
  }
  // The third sweep is due at 13:25, five minutes before the offensive ends.
  EXPECT_EQ(gOffensive[2].timeOnTarget, offensive.start + 25 * kCampaignMinute);
  // Planning also marks the other side: the defender's record names team 1 as the attacker and
  // ends when the offensive does.
  const TeamDefence& defence = TeamInfo[2]->Data().defence;
  EXPECT_EQ(defence.UnderAttack(), 1);
  EXPECT_EQ(defence.objective, target->Id());
  EXPECT_EQ(defence.end, offensive.next);

  // Not again before the next offensive time.
  gOffensive.clear();
  // The clock still stands at noon, before the 13:30 held in next, so the full offensive alone
  // does not start another.
  PlanAirOffensive(TeamInfo[1]);
  EXPECT_TRUE(gOffensive.empty());
  // The fixture's TearDown does not reset the planning hooks, so the test that set them does it.
  SetCampaignPlanningHooks({});
}

}  // namespace

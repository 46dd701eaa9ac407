/*
 * Exercises how mission requests are posted and how strikes on air defences are derived from
 * threats. In the first fixture a request is checked, scored and sent as a message; dispatching
 * the queue runs a hook that copies it into gArrived, so a test posts first and then reads the
 * result through Deliver. The second fixture replaces the requestMission planning hook with one
 * that stores a copy in gPosted, so its tests see what the strike planning asks for without any
 * scoring or messages. Both install process-wide hooks that their TearDown empties again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ObjectiveWorld.h"
#include "campaign/PlanningHooks.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// One message as the hook saw it. The addressed entity and the team number are kept apart from the
// request, so a test can check each against the request's own team.
struct Arrived {
  VU_ID manager;
  int team;
  MissionRequestClass request;
};
// Global, so the hook lambda needs no capture. It outlives each fixture, which is why SetUp clears
// it.
std::vector<Arrived> gArrived;

// Teams 1, 2 and 3 of the small world, each active with an air tasking manager; a local session,
// and a queue of this machine through which the posted messages reach the manager's hook.
class MissionRequestsTest : public ObjectiveWorldTest {
 protected:
  // The base world comes first because the teams it creates are used here. The steps after it
  // build the whole delivery path: local session, managers, hook, queue.
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    gArrived.clear();
    session_ = new TestSession(kCreator, 0xFFFFFFFF);
    vuLocalSessionEntity = session_;
    ASSERT_EQ(vuDatabase->SilentInsert(session_), 1);
    for (uint8_t team = 1; team <= 3; ++team) {
      auto* manager = new CampManagerClass(kAirManagerEntity, team);
      ASSERT_EQ(vuDatabase->SilentInsert(manager), 1);
      // Nothing here assigns AirManager, so this checks that the manager has entered itself with
      // its team. Without that entry the requests would be refused.
      ASSERT_EQ(TeamInfo[team]->AirManager, manager);
      managers_.push_back(manager);
      TeamInfo[team]->SetFlags(TeamFlag::active);
    }
    CampaignMessageHooks hooks;
    hooks.missionRequest = [](const MissionRequestMsg& m) {
      gArrived.push_back({m.EntityId(), m.team, m.request});
    };
    SetCampaignMessageHooks(hooks);
    RegisterMissionRequests();
    RegisterCampaignPlanningHooks();
    queue_ = std::make_unique<VuMessageQueue>(16);
    WantEveryMission();
  }
  // The teams want every mission, and a primary objective rates the theater for them.
  void WantEveryMission() {
    // A mission priority of 0 makes the score refuse a request, so a plain 50 lets all mission
    // types through until a test changes one.
    for (uint8_t team = 0; team <= 3; ++team) TeamInfo[team]->Data().missionPriority.fill(50);
    primary_ = Add(kTownObjective, 12, 0, 2);
    // The flag and the list entry must be in place before the rebuild, which makes the records.
    // The ratings come last because the loop walks those records.
    primary_->primary = true;
    POList->LooseInsert(primary_);
    RebuildPrimaryObjectiveRecords();
    for (PrimaryObjectiveData& record : PrimaryObjectiveRecords()) record.airPriority.fill(40);
  }
  // Hooks, records and the session pointer are global and would leak into the next test. The
  // session pointer is cleared before the base class takes its world down.
  void TearDown() override {
    queue_.reset();
    FreePrimaryObjectiveData();
    SetCampaignMessageHooks({});
    SetCampaignPlanningHooks({});
    SetControllerHooks({});
    for (CampManagerClass* manager : managers_) vuDatabase->Remove(manager);
    vuLocalSessionEntity = nullptr;
    ObjectiveWorldTest::TearDown();
  }
  // What arrived since the last call.
  std::vector<Arrived> Deliver() {
    // Posting only queues a message; the hook does not fill gArrived until this dispatch.
    queue_->DispatchMessages(false);
    std::vector<Arrived> taken;
    // The swap leaves gArrived empty, so a second call returns only what was posted in between.
    taken.swap(gArrived);
    return taken;
  }
  // Builds a request that would be sent for team 1 against team 2. The negative gridY also shows
  // whether signed coordinates survive the message.
  static MissionRequestClass Request(uint8_t team, uint8_t enemy, uint8_t mission, int16_t priority) {
    MissionRequestClass request;
    request.team = team;
    request.enemyTeam = enemy;
    request.mission = mission;
    request.priority = priority;
    request.roeRole = 8;
    request.gridX = 12;
    request.gridY = -3;
    request.timeOnTarget = 13 * kCampaignHour;
    return request;
  }

  std::vector<CampManagerClass*> managers_;  // in the database
  TestCampEntity* primary_ = nullptr;
  std::unique_ptr<VuMessageQueue> queue_;
  TestSession* session_ = nullptr;
};

TEST_F(MissionRequestsTest, APostedRequestReachesItsTeamsManagerWhole) {
  MissionRequestClass request = Request(1, 2, 15, 40);
  request.contextCode = 53;
  request.slots[2] = 7;
  EXPECT_EQ(request.RequestMission(), 0);
  const std::vector<Arrived> arrived = Deliver();
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].manager, managers_[0]->Id());
  EXPECT_EQ(arrived[0].team, 1);
  // The comparison is with the request as the call left it, not as Request built it, because
  // RequestMission works on the object itself.
  EXPECT_EQ(arrived[0].request, request);
}

TEST_F(MissionRequestsTest, WhatNoTeamWouldFlyIsRefused) {
  // One request and one change to the world, applied just before posting. A result of 0 means sent
  // and -1 refused.
  struct Case {
    const char* what;
    MissionRequestClass request;
    void (*change)();
    int result;
  };
  // The first two rows are sent and the other ten refused. The row with team 8 names enemy 0,
  // which the second row shows to be allowed, so the refusal there comes from the team number
  // alone.
  const Case cases[] = {
      {"against the enemy", Request(1, 2, 15, 40), [] {}, 0},
      {"no enemy team: no rules to ask", Request(1, 0, 1, 40), [] {}, 0},
      {"mission type 0", Request(1, 2, 0, 40), [] {}, -1},
      {"a negative priority", Request(1, 2, 15, -1), [] {}, -1},
      {"a mission the team does not want scores 0 and is not sent", Request(1, 2, 15, 40),
       [] { TeamInfo[1]->Data().missionPriority[15] = 0; }, -1},
      {"against an ally", Request(1, 3, 15, 40), [] {}, -1},
      {"against its own team", Request(2, 2, 15, 40), [] {}, -1},
      {"a team that does not exist", Request(5, 2, 15, 40), [] {}, -1},
      {"a team 8", Request(8, 0, 15, 40), [] {}, -1},
      {"mission type 41", Request(1, 2, 41, 40), [] {}, -1},
      {"an inactive team", Request(1, 2, 15, 40), [] { TeamInfo[1]->SetFlags(0); }, -1},
      {"no air tasking manager", Request(3, 2, 15, 40), [] { TeamInfo[3]->AirManager = nullptr; }, -1},
  };
  for (const Case& c : cases) {
    c.change();
    // The table is const, and the call may write to the request, so each row works on a copy.
    MissionRequestClass request = c.request;
    EXPECT_EQ(request.RequestMission(), c.result) << c.what;
    EXPECT_EQ(Deliver().size(), c.result == 0 ? 1u : 0u) << c.what;
    // Undoes whatever the row's change did, so that no row depends on the one before it.
    TeamInfo[1]->SetFlags(TeamFlag::active);
    TeamInfo[1]->Data().missionPriority.fill(50);
    TeamInfo[3]->AirManager = managers_[2];
  }
}

TEST_F(MissionRequestsTest, AnEnemyMissionGoesToEveryTeamThatMayActAgainstTheEnemy) {
  MissionRequestClass request = Request(0, 2, 7, 60);
  EXPECT_EQ(request.RequestEnemyMission(), 0);
  // The team given on entry, here 0, is overwritten and ends as 8. Each message carries the number
  // of the team it went to, 1 and then 3.
  EXPECT_EQ(request.team, 8);
  const std::vector<Arrived> arrived = Deliver();
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[0].team, 1);
  EXPECT_EQ(arrived[1].team, 3);
  for (const Arrived& a : arrived) {
    EXPECT_EQ(a.request.team, a.team);
    EXPECT_GT(a.request.priority, 0) << "scored";
    // The test never sets an objective; the scoring fills in the primary objective the fixture
    // added.
    EXPECT_EQ(a.request.objective, primary_->Id());
    EXPECT_EQ(a.request.enemyTeam, 2);
  }

  // Enemy 0 is accepted by RequestMission but refused here, since without an enemy there is no
  // team to choose.
  MissionRequestClass none = Request(1, 0, 7, 60);
  EXPECT_EQ(none.RequestEnemyMission(), -1);
  EXPECT_TRUE(Deliver().empty());
}

std::vector<MissionRequestClass> gPosted;

// An air defence whose strength against aircraft a test sets.
class Threat : public TestCampEntity {
 public:
  using TestCampEntity::TestCampEntity;
  // The strength counts at range 0 only; any other range gives 0. The movement type is ignored.
  int EstimateCombatStrength(int, int range) override { return range == 0 ? strength : 0; }
  int strength = 0;
};

class ThreatStrikesTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    gPosted.clear();
    CampaignPlanningHooks hooks;
    // Returning 0 reports success, as RequestMission does for a request it has sent.
    hooks.requestMission = [](MissionRequestClass* request) {
      gPosted.push_back(*request);
      return 0;
    };
    SetCampaignPlanningHooks(hooks);
  }
  void TearDown() override {
    SetCampaignPlanningHooks({});
    ObjectiveWorldTest::TearDown();
  }
  // Places an air defence of team 2 in row 30. Its detection range is set for MoveLowAir alone, so
  // the tests must ask with that movement type.
  Threat* AddThreat(uint16_t type, int16_t x, int strength, int detection, bool spotted = true) {
    auto* threat = new Threat(type);
    threat->SetOwner(2);
    threat->SetGridLocation(x, 30);
    threat->strength = strength;
    threat->detectionRange[MoveLowAir] = detection;
    if (spotted) threat->SetSpotted(1, 0, false);
    EXPECT_EQ(vuDatabase->SilentInsert(threat), 1);
    return threat;
  }
};

TEST_F(ThreatStrikesTest, EachAirDefenceGetsTheStrikeItsThreatCallsFor) {
  // The value found is returned whether or not a strike is posted, so it is kept apart from the
  // expected mission.
  struct Case {
    const char* what;
    uint16_t type;
    int strength, detection;
    int found;
    uint8_t mission, contextCode;  // 0: none posted
  };
  // Being able to engage is reported for armour too, yet no strike follows. For the battalion a
  // detection range of 8 is not enough and 9 is. Battalions get mission 11 with context 39, the
  // objective mission 13 with context 41.
  const Case cases[] = {
      {"a SAM that can engage", kAirDefenseBattalion, 5, 0, ThreatFound::canEngage, 11, 39},
      {"armour that can engage is not struck", kArmorBattalion, 5, 0, ThreatFound::canEngage, 0, 0},
      {"a radar unit seeing beyond sight", kAirDefenseBattalion, 0, 9, ThreatFound::detects, 11, 39},
      {"a radar objective seeing beyond sight", kTownObjective, 0, 20, ThreatFound::detects, 13, 41},
      {"a radar that sees no farther than the eye", kAirDefenseBattalion, 0, 8, 0, 0, 0},
  };
  const CampaignTime time = 13 * kCampaignHour;
  for (const Case& c : cases) {
    Threat* threat = AddThreat(c.type, 20, c.strength, c.detection);
    // The list is given the filter's address, so the filter is declared first and is destroyed
    // after the list.
    CombatantFilter any;
    VortanPrivateList threats("threats", &any);
    threats.LooseInsert(threat);
    gPosted.clear();
    // With flags 0 the call only reports; the same call with kPostThreatStrikes returns the same
    // value and posts as well.
    EXPECT_EQ(RequestStrikesOnThreats(1, 205, &threats, MoveLowAir, time, 0), c.found) << c.what;
    EXPECT_TRUE(gPosted.empty()) << c.what << ": only looked";
    EXPECT_EQ(RequestStrikesOnThreats(1, 205, &threats, MoveLowAir, time, kPostThreatStrikes), c.found) << c.what;
    if (c.mission == 0) {
      EXPECT_TRUE(gPosted.empty()) << c.what;
    } else {
      ASSERT_EQ(gPosted.size(), 1u) << c.what;
      const MissionRequestClass& r = gPosted[0];
      EXPECT_EQ(r.mission, c.mission) << c.what;
      EXPECT_EQ(r.contextCode, c.contextCode) << c.what;
      EXPECT_EQ(r.target, threat->Id());
      EXPECT_EQ(r.team, 1);
      EXPECT_EQ(r.enemyTeam, 2);
      EXPECT_EQ(r.gridX, 20);
      EXPECT_EQ(r.gridY, 30);
      EXPECT_EQ(r.timeOnTarget, time);
      EXPECT_EQ(r.context, 2);
      EXPECT_EQ(r.roeRole, 8);
      EXPECT_EQ(r.flags, 0u);
      // A tenth of the 205 passed in, rounded down: 205 / 10 = 20.
      EXPECT_EQ(r.priority, 20);
    }
    vuDatabase->Remove(threat);
  }
}

TEST_F(ThreatStrikesTest, AnUnspottedSamIsStruckOnlySomeOfTheTime) {
  Threat* sam = AddThreat(kAirDefenseBattalion, 20, 5, 0, false);
  CombatantFilter any;
  VortanPrivateList threats("threats", &any);
  threats.LooseInsert(sam);
  // The fixed seed makes the hundred draws the same on each run, so the wide bounds below cannot
  // fail by chance.
  platform::Srand(3);
  int struck = 0;
  for (int i = 0; i < 100; ++i) {
    gPosted.clear();
    // The threat is reported in all hundred rounds; only the posting is left to the draw.
    EXPECT_EQ(RequestStrikesOnThreats(1, 100, &threats, MoveLowAir, 0, kPostThreatStrikes), ThreatFound::canEngage);
    struck += static_cast<int>(gPosted.size());
  }
  EXPECT_GT(struck, 25);
  EXPECT_LT(struck, 75);
}

TEST_F(ThreatStrikesTest, OcaStrikesGoAgainstTheAirDefencesThatCanHitOverTheTarget) {
  Threat* sam = AddThreat(kAirDefenseBattalion, 20, 5, 0);
  sam->hitChance[MoveLowAir] = 40;
  // Both battalions are in the list and equally strong. Only the one with a hit chance, one cell
  // from the target, may be struck.
  Threat* far = AddThreat(kAirDefenseBattalion, 60, 5, 0);  // no chance to hit over the target
  AirDefenseList->LooseInsert(sam);
  AirDefenseList->LooseInsert(far);
  MissionRequestClass request;
  request.team = 1;
  request.mission = 15;
  request.priority = 90;
  request.gridX = 21;
  request.gridY = 30;
  request.timeOnTarget = 14 * kCampaignHour;
  EXPECT_EQ(CallInOCAStrikes(request), ThreatFound::canEngage);
  ASSERT_EQ(gPosted.size(), 1u);
  EXPECT_EQ(gPosted[0].target, sam->Id());
  EXPECT_EQ(gPosted[0].mission, 11);
  // Again a tenth of the caller's priority: 90 / 10 = 9.
  EXPECT_EQ(gPosted[0].priority, 9);
  EXPECT_EQ(gPosted[0].timeOnTarget, request.timeOnTarget);

  gPosted.clear();
  request.mission = 11;  // a SEAD strike calls in nothing
  EXPECT_EQ(CallInOCAStrikes(request), 0);
  EXPECT_TRUE(gPosted.empty());
  AirDefenseList->Remove(sam);
  AirDefenseList->Remove(far);
}

}  // namespace

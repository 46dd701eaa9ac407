/*
 * Posts mission requests and checks which team's air tasking manager receives them. A request
 * passes its checks, waits as a message in this machine's queue, and reaches the missionRequest
 * hook when Deliver dispatches the queue; the hook records it in gArrived. Teams 1 and 3 are
 * allies and team 2 is their enemy, which decides who may be asked to fly against whom. The
 * managers, hooks and queue must all be in place before a request is posted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ObjectiveWorld.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "vortlib/messages/CampaignMessageHooks.h"
#include "vortlib/messages/TaskingMessages.h"
#include "vu/VuDatabase.h"
#include "vu/VuMessageQueue.h"

namespace {

// Holds the request by value, so a test can look at it after the message has been dispatched.
struct Arrived {
  VU_ID manager;
  int team;
  MissionRequestClass request;
};
std::vector<Arrived> gArrived;

// Teams 1, 2 and 3 of the small world, each active with an air tasking manager; a local session,
// and a queue of this machine through which the posted messages reach the manager's hook.
class MissionRequestsTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    gArrived.clear();
    session_ = new TestSession(kCreator, 0xFFFFFFFF);
    vuLocalSessionEntity = session_;
    ASSERT_EQ(vuDatabase->SilentInsert(session_), 1);
    for (uint8_t team = 1; team <= 3; ++team) {
      auto* manager = new CampManagerClass(kAirManagerEntity, team);
      ASSERT_EQ(vuDatabase->SilentInsert(manager), 1);
      // The tests never set the manager on the team themselves; by now creating and inserting it
      // must have done so.
      ASSERT_EQ(TeamInfo[team]->AirManager, manager);
      // Teams start at 1, so team n's manager is at index n - 1.
      managers_.push_back(manager);
      TeamInfo[team]->SetFlags(TeamFlag::active);
    }
    CampaignMessageHooks hooks;
    hooks.missionRequest = [](const MissionRequestMsg& m) {
      gArrived.push_back({m.EntityId(), m.team, m.request});
    };
    SetCampaignMessageHooks(&hooks);
    RegisterMissionRequests();
    queue_ = std::make_unique<VuMessageQueue>(16);
  }
  void TearDown() override {
    // The queue goes first, while the hooks and managers its messages refer to still exist.
    queue_.reset();
    SetCampaignMessageHooks(nullptr);
    SetCampaignPlanningHooks({});
    for (CampManagerClass* manager : managers_) vuDatabase->Remove(manager);
    vuLocalSessionEntity = nullptr;
    ObjectiveWorldTest::TearDown();
  }
  // What arrived since the last call.
  std::vector<Arrived> Deliver() {
    // Nothing reaches the hook until this call. Swapping the list out leaves gArrived empty, so a
    // later call can't report the same request twice.
    queue_->DispatchMessages(false);
    std::vector<Arrived> taken;
    taken.swap(gArrived);
    return taken;
  }
  // The fields not passed in get values that are easy to recognise, among them a negative grid
  // coordinate, so a field lost or changed on the way shows when whole requests are compared.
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
  EXPECT_EQ(arrived[0].request, request);
}

TEST_F(MissionRequestsTest, WhatNoTeamWouldFlyIsRefused) {
  struct Case {
    const char* what;
    MissionRequestClass request;
    void (*change)();
    int result;
  };
  // Priority must be above 0: 40 is sent, 0 and -1 are refused. Mission types 0 and 41 fall
  // outside the range. An enemy team of 0 skips the check between teams, so that request goes out.
  const Case cases[] = {
      {"against the enemy", Request(1, 2, 15, 40), [] {}, 0},
      {"no enemy team: no rules to ask", Request(1, 0, 1, 40), [] {}, 0},
      {"mission type 0", Request(1, 2, 0, 40), [] {}, -1},
      {"a negative priority", Request(1, 2, 15, -1), [] {}, -1},
      {"a priority of 0 is not sent", Request(1, 2, 15, 0), [] {}, -1},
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
    MissionRequestClass request = c.request;
    EXPECT_EQ(request.RequestMission(), c.result) << c.what;
    // A refusal must also leave the queue empty, not just return -1.
    EXPECT_EQ(Deliver().size(), c.result == 0 ? 1u : 0u) << c.what;
    // Puts back what a row's change may have altered, so the next row starts with active teams and
    // a full set of managers.
    TeamInfo[1]->SetFlags(TeamFlag::active);
    TeamInfo[3]->AirManager = managers_[2];
  }
}

TEST_F(MissionRequestsTest, AnEnemyMissionGoesToEveryTeamThatMayActAgainstTheEnemy) {
  MissionRequestClass request = Request(0, 2, 7, 60);
  EXPECT_EQ(request.RequestEnemyMission(), 0);
  // The caller's own request is altered: its team goes from 0 to 8, while each copy sent carries
  // the team it went to.
  EXPECT_EQ(request.team, 8);
  const std::vector<Arrived> arrived = Deliver();
  // Teams 1 and 3 each get one, in team order. Team 2 gets none, being the enemy itself.
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[0].team, 1);
  EXPECT_EQ(arrived[1].team, 3);
  for (const Arrived& a : arrived) {
    EXPECT_EQ(a.request.team, a.team);
    EXPECT_EQ(a.request.priority, 60);
    EXPECT_EQ(a.request.enemyTeam, 2);
  }

  // Without an enemy team there is no one to pick teams against, so this is refused, although
  // RequestMission accepts an enemy team of 0.
  MissionRequestClass none = Request(1, 0, 7, 60);
  EXPECT_EQ(none.RequestEnemyMission(), -1);
  EXPECT_TRUE(Deliver().empty());
}

}  // namespace

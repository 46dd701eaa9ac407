/*
 * Checks that the naval manager asks for one strike on each task force of a team it is at war
 * with, and that the manager's flags survive being saved. Requests are caught by a planning hook
 * that copies them into gPosted. The fleets' sub type is changed in the class table, since the
 * context of a request depends on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObjectiveWorld.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace {

std::vector<MissionRequestClass> gPosted;

// Answers true to IsTaskForce whatever its class table entry holds; its sub type still comes from
// that table.
class TaskForce : public TestCampEntity {
 public:
  using TestCampEntity::TestCampEntity;
  bool IsTaskForce() const override { return true; }
};

class NavalTaskingManagerTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    gPosted.clear();
    CampaignPlanningHooks hooks;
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
  // The owner and position are set before the fleet enters the database.
  TaskForce* AddTaskForce(int16_t x, int16_t y, uint8_t owner) {
    auto* fleet = new TaskForce(kTaskForce);
    fleet->SetOwner(owner);
    fleet->SetGridLocation(x, y);
    EXPECT_EQ(vuDatabase->SilentInsert(fleet), 1);
    return fleet;
  }
  // Writes to the shared table entry, indexed by the type minus 100, so all fleets of this type
  // change sub type at once.
  static void SetFleetSubType(uint8_t subType) {
    gClassTables.entries[kTaskForce - 100].vuClassData.classInfo[VU_STYPE] = subType;
  }
};

TEST_F(NavalTaskingManagerTest, EveryEnemyTaskForceGetsAnAntiShipRequestWithItsPortContext) {
  // Team 1 is at war with team 2 and allied with team 3.
  NavalTaskingManagerClass manager(kNavalManagerEntity, 1);
  MakeObjective(50, kJunctionObjective, 20, 20, 2, 10);
  // One cell from the enemy objective at (20, 20), which counts as in port; the next fleet is 20
  // cells away on both axes and does not.
  TaskForce* inPort = AddTaskForce(21, 20, 2);
  TaskForce* atSea = AddTaskForce(40, 40, 2);
  AddTaskForce(10, 40, 3);  // an ally's
  AddTaskForce(12, 40, 1);  // its own

  struct Case {
    uint8_t subType;
    uint8_t portCode;
  };
  // In port, sub type 1 gives context 62, while 9 and 10 give 63. At sea it is 61 for all three.
  for (const Case c : {Case{1, 62}, Case{9, 63}, Case{10, 63}}) {
    SetFleetSubType(c.subType);
    gPosted.clear();
    platform::Srand(7);
    manager.DoCalculations();
    ASSERT_EQ(gPosted.size(), 2u) << int(c.subType);
    for (const MissionRequestClass& r : gPosted) {
      // The fleet is recognised by its id, so the test does not depend on the order of the
      // requests.
      const bool port = r.target == inPort->Id();
      EXPECT_TRUE(port || r.target == atSea->Id());
      EXPECT_EQ(r.contextCode, port ? c.portCode : 61);
      EXPECT_EQ(r.mission, 36);
      EXPECT_EQ(r.roeRole, 10);
      EXPECT_EQ(r.team, 1);
      EXPECT_EQ(r.enemyTeam, 2);
      EXPECT_EQ(r.requester, vuNullId);
      EXPECT_EQ(r.targetFeature, 255);
      EXPECT_EQ(r.gridX, port ? 21 : 40);
      const uint32_t now = 12 * kCampaignHour;
      // The time on target is drawn at random in whole minutes, from 12:30 up to but not including
      // 13:30.
      EXPECT_GE(r.timeOnTarget, now + 30 * kCampaignMinute);
      EXPECT_LT(r.timeOnTarget, now + 90 * kCampaignMinute);
      EXPECT_EQ(r.timeOnTarget % kCampaignMinute, 0u);
    }
  }

  // At peace with every naval team: nothing.
  Relate(1, 2, Relation::neutral);
  gPosted.clear();
  manager.DoCalculations();
  EXPECT_TRUE(gPosted.empty());
}

TEST_F(NavalTaskingManagerTest, TheManagerTravelsAndIsFiledWithItsFlags) {
  // Must come before the team is added, whose naval manager is expected to be of this class.
  RegisterNavalTaskingManager();
  AddNewTeam(5, Relation::war);
  TeamClass* team = GetTeamObject(5);
  ASSERT_NE(team, nullptr);
  auto* manager = dynamic_cast<NavalTaskingManagerClass*>(team->NavalManager);
  ASSERT_NE(manager, nullptr);
  manager->managerFlags = 0x1234;

  Bytes stream(manager->SaveSize());
  platform::ByteWriter out(stream.data(), stream.size());
  // The flags take the last two of the 23 bytes, low byte first: 0x1234 is stored as 0x34, 0x12.
  ASSERT_EQ(manager->Save(out), 23);
  EXPECT_EQ(stream[21], 0x34);
  EXPECT_EQ(stream[22], 0x12);
  VuEntity* copy = CreateCampManagerFromRecord(kNavalManagerEntity, 23, stream.data());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<NavalTaskingManagerClass*>(copy)->managerFlags, 0x1234);
  // The copy was never put into the database, so the test deletes it itself.
  delete copy;

  Bytes block;
  manager->AppendFileBlock(block);
  // The file block differs from the stream: it holds the flags twice, before and after the team
  // number, in 4 + 4 + 2 + 2 + 1 + 2 = 15 bytes.
  EXPECT_EQ(block, ByteList{}
                       .U32(manager->Id().num).U32(manager->Id().creator)
                       .U16(kNavalManagerEntity).U16(0x1234).U8(5).U16(0x1234).bytes);
  RemoveTeam(5);
  SetCampManagerMakers(4, {});
  Calls();
}

}  // namespace

// The editor's mission rules over the small campaign world: which missions an aircraft may fly
// (never 0, 8, 14, 23, 25, 39; stealth strike only with the stealth bit), which targets a mission
// may have by entity kind, rules of engagement and the map's objective filter, the mission
// proposed for a target, and the waypoint actions a mission allows.
#include "ui/screens/editing/MissionRules.h"

#include <gtest/gtest.h>

#include "CampaignWorld.h"
#include "app/PlayerOptions.h"
#include "campaign/core/MissionData.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

using namespace editing;

// A task force answers as one (the world's entity knows battalions and flights only).
class TaskForceEntity : public TestCampEntity {
 public:
  // The kind passed to the base sets the class type; the override below is still needed, because
  // the rules under test are to see a task force through IsTaskForce.
  TaskForceEntity() : TestCampEntity(kTaskForce) {}
  bool IsTaskForce() const override { return true; }
};

// Each test starts with every objective bit of the map filter set, so a refused target comes from
// the mission rules until a test clears a bit itself.
class MissionRulesTest : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    // The options are a global that outlives the test, so they are copied before being changed and
    // put back in TearDown.
    options_ = gPlayerOptions.MapOptions;
    gPlayerOptions.MapOptions.objectives = 0xFFFF;
  }
  void TearDown() override {
    gPlayerOptions.MapOptions = options_;
    CampaignWorldTest::TearDown();
  }
  // The aircraft's rating of mission skill k, and its stealth bit.
  static UnitClassData& Aircraft() { return gClassTables.units[kSquadronUnit - 100]; }
  // Writes straight into the shared class table, and only into the record of kSquadronUnit. Flags
  // stay as they are, so the stealth bit has to be set separately.
  static void RateAll(uint8_t rating) {
    for (uint8_t& skill : Aircraft().Skills) skill = rating;
  }
  MapOptionBits options_;
};

TEST_F(MissionRulesTest, MissionsNeverOfferedAndTheStealthStrike) {
  // With every skill rated, a refusal in the next loop can only come from the mission number, not
  // from a missing rating.
  RateAll(80);
  for (int mission : {0, 8, 14, 23, 25, 39}) EXPECT_FALSE(CanFlyMission(kSquadronUnit, mission)) << mission;
  for (int mission : {1, 9, 10, 15, 26, 28}) EXPECT_TRUE(CanFlyMission(kSquadronUnit, mission)) << mission;
  EXPECT_FALSE(CanFlyMission(kSquadronUnit, 17)) << "no stealth bit";
  // Replaces the whole flag word, leaving 0x20 as the only flag set.
  Aircraft().Flags = 0x20;
  EXPECT_TRUE(CanFlyMission(kSquadronUnit, 17));
  // The skill index is read from the mission's own data, so the test follows that table. Only this
  // rating drops to zero while the flag stays, which shows that both are required.
  Aircraft().Skills[GetMissionData(17)->skill] = 0;
  EXPECT_FALSE(CanFlyMission(kSquadronUnit, 17)) << "stealth without the strike rating";
  RateAll(0);
  EXPECT_FALSE(CanFlyMission(kSquadronUnit, 1)) << "no rating for air-to-air";
  EXPECT_FALSE(CanFlyMission(kFlightUnit, 1)) << "a class without unit data of its own rating";
}

TEST_F(MissionRulesTest, TargetsByMissionKindRulesOfEngagementAndFilter) {
  TestCampEntity* ownFlight = Add(kFlightUnit, 10, 10, 1);
  TestCampEntity* enemyFlight = Add(kFlightUnit, 12, 10, 2);
  TestCampEntity* alliedFlight = Add(kFlightUnit, 14, 10, 3);
  TestCampEntity* enemyArmor = Add(kArmorBattalion, 20, 20, 2);
  TestCampEntity* enemyDefence = Add(kAirDefenseBattalion, 22, 20, 2);
  // With this movement type, mission 11 is expected to accept the battalion and mission 32 to
  // refuse it, the reverse of the armor battalion of the same team.
  enemyDefence->movementType = 5;
  TestCampEntity* alliedArmor = Add(kArmorBattalion, 24, 20, 3);
  TestCampEntity* squadron = Add(kSquadronUnit, 30, 30, 2);
  // Built by hand because Add returns a plain TestCampEntity, which would not answer as a task
  // force. The owner is set before the entity enters the database.
  auto* fleet = new TaskForceEntity();
  fleet->SetOwner(2);
  ASSERT_EQ(vuDatabase->SilentInsert(fleet), 1);
  TestCampEntity* airbase = Add(kAirbaseObjective, 40, 40, 2);
  TestCampEntity* bridge = Add(kBridgeObjective, 42, 40, 2);
  TestCampEntity* alliedBridge = Add(kBridgeObjective, 44, 40, 3);
  TestCampEntity* depot = Add(kDepotObjective, 46, 40, 2);
  TestCampEntity* port = Add(kPortObjective, 48, 40, 2);

  // Pairs of rows change one thing at a time: mission 15 takes the bridge of team 2 but not that
  // of team 3, while mission 32 takes armor of either. Without a target, mission 1 passes and 15
  // does not; -1 must be refused. Mission 14 has valid targets here although CanFlyMission never
  // offers it, so the two checks are independent.
  struct Case {
    int mission;
    const CampBaseClass* target;
    bool allowed;
  } const cases[] = {
      {1, nullptr, true},   {15, nullptr, false},     {3, nullptr, false},   {-1, nullptr, false},
      {3, ownFlight, true}, {3, enemyFlight, false},  {10, ownFlight, true}, {12, enemyFlight, false},
      {9, enemyFlight, true}, {9, alliedFlight, false}, {9, enemyArmor, false},
      {11, enemyDefence, true}, {11, enemyArmor, false}, {21, enemyArmor, true}, {21, alliedArmor, false},
      {32, enemyArmor, true}, {32, alliedArmor, true}, {32, enemyDefence, false},
      {35, fleet, true}, {36, fleet, true}, {36, enemyArmor, false}, {21, squadron, false},
      {1, ownFlight, false},
      {13, airbase, true}, {13, bridge, false}, {14, bridge, true}, {14, airbase, false}, {14, depot, true},
      {15, bridge, true}, {15, alliedBridge, false}, {29, airbase, true}, {15, port, false},
      {21, bridge, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanTargetForMission(1, c.mission, c.target), c.allowed)
        << "mission " << c.mission << " target " << (c.target != nullptr ? c.target->GetCampID() : 0);
  }
  // Clears a single filter bit. The table above accepted this bridge for mission 15, so the
  // refusal now comes from the filter alone, and the airbase shows that the other kinds are
  // unaffected.
  gPlayerOptions.MapOptions.objectives = 0xFFFF & ~ObjectiveFilterBit(6);
  EXPECT_FALSE(CanTargetForMission(1, 15, bridge)) << "bridges filtered off the map";
  EXPECT_TRUE(CanTargetForMission(1, 15, airbase));
}

TEST_F(MissionRulesTest, TheProposedMissionForEachKindOfTarget) {
  RateAll(80);
  TestCampEntity* enemyAirbase = Add(kAirbaseObjective, 40, 40, 2);
  TestCampEntity* enemyBridge = Add(kBridgeObjective, 42, 40, 2);
  TestCampEntity* enemyTown = Add(kTownObjective, 44, 40, 2);
  TestCampEntity* alliedAirbase = Add(kAirbaseObjective, 46, 40, 3);
  TestCampEntity* enemyFlight = Add(kFlightUnit, 12, 10, 2);
  TestCampEntity* ownFlight = Add(kFlightUnit, 10, 10, 1);
  TestCampEntity* enemyArmor = Add(kArmorBattalion, 20, 20, 2);
  TestCampEntity* enemyDefence = Add(kAirDefenseBattalion, 22, 20, 2);
  enemyDefence->movementType = 5;
  auto* fleet = new TaskForceEntity();
  fleet->SetOwner(2);
  ASSERT_EQ(vuDatabase->SilentInsert(fleet), 1);
  TestCampEntity* team = Add(kTeamEntity, 1, 1, 2);

  // An allied airbase yields mission 1, the same as no target at all, whereas the team entity
  // yields 0, meaning no mission.
  struct Case {
    const CampBaseClass* target;
    int mission;
  } const cases[] = {
      {enemyAirbase, 13}, {enemyBridge, 15} /* 14 is never offered */, {enemyTown, 15},
      {alliedAirbase, 1}, {enemyFlight, 9}, {ownFlight, 3}, {enemyArmor, 21}, {enemyDefence, 11},
      {fleet, 36}, {nullptr, 1}, {team, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultMissionForTarget(1, kSquadronUnit, c.target), c.mission)
        << (c.target != nullptr ? c.target->GetCampID() : 0);
  }
  // Without a target: a support aircraft gets the first support mission it rates.
  RateAll(0);
  // Mission 1 was proposed without a target while all skills were rated; with only the skill of
  // mission 28 left, the proposal has to move on to 28.
  Aircraft().Skills[GetMissionData(28)->skill] = 70;
  EXPECT_EQ(DefaultMissionForTarget(1, kSquadronUnit, nullptr), 28);
  RateAll(0);
  EXPECT_EQ(DefaultMissionForTarget(1, kSquadronUnit, nullptr), 0);
}

TEST_F(MissionRulesTest, WaypointActionsByMission) {
  const int strikeAction = GetMissionData(15)->TargetWP;
  const int patrolRoute = GetMissionData(37)->RouteWP;
  // Action 0 is accepted for mission 37 anyway, so a zero route action would make the en-route
  // checks below prove nothing.
  ASSERT_NE(patrolRoute, 0);
  // Actions 6 and 25 pass for mission 32 but not for 15, and action 5 fails for both. The target
  // action of mission 15 passes there and fails for mission 1.
  struct Case {
    int mission, action;
    bool allowed;
  } const cases[] = {
      {15, 0, true}, {15, 4, true}, {15, 7, true}, {15, 5, false}, {32, 5, false},
      {32, 6, true}, {32, 25, true}, {15, 6, false}, {15, 25, false},
      {40, 17, true}, {15, strikeAction, true}, {1, strikeAction, false}, {1, 17, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ActionAllowedForMission(c.mission, c.action), c.allowed) << c.mission << " " << c.action;
  }
  EXPECT_TRUE(EnrouteActionAllowed(37, 0));
  EXPECT_TRUE(EnrouteActionAllowed(37, patrolRoute));
  EXPECT_FALSE(EnrouteActionAllowed(15, patrolRoute));
}

}  // namespace

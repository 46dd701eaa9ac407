// The ground tasking pass over a small world: one Reserve order per pass, objectives flagged never
// to be ordered against, units that cannot move placed on a friendly objective beside them or
// killed as overrun, the orders counted into the primary objective's assigned strength, and a
// unit sent to a place.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/PlanningHooks.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/units/ground/Battalion.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"

namespace {

class GroundTaskingTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    battalions_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    // The hooks are saved before the registration below overwrites them. The stub for mission
    // requests comes after it, laid over a copy of the registered hooks, so that the others stay
    // real and each mission request is answered with 0.
    savedHooks_ = GetCampaignPlanningHooks();
    RegisterGroundTaskingManager();
    RegisterCampaignPlanningHooks();
    RegisterCampaignMessageHooks();
    CampaignPlanningHooks hooks = GetCampaignPlanningHooks();
    hooks.requestMission = [](MissionRequestClass*) { return 0; };
    SetCampaignPlanningHooks(hooks);
    CreatePathSearch();
    // Each cell gets the same value, so terrain does not favour one route over another.
    SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize,
                                    std::vector<uint8_t>(kTheaterSize * kTheaterSize, MakeCell(3, 0, false, false))});
    gCampAIInputs.ObjGroundPathMaxCost = 1000;
    gCampAIInputs.ObjGroundPathMaxSearch = 200;
    gCampAIInputs.GroundPathMax = 2000;
    gCampAIInputs.GroundSearchDistance = 10;
    // Three vehicles in the first slot give both battalion types a strength above 0, which the
    // test of the assigned strength needs.
    for (const uint16_t type : {kArmorBattalion, kAirDefenseBattalion}) {
      UnitClassData& data = UnitData(type);
      data.VehicleType[0] = kTankVehicle - 100;
      data.NumElements[0] = 3;
      data.Scores[0] = 20;
    }
    // The two types split the tests: a tracked armour battalion is given routes, an air defence
    // battalion that cannot move is placed on an objective. Their roles, 2 and 4, lead to reserve
    // and defend at a friendly objective.
    UnitData(kArmorBattalion).MovementType = MoveTracked;
    UnitData(kArmorBattalion).Role = 2;
    UnitData(kAirDefenseBattalion).MovementType = MoveNone;
    UnitData(kAirDefenseBattalion).Role = 4;
    manager_ = new GroundTaskingManagerClass(kGroundManagerEntity, 1);
    ASSERT_EQ(vuDatabase->SilentInsert(manager_), 1);
    TeamInfo[1]->SetFlags(TeamFlag::active);
  }
  void TearDown() override {
    FreePrimaryObjectiveData();
    vuDatabase->Remove(manager_);
    SetCampManagerMakers(3, {});
    SetCampaignPlanningHooks(savedHooks_);
    FreePathSearch();
    FreeCellGrid();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
    SetUnitBuilder(UnitKind::battalion, battalions_);
    UnitWorldTest::TearDown();
  }
  BattalionClass* Battalion(int16_t x, int16_t y, uint16_t type = kArmorBattalion) {
    auto* unit = new BattalionClass(type, nullptr);
    unit->SetOwner(1);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  TestCampEntity* Town(int16_t x, int16_t y, uint8_t owner, uint32_t flags = 0) {
    TestCampEntity* town = Add(kTownObjective, x, y, owner);
    town->secondary = true;
    town->objectiveFlags = flags;
    return town;
  }
  static bool Ordered(const UnitClass* unit) { return (unit->GetUnitFlags() & UnitFlag::ordered) != 0; }

  GroundTaskingManagerClass* manager_ = nullptr;

 private:
  UnitBuilder battalions_;
  CampaignPlanningHooks savedHooks_;
};

TEST_F(GroundTaskingTest, APassGivesOneReserveOrderAndCountsTheStrengthOfThePrimaryObjective) {
  TestCampEntity* primary = Add(kTownObjective, 32, 32, 1);
  primary->primary = true;
  POList->LooseInsert(primary);
  RebuildPrimaryObjectiveRecords();
  std::vector<BattalionClass*> units;
  for (const int16_t x : {10, 20, 30}) {
    // The parent ties each town to the primary objective: the unit is ordered to a town, and its
    // strength is counted for the town's parent.
    Town(x, 10, 1)->parent = primary->Id();
    units.push_back(Battalion(x, 10));
  }
  EXPECT_EQ(manager_->Task(), 1);
  int ordered = 0;
  for (BattalionClass* unit : units) {
    if (!Ordered(unit)) continue;
    ++ordered;
    EXPECT_EQ(unit->GetUnitOrders(), GroundOrders::reserve);
    ASSERT_NE(unit->GetUnitObjective(), nullptr);
    EXPECT_EQ(unit->GetPrimaryObjectiveId(), primary->Id());
  }
  EXPECT_EQ(ordered, 1) << "one Reserve order per pass";
  EXPECT_EQ(units[2]->GetUnitFlags() & UnitFlag::ordered, UnitFlag::ordered) << "the unit nearest the action's cell";
  // Strength is counted in vehicles and for the ordered unit alone, as the other two got no order.
  // The check for more than 0 below keeps this comparison from passing on two zeros.
  EXPECT_EQ(FindPrimaryObjectiveData(primary)->assignedStrength[1], units[2]->CountVehicles());
  EXPECT_GT(units[2]->CountVehicles(), 0);
}

TEST_F(GroundTaskingTest, AnObjectiveFlaggedNeverToBeOrderedAgainstIsNeverOrderedAgainst) {
  TestCampEntity* kept = Town(10, 10, 1, 0x40000);
  BattalionClass* unit = Battalion(10, 10);
  // The unit already holds a reserve order at this town and stands on it. Even so the flag 0x40000
  // wins, and as this is the only objective, the pass gives no order at all.
  unit->SetOrdersValue(GroundOrders::reserve);
  unit->SetUnitObjective(kept->Id());
  EXPECT_EQ(manager_->Task(), 0);
  EXPECT_FALSE(Ordered(unit));
  EXPECT_EQ(manager_->AllowedOrders(kept, 0xBFF), 0);
  EXPECT_FALSE(manager_->IsObjectiveValidFor(GroundOrders::reserve, kept));
}

TEST_F(GroundTaskingTest, AUnitThatCannotMoveHoldsAFriendlyObjectiveBesideItOrIsOverrun) {
  const struct {
    const char* name;
    uint8_t objectiveOwner;  // 0: no objective beside it
    bool killed;
  } cases[] = {
      {"a friendly objective beside it", 1, false},
      {"only an enemy objective beside it", 2, true},
      {"nothing beside it", 0, true},
  };
  // The cases lie 20 cells apart, at x 10, 30 and 50, since the towns of earlier ones stay in the
  // world and the friendly town at 11 must not count as beside a later unit.
  int16_t x = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCampEntity* beside = c.objectiveOwner != 0 ? Town(static_cast<int16_t>(x + 1), 40, c.objectiveOwner) : nullptr;
    BattalionClass* unit = Battalion(x, 40, kAirDefenseBattalion);
    manager_->Task();
    EXPECT_EQ(unit->IsDead(), c.killed);
    if (!c.killed) {
      EXPECT_TRUE(Ordered(unit));
      EXPECT_EQ(unit->GetUnitObjectiveID(), beside->Id());
      EXPECT_EQ(unit->GetUnitOrders(), GroundOrders::defend) << "the default order of its role";
    }
    x = static_cast<int16_t>(x + 20);
  }
}

TEST_F(GroundTaskingTest, AUnitSentToAPlaceTakesTheOrderItsRelationCallsForAndARoute) {
  TestCampEntity* home = Town(10, 10, 1);
  TestCampEntity* enemy = Town(14, 10, 2);
  // The link joins the two towns for the path search over objectives, so that a route can lead
  // from the unit's town to the target.
  home->Link(enemy);
  BattalionClass* unit = Battalion(10, 10);
  // A result of 0 or more means that a route was planned. With a target id given, the cell passed
  // as 0, 0 does not decide the target.
  EXPECT_GE(OrderUnitToLocation(unit, enemy->Id(), 0, 0), 0);
  EXPECT_EQ(unit->GetUnitOrders(), GroundOrders::capture);
  EXPECT_EQ(unit->GetUnitObjectiveID(), enemy->Id());
  ASSERT_NE(unit->GetFirstUnitWP(), nullptr);
  GridIndex wx = 0, wy = 0;
  unit->GetFirstUnitWP()->GetWPLocation(&wx, &wy);
  EXPECT_EQ(wx, 10) << "the route starts where it stands";
  const WayPointClass* last = unit->GetFirstUnitWP();
  while (last->GetNextWP() != nullptr) last = last->GetNextWP();
  last->GetWPLocation(&wx, &wy);
  EXPECT_EQ(wx, 14);

  BattalionClass* friendly = Battalion(20, 20);
  // The null id leaves the choice to the cell: from 11, 10 the own town is 1 cell away and the
  // enemy's 3, so the own one is taken.
  EXPECT_GE(OrderUnitToLocation(friendly, vuNullId, 11, 10), 0) << "no target: the objective nearest the cell";
  EXPECT_EQ(friendly->GetUnitObjectiveID(), home->Id());
  EXPECT_EQ(friendly->GetUnitOrders(), GroundOrders::reserve) << "a friendly objective for a unit of role 2";
  EXPECT_EQ(OrderUnitToLocation(nullptr, vuNullId, 0, 0), -1);
}

// The order by relation and role, the route to the target's cell and the dirty bits every
// machine learns it by; a unit that does not move is put on the target instead.
TEST_F(GroundTaskingTest, AnOrderedUnitTakesItsRolesOrderAndARouteEndingAtTheTarget) {
  // The enemy row uses role 2, which gives reserve at a friendly target, so capture comes from the
  // relation and not from the role. Role 5 gets air defence if commanded or at a target of flag 4,
  // and otherwise falls back to reserve. For role 7 slight damage is enough here: 99 gives repair,
  // although the manager's own check refuses a target at 60.
  const struct {
    const char* name;
    int role;
    uint8_t targetTeam;
    uint32_t targetFlags;
    int targetStatus;
    bool commanded;
    int order;
  } kCases[] = {
      {"an enemy target", 2, 2, 0, 100, false, GroundOrders::capture},
      {"role 1", 1, 1, 0, 100, false, GroundOrders::defend},
      {"role 4", 4, 1, 0, 100, false, GroundOrders::defend},
      {"role 8", 8, 1, 0, 100, false, GroundOrders::defend},
      {"role 5 commanded", 5, 1, 0, 100, true, GroundOrders::airDefense},
      {"role 5 at a target of flag 4", 5, 1, 0x4, 100, false, GroundOrders::airDefense},
      {"role 5", 5, 1, 0, 100, false, GroundOrders::reserve},
      {"role 6", 6, 1, 0, 100, false, GroundOrders::support},
      {"role 7 at a damaged target", 7, 1, 0, 99, false, GroundOrders::repair},
      {"role 7 at a whole target", 7, 1, 0, 100, false, GroundOrders::reserve},
      {"role 2", 2, 1, 0, 100, false, GroundOrders::reserve},
  };
  int16_t y = 10;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The role belongs to the type and not to the unit, so this changes the battalions of earlier
    // cases too; they have been checked by then.
    UnitData(kArmorBattalion).Role = static_cast<uint8_t>(c.role);
    TestCampEntity* home = Town(10, y, 1);
    TestCampEntity* target = Town(14, y, c.targetTeam, c.targetFlags);
    target->status = c.targetStatus;
    home->Link(target);
    BattalionClass* unit = Battalion(10, y);
    unit->SetFlag10(c.commanded);
    // The waypoint bit has to be clear before the order, or finding it set afterwards would prove
    // nothing.
    EXPECT_EQ(unit->UnitDirtyBits() & UnitChange::waypoints, 0);
    EXPECT_GE(OrderUnitToLocation(unit, target->Id(), 0, 0), 0);
    EXPECT_EQ(unit->GetUnitOrders(), c.order);
    GridIndex x = 0, uy = 0;
    unit->GetLocation(&x, &uy);
    EXPECT_EQ(x, 10) << "a unit that moves keeps its place";
    const WayPointClass* last = unit->GetFirstUnitWP();
    ASSERT_NE(last, nullptr);
    while (last->GetNextWP() != nullptr) last = last->GetNextWP();
    GridIndex wx = 0, wy = 0;
    last->GetWPLocation(&wx, &wy);
    EXPECT_EQ(wx, 14);
    EXPECT_EQ(wy, y);
    // Only these three bits are compared, so other changes marked on the unit do not matter.
    const uint16_t ordered = UnitChange::waypoints | UnitChange::destination | UnitChange::currentWaypoint;
    EXPECT_EQ(unit->UnitDirtyBits() & ordered, ordered);
    // Each case gets its own row, 4 cells on from the last, so the 11 cases run from y 10 to 50
    // and their towns and units do not share cells.
    y = static_cast<int16_t>(y + 4);
  }
}

TEST_F(GroundTaskingTest, AnOrderToTheUnitsOwnCellEndsThirtyMinutesOnAndAStillUnitIsPutOnTheTarget) {
  // A clock other than 0 shows that the first waypoint is stamped with the current time.
  TheCampaign.SetCurrentTime(5000000);
  // Ordered to the objective it stands on, the unit's route is its cell now and 30 minutes on.
  TestCampEntity* alone = Town(30, 30, 2);
  BattalionClass* unit = Battalion(30, 30);
  OrderUnitToLocation(unit, alone->Id(), 0, 0);
  const WayPointClass* first = unit->GetFirstUnitWP();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetNextWP(), nullptr);
  GridIndex wx = 0, wy = 0;
  first->GetWPLocation(&wx, &wy);
  EXPECT_EQ(wx, 30) << "the route starts at the unit's cell";
  EXPECT_EQ(first->GetWPArrivalTime(), 5000000u);
  const WayPointClass* last = first->GetNextWP();
  EXPECT_EQ(last->GetNextWP(), nullptr);
  last->GetWPLocation(&wx, &wy);
  EXPECT_EQ(wx, 30);
  // The 30 minutes, 1800000 milliseconds, run from the departure at the first waypoint and not
  // from the arrival there.
  EXPECT_EQ(last->GetWPArrivalTime(), first->GetWPDepartureTime() + 1800000u);

  BattalionClass* still = Battalion(40, 40, kAirDefenseBattalion);
  TestCampEntity* near = Town(42, 40, 1);
  // The unit cannot move, so the call itself puts it from x 40 to 42. It passes over the enemy
  // town given by id and takes the town nearest to 41, 40. The result -1 tells only that there is
  // no route: the objective has been set all the same.
  EXPECT_EQ(OrderUnitToLocation(still, alone->Id(), 41, 40), -1) << "no route planned";
  still->GetLocation(&wx, &wy);
  EXPECT_EQ(wx, 42) << "the target's id is ignored: the objective nearest the place";
  EXPECT_EQ(still->GetUnitObjectiveID(), near->Id());
  EXPECT_EQ(still->GetFirstUnitWP(), nullptr);
}

}  // namespace

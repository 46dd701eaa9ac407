// Ground routes: a unit's waypoints along the objective network with their actions and arrival
// times, the close air support pair asked for once at the front, a start objective left behind,
// a unit that finds no route holding, the airlift asked for once, and the small searches (a
// friendly objective off the front, a covered cell in front of an objective, a support unit's
// firing position).
#include "campaign/units/ground/GroundRoutes.h"

#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "vu/core/VuDatabase.h"

namespace {

// Collects what the route code asks for through the captureless mission hook. SetUp clears it, so
// requests do not carry over between tests.
std::vector<MissionRequestClass> gRouteRequests;

// A battalion of a fixed speed (cells per hour).
class RouteBattalion : public BattalionClass {
 public:
  using BattalionClass::BattalionClass;
  // One cell a minute, whatever the class data or terrain say, so arrival times follow from the
  // route cost alone.
  int GetUnitSpeed() const override { return 60; }
};

// A flat copy of one waypoint, so that tests can count and index a route rather than walk the
// linked list.
struct Leg {
  GridIndex x, y;
  int action;
};

// Gives the route code the world it needs: real battalion and brigade builders, a path search,
// even terrain, search limits and a hook that records mission requests. Tests then add objectives,
// which form the network, and units to walk it.
class GroundRoutesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    battalions_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    brigades_ = SetUnitBuilder(UnitKind::brigade, BrigadeBuilder());
    CreatePathSearch();
    Terrain(MakeCell(3, 0, false, false));
    // The search limits are global inputs, set for each test so that results do not depend on
    // which test ran before.
    gCampAIInputs.GroundPathMax = 2000;
    gCampAIInputs.ObjGroundPathMaxSearch = 200;
    gCampAIInputs.GroundSearchDistance = 10;
    gCampAIInputs.MaxBAIDistance = 0;
    // Routes are costed by how a unit moves, so the movement type must be in the class data before
    // a route is built.
    UnitData(kArmorBattalion).MovementType = MoveTracked;
    savedHooks_ = GetCampaignPlanningHooks();
    CampaignPlanningHooks hooks = savedHooks_;
    hooks.requestMission = [](MissionRequestClass* request) {
      gRouteRequests.push_back(*request);
      return 0;
    };
    SetCampaignPlanningHooks(hooks);
    gRouteRequests.clear();
  }
  void TearDown() override {
    // The hooks go back first, then the search and the grid are freed. The theater size lives in
    // the campaign and outlasts the test, so it is reset by hand.
    SetCampaignPlanningHooks(savedHooks_);
    FreePathSearch();
    FreeCellGrid();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
    SetUnitBuilder(UnitKind::battalion, battalions_);
    SetUnitBuilder(UnitKind::brigade, brigades_);
    UnitWorldTest::TearDown();
  }
  static void Terrain(uint8_t cell) {
    // The cells are kept after loading because SetCell changes a single one and hands over the
    // whole grid again.
    cells_.assign(static_cast<size_t>(kTheaterSize) * kTheaterSize, cell);
    SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize, cells_});
  }
  static void SetCell(int x, int y, uint8_t cell) {
    // Cells are stored column by column: x picks the column and y the place in it, so (24, 19) is
    // at 24 * kTheaterSize + 19.
    cells_[static_cast<size_t>(x) * kTheaterSize + static_cast<size_t>(y)] = cell;
    SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize, cells_});
  }
  // A brigade passed here gets the battalion as an element through the constructor, so the order
  // of these calls is the order of its slots.
  RouteBattalion* Battalion(int16_t x, int16_t y, uint8_t owner = 1, BrigadeClass* brigade = nullptr) {
    auto* unit = new RouteBattalion(kArmorBattalion, brigade);
    unit->SetOwner(owner);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  BrigadeClass* Brigade(int16_t x, int16_t y) {
    auto* brigade = new BrigadeClass(kBrigade);
    brigade->SetOwner(1);
    brigade->SetGridLocation(x, y);
    EXPECT_EQ(vuDatabase->SilentInsert(brigade), 1);
    return brigade;
  }
  // Objectives along y = 10 every four cells from x = 10, each linked to the next.
  std::vector<TestCampEntity*> Chain(const std::vector<uint8_t>& owners, const std::vector<uint32_t>& flags) {
    std::vector<TestCampEntity*> chain;
    for (size_t i = 0; i < owners.size(); ++i) {
      // Five owners give objectives at x = 10, 14, 18, 22 and 26.
      TestCampEntity* o = Add(kTownObjective, static_cast<int16_t>(10 + 4 * i), 10, owners[i]);
      // Flags are read by the owners' index, so that list must be at least as long.
      o->objectiveFlags = flags[i];
      // The first objective has nothing before it to link from; each later one is linked from its
      // predecessor.
      if (!chain.empty()) chain.back()->Link(o);
      chain.push_back(o);
    }
    return chain;
  }
  static std::vector<Leg> Legs(const UnitClass* unit) {
    std::vector<Leg> legs;
    // A unit without waypoints gives an empty list.
    for (const WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      Leg leg{};
      w->GetWPLocation(&leg.x, &leg.y);
      leg.action = w->GetWPAction();
      legs.push_back(leg);
    }
    return legs;
  }
  // The requests one team was asked for, of the mission.
  static std::vector<MissionRequestClass> Asked(int team, int mission) {
    std::vector<MissionRequestClass> found;
    for (const MissionRequestClass& r : gRouteRequests) {
      if (r.team == team && r.mission == mission) found.push_back(r);
    }
    return found;
  }

 private:
  static inline std::vector<uint8_t> cells_;
  UnitBuilder battalions_, brigades_;
  CampaignPlanningHooks savedHooks_;
};

TEST_F(GroundRoutesTest, AUnitBesideItsDestinationGetsOneOrdinaryWaypointWithoutASearch) {
  // The destination is one cell away and the map has no objectives, so a network search here would
  // have nothing to start from.
  RouteBattalion* unit = Battalion(10, 10);
  unit->SetUnitDestination(11, 10);
  EXPECT_EQ(BuildGroundWaypoints(unit), 1) << "no objective exists, yet nothing was to be searched";
  const std::vector<Leg> legs = Legs(unit);
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0].x, 11);
  EXPECT_EQ(legs[0].y, 10);
  EXPECT_EQ(legs[0].action, kRouteActionLeg);
  // The short hop is not timed: the arrival is the current time.
  EXPECT_EQ(unit->GetFirstUnitWP()->GetWPArrivalTime(), GetCampaignTime());
}

TEST_F(GroundRoutesTest, ARouteThroughTheFrontAsksForOneCloseAirSupportPairAndTimesEachLeg) {
  // Two friendly objectives are followed by three enemy ones that carry flag 0x1, so the route
  // crosses the front at the third, x = 18.
  const std::vector<TestCampEntity*> chain = Chain({1, 1, 2, 2, 2}, {0, 0, 1, 1, 1});
  RouteBattalion* unit = Battalion(10, 10);
  // The enemy stands one cell from the third objective on both axes, near enough to become the
  // target of the air support.
  RouteBattalion* enemy = Battalion(19, 11, 2);
  unit->SetUnitObjective(chain[4]->Id());
  unit->SetUnitDestination(26, 10);
  ASSERT_EQ(BuildGroundWaypoints(unit), 1);
  const std::vector<Leg> legs = Legs(unit);
  ASSERT_EQ(legs.size(), 5u);
  // The action follows the owner: ordinary legs over the two friendly objectives, enemy legs over
  // the other three.
  const int actions[] = {kRouteActionLeg, kRouteActionLeg, kRouteActionEnemy, kRouteActionEnemy, kRouteActionEnemy};
  for (size_t i = 0; i < legs.size(); ++i) {
    EXPECT_EQ(legs[i].x, 10 + 4 * static_cast<int>(i)) << i;
    EXPECT_EQ(legs[i].action, actions[i]) << i;
  }
  // Links of cost 10 at 60 cells an hour: ten minutes a leg.
  const WayPointClass* w = unit->GetFirstUnitWP();
  for (int i = 0; w != nullptr; ++i, w = w->GetNextWP()) {
    // The unit starts on the first objective, so that leg arrives at once. The fifth, with i = 4,
    // arrives after 40 minutes, or 2,400,000 milliseconds.
    EXPECT_EQ(w->GetWPArrivalTime(), GetCampaignTime() + i * 10 * 60000) << i;
  }
  const std::vector<MissionRequestClass> cas = Asked(1, kOnCallCASMission);
  ASSERT_EQ(cas.size(), 2u) << "one pair, although three front-line objectives follow";
  EXPECT_EQ(cas[0].target, enemy->Id());
  // The two requests of the pair differ in target: the first names the enemy at the front, the
  // second the moving unit itself.
  EXPECT_EQ(cas[1].target, unit->Id());
  EXPECT_EQ(cas[0].gridX, 18);
  // The support is timed for the unit's own arrival at the front: the third waypoint, two legs of
  // ten minutes.
  EXPECT_EQ(cas[0].timeOnTarget, GetCampaignTime() + 20 * 60000);
  EXPECT_EQ(cas[0].context, 4);
  EXPECT_EQ(cas[0].roeRole, 1);
  EXPECT_EQ(cas[1].enemyTeam, 1);
}

TEST_F(GroundRoutesTest, AUnitPastItsStartObjectiveDoesNotWalkBack) {
  const std::vector<TestCampEntity*> chain = Chain({1, 1, 1}, {0, 0, 0});
  // The unit stands at x = 13, between the objective it left at 10 and the next at 14. A route
  // starting at its last objective would first lead it back three cells.
  RouteBattalion* unit = Battalion(13, 10);
  unit->SetLastObjective(chain[0]->Id());
  unit->SetUnitObjective(chain[2]->Id());
  unit->SetUnitDestination(18, 10);
  ASSERT_EQ(BuildGroundWaypoints(unit), 1);
  const std::vector<Leg> legs = Legs(unit);
  // Three objectives give two waypoints, because the start is dropped.
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].x, 14) << "straight on to the second objective";
  EXPECT_EQ(legs[1].x, 18);
  EXPECT_GT(unit->Path().GetLength(), 0) << "the battalion walks the grid path to it";
}

TEST_F(GroundRoutesTest, AUnitWithoutARouteHoldsWhereItStands) {
  TestCampEntity* here = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* there = Add(kTownObjective, 30, 10, 1);
  RouteBattalion* unit = Battalion(10, 10);
  unit->SetUnitObjective(there->Id());
  unit->SetUnitDestination(30, 10);
  // A failed search returns -1 and leaves no waypoints, so callers must tell it apart from the 1
  // of a built route.
  EXPECT_EQ(BuildGroundWaypoints(unit), -1) << "the two objectives are not linked";
  EXPECT_EQ(unit->GetFirstUnitWP(), nullptr);
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::positionWanted, 0u);
  GridIndex dx = 0, dy = 0;
  // The destination is replaced as well: it was (30, 10) and becomes the unit's own cell, which is
  // what makes it hold.
  unit->GetDestination(&dx, &dy);
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, 10);
  (void)here;
}

TEST_F(GroundRoutesTest, AnAirliftIsAskedForOnceUntilItsReplyComes) {
  RouteBattalion* unit = Battalion(10, 10);
  unit->SetUnitDestination(40, 10);
  // This tactic makes the waypoint call ask for an airlift instead of searching for a route. It
  // still returns 1, although it leaves no waypoints.
  unit->SetTactic(16);
  EXPECT_EQ(BuildGroundWaypoints(unit), 1);
  // The direct second call adds nothing, because the first has already marked the request as
  // pending.
  RequestAirlift(unit);
  const std::vector<MissionRequestClass> lift = Asked(1, kAirCavMission);
  ASSERT_EQ(lift.size(), 1u);
  EXPECT_EQ(lift[0].requester, unit->Id());
  EXPECT_EQ(lift[0].gridX, 40);
  EXPECT_EQ(lift[0].flags, 0x104u);
  EXPECT_EQ(lift[0].contextCode, 11);
  EXPECT_EQ(lift[0].aircraft, 2);
  // The lift is wanted 600,000 milliseconds, or ten minutes, from now.
  EXPECT_EQ(lift[0].timeOnTarget, GetCampaignTime() + 600000);
  // The unit's own id in the cargo field marks a request without a reply, and that mark is what
  // stops a second one.
  EXPECT_EQ(unit->GetCargoId(), unit->Id()) << "the request is pending";
  EXPECT_EQ(unit->GetFirstUnitWP(), nullptr);
}

TEST_F(GroundRoutesTest, ABridgeOnTheWayIsOfferedForInterdiction) {
  TestCampEntity* a = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* bridge = Add(kBridgeObjective, 14, 10, 1);
  TestCampEntity* c = Add(kTownObjective, 18, 10, 1);
  a->Link(bridge);
  bridge->Link(c);
  // The bridge's priority, checked below, rests on this flag.
  bridge->objectiveFlags = 0x2;
  RouteBattalion* unit = Battalion(10, 10);
  unit->SetUnitObjective(c->Id());
  unit->SetUnitDestination(18, 10);
  unit->SetOrdersValue(GroundOrders::capture);
  ASSERT_EQ(BuildGroundWaypoints(unit), 1);
  // The request is filed for team 2, the other side, although bridge and unit belong to team 1: a
  // bridge this unit must cross is a target for its enemy.
  const std::vector<MissionRequestClass> asked = Asked(2, 14);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].target, bridge->Id());
  EXPECT_EQ(asked[0].requester, unit->Id());
  EXPECT_EQ(asked[0].priority, 50) << "the bridge is on a front line";
  EXPECT_EQ(asked[0].contextCode, 1);
  EXPECT_EQ(asked[0].roeRole, 8);
}

TEST_F(GroundRoutesTest, TheDefensivePositionIsTheBestCoveredCandidateOfTheDirection) {
  const struct {
    const char* name;
    int forestX, forestY;  // a forest cell (cover 6) relative to (20, 20); (0, 0) none
    int direction;
    // In the third case the forest at (4, -1) cannot be chosen itself, but it raises the worth of
    // the candidate beside it, (3, -1). Cover in neighbouring cells therefore counts. Direction 8
    // points nowhere, so the answer stays at the starting cell even with a forest close by.
    int wantX, wantY;  // relative to (20, 20)
  } cases[] = {
      {"even ground: the first candidate", 0, 0, 3, 1, -1},
      {"a forest among the candidates", 3, -1, 3, 3, -1},
      {"a forest beyond the candidates: its neighbour", 4, -1, 3, 3, -1},
      {"no direction", 3, -1, 8, 0, 0},
      {"north", 0, 2, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading even ground removes the forest of the previous case, which would otherwise still
    // draw the choice.
    Terrain(MakeCell(3, 0, false, false));
    if (c.forestX != 0 || c.forestY != 0) SetCell(20 + c.forestX, 20 + c.forestY, MakeCell(6, 0, false, false));
    GridIndex x = 0, y = 0;
    FindDefensivePosition(20, 20, c.direction, &x, &y, true);
    EXPECT_EQ(x, 20 + c.wantX);
    EXPECT_EQ(y, 20 + c.wantY);
  }
  EXPECT_FLOAT_EQ(GetCellCoverValue(5, 5, true), 1.5f);
  SetCell(5, 5, MakeCell(5, 2, true, false));
  EXPECT_FLOAT_EQ(GetCellCoverValue(5, 5, false), 0.5f * 1.73f) << "a road gives little cover";
  // The last argument decides how much the road matters: the first factor is 0.5 without it and
  // 3.0 with it. The factor 1.73 is the same in both calls.
  EXPECT_FLOAT_EQ(GetCellCoverValue(5, 5, true), 3.0f * 1.73f);
}

TEST_F(GroundRoutesTest, TheFriendlyObjectiveOffTheFrontDependsOnTheKind) {
  TestCampEntity* start = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* front = Add(kTownObjective, 12, 10, 1);
  TestCampEntity* second = Add(kTownObjective, 10, 12, 1);
  TestCampEntity* rear = Add(kTownObjective, 10, 16, 1);
  // The enemy objective is as near to the start as the two flagged ones, two cells, and is linked
  // first, so it is ownership that rules it out.
  TestCampEntity* enemy = Add(kTownObjective, 8, 10, 2);
  front->objectiveFlags = 0x1;
  second->objectiveFlags = 0x2;
  start->Link(enemy);
  start->Link(front);
  start->Link(second);
  second->Link(rear);
  RouteBattalion* unit = Battalion(10, 10);
  // The start objective is friendly and carries no flags, yet it is not the answer: the search
  // looks for another objective along the links.
  EXPECT_EQ(FindFriendlyObjective(unit, 1, 0), second) << "the front line is skipped, the second line may do";
  // The rear objective has no link from the start, so the search must go on through the
  // second-line one even though it may not choose it.
  EXPECT_EQ(FindFriendlyObjective(unit, 3, 0), rear) << "both lines are skipped";
  // The extra flag 0x200 narrows the search to secondary objectives, and null is the answer while
  // none qualifies.
  EXPECT_EQ(unit->FindFriendlyObjective(3, 0x200), nullptr) << "none is secondary";
  rear->secondary = true;
  EXPECT_EQ(unit->FindFriendlyObjective(3, 0x200), rear);
  RouteBattalion* far = Battalion(40, 40);
  EXPECT_EQ(FindFriendlyObjective(far, 1, 0), nullptr) << "no friendly objective within reach";
}

TEST_F(GroundRoutesTest, ASupportUnitStandsWithinItsRangeOfTheLeadingElementsObjective) {
  UnitData(kArmorBattalion).WeaponRange[0] = 10;
  const struct {
    const char* name;
    int16_t x;
    int result;
    // With a range of 10 and the objective at x = 30, the walking unit stops at 22, 8 cells away
    // and so inside its range rather than at its edge. From 25 the distance is 5, and it keeps its
    // place.
    int16_t wantX;
  } cases[] = {
    {"too far: it walks until in range", 10, 1, 22},
    {"in range: it stays", 25, 1, 25},
  };
  TestCampEntity* objective = Add(kTownObjective, 30, 10, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BrigadeClass* brigade = Brigade(c.x, 10);
    // The leader joins the brigade first and carries the capture orders; its objective is the one
    // the guns measure their range to, as they are given none themselves.
    RouteBattalion* leader = Battalion(28, 10, 1, brigade);
    leader->SetOrdersValue(GroundOrders::capture);
    leader->SetUnitObjective(objective->Id());
    RouteBattalion* guns = Battalion(c.x, 10, 1, brigade);
    guns->SetOrdersValue(GroundOrders::support);
    EXPECT_EQ(MoveToSupportPosition(guns), c.result);
    GridIndex dx = 0, dy = 0;
    guns->GetDestination(&dx, &dy);
    EXPECT_EQ(dx, c.wantX);
    EXPECT_EQ(dy, 10);
    EXPECT_NE(guns->GetUnitFlags() & UnitFlag::positionWanted, 0u);
  }
  // With a range of 4 and no brigade to take an objective from, the unit gets 0 instead of 1.
  UnitData(kArmorBattalion).WeaponRange[0] = 4;
  RouteBattalion* alone = Battalion(10, 10);
  EXPECT_EQ(MoveToSupportPosition(alone), 0) << "a short range and no brigade";
}

}  // namespace

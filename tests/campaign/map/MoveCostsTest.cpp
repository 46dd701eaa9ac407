// Movement costs: cells by cover, relief, roads, rails and the objectives near them; links of the
// objective network with enemy territory and broken bridges; the air threat of a cell.
#include <gtest/gtest.h>

#include <vector>

#include "CampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/Team.h"

namespace {

class MoveCostsTest : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    gCampAIInputs.GroundSearchDistance = 2;
    TheaterCellFile file{kTheaterSize, kTheaterSize, std::vector<uint8_t>(kTheaterSize * kTheaterSize, MakeCell(3, 0, false, false))};
    SetTheaterCells(std::move(file));
  }
  void TearDown() override {
    FreeCellGrid();
    TheCampaign.FreeMapGrids();
    gCampAIInputs.GroundSearchDistance = 0;
    CampaignWorldTest::TearDown();
  }
  static void Put(GridIndex x, GridIndex y, uint8_t cell) { *GetCellPointer(x, y) = cell; }
};

enum Octant : int { north = 0, northEast = 1, east = 2, none = 8 };

TEST_F(MoveCostsTest, CellCostsByCoverReliefAndDirection) {
  Put(10, 10, MakeCell(1, 0, false, false));
  Put(20, 20, MakeCell(3, 1, true, false));
  Put(20, 19, MakeCell(3, 0, true, false));  // the road cell south of it
  Put(21, 19, MakeCell(3, 0, false, false));
  Put(30, 30, MakeCell(5, 2, false, true));
  Put(31, 30, MakeCell(0, 0, false, false));
  const struct {
    GridIndex x, y;
    int movement, flags, direction;
    float cost;
  } cases[] = {
      {10, 10, MoveWheeled, 0, northEast, 8 * 1.41f},
      {10, 10, MoveWheeled, 0, north, 8},
      {10, 10, MoveFoot, 0, none, 3},
      {10, 10, MoveNone, 0, none, 99},
      {20, 20, MoveWheeled, CellCostFlag::roads, north, 0.5f * 1.41f},  // from the road cell below
      {20, 20, MoveWheeled, 0, north, 1.5f * 1.41f},                    // roads not followed: half
      {20, 20, MoveWheeled, CellCostFlag::roads, east, 1.5f * 1.41f},   // from (19, 20), no road
      {20, 20, MoveWheeled, CellCostFlag::roads, northEast, 3 * 1.41f * 1.41f},  // no road rule diagonally
      {20, 20, MoveTracked, 0, none, 1 * 1.41f},
      {30, 30, MoveRail, 0, north, 0.5f * 1.73f},
      {31, 30, MoveRail, 0, north, 99},
      {30, 30, MoveLowAir, 0, northEast, 1.73f * 1.41f},
      {30, 30, MoveAir, 0, north, 1},
      {31, 30, MoveNaval, 0, north, 1},
      {30, 30, MoveNaval, 0, north, 99},
      {-1, 5, MoveWheeled, 0, north, 99},  // outside the map: water
      {5, 64, MoveAir, 0, north, 1},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(GetCellCost(c.x, c.y, c.movement, c.flags, c.direction), c.cost)
        << c.x << "," << c.y << " movement " << c.movement << " flags " << c.flags << " direction " << c.direction;
  }
}

TEST_F(MoveCostsTest, BridgesJunctionsAndPortsOpenImpassableCells) {
  Put(40, 40, MakeCell(0, 0, true, false));   // a river cell with a road over it
  Put(40, 50, MakeCell(0, 1, true, false));
  Put(44, 40, MakeCell(0, 0, false, false));  // open water, no road
  TestCampEntity* bridge = Add(kBridgeObjective, 40, 40, 1);
  TestCampEntity* highBridge = Add(kBridgeObjective, 40, 50, 1);
  const struct {
    const char* name;
    int status, flags;
    float cost;
  } bridges[] = {{"standing", 100, 0, 0.5f}, {"broken", 0, 0, 99}, {"broken taken as standing", 0, 0x80, 0.5f}};
  for (const auto& b : bridges) {
    bridge->status = b.status;
    EXPECT_FLOAT_EQ(GetCellCost(40, 40, MoveFoot, b.flags, north), b.cost) << b.name;
  }
  EXPECT_FLOAT_EQ(GetCellCost(40, 50, MoveFoot, 0, north), 0.5f * 1.41f);
  highBridge->status = 0;
  EXPECT_FLOAT_EQ(GetCellCost(40, 50, MoveRail, 0, north), 99 * 1.41f);
  EXPECT_FLOAT_EQ(GetCellCost(40, 50, MoveRail, 0x80, north), 0.5f * 1.41f);

  EXPECT_FLOAT_EQ(GetCellCost(44, 40, MoveFoot, 0, north), 99);
  Add(kJunctionObjective, 45, 40, 1);
  EXPECT_FLOAT_EQ(GetCellCost(44, 40, MoveFoot, 0, north), 0.5f);
  EXPECT_FLOAT_EQ(GetCellCost(44, 40, MoveWheeled, 0, northEast), 0.5f * 1.41f);

  // Ships on land only through a standing port or junction on the very cell.
  EXPECT_FLOAT_EQ(GetCellCost(10, 30, MoveNaval, 0, north), 99);
  TestCampEntity* port = Add(kPortObjective, 10, 30, 1);
  EXPECT_FLOAT_EQ(GetCellCost(10, 30, MoveNaval, 0, north), 1);
  port->status = 0;
  EXPECT_FLOAT_EQ(GetCellCost(10, 30, MoveNaval, 0, north), 99);
  EXPECT_FLOAT_EQ(GetCellCost(45, 40, MoveNaval, 0, north), 1);
  EXPECT_FLOAT_EQ(GetCellCost(45, 40, MoveRail, 0, north), 0.5f);
}

// A route search prices the same cells again and again: what the costs keep of the objectives
// near a cell must follow every objective that comes, goes or moves, and a bridge's state.
TEST_F(MoveCostsTest, CellCostsFollowObjectivesThatComeGoOrMove) {
  Put(44, 40, MakeCell(0, 0, false, false));  // open water, no road
  Put(50, 20, MakeCell(0, 0, true, false));   // a river cell with a road over it
  const auto foot = [](GridIndex x, GridIndex y) { return GetCellCost(x, y, MoveFoot, 0, north); };
  EXPECT_FLOAT_EQ(foot(44, 40), 99);
  TestCampEntity* junction = Add(kJunctionObjective, 45, 40, 1);
  EXPECT_FLOAT_EQ(foot(44, 40), 0.5f) << "a junction placed";
  junction->SetGridLocation(20, 20);
  EXPECT_FLOAT_EQ(foot(44, 40), 99) << "the junction moved away";
  junction->SetGridLocation(44, 41);
  EXPECT_FLOAT_EQ(foot(44, 40), 0.5f) << "the junction moved back";
  TestCampEntity* nearer = Add(kBridgeObjective, 44, 40, 1);
  EXPECT_FLOAT_EQ(foot(44, 40), 99) << "a bridge nearer than the junction, and no road";
  vuDatabase->Remove(nearer);
  EXPECT_FLOAT_EQ(foot(44, 40), 0.5f) << "the bridge gone";
  vuDatabase->Remove(junction);
  EXPECT_FLOAT_EQ(foot(44, 40), 99) << "the junction gone";

  EXPECT_FLOAT_EQ(foot(50, 20), 99);
  TestCampEntity* bridge = Add(kBridgeObjective, 50, 20, 1);
  EXPECT_FLOAT_EQ(foot(50, 20), 0.5f) << "a standing bridge";
  bridge->status = 0;
  EXPECT_FLOAT_EQ(foot(50, 20), 99) << "the bridge broken";
}

// A route search takes the theater once and prices every cell it meets with it: it must price as
// each cell priced alone does, on and off the map, for every movement, direction and flag, and
// still follow the objectives that come and go meanwhile.
TEST_F(MoveCostsTest, CostsTakenOnceForASearchPriceAsEachCellAlone) {
  Put(20, 20, MakeCell(3, 1, true, false));
  Put(20, 19, MakeCell(3, 0, true, false));
  Put(30, 30, MakeCell(5, 2, false, true));
  Put(31, 30, MakeCell(0, 0, false, false));
  Put(44, 40, MakeCell(0, 0, false, false));
  Put(50, 20, MakeCell(0, 0, true, false));
  Add(kJunctionObjective, 31, 30, 1);
  Add(kPortObjective, 10, 10, 1);
  TestCampEntity* bridge = Add(kBridgeObjective, 50, 20, 1);
  const CellCosts costs;
  const GridIndex places[] = {-1, 0, 10, 19, 20, 21, 30, 31, 44, 45, 50, kTheaterSize - 1, kTheaterSize};
  const int flagSets[] = {0, CellCostFlag::roads, CellCostFlag::bridgesStand};
  const auto samePrices = [&] {
    for (const GridIndex x : places) {
      for (const GridIndex y : places) {
        for (int movement = -1; movement <= kMovementTypes; ++movement) {
          for (int direction = -1; direction <= 9; ++direction) {
            for (const int flags : flagSets) {
              ASSERT_FLOAT_EQ(costs.Cost(x, y, movement, flags, direction), GetCellCost(x, y, movement, flags, direction))
                  << x << "," << y << " movement " << movement << " direction " << direction << " flags " << flags;
            }
          }
        }
      }
    }
  };
  samePrices();
  EXPECT_EQ(costs.Width(), GridWidth());
  EXPECT_EQ(costs.Height(), GridHeight());
  bridge->status = 0;
  TestCampEntity* junction = Add(kJunctionObjective, 45, 40, 1);
  samePrices();
  EXPECT_FLOAT_EQ(costs.Cost(44, 40, MoveFoot, 0, north), 0.5f) << "a junction placed after the costs were taken";
  vuDatabase->Remove(junction);
  EXPECT_FLOAT_EQ(costs.Cost(44, 40, MoveFoot, 0, north), 99) << "the junction gone";
}

TEST_F(MoveCostsTest, LinkCostsInEnemyTerritory) {
  TestCampEntity* home = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* enemy = Add(kTownObjective, 12, 10, 2);
  TestCampEntity* deep = Add(kTownObjective, 14, 10, 2);
  TestCampEntity* ally = Add(kTownObjective, 10, 12, 3);
  TestCampEntity* fortress = Add(kTownObjective, 8, 10, 2);
  home->Link(enemy, 10);
  home->Link(ally, 30);
  enemy->Link(deep, 200);
  home->Link(fortress, 200);
  const struct {
    const char* name;
    bool secondary;
    CampBaseClass* target;
    int flags, cost;
  } cases[] = {
      {"enemy without leave", false, enemy, 0, 255},
      {"enemy target", false, enemy, LinkCostFlag::enterEnemy | LinkCostFlag::territoryScale, 20},
      {"enemy unscaled", false, enemy, LinkCostFlag::enterEnemy, 10},
      {"enemy secondary, not the target", true, deep, LinkCostFlag::enterEnemy | LinkCostFlag::territoryScale, 40},
      {"enemy, no target", false, nullptr, LinkCostFlag::enterEnemy | LinkCostFlag::territoryScale, 255},
      {"territory ignored", false, nullptr, LinkCostFlag::ignoreTerritory | LinkCostFlag::territoryScale, 10},
  };
  for (const auto& c : cases) {
    enemy->secondary = c.secondary;
    EXPECT_EQ(GetObjectiveLinkCost(home, c.target, 0, MoveWheeled, 1, c.flags), c.cost) << c.name;
  }
  EXPECT_EQ(GetObjectiveLinkCost(home, nullptr, 1, MoveWheeled, 1, 0), 30) << "allied";
  EXPECT_EQ(GetObjectiveLinkCost(home, nullptr, 3, MoveWheeled, 1, 0), 255) << "no such link";
  constexpr int kEnter = LinkCostFlag::enterEnemy | LinkCostFlag::territoryScale;
  EXPECT_EQ(GetObjectiveLinkCost(home, fortress, 2, MoveWheeled, 1, kEnter), 254) << "200 doubled, limited";
  // Between two objectives of the enemy's own team there is no territory factor.
  EXPECT_EQ(GetObjectiveLinkCost(enemy, deep, 1, MoveWheeled, 1, kEnter), 200);
  // A neutral owner may not be entered at all.
  Relate(1, 3, Relation::neutral);
  EXPECT_EQ(GetObjectiveLinkCost(home, nullptr, 1, MoveWheeled, 1, LinkCostFlag::ignoreTerritory), 255);
}

TEST_F(MoveCostsTest, LinkCostSlotsAndAlternatives) {
  TestCampEntity* a = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* b = Add(kTownObjective, 12, 10, 1);
  a->Link(b);
  a->linkCosts[0] = {1, 2, 30, 4, 5, 6, 7, 8};
  const struct {
    int movement, flags, cost;
  } cases[] = {
      {MoveWheeled, 0, 30},
      {MoveWheeled, LinkCostFlag::road, 1},
      {MoveWheeled, LinkCostFlag::rail, 8},
      {MoveWheeled, LinkCostFlag::tryLowAir, 5},
      {MoveWheeled, LinkCostFlag::tryNaval, 7},
      {MoveWheeled, LinkCostFlag::tryLowAir | LinkCostFlag::tryNaval, 5},
      {MoveNaval, 0, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetObjectiveLinkCost(a, b, 0, c.movement, 1, c.flags), c.cost) << c.movement << " " << c.flags;
  }
}

TEST_F(MoveCostsTest, BrokenBridgesBlockGroundLinksAndAskForRepair) {
  TestCampEntity* a = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* bridge = Add(kBridgeObjective, 12, 10, 1);
  a->Link(bridge);
  bridge->status = 0;
  EXPECT_EQ(GetObjectiveLinkCost(a, bridge, 0, MoveWheeled, 1, 0), 255);
  EXPECT_EQ(bridge->nextRepairRequest, 12 * kCampaignHour + 600000);
  bridge->nextRepairRequest = 13 * kCampaignHour;
  EXPECT_EQ(GetObjectiveLinkCost(a, bridge, 0, MoveWheeled, 1, 0), 255);
  EXPECT_EQ(bridge->nextRepairRequest, 13 * kCampaignHour) << "asked again too soon";
  EXPECT_EQ(GetObjectiveLinkCost(a, bridge, 0, MoveWheeled, 1, LinkCostFlag::bridgesStand), 10);
  EXPECT_EQ(GetObjectiveLinkCost(a, bridge, 0, MoveNaval, 1, 0), 10) << "boats pass under";
}

TEST_F(MoveCostsTest, RouteThreatCosts) {
  TheCampaign.OwnershipGrid.assign(GridMapBytes(GridMapKind::ownership), 0);
  TheCampaign.ThreatGrid2.assign(GridMapBytes(GridMapKind::airDefence), 0);
  // Block (1, 0) belongs to team 2; its threat byte: low side A=1, B=2; high side A=3, B=1.
  TheCampaign.OwnershipGrid[0] = 0x20;
  TheCampaign.ThreatGrid2[1] = 0x79;
  const struct {
    int kind, cost;
  } kinds[] = {{0, 0}, {1, 2 * (1 + 14 * 3) + 10}, {2, 23 * 1 + 10 * 3}, {3, 30}, {4, 15}};
  for (const auto& k : kinds) EXPECT_EQ(GetRouteThreatCost(7, 3, k.kind, 1), k.cost) << k.kind;
  // A reader hostile to the local team reads the low side.
  Relate(1, LocalGridTeam(), Relation::war);
  EXPECT_EQ(GetRouteThreatCost(7, 3, 2, 1), 23 * 2 + 10 * 1);
  // An owner that may not be overflown.
  Relate(1, 2, Relation::hostile);
  for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(GetRouteThreatCost(7, 3, kind, 1), 32000);
  // Outside the threat grid.
  EXPECT_EQ(GetRouteThreatCost(63, 63, 2, 1), 100);
  TheCampaign.ThreatGrid2.clear();
  EXPECT_EQ(GetRouteThreatCost(20, 20, 2, 1), 0);
}

TEST_F(MoveCostsTest, AirRoutesFlyAroundBlocksTheyMayNotEnter) {
  CreatePathSearch();
  TheCampaign.OwnershipGrid.assign(GridMapBytes(GridMapKind::ownership), 0);
  TheCampaign.OwnershipGrid[(5 * 10 + 5) / 2] = 0x20;  // block (5, 5), cells 30..35, is team 2's
  Relate(1, 2, Relation::hostile);                     // which team 1 may not overfly
  const auto probesBlock = [](int x, int y) {
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{-6, 0}, std::pair{0, -6}, std::pair{6, 0}, std::pair{0, 6}}) {
      if ((x + dx) / 6 == 5 && (y + dy) / 6 == 5 && x + dx >= 0 && y + dy >= 0) return true;
    }
    return false;
  };
  for (const int movement : {int{MoveAir}, int{MoveLowAir}}) {
    CampPath path;
    ASSERT_EQ(GetGridPath(&path, 20, 33, 46, 33, PathRequest{.team = 1, .movementType = movement, .threatKind = 2}), 1);
    int x = 20, y = 33;
    for (int i = 0; i < path.GetLength(); ++i) {
      x += kOctantDx[static_cast<size_t>(path.GetStep(i))];
      y += kOctantDy[static_cast<size_t>(path.GetStep(i))];
      EXPECT_FALSE(probesBlock(x, y)) << x << "," << y;
    }
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(46, 33));
  }
  // Without the threat cost the route goes straight through.
  CampPath straight;
  ASSERT_EQ(GetGridPath(&straight, 20, 33, 46, 33,
                        PathRequest{.team = 1, .movementType = MoveAir, .flags = CellCostFlag::ignoreThreats}),
            1);
  EXPECT_EQ(straight.GetLength(), 26);
  FreePathSearch();
}

}  // namespace

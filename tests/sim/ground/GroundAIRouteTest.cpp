// The unit leader's route step: the campaign path's steps and its end, the detour around a friendly
// objective near the unit's waypoint, the vehicle's own waypoints, and the water stop.
#include <gtest/gtest.h>

#include <cmath>

#include "GroundTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

class GroundAIRouteTest : public GroundTest {
 protected:
  // A unit leader standing on its point in cell (x, y) (its centre).
  GroundAIClass& Leader(GridIndex x, GridIndex y) {
    records_ = MakeUnit(1, GridToFeet(y), GridToFeet(x), 0.0f, &unit_);
    unit_->cellX = x, unit_->cellY = y;
    return *records_[0];
  }
  static void Teleport(GroundAIClass& record, float x, float y) { record.vehicle->SetPosition(x, y, 0.0); }

  std::vector<std::unique_ptr<GroundAIClass>> records_;
  FakeUnit* unit_ = nullptr;
};

TEST_F(GroundAIRouteTest, AnExhaustedPathLeavesTheLeaderAndAsksForANewPlan) {
  GroundAIClass& lead = Leader(10, 20);
  lead.FollowRoute();
  EXPECT_EQ(unit_->lastCheckCleared, 1);
  EXPECT_EQ(lead.pathDirection, 8);
  EXPECT_EQ(lead.desiredX, static_cast<float>(lead.vehicle->XPos()));
  EXPECT_EQ(lead.desiredY, static_cast<float>(lead.vehicle->YPos()));
  EXPECT_NE(lead.moveFlags & GroundAIClass::kRouteStepRan, 0);
  EXPECT_EQ(unit_->locations, 1);  // the unit was told where its leader is
}

// Every path direction leads to the centre of the neighbouring cell, at d x 45 degrees.
TEST_F(GroundAIRouteTest, APathStepLeadsToTheCentreOfTheNeighbouringCell) {
  const int stepX[8] = {0, 1, 1, 1, 0, -1, -1, -1}, stepY[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  for (int d = 0; d < 8; ++d) {
    GroundAIClass& lead = Leader(10, 20);
    unit_->tacticFormation = 2;
    unit_->path = {d};
    lead.FollowRoute();
    EXPECT_FLOAT_EQ(lead.desiredX, GridToFeet(static_cast<GridIndex>(20 + stepY[d]))) << d;
    EXPECT_FLOAT_EQ(lead.desiredY, GridToFeet(static_cast<GridIndex>(10 + stepX[d]))) << d;
    EXPECT_FLOAT_EQ(lead.desiredHeading, static_cast<float>(d) * kPi / 4.0f) << d;
    EXPECT_FLOAT_EQ(lead.leaderCos, std::cos(lead.desiredHeading)) << d;
    EXPECT_EQ(lead.formation, 2) << d;
    EXPECT_EQ(unit_->lastCheckCleared, 0) << d;
  }
  // East: the centre of the cell east of the unit's, heading 90 degrees; in column the anchor is
  // the leader's position.
  GroundAIClass& lead = Leader(10, 20);
  unit_->tacticFormation = 1;
  unit_->path = {2};
  lead.FollowRoute();
  EXPECT_FLOAT_EQ(lead.desiredY, GridToFeet(11));
  EXPECT_FLOAT_EQ(lead.desiredHeading, kPi / 2.0f);
  EXPECT_EQ(lead.anchorX, static_cast<float>(lead.vehicle->XPos()));
  EXPECT_EQ(lead.anchorY, static_cast<float>(lead.vehicle->YPos()));
}

// A leader short of its point (50 square feet or more) keeps it.
TEST_F(GroundAIRouteTest, ALeaderShortOfItsPointKeepsIt) {
  GroundAIClass& lead = Leader(10, 20);
  unit_->path = {2};
  lead.desiredX = static_cast<float>(lead.vehicle->XPos()) + 7.1f;  // 50.41 square feet
  lead.FollowRoute();
  EXPECT_NEAR(lead.distSq, 7.1f * 7.1f, 0.1f);
  EXPECT_EQ(unit_->path.size(), 1u);
  EXPECT_FLOAT_EQ(lead.desiredX, static_cast<float>(lead.vehicle->XPos()) + 7.1f);
}

// 1 nm from a waypoint whose cell holds a friendly objective of class type 1, the leader goes round
// it in four 45-degree steps at its radius + 607.62 feet, on the side nearer the next waypoint, in
// column; the fifth arrival ends the detour.
TEST_F(GroundAIRouteTest, AFriendlyObjectiveOnTheRouteIsPassedInFourSteps) {
  GroundAIClass& lead = Leader(10, 8);
  GroundAIUnit::Objective objective;
  objective.id = VU_ID(3, 99);
  objective.classType = 1;
  objective.cellX = 10, objective.cellY = 10;
  objective.x = GridToFeet(10), objective.y = GridToFeet(10);
  objective.radius = 500.0f;
  unit_->objectives[{10, 10}] = objective;
  unit_->hasWaypoint = true;
  unit_->waypoint.x = objective.x, unit_->waypoint.y = objective.y;
  unit_->waypoint.hasNext = true;
  unit_->waypoint.nextX = objective.x, unit_->waypoint.nextY = objective.y + 20000.0f;  // east
  Teleport(lead, objective.x - 6076.1f, objective.y);
  lead.desiredX = objective.x - 6076.1f, lead.desiredY = objective.y;

  const float d = 500.0f + 607.62f;
  float bearing = kPi;  // the leader stands south of the objective
  for (int step = 1; step <= 4; ++step) {
    lead.FollowRoute();
    EXPECT_EQ(lead.detourState, step + 1) << step;
    EXPECT_EQ(lead.detourSide, -1) << step;
    EXPECT_EQ(lead.formation, 1) << step;
    bearing -= kPi / 4.0f;
    EXPECT_NEAR(lead.desiredX, objective.x + d * std::cos(bearing), 0.05) << step;
    EXPECT_NEAR(lead.desiredY, objective.y + d * std::sin(bearing), 0.05) << step;
    EXPECT_EQ(lead.anchorX, static_cast<float>(lead.vehicle->XPos())) << step;
    Teleport(lead, lead.desiredX, lead.desiredY);
  }
  EXPECT_FALSE(unit_->detourEnded);
  lead.FollowRoute();
  EXPECT_EQ(lead.detourState, 0);
  EXPECT_TRUE(unit_->detourEnded);
  EXPECT_EQ(lead.desiredX, static_cast<float>(lead.vehicle->XPos()));
  // The same objective does not start a second detour.
  EXPECT_EQ(lead.detourObjective, objective.id);
}

// The detour's side: +1 without a next waypoint; -1 when the left point's cell is water.
TEST_F(GroundAIRouteTest, TheDetourSideFollowsTheNextWaypointAndTheWater) {
  struct Case {
    bool hasNext;
    bool waterLeft;
    int side;
  };
  for (const Case& c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, true, -1}}) {
    GroundAIClass& lead = Leader(10, 8);
    GroundAIUnit::Objective objective;
    objective.id = VU_ID(3, 98);
    objective.classType = 2;
    objective.cellX = 10, objective.cellY = 10;
    objective.x = GridToFeet(10), objective.y = GridToFeet(10);
    objective.radius = 1000.0f;  // the side points lie in the cells beside it
    unit_->objectives[{10, 10}] = objective;
    unit_->hasWaypoint = true;
    unit_->waypoint.x = objective.x, unit_->waypoint.y = objective.y;
    unit_->waypoint.hasNext = c.hasNext;
    // The next waypoint west: A (bearing b + 90 degrees, west) is the nearer point.
    unit_->waypoint.nextX = objective.x, unit_->waypoint.nextY = objective.y - 20000.0f;
    if (c.waterLeft) unit_->cover = [](GridIndex x, GridIndex) { return x < 10 ? 0 : 1; };
    Teleport(lead, objective.x - 6076.1f, objective.y);
    lead.desiredX = objective.x - 6076.1f, lead.desiredY = objective.y;
    lead.FollowRoute();
    EXPECT_EQ(lead.detourSide, c.side) << c.hasNext << c.waterLeft;
  }
  // A hostile objective (relation 4) or one of another class type starts none.
  for (int relationOrType : {4, 5}) {
    GroundAIClass& lead = Leader(10, 8);
    GroundAIUnit::Objective objective;
    objective.id = VU_ID(3, 97);
    objective.classType = relationOrType == 5 ? 5 : 1;
    objective.x = GridToFeet(10), objective.y = GridToFeet(10);
    unit_->objectives[{10, 10}] = objective;
    unit_->relation = relationOrType == 4 ? 4 : 1;
    unit_->hasWaypoint = true;
    unit_->waypoint.x = objective.x, unit_->waypoint.y = objective.y;
    Teleport(lead, objective.x - 6076.1f, objective.y);
    lead.desiredX = objective.x - 6076.1f, lead.desiredY = objective.y;
    lead.FollowRoute();
    EXPECT_EQ(lead.detourState, 0) << relationOrType;
  }
}

// A ground target: the leader faces it and closes a quarter of the way each time, until it is
// within the standoff (one cell for orders 1 to 4, else the best weapon range less one cell).
TEST_F(GroundAIRouteTest, AGroundTargetIsApproachedToItsStandoff) {
  struct Case {
    bool firstClass;
    int weaponRange;
    float distance;
    bool closes;
  };
  const Case cases[] = {{true, 5, 2000.0f, false}, {true, 5, 4000.0f, true}, {false, 3, 6000.0f, false},
                        {false, 3, 7000.0f, true}};
  for (const Case& c : cases) {
    GroundAIClass& lead = Leader(10, 20);
    unit_->firstClassOrders = c.firstClass;
    unit_->weaponRange = c.weaponRange;
    lead.detourState = 2;
    const auto x = static_cast<float>(lead.vehicle->XPos()), y = static_cast<float>(lead.vehicle->YPos());
    KindVehicle* target = NewTank(x, y + c.distance);
    target->SetFlag(SimFlag::onGround);
    auto* entry = new SimTargetEntry(target);
    lead.vehicle->SetTarget(entry);
    CalcGroundRelGeom(lead.vehicle, entry);
    lead.FollowRoute();
    EXPECT_EQ(lead.detourState, 0) << c.distance;
    EXPECT_FLOAT_EQ(lead.desiredHeading, kPi / 2.0f) << c.distance;
    EXPECT_FLOAT_EQ(lead.desiredY, c.closes ? y + c.distance / 4.0f : y) << c.distance;
    lead.vehicle->ClearTarget();
  }
}

// With its own waypoint list a leader drives to the current waypoint, and standing on it takes the
// next; after the last the first.
TEST_F(GroundAIRouteTest, OwnWaypointsAreDrivenInTurnAndRoundAgain) {
  records_ = MakeUnit(1, 0.0f, 0.0f, 0.0f, nullptr);
  GroundAIClass& lead = *records_[0];
  ASSERT_EQ(lead.canMove, 1);
  auto* first = new WayPointClass();
  auto* second = new WayPointClass();
  first->SetLocation(0.0f, 1000.0f, 0.0f);
  second->SetLocation(1000.0f, 1000.0f, 0.0f);
  first->SetNextWP(second);
  lead.vehicle->SetWaypoints(first);
  lead.vehicle->curWaypoint = first;
  lead.Formation();
  EXPECT_EQ(lead.desiredY, 1000.0f);
  EXPECT_FLOAT_EQ(lead.desiredHeading, kPi / 2.0f);
  EXPECT_EQ(lead.vehicle->curWaypoint, first);
  Teleport(lead, 0.0f, 1000.0f);
  lead.Formation();
  EXPECT_EQ(lead.vehicle->curWaypoint, second);
  lead.Formation();  // still on its point: the next waypoint's
  EXPECT_EQ(lead.desiredX, 1000.0f);
  Teleport(lead, 1000.0f, 1000.0f);
  lead.Formation();
  EXPECT_EQ(lead.vehicle->curWaypoint, first);
}

// g_nlookAroundWaterTiles 2: a battalion on water takes the first objective on a water cell of the
// 3 x 3 square round it (rows south to north, west to east); none, or one not a bridge, stops it,
// and so does a bridge whose span is destroyed. A task force stops beside any land in the square.
TEST_F(GroundAIRouteTest, TheWaterStop) {
  ASSERT_EQ(g_nlookAroundWaterTiles, 2);
  GroundAIUnit::Objective bridge;
  bridge.classType = 6;
  bridge.features = {{16, 1}, {16, 1}};
  GroundAIUnit::Objective brokenBridge = bridge;
  brokenBridge.features[1].status = 3;
  GroundAIUnit::Objective town;
  town.classType = 3;
  struct Case {
    const char* name;
    bool taskForce;
    std::function<int(GridIndex, GridIndex)> cover;
    std::vector<std::pair<std::pair<int, int>, GroundAIUnit::Objective>> objectives;  // offsets
    bool stops;
  };
  const auto allWater = [](GridIndex, GridIndex) { return 0; };
  const auto waterHere = [](GridIndex x, GridIndex y) { return x == 10 && y == 20 ? 0 : 1; };
  const Case cases[] = {
      {"land", false, nullptr, {}, false},
      {"water, no objective", false, allWater, {}, true},
      {"water, bridge around", false, allWater, {{{1, 0}, bridge}}, false},
      {"water, bridge span destroyed", false, allWater, {{{1, 0}, brokenBridge}}, true},
      {"water, town around", false, allWater, {{{1, 0}, town}}, true},
      {"water, bridge first", false, allWater, {{{-1, -1}, bridge}, {{1, 1}, town}}, false},
      {"water, town first", false, allWater, {{{-1, -1}, town}, {{1, 1}, bridge}}, true},
      {"water, objective on land beside", false, waterHere, {{{1, 0}, bridge}}, true},
      {"water, the unit's own cell", false, allWater, {{{0, 0}, bridge}, {{-1, -1}, town}}, false},
      {"task force at sea", true, allWater, {}, false},
      {"task force by the shore", true, [](GridIndex x, GridIndex) { return x == 11 ? 1 : 0; }, {}, true},
      {"task force far from the shore", true, [](GridIndex x, GridIndex) { return x == 12 ? 1 : 0; }, {}, false},
  };
  for (const Case& c : cases) {
    GroundAIClass& lead = Leader(10, 20);
    unit_->taskForce = c.taskForce;
    unit_->cover = c.cover;
    for (const auto& [offset, objective] : c.objectives) {
      unit_->objectives[{static_cast<GridIndex>(10 + offset.first), static_cast<GridIndex>(20 + offset.second)}] = objective;
    }
    const int canMove = lead.canMove;
    lead.desiredX = static_cast<float>(lead.vehicle->XPos()) + 1000.0f;
    lead.FollowRoute();
    EXPECT_EQ(lead.canMove == 0, c.stops) << c.name;
    if (c.stops) {
      EXPECT_EQ(lead.desiredX, static_cast<float>(lead.vehicle->XPos())) << c.name;
    } else {
      EXPECT_EQ(lead.canMove, canMove) << c.name;
    }
  }
}

}  // namespace
}  // namespace simtest

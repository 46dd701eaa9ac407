#pragma once
// The ground vehicle tests' world: the vehicle tests' class table with the tank given a speed, a
// campaign unit stand-in whose cell, path, waypoints, objectives and ground cover the test sets,
// and a unit of AI records over test vehicles.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "SimVehicleTestSupport.h"
#include "sim/ground/GroundAI.h"

namespace simtest {

inline constexpr int16_t kTankSpeedKmh = 40;  // 36.44 feet per second

class FakeUnit : public GroundAIUnit {
 public:
  bool IsTaskForce() const override { return taskForce; }
  int Country() const override { return country; }
  void GetCell(GridIndex* x, GridIndex* y) const override { *x = cellX, *y = cellY; }
  // The campaign's path advances as the unit enters the next cell.
  void SetLocation(float x, float y) override {
    const GridIndex newX = FeetToGrid(y), newY = FeetToGrid(x);
    if ((newX != cellX || newY != cellY) && !path.empty()) path.pop_front();
    cellX = newX, cellY = newY;
    ++locations;
  }
  int TacticFormation() const override { return tacticFormation; }
  const char* TacticName() const override { return "Test tactic"; }
  int NextPathDirection() override { return path.empty() ? 8 : path.front(); }
  void ClearLastCheck() override { ++lastCheckCleared; }
  void SetDetourEnded() override { detourEnded = true; }
  bool CurrentWaypoint(Waypoint* out) const override {
    if (!hasWaypoint) return false;
    *out = waypoint;
    return true;
  }
  bool HasFirstClassOrders() const override { return firstClassOrders; }
  int BestWeaponRange(VuEntity*) const override { return weaponRange; }
  float CruiseSpeed() const override { return cruise; }
  bool ObjectiveAt(GridIndex x, GridIndex y, Objective* out) const override {
    auto it = objectives.find({x, y});
    if (it == objectives.end()) return false;
    *out = it->second;
    return true;
  }
  int GroundCover(GridIndex x, GridIndex y) const override { return cover ? cover(x, y) : 1; }
  int Relations(int, int) const override { return relation; }

  bool taskForce = false;
  int country = 1;
  GridIndex cellX = 0, cellY = 0;
  int tacticFormation = 0;
  std::deque<int> path;
  int lastCheckCleared = 0;
  int locations = 0;
  bool detourEnded = false;
  bool hasWaypoint = false;
  Waypoint waypoint;
  bool firstClassOrders = true;
  int weaponRange = 2;
  float cruise = 30.0f;
  std::map<std::pair<GridIndex, GridIndex>, Objective> objectives;
  std::function<int(GridIndex, GridIndex)> cover;
  int relation = 1;
};

class GroundTest : public VehicleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A ground test vehicle of the tank's class at (x, y) facing the heading.
  KindVehicle* NewTank(float x, float y, float heading = 0.0f);
  // The records of a unit of n vehicles in slots 0..n-1 (the first leads), all at (x, y); the
  // unit stand-in is the leader's (null: no unit for any).
  std::vector<std::unique_ptr<GroundAIClass>> MakeUnit(int n, float x, float y, float heading, FakeUnit** unit);
  // One frame of `frame` seconds for every record: the move, then the position by the velocity.
  static void MoveFrame(std::vector<std::unique_ptr<GroundAIClass>>& records, float frame);
};

}  // namespace simtest

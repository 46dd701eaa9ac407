// Units put on their routes for the campaign time: before the first departure on the first
// waypoint, between two waypoints in proportion to the time flown, stopped by a passed landing,
// left alone past the last waypoint, and cargo picked up and dropped off on the way.
#include "ui/screens/planner/UnitPlacement.h"

#include <gtest/gtest.h>

#include "FlightWorld.h"
#include "campaign/core/CampaignCore.h"

namespace {

constexpr CampaignTime kHour = 3600000;

class UnitPlacementTest : public FlightWorldTest {
 protected:
  // Four waypoints 20 cells apart eastwards, left at 1, 2, 3 and 4 hours; the third is the
  // landing when `landing`.
  FlightClass* Route(bool landing) {
    FlightClass* flight = Flight({{1, 0}, {0, 0}, {static_cast<uint8_t>(landing ? 7 : 0), 0}, {0, 0}});
    int k = 0;
    for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP(), ++k) {
      w->SetWPLocation(static_cast<GridIndex>(10 + 20 * k), 10);
      w->SetWPArrive(static_cast<CampaignTime>(k) * kHour + kHour);
      w->SetWPDepartTime(static_cast<CampaignTime>(k) * kHour + kHour);
      w->SetWPAltitude(1000 * (k + 1));
    }
    flight->SetGridLocation(5, 5);
    return flight;
  }
  static GridIndex X(const UnitClass& unit) {
    int16_t x = 0, y = 0;
    unit.GetLocation(&x, &y);
    return x;
  }
};

}  // namespace

TEST_F(UnitPlacementTest, UnitsStandWhereTheirRoutesPutThemAtTheTime) {
  struct Case {
    const char* name;
    bool landing;
    CampaignTime now;
    int x;          // -1: left where it was (5)
    int current;    // 0: not changed
    int altitude;
  } const cases[] = {
      {"before the first departure", false, kHour / 2, 10, 1, 1000},
      {"half way along the first leg", false, kHour + kHour / 2, 20, 2, 2000},
      {"a quarter of the second leg", false, 2 * kHour + kHour / 4, 35, 3, 3000},
      {"a passed landing stops the walk", true, 3 * kHour + kHour / 2, 50, 3, 3000},
      {"past the last waypoint", false, 5 * kHour, 5, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlightClass* flight = Route(c.landing);
    flight->SetCurrentWaypointNum(0);
    const int altitudeBefore = flight->GetUnitAltitude();
    CurrentCampaign().SetCurrentTime(c.now);
    PlaceUnitAtTime(flight);
    EXPECT_EQ(X(*flight), c.x);
    EXPECT_EQ(flight->GetCurrentWaypointNum(), c.current);
    EXPECT_EQ(flight->GetUnitAltitude(), c.altitude < 0 ? altitudeBefore : c.altitude);
  }
}

// Two waypoints left at the same time: the unit stands on the later one (no division by zero).
TEST_F(UnitPlacementTest, WaypointsLeftAtTheSameTimePutTheUnitOnTheLaterOne) {
  FlightClass* flight = Route(false);
  WayPointClass* second = flight->GetFirstUnitWP()->GetNextWP();
  second->SetWPArrive(kHour);
  second->SetWPDepartTime(kHour);
  CurrentCampaign().SetCurrentTime(kHour + 1);
  PlaceUnitAtTime(flight);
  EXPECT_EQ(X(*flight), 30);
  EXPECT_EQ(flight->GetCurrentWaypointNum(), 3);
}

TEST_F(UnitPlacementTest, CargoIsCarriedAfterThePickUpAndStandsWhereItWasDropped) {
  FlightClass* flight = Route(false);
  auto* cargo = AddUnit<TestGroundUnit>(kArmorBattalion, 1, 1, 1);
  WayPointClass* pickUp = flight->GetFirstUnitWP()->GetNextWP();
  WayPointClass* dropOff = pickUp->GetNextWP();
  pickUp->SetWPAction(6);
  pickUp->SetWPTarget(cargo->Id());
  dropOff->SetWPAction(25);
  dropOff->SetWPTarget(cargo->Id());

  CurrentCampaign().SetCurrentTime(kHour / 2);
  PlaceUnitAtTime(flight);
  EXPECT_EQ(X(*cargo), 30) << "waits on the pick-up's cell";
  EXPECT_FALSE(cargo->IsInactive());

  CurrentCampaign().SetCurrentTime(2 * kHour + kHour / 2);
  PlaceUnitAtTime(flight);
  EXPECT_TRUE(cargo->IsInactive()) << "carried";
  EXPECT_EQ(cargo->GetCargoId(), flight->Id());

  CurrentCampaign().SetCurrentTime(3 * kHour + kHour / 2);
  PlaceUnitAtTime(flight);
  EXPECT_FALSE(cargo->IsInactive());
  EXPECT_EQ(X(*cargo), 50) << "dropped on the drop-off's cell";
  EXPECT_EQ(cargo->GetCargoId(), VU_ID{});
}

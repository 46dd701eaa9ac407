// A flight's movement pass: the turn of one octant per cell, the route followed to its next
// waypoint, the fuel burned and the climb, the descent of a flight out of fuel to its crash, the
// clamp into the map, the lapse of a refuel request, the abort home; and the end-of-flight check.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/base/UnitTactics.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kCapacity = 6000, kBurn = 600;
constexpr CampaignTime kHour = 3600000;
float gMEA = 0.0f;

class FlightMovePassTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    UnitData(kFlightUnit).Fuel = kCapacity;
    UnitData(kFlightUnit).Rate = kBurn;
    UnitData(kFlightUnit).MaxSpeed = 800;
    savedHooks_ = CurrentCampaignSimHooks();
    CampaignSimHooks hooks = savedHooks_;
    hooks.terrainMEA = [](float, float) { return gMEA; };
    SetCampaignSimHooks(hooks);
    gMEA = 0.0f;
    // No tactics: a flight flies its combat speed toward its goal, whatever table a test before
    // this one read.
    SetTacticsTable(TacticsTable{});
  }
  void TearDown() override {
    SetCampaignSimHooks(savedHooks_);
    UnitWorldTest::TearDown();
  }
  static CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

  // An aggregated flight in play with its pilots, at the cell and altitude, heading as given,
  // flying from its cell to a waypoint due now (departing in an hour) and on to a landing.
  FlightClass* AddFlight(int16_t x, int16_t y, uint8_t heading, int16_t toX, int16_t toY, int altitude = 10000) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(1);
    flight->SetRoster(0);
    flight->SetSlotVehicles(0, 2);
    flight->SetGridLocation(x, y);
    flight->SetUnitAltitude(altitude);
    flight->SetAggregate(true);
    flight->SetFlag100000(true);
    flight->SetFlag200000(true);
    flight->SetHeading(heading);
    WayPointClass* start = flight->AddUnitWP(x, y, altitude, 800.0f, Now() - 60000, 0, 0);
    start->SetWPDepartTime(Now() - 60000);
    WayPointClass* next = flight->AddUnitWP(toX, toY, altitude, 800.0f, Now() + 1, 0, 0);
    next->SetWPDepartTime(Now() + kHour);
    WayPointClass* landing = flight->AddUnitWP(toX, static_cast<int16_t>(toY + 10), 0, 800.0f, Now() + kHour, 0, 7);
    landing->SetWPDepartTime(Now() + 2 * kHour);
    flight->SetCurrentWaypoint(next);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // The movement budget of one diagonal cell: one cell in any direction per pass.
  static void AllowOneCell(FlightClass* flight) { flight->SetLastMove(Now() - GetMoveTime(flight, 7)); }
  static std::pair<int, int> Cell(const FlightClass* flight) {
    GridIndex x = 0, y = 0;
    flight->GetLocation(&x, &y);
    return {x, y};
  }

 private:
  CampaignSimHooks savedHooks_;
};

// Heading 1 (north-east) with the waypoint due west and time for three cells: the flight turns
// left through north and north-west, one octant a cell (0, 7, 6 is the only way to the cell it
// reaches), and ends the pass facing its waypoint.
TEST_F(FlightMovePassTest, TheFlightTurnsOneOctantPerCellTowardItsWaypoint) {
  FlightClass* flight = AddFlight(40, 30, 1, 10, 30);
  flight->SetLastMove(Now() - (2 * GetMoveTime(flight, 0) + GetMoveTime(flight, 7)));
  EXPECT_EQ(flight->MoveUnit(0), 0);
  EXPECT_EQ(Cell(flight), std::make_pair(38, 32));
  EXPECT_EQ(flight->GetHeading(), 6);
  EXPECT_NEAR(flight->Yaw(), 3 * 1.5707963f, 0.1f);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::moving, 0u) << "flying";
}

TEST_F(FlightMovePassTest, APassBurnsFuelByItsTimeAndClimbsAtMostACellsWorthPerCell) {
  FlightClass* flight = AddFlight(10, 10, 0, 10, 40, 5000);
  flight->GetCurrentUnitWP()->SetWPAltitude(20000);
  const CampaignTime budget = 3 * GetMoveTime(flight, 0);
  flight->SetLastMove(Now() - budget);
  EXPECT_EQ(flight->MoveUnit(0), 0);
  EXPECT_EQ(Cell(flight), std::make_pair(10, 13));
  EXPECT_EQ(flight->GetFuelUsed(), static_cast<int>(kBurn * static_cast<int64_t>(budget) / 60000));
  EXPECT_EQ(flight->GetUnitAltitude(), 5000 + static_cast<int>(3 * 1639.99f));

  // The terrain's minimum is added to the waypoint's altitude: above it the flight descends.
  flight->SetUnitAltitude(25000);
  gMEA = 3000.0f;
  flight->SetLastMove(Now() - 2 * GetMoveTime(flight, 0));
  flight->MoveUnit(0);
  EXPECT_EQ(flight->GetUnitAltitude(), 23000);
}

// Out of fuel a flight sinks 250 feet a pass and is destroyed once the terrain's minimum en-route
// altitude reaches it.
TEST_F(FlightMovePassTest, AFlightOutOfFuelSinksUntilItMeetsTheTerrain) {
  FlightClass* flight = AddFlight(10, 10, 0, 10, 40, 1000);
  flight->SetFuelUsed(kCapacity);
  gMEA = 500.0f;
  const int altitudes[] = {750, 500};
  for (int altitude : altitudes) {
    AllowOneCell(flight);
    EXPECT_EQ(flight->MoveUnit(0), 0);
    if (altitude > 500) {
      EXPECT_EQ(flight->GetUnitAltitude(), altitude);
      EXPECT_FALSE(flight->IsDead());
    }
  }
  EXPECT_TRUE(flight->IsDead());
}

TEST_F(FlightMovePassTest, AFlightOutsideTheMapIsPutBackAndTurnsFreely) {
  FlightClass* flight = AddFlight(20, 63, 0, 20, 10);
  const CampaignTime oneCell = GetMoveTime(flight, 4);
  flight->SetPosition(GridToFeet(70), GridToFeet(20), flight->ZPos());  // north of the map
  flight->SetLastMove(Now() - oneCell);
  EXPECT_EQ(flight->MoveUnit(0), 0);
  EXPECT_EQ(Cell(flight), std::make_pair(20, 61)) << "back inside the edge row, then a cell south";
  EXPECT_EQ(flight->GetHeading(), 4) << "a half turn in one cell";
}

TEST_F(FlightMovePassTest, AWaypointWhoseTimeHasPassedGivesWayToTheNext) {
  FlightClass* flight = AddFlight(10, 10, 0, 10, 12);
  flight->GetCurrentUnitWP()->SetWPDepartTime(Now() - 1);
  flight->GetCurrentUnitWP()->GetNextWP()->SetWPArrive(Now());
  flight->SetLastMove(Now() - 4 * GetMoveTime(flight, 0));
  EXPECT_EQ(flight->MoveUnit(0), 0);
  ASSERT_NE(flight->GetCurrentUnitWP(), nullptr);
  EXPECT_EQ(flight->GetCurrentUnitWP()->GetWPAction(), 7) << "on to the landing";
  EXPECT_EQ(Cell(flight), std::make_pair(10, 14));
  EXPECT_EQ(flight->GetHeading(), 0);
  EXPECT_NEAR(flight->Yaw(), 0.0f, 1e-3);

  // Early for its waypoint a flight holds: it turns away (here right, toward the south) instead.
  FlightClass* early = AddFlight(30, 10, 0, 30, 40);
  early->GetCurrentUnitWP()->SetWPArrive(Now() + 3600000);
  AllowOneCell(early);
  EXPECT_EQ(early->MoveUnit(0), 0);
  EXPECT_EQ(Cell(early), std::make_pair(31, 11));

  // Nowhere to go: a flight without waypoints answers -1.
  FlightClass* lost = AddFlight(30, 30, 0, 30, 40);
  lost->DisposeWayPoints();
  EXPECT_EQ(lost->MoveUnit(0), -1);
}

TEST_F(FlightMovePassTest, ARefuelRequestLapsesAfterFourSeconds) {
  const struct {
    CampaignTime age;
    bool kept;
  } cases[] = {{3000, true}, {4000, true}, {4001, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    FlightClass* flight = AddFlight(10, 10, 0, 10, 40);
    flight->SetFlag1000000(true);
    flight->SetRefuelRequestTime(Now() - c.age);
    flight->MoveUnit(0);
    EXPECT_EQ((flight->GetUnitFlags() & UnitFlag::refuelAsked) != 0, c.kept);
  }
}

TEST_F(FlightMovePassTest, AForcedAbortTurnsTheFlightForItsLandingDueInThreeMinutes) {
  FlightClass* flight = AddFlight(10, 10, 0, 10, 40);
  flight->SetUnitMission(13);
  flight->SetUnitFlags(flight->GetUnitFlags() | UnitFlag::mustAbort);
  AllowOneCell(flight);
  EXPECT_EQ(flight->MoveUnit(0), 0);
  EXPECT_EQ(flight->GetUnitMission(), FlightMission::abort);
  EXPECT_TRUE(flight->IsBroken());
  ASSERT_NE(flight->GetCurrentUnitWP(), nullptr);
  EXPECT_EQ(flight->GetCurrentUnitWP()->GetWPAction(), 7);
  EXPECT_EQ(flight->GetCurrentUnitWP()->GetWPArrivalTime(), Now() + 180000);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(flight->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 50);
}

TEST_F(FlightMovePassTest, NothingMovesOutOfPlayOrDeaggregated) {
  FlightClass* idle = AddFlight(10, 10, 0, 10, 40);
  idle->SetFlag100000(false);
  AllowOneCell(idle);
  EXPECT_EQ(idle->MoveUnit(0), 0);
  EXPECT_EQ(Cell(idle), std::make_pair(10, 10));
  EXPECT_EQ(idle->GetUnitFlags() & UnitFlag::moving, 0u);

  FlightClass* inSim = AddFlight(20, 10, 0, 20, 40);
  inSim->SetAggregate(false);
  AllowOneCell(inSim);
  EXPECT_EQ(inSim->MoveUnit(0), 0);
  EXPECT_EQ(Cell(inSim), std::make_pair(20, 10));
  EXPECT_NE(inSim->GetUnitFlags() & UnitFlag::moving, 0u) << "flying, moved by the sim";
}

}  // namespace

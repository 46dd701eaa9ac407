/*
 * Checks the functions that walk the airbase's point and header lists, then the runway links and
 * parking schedule an objective builds from the same tables. The free functions work on class data
 * alone and answer 0 where there is no point or header. Runway status, positions and parking need
 * an objective, so those tests make an airbase first, and its schedule keeps assignments from one
 * call to the next.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "campaign/Campaign.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// The fixture's airbase (ObjectiveWorld.cpp): runway header 1 (points 1..4), taxiway header 2
// (points 5..9, point 5 branching to the runway's point 2; parking 7, 8 small, 9 large), helipad
// header 3 (point 10).
using ObjectivePointsTest = ObjectiveWorldTest;

// The plain steps answer 0 where a list ends, while the clamped ones answer the point they were
// given: from 4 the next point is 0, clamped 4. A point beyond the table is not clamped to itself,
// so 99 gives 0 in every column.
TEST_F(ObjectivePointsTest, StepsStopAtTheEndsOfTheirListsAndClampedStepsStay) {
  struct Case {
    int point, direction, next, prev, nextClamped, prevClamped;
  };
  const Case cases[] = {
      {1, 0, 2, 0, 2, 1},    // first point of the runway
      {4, 0, 0, 3, 4, 3},    // last point: no next for any direction
      {4, 1, 0, 3, 4, 3},
      {5, 1, 2, 0, 2, 2},    // the taxiway's branch to the runway
      {5, -1, 6, 0, 6, 5},   // no back branch: the next index
      {6, 7, 0, 0, 6, 6},    // no such direction
      {99, 0, 0, 0, 0, 0},   // beyond the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point << " " << c.direction);
    EXPECT_EQ(GetNextPoint(c.point, c.direction), c.next);
    EXPECT_EQ(GetPrevPoint(c.point, c.direction), c.prev);
    EXPECT_EQ(GetNextPointClamped(c.point, c.direction), c.nextClamped);
    EXPECT_EQ(GetPrevPointClamped(c.point, c.direction), c.prevClamped);
  }
}

TEST_F(ObjectivePointsTest, WalksCountAndFindAlongTheLists) {
  EXPECT_EQ(CountPointsBetween(4, 1), 3);
  // The count is of steps, not of points, and does not depend on which end comes first: 1 to 4 is
  // 3 both ways.
  EXPECT_EQ(CountPointsBetween(1, 4), 3);
  EXPECT_EQ(CountPointsBetween(9, 5), 4);
  // The search starts at header 1 and follows the chain, so point 7 is found under header 2, and a
  // point under no header gives 0.
  EXPECT_EQ(FindPointHeaderOfPoint(7, 1), 2);
  EXPECT_EQ(FindPointHeaderOfPoint(4, 1), 1);
  EXPECT_EQ(FindPointHeaderOfPoint(42, 1), 0);
  EXPECT_EQ(GetNextStopPoint(5, 0), 6);
  EXPECT_EQ(GetPrevStopPoint(7, 0), 6);
  EXPECT_EQ(FindNextPointOfType(5, PointType::largePark), 9);
  // The search only goes forward: the small spots 7 and 8 lie before 9, so nothing is found.
  EXPECT_EQ(FindNextPointOfType(9, PointType::smallPark), 0);
  EXPECT_EQ(GetStopPointNumber(6, 2, 0), 1);
  EXPECT_EQ(GetPointHeaderFirstPoint(2), 5);
  EXPECT_EQ(GetPointHeaderFirstPoint(7), 0);
}

TEST_F(ObjectivePointsTest, AHeaderChainThatComesBackOnItselfEndsWithALogLine) {
  // Headers 1, 2 and 3 now form a ring. The walk must notice the return to 1, or it would never
  // end; each header is still visited once.
  gClassTables.pointHeaders[3].next = 1;
  LogCapture log("campaign");
  std::vector<int> seen;
  ForEachPointHeader(1, [&](int header) { seen.push_back(header); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_NE(log.Text().find("comes back to header 1"), std::string::npos);
}

TEST_F(ObjectivePointsTest, RunwayStatusIsTheWorstOfItsFeaturesAndPointsLieAroundTheObjective) {
  ObjectiveClass* airbase = MakeObjective(0x90, kAirbaseObjective, 10, 10, 1, 10);
  EXPECT_EQ(GetRunwayStatus(airbase, 1), 0);
  airbase->StoreFeatureStatus(0, FeatureStatus::damaged);
  EXPECT_EQ(GetRunwayStatus(airbase, 1), FeatureStatus::damaged);
  EXPECT_EQ(GetRunwayStatus(airbase, 2), 0);  // every feature slot 255
  EXPECT_EQ(GetRunwayStatus(nullptr, 1), 0);
  float x = 0, y = 0;
  GetPointPosition(airbase, 7, &x, &y);
  EXPECT_FLOAT_EQ(x, static_cast<float>(airbase->XPos()) + 100.0f);
  EXPECT_FLOAT_EQ(y, static_cast<float>(airbase->YPos()) + 110.0f);
  Calls();
}

TEST_F(ObjectivePointsTest, TheAirbaseLinksItsTaxiwayToTheRunwayAndSchedulesItsParking) {
  ObjectiveClass* airbase = MakeObjective(0x91, kAirbaseObjective, 10, 10, 1, 10);
  ASSERT_EQ(airbase->RunwayLinks().size(), 1u);
  const RunwayLink& link = airbase->RunwayLinks()[0];
  EXPECT_EQ(link.source, 5);
  EXPECT_EQ(link.branch, 2);
  EXPECT_EQ(link.branchHeader, 1);
  EXPECT_EQ(airbase->GetBranchTarget(5), 2);
  EXPECT_EQ(airbase->GetBranchSource(2), 5);
  // Walks back from 8 through 7 and 6 to 5, the first point with a branch.
  EXPECT_EQ(airbase->FindBranchPointBefore(8, 0), 5);
  // Parking spots in the reverse order of their making: the pad, then 9, 8, 7.
  const std::vector<ScheduleEntry>& spots = airbase->Schedules();
  ASSERT_EQ(spots.size(), 4u);
  EXPECT_EQ(spots[0].point, 10);
  EXPECT_EQ(spots[0].distance, 0);
  EXPECT_EQ(spots[3].point, 7);
  EXPECT_EQ(spots[3].runwayHeader, 1);
  EXPECT_EQ(spots[3].distance, 2 + 1);  // 7 back to 5, then the runway's 1 to 2
  Calls();
}

TEST_F(ObjectivePointsTest, ParkingIsAssignedHeldAndFreedByTheSchedule) {
  ObjectiveClass* airbase = MakeObjective(0x92, kAirbaseObjective, 10, 10, 1, 10);
  CampBaseClass* flight = Add(kFlightUnit, 10, 10, 1);
  const VU_ID unit = flight->Id();
  // Helicopter spots first.
  EXPECT_EQ(airbase->AssignParkingPoint(unit, 0), 10);
  EXPECT_FALSE(airbase->IsParkingFree(10));
  EXPECT_EQ(airbase->AssignParkingNearRunway(1, PointType::smallPark, 1, unit), 7);
  EXPECT_EQ(airbase->AssignParkingNearRunway(1, PointType::smallPark, 1, unit), 7);  // held already
  EXPECT_EQ(airbase->AssignParkingNearRunway(1, PointType::smallPark, 2, unit), 8);
  // Only 7 and 8 are small spots, so a third one cannot be given and the answer is 0, although the
  // large spot 9 is free.
  EXPECT_EQ(airbase->AssignParkingNearRunway(1, PointType::smallPark, 3, unit), 0);
  airbase->ResetSchedules();
  // A group of two takes 7 and reserves 8 for the same unit, which is why the entry for 8 is
  // filled before anyone asks for it.
  EXPECT_EQ(airbase->AssignParkingGroup(1, PointType::smallPark, 2, 0, unit, false), 7);
  EXPECT_EQ(airbase->Schedules()[2].unit, unit);  // point 8 with slot 1
  EXPECT_EQ(airbase->Schedules()[2].slot, 1);
  EXPECT_EQ(airbase->AssignParkingGroup(1, PointType::smallPark, 2, 1, unit, true), 8);
  // An expired assignment with nothing on the spot becomes free.
  TheCampaign.SetCurrentTime(TheCampaign.CurrentTime.load() + 3600000);
  // The refresh judges assignments by the campaign clock, so the clock has to move on first.
  airbase->RefreshSchedules();
  EXPECT_TRUE(airbase->IsParkingFree(7));
  Calls();
}

}  // namespace

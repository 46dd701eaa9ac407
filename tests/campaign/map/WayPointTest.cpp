// Waypoints: the saved record against hand-written bytes, the link operations, copies, route
// timing from a start and by a shift, and leg speeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LogCapture.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampVersion.h"
#include "campaign/map/WayPoint.h"
#include "platform/ByteCursor.h"

namespace {

// Exercises waypoints from the single record up to whole routes. Chain builds a linked list from
// rows of cells and times, which the link, copy and timing tests then cut, clone or retime, while
// Saved turns a waypoint into bytes to compare with hand-written records. Setting a cell clamps it
// to the campaign's map, so a 64 x 48 map is set up before each test. The file version is put back
// afterwards, because it decides how many flag bits a waypoint keeps.
class WayPointTest : public testing::Test {
 protected:
  void SetUp() override {
    TheCampaign.TheaterSizeX = 64;
    TheCampaign.TheaterSizeY = 48;
  }
  void TearDown() override {
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
    gCampFileVersion = kCampDataVersion;
  }
};

// A chain of waypoints at the cells, arriving and leaving at the times; owned as one list.
WayPointList Chain(const std::vector<std::array<int64_t, 4>>& points) {
  WayPointClass* first = nullptr;
  WayPointClass* last = nullptr;
  for (const auto& [x, y, arrive, depart] : points) {
    auto* waypoint = new WayPointClass;
    // SetWaypoint wants the length of the stay, not the departure: a row with 5000 and 6000
    // becomes arrival 5000 and a stay of 1000. The times must be in place before the link below,
    // because SetNextWP works out the leg's speed from them.
    waypoint->SetWaypoint(static_cast<GridIndex>(x), static_cast<GridIndex>(y), 0, 0.0f, static_cast<CampaignTime>(arrive),
                          static_cast<CampaignTime>(depart - arrive), 1, 0);
    if (last == nullptr) {
      first = waypoint;
    } else {
      last->SetNextWP(waypoint);
    }
    last = waypoint;
  }
  // The list owns the whole chain through its first waypoint. Without points it holds null.
  return WayPointList(first);
}

std::vector<uint8_t> Saved(const WayPointClass& waypoint) {
  // The 0xEE filler shows up in a comparison if Save counts a byte it did not write. The buffer is
  // then cut to the length Save returns, so that length is tested along with the bytes.
  std::vector<uint8_t> bytes(WayPointClass::kMaxSaveSize + 4, 0xEE);
  platform::ByteWriter out(bytes.data(), bytes.size());
  bytes.resize(static_cast<size_t>(waypoint.Save(out)));
  return bytes;
}

TEST_F(WayPointTest, DefaultsAndSetWaypoint) {
  WayPointClass fresh;
  EXPECT_EQ(fresh.GetWPTargetID(), vuNullId);
  EXPECT_EQ(fresh.GetWPTargetBuilding(), 255);
  EXPECT_EQ(fresh.GetWPArrivalTime(), 0u);
  EXPECT_EQ(fresh.GetNextWP(), nullptr);

  // An altitude above 10 is taken as feet and divided by ten, dropping the remainder, while these
  // smaller values are stored as they stand and count as tens. So 11 becomes 1, a height of 10
  // feet, but 10 stays 10 and means 100 feet. z points down, hence the negative results for
  // heights.
  const struct {
    int altitude;
    int16_t tens;
    float z;
  } altitudes[] = {{10, 10, -100.0f}, {25000, 2500, -25000.0f}, {0, 0, 0.0f}, {11, 1, -10.0f}, {-50, -50, 500.0f}};
  for (const auto& a : altitudes) {
    WayPointClass waypoint;
    // Target and formation get values first, so that the checks below show SetWaypoint clearing
    // them.
    waypoint.SetWPTarget(VU_ID{5, 6});
    waypoint.SetWPFormation(3);
    waypoint.SetWaypoint(3, 4, a.altitude, 450.0f, 1000, 500, 7, 0x12345);
    EXPECT_EQ(waypoint.GetWPAltitudeTens(), a.tens) << a.altitude;
    float north = 0, east = 0, z = 0;
    waypoint.GetLocation(&north, &east, &z);
    EXPECT_FLOAT_EQ(z, a.z) << a.altitude;
    // GetLocation gives north before east, the reverse of the cell's order: north comes from y and
    // east from x.
    EXPECT_FLOAT_EQ(north, GridToFeet(4));
    EXPECT_FLOAT_EQ(east, GridToFeet(3));
    EXPECT_EQ(waypoint.GetWPDepartureTime(), 1500u);
    EXPECT_EQ(waypoint.GetWPAction(), 7);
    EXPECT_EQ(waypoint.GetWPRouteAction(), 7);
    EXPECT_EQ(waypoint.GetWPTargetID(), vuNullId);
    EXPECT_EQ(waypoint.GetWPTargetBuilding(), 255);
    EXPECT_EQ(waypoint.GetWPFormation(), 0);
    EXPECT_EQ(waypoint.GetWPFlags(), 0x12345u);
    EXPECT_FLOAT_EQ(waypoint.GetWPSpeed(), 450.0f);
  }
}

TEST_F(WayPointTest, SetWaypointClampsIntoTheMapAndOldFilesKeepShortFlags) {
  const struct {
    GridIndex x, y, wantX, wantY;
  } cells[] = {{-5, -1, 0, 0}, {64, 48, 63, 47}, {500, 20, 63, 20}, {63, 47, 63, 47}};
  // Each axis is clamped by itself to 0 up to size - 1: (500, 20) becomes (63, 20) with its y
  // untouched.
  for (const auto& c : cells) {
    WayPointClass waypoint;
    waypoint.SetWaypoint(c.x, c.y, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(waypoint.GetWPX(), c.wantX);
    EXPECT_EQ(waypoint.GetWPY(), c.wantY);
  }
  // Under version 71 the flags keep 16 bits, so 0x12345 is cut to 0x2345. TearDown sets the
  // current version again.
  gCampFileVersion = 71;
  WayPointClass old;
  old.SetWaypoint(1, 1, 0, 0, 0, 0, 0, 0x12345);
  EXPECT_EQ(old.GetWPFlags(), 0x2345u);
}

TEST_F(WayPointTest, GetLocationFollowsTheCellAfterAMove) {
  WayPointClass waypoint;
  waypoint.SetWaypoint(3, 4, 5000, 0, 0, 0, 0, 0);
  float north = 0, east = 0, z = 0;
  // Reading the position once before the move means that a result remembered from here would show
  // up as a stale answer below.
  waypoint.GetLocation(&north, &east, &z);
  waypoint.SetWPLocation(10, 20);
  waypoint.GetLocation(&north, &east, &z);
  EXPECT_FLOAT_EQ(north, GridToFeet(20));
  EXPECT_FLOAT_EQ(east, GridToFeet(10));
  EXPECT_FLOAT_EQ(z, -5000.0f);
  // A position set in feet comes back exactly, and its cell and altitude follow from it.
  waypoint.SetLocation(33000.0f, 10000.0f, -12345.0f);
  // 10000 / 3279.98 = 3.05 gives x 3, and 33000 / 3279.98 = 10.06 gives y 10. The altitude in tens
  // loses the last 5 feet, so the exact z read back below cannot come from it.
  EXPECT_EQ(waypoint.GetWPX(), 3);
  EXPECT_EQ(waypoint.GetWPY(), 10);
  EXPECT_EQ(waypoint.GetWPAltitudeTens(), 1234);
  waypoint.GetLocation(&north, &east, &z);
  EXPECT_FLOAT_EQ(north, 33000.0f);
  EXPECT_FLOAT_EQ(east, 10000.0f);
  EXPECT_FLOAT_EQ(z, -12345.0f);
}

TEST_F(WayPointTest, SavedRecordMatchesTheFixture) {
  WayPointClass full;
  full.SetWaypoint(0x0102, 0x0003, 25000, 0, 0x11223344, 0x10, 9, 0x0A0B0C0D);
  // These setters must follow SetWaypoint, which copies the action into the route action and
  // clears formation and target.
  full.SetWPRouteAction(8);
  full.SetWPFormation(2);
  full.SetWPTarget(VU_ID{0x01020304, 0x05060708});
  full.SetWPTargetBuilding(4);
  // On the 64-wide map the first call clamped x from 258 to 63. Widening the map and setting the
  // cell again gets 258 into the record, so that both bytes of x carry a value.
  TheCampaign.TheaterSizeX = 0x200;
  full.SetWPLocation(0x0102, 0x0003);
  const std::vector<uint8_t> fullBytes = {
      0x03,                    // target and departure follow
      0x02, 0x01, 0x03, 0x00,  // x 258, y 3
      0xC4, 0x09,              // 2500 tens of feet
      0x44, 0x33, 0x22, 0x11,  // arrival
      0x09, 0x08, 0x02,        // action, route action, formation
      0x0D, 0x0C, 0x0B, 0x0A,  // flags
      0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 0x04,  // target number, creator, feature
      0x54, 0x33, 0x22, 0x11};                               // departure
  // The fixed part is 1 + 4 + 2 + 4 + 3 + 4 = 18 bytes. The target adds 9 and the departure 4,
  // which makes 31. The departure is 0x11223344 + 0x10 = 0x11223354.
  EXPECT_EQ(full.SaveSize(), 31);
  EXPECT_EQ(Saved(full), fullBytes);

  WayPointClass bare;
  // With no target and a stay of 0 the first byte is 0 and both optional parts are left out.
  bare.SetWaypoint(5, 6, 10, 0, 1000, 0, 1, 0x0400);
  const std::vector<uint8_t> bareBytes = {0x00, 0x05, 0x00, 0x06, 0x00, 0x0A, 0x00, 0xE8, 0x03,
                                          0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00};
  EXPECT_EQ(bare.SaveSize(), 18);
  EXPECT_EQ(Saved(bare), bareBytes);

  for (const auto* bytes : {&fullBytes, &bareBytes}) {
    WayPointClass read;
    platform::ByteReader in(bytes->data(), bytes->size());
    ASSERT_TRUE(read.Decode(in, kCampDataVersion));
    EXPECT_EQ(in.Left(), 0u);
    // Saving again must give the same bytes. For the bare record this also shows that a departure
    // left out is read as equal to the arrival, since a different one would be written.
    EXPECT_EQ(Saved(read), *bytes);
  }
}

TEST_F(WayPointTest, OldRecordsCarryTwoFlagBytesAndShortRecordsFail) {
  // Version 71: no target, departure present, 2 flag bytes.
  const std::vector<uint8_t> old = {0x01, 0x05, 0x00, 0x06, 0x00, 0x0A, 0x00, 0xE8, 0x03, 0x00, 0x00,
                                    0x01, 0x02, 0x03, 0x00, 0x08, 0xD0, 0x07, 0x00, 0x00};
  WayPointClass read;
  // Leftover values are put in first: a record without a target must reset both the target and its
  // building.
  read.SetWPTargetBuilding(7);
  read.SetWPTarget(VU_ID{1, 1});
  platform::ByteReader in(old.data(), old.size());
  ASSERT_TRUE(read.Decode(in, 71));
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(read.GetWPFlags(), 0x0800u);
  EXPECT_EQ(read.GetWPDepartureTime(), 2000u);
  EXPECT_EQ(read.GetWPTargetID(), vuNullId);
  EXPECT_EQ(read.GetWPTargetBuilding(), 255);
  EXPECT_EQ(read.GetWPFormation(), 3);
  // Read as version 72 the same bytes are two short.
  WayPointClass other;
  platform::ByteReader again(old.data(), old.size());
  EXPECT_FALSE(other.Decode(again, 72));
  // The bytes hold x 5, so the 0 shows that the failed decode left the cell as it was.
  EXPECT_EQ(other.GetWPX(), 0);
}

TEST_F(WayPointTest, SetNextWPSetsTheLegSpeedOnceOnly) {
  // The speed is stored on the waypoint that ends the leg, and is measured from the departure of
  // the one before to its own arrival.
  WayPointList route = Chain({{0, 0, 0, 0}, {0, 10, 3600000, 3600000}});
  // 10 cells of 3279.98 feet in an hour, in knots.
  EXPECT_NEAR(route->GetNextWP()->GetWPSpeed(), 10 * 3279.98 / 6076.2109375, 1e-3);
  const LogCapture log("campaign");
  WayPointClass stray;
  // A refused link leaves both sides unchanged. That matters here because stray lives on the stack
  // and must not end up in a route that deletes its waypoints.
  route->SetNextWP(&stray);
  EXPECT_EQ(log.Count("Trying to Set Next WP on a waypoint that already has a next waypoint"), 1);
  EXPECT_EQ(stray.GetPrevWP(), nullptr);
  // Same arrival: no speed stored.
  WayPointList still = Chain({{0, 0, 500, 500}, {0, 10, 500, 500}});
  EXPECT_EQ(still->GetNextWP()->GetWPSpeed(), 0.0f);
}

TEST_F(WayPointTest, InsertAfterInsertMidpointAndDelete) {
  WayPointList route = Chain({{10, 10, 0, 1000}, {13, 20, 5000, 5000}});
  // Cells are halved in whole numbers, (10 + 13) / 2 = 11. The time lies between the first
  // departure and the next arrival, (1000 + 5000) / 2 = 3000, and the new waypoint has no stay.
  WayPointClass* middle = route->InsertMidpoint();
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->GetWPX(), 11);
  EXPECT_EQ(middle->GetWPY(), 15);
  EXPECT_EQ(middle->GetWPArrivalTime(), 3000u);
  EXPECT_EQ(middle->GetWPDepartureTime(), 3000u);
  EXPECT_EQ(route->GetNextWP(), middle);
  EXPECT_EQ(middle->GetNextWP()->GetWPY(), 20);
  EXPECT_EQ(middle->GetNextWP()->GetPrevWP(), middle);

  // On the last waypoint the leg from the previous one splits; altitude by flag 0x800.
  WayPointList pair = Chain({{3, 7, 0, 0}, {0, 0, 100, 100}});
  pair->SetWPAltitude(1000);
  pair->GetNextWP()->SetWPAltitude(5000);
  // With this flag on the waypoint that ends the leg, the midpoint takes the altitude of the leg's
  // start, 1000, and not 5000 or the mean of 3000.
  pair->GetNextWP()->SetWPFlag(WPFlag::midpointAltitude);
  WayPointClass* last = pair->GetNextWP();
  WayPointClass* split = last->InsertMidpoint();
  EXPECT_EQ(split->GetWPAltitude(), 1000);
  EXPECT_EQ(split->GetWPX(), 1);
  EXPECT_EQ(split->GetWPY(), 3);
  EXPECT_EQ(split->GetWPArrivalTime(), 50u);
  EXPECT_EQ(split->GetPrevWP(), pair.get());
  EXPECT_EQ(split->GetNextWP(), last);
  // A lone waypoint has no leg on either side to split.
  EXPECT_EQ(WayPointClass().InsertMidpoint(), nullptr);

  WayPointList extra = Chain({{1, 1, 0, 0}, {2, 2, 0, 0}});
  WayPointClass* extraLast = extra->GetNextWP();
  // release() hands both waypoints over to the route; otherwise two lists would delete them. The
  // result is the last waypoint of the inserted chain, which now leads to middle.
  EXPECT_EQ(route->InsertAfter(extra.release()), extraLast);
  EXPECT_EQ(extraLast->GetNextWP(), middle);
  EXPECT_EQ(middle->GetPrevWP(), extraLast);

  // Deleting closes the gap, so the waypoint at (1,1) and middle point to each other. extraLast
  // must not be used after this.
  extraLast->DeleteWP();
  EXPECT_EQ(middle->GetPrevWP()->GetWPX(), 1);
  EXPECT_EQ(middle->GetPrevWP()->GetNextWP(), middle);

  WayPointClass* second = route->GetNextWP();
  // After the cut the route owns just its first waypoint. The three behind it belong to no list,
  // so they are deleted by hand below.
  route->UnlinkNext();
  EXPECT_EQ(route->GetNextWP(), nullptr);
  EXPECT_EQ(second->GetPrevWP(), nullptr);
  DeleteWPList(second);
}

TEST_F(WayPointTest, CopiesCloneEverythingButLinksAndSpeed) {
  WayPointList route = Chain({{1, 2, 0, 100}, {3, 4, 3600000, 3600500}, {5, 6, 7200000, 7200000}});
  route->GetNextWP()->SetWPTarget(VU_ID{9, 9});
  route->GetNextWP()->SetWPTactic(4);
  const WayPointList copy(CopyRoute(route.get()));
  int count = 0;
  const WayPointClass* a = route.get();
  for (const WayPointClass* b = copy.get(); b != nullptr; b = b->GetNextWP(), a = a->GetNextWP(), ++count) {
    EXPECT_NE(a, b);
    EXPECT_EQ(b->GetWPX(), a->GetWPX());
    EXPECT_EQ(b->GetWPDepartureTime(), a->GetWPDepartureTime());
    EXPECT_EQ(b->GetWPTargetID(), a->GetWPTargetID());
    EXPECT_EQ(b->GetWPTactic(), a->GetWPTactic());
    // The originals got leg speeds when Chain linked them; the copies start at 0.
    EXPECT_EQ(b->GetWPSpeed(), 0.0f);
  }
  EXPECT_EQ(count, 3);
  // The end waypoint itself is left out: up to the third gives two copies, and up to the first
  // gives none, which is null.
  const WayPointList head(CopyRouteUntil(route.get(), route->GetNextWP()->GetNextWP()));
  EXPECT_EQ(head->GetNextWP()->GetWPX(), 3);
  EXPECT_EQ(head->GetNextWP()->GetNextWP(), nullptr);
  EXPECT_EQ(CopyRoute(nullptr), nullptr);
  EXPECT_EQ(CopyRouteUntil(route.get(), route.get()), nullptr);
}

TEST_F(WayPointTest, SetWPTimes) {
  // Cells 10 apart at 100 km/h: 360000 ms a leg. The second waypoint starts at (arrive, depart).
  const struct {
    const char* name;
    int flags;
    uint32_t arrive, depart;
    std::vector<std::array<uint32_t, 2>> times;  // arrival, departure after timing
    uint32_t total;
  } cases[] = {
      {"station times stay", 0, 9000000, 9000100, {{1000, 1500}, {361500, 361600}, {721600, 721600}}, 720600},
      {"a late departure stays", WPTiming::keepDepartures, 9000000, 9000000,
       {{1000, 1000}, {361000, 9000000}, {9360000, 9360000}}, 9359000},
      {"an early departure rises", WPTiming::keepDepartures, 10, 20,
       {{1000, 1000}, {361000, 361000}, {721000, 721000}}, 720000},
  };
  // The total is the last arrival less the start of 1000. In the first row the old times go but
  // the stays remain: leaving at 1500, arriving at 361500, staying 100, then arriving at 721600,
  // which makes 720600. With keepDepartures, a departure earlier than its new arrival is raised to
  // it, as with the first waypoint's 500, which becomes 1000.
  for (const auto& c : cases) {
    WayPointList route = Chain({{0, 0, 0, 500}, {0, 10, c.arrive, c.depart}, {0, 20, 0, 0}});
    EXPECT_EQ(SetWPTimes(route.get(), 1000, 100.0f, c.flags), c.total) << c.name;
    int i = 0;
    for (WayPointClass* w = route.get(); w != nullptr; w = w->GetNextWP(), ++i) {
      EXPECT_EQ(w->GetWPArrivalTime(), c.times[i][0]) << c.name << " " << i;
      EXPECT_EQ(w->GetWPDepartureTime(), c.times[i][1]) << c.name << " " << i;
    }
  }
}

TEST_F(WayPointTest, RelativeWaypointsKeepOnlyTheirStationTime) {
  WayPointList route = Chain({{0, 0, 0, 0}, {0, 10, 0, 200}, {0, 20, 0, 0}});
  route->GetNextWP()->SetWPFlag(WPFlag::relativeTimes);
  // The relative waypoint keeps 0 and 200 as its own times, but its stay still delays the route:
  // 360000 + 200 + 360000 = 720200.
  EXPECT_EQ(SetWPTimes(route.get(), 0, 100.0f, 0), 720200u);
  EXPECT_EQ(route->GetNextWP()->GetWPArrivalTime(), 0u);
  EXPECT_EQ(route->GetNextWP()->GetWPDepartureTime(), 200u);
  EXPECT_EQ(route->GetNextWP()->GetNextWP()->GetWPArrivalTime(), 720200u);
  // A relative first waypoint leaves the whole route at real times.
  WayPointList led = Chain({{0, 0, 0, 0}, {0, 10, 0, 200}});
  led->SetWPFlag(WPFlag::relativeTimes);
  led->GetNextWP()->SetWPFlag(WPFlag::relativeTimes);
  SetWPTimes(led.get(), 1000, 100.0f, 0);
  EXPECT_EQ(led->GetWPArrivalTime(), 1000u);
  EXPECT_EQ(led->GetNextWP()->GetWPArrivalTime(), 361000u);
}

TEST_F(WayPointTest, ShiftWPTimesReportsTheLatestMarkedDeparture) {
  WayPointList route = Chain({{0, 0, 1000, 1000}, {0, 10, 5000, 6000}, {0, 20, 9000, 9500}});
  route->GetNextWP()->SetWPFlag(WPFlag::reportDeparture);
  // The result counts the marked departure from the first waypoint's new time: 8000 - 3000 = 5000.
  EXPECT_EQ(ShiftWPTimes(route.get(), 2000, 0), 5000);
  EXPECT_EQ(route->GetWPArrivalTime(), 3000u);
  EXPECT_EQ(route->GetNextWP()->GetWPDepartureTime(), 8000u);
  EXPECT_EQ(route->GetNextWP()->GetNextWP()->GetWPDepartureTime(), 11500u);
  // Keeping departures: a departure only rises to its new arrival.
  EXPECT_EQ(ShiftWPTimes(route.get(), 2500, WPTiming::keepDepartures), 9500 - 2500 - 3000);
  // 7000 + 2500 = 9500 passes the kept departure of 8000, which therefore rises to 9500. Less the
  // first waypoint's new time of 5500, the reported value is 4000.
  EXPECT_EQ(route->GetNextWP()->GetWPArrivalTime(), 9500u);
  EXPECT_EQ(route->GetNextWP()->GetWPDepartureTime(), 9500u);
  EXPECT_EQ(route->GetNextWP()->GetNextWP()->GetWPDepartureTime(), 13500u);
}

TEST_F(WayPointTest, SetWPTimesFromAndLegSpeed) {
  TheCampaign.SetCurrentTime(50000);
  WayPointList route = Chain({{0, 10, 0, 0}, {0, 20, 0, 0}});
  // The route is timed from the given cell and the current time, so reaching the first waypoint
  // already costs a leg: 50000 + 360000 = 410000. The total counts from now: 770000 - 50000.
  EXPECT_EQ(SetWPTimesFrom(route.get(), 0, 0, 100.0f, 0), 720000u);
  EXPECT_EQ(route->GetWPArrivalTime(), 410000u);
  EXPECT_EQ(route->GetNextWP()->GetWPArrivalTime(), 770000u);
  WayPointClass* second = route->GetNextWP();
  SetLegSpeed(second);
  // Ten cells in 360000 ms, at a kilometre a cell, make 100 km/h.
  EXPECT_FLOAT_EQ(second->GetWPSpeed(), 100.0f);
  // No leg leads to the first waypoint, so its speed stays 0.
  SetLegSpeed(route.get());
  EXPECT_EQ(route->GetWPSpeed(), 0.0f);
  // A leg that takes no time must replace the stored 100 with 0 instead of dividing by zero.
  second->SetWPArrive(route->GetWPDepartureTime());
  second->SetSpeedFromTimes();
  EXPECT_EQ(second->GetWPSpeed(), 0.0f);
  // TearDown does not reset the clock, so it is done here.
  TheCampaign.SetCurrentTime(0);
}

TEST_F(WayPointTest, AdjustForMEAOnlyAboveSeaLevel) {
  // z points down, so 100 lies below sea level and is passed through.
  EXPECT_FLOAT_EQ(AdjustForMEA(0, 0, 100.0f), 100.0f);
  EXPECT_FLOAT_EQ(AdjustForMEA(0, 0, -1000.0f), -1000.0f);  // no terrain yet: an MEA of 0
}

}  // namespace

// The ground-start spot search on a small airbase: one taxi list of stop points 100 ft apart along
// x (point p at x = 100 p), what stands on them, and the airbase's parking answers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "sim/aircraft/AircraftStartSpot.h"

namespace {

using Occupant = StartSpotWorld::Occupant;
// Point types: the line is filled with kStop, and kSmallPark is the kind of parking the requests
// ask for.
constexpr int kStop = 3, kSmallPark = 11;

// A stand-alone airbase whose answers a test scripts through its public fields. Points run from 1
// to Last(), and 0 means no point or no spot. The parking calls that assign or search are logged
// in order in asked.
class LineAirbase : public StartSpotWorld {
 public:
  // One extra entry keeps index 0 unused, so that point p is simply types[p].
  explicit LineAirbase(int points) : types(static_cast<size_t>(points) + 1, kStop) {}

  int Last() const { return static_cast<int>(types.size()) - 1; }
  bool Valid(int p) const { return p >= 1 && p <= Last(); }
  // The neighbour is checked, not p itself: on a line of 10, the point after 10 is 0, while the
  // point after 0 is 1.
  int NextPoint(int p) const override { return Valid(p + 1) ? p + 1 : 0; }
  int PrevPoint(int p) const override { return Valid(p - 1) ? p - 1 : 0; }
  // The walk starts beyond p, so p is not returned even if it is a stop point itself.
  int NextStopPoint(int p) const override {
    for (int q = NextPoint(p); q != 0; q = NextPoint(q)) {
      if (types[static_cast<size_t>(q)] == kStop) return q;
    }
    return 0;
  }
  int PrevStopPoint(int p) const override {
    for (int q = PrevPoint(p); q != 0; q = PrevPoint(q)) {
      if (types[static_cast<size_t>(q)] == kStop) return q;
    }
    return 0;
  }
  int PointType(int p) const override { return Valid(p) ? types[static_cast<size_t>(p)] : 0; }
  void PointPosition(int p, float* x, float* y) const override {
    *x = 100.0f * static_cast<float>(p);
    *y = 0.0f;
  }
  int PointCount() const override { return Last(); }
  // Something stands only on the points themselves: y must be exactly 0 and x within 1 ft of the
  // point. For example, x = 1130 rounds to point 11 at 1100, is 30 ft off and counts as free.
  Occupant OccupantAt(float x, float y) const override {
    // Counted ahead of the early return, so the looks at a fully covered airbase are included.
    ++looks;
    if (everywhere) return Occupant::other;
    const int p = static_cast<int>(std::lround(x / 100.0f));
    if (y != 0.0f || std::fabs(x - 100.0f * static_cast<float>(p)) > 1.0f) return Occupant::none;
    const auto found = standing.find(p);
    return found != standing.end() ? found->second : Occupant::none;
  }
  int HeldParking(int, int, int) override { return held; }
  int AssignParking(int, int, int) override {
    asked.push_back("assign");
    return assign;
  }
  // The hold time is logged with the call, which lets a test check how long the spot was asked
  // for.
  int FreeParking(int, int, uint32_t holdMs) override {
    asked.push_back("free " + std::to_string(holdMs));
    return freeSpot;
  }
  bool QueueRunwayDirection(float*, float*) const override { return false; }

  std::vector<int> types;
  std::map<int, Occupant> standing;
  bool everywhere = false;
  int held = 0, assign = 0, freeSpot = 0;
  std::vector<std::string> asked;
  mutable int looks = 0;
};

struct Row {
  const char* name;
  int points;
  int start;
  int number;
  uint32_t takeoffIn;  // ms after now
  std::map<int, Occupant> standing;
  int held, assign, freeSpot;
  int expected;
  bool lastResort;
};

// Two small aircraft: a chain of L = 3 stop points, a free run of 4.
const Row kRows[] = {
    {"short chain takes parking while take-off is far", 3, 1, 0, 600000, {}, 0, 50, 60, 50, false},
    {"a spot the flight holds gets its parking", 10, 1, 2, 600000, {}, 40, 41, 60, 41, false},
    {"far take-off without a held spot: free parking", 10, 1, 0, 600000, {}, 0, 50, 60, 60, false},
    {"queued behind the flight's aircraft", 10, 1, 2, 60000, {{5, Occupant::sameFlight}}, 0, 0, 60, 6, false},
    {"nobody of the flight ahead: free parking", 10, 1, 2, 60000, {{5, Occupant::other}}, 0, 0, 60, 60, false},
    {"first free run forward", 10, 1, 0, 60000, {{2, Occupant::other}}, 0, 0, 60, 3, false},
    {"free run backward from the chain's end", 8, 6, 0, 60000, {{7, Occupant::other}}, 0, 0, 60, 4, false},
    {"no run: the parking search, then free parking", 6, 1, 0, 60000,
     {{1, Occupant::other}, {3, Occupant::other}, {5, Occupant::other}}, 0, 0, 60, 60, false},
    {"last resort: the first free point along the list", 10, 1, 0, 60000,
     {{1, Occupant::other}, {2, Occupant::other}, {3, Occupant::other}, {4, Occupant::other}, {5, Occupant::other},
      {6, Occupant::other}, {7, Occupant::other}, {8, Occupant::other}, {9, Occupant::other}},
     0, 0, 0, 10, true},
};

// Rows are told apart by what stands on the line and by the scripted parking answers. In the
// forward run row point 2 is taken, so point 1 alone is too short and 3 to 6 is the first free run
// of four.
TEST(StartSpotTest, EachBranchOfTheSearch) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    LineAirbase airbase(row.points);
    airbase.standing = row.standing;
    airbase.held = row.held;
    airbase.assign = row.assign;
    airbase.freeSpot = row.freeSpot;
    StartSpotRequest request;
    request.startPoint = row.start;
    request.number = row.number;
    request.kind = kSmallPark;
    request.vehicles = 2;
    request.now = 1000000;
    request.takeoffTime = request.now + row.takeoffIn;
    const StartSpot spot = FindStartSpot(airbase, request);
    EXPECT_EQ(spot.point, row.expected);
    EXPECT_EQ(spot.lastResort, row.lastResort);
    EXPECT_FALSE(spot.gaveUp);
    // Parking answers such as 50 lie beyond the line's end, but PointPosition works for any
    // number, so 50 is expected at x = 5000.
    EXPECT_FLOAT_EQ(spot.x, 100.0f * static_cast<float>(row.expected));
  }
}

TEST(StartSpotTest, ThePlaceFacesTheNextStopPoint) {
  LineAirbase airbase(10);
  StartSpotRequest request;
  request.startPoint = 1;
  request.vehicles = 2;
  const StartSpot spot = FindStartSpot(airbase, request);
  // The heading checks only make sense for point 1, so the test stops here if another point was
  // chosen.
  ASSERT_EQ(spot.point, 1);
  EXPECT_TRUE(spot.headingSet);
  EXPECT_FLOAT_EQ(spot.heading, 0.0f);  // toward point 2, north along x
}

TEST(StartSpotTest, FreeParkingIsHeldUntilTakeoffOrFiveMinutes) {
  // A take-off 250000 ms away is nearer than five minutes and sets the hold itself; a take-off
  // time of 0 gives the full 300000.
  for (const auto& [takeoffIn, hold] : {std::pair<uint32_t, std::string>{250000, "free 250000"}, {0, "free 300000"}}) {
    LineAirbase airbase(10);
    airbase.freeSpot = 7;
    // With every place covered there is no free run to take, so the search has to ask for parking.
    airbase.everywhere = true;
    StartSpotRequest request;
    request.startPoint = 1;
    request.vehicles = 2;
    request.now = 5000;
    request.takeoffTime = takeoffIn == 0 ? 0 : request.now + takeoffIn;
    EXPECT_EQ(FindStartSpot(airbase, request).point, 7);
    // Only the last call counts, as other parking questions may have been logged before it.
    EXPECT_EQ(airbase.asked.back(), hold);
  }
}

// Every point and every shifted place covered: the search ends after the airbase's points and 50
// shifts, at the last place it tried.
TEST(StartSpotTest, EverythingOccupiedEnds) {
  LineAirbase airbase(12);
  airbase.everywhere = true;
  StartSpotRequest request;
  request.startPoint = 1;
  request.vehicles = 2;
  // This length plus 10 gives the 70 ft shift, so 50 shifts end at 1200 - 3500 = -2300.
  request.typeLength = 60.0f;
  const StartSpot spot = FindStartSpot(airbase, request);
  EXPECT_TRUE(spot.lastResort);
  EXPECT_TRUE(spot.gaveUp);
  EXPECT_EQ(spot.point, 12);
  // 50 shifts of 70 ft (the length + 10) back in x from the list's last point.
  EXPECT_FLOAT_EQ(spot.x, 1200.0f - 50.0f * 70.0f);
  // Twelve points and 50 shifts need far fewer looks than this; the bound catches a search that
  // goes over the same places again and again.
  EXPECT_LT(airbase.looks, 200);
}

}  // namespace

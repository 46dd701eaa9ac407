// The planner's retiming of an edited route: the time locks keep their arrivals, the speed locks
// their speeds, and the free legs between two locks share what is left. Checked against a Python
// model of the same legs and locks (to the millisecond) and by the cases the player meets.
#include "ui/screens/planner/RouteRetiming.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "campaign/planning/RouteProfile.h"
#include "RouteTestRoutes.h"
#include "ui/screens/planner/WaypointProblems.h"
#include "TempFolder.h"

namespace {

constexpr uint32_t kTime = PlannerFlag::timeLock, kSpeed = PlannerFlag::speedLock;
constexpr CampaignTime kHour = 3600000;

// Python's reading of the same rules: distances as the grid's float square root, leg times
// d x 3 600 000 / speed to the nearest ms (halves up), the free speed a float of free distance x 3 600 000 / time left.
constexpr const char* kModel = R"(import sys, math, struct
def f32(v): return struct.unpack('f', struct.pack('f', v))[0]
pts = []; target = 0
for line in open(sys.argv[1]):
    v = line.split()
    if v[0] == 'w': target = int(v[1]); continue
    x, y, arr, dep, flags = int(v[0]), int(v[1]), int(v[2]), int(v[3]), int(v[4])
    pts.append(dict(x=x, y=y, arr=arr, dep=dep, flags=flags, speed=f32(float(v[5]))))
def dist(i):
    a, b = pts[i-1], pts[i]
    return f32(math.sqrt(f32((a['x']-b['x'])**2 + (a['y']-b['y'])**2)))
def leg(d, s): return 0 if s <= 0 else int(math.floor(d * 3600000.0 / s + 0.5))
def setarr(p, t): p['dep'] += t - p['arr']; p['arr'] = t
TL, SL = 0x4000, 0x8000
a = target
while a > 0:
    a -= 1
    if pts[a]['flags'] & TL: break
b = target
while b < len(pts) - 1:
    b += 1
    if pts[b]['flags'] & TL: break
def forward(a, b, free, assign):
    t = pts[a]['dep']
    for i in range(a + 1, len(pts)):
        p = pts[i]
        if assign and not p['flags'] & SL: p['speed'] = free
        t += leg(dist(i), p['speed'])
        if i == b: break
        setarr(p, t); t = p['dep']
if a != b:
    if pts[a]['flags'] & TL and pts[b]['flags'] & TL:
        locked = sum(leg(dist(i), pts[i]['speed']) for i in range(a + 1, b + 1) if pts[i]['flags'] & SL)
        free = sum(dist(i) for i in range(a + 1, b + 1) if not pts[i]['flags'] & SL)
        stations = sum(pts[i]['dep'] - pts[i]['arr'] for i in range(a + 1, b))
        left = pts[b]['arr'] - locked - pts[a]['dep'] - stations
        if left <= 0: forward(a, b, 0, False)
        else: forward(a, b, f32(free * 3600000.0 / left), True)
    elif pts[b]['flags'] & TL:
        for i in range(b, a, -1):
            r = pts[i - 1]
            setarr(r, pts[i]['arr'] - leg(dist(i), pts[i]['speed']) - (r['dep'] - r['arr']))
    else:
        forward(a, -1, 0, False)
for p in pts: print(p['arr'], p['dep'], repr(p['speed']))
)";

std::string ModelAnswer(const TestRoute& route, int target) {
  const TempFolder temp;
  const std::filesystem::path folder = temp.Path();
  {
    std::ofstream script(folder / "retime.py");
    script << kModel;
    std::ofstream table(folder / "route");
    table.precision(9);
    for (int n = 1; n <= route.size(); ++n) {
      const WayPointClass& w = *route[n];
      table << w.GetWPX() << ' ' << w.GetWPY() << ' ' << w.GetWPArrivalTime() << ' ' << w.GetWPDepartureTime() << ' '
            << w.GetWPFlags() << ' ' << w.GetWPSpeed() << '\n';
    }
    table << "w " << target - 1 << '\n';
  }
  const std::string out = testsupport::RunTool("/usr/bin/python3 '" + (folder / "retime.py").string() + "' '" +
                                               (folder / "route").string() + "'");
  return out;
}

// A route of seven points over differing distances, 400 km/h, a 10-minute station at point 4.
TestRoute SevenPoints(uint32_t f2, uint32_t f4, uint32_t f5, uint32_t f6) {
  return TestRoute{{10, 10, 0, 60000, 400.0f, 0},      {30, 25, kHour, 0, 400.0f, f2},
                   {47, 60, 2 * kHour, 0, 410.0f, 0},  {80, 61, 3 * kHour, 600000, 380.0f, f4},
                   {95, 90, 4 * kHour, 0, 400.0f, f5}, {120, 91, 5 * kHour, 0, 450.0f, f6},
                   {140, 140, 6 * kHour, 0, 400.0f, 0}};
}

struct ModelCase {
  const char* name;
  uint32_t f2, f4, f5, f6;
  int edited;
  CampaignTime lockedArrival5;  // 0: keep
};

}  // namespace

TEST(RouteRetimingTest, ArrivalsAndSpeedsMatchThePythonModel) {
  const ModelCase cases[] = {
      {"two locks, no speed lock", kTime, 0, kTime, 0, 3, 5 * kHour},
      {"two locks, a speed lock between", kTime, kSpeed, kTime, 0, 4, 5 * kHour},
      {"a lock after only", 0, 0, kTime, 0, 3, 5 * kHour},
      {"a lock before only", kTime, 0, 0, 0, 4, 0},
      {"no lock", 0, 0, 0, 0, 4, 0},
      {"locks leave too little time", kTime, kSpeed, kTime, 0, 3, kHour + 60000},
      {"a speed lock after the last lock", kTime, 0, kTime, kSpeed, 6, 0},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoute route = SevenPoints(c.f2, c.f4, c.f5, c.f6);
    if (c.lockedArrival5 != 0) route[5]->SetArrival(c.lockedArrival5);
    const std::string expected = ModelAnswer(route, c.edited);
    RetimeRoute(route[c.edited]);
    std::istringstream lines(expected);
    for (int n = 1; n <= route.size(); ++n) {
      int64_t arrival = 0, departure = 0;
      double speed = 0;
      ASSERT_TRUE(static_cast<bool>(lines >> arrival >> departure >> speed)) << n;
      EXPECT_EQ(route[n]->GetWPArrivalTime(), static_cast<CampaignTime>(arrival)) << "waypoint " << n;
      EXPECT_EQ(route[n]->GetWPDepartureTime(), static_cast<CampaignTime>(departure)) << "waypoint " << n;
      EXPECT_FLOAT_EQ(route[n]->GetWPSpeed(), static_cast<float>(speed)) << "waypoint " << n;
    }
  }
}

// Where the player's and the campaign's rules agree (no speed locks, no speed limits, no holding
// waypoint, time left between the locks) an edited route and one the campaign retimed after the
// later lock's time changed get the same arrivals and speeds, to the millisecond.
TEST(RouteRetimingTest, WhereTheRulesAgreeThePlannerTimesTheRouteAsTheCampaignDoes) {
  const struct {
    const char* name;
    uint32_t f2, f5;
    int edited, changed, compared;  // the planner's edited waypoint, the campaign's changed one
  } cases[] = {
      {"between locks on 2 and 5", kTime, kTime, 3, 5, 5},
      {"leading up to a lock on 5", 0, kTime, 3, 5, 5},
      {"no lock: following the first", 0, 0, 3, 1, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoute planned = SevenPoints(c.f2, 0, c.f5, 0), campaign = SevenPoints(c.f2, 0, c.f5, 0);
    planned[5]->SetArrival(4 * kHour + 420000);
    campaign[5]->SetArrival(4 * kHour + 420000);
    RetimeRoute(planned[c.edited]);
    RecomputeWaypointSpeeds(campaign[c.changed]);
    for (int n = 1; n <= c.compared; ++n) {
      EXPECT_EQ(planned[n]->GetWPArrivalTime(), campaign[n]->GetWPArrivalTime()) << "waypoint " << n;
      EXPECT_EQ(planned[n]->GetWPDepartureTime(), campaign[n]->GetWPDepartureTime()) << "waypoint " << n;
      EXPECT_FLOAT_EQ(planned[n]->GetWPSpeed(), campaign[n]->GetWPSpeed()) << "waypoint " << n;
    }
  }
}

TEST(RouteRetimingTest, LocksOnTwoAndFiveGiveLegsThreeToFiveOneSpeed) {
  TestRoute route = SevenPoints(kTime, 0, kTime, 0);
  RetimeRoute(route[3]);
  EXPECT_EQ(route[2]->GetWPArrivalTime(), kHour);
  EXPECT_EQ(route[5]->GetWPArrivalTime(), 4 * kHour);
  EXPECT_FLOAT_EQ(route[3]->GetWPSpeed(), route[4]->GetWPSpeed());
  EXPECT_FLOAT_EQ(route[4]->GetWPSpeed(), route[5]->GetWPSpeed());
  // The legs fill the time between the locks, the station at 4 included.
  const double cells = route[3]->DistanceTo(*route[2]) + route[4]->DistanceTo(*route[3]) + route[5]->DistanceTo(*route[4]);
  EXPECT_NEAR(route[3]->GetWPSpeed(), cells * 3600000.0 / (3 * kHour - 600000), 1e-3);
}

TEST(RouteRetimingTest, ASpeedLockOnLegFourKeepsItsSpeedAndTheOthersShareTheRest) {
  TestRoute route = SevenPoints(kTime, kSpeed, kTime, 0);
  RetimeRoute(route[3]);
  EXPECT_FLOAT_EQ(route[4]->GetWPSpeed(), 380.0f);
  EXPECT_FLOAT_EQ(route[3]->GetWPSpeed(), route[5]->GetWPSpeed());
  EXPECT_NE(route[3]->GetWPSpeed(), 380.0f);
  EXPECT_EQ(route[5]->GetWPArrivalTime(), 4 * kHour) << "the lock keeps its arrival";
}

// Locks that leave no time for the free legs: the speeds stay as they were and the leg into the
// later lock shows it has no time.
TEST(RouteRetimingTest, LocksLeavingNoTimeKeepTheSpeedsAndFlagTheLeg) {
  TestRoute route = SevenPoints(kTime, kSpeed, kTime, 0);
  route[5]->SetArrival(kHour + 60000);
  RetimeRoute(route[3]);
  EXPECT_FLOAT_EQ(route[3]->GetWPSpeed(), 410.0f);
  EXPECT_FLOAT_EQ(route[5]->GetWPSpeed(), 400.0f);
  EXPECT_EQ(route[5]->GetWPArrivalTime(), kHour + 60000);
  const LegSpeedRange range{100.0f, 1000.0f};
  EXPECT_NE(WaypointProblemBits(*route[5], range, false) & WaypointProblem::noTime, 0u);
}

TEST(RouteRetimingTest, RecalcBetweenTwoLocksOnlySetsTheLegSpeed) {
  TestRoute route = SevenPoints(kTime, 0, 0, 0);
  route[3]->SetWPFlag(kTime);
  const CampaignTime before4 = route[4]->GetWPArrivalTime();
  RecalcAroundWaypoint(route[2]);
  EXPECT_NEAR(route[3]->GetWPSpeed(), route[3]->DistanceTo(*route[2]) * 3600000.0 / kHour, 1e-3);
  EXPECT_EQ(route[4]->GetWPArrivalTime(), before4);
}

TEST(RouteRetimingTest, WaypointProblemsTable) {
  const LegSpeedRange range{100.0f, 900.0f};
  struct Case {
    const char* name;
    uint8_t action;
    uint32_t flags;
    float speed;
    CampaignTime arrival;
    bool outOfFuel;
    uint32_t expected;
  };
  const Case cases[] = {
      {"valid", 0, 0, 400.0f, kHour, false, 0},
      {"take-off without its airbase", 1, 0, 400.0f, kHour, false, WaypointProblem::noTarget},
      {"set speed too high", 0, 0, 950.0f, kHour, false, WaypointProblem::badSpeed},
      {"no time for the leg", 0, 0, 400.0f, 60001, false, WaypointProblem::noTime | WaypointProblem::badSpeed},
      {"arrival before the previous departure", 0, 0, 400.0f, 30000, false,
       WaypointProblem::noTime | WaypointProblem::badSpeed},
      {"flown too slowly", 0, 0, 400.0f, 100 * kHour, false, WaypointProblem::badSpeed},
      {"out of fuel", 0, 0, 400.0f, kHour, true, WaypointProblem::noFuel},
      {"exempt from timing", 0, PlannerFlag::exempt, 950.0f, 60001, false, 0},
      {"refuelling", 4, 0, 950.0f, 60001, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoute route{{10, 10, 0, 60000, 400.0f, 0}, {10, 110, c.arrival, 0, c.speed, c.flags}};
    route[2]->SetWPAction(c.action);
    route[2]->SetWPSpeed(c.speed);
    EXPECT_EQ(WaypointProblemBits(*route[2], range, c.outOfFuel), c.expected);
  }
}

// The route profile and timing: the climb limit, the phases a route's waypoints pass through, the
// altitudes a flight's mission gives, the times laid around the time on target, and the leg speeds
// around time-locked waypoints.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteBuilder.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/messages/base/MissionRequest.h"

namespace {

// A chain of waypoints built in route order, freed with the test.
class Route {
 public:
  WayPointClass* Add(GridIndex x, GridIndex y, int feet, uint8_t action = 0, uint32_t flags = 0) {
    auto* w = new WayPointClass;
    w->SetWaypoint(x, y, feet, 0.0f, 0, 0, action, flags);
    if (last_ == nullptr) {
      first_.reset(w);
    } else {
      last_->InsertAfter(w);
    }
    last_ = w;
    return w;
  }
  WayPointClass* First() const { return first_.get(); }
  WayPointClass* Release() {
    last_ = nullptr;
    return first_.release();
  }
  std::vector<WayPointClass*> All() const {
    std::vector<WayPointClass*> all;
    for (WayPointClass* w = first_.get(); w != nullptr; w = w->GetNextWP()) all.push_back(w);
    return all;
  }

 private:
  WayPointList first_;
  WayPointClass* last_ = nullptr;
};

struct ClimbCase {
  const char* what;
  GridIndex fromX;
  int fromFeet;
  GridIndex toX;
  int toFeet;
  int expectFeet;
};

class RouteClimbTest : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(RouteClimbTest, TheChangeIsHeldToTheGradient) {
  const ClimbCase& c = GetParam();
  ASSERT_FLOAT_EQ(g_fClimbRatio, 0.3f);
  Route route;
  route.Add(c.fromX, 10, c.fromFeet);
  WayPointClass* to = route.Add(c.toX, 10, c.toFeet);
  LimitClimb(to);
  EXPECT_EQ(to->GetWPAltitude(), c.expectFeet) << c.what;
  EXPECT_EQ(route.All().size(), 2u) << c.what;
}

// (cells + 1) x 0.3 x 3279.98 feet may change: 2,952 over two cells, 3,936 over three.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteClimbTest,
    ::testing::Values(ClimbCase{"10,000 ft over 2 cells", 10, 0, 12, 10000, 2900},
                      ClimbCase{"a descent over 2 cells", 10, 12000, 12, 1000, 9000},
                      ClimbCase{"within one cell's height", 10, 0, 11, 3200, 3200},
                      ClimbCase{"allowed over 3 cells", 10, 1000, 13, 4900, 4900},
                      ClimbCase{"a landing at 0 ft is never held", 10, 12000, 11, 0, 0}));

TEST(RouteClimb, AClimbOnTheSameCellFirstStepsAwayHalfWayUp) {
  Route route;
  route.Add(10, 10, 0);
  WayPointClass* top = route.Add(10, 10, 10000);
  top->SetWPSpeed(850.0f);
  top->SetWPRouteAction(17);
  LimitClimb(top);
  const std::vector<WayPointClass*> all = route.All();
  ASSERT_EQ(all.size(), 3u);
  const WayPointClass& step = *all[1];
  EXPECT_EQ(step.GetWPX(), 10 + FeetToGrid(10000.0f)) << "3 cells away in x";
  EXPECT_EQ(step.GetWPY(), 10);
  EXPECT_EQ(step.GetWPAltitude(), 5000);
  EXPECT_FLOAT_EQ(step.GetWPSpeed(), 850.0f);
  EXPECT_EQ(step.GetWPRouteAction(), 17);
  // The rest of the climb, 5,000 ft back over 3 cells, is held to 3,936 ft.
  EXPECT_EQ(top->GetWPAltitude(), 8900);
}

TEST(RouteClimb, APathPointIsOnlyCut) {
  Route route;
  route.Add(10, 10, 0);
  WayPointClass* point = route.Add(10, 10, 10000);
  CutClimb(point);
  EXPECT_EQ(route.All().size(), 2u);
  EXPECT_EQ(point->GetWPAltitude(), 900) << "one cell's allowance: round(0.3 x 3279.98) = 984";
}

// A profile set by hand: the waypoints of a whole route through its phases.
TEST(RoutePhases, EachWaypointTakesItsPhasesAltitudeSpeedAndAction) {
  RouteProfile profile;
  profile.routeAltitude = 20000;
  profile.targetAltitude = 5000;
  profile.homeAltitude = 25000;
  profile.cruiseSpeed = 650.0f;
  profile.combatSpeed = 850.0f;
  profile.routeReach = 2;
  profile.routeAction = 17;
  struct Step {
    uint8_t action;
    uint32_t flags;
    int phase;
    int feet;
    float speed;
    uint8_t routeAction;
    bool keepsAltitude;
  };
  // Cells 40 apart, so that no climb is held.
  const std::vector<Step> steps = {
      {1, 0x80, RoutePhase::takeoff, 0, 0.0f, 0, false},
      {0, 0, RoutePhase::outbound, 25000, 650.0f, 0, false},
      {2, 0x2, RoutePhase::assembly, 25000, 650.0f, 0, false},
      {0, 0, RoutePhase::ingress, 20000, 850.0f, 17, false},
      {0, 0x4, RoutePhase::breakpoint, 20000, 850.0f, 17, false},
      {0, 0x1, RoutePhase::target, 5000, 850.0f, 17, false},
      {0, 0x10, RoutePhase::turnPoint, 20000, 850.0f, 17, false},
      {0, 0, RoutePhase::egress, 20000, 850.0f, 17, false},
      {3, 0x2, RoutePhase::rejoin, 25000, 850.0f, 0, false},
      {0, 0, RoutePhase::homebound, 25000, 650.0f, 0, true},
      {7, 0x900, RoutePhase::landing, 0, 650.0f, 0, true},
  };
  Route route;
  for (size_t i = 0; i < steps.size(); ++i) {
    WayPointClass* w = route.Add(static_cast<GridIndex>(i * 40), 10, 0, steps[i].action, steps[i].flags);
    UpdateWaypointProfile(profile, w, i == 0);
    EXPECT_EQ(profile.phase, steps[i].phase) << i;
    EXPECT_EQ(w->GetWPAltitude(), steps[i].feet) << i;
    EXPECT_FLOAT_EQ(w->GetWPSpeed(), steps[i].speed) << i;
    EXPECT_EQ((w->GetWPFlags() & RouteFlag::combatSpeed) != 0, steps[i].speed == 850.0f) << i;
    EXPECT_EQ(w->GetWPRouteAction(), steps[i].routeAction) << i;
    EXPECT_EQ((w->GetWPFlags() & RouteFlag::keepAltitude) != 0, steps[i].keepsAltitude) << i;
  }
  // A path point laid now flies the current phase at the current altitude.
  WayPointClass* point = route.Add(400, 10, 0);
  ApplyPhaseProfile(profile, point);
  EXPECT_EQ(point->GetWPAltitude(), 0);
  ResetRouteProfile(profile);
  EXPECT_EQ(profile.currentAltitude, 0) << "only take-off, assembly and refuelling reset it";
}

TEST(RoutePhases, AnAltitudeOfZeroAfterTheTakeoffKeepsThePreviousOne) {
  RouteProfile profile;  // every altitude 0
  Route route;
  UpdateWaypointProfile(profile, route.Add(0, 0, 0, 1, 0x80), true);
  WayPointClass* next = route.Add(40, 0, 0);
  UpdateWaypointProfile(profile, next, false);
  EXPECT_NE(next->GetWPFlags() & RouteFlag::keepAltitude, 0u);
  EXPECT_EQ(route.First()->GetWPFlags() & RouteFlag::keepAltitude, 0u);
}

// Two routes built at once (a planner and a screen) each keep their own profile: interleaving
// their waypoints gives each the altitudes it gets alone.
TEST(RoutePhases, TwoRoutesBuiltAtOnceKeepTheirOwnProfiles) {
  const auto profileOf = [](int route, int home) {
    RouteProfile profile;
    profile.routeAltitude = route;
    profile.targetAltitude = route / 2;
    profile.homeAltitude = home;
    return profile;
  };
  const std::vector<std::pair<uint8_t, uint32_t>> points = {{1, 0x80}, {0, 0}, {2, 0x2}, {0, 0}, {0, 0x1}, {7, 0x900}};
  const auto alone = [&](RouteProfile profile) {
    Route route;
    for (size_t i = 0; i < points.size(); ++i) {
      UpdateWaypointProfile(profile, route.Add(static_cast<GridIndex>(i * 40), 0, 0, points[i].first, points[i].second),
                            i == 0);
    }
    std::vector<int> feet;
    for (const WayPointClass* w : route.All()) feet.push_back(w->GetWPAltitude());
    return feet;
  };
  RouteProfile a = profileOf(20000, 30000), b = profileOf(8000, 4000);
  Route ra, rb;
  for (size_t i = 0; i < points.size(); ++i) {
    UpdateWaypointProfile(a, ra.Add(static_cast<GridIndex>(i * 40), 0, 0, points[i].first, points[i].second), i == 0);
    UpdateWaypointProfile(b, rb.Add(static_cast<GridIndex>(i * 40), 0, 0, points[i].first, points[i].second), i == 0);
  }
  std::vector<int> fa, fb;
  for (const WayPointClass* w : ra.All()) fa.push_back(w->GetWPAltitude());
  for (const WayPointClass* w : rb.All()) fb.push_back(w->GetWPAltitude());
  EXPECT_EQ(fa, alone(profileOf(20000, 30000)));
  EXPECT_EQ(fb, alone(profileOf(8000, 4000)));
  EXPECT_NE(fa, fb);
}

class RouteProfileFlightTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    for (const uint16_t type : {kFlightUnit, kHelicopterFlight}) {
      UnitClassData& data = UnitData(type);
      data.VehicleType[0] = kTankVehicle - 100;
      data.NumElements[0] = 2;
      data.MaxSpeed = 1000;
    }
    UnitData(kHelicopterFlight).Flags |= 0x80;
    // Highest 25,000 ft, lowest 500 ft, cruise 25,000 ft.
    VehicleClassData& aircraft = Vehicle(kTankVehicle);
    aircraft.Altitudes[0] = 250;
    aircraft.Altitudes[1] = 5;
    aircraft.Altitudes[2] = 250;
    CurrentCampaign().CurrentTime.store(0);
  }
  void TearDown() override {
    flights_.clear();
    UnitWorldTest::TearDown();
  }
  FlightClass* NewFlightAt(uint16_t type, GridIndex x, GridIndex y) {
    flights_.push_back(std::make_unique<FlightClass>(type, nullptr, nullptr));
    FlightClass* flight = flights_.back().get();
    flight->SetOwner(1);
    flight->SetGridLocation(x, y);
    return flight;
  }
  static MissionRequestClass Request(uint8_t mission, GridIndex x, GridIndex y) {
    MissionRequestClass request;
    request.mission = mission;
    request.team = 1;
    request.gridX = x;
    request.gridY = y;
    return request;
  }

  std::vector<std::unique_ptr<FlightClass>> flights_;
};

TEST_F(RouteProfileFlightTest, AHelicopterFliesEveryLegAt100Feet) {
  FlightClass* helicopters = NewFlightAt(kHelicopterFlight, 5, 5);
  ASSERT_TRUE(helicopters->IsHelicopter());
  const MissionRequestClass request = Request(32, 60, 60);  // AIRCAV, 500..2,500 ft
  RouteProfile profile;
  SetRouteProfile(profile, helicopters, request);
  EXPECT_EQ(profile.routeAltitude, 100);
  EXPECT_EQ(profile.targetAltitude, 100);
  EXPECT_EQ(profile.homeAltitude, 100);
  Route route;
  const std::vector<std::pair<uint8_t, uint32_t>> points = {{1, 0x80}, {0, 0}, {2, 0x2}, {0, 0}, {0, 0x1},
                                                            {0, 0x10}, {3, 0x2}, {0, 0}, {7, 0x900}};
  for (size_t i = 0; i < points.size(); ++i) {
    WayPointClass* w = route.Add(static_cast<GridIndex>(5 + i * 6), 5, 0, points[i].first, points[i].second);
    UpdateWaypointProfile(profile, w, i == 0);
  }
  const std::vector<WayPointClass*> all = route.All();
  for (size_t i = 1; i + 1 < all.size(); ++i) EXPECT_EQ(all[i]->GetWPAltitude(), 100) << i;
}

TEST_F(RouteProfileFlightTest, AFighterFliesTheMissionsBandsRoundedTo500Feet) {
  FlightClass* fighters = NewFlightAt(kFlightUnit, 5, 5);
  RouteProfile profile;
  // Strike: 500..12,000 ft, 8,000 over the target, the low profile without an air tasking manager.
  SetRouteProfile(profile, fighters, Request(15, 60, 60));
  EXPECT_EQ(profile.profile, 1);
  EXPECT_FLOAT_EQ(profile.cruiseSpeed, 650.0f);
  EXPECT_FLOAT_EQ(profile.combatSpeed, 850.0f);
  EXPECT_EQ(profile.routeReach, 3);
  EXPECT_EQ(profile.routeAction, 0);
  // With no threat anywhere the preferred (500 + 8,000) / 2 = 4,250 ft wins, rounded to 4,500.
  EXPECT_EQ(profile.targetAltitude, 4500);
  EXPECT_EQ(profile.routeAltitude, 500);
  EXPECT_EQ(profile.homeAltitude, 25000) << "far from the front: the aircraft's cruise";
  // Near the target everything flies the target's altitude.
  SetRouteProfile(profile, NewFlightAt(kFlightUnit, 50, 50), Request(15, 60, 60));
  EXPECT_EQ(profile.routeAltitude, 4500);
  EXPECT_EQ(profile.homeAltitude, 4500);
  // A requested speed counts only for missions that fly it: Strike does, Sweep does not.
  MissionRequestClass fast = Request(15, 60, 60);
  fast.speed = 1200;
  SetRouteProfile(profile, fighters, fast);
  EXPECT_FLOAT_EQ(profile.combatSpeed, 1200.0f);
  fast.mission = 7;
  SetRouteProfile(profile, fighters, fast);
  EXPECT_FLOAT_EQ(profile.combatSpeed, 850.0f);
}

TEST(RoutePickAltitude, EqualBoundsAndASingleBand) {
  EXPECT_EQ(PickRouteAltitude(10, 10, 1, 7000, 7000, 3000, 1), 7000);
  EXPECT_EQ(PickRouteAltitude(10, 10, 1, 6000, 9000, 8000, 1), 8000) << "preferred in the one band";
  EXPECT_EQ(PickRouteAltitude(10, 10, 1, 6000, 9000, 30000, 1), 9000) << "preferred outside it";
}

// A strike on target (10, 40) from (10, 10), back home: the target waypoint arrives at the time
// on target, the take-off lies the leg's time and one minute more before it.
TEST_F(RouteProfileFlightTest, TheTakeoffLeavesAMinuteBeforeItsBackwardTime) {
  FlightClass* fighters = NewFlightAt(kFlightUnit, 10, 10);
  MissionRequestClass request = Request(15, 10, 40);
  request.timeOnTarget = 10 * 3600000;
  const auto strikeRoute = [&] {
    Route route;
    route.Add(10, 10, 0, 1, 0x80);
    route.Add(10, 40, 5000, 17, 0x1)->SetWPSpeed(850.0f);
    route.Add(10, 10, 0, 7, 0x900)->SetWPSpeed(650.0f);
    fighters->SetWaypointList(route.Release());
  };
  strikeRoute();
  const int64_t slack = LayRouteTimes(fighters, &request);
  const WayPointClass* takeoff = fighters->GetFirstUnitWP();
  const WayPointClass* target = takeoff->GetNextWP();
  const WayPointClass* landing = target->GetNextWP();
  const CampaignTime leg = static_cast<CampaignTime>(TimeToArrive(30.0f, 850.0f));
  EXPECT_EQ(target->GetWPArrivalTime(), request.timeOnTarget);
  EXPECT_EQ(takeoff->GetWPArrivalTime(), request.timeOnTarget - leg - 60000);
  EXPECT_EQ(landing->GetWPArrivalTime(), request.timeOnTarget + static_cast<CampaignTime>(TimeToArrive(30.0f, 650.0f)));
  EXPECT_EQ(slack, static_cast<int64_t>(landing->GetWPDepartureTime()) - takeoff->GetWPArrivalTime());
  EXPECT_NE(takeoff->GetWPFlags() & RouteFlag::timeLocked, 0u);
  EXPECT_NE(target->GetWPFlags() & RouteFlag::timeLocked, 0u);
  EXPECT_EQ(landing->GetWPFlags() & RouteFlag::timeLocked, 0u);
  const CampaignTime takeoffTime = takeoff->GetWPArrivalTime();

  // Two minutes later than that take-off: the slack is the lateness, negative.
  CurrentCampaign().CurrentTime.store(takeoffTime + 120000);
  strikeRoute();
  EXPECT_EQ(LayRouteTimes(fighters, &request), -120000);
  // Flag 0x1000 asks for the raw span.
  strikeRoute();
  request.flags = 0x1000;
  EXPECT_EQ(LayRouteTimes(fighters, &request), slack);
  // Context 10 times the route from its first waypoint at the time on target.
  strikeRoute();
  request.flags = 0;
  request.context = 10;
  CurrentCampaign().CurrentTime.store(0);
  LayRouteTimes(fighters, &request);
  EXPECT_EQ(fighters->GetFirstUnitWP()->GetWPArrivalTime(), request.timeOnTarget);
}

TEST_F(RouteProfileFlightTest, SetTimesAheadAreMetWithinTheSpeedLimits) {
  FlightClass* fighters = NewFlightAt(kFlightUnit, 10, 10);
  // The theater is 64 cells square: every cell lies inside it.
  Route route;
  route.Add(10, 10, 0, 1, 0x80);
  route.Add(10, 20, 5000, 17, 0x1)->SetWPSpeed(850.0f);
  WayPointClass* late = route.Add(10, 35, 5000);  // wanted 15 cells in 6 minutes: 150 km/h
  WayPointClass* early = route.Add(10, 50, 5000);
  WayPointClass* landing = route.Add(10, 10, 0, 7, 0x900);
  landing->SetWPSpeed(650.0f);
  fighters->SetWaypointList(route.Release());
  MissionRequestClass request = Request(15, 10, 20);
  request.timeOnTarget = 10 * 3600000;
  late->SetWPArrive(request.timeOnTarget + 6 * 60000);
  late->SetWPDepartTime(late->GetWPArrivalTime());
  early->SetWPArrive(request.timeOnTarget);  // before the departure from `late`
  early->SetWPDepartTime(early->GetWPArrivalTime());
  LayRouteTimes(fighters, &request);
  EXPECT_FLOAT_EQ(late->GetWPSpeed(), 325.0f) << "held to half the cruise speed";
  EXPECT_FLOAT_EQ(early->GetWPSpeed(), 1000.0f) << "a time already passed: the maximum speed";
  EXPECT_EQ(early->GetWPArrivalTime(), late->GetWPDepartureTime() + static_cast<CampaignTime>(TimeToArrive(15.0f, 1000.0f)));
}

TEST(RouteLockedLegs, TheLegsBetweenLockedWaypointsShareOneSpeed) {
  Route route;
  WayPointClass* takeoff = route.Add(0, 0, 0, 1, 0x4080);
  route.Add(10, 0, 5000)->SetWPSpeed(600.0f);
  route.Add(30, 0, 5000)->SetWPSpeed(600.0f);
  WayPointClass* assembly = route.Add(40, 0, 5000, 2, 0x4002);
  WayPointClass* after = route.Add(70, 0, 5000);
  after->SetWPSpeed(900.0f);
  assembly->SetWPArrive(4 * 3600000 / 100);  // 40 cells in 0.04 h: 1000 km/h
  assembly->SetWPDepartTime(assembly->GetWPArrivalTime() + 60000);
  after->SetArrival(assembly->GetWPDepartureTime() + static_cast<CampaignTime>(TimeToArrive(30.0f, 900.0f)));
  const CampaignTime afterArrival = after->GetWPArrivalTime();
  // The take-off moves 72 seconds later: the same 40 cells in 0.02 h, 2000 km/h.
  takeoff->SetArrival(72000);
  RecomputeWaypointSpeeds(takeoff);
  const std::vector<WayPointClass*> all = route.All();
  for (size_t i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(all[i]->GetWPSpeed(), 2000.0f) << i;
  EXPECT_EQ(all[1]->GetWPArrivalTime(), 72000u + 18000u);
  EXPECT_EQ(all[2]->GetWPArrivalTime(), 72000u + 54000u);
  EXPECT_EQ(assembly->GetWPArrivalTime(), 144000u) << "time-locked";
  EXPECT_EQ(after->GetWPArrivalTime(), afterArrival) << "beyond the locked one";
  // An unlocked waypoint moved: both sides follow, the route after the last lock at its speeds.
  assembly->SetArrival(216000);
  RecomputeWaypointSpeeds(assembly);
  EXPECT_FLOAT_EQ(all[1]->GetWPSpeed(), 1000.0f);
  EXPECT_EQ(after->GetWPArrivalTime(), assembly->GetWPDepartureTime() + static_cast<CampaignTime>(TimeToArrive(30.0f, 900.0f)));
}

}  // namespace

namespace {

struct PathCase {
  const char* what;
  std::vector<int> steps;  // octants
  GridIndex targetX, targetY;
  std::vector<std::pair<GridIndex, GridIndex>> turns;
  std::pair<GridIndex, GridIndex> end;
};

class RoutePathPointsTest : public ::testing::TestWithParam<PathCase> {};

// From (100, 100), 12 cells a step: a turn becomes a waypoint once the old direction held for two
// steps; a direction held for fewer is taken as the new one.
TEST_P(RoutePathPointsTest, TurnsThatSettleBecomeWaypoints) {
  const PathCase& c = GetParam();
  CampPath path;
  for (const int step : c.steps) path.AddStep(step, 1.0f);
  Route route;
  WayPointClass* start = route.Add(100, 100, 0);
  RouteBuild build;
  build.first = start;
  GridIndex x = 100, y = 100;
  PathToWaypoints(build, path, &x, &y, c.targetX, c.targetY, start);
  std::vector<std::pair<GridIndex, GridIndex>> turns;
  for (const WayPointClass* w = start->GetNextWP(); w != nullptr; w = w->GetNextWP()) turns.emplace_back(w->GetWPX(), w->GetWPY());
  EXPECT_EQ(turns, c.turns) << c.what;
  EXPECT_EQ(std::make_pair(x, y), c.end) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutePathPointsTest,
    ::testing::Values(PathCase{"east three times, then north", {2, 2, 2, 0, 0}, 0, 0, {{136, 100}}, {136, 124}},
                      PathCase{"a zigzag", {2, 0, 2, 0}, 0, 0, {{112, 112}}, {124, 124}},
                      PathCase{"straight on", {1, 1, 1}, 0, 0, {}, {136, 136}},
                      PathCase{"the end within a step of the target", {2, 2}, 130, 105, {}, {130, 105}}));

}  // namespace

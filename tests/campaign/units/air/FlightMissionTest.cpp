// A flight's mission set-up: the answers of route building, timing and the take-off schedule
// turned into the flight's codes, the lateness shift of the flight and its package, the alert and
// fly-late rules; then the waypoint a flight flies to (due, hold and refuel rules, time repair),
// the landing jump, the arrival estimate and the end of a diversion.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr CampaignTime kNow = 12 * kCampaignHour;
constexpr uint8_t kStrike = 15, kAlert = 8;

// What the planning's hooks answer in a test, and what they were asked.
struct PlanningAnswers {
  int route = 1;
  int64_t duration = 3600000;
  int64_t takeoff = 0;
  int takeoffAsks = 0;
  int marks = 0;
  CampaignTime start = kNow + kCampaignHour;
} gAnswers;

void UseTestPlanning() {
  CampaignPlanningHooks hooks;
  hooks.buildRoute = [](FlightClass* flight, MissionRequestClass*, VU_ID) {
    // A failed route adds no waypoints, so the set-up has nothing to time or to book.
    if (gAnswers.route == 0) return 0;
    const CampaignTime t = gAnswers.start;
    flight->AddUnitWP(10, 10, 0, 400, t, 0, 1);
    // The middle waypoint, 30 minutes after take-off, is the one the flight's time on target is
    // read from.
    flight->AddUnitWP(30, 10, 20000, 400, t + 30 * kCampaignMinute, 0, 2)->SetWPFlag(0x1 | 0x100);
    flight->AddUnitWP(10, 10, 0, 400, t + 60 * kCampaignMinute, 0, 7);
    return 1;
  };
  hooks.setRouteTimes = [](FlightClass*, MissionRequestClass*) { return gAnswers.duration; };
  hooks.addRouteSupportWaypoints = [](FlightClass*, MissionRequestClass*) {};
  hooks.findTakeoffSlot = [](int, VU_ID, WayPointClass*) {
    // Counted before answering, so a refused booking counts as asked too. The count shows how far
    // a set-up got before it stopped.
    ++gAnswers.takeoffAsks;
    return gAnswers.takeoff;
  };
  hooks.markTakeoffSlot = [](int, VU_ID, WayPointClass*, int) { ++gAnswers.marks; };
  SetCampaignPlanningHooks(hooks);
}

class FlightMissionTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // SetUnitBuilder hands back the builder it replaces; both are kept and put back in TearDown.
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    packages_ = SetUnitBuilder(UnitKind::package, PackageBuilder());
    // The clock stands at kNow, noon, since the waypoint and request times here are offsets from
    // that constant.
    TheCampaign.SetCurrentTime(kNow);
    gAnswers = PlanningAnswers{};
    UseTestPlanning();
  }
  void TearDown() override {
    // An empty set of hooks drops the test's lambdas, among them one that points at a local
    // variable of the divert test.
    SetCampaignPlanningHooks({});
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::package, packages_);
    UnitWorldTest::TearDown();
  }
  PackageClass* Package() {
    PackageClass* package = NewPackage(kPackageUnit);
    package->SetOwner(1);
    EXPECT_EQ(vuDatabase->SilentInsert(package), 1);
    return package;
  }
  // A flight of the package in the database (a re-planned one: the set-up stops before weapons).
  FlightClass* Flight(PackageClass* package) {
    // Without a package or a squadron the flight is still usable, as the tests of waypoints and
    // diversion show.
    FlightClass* flight = NewFlight(kFlightUnit, package, nullptr);
    flight->SetOwner(1);
    flight->SetGridLocation(10, 10);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  static MissionRequestClass Request(uint8_t mission = kStrike, uint8_t context = 0, uint32_t flags = 0) {
    MissionRequestClass request;
    request.team = 1;
    request.mission = mission;
    request.context = context;
    request.flags = flags;
    request.aircraft = 2;
    // Noon plus 90 minutes is 13:30, the same moment as the target waypoint of the default route:
    // start at 13:00 and 30 minutes of flight.
    request.timeOnTarget = static_cast<uint32_t>(kNow + 90 * kCampaignMinute);
    return request;
  }

  UnitBuilder flights_, packages_;
};

struct BuildCase {
  const char* what;
  uint8_t mission;
  uint8_t context;
  uint32_t flags;
  int route;
  int64_t duration;
  int64_t takeoff;
  int result;
  int takeoffAsks;
};

TEST_F(FlightMissionTest, TheSetUpAnswersWithTheCodesOfItsSteps) {
  // The columns after the name are mission, context, flags, the three hook answers, the expected
  // result and the number of booking attempts. Result 3 is success. A late route with context 1 or
  // 2 fails with 5 before any booking, while flag 0x800 lets a flight go that is both late and
  // refused a slot.
  const BuildCase cases[] = {
      {"on time", kStrike, 0, 0, 1, 3600000, 0, 3, 1},
      {"no route", kStrike, 0, 0, 0, 3600000, 0, 4, 0},
      {"no timing", kStrike, 0, 0, 1, 0, 0, 4, 0},
      {"late with context 2", kStrike, 2, 0, 1, -120000, 0, 5, 0},
      {"late with context 1", kStrike, 1, 0, 1, -120000, 0, 5, 0},
      {"no free minute", kStrike, 0, 0, 1, 3600000, -1, 1000, 1},
      {"airbase without schedule", kStrike, 0, 0, 1, 3600000, -6, 1001, 1},
      {"outside the schedule", kStrike, 0, 0, 1, 3600000, -5, 1002, 1},
      {"0x800: a failed booking still flies", kStrike, 2, 0x800, 1, -120000, -1, 3, 1},
      {"Alert: no booking, a zero duration is fine", kAlert, 0, 0, 1, 0, -1, 3, 0},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers, package and flight are all new for each row, because the counters add up and
    // BuildMission changes the flight and its package.
    gAnswers = PlanningAnswers{};
    gAnswers.route = c.route;
    gAnswers.duration = c.duration;
    gAnswers.takeoff = c.takeoff;
    PackageClass* package = Package();
    FlightClass* flight = Flight(package);
    MissionRequestClass request = Request(c.mission, c.context, c.flags);
    EXPECT_EQ(flight->BuildMission(&request), c.result);
    EXPECT_EQ(gAnswers.takeoffAsks, c.takeoffAsks);
    if (c.result == 3) {
      EXPECT_EQ(flight->GetUnitMission(), c.mission);
      EXPECT_EQ(flight->GetPlannedMission(), c.mission);
      // A slot is marked even in the 0x800 row, where the booking failed. The alert mission
      // neither asks for a slot nor marks one.
      EXPECT_EQ(gAnswers.marks, c.mission == kAlert ? 0 : 1);
      EXPECT_EQ(flight->GetCurrentUnitWP(), flight->GetFirstUnitWP());
    }
  }
}

TEST_F(FlightMissionTest, ALateRouteMovesSevenMinutesWithItsPackage) {
  // The request has context 0, and that is what allows the shift: with context 1 or 2 the same two
  // minutes of lateness end in code 5.
  gAnswers.duration = -120000;  // the take-off two minutes in the past
  PackageClass* package = Package();
  auto* leg = new WayPointClass();
  leg->SetWPArrive(kNow + kCampaignHour);
  leg->SetWPDepartTime(kNow + kCampaignHour);
  package->SetIngress(leg);
  package->Request().timeOnTarget = static_cast<uint32_t>(kNow + 90 * kCampaignMinute);
  FlightClass* flight = Flight(package);
  MissionRequestClass request = Request();
  ASSERT_EQ(flight->BuildMission(&request), 3);
  // Everything moves by the same amount: take-off and ingress from 13:00 to 13:07, target waypoint
  // and requested time on target from 13:30 to 13:37.
  constexpr CampaignTime kShift = 7 * kCampaignMinute;
  EXPECT_EQ(flight->GetFirstUnitWP()->GetWPArrivalTime(), gAnswers.start + kShift);
  EXPECT_EQ(package->GetIngress()->GetWPArrivalTime(), kNow + kCampaignHour + kShift);
  EXPECT_EQ(package->Request().timeOnTarget, kNow + 90 * kCampaignMinute + kShift);
  // The caller's request is changed as well as the package's copy, so after BuildMission its time
  // on target is no longer the one passed in.
  EXPECT_EQ(request.timeOnTarget, kNow + 90 * kCampaignMinute + kShift);
  EXPECT_EQ(flight->GetTimeOnTarget(), gAnswers.start + 30 * kCampaignMinute + kShift) << "the target waypoint's arrival";
  EXPECT_EQ(package->GetPackageTakeoffTime(), gAnswers.start + kShift);

  // A second flight of a package that flies already cannot shift it.
  package->SetFlightCount(1);
  // The route answer is still two minutes late, so the package's flight count alone turns success
  // into code 5.
  FlightClass* second = Flight(package);
  MissionRequestClass again = Request();
  EXPECT_EQ(second->BuildMission(&again), 5);
}

TEST_F(FlightMissionTest, ADivertKeepsTheRouteAndMarksTheFlightDiverted) {
  int diverts = 0;
  // The hook captures nothing, so it reaches the local count through a static pointer. The pointer
  // is set in a statement of its own because a static's initializer runs only once, and a repeated
  // run of the test would otherwise keep the address of an earlier local.
  static int* counter = nullptr;
  counter = &diverts;
  // Starting from the current hooks keeps the fixture's other answers; only the divert route is
  // added.
  CampaignPlanningHooks hooks = GetCampaignPlanningHooks();
  hooks.buildDivertRoute = [](FlightClass* flight, MissionRequestClass*) {
    ++*counter;
    flight->AddUnitWP(50, 50, 20000, 400, kNow + kCampaignHour, 0, 2)->SetWPFlag(0x200);
  };
  SetCampaignPlanningHooks(hooks);
  FlightClass* flight = Flight(nullptr);
  flight->AddUnitWP(10, 10, 20000, 400, kNow, 0, 2);
  // A waypoint left from an earlier diversion, with the same 0x200 mark that the hook gives its
  // new one. If the set-up did not remove it, the count below would be 2.
  flight->AddUnitWP(20, 10, 20000, 400, kNow + kCampaignHour, 0, 2)->SetWPFlag(0x200);
  flight->SetPlannedMission(kStrike);
  // Flag 0x10000 sends BuildMission to the divert route. The unit mission becomes 22 while the
  // planned one stays the strike, and that is what EndDiversion later returns to.
  MissionRequestClass request = Request(22, 0, 0x10000);
  EXPECT_EQ(flight->BuildMission(&request), 3);
  EXPECT_EQ(diverts, 1);
  EXPECT_EQ(flight->GetUnitMission(), 22);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::diverted, 0u);
  int divertPoints = 0;
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) divertPoints += (w->GetWPFlags() & 0x200) != 0;
  EXPECT_EQ(divertPoints, 1) << "the old diversion's waypoints went";

  flight->EndDiversion();
  EXPECT_EQ(flight->GetUnitMission(), kStrike);
  EXPECT_EQ(flight->GetUnitFlags() & UnitFlag::diverted, 0u);
  EXPECT_EQ(flight->GetRequesterId(), VU_ID());
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) EXPECT_EQ(w->GetWPFlags() & 0x200, 0u);
}

TEST_F(FlightMissionTest, TheMoveWaypointFollowsTheTimingRules) {
  FlightClass* flight = Flight(nullptr);
  UnitData(kFlightUnit).Fuel = 1200;
  // A passed plain waypoint, a passed refuelling point, then a hold whose arrival passed.
  flight->AddUnitWP(10, 10, 20000, 400, kNow - 20 * kCampaignMinute, 0, 0);
  flight->AddUnitWP(12, 10, 20000, 400, kNow - 10 * kCampaignMinute, 0, 4);
  WayPointClass* hold = flight->AddUnitWP(40, 10, 20000, 400, kNow - 5 * kCampaignMinute, kCampaignHour, 2);
  hold->SetWPFlag(0x40);
  flight->AddUnitWP(60, 10, 20000, 400, kNow + 2 * kCampaignHour, 0, 7);
  flight->SetCurrentWaypoint(flight->GetFirstUnitWP());
  // 200 of 1200 is a sixth, so the refuelling point may be passed over; the 600 used below is
  // half, and the flight must go there.
  flight->SetFuelUsed(200);  // less than a quarter
  EXPECT_EQ(flight->GetMoveWaypoint(), hold) << "the passed points are skipped, the hold stays the goal";

  // Each look-up starts from the flight's current waypoint, so it is put back to the first one
  // before the rule is tried again.
  flight->SetCurrentWaypoint(flight->GetFirstUnitWP());
  flight->SetFuelUsed(600);  // half used: the tanker must be met
  WayPointClass* refuel = flight->GetFirstUnitWP()->GetNextWP();
  EXPECT_EQ(flight->GetMoveWaypoint(), refuel);
  // The fuel used is still 600, so it is the status bit alone that moves the goal from the tanker
  // to the hold.
  flight->SetStatusBits(0x4, false);
  EXPECT_EQ(flight->GetMoveWaypoint(), hold) << "after a refuel only a flight below a quarter must";

  // A waypoint without times is timed from the flight's cell.
  FlightClass* lost = Flight(nullptr);
  // The arrival time is 0, and the departure gets a time only on the next line. Flying there takes
  // time from the flight's cell at x 10 to x 30, so the repaired arrival has to lie after now.
  WayPointClass* untimed = lost->AddUnitWP(30, 10, 20000, 400, 0, kCampaignHour, 2);
  untimed->SetWPDepartTime(kNow + kCampaignHour);
  lost->SetCurrentWaypoint(untimed);
  EXPECT_EQ(lost->GetMoveWaypoint(), untimed);
  EXPECT_GT(untimed->GetWPArrivalTime(), kNow);
}

TEST_F(FlightMissionTest, TheLandingJumpTheArrivalEstimateAndNoWaypoint) {
  UnitData(kFlightUnit).MaxSpeed = 40;  // cruise 26 km/h
  FlightClass* flight = Flight(nullptr);
  // With no waypoint at all the estimate is a fixed day in milliseconds, not now plus a day, and
  // the landing jump leaves the current waypoint null.
  EXPECT_EQ(flight->GetWaypointETA(), 86400000u);
  flight->SkipToLandingWaypoint();
  EXPECT_EQ(flight->GetCurrentUnitWP(), nullptr);
  flight->AddUnitWP(10, 10, 0, 400, kNow, 0, 1);
  flight->AddUnitWP(40, 10, 20000, 400, kNow + kCampaignHour, 0, 2);
  WayPointClass* landing = flight->AddUnitWP(10, 10, 0, 400, kNow + 2 * kCampaignHour, 0, 7);
  flight->SkipToLandingWaypoint();
  EXPECT_EQ(flight->GetCurrentUnitWP(), landing);
  // Half the cruise speed of 26 puts the flight 13 cells from the landing point, at x 23. The
  // estimate comes from distance and speed, 12:30, and not from the waypoint's scheduled 14:00.
  flight->SetGridLocation(10 + flight->GetCruiseSpeed() / 2, 10);
  EXPECT_EQ(flight->GetWaypointETA(), kNow + kCampaignHour / 2) << "half an hour at cruise speed";
}

}  // namespace

namespace {

TEST_F(FlightMissionTest, TheAlternateAirbaseIsTheNearestOwnRearAirfieldButTargetAndHome) {
  gCampAIInputs.AirSearchDistance = 30;
  // Measured from the target at (40, 40), the expected strip is 4 cells away. The target itself,
  // the front strip at 2, the enemy base at about 1.4 and the town at 2 are all nearer, so
  // dropping the rule that excludes any of them would change the answer; the far strip, at 10,
  // loses on distance alone.
  auto* home = AddUnit<TestCampEntity>(kAirbaseObjective, 10, 10, 1);
  auto* target = AddUnit<TestCampEntity>(kAirbaseObjective, 40, 40, 1);
  auto* front = AddUnit<TestCampEntity>(kAirstripObjective, 38, 40, 1);
  // This flag alone sets the front strip apart from the two airstrips that qualify.
  front->objectiveFlags = 0x2;
  auto* enemy = AddUnit<TestCampEntity>(kAirbaseObjective, 41, 41, 2);
  auto* town = AddUnit<TestCampEntity>(kTownObjective, 40, 42, 1);
  auto* far = AddUnit<TestCampEntity>(kAirstripObjective, 50, 40, 1);
  auto* near = AddUnit<TestCampEntity>(kAirstripObjective, 44, 40, 1);
  FlightClass* flight = Flight(nullptr);
  // Home and target are known to the search through the waypoints' targets, so both have to be set
  // for the two bases to be left out.
  flight->AddUnitWP(10, 10, 0, 400, kNow, 0, 1)->SetWPTarget(home->Id());
  flight->AddUnitWP(40, 40, 20000, 400, kNow + kCampaignHour, 0, 2)->SetWPFlag(0x1);
  flight->GetFirstUnitWP()->GetNextWP()->SetWPTarget(target->Id());
  flight->AddUnitWP(10, 10, 0, 400, kNow + 2 * kCampaignHour, 0, 7);
  EXPECT_EQ(flight->FindAlternateAirbase(), near);
  (void)enemy;
  (void)town;
  (void)far;
}

}  // namespace

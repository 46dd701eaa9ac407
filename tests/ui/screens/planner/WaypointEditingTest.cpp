// The planner's editing rules: the altitude buttons' steps, the calibrated airspeed held through an
// altitude change (against the standard atmosphere computed by Python), the arrival clock's
// 3-minute rule, the action's flag bits, and the route edits on a flight of the test world (a
// label drop inserts one waypoint, the first and last cannot be deleted).
#include "ui/screens/planner/WaypointCallbacks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExternalTool.h"
#include "FlightWorld.h"
#include "RouteTestRoutes.h"
#include "campaign/core/CampaignSimHooks.h"
#include "sim/core/base/SimMath.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/planner/RouteRetiming.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "TempFolder.h"

namespace {

// Adapts the sim's conversion to the function argument that CalibratedToTrueAirspeed and
// ShownCalibratedAirspeed take: knots and feet in, calibrated knots out.
float SimCalibrated(float knots, int feet) { return TrueToCalibratedAirspeed(knots, feet); }

// Follows the route's links from the first waypoint to the null that ends them, so an empty route
// counts 0. The edit tests compare this count before and after an edit to see that nothing more
// was added or removed.
int CountWaypoints(const UnitClass& unit) {
  int n = 0;
  for (const WayPointClass* w = unit.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) ++n;
  return n;
}

}  // namespace

TEST(WaypointEditingTest, AltitudeButtonsStepByTheAltitude) {
  struct Case {
    int feet;
    bool up;
    int action;
    int expected;
  } const cases[] = {
      {990, true, 0, 1090},    {39500, true, 0, 40000}, {40000, true, 0, 41000}, {150, false, 0, 100},
      {1000, false, 0, 500},   {80000, true, 0, 80000}, {100, false, 0, 100},    {5000, true, 1, 0},
      {5000, false, 7, 0},
  };
  // The step depends on the altitude left, not the one reached: 990 goes up by 100 to 1090 and
  // 39500 by 500, while 40000 goes up by 1000. The result stays between 100 and 80000, so 150 less
  // 100 gives 100, not 50. With an action other than 0 either button gives 0.
  for (const Case& c : cases) {
    EXPECT_EQ(SteppedAltitude(c.feet, c.up, c.action), c.expected) << c.feet << (c.up ? " up" : " down");
  }
}

// The true airspeed that reads a calibrated airspeed, by the ICAO standard atmosphere and the
// compressible pitot formula, agrees with the planner's bisection on the sim's conversion.
TEST(WaypointEditingTest, CalibratedToTrueAirspeedMatchesTheStandardAtmosphere) {
  // The cases lie on both sides of 11000 m, where the script changes from falling to constant
  // temperature: 35000 ft is 10668 m, 40000 ft is 12192 m.
  const std::vector<std::pair<int, int>> cases = {{150, 0},     {250, 0},     {300, 10000}, {250, 20000},
                                                  {350, 15000}, {300, 30000}, {280, 35000}, {250, 40000}};
  const TempFolder temp;
  const std::filesystem::path folder = temp.Path();
  {
    // The inner block ends the life of both streams, which flushes and closes the files. Python
    // would otherwise start while text was still in their buffers.
    std::ofstream script(folder / "tas.py");
    script << "import sys, math\n"
              "g, R, gamma, p0, T0, a0 = 9.80665, 287.05287, 1.4, 101325.0, 288.15, 340.294\n"
              "for line in open(sys.argv[1]):\n"
              "    cas, ft = map(float, line.split())\n"
              "    h = ft * 0.3048\n"
              "    if h <= 11000.0:\n"
              "        T = T0 - 0.0065 * h; p = p0 * (T / T0) ** (g / (0.0065 * R))\n"
              "    else:\n"
              "        T = 216.65; p = 22632.06 * math.exp(-g / (R * T) * (h - 11000.0))\n"
              "    vc = cas * 1852.0 / 3600.0\n"
              "    qc = p0 * ((1.0 + 0.2 * (vc / a0) ** 2) ** 3.5 - 1.0)\n"
              "    M = math.sqrt(5.0 * ((qc / p + 1.0) ** (2.0 / 7.0) - 1.0))\n"
              "    print('%.4f' % (M * math.sqrt(gamma * R * T) * 3600.0 / 1852.0))\n";
    std::ofstream table(folder / "cases");
    // The script prints one speed for each line it reads, in the same order, so the loop below can
    // pair results with cases by position.
    for (const auto& [cas, feet] : cases) table << cas << ' ' << feet << '\n';
  }
  // The single quotes keep each path one argument even when the temporary folder's name has a
  // space.
  const std::string out = testsupport::RunTool("/usr/bin/python3 '" + (folder / "tas.py").string() + "' '" +
                                               (folder / "cases").string() + "'");
  std::istringstream lines(out);
  for (const auto& [cas, feet] : cases) {
    double expected = 0;
    // A script that failed or printed too few lines ends the test here, instead of comparing
    // against the 0 set above.
    ASSERT_TRUE(static_cast<bool>(lines >> expected));
    EXPECT_NEAR(CalibratedToTrueAirspeed(static_cast<float>(cas), feet, SimCalibrated), expected, 0.5)
        << cas << " kt at " << feet << " ft";
  }
}

TEST(WaypointEditingTest, TheShownAirspeedIsAMultipleOfFiveAndNoneOnTheFirstWaypoint) {
  // TestRoute counts its waypoints from 1, so route[1] is the first row and route[3] the one with
  // the excessive speed.
  TestRoute route{{10, 10, 0, 0, 0.0f, 0}, {10, 30, 3600000, 0, 463.0f, 0}, {10, 50, 7200000, 0, 9000.0f, 0}};
  // At sea level calibrated and true airspeed agree, so the expected value needs no more than the
  // change from km/h to knots: 463 x 0.5398847 is about 250.
  route[2]->SetWPAltitude(0);
  EXPECT_EQ(ShownCalibratedAirspeed(*route[1], SimCalibrated), 0);
  const int shown = ShownCalibratedAirspeed(*route[2], SimCalibrated);
  EXPECT_EQ(shown % 5, 0);
  // The tolerance of 5 leaves room for the rounding to a multiple of five.
  EXPECT_NEAR(shown, 463.0 * 0.5398847, 5.0);
  // 9000 km/h is about 4859 knots and shows as 999. This cap is the one shown value that need not
  // be a multiple of five.
  EXPECT_EQ(ShownCalibratedAirspeed(*route[3], SimCalibrated), 999);
}

TEST(WaypointEditingTest, ArrivalStepsStayThreeMinutesAfterNowOutsideEditMode) {
  // Times are in milliseconds, here 10 hours; 60000 is one minute and the rule's three minutes are
  // 180000.
  constexpr int64_t kNow = 10 * 3600000;
  struct Case {
    const char* name;
    int64_t before, after;
    bool edit;
    bool allowed;
  } const cases[] = {
      {"forward", kNow + 600000, kNow + 660000, false, true},
      {"back, still 4 minutes ahead", kNow + 300000, kNow + 240000, false, true},
      {"back to 2 minutes ahead", kNow + 180000, kNow + 120000, false, false},
      {"clock already in the past", kNow - 60000, kNow, false, false},
      {"edit mode may go anywhere", kNow + 60000, kNow - 600000, true, true},
  };
  // What counts is where the step ends, not its direction: from one minute ago forward to now is
  // still refused, because now is less than three minutes ahead.
  for (const Case& c : cases) EXPECT_EQ(ArrivalStepAllowed(c.before, c.after, kNow, c.edit), c.allowed) << c.name;
}

TEST(WaypointEditingTest, ActionsSetTheirFlagBits) {
  struct Case {
    uint8_t previous, action, next;
    uint32_t bits;
  } const cases[] = {
      {0, 2, 0, 0x2},   {0, 6, 0, 0x180},  {0, 25, 0, 0x181}, {0, 10, 0, 0x1},  {12, 12, 0, 0x41},
      {0, 12, 12, 0x21}, {0, 12, 0, 0x1},  {16, 16, 0, 0x41}, {0, 16, 16, 0x1}, {0, 40, 0, 0x0},
  };
  for (const Case& c : cases) {
    // The middle waypoint starts with its low eleven bits all set and 0x4000 besides. The action
    // must replace the low bits and leave 0x4000 alone: action 25 turns 0x47FF into 0x4181.
    TestRoute route{{10, 10, 0, 0, 0.0f, 0}, {20, 20, 0, 0, 0.0f, 0x4000 | 0x7FF}, {30, 30, 0, 0, 0.0f, 0}};
    // The neighbours get their actions before the call because the result depends on them. Action
    // 12 gives 0x1 alone, 0x41 after another 12 and 0x21 before one; action 16 gains a bit from
    // the waypoint before it but none from the one after.
    route[1]->SetWPAction(c.previous);
    route[3]->SetWPAction(c.next);
    ApplyWaypointAction(*route[2], c.action);
    EXPECT_EQ(route[2]->GetWPFlags(), 0x4000u | c.bits) << "action " << int{c.action};
    EXPECT_EQ(route[2]->GetWPAction(), c.action);
  }
}

// Puts a flight of four waypoints into the test world and makes it the planner's active flight.
// The callbacks receive no flight or waypoint; they find both through gActiveFlightID and
// gActiveWaypointNum.
class PlannerRouteTest : public FlightWorldTest {
 protected:
  void SetUp() override {
    FlightWorldTest::SetUp();
    flight_ = Flight({{1, 0x80}, {0, 0}, {0, 0}, {7, 0x100}});
    int k = 0;
    for (WayPointClass* w = flight_->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP(), ++k) {
      // The waypoints stand at x 10, 30, 50 and 70 on one row, so no two share a place and every
      // leg has a length.
      w->SetWPLocation(static_cast<GridIndex>(10 + 20 * k), 10);
    }
    gActiveFlightID = flight_->Id();
  }
  void TearDown() override {
    // These globals outlive the fixture. Without the reset the next test would start with the id
    // of a flight from this one.
    gActiveFlightID = VU_ID{};
    gActiveWaypointNum = 0;
    FlightWorldTest::TearDown();
  }
  FlightClass* flight_ = nullptr;
};

TEST_F(PlannerRouteTest, DroppingALegLabelInsertsExactlyOneWaypointBeforeTheLegsEnd) {
  // The number given to InsertWaypointAtLabel is that of the waypoint the leg leads to. Inserting
  // at 3 puts the new waypoint between 2 and 3; it becomes number 3 and the old one number 4.
  WayPointClass* end = WaypointNumber(*flight_, 3);
  // An altitude set on the leg's end alone shows where the inserted waypoint takes its own from.
  end->SetWPAltitude(12000);
  WayPointClass* inserted = InsertWaypointAtLabel(*flight_, 3, 40, 25);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(CountWaypoints(*flight_), 5);
  EXPECT_EQ(inserted->GetNextWP(), end);
  EXPECT_EQ(NumberOfWaypoint(*flight_, inserted), 3);
  EXPECT_EQ(inserted->GetWPAltitude(), 12000);
  EXPECT_EQ(inserted->GetWPX(), 40);
  EXPECT_EQ(inserted->GetWPY(), 25);
  EXPECT_EQ(InsertWaypointAtLabel(*flight_, 1, 40, 25), nullptr) << "the first waypoint has no leg";
  EXPECT_EQ(CountWaypoints(*flight_), 5);
}

TEST_F(PlannerRouteTest, TheFirstAndLastWaypointsCannotBeDeleted) {
  C_Handler handler;
  C_Window window;
  gMainHandler = &handler;
  window.Setup(13000, 0, 400, 400);
  auto* remove = new C_Button();
  remove->Setup(40101, C_TYPE_NORMAL, 10, 10);
  window.AddControl(remove);
  ASSERT_EQ(handler.AddWindow(&window, 0), 1);
  // The hookup comes after the button is in the window, since the callback fetched from the button
  // below is the one it installs.
  HookupWaypointWindow(&window);
  for (const int n : {1, 4}) {
    gActiveWaypointNum = static_cast<uint16_t>(n);
    // Calls the callback directly, as a released mouse button would; the waypoint to delete comes
    // from gActiveWaypointNum.
    remove->GetCallback()(40101, C_TYPE_LMOUSEUP, remove);
    EXPECT_EQ(CountWaypoints(*flight_), 4) << "waypoint " << n;
  }
  // A waypoint in the middle does go, which shows that the refusals above came from the position
  // and not from a button without effect.
  gActiveWaypointNum = 2;
  remove->GetCallback()(40101, C_TYPE_LMOUSEUP, remove);
  EXPECT_EQ(CountWaypoints(*flight_), 3);
  // The handler lets go of the window before the window is cleaned up, and gMainHandler is cleared
  // because it points to a local that ends with this test.
  handler.RemoveWindow(&window);
  window.Cleanup();
  gMainHandler = nullptr;
}

TEST_F(PlannerRouteTest, AnAltitudeStepWithTheSpeedLockKeepsTheCalibratedAirspeed) {
  WayPointClass* w = WaypointNumber(*flight_, 2);
  w->SetWPAltitude(10000);
  w->SetWPSpeed(700.0f);
  w->SetWPFlag(PlannerFlag::speedLock);
  gActiveWaypointNum = 2;
  // Taken before the step, from the true speed in knots (700 km/h is about 378) at the old
  // altitude; it is the value the lock has to hold.
  const float before = CalibratedAirspeed(700.0f * 0.5398847f, 10000);
  AltitudeCB(13116, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(w->GetWPAltitude(), 10500);
  // The same true speed reads a lower calibrated airspeed 500 ft higher up, so the callback must
  // have raised the waypoint's speed for this to hold.
  EXPECT_NEAR(CalibratedAirspeed(w->GetWPSpeed() * 0.5398847f, 10500), before, 0.3f);
}

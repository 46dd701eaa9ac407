// Runway choice and the traffic pattern's geometry, with outside checks: the runway rectangles
// against shapely's turned polygons, and the landing runway for every wind against a Python
// transcription of the rule (atc_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

#include "ATCTestWorld.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace atctest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Speeds are held in two units. minSpeed takes knots (150) and vt takes feet per second, 150 x
// 1.687836 = about 253.18, so a test that mixes the two is off by a factor of 1.69.
constexpr float kV = 150.0f;  // the approach speed, knots
constexpr float kU = kV * 1.687836f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

class ATCPatternTest : public ATCWorldTest {
 protected:
  // An aircraft's view at the place relative to the airbase, flying at its approach speed.
  AtcTraffic At(float x, float y, float yaw = 0.0f) const {
    // Fields not set here keep their defaults, the id among them, so a test that needs the
    // aircraft's own queue entry must fill in the id itself.
    AtcTraffic view;
    view.exists = true;
    // Offsets from the airbase are in feet: x grows to the north, y to the east.
    view.x = BaseX() + x;
    view.y = BaseY() + y;
    view.yaw = yaw;
    view.vt = kU;
    view.minSpeed = kV;
    // Heights are negative upwards, so this ground lies 100 ft above zero and higher altitudes are
    // smaller numbers.
    view.groundZ = -100.0f;
    return view;
  }
  // The simulation clock in milliseconds, which approach slots are counted from.
  VU_TIME Now() const { return gSimElapsedMs.load(); }
};

TEST_F(ATCPatternTest, TheWindPicksTheEndWithin90Degrees) {
  const ATCBrain* brain = SingleRunway();
  const AtcTraffic plane = At(-20000, 0);
  struct Case {
    float wind;
    int end;
  };
  // Ends 1 and 2 head 360 and 180. A wind of 90 is exactly 90 off both and goes to end 1; at 91
  // end 2 is 89 off and wins. 365 checks that a wind past the full circle counts as 5.
  const Case cases[] = {{0, 1}, {5, 1}, {365, 1}, {89, 1}, {90, 1}, {91, 2}, {180, 2}, {271, 1}, {269, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wind);
    EXPECT_EQ(brain->FindBestRunway(plane, false, Radians(c.wind)), c.end);
  }
  // With end 18 turned to 181 it lies 90 degrees off a wind of 91 and is still chosen; turned to 0
  // both ends lie 91 degrees off and none is.
  gClassTables.pointHeaders[2].heading = 181;
  EXPECT_EQ(SingleRunway()->FindBestRunway(plane, false, Radians(91)), 2);
  gClassTables.pointHeaders[2].heading = 0;
  EXPECT_EQ(SingleRunway()->FindBestRunway(plane, false, Radians(91)), 0) << "both ends 91 degrees off";
}

TEST_F(ATCPatternTest, EqualRunwaysAreDecidedByNearnessAndTheTrafficFlow) {
  ATCBrain* brain = ParallelRunways();
  // Same headings and counts: the nearer end's runway wins only through the +1 terms.
  EXPECT_EQ(brain->FindBestRunway(At(-20000, 3000), false, 0.0f), 11);
  EXPECT_EQ(brain->FindBestRunway(At(-20000, -2000), false, 0.0f), 8);
  // Landing traffic on the chosen runway keeps its end; departing traffic gives the other end.
  brain->AddToQueue(VU_ID(1, 1), AtcStatus::tTaxi, 11, 100);
  const AtcTraffic west = At(-20000, -2000);
  EXPECT_EQ(brain->FindBestRunway(west, false, 0.0f), 8);
  EXPECT_EQ(brain->FindBestRunway(west, true, 0.0f), 9) << "a departing head entry on the other runway, same way";
  // The same entry changes from departing to landing, so only its status can turn the answer from
  // 9 back to 8.
  brain->SetEntryStatus(VU_ID(1, 1), AtcStatus::lOnFinal);
  EXPECT_EQ(brain->FindBestRunway(west, true, 0.0f), 8) << "landing traffic the same way: no change";
  brain->AddToQueue(VU_ID(2, 1), AtcStatus::tTaxi, 8, 50);
  EXPECT_EQ(brain->FindBestRunway(west, true, 0.0f), 9) << "departing from end 36 rolls towards end 18's";
  // Take-offs: into the wind, and opposite to a landing end.
  EXPECT_EQ(brain->FindTakeoffRunway(false, Radians(180)), 8);
  // With the wind at 180 unchanged, the landing entry on end 8 sends take-offs to the other end,
  // 9, once traffic is taken into account.
  brain->SetEntryStatus(VU_ID(2, 1), AtcStatus::lOnFinal);
  EXPECT_EQ(brain->FindTakeoffRunway(true, Radians(180)), 9);
}

// The brain's description in atc_reference.py's words, with the airbase's first points.
std::string Describe(const ATCBrain& brain, const AtcTraffic& plane) {
  std::ostringstream out;
  out << "runways " << brain.GetRunwayCount() << "\n";
  for (int r = 0; r < brain.GetRunwayCount(); ++r) {
    const ATCRunway runway = brain.GetRunway(r);
    out << "runway " << r << " " << (runway.IsOpen() ? 1 : 0) << " " << runway.EntryCount() << " "
        << (runway.emergencyAircraft != vuNullId ? 1 : 0) << " " << runway.endA << " " << runway.endB << "\n";
    // An end of 0 means the runway has none there. It is skipped before the lookup, because its
    // header would be read straight afterwards.
    for (const int end : {runway.endA, runway.endB}) {
      if (end == 0) continue;
      const PointHeader* h = GetPointHeader(end);
      float x = 0, y = 0;
      GetPointPosition(brain.GetAirbase(), h->first, &x, &y);
      out << "end " << end << " " << r << " " << h->heading << " " << x << " " << y << "\n";
    }
    for (const ATCQueueEntry& e : brain.GetQueue(r)) out << "queue " << r << " " << e.status << " " << e.runwayEnd << "\n";
  }
  out << "aircraft " << plane.x << " " << plane.y << "\n";
  return out.str();
}

TEST_F(ATCPatternTest, TheBestRunwayForEveryWindMatchesTheTranscription) {
  TempFolder folder;
  ATCBrain* crossing = CrossingRunways();
  // The queues are filled before the loop describes any tower, and the loop changes none of them,
  // so the script and all the calls for a case work from the same state.
  crossing->AddToQueue(VU_ID(1, 1), AtcStatus::tTaxi, 4, 100);
  crossing->AddToQueue(VU_ID(2, 1), AtcStatus::lOnFinal, 5, 200);
  crossing->AddToQueue(Plane(-20000, 0)->Id(), AtcStatus::lEmergencyOnFinal, 2, 300);
  crossing->UpdateEmergencyAircraft(0);
  ATCBrain* parallel = ParallelRunways();
  parallel->AddToQueue(VU_ID(4, 1), AtcStatus::tTakeoff, 12, 100);
  const struct {
    const char* what;
    ATCBrain* brain;
    AtcTraffic plane;
  } cases[] = {{"crossing", crossing, At(-30000, 5000)}, {"parallel", parallel, At(10000, 2500)},
               {"single", Tower(1, 1), At(0, -40000)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = folder / (std::string(c.what) + ".txt");
    // The stream is a temporary: it is destroyed, and so flushed and closed, at the end of this
    // statement. A named stream still open here could leave the script reading a partly written
    // file.
    std::ofstream(path) << Describe(*c.brain, c.plane);
    std::istringstream theirs(
        testsupport::RunTool(std::string(SYSTEM_PYTHON " '" ATC_REFERENCE "' bestrunway '") + path + "'"));
    // The script's answers are read in step with the wind, one pair per whole degree, first
    // without and then with regard to the traffic flow. Running on to 365 covers the wrap past
    // 360.
    for (int w = 0; w <= 365; ++w) {
      int plain = -1, following = -1;
      // Missing output ends the test here, as going on would compare hundreds of winds with
      // numbers that were never read.
      ASSERT_TRUE(theirs >> plain >> following) << w;
      EXPECT_EQ(c.brain->FindBestRunway(c.plane, false, Radians(static_cast<float>(w))), plain) << "wind " << w;
      EXPECT_EQ(c.brain->FindBestRunway(c.plane, true, Radians(static_cast<float>(w))), following) << "wind " << w;
    }
  }
}

TEST_F(ATCPatternTest, RandomPointsLieOnTheRunwaysShapelySees) {
  TempFolder folder;
  const ATCBrain* brain = TurnedRunway();
  const ATCRunway runway = brain->GetRunway(0);
  const PointHeader* endA = GetPointHeader(runway.endA);
  std::ostringstream file;
  // Nine significant digits carry a float through text unchanged. The default six would shift
  // large coordinates, and points near the border could then change sides.
  file.precision(9);
  file << "rect " << runway.centerX << " " << runway.centerY << " " << endA->directionX << " " << endA->directionY << " "
       << runway.halfLength << " " << runway.halfWidth << " " << runway.endA << "\n";
  // The fixed seed gives the same points on each run with the same standard library, so a failing
  // point can be found again.
  std::mt19937 random(94);
  std::uniform_real_distribution<float> around(-2200.0f, 2200.0f);
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10000; ++i) {
    // Two separate declarators draw x before y in a fixed order. As two arguments of one call the
    // draws could happen in either order.
    const float x = BaseX() + around(random), y = BaseY() + around(random);
    points.emplace_back(x, y);
    file << "point " << x << " " << y << "\n";
  }
  std::ofstream(folder / "points.txt") << file.str();
  std::istringstream theirs(
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" ATC_REFERENCE "' rectangles '") + (folder / "points.txt") + "'"));
  int inside = 0;
  for (const auto& [x, y] : points) {
    std::string answer;
    ASSERT_TRUE(theirs >> answer);
    // Points the script reports as on the border are left out, since rounding may decide them
    // differently on the two sides.
    if (answer == "edge") continue;
    EXPECT_EQ(brain->FindRunwayAt(x, y), std::stoi(answer)) << x << ", " << y;
    inside += answer != "0" ? 1 : 0;
  }
  // Guards against passing on outside points alone. The runway covers 4000 x 200 of the 4400 x
  // 4400 ft square, about 4 percent, so some 400 of the 10000 points should fall inside when all
  // of it lies within the square.
  EXPECT_GT(inside, 200) << "the sample must reach into the runway";
  EXPECT_NEAR(runway.halfWidth, 100.0f, 0.01f);
  EXPECT_NEAR(runway.halfLength, 2000.0f, 0.01f);
}

TEST_F(ATCPatternTest, PatternPointsLieAlongAndBesideTheEnd) {
  const ATCBrain* brain = SingleRunway();
  float tx = 0, ty = 0;
  PointAt(1, &tx, &ty);  // end 36's runway point; the end points south (-1, 0), pattern side 0
  const AtcTraffic east = At(-40000, 5000), west = At(-40000, -5000);
  float x = 0, y = 0;
  brain->FindFinalPt(east, 1, &x, &y);
  // The final point lies out along the end's direction, towards smaller x: 150 x 162.032 = about
  // 24305 ft, which is 96 s of flight at kU.
  EXPECT_NEAR(x, tx - kV * 162.032265625f, 0.05f);
  EXPECT_NEAR(y, ty, 0.01f);
  // The next calls write into x and y, so the final point is kept: both base points have to be
  // measured from it.
  const float fx = x, fy = y;
  EXPECT_EQ(brain->FindBasePt(east, 1, fx, fy, &x, &y), AtcStatus::lToBase);
  // The base leg is square to the final: 150 x 101.27 = about 15190 ft, or 60 s at kU. With side 0
  // its sign follows the aircraft, plus for the one to the east and minus for the one to the west.
  EXPECT_NEAR(y, fy + kV * 101.270164f, 0.05f) << "side 0: the side the aircraft is on";
  brain->FindBasePt(west, 1, fx, fy, &x, &y);
  EXPECT_NEAR(y, fy - kV * 101.270164f, 0.05f);
  brain->FindEntryPt(east, 1, &x, &y);
  EXPECT_NEAR(x, tx - 50635.078125f, 0.05f);
  EXPECT_EQ(brain->FindStackPt(east, 1, x, y, &x, &y), AtcStatus::lToStackPt);
  EXPECT_NEAR(y, ty + 37976.31f, 0.05f) << "side 0 stacks on the negative side";
  float z = 0;
  brain->FindAbortPt(At(0, 0, 0.0f), &x, &y, &z);
  EXPECT_NEAR(x, BaseX(), 0.1f);
  // At yaw 0 the abort point lies square to the right, 8 x 6076.21 ft away, and 4000 ft above the
  // ground at -100.
  EXPECT_NEAR(y, BaseY() + 48609.6875f, 0.1f);
  EXPECT_FLOAT_EQ(z, -4100.0f);
}

TEST_F(ATCPatternTest, AltitudesFollowTheStatusAndTheStackLevel) {
  ATCBrain* brain = SingleRunway();
  TestPlane* plane = Plane(-60000, 30000);
  AtcTraffic view = At(-60000, 30000);
  // The stack level is stored by aircraft id, so the view must carry the plane's id for the levels
  // set below to show in its altitude.
  view.id = plane->Id();
  const float h = -100.0f;
  EXPECT_FLOAT_EQ(brain->GetPatternAltitude(view, AtcStatus::lToStackPt), h - 2000.0f) << "without an entry";
  brain->AddToQueue(plane->Id(), AtcStatus::lAtStackPt, 1, 0);
  for (int level = 1; level <= 3; ++level) {
    brain->SetStackLevel(plane->Id(), level);
    // Level 1 gives -3100, and each level above it is 1000 ft higher: -4100, then -5100.
    EXPECT_FLOAT_EQ(brain->GetPatternAltitude(view, AtcStatus::lAtStackPt), h - 3000.0f - 1000.0f * (level - 1)) << level;
  }
  // Holding gives a plain 0 that is not measured from the ground, unlike the other statuses
  // checked here.
  EXPECT_FLOAT_EQ(brain->GetPatternAltitude(view, AtcStatus::lHolding), 0.0f);
  EXPECT_FLOAT_EQ(brain->GetPatternAltitude(view, AtcStatus::lOnFinal), h);
  EXPECT_FLOAT_EQ(brain->GetPatternAltitude(view, AtcStatus::lAborted), h - 4000.0f);
  // 0.05240778 is the tangent of 3 degrees, so the height follows a 3 degree slope over the
  // distance left to fly: 24305 ft gives about 1274 ft above the ground. The next two add one and
  // two legs of 101.27 ft per knot.
  EXPECT_NEAR(brain->GetPatternAltitude(view, AtcStatus::lToFinal), h - kV * 162.032265625f * 0.05240778f, 0.01f);
  EXPECT_NEAR(brain->GetPatternAltitude(view, AtcStatus::lToBase), h - kV * 263.3024375f * 0.05240778f, 0.01f);
  EXPECT_NEAR(brain->GetPatternAltitude(view, AtcStatus::lIngressing), h - kV * 364.57259375f * 0.05240778f, 0.01f);
  EXPECT_FLOAT_EQ(brain->GetPatternAltitude(view, AtcStatus::tTaxi), h - 5.0f);
}

TEST_F(ATCPatternTest, TheApproachPlanUsesUpSpareTimeOrGivesUp) {
  const ATCBrain* brain = SingleRunway();
  const AtcTraffic plane = At(-60000, 0);
  const float d = 50000.0f;
  const float targetX = plane.x, targetY = plane.y + d;  // the target 50000 ft east
  // The slot for spare time s (seconds) ahead of the 120 s (and 60 s via base) margin.
  const auto slot = [&](float s, bool viaBase) {
    // The sum is made in signed 64 bits so that a negative s moves the slot earlier. With s = -30
    // via base the slot is 120 + 60 - 30 = 150 s from now.
    return static_cast<VU_TIME>(static_cast<int64_t>(Now()) + 120000 + (viaBase ? 60000 : 0) + static_cast<int64_t>(s * 1000));
  };
  // A dogleg of two equal legs, each turned by the angle from the straight line, is d / cos(angle)
  // long. At 40 degrees that is about 65270 ft or 258 s, at 75 degrees about 193185 ft or 763 s.
  const float forty = d / std::cos(Radians(40)) / kU, seventyFive = d / std::cos(Radians(75)) / kU;
  struct Case {
    const char* what;
    float spare;
    bool viaBase;
    ATCStatus status;
  };
  const Case cases[] = {
      {"11 s late without the base leg", -11, false, AtcStatus::lAborted},
      {"less than 10 s late holds", -9.9f, false, AtcStatus::lHolding},
      {"30 s late via base", -30, true, AtcStatus::lToFinal},
      {"60 s late via base", -60, true, AtcStatus::lAborted},
      {"no spare time: straight in", 10, false, AtcStatus::lToFinal},
      {"straight to base", 10, true, AtcStatus::lToBase},
      {"a 40 degree dogleg", forty, false, AtcStatus::lFirstLeg},
      {"a 75 degree dogleg is too much", seventyFive, false, AtcStatus::lHolding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float x = 0, y = 0;
    EXPECT_EQ(brain->PlanApproach(plane, 1, slot(c.spare, c.viaBase), targetX, targetY, c.viaBase, &x, &y), c.status);
    // Holding hands back the aircraft's own position, not the target.
    if (c.status == AtcStatus::lHolding) {
      EXPECT_FLOAT_EQ(x, plane.x);
      EXPECT_FLOAT_EQ(y, plane.y);
    }
    if (c.status == AtcStatus::lFirstLeg) {
      // The first leg ends halfway along the dogleg, so it measures half the path.
      const float need = forty * kU;
      EXPECT_NEAR(std::hypot(x - plane.x, y - plane.y), need / 2.0f, 1.0f);
      // The dot product with (0, 1), the direction to the target, gives the angle turned. It has
      // no sign, so a dogleg to either side passes.
      const float turned = std::acos(((x - plane.x) * 0.0f + (y - plane.y) * 1.0f) / (need / 2.0f));
      EXPECT_NEAR(turned, Radians(40), 0.001f);
    }
  }
  // Slowing down first takes |speed - approach speed| x 0.2 s: less spare time than that holds.
  AtcTraffic fast = plane;
  fast.vt = kU + 100.0f;
  float x = 0, y = 0;
  // 100 ft/s too fast costs 100 x 0.2 = 20 s, more than the 19 s to spare, while at approach speed
  // 10 s were enough to go straight in.
  EXPECT_EQ(brain->PlanApproach(fast, 1, slot(19, false), targetX, targetY, false, &x, &y), AtcStatus::lHolding);
}

TEST_F(ATCPatternTest, TheApproachSideComparesWithTheEndsDirection) {
  const ATCBrain* brain = SingleRunway();
  float fx = 0, fy = 0;
  const AtcTraffic south = At(-40000, 0);
  brain->FindFinalPt(south, 1, &fx, &fy);
  // The result behaves as the cosine between the end's direction and the line from the reference
  // point to the aircraft: 1 further out than the final point, -1 back at the airbase, 0 abeam.
  EXPECT_NEAR(brain->GetApproachSide(south, 1, AtcStatus::lToFinal), 1.0f, 1e-5f);
  EXPECT_NEAR(brain->GetApproachSide(At(0, 0), 1, AtcStatus::lToFinal), -1.0f, 1e-5f);
  AtcTraffic atFinal = south;
  atFinal.x = fx;
  atFinal.y = fy;
  // Here that line has no length and no direction, so a fixed 1 is expected in place of a division
  // by zero.
  EXPECT_FLOAT_EQ(brain->GetApproachSide(atFinal, 1, AtcStatus::lToFinal), 1.0f) << "at the reference point itself";
  EXPECT_FLOAT_EQ(brain->GetApproachSide(AtcTraffic{}, 1, AtcStatus::lToFinal), 1.0f) << "no aircraft";
  EXPECT_NEAR(brain->GetApproachSide(At(-2000, 0), 1, AtcStatus::lOnFinal), 0.0f, 1e-5f) << "beside the point -500, -500 off";
}

TEST_F(ATCPatternTest, HeadingsTurnTheShortWayAndLeadWideTurns) {
  struct Case {
    float yaw, toX, toY;
    int turn;
    float heading;
  };
  // The return value is -1 for no turn, 0 for left and 1 for right, so 0 must not be read as "no
  // turn". The heading is filled in even without a turn: atan2(50, 1000) is 2.86 degrees.
  const Case cases[] = {
      {0.0f, 1000.0f, 50.0f, -1, 2.862405f},   // within 5 degrees: no turn
      {0.0f, 1000.0f, 200.0f, 1, 11.30993f},   // right, within 20: the bearing
      {0.0f, 1000.0f, -200.0f, 0, 348.6901f},  // left
  };
  for (const Case& c : cases) {
    AtcTraffic plane;
    plane.yaw = c.yaw;
    float heading = 0;
    EXPECT_EQ(ATCBrain::GetHeadingTo(plane, c.toX, c.toY, &heading), c.turn);
    EXPECT_NEAR(heading, c.heading, 1e-3f);
  }
  // A wide turn is led from a pivot ahead of the aircraft.
  AtcTraffic plane;
  plane.dx = 100.0f;
  float heading = 0;
  EXPECT_EQ(ATCBrain::GetHeadingTo(plane, 0.0f, 1000.0f, &heading), 1);
  // The pivot grows with the angle to turn and the speed: 1.5708 x 100 x 12.158542 = about 1910 ft
  // ahead. Seen from there the target bears about 152 degrees, not the 90 seen from the aircraft.
  const float pivot = Radians(90) * 100.0f * 12.158542f;
  EXPECT_NEAR(heading, std::atan2(1000.0f, -pivot) * 180.0f / kPi, 1e-3f);
  EXPECT_EQ(ATCBrain::GetTaxiDirection(AtcStatus::noATC), 0);
  EXPECT_EQ(ATCBrain::GetTaxiDirection(AtcStatus::lCrashed), -1);
  EXPECT_EQ(ATCBrain::GetTaxiDirection(AtcStatus::tTaxiBack), -1);
  EXPECT_EQ(ATCBrain::GetTaxiDirection(AtcStatus::tTaxi), 1);
}

TEST_F(ATCPatternTest, TheSingleRunwaysDepartureTurnsTowardsTheRoute) {
  const ATCBrain* single = SingleRunway();
  // End 18 (heading 180, pattern side 0): the route 100 degrees clockwise turns 90 that way.
  struct Case {
    float bearing, heading;
  };
  // The turn away from 180 is limited to 90 degrees: 280 and 350 both become 270, while 200 and
  // 120 are within reach and stay. A bearing of 0 is exactly opposite and goes to 90.
  const Case cases[] = {{280, 270}, {200, 200}, {120, 120}, {350, 270}, {0, 90}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(single->DepartureHeadingFor(2, c.bearing), c.heading) << c.bearing;
  EXPECT_FLOAT_EQ(CrossingRunways()->DepartureHeadingFor(2, 280), 180) << "two runways: straight out";
  gClassTables.pointHeaders[2].side = 1;
  // With a pattern side set the same route no longer decides: the turn is 45 degrees, to 225 for
  // side 1 and to 135 for side -1, even though 280 lies the other way.
  EXPECT_FLOAT_EQ(single->DepartureHeadingFor(2, 280), 225);
  gClassTables.pointHeaders[2].side = -1;
  EXPECT_FLOAT_EQ(single->DepartureHeadingFor(2, 280), 135);
}

// Without a route to turn to, the climb-out runs straight out along the runway end (end 36,
// heading 360: along x): step 1 a mile out, done once the aircraft heads within 20 degrees of it;
// steps 2 and 3 six miles out on the turns; each 1000 ft above the aircraft.
TEST_F(ATCPatternTest, TheClimbOutPointsOfEachStep) {
  const ATCBrain* brain = SingleRunway();
  TestPlane* plane = Plane(1600.0f, 0.0f, false, 250.0f);
  plane->runwayEnd = 1;
  plane->SetPosition(BaseX() + 1600.0f, BaseY(), -800.0);
  const struct {
    int step;
    float yawDegrees, bearing, miles;
    bool done;
  } cases[] = {{1, 0, 0, 1, true}, {1, 15, 0, 1, true}, {1, 30, 0, 1, false}, {2, 30, 45, 6, true}, {3, 30, 270, 6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    plane->SetYPR(Radians(c.yawDegrees), 0.0f, 0.0f);
    float x = 0, y = 0, z = 0;
    EXPECT_EQ(brain->FindClimbOutPt(plane, c.step, &x, &y, &z), c.done);
    const float d = c.miles * 6076.2109375f;
    // The point is measured from the aircraft, not from the runway. Bearings run clockwise from x,
    // so the cosine gives x and the sine y.
    EXPECT_NEAR(x - static_cast<float>(plane->XPos()), d * std::cos(Radians(c.bearing)), 1.0f);
    EXPECT_NEAR(y - static_cast<float>(plane->YPos()), d * std::sin(Radians(c.bearing)), 1.0f);
    // The aircraft is at -800, so 1000 ft above it is -1800.
    EXPECT_FLOAT_EQ(z, -1800.0f);
  }
}

TEST_F(ATCPatternTest, TakeoffAndRunwayPointsAndReachingThem) {
  const ATCBrain* brain = SingleRunway();
  float x = 0, y = 0, px = 0, py = 0;
  EXPECT_EQ(brain->FindTakeoffPt(airbase_, 0, 1, &x, &y), 2);
  PointAt(2, &px, &py);
  EXPECT_FLOAT_EQ(x, px);
  EXPECT_FLOAT_EQ(y, py);
  EXPECT_EQ(brain->FindRunwayPt(airbase_, 1, 1, &x, &y), 1);
  EXPECT_EQ(brain->IsPairTakeoff(airbase_, 1), 0) << "a 150 ft runway takes no pairs";
  TestPlane* plane = Plane(-1300, 400, true, 0.0f);
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tTaxi, 2), 1) << "400 ft from the take-off point";
  plane->SetPosition(BaseX() - 1300, BaseY() + 800, 0);
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tTaxi, 2), 0);
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tTaxi, 11), 0) << "parking spots are never reached here";
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tTaxi, 16), 0) << "no such point on the list";
  // Asking for the runway at the take-runway point: within 120 ft of it.
  plane->taxiPoint = 3;
  // Between the two requests only y changes, from 250 to 300, which is enough to cross the limit.
  // It is much tighter than for the take-off point, where 400 ft still counted as reached.
  plane->SetPosition(BaseX() - 1300, BaseY() + 250, 0);
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tReqTakeRunway, 15), 1);
  plane->SetPosition(BaseX() - 1300, BaseY() + 300, 0);
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tReqTakeRunway, 15), 0);
}

}  // namespace
}  // namespace atctest

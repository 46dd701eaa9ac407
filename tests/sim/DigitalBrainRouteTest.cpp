// The AI pilot on its route: the ground check's clearance and kick-up law over a terrain fixture,
// the flak swing, the cruise and airlift speeds, the orbit of a waypoint reached early, the loop
// times, the formation slots by flight size and split (and against numpy on the sample
// formations), the overshoot and the element lead's glue and split, and the route's advance with
// its wrap, area calls, FAC check-in and the lead's formation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "datafile/SimlibFile.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/ai/data/FormationData.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kNm = 6076.21f;

// The terrain fixture: one ground level (z, negative up) and one ground type everywhere.
float gGroundZ = 0.0f;
// The hooks read these globals at each query, so a test can change the ground between two calls
// without installing new hooks.
int gGroundType = 0;

// A brain whose neighbours on the route are recorders.
class RouteBrain : public TestBrain {
 public:
  using TestBrain::TestBrain;
  // One message to the forward air controller as the brain sent it: whom it concerns, its code and
  // its delay. Nothing is really sent, so the tests can check order and contents.
  struct FacStep {
    VuEntity* about;
    uint32_t code;
    float delay;
  };
  struct Steer {
    int kind;
    float speed;
  };
  // planClass keeps the missionClass seen during the last PlanRoute call, because the brain may
  // change the class just for that call and put it back afterwards.
  int holds = 0, plans = 0, planClass = -1, tankerRequests = 0;
  std::vector<Steer> steers;
  std::vector<FacStep> fac;
  std::vector<float> slotPoint;  // the slot point the formation-position check saw (x, y, z)
  VuEntity* nearestFac = nullptr;

  void HoldPattern() override { ++holds; }
  // Records the command and moves nothing. The aircraft therefore stays where the test put it, and
  // the speed can be read exactly as the route code asked for it.
  void SteerToTrackPoint(int kind, float speed) override { steers.push_back({kind, speed}); }
  void PlanRoute() override {
    ++plans;
    planClass = missionClass;
  }
  // Receives the slot before FollowLead adds the relative altitude and the lead distance, so
  // slotPoint and the track point can be compared. An empty slotPoint means that FollowLead never
  // got this far.
  void InPositionCheck(float x, float y, float z) override { slotPoint = {x, y, z}; }
  VuEntity* NearestFAC() override { return nearestFac; }
  VuEntity* NearestTacanEntity() override { return nullptr; }
  void SendFacMsg(VuEntity* about, uint32_t code, float delay) override { fac.push_back({about, code, delay}); }
  void SendTankerRequest(VuEntity*) override { ++tankerRequests; }
  // Both attack routines are emptied so that a waypoint with an attack action exercises just the
  // route code.
  void SetupGroundAttack(WayPointClass*, WayPointClass*) override {}
  void GroundAttackMode() override {}
};

// The clock, the simulation hooks and the formation table are program-wide. SetUp saves them and
// TearDown puts them back, so a test may change any of the three freely.
class RouteTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedTime_ = gSimElapsedMs.load();
    // The clock starts well above zero because the times are unsigned: a waypoint due 30 s ago is
    // then 970000 instead of a wrapped huge number.
    gSimElapsedMs = 1000000;
    savedHooks_ = CurrentSimHooks();
    // Starts from a copy of the present hooks, so those other than the two ground queries keep
    // working.
    SimHooks hooks = savedHooks_;
    hooks.groundLevel = [](float, float) { return gGroundZ; };
    hooks.groundType = [](float, float) { return gGroundType; };
    SetSimHooks(hooks);
    gGroundZ = 0.0f;
    gGroundType = 0;
    savedFormations_ = gFormationData;
  }
  void TearDown() override {
    // The brains point at aircraft that belong to the base fixture's world, so they must go before
    // that world is taken down.
    brains_.clear();
    gFormationData = savedFormations_;
    SetSimHooks(savedHooks_);
    gSimElapsedMs = savedTime_;
    DigitalBrainTest::TearDown();
  }
  // Makes a recording brain beside the aircraft's own theBrain, which stays in place. The fixture
  // owns the new one, and the test calls its routines directly; running the aircraft's Exec would
  // not reach it.
  RouteBrain* BrainFor(AircraftClass* aircraft) {
    brains_.push_back(std::make_unique<RouteBrain>(aircraft, aircraft->theAirframe.get()));
    RouteBrain* brain = brains_.back().get();
    brain->curMode = brain->waypointModeSeen = WaypointMode;
    return brain;
  }
  // A lone aircraft at the point, still, heading north, on the simplified model.
  AircraftClass* Still(float x, float y, float z, WayPointClass* route = nullptr) {
    // Speed is given as calibrated knots while the movement vector is zero, so the routines see a
    // flying aircraft that does not drift between calls. Without a route both waypoint pointers
    // are null.
    AircraftClass* a = Member(NewFlight(1), 0, x, y, z, route);
    a->SetPosition(x, y, z);  // the start lifts an aircraft to 500 ft over the ground
    a->SetDelta(0.0f, 0.0f, 0.0f);
    a->SetYPR(0.0f, 0.0f, 0.0f);
    a->SetKias(400.0f);
    a->theAirframe->modelKind = AirframeClass::kSimpleModel;
    a->theAirframe->minVcas = 150.0f;
    a->curWaypoint = a->firstWaypoint;
    return a;
  }
  static VU_TIME Now() { return gSimElapsedMs.load(); }
  static void Advance(VU_TIME ms) { gSimElapsedMs = gSimElapsedMs.load() + ms; }

  // Held by unique_ptr so that the pointers handed out by BrainFor stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<RouteBrain>> brains_;
  SimHooks savedHooks_;
  FormationData savedFormations_;
  uint32_t savedTime_ = 0;
};

// --- the ground check ---

TEST_F(RouteTest, TheGroundCheckRunsInsideTheClearanceOfTheTerrainType) {
  // The pairs enclose each limit: type 3 runs at 2500 ft but not at 3200, type 1 at 1400 but not
  // at 1600, type 0 at 900 but not at 1100. Type 4 still runs at 3900, and type 7 is already clear
  // at 1100, like type 0.
  const struct {
    int type;
    float height;
    bool runs;
  } rows[] = {
      {3, 2500.0f, true}, {3, 3200.0f, false}, {1, 1400.0f, true}, {1, 1600.0f, false},
      {4, 3900.0f, true}, {0, 900.0f, true},  {0, 1100.0f, false}, {7, 1100.0f, false},
  };
  for (const auto& row : rows) {
    gGroundType = row.type;
    gGroundZ = -2000.0f;
    AircraftClass* a = Still(0.0f, 0.0f, gGroundZ - row.height);
    RouteBrain* brain = BrainFor(a);
    // The track point is put at the aircraft's own height, so the outcome depends on the height
    // over the ground and not on a planned climb or descent.
    brain->trackZ = a->ZPos();
    EXPECT_EQ(brain->GroundCheck(0.25f, 1.0f), row.runs) << row.type << " " << row.height;
    EXPECT_EQ(brain->groundAvoidActive, row.runs ? 1 : 0);
  }
}

TEST_F(RouteTest, TheKickUpLawLiftsTheTrackPointByHeightAboveTheGround) {
  // The sample fighter's defaults: M 500 ft, K 10, F 100.
  const float m = 500.0f, k = 10.0f, f = 100.0f, g = -1000.0f;
  // With the ground at z -1000: at 600 ft the bound is -1000 + 500 = -500 and nothing is kicked.
  // At 200 ft it is -1000 - 100 * 300 / 500 * 10 = -1600. Level with the ground it is -1000 - 1000
  // = -2000. At -200 ft the square takes over: (-0.4 * 10 * -5)^2 = 400, plus 10, times 100, gives
  // -42000.
  const struct {
    float h;
    float want;  // the bounded track z
    bool kicked;
  } rows[] = {
      {600.0f, g - 5.0f * (m - 600.0f), false},                        // above M: a gentle floor
      {200.0f, g - f * (m - 200.0f) / m * k, true},                     // between 50 ft and M
      {0.0f, g - f * k, true},                                          // level with the ground ahead
      {-200.0f, g - f * (std::pow(-200.0f / m * k * -5.0f, 2.0f) + k), true},
      {-600.0f, g - 25.0f * f * k, true},                               // below -M
  };
  gGroundZ = g;
  for (const auto& row : rows) {
    AircraftClass* a = Still(0.0f, 0.0f, g - row.h);
    RouteBrain* brain = BrainFor(a);
    bool kicked = false;
    EXPECT_NEAR(brain->KickUpZ(g, g - row.h, &kicked), row.want, 0.5f) << row.h;
    EXPECT_EQ(kicked, row.kicked) << row.h;
  }
}

TEST_F(RouteTest, AMinimumAltitudeOfZeroTakesTheDefault) {
  AircraftClass* a = Still(0.0f, 0.0f, -1200.0f);
  RouteBrain* brain = BrainFor(a);
  bool kicked = false;
  // This call is at 200 ft over the ground, inside the band where the law divides by the minimum
  // altitude. A zero let through would give an infinite track altitude there, which the isfinite
  // check would catch.
  const float withDefault = brain->KickUpZ(-1000.0f, -1200.0f, &kicked);
  // The airframe's data is const, so the test changes a copy and points the airframe at it. The
  // old pointer has to go back before the copy leaves scope.
  AuxAeroData changed = *a->theAirframe->auxaeroData;
  changed.AiMinAltitude = 0.0f;
  const AuxAeroData* saved = a->theAirframe->auxaeroData;
  a->theAirframe->auxaeroData = &changed;
  const float withZero = brain->KickUpZ(-1000.0f, -1200.0f, &kicked);
  a->theAirframe->auxaeroData = saved;
  EXPECT_TRUE(std::isfinite(withZero));
  EXPECT_FLOAT_EQ(withZero, withDefault);
}

TEST_F(RouteTest, TheSimplifiedFlyerClimbsOverTheHillsAhead) {
  gGroundType = 2;
  // The planned 2500 ft lies inside the ridge, so following the route alone would fly into it. The
  // check must win and put the track point more than 500 ft above the ground, which is above 3500
  // ft.
  gGroundZ = -3000.0f;  // a 3000 ft ridge; the aircraft 200 ft over it, the route at 2500 ft
  AircraftClass* a = Still(0.0f, 0.0f, -3200.0f, Waypoint(20 * kNm, 0.0f, -2500.0f, Now() + 600000, Now() + 600000));
  RouteBrain* brain = BrainFor(a);
  brain->FlyWaypointSimple();
  EXPECT_EQ(brain->groundAvoidActive, 1);
  EXPECT_LT(brain->trackZ, gGroundZ - 500.0f);
  EXPECT_FLOAT_EQ(brain->gainCtrl, 1.5f);
}

// --- flak ---

TEST_F(RouteTest, ShellsSwingTheRouteAltitudeAndHoldEachEnd) {
  AircraftClass* a = Still(0.0f, 0.0f, -10000.0f, Waypoint(40 * kNm, 0.0f, -10000.0f, Now() + 900000, Now() + 900000));
  RouteBrain* brain = BrainFor(a);
  float planned = 0.0f;
  {
    float x = 0.0f, y = 0.0f;
    // The planned height is read back from the waypoint instead of being taken as -10000, so the
    // offsets are measured against what the waypoint really stores.
    a->curWaypoint->GetLocation(&x, &y, &planned);
  }
  // Shells every 6 s for 30 s; the aircraft follows its track altitude at once.
  std::vector<float> offsets;
  // 400 steps of 0.1 s make 40 s. Shells fall at steps 0, 60, 120, 180 and 240, the last at 24 s,
  // so the swing runs out near 30 s and leaves about 10 s in which the offset must be zero.
  for (int tenth = 0; tenth < 400; ++tenth) {
    if (tenth % 60 == 0 && tenth < 300) brain->shellFiredTime = Now();
    brain->FlyWaypointSimple();
    offsets.push_back(brain->trackZ - planned);
    // Moving the aircraft to its track altitude at once lets the swing reach its end within a
    // step, so a run of equal offsets measures just the hold.
    a->SetPosition(a->XPos(), a->YPos(), brain->trackZ);
    Advance(100);
  }
  // Down first (-z is up: an offset of -1000 is 1000 ft higher), then alternating, each end held 4 s.
  EXPECT_FLOAT_EQ(offsets[1], -1000.0f);
  int swings = 0, runStart = 1;
  for (size_t i = 2; i < offsets.size(); ++i) {
    if (offsets[i] != offsets[i - 1]) {
      // Changes from or to zero are the start and the end of the swing. They open a new run but
      // are not counted as swings, and their length is not checked.
      if (offsets[i] != 0.0f && offsets[i - 1] != 0.0f) {
        ++swings;
        EXPECT_FLOAT_EQ(offsets[i], -offsets[i - 1]);
        // One sample is 0.1 s, so 40 equal samples are the 4 s hold.
        EXPECT_GE(static_cast<int>(i) - runStart, 40) << "held at least 4 s";
      }
      runStart = static_cast<int>(i);
    }
  }
  EXPECT_GE(swings, 4);
  // 6 s after the last shell the swing ends.
  EXPECT_FLOAT_EQ(offsets.back(), 0.0f);
  EXPECT_FLOAT_EQ(brain->flakAltOffset, 0.0f);
}

// --- speeds ---

TEST_F(RouteTest, TheCruiseKeepsThePlannedTimes) {
  const float vmin = 150.0f;
  const struct {
    float distanceNm;
    int32_t secondsLeft;
    int mode;
    float wantKnots;
  } rows[] = {
      {10.0f, 120, WaypointMode, 10.0f * kNm / 120.0f * 0.592474f},  // 10 nm in 2 minutes
      {10.0f, 0, WaypointMode, 700.0f},                              // due now: late
      {10.0f, -30, WaypointMode, 700.0f},                            // late
      {2.0f, 3600, WaypointMode, -1.0f},                             // far too slow: raised to 0.85 Vmin
      {10.0f, 120, RTBMode, 420.0f},                                 // home at corner speed
  };
  for (const auto& row : rows) {
    // The sum is made in 64-bit signed arithmetic, since a negative number of seconds has to be
    // subtracted before the result becomes an unsigned time.
    const VU_TIME arrive = static_cast<VU_TIME>(static_cast<int64_t>(Now()) + row.secondsLeft * 1000);
    AircraftClass* a = Still(0.0f, 0.0f, -10000.0f, Waypoint(row.distanceNm * kNm, 0.0f, -10000.0f, arrive, Now() + 4000000));
    RouteBrain* brain = BrainFor(a);
    brain->cornerSpeed = 420.0f;
    // Both mode fields are set alike, as BrainFor does, so the row's mode is already the one last
    // seen.
    brain->curMode = brain->waypointModeSeen = row.mode;
    brain->FlyWaypointSimple();
    ASSERT_FALSE(brain->steers.empty());
    if (row.wantKnots > 0.0f) {
      // The planned distance is to the waypoint's cell centre.
      const float d = std::hypot(brain->trackX - static_cast<float>(a->XPos()), brain->trackY - static_cast<float>(a->YPos()));
      // Just the rows with time left in waypoint mode follow distance over time: 10 nm in 120 s is
      // 506 ft/s, or about 300 knots. A waypoint that is due or overdue expects 700 knots, and the
      // return home expects the corner speed whatever the time left.
      const float want = row.secondsLeft > 0 && row.mode == WaypointMode ? d / row.secondsLeft * 0.592474f : row.wantKnots;
      EXPECT_NEAR(brain->cruiseKnots, want, 0.5f) << row.distanceNm << " " << row.secondsLeft;
    } else {
      // 2 nm in an hour would be 2 knots. The result must reach 0.85 * 150 = 127.5 knots
      // calibrated, and the same speed divided by 1.1 must fall short of it, so the command
      // overshoots the floor by less than a factor of 1.1.
      EXPECT_GE(TrueToCalibratedAirspeed(brain->cruiseKnots, 10000), 0.85f * vmin);
      EXPECT_LT(TrueToCalibratedAirspeed(brain->cruiseKnots / 1.1f, 10000), 0.85f * vmin);
    }
    EXPECT_EQ(brain->steers.back().kind, 1) << "the simple tracker's kind that flies the speed in the air";
    // cruiseKnots is a true airspeed, but the tracker is given calibrated airspeed in feet per
    // second. The test converts at 10000 ft, the aircraft's height, and multiplies by 1.687836
    // ft/s per knot.
    EXPECT_NEAR(brain->steers.back().speed, TrueToCalibratedAirspeed(brain->cruiseKnots, 10000) * 1.687836f, 0.5f);
  }
}

TEST_F(RouteTest, AnAirliftSlowsAndDropsLowNearItsPoint) {
  gGroundZ = -500.0f;
  const struct {
    // The speeds are in feet per second: 253.175 is 150 knots and 84.392 is 50. Over ground at 500
    // ft the track altitudes come to 1000 ft far out and 540 ft close in.
    float distance;
    float speed, clearance;
  } rows[] = {{25000.0f, 253.175f, 500.0f}, {8000.0f, 84.392f, 40.0f}};
  for (const auto& row : rows) {
    AircraftClass* a = Still(0.0f, 0.0f, -3000.0f, Waypoint(row.distance, 0.0f, -1000.0f, Now() + 600000, Now() + 600000, 6));
    RouteBrain* brain = BrainFor(a);
    // Place the aircraft at the distance from the waypoint's cell centre.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    a->curWaypoint->GetLocation(&x, &y, &z);
    a->SetPosition(x - row.distance, y, -3000.0);
    brain->AirliftWaypoint();
    ASSERT_FALSE(brain->steers.empty());
    EXPECT_NEAR(brain->steers.back().speed, row.speed, 0.01f);
    EXPECT_FLOAT_EQ(brain->trackZ, gGroundZ - row.clearance);
  }
}

TEST_F(RouteTest, AnAirliftLoadsItsCargoOverThePickUpAndUnloadsItOverTheDropOff) {
  FlightClass* cargo = NewFlight(1);
  WayPointClass* pickup = Waypoint(20 * kNm, 0.0f, -1000.0f, Now() + 600000, Now() + 600000, 6);
  // The pick-up point names the flight to be carried as its target; from this id the brain finds
  // its cargo.
  pickup->SetWPTarget(cargo->Id());
  WayPointClass* dropoff = Waypoint(40 * kNm, 0.0f, -1000.0f, Now() + 900000, Now() + 900000, 25);
  pickup->SetNextWP(dropoff);
  AircraftClass* a = Still(0.0f, 0.0f, -1000.0f, pickup);
  auto* carrier = dynamic_cast<FlightClass*>(a->GetCampaignObject());
  ASSERT_NE(carrier, nullptr);
  RouteBrain* brain = BrainFor(a);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  pickup->GetLocation(&x, &y, &z);
  // 100 ft short of the pick-up counts as being there. The one call pairs both flights and moves
  // the route on to the drop-off, so the next call already works on the second point.
  a->SetPosition(x - 100.0f, y, -1000.0);
  brain->AirliftWaypoint();
  EXPECT_TRUE(carrier->IsCargoPaired());
  EXPECT_TRUE(cargo->IsCargoPaired());
  EXPECT_EQ(cargo->GetCargoId(), carrier->Id());
  EXPECT_EQ(a->curWaypoint, dropoff);
  dropoff->GetLocation(&x, &y, &z);
  a->SetPosition(x + 100.0f, y, -1000.0);
  brain->AirliftWaypoint();
  EXPECT_FALSE(carrier->IsCargoPaired());
  EXPECT_FALSE(cargo->IsCargoPaired());
  EXPECT_EQ(carrier->GetCargoId(), vuNullId);
  // Unloading puts the cargo flight at the drop-off point itself, not at the carrier, which is 100
  // ft beyond it.
  EXPECT_NEAR(cargo->XPos(), x, 1.0);
  EXPECT_NEAR(cargo->YPos(), y, 1.0);
}

// --- arrival and loops ---

TEST_F(RouteTest, AWaypointReachedEarlyIsOrbitedUntilItsDepartTimeIsNear) {
  WayPointClass* first = Waypoint(0.0f, 0.0f, -10000.0f, Now() + 40000, Now() + 40000);
  first->SetNextWP(Waypoint(30 * kNm, 0.0f, -10000.0f, Now() + 400000, Now() + 400000));
  AircraftClass* a = Still(0.0f, 0.0f, -10000.0f, first);
  // This test takes the full model and FlyWaypoint, unlike the neighbouring ones that use the
  // simple flyer.
  a->theAirframe->modelKind = AirframeClass::kFullModel;
  RouteBrain* brain = BrainFor(a);
  brain->cornerSpeed = 400.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  first->GetLocation(&x, &y, &z);
  a->SetPosition(x, y, z);
  int left = -1, orbited = 0;
  for (int second = 0; second < 40 && left < 0; ++second) {
    brain->FlyWaypoint();
    // takeoffPhase 3 is how the brain marks that it is orbiting the point.
    if (brain->takeoffPhase == 3) ++orbited;
    if (a->curWaypoint != first) left = second;
    Advance(1000);
  }
  // Depart 40 s ahead: it stays until less than 30 s are left.
  EXPECT_EQ(left, 11);
  EXPECT_GT(orbited, 5);
}

TEST_F(RouteTest, LoopTimesShiftByTheSignedLegTime) {
  const struct {
    uint32_t linkedDepart, arrive, flags;
    // In the first row d = 160000 - 100000 = 60000. The linked point moves to 160000 + d = 220000
    // and the loop's arrival to 160000 + 2d = 280000. The timed loop's departure becomes 160000 +
    // 4d = 400000, while the plain loop keeps 500000.
    uint32_t wantLinked, wantArrive, wantDepart;
  } rows[] = {
      {100000, 160000, 0x40, 220000, 280000, 500000},    // d = 60 s
      {100000, 160000, 0x1000, 220000, 280000, 400000},  // a timed loop also departs at A + 4d
      {200000, 160000, 0x40, 120000, 80000, 500000},     // the linked one departs later: d = -40 s
  };
  for (const auto& row : rows) {
    WayPointClass linked, loop;
    linked.SetWPDepartTime(row.linkedDepart);
    // The leg time has to be signed: in the third row it is 160000 - 200000 = -40000, and an
    // unsigned difference would throw the new times far into the future instead of back to 120000
    // and 80000.
    loop.SetWPArrive(row.arrive);
    loop.SetWPDepartTime(500000);
    loop.SetWPFlags(row.flags);
    waypointrules::ShiftLoopTimes(&loop, &linked);
    EXPECT_EQ(linked.GetWPArrivalTime(), row.wantLinked);
    EXPECT_EQ(linked.GetWPDepartureTime(), row.wantLinked);
    EXPECT_EQ(loop.GetWPArrivalTime(), row.wantArrive);
    EXPECT_EQ(loop.GetWPDepartureTime(), row.wantDepart);
  }
}

// --- formation ---

class FormationTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    // Formation 0: three slots and an element position; formation 1: a single slot.
    gFormationData.positions = {{{1, -0.5f, 0.0f, 1000.0f}, {1, 0.7f, 0.0f, 2000.0f}, {1, 1.2f, 0.1f, 3000.0f}},
                                {{2, 3.0f, 0.0f, 1500.0f}}};
    // The element positions run parallel to the formations: entry 0 belongs to formation 0. A slot
    // number beyond a formation's own slots falls back to this entry.
    gFormationData.elementPositions = {{1, 2.0f, 0.0f, 500.0f}, {2, 2.5f, 0.0f, 700.0f}};
    gFormationData.names = {"a", "b"};
    flight_ = NewFlight(1);
    lead_ = Member(flight_, 0, 0.0f, 0.0f, -8000.0f);
    lead_->SetYPR(0.6f, 0.0f, 0.0f);
    // The slots turn with the track angle sigma, which is set here together with the heading,
    // because no flight step runs to derive it.
    lead_->theAirframe->sigma = 0.6f;
    lead_->SetKias(350.0f);
    element_ = Member(flight_, 2, 3000.0f, 3000.0f, -8000.0f);
    // The element lead gets another place and another track angle than the lead, so a slot
    // measured from the wrong one of the two cannot pass by chance.
    element_->theAirframe->sigma = -0.4f;
  }
  // Gives a brain for the position with its lead, element lead, flight size and split set by hand.
  // minVcas is 150, the base of the overshoot speeds tested below. The aircraft starts 5000 ft
  // behind and beside the origin; a test that needs it in its slot moves it.
  RouteBrain* Wingman(int position, int vehicles, bool split) {
    AircraftClass* a = Member(flight_, position, -5000.0f, -5000.0f, -8000.0f);
    a->SetKias(400.0f);
    a->theAirframe->minVcas = 150.0f;
    RouteBrain* brain = BrainFor(a);
    brain->SetLead(lead_);
    brain->flightMembers[1] = element_;
    // The brain counts references to its flight members. Writing flightMembers directly takes
    // none, so this one is added by hand.
    VuReferenceEntity(element_);
    brain->flightPosition = position;
    brain->numMembers = vehicles;
    brain->splitFlag = split;
    return brain;
  }
  FlightClass* flight_ = nullptr;
  AircraftClass* lead_ = nullptr;
  AircraftClass* element_ = nullptr;
};

TEST_F(FormationTest, TheSlotFollowsFlightSizeAndSplit) {
  const struct {
    int formation, position, vehicles;
    bool split;
    float az, el, range;
    bool fromElementLead;
    // At 8000 ft the step is 100 ft up per position: -100, -200 and, for the split fourth
    // aircraft, -300. The row with an elevation of 0.1 gets none.
    float dz;  // beyond the elevation's: the slot's own step above 5000 ft
  } rows[] = {
      {0, 1, 2, false, 2.0f, 0.0f, 500.0f, false, -100.0f},    // a two-ship's wingman: the element position
      {0, 1, 4, false, -0.5f, 0.0f, 1000.0f, false, -100.0f},  // slot entries by position
      {0, 2, 4, false, 0.7f, 0.0f, 2000.0f, false, -200.0f},
      {0, 3, 4, false, 1.2f, 0.1f, 3000.0f, false, 0.0f},
      {0, 3, 4, true, 2.0f, 0.0f, 500.0f, true, -300.0f},      // split: on the element lead
      {1, 2, 4, false, 2.5f, 0.0f, 700.0f, false, -200.0f},    // fewer slots than the flight: the element position
  };
  for (const auto& row : rows) {
    RouteBrain* brain = Wingman(row.position, row.vehicles, row.split);
    brain->formationType = row.formation;
    brain->formationSpacing = 1.5f;
    // Side -1 mirrors the azimuth, which is why it enters the expected angle with a minus: the
    // first row looks along -2.0 + 0.6 = -1.4 radians.
    brain->formationSide = -1;
    brain->FollowLead();
    ASSERT_EQ(brain->slotPoint.size(), 3u);
    AircraftClass* r = row.fromElementLead ? element_ : lead_;
    // The slot range is doubled and multiplied by the spacing: 2 * 1.5 * 500 = 1500 ft for the
    // first row.
    const float range = 2.0f * 1.5f * row.range;
    const float a = -row.az + r->theAirframe->sigma;
    EXPECT_NEAR(brain->slotPoint[0], r->XPos() + range * std::cos(a), 0.1f) << row.position << row.split;
    EXPECT_NEAR(brain->slotPoint[1], r->YPos() + range * std::sin(a), 0.1f) << row.position << row.split;
    // A positive elevation lifts the slot, since z grows downward.
    const float wantZ = static_cast<float>(r->ZPos()) + range * std::sin(-row.el) + row.dz;
    EXPECT_NEAR(brain->slotPoint[2], wantZ, 0.1f) << row.position << row.split;
  }
}

TEST_F(FormationTest, RelativeAltitudeAndTheLeadVectorFollowTheSlot) {
  RouteBrain* brain = Wingman(1, 4, false);
  // The -250 raises the track point 250 ft above the slot. It must not appear in slotPoint, which
  // is the slot without it.
  brain->relativeAltitude = -250.0f;
  brain->FollowLead();
  EXPECT_NEAR(brain->trackZ, brain->slotPoint[2] - 250.0f, 0.1f);
  // The track point lies one nautical mile ahead of the slot along the lead's track, so a wingman
  // in its slot flies parallel to the lead instead of turning onto the slot itself.
  EXPECT_NEAR(brain->trackX, brain->slotPoint[0] + kNm * std::cos(0.6f), 0.5f);
  EXPECT_NEAR(brain->trackY, brain->slotPoint[1] + kNm * std::sin(0.6f), 0.5f);
  EXPECT_NE(brain->moreFlags & DigitalBrain::kFrameFlag, 0u);
}

TEST_F(FormationTest, AWallingLeadSpreadsTheSlotsSixFold) {
  RouteBrain* brain = Wingman(2, 4, false);
  // The wingman reads the lead's mode and profile from its flight record, not from the lead's
  // brain, so the test writes them there. The normal 2 * 2000 = 4000 ft becomes 24000 ft, and the
  // lead stands at the origin, so no position has to be added.
  brain->flightRecord[0].curMode = BVREngageMode;
  brain->flightRecord[0].bvrProfile = 12;
  brain->FollowLead();
  const float a = 0.7f + 0.6f;
  EXPECT_NEAR(brain->slotPoint[0], 6.0f * 2.0f * 2000.0f * std::cos(a), 0.5f);
  EXPECT_NEAR(brain->slotPoint[1], 6.0f * 2.0f * 2000.0f * std::sin(a), 0.5f);
}

TEST_F(FormationTest, ALeadOrALeaderlessBrainOnlyHolds) {
  RouteBrain* lead = Wingman(0, 4, false);
  RouteBrain* alone = Wingman(1, 4, false);
  // Wingman gives each brain a lead, so it has to be taken away here. The other brain has a lead
  // but sits at position 0, and both must take the same way out.
  alone->SetLead(nullptr);
  for (RouteBrain* brain : {lead, alone}) {
    brain->FollowLead();
    EXPECT_EQ(brain->holds, 1);
    EXPECT_TRUE(brain->slotPoint.empty());
    EXPECT_EQ(brain->moreFlags & DigitalBrain::kFrameFlag, 0u);
  }
}

TEST_F(FormationTest, TheOvershootStartsSlowAndCloseAndEndsWithSpeed) {
  RouteBrain* brain = Wingman(1, 4, false);
  AircraftClass* a = brain->Self();
  // Right beside the lead, inside a quarter of the slot range, slow.
  a->SetPosition(lead_->XPos() + 100.0, lead_->YPos() + 100.0, lead_->ZPos());
  const struct {
    float kias;
    // 165 knots appears twice with different results, which shows the memory between the limits:
    // it keeps an overshoot going but does not start one. With a minimum speed of 150 the start
    // lies between 158 and 165 knots and the end between 165 and 172.
    bool overshooting;
  } steps[] = {{155.0f, true}, {165.0f, true}, {172.0f, false}, {165.0f, false}, {158.0f, true}};
  for (const auto& step : steps) {
    a->SetKias(step.kias);
    brain->FollowLead();
    EXPECT_EQ((brain->moreFlags & DigitalBrain::kOvershooting) != 0, step.overshooting) << step.kias;
    if (step.overshooting) {
      // While overshooting, the track point is 500 ft ahead of the slot instead of a nautical
      // mile.
      EXPECT_NEAR(brain->trackX, brain->slotPoint[0] + 500.0f * std::cos(0.6f), 0.5f);
    }
  }
  // Far behind its slot the overshoot ends even while slow.
  a->SetPosition(lead_->XPos() - 20000.0, lead_->YPos() - 20000.0, lead_->ZPos());
  a->SetKias(155.0f);
  brain->FollowLead();
  EXPECT_EQ(brain->moreFlags & DigitalBrain::kOvershooting, 0u);
}

TEST_F(FormationTest, TheElementLeadGluesWithinTwoThousandFeetAndSplitsBeyondTwentyFiveHundred) {
  RouteBrain* brain = Wingman(2, 4, false);
  AircraftClass* a = brain->Self();
  const float a0 = 0.7f + 0.6f, range = 2.0f * 2000.0f;
  // The slot of position 2: 2 * 2000 ft from the lead at 0.7 + 0.6 radians, and 200 ft above the
  // lead's 8000 ft for the second position.
  const float px = range * std::cos(a0), py = range * std::sin(a0), pz = -8000.0f - 200.0f;
  const struct {
    float off;
    bool inPosition;
    // The count runs over the whole sequence. 2400 ft lies between the limits and sends nothing in
    // either state; a command goes out just when the state turns.
    size_t commands;
  } steps[] = {{1900.0f, true, 1}, {2400.0f, true, 1}, {2600.0f, false, 2}, {2400.0f, false, 2}, {1500.0f, true, 3}};
  for (const auto& step : steps) {
    // The offset is along x alone, so it is itself the distance from the slot.
    a->SetPosition(px + step.off, py, pz);
    brain->CheckElementPosition();
    EXPECT_EQ(brain->inPosition, step.inPosition) << step.off;
    ASSERT_EQ(brain->commands.size(), step.commands) << step.off;
  }
  EXPECT_EQ(brain->commands[0].command, DigitalBrain::kWMGlue);
  EXPECT_EQ(brain->commands[1].command, DigitalBrain::kWMSplit);
  EXPECT_EQ(brain->commands[2].command, DigitalBrain::kWMGlue);
  EXPECT_EQ(brain->commands[0].extent, 0);
  // Toggling the autopilot clears the flag; a wingman's brain is not an element lead.
  brain->ResetElementPosition();
  EXPECT_FALSE(brain->inPosition);
  RouteBrain* wing = Wingman(1, 4, false);
  // The wingman is put exactly on the same point, so its position in the flight is the one reason
  // left for the check to do nothing.
  wing->Self()->SetPosition(px, py, pz);
  wing->CheckElementPosition();
  EXPECT_FALSE(wing->inPosition);
  EXPECT_TRUE(wing->commands.empty());
}

// For the sample formations and random lead headings, every slot lies at R(cos a, sin a) from the
// lead, as numpy computes it from the file itself.
TEST_F(FormationTest, TheSampleFormationsSlotsMatchNumpy) {
  const std::string sample = std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/brain/formdat.fil";
  {
    const std::unique_ptr<SimlibFile> file(SimlibFile::Open(sample.c_str(), SimlibFlag::read));
    ASSERT_NE(file, nullptr);
    std::string error;
    ASSERT_TRUE(gFormationData.Read(*file, &error)) << error;
  }
  // A fixed seed gives the same headings in each run on a given library, so a failure can be
  // repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> heading(-kPi, kPi);
  std::ostringstream rows;
  for (int formation = 0; formation < gFormationData.Count(); ++formation) {
    for (int position = 1; position <= 3; ++position) {
      const float sigma = heading(random);
      // The track angle is set on the lead before FollowLead, and the same value goes into the
      // row, so the script can turn its own slots by it.
      lead_->theAirframe->sigma = sigma;
      RouteBrain* brain = Wingman(position, 4, false);
      brain->formationType = formation;
      brain->FollowLead();
      ASSERT_EQ(brain->slotPoint.size(), 3u);
      rows << formation << ',' << position << ',' << sigma << ',' << brain->slotPoint[0] << ',' << brain->slotPoint[1] << '\n';
    }
  }
  TempFolder folder;
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before Python opens it.
  std::ofstream(folder.Path() + "/slots.csv") << rows.str();
  // The script reads the formation file with its own parser, so a reading error in the program
  // shows up as well as one in the geometry. Angles in the file are degrees and ranges nautical
  // miles. A slot beyond the formation's own takes the element entry or, without one, the first
  // slot. It compares x and y alone and exits with 1 from a difference of 0.1 ft up.
  std::ofstream(folder.Path() + "/check.py") << R"(
import sys, numpy as np
tokens = []
for line in open(sys.argv[1]):
    tokens += line.split(';')[0].split('#')[0].split()
count, i, forms = int(tokens[0]), 1, []
for f in range(count):
    n, has_element = int(tokens[i]), int(tokens[i + 1]); i += 4
    slots = [tuple(map(float, tokens[i + 3 * k:i + 3 * k + 3])) for k in range(n)]; i += 3 * n
    element = tuple(map(float, tokens[i:i + 3])) if has_element else slots[0]
    if has_element: i += 3
    forms.append((slots, element))
rows = np.loadtxt(sys.argv[2], delimiter=',', ndmin=2)
worst = 0.0
for f, p, sigma, x, y in rows:
    slots, element = forms[int(f)]
    az, el, rng = slots[int(p) - 1] if int(p) <= len(slots) else element
    r = 2.0 * rng * 6076.2109375
    a = np.float32(np.radians(az)) + sigma
    worst = max(worst, abs(x - r * np.cos(a)), abs(y - r * np.sin(a)))
print('worst %.4f ft over %d slots' % (worst, len(rows)))
sys.exit(0 if worst < 0.1 else 1)
)";
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + folder.Path() + "/check.py " +
                                                  sample + " " + folder.Path() + "/slots.csv");
  RecordProperty("numpy", result);
}

// Every formation a waypoint or an order may name (the wingman commands WMSpread..WMFluidFour and
// WMVic..WMForm4) is a formation of the sample installation with that id.
TEST_F(FormationTest, TheSampleFormationsCarryEveryFormationCommandsId) {
  const std::string sample = std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/brain/formdat.fil";
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(sample.c_str(), SimlibFlag::read));
  ASSERT_NE(file, nullptr);
  std::string error;
  ASSERT_TRUE(gFormationData.Read(*file, &error)) << error;
  std::vector<int> missing;
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 59, 60, 61, 62, 63, 64, 65}) {
    const int index = gFormationData.FindFormation(id);
    // The result of FindFormation is used as an index without a check, so an unknown id has to be
    // recognised by comparing the id stored at that index.
    if (gFormationData.positions[static_cast<size_t>(index)].front().formNum != id) missing.push_back(id);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " formation ids are missing";
  // A route's waypoints carry formation 0 unless planned otherwise: the first formation.
  EXPECT_EQ(WayPointClass().GetWPFormation(), 0);
  EXPECT_EQ(gFormationData.FindFormation(0), 0);
}

// --- the advance ---

class AdvanceTest : public RouteTest {
 protected:
  // A route of the actions and flags, its copy on the flight, flown by the aircraft from the first.
  RouteBrain* Route(std::vector<std::pair<int, uint32_t>> points, int mission = 1) {
    flight_ = NewFlight(mission);
    WayPointClass* own = nullptr;
    WayPointClass* last = nullptr;
    WayPointClass* flightLast = nullptr;
    for (size_t i = 0; i < points.size(); ++i) {
      // The points lie 10 nm apart and fall due 100 s apart. The aircraft flies these, while the
      // flight gets its own list with the same actions and flags' order but no times, so its
      // waypoint number can be followed separately.
      auto* w = Waypoint(static_cast<float>(i) * 10.0f * kNm, 0.0f, -10000.0f, Now() + 100000 * (i + 1), Now() + 100000 * (i + 1),
                         static_cast<uint8_t>(points[i].first));
      w->SetWPFlags(points[i].second);
      auto* copy = Waypoint(static_cast<float>(i) * 10.0f * kNm, 0.0f, -10000.0f, 0, 0, static_cast<uint8_t>(points[i].first));
      if (last == nullptr) {
        own = w;
        flight_->SetWaypointList(copy);
      } else {
        last->SetNextWP(w);
        flightLast->SetNextWP(copy);
      }
      last = w;
      flightLast = copy;
    }
    AircraftClass* a = Member(flight_, 0, 0.0f, 0.0f, -10000.0f, own);
    a->curWaypoint = a->firstWaypoint;
    RouteBrain* brain = BrainFor(a);
    // The brain is given air-to-ground stores, so a lack of weapons plays no part in the advance.
    brain->agStores = true;
    return brain;
  }
  // Counts from 0 and gives -1 when the aircraft has no waypoint or one outside its route.
  // GetWaypoint and GetCurrentWaypointNum count from 1, so index 1 here is waypoint 2 there.
  int Position(RouteBrain* brain) const {
    int n = 0;
    for (WayPointClass* w = brain->Self()->firstWaypoint; w != nullptr; w = w->GetNextWP(), ++n) {
      if (w == brain->Self()->curWaypoint) return n;
    }
    return -1;
  }
  FlightClass* flight_ = nullptr;
};

TEST_F(AdvanceTest, TheEndOfTheRouteWrapsToTheLandingWaypointOrTheFirst) {
  RouteBrain* landing = Route({{0, 0}, {7, 0}, {0, 0}});
  // Starts at the last point, so the next advance runs off the end. Action 7 is the landing point,
  // at index 1.
  landing->Self()->curWaypoint = landing->Self()->GetWaypoint(3);
  landing->SelectNextWaypoint();
  EXPECT_EQ(Position(landing), 1);

  RouteBrain* plain = Route({{0, 0}, {0, 0}, {0, 0}});
  plain->SelectNextWaypoint();
  EXPECT_EQ(Position(plain), 1);
  // flight_ now belongs to the second route, since Route replaces it. The flight's own waypoint
  // number must move with the aircraft and wrap with it.
  EXPECT_EQ(flight_->GetCurrentWaypointNum(), 2);
  plain->SelectNextWaypoint();
  plain->SelectNextWaypoint();
  EXPECT_EQ(Position(plain), 0);
  EXPECT_EQ(flight_->GetCurrentWaypointNum(), 1);
}

TEST_F(AdvanceTest, TheAdvanceReplansAsAirToAirUnlessTold) {
  RouteBrain* brain = Route({{0, 0}, {0, 0}, {0, 0}});
  brain->missionClass = 3;
  brain->SelectNextWaypoint();
  EXPECT_EQ(brain->plans, 1);
  // The class is 1 while PlanRoute runs and 3 again afterwards: the advance changes it just for
  // the planning, and a missing restore would leave the brain with the wrong mission class.
  EXPECT_EQ(brain->planClass, 1);
  EXPECT_EQ(brain->missionClass, 3);
  brain->atcFlags |= DigitalBrain::kNoReplan;
  brain->SelectNextWaypoint();
  EXPECT_EQ(brain->plans, 1);
}

TEST_F(AdvanceTest, AnAreaEntryCallIsMadeOncePerBrain) {
  // 20 enters an area (0x40) and leaves it; then enters again. 30 is the FAC's area.
  RouteBrain* brain = Route({{20, 0}, {20, 0x40 | 0x8}, {0, 0}, {20, 0}, {20, 0x40}, {30, 0}, {30, 0x40}});
  flight_->SetAircraftStatus(0, FlightAircraft::present);
  // Six advances take the brain from the first of the seven points to the last, past both areas of
  // action 20 and the one of action 30.
  for (int i = 0; i < 6; ++i) brain->SelectNextWaypoint();
  std::vector<int> calls;
  for (const auto& call : brain->radio) calls.push_back(call.call);
  // Leaving the area calls each time; entering only the first time.
  EXPECT_EQ(calls, (std::vector<int>{24, 23, 23}));
  EXPECT_NE(brain->atcFlags & DigitalBrain::kAreaBit3Entered, 0u);
  // The second entry into a FAC area is no call either.
  EXPECT_TRUE(brain->fac.empty());
}

TEST_F(AdvanceTest, CloseAirSupportChecksInAtTheSecondOrThirdCountedWaypoint) {
  VuEntity* fac = Airborne();
  const struct {
    int mission;
    std::vector<std::pair<int, uint32_t>> route;
    int checkInAt;  // the advance (1-based) that checks in, 0 never
  } rows[] = {
      {20, {{0, 0}, {9, 0}, {14, 0}, {15, 0}, {0, 0}}, 2},           // OnCallCAS: the second
      {20, {{0, 0}, {9, 0}, {14, 0x2}, {15, 0}, {0, 0}}, 3},         // flag bit 1 is not counted
      {22, {{0, 0}, {9, 0}, {14, 0}, {15, 0}, {0, 0}}, 0},           // no package FAC: nothing
  };
  for (const auto& row : rows) {
    RouteBrain* brain = Route(row.route, row.mission);
    brain->nearestFac = fac;
    int at = 0;
    // The loop stops at the first message, so the checks below see the state right after the
    // check-in.
    for (int advance = 1; advance <= 4 && at == 0; ++advance) {
      brain->SelectNextWaypoint();
      if (!brain->fac.empty()) at = advance;
    }
    EXPECT_EQ(at, row.checkInAt) << row.mission;
    if (at != 0) {
      ASSERT_EQ(brain->fac.size(), 1u);
      EXPECT_EQ(brain->fac[0].code, 0u);
      EXPECT_EQ(brain->fac[0].about, fac);
      EXPECT_FLOAT_EQ(brain->fac[0].delay, 0.0f);
      // The check-in also starts a wait: the next check of the controller is due 30 s later.
      EXPECT_EQ(brain->facCheckTime, Now() + 30000);
    }
  }
}

TEST_F(AdvanceTest, TheSameFacTwiceSendsNothingAndANewOneChecksOutTheOldFirst) {
  VuEntity* first = Airborne();
  VuEntity* second = Airborne();
  RouteBrain* brain = Route({{0, 0}, {9, 0}, {14, 0}, {15, 0}, {16, 0}}, 20);
  brain->nearestFac = first;
  brain->facAircraft = first;  // the FAC's answer took it
  brain->SelectNextWaypoint();
  brain->SelectNextWaypoint();
  EXPECT_TRUE(brain->fac.empty());
  // The two advances above used up the count, so it is put back to one and the next advance is
  // again the second counted point.
  brain->casWaypointCount = 1;
  brain->nearestFac = second;
  brain->SelectNextWaypoint();
  ASSERT_EQ(brain->fac.size(), 2u);
  // The old controller gets code 2 before the new one gets code 0, and the new one's message is
  // delayed by 10000 so that it follows the other.
  EXPECT_EQ(brain->fac[0].about, first);
  EXPECT_EQ(brain->fac[0].code, 2u);
  EXPECT_EQ(brain->fac[1].about, second);
  EXPECT_EQ(brain->fac[1].code, 0u);
  EXPECT_FLOAT_EQ(brain->fac[1].delay, 10000.0f);
}

TEST_F(AdvanceTest, TheLeadOrdersAFormationChangeOnlyWhenTheWaypointsFormationChanges) {
  // The ids 1 and 3 differ from their places 0 and 1 in the table. That matters below: a command
  // carries the id, while formationType holds the place.
  gFormationData.positions = {{{1, 0.0f, 0.0f, 1.0f}}, {{3, 0.0f, 0.0f, 1.0f}}};
  gFormationData.elementPositions = {{1, 0.0f, 0.0f, 1.0f}, {3, 0.0f, 0.0f, 1.0f}};
  RouteBrain* brain = Route({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  brain->numMembers = 4;
  const int formations[] = {1, 3, 3, 1};
  for (int i = 0; i < 4; ++i) brain->Self()->GetWaypoint(i + 1)->SetWPFormation(static_cast<uint8_t>(formations[i]));
  // The formation in force equals that of the first point. The three advances then see 3, 3 and 1:
  // the first and the last are changes and give a command, the middle one does not.
  brain->waypointFormation = 1;
  for (int i = 0; i < 3; ++i) brain->SelectNextWaypoint();
  ASSERT_EQ(brain->commands.size(), 2u);
  EXPECT_EQ(brain->commands[0].command, 3u);
  EXPECT_EQ(brain->commands[0].extent, 2);
  EXPECT_EQ(brain->commands[1].command, 1u);
  // Back on id 1, which is entry 0 of the table.
  EXPECT_EQ(brain->formationType, 0);
  // A wingman never orders one.
  RouteBrain* wing = Route({{0, 0}, {0, 0}});
  wing->numMembers = 4;
  wing->flightPosition = 1;
  // The next point has another formation, which would make a lead give an order, so the empty list
  // comes from the flight position.
  wing->Self()->GetWaypoint(2)->SetWPFormation(3);
  wing->SelectNextWaypoint();
  EXPECT_TRUE(wing->commands.empty());
}

TEST_F(AdvanceTest, ALandingStatusSkipsToTheLandingWaypoint) {
  RouteBrain* brain = Route({{0, 0}, {0, 0}, {0, 0}, {7, 0}, {0, 0}});
  // With status 3 the brain goes straight from the first point to index 3, passing over the two
  // plain points between.
  brain->atcStatus = 3;
  brain->FollowWaypoints();
  EXPECT_EQ(Position(brain), 3);
}

TEST_F(AdvanceTest, WithoutAWaypointTheBrainHeadsForItsLandingWaypointOrLoiters) {
  RouteBrain* home = Route({{0, 0}, {7, 0}});
  home->Self()->curWaypoint = nullptr;
  home->nextMode = NoMode;
  home->FollowWaypoints();
  EXPECT_EQ(Position(home), 1);
  EXPECT_TRUE(home->returningToBase);
  EXPECT_EQ(home->nextMode, RTBMode);

  RouteBrain* lost = Route({{0, 0}, {0, 0}});
  lost->Self()->curWaypoint = nullptr;
  lost->nextMode = NoMode;
  lost->FollowWaypoints();
  EXPECT_EQ(lost->Self()->curWaypoint, nullptr);
  // Without a landing point on the route there is nothing to select, so the waypoint stays null
  // and the brain falls back to loitering.
  EXPECT_EQ(lost->nextMode, LoiterMode);
}

TEST_F(AdvanceTest, AWingmanFollowsItsLeadOncePerLatch) {
  RouteBrain* lead = Route({{0, 0}, {0, 0}});
  RouteBrain* wing = Route({{2, 0}, {0, 0}});
  wing->SetLead(lead->Self());
  wing->flightPosition = 1;
  wing->FollowWaypoints();
  EXPECT_TRUE(wing->followWord);
  // The word is a one-time signal that a reader clears; the latch remembers that it was given. The
  // second call must therefore not raise it again, although the lead still flies.
  wing->followWord = false;  // the wingman checks took it
  wing->FollowWaypoints();
  EXPECT_FALSE(wing->followWord);
  // The lead back on the ground: word and latch cleared, and the wingman waits at its waypoint.
  lead->Self()->SetFlagNoDirty(SimFlag::onGround);
  wing->takeoffPhase = 1;
  wing->nextMode = NoMode;
  wing->FollowWaypoints();
  EXPECT_FALSE(wing->followWord);
  // Clearing the latch as well lets the word be raised again once the lead is airborne, as the
  // call after UnSetFlagNoDirty shows.
  EXPECT_FALSE(wing->followLatch);
  EXPECT_EQ(wing->nextMode, LoiterMode);
  lead->Self()->UnSetFlagNoDirty(SimFlag::onGround);
  wing->FollowWaypoints();
  EXPECT_TRUE(wing->followWord);
  // A tower status clears it.
  wing->atcStatus = 25;
  wing->FollowWaypoints();
  EXPECT_FALSE(wing->followWord);
}

TEST_F(AdvanceTest, ARefuellingWaypointAsksForFuelOnceWithinRange) {
  RouteBrain* brain = Route({{4, 0}, {0, 0}});
  AircraftClass* a = brain->Self();
  a->theAirframe->modelKind = AirframeClass::kSimpleModel;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  a->curWaypoint->GetLocation(&x, &y, &z);
  // One nautical mile outside the configured range and later one inside it, so the test follows
  // the setting whatever its value.
  a->SetPosition(x - (g_fAIRefuelRange + 1.0f) * kNm, y, z);
  brain->FollowWaypoints();
  EXPECT_EQ(brain->tankerRequests, 0);
  a->SetPosition(x - (g_fAIRefuelRange - 1.0f) * kNm, y, z);
  brain->FollowWaypoints();
  brain->FollowWaypoints();
  EXPECT_EQ(brain->tankerRequests, 1);
  // takeoffPhase 1 records that the request was made, and the second call inside the range sends
  // no other.
  EXPECT_EQ(brain->takeoffPhase, 1);
}

TEST_F(AdvanceTest, AFacTargetRequestGoesOutWhenDueOnACloseAirSupportWaypoint) {
  RouteBrain* brain = Route({{9, 0}, {0, 0}});
  VuEntity* fac = Airborne();
  brain->facAircraft = fac;
  // One millisecond past due. After sending, the time is set to 0, which stands for no request
  // pending, so the second call stays silent.
  brain->facTargetRequestTime = Now() - 1;
  brain->FollowWaypoints();
  ASSERT_EQ(brain->fac.size(), 1u);
  EXPECT_EQ(brain->fac[0].code, 12u);
  EXPECT_EQ(brain->fac[0].about, fac);
  EXPECT_EQ(brain->facTargetRequestTime, 0u);
  brain->FollowWaypoints();
  EXPECT_EQ(brain->fac.size(), 1u);
}

// The program's aircraft reach the element lead's check through their own brain and controls step.
TEST_F(AdvanceTest, TheControlsStepRunsTheElementLeadsCheck) {
  gFormationData.positions = {{{1, 0.0f, 0.0f, 1000.0f}, {1, 0.5f, 0.0f, 1000.0f}}};
  gFormationData.elementPositions = {{1, 1.0f, 0.0f, 1000.0f}};
  FlightClass* flight = NewFlight(1);
  AircraftClass* lead = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  lead->theAirframe->sigma = 0.0f;
  const float a = 0.5f, r = 2000.0f;
  AircraftClass* wing = Member(flight, 1, -3000.0f, 0.0f, -10000.0f);
  // The element lead is placed exactly in its slot: 2 * 1000 ft at 0.5 radians from a lead whose
  // track angle is 0, and 200 ft above it for position 2.
  AircraftClass* element = Member(flight, 2, r * std::cos(a), r * std::sin(a), -10200.0f);
  AircraftClass* elementWing = Member(flight, 3, -6000.0f, 0.0f, -10000.0f);
  flight->SetComponentList(new VuLinkedList("vehicles"));
  for (AircraftClass* member : {elementWing, element, wing, lead}) flight->GetComponentList()->Insert(member);
  // This is the brain the aircraft was created with, not a RouteBrain. It must not be in position
  // beforehand, or Exec could pass without running the check.
  auto* brain = dynamic_cast<DigitalBrain*>(element->theBrain.get());
  ASSERT_NE(brain, nullptr);
  ASSERT_FALSE(brain->inPosition);
  element->Exec();
  EXPECT_TRUE(brain->inPosition);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// The mode code of the closed loop: the lead flies its route, the wingmen their slots.
class RouteFlyer : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  // The overrides down to PlanRoute switch off target work and planning, so that what moves the
  // aircraft is the route and formation code.
  void Actions() override {}
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
  void PlanRoute() override {}
  // Keeps the slot point for the distance measurement. No closing speed is commanded here, so the
  // wingmen may lag behind their slots.
  void InPositionCheck(float x, float y, float z) override { slot = {x, y, z}; }
  std::array<float, 3> slot{};
  // Replaces the mode choice: whatever mode is set, position 0 flies the route and the others
  // follow the lead.
  void RunMode() override {
    if (flightPosition == 0) {
      FollowWaypoints();
    } else {
      FollowLead();
    }
  }
};

// Rolling hills up to 3000 ft: the terrain the closed loop flies over.
float Hills(float x, float y) { return -1500.0f - 1500.0f * std::sin(x * 0.00011f) * std::cos(y * 0.00009f); }

class RouteClosedLoopTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    // The data loaded before is freed first, so that the sample fighter is the single set the test
    // flies with; the count below confirms it.
    FreeAeroData();
    aero_.MountSampleFighter();
    LoadAeroData();
    ASSERT_EQ(AeroDataSetCount(), 1);
    // Frames of 20 ms must agree with the 20 ms by which the test moves the clock, or the flight
    // would run faster or slower than its planned times.
    SimDriverClass::SetFrameTiming(20, 1);
    SimHooks hooks = CurrentSimHooks();
    // The hills swing between 0 and 3000 ft and repeat about every 57000 ft along x, so the route
    // crosses several rises. The base TearDown puts the saved hooks back.
    hooks.groundLevel = &Hills;
    hooks.groundType = [](float, float) { return 0; };
    SetSimHooks(hooks);
  }
  AircraftClass* Fighter(FlightClass* flight, int slot, float x, float y, float z, WayPointClass* route) {
    AircraftClass* a = Member(flight, slot, x, y, z, route);
    a->SetPosition(x, y, z);
    a->theAirframe->AddFuel(4000.0f);
    // The engine needs fuel and no flameout before the hot start, so these steps come first.
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    auto brain = std::make_unique<RouteFlyer>(a, a->theAirframe.get());
    // The full model flies an order's modes.
    brain->curMode = brain->lastMode = WingyMode;
    brain->orderActive = true;
    brain->cornerSpeed = 420.0f;
    // The route flyer replaces the aircraft's own brain, so Exec runs it in the normal frame.
    a->theBrain = std::move(brain);
    return a;
  }
};

// A flight lead flies a six-waypoint route at its planned times over the hills, and no member of
// the four-ship comes below its minimum height over the terrain under it.
TEST_F(RouteClosedLoopTest, AFourShipFliesItsRouteOnTime) {
  const std::string sample = std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/brain/formdat.fil";
  {
    const std::unique_ptr<SimlibFile> file(SimlibFile::Open(sample.c_str(), SimlibFlag::read));
    ASSERT_NE(file, nullptr);
    std::string error;
    ASSERT_TRUE(gFormationData.Read(*file, &error)) << error;
  }
  // Six waypoints 8 nm apart on a zig-zag to the north-east, timed at 400 kt true.
  const float legs[6][2] = {{8, 0}, {14, 5}, {20, 0}, {26, 6}, {32, 0}, {38, 6}};
  VU_TIME time = Now();
  float px = 0.0f, py = 0.0f;
  WayPointClass* first = nullptr;
  WayPointClass* last = nullptr;
  for (const auto& leg : legs) {
    const float x = leg[0] * kNm, y = leg[1] * kNm;
    // The first leg of 8 nm is 48610 ft; at 400 * 1.687836 = 675 ft/s it takes 72 s. Arrival and
    // departure get the same time, so no waiting is planned at a point.
    time += static_cast<VU_TIME>(std::hypot(x - px, y - py) / (400.0f * 1.687836f) * 1000.0f);
    auto* w = Waypoint(x, y, -12000.0f, time, time);
    if (last == nullptr) {
      first = w;
    } else {
      last->SetNextWP(w);
    }
    last = w;
    px = x, py = y;
  }
  std::vector<VU_TIME> arrivals;
  // The planned times are copied before the flight, so the comparison does not depend on what the
  // brain does to the waypoints on the way.
  for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) arrivals.push_back(w->GetWPArrivalTime());
  FlightClass* flight = NewFlight(1);
  std::vector<AircraftClass*> members;
  members.push_back(Fighter(flight, 0, 0.0f, 0.0f, -12000.0f, first));
  for (int slot = 1; slot < 4; ++slot) {
    // Each wingman gets its own copy of the route, so no two aircraft share waypoint objects.
    members.push_back(Fighter(flight, slot, -2000.0f * slot, 3000.0f * slot, -12000.0f, CopyRoute(first)));
  }
  flight->SetComponentList(new VuLinkedList("vehicles"));
  for (auto it = members.rbegin(); it != members.rend(); ++it) flight->GetComponentList()->Insert(*it);
  AircraftClass* lead = members[0];
  lead->curWaypoint = lead->firstWaypoint;
  auto* leadBrain = static_cast<DigitalBrain*>(lead->theBrain.get());
  // Equal to the formation of the waypoints, so the lead orders no formation change on the way.
  leadBrain->waypointFormation = 0;
  for (AircraftClass* a : members) a->SetKias(400.0f);

  std::vector<VU_TIME> reached;
  WayPointClass* current = lead->curWaypoint;
  float lowest = 1.0e9f, worstSlot = 0.0f;
  const float minimum = lead->theAirframe->auxaeroData->AiMinAltitude;
  // 50 frames a second for 600 s is the upper bound; the planned route takes about 442 s. The loop
  // ends earlier once all six points are passed.
  for (int frame = 0; frame < 50 * 600 && reached.size() < arrivals.size(); ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    for (AircraftClass* a : members) a->Exec();
    // A change of waypoint counts as reaching the old one. The sixth change is the wrap from the
    // last point back to the first, so six points give six entries.
    if (lead->curWaypoint != current) {
      reached.push_back(Now());
      current = lead->curWaypoint;
    }
    for (AircraftClass* a : members) {
      const float x = static_cast<float>(a->XPos()), y = static_cast<float>(a->YPos());
      // Ground z minus aircraft z is the height over the terrain, positive above it. It is taken
      // for the four aircraft in each frame from the first on, so the climb into formation counts
      // too.
      lowest = std::min(lowest, Hills(x, y) - static_cast<float>(a->ZPos()));
      // The slot distance is measured after the lead's first waypoint, which leaves the wingmen
      // the first leg to form up.
      if (a != lead && !reached.empty()) {
        const auto& p = static_cast<RouteFlyer*>(a->theBrain.get())->slot;
        worstSlot = std::max(worstSlot, std::hypot(p[0] - x, p[1] - y));
      }
    }
  }
  // Stops here if a point was not reached in time, since the loop below pairs the two lists by
  // index.
  ASSERT_EQ(reached.size(), arrivals.size());
  int32_t latest = INT32_MIN;
  for (size_t i = 0; i < reached.size(); ++i) {
    // The unsigned difference is read as signed, so an early arrival is negative. The limit is
    // one-sided: up to 60 s late is accepted, and being early does not fail.
    const auto late = static_cast<int32_t>(reached[i] - arrivals[i]);
    EXPECT_LE(late, 60000) << "waypoint " << i + 1;
    latest = std::max(latest, late);
  }
  RecordProperty("latest", std::to_string(latest));
  // How far the wingmen stray from their slots (feet): the speed that closes on a slot is the
  // formation-position check's.
  RecordProperty("worstSlot", std::to_string(worstSlot));
  // The height limit is the fighter's own AiMinAltitude, the value on which the kick-up law works.
  EXPECT_GE(lowest, minimum);
  RecordProperty("lowest", std::to_string(lowest));
  // The members' brains hold each other's aircraft: let go before the world goes.
  for (AircraftClass* a : members) a->theBrain.reset();
}

}  // namespace
}  // namespace simtest

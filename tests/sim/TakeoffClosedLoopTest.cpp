// The departure flown on the sample fighter: created cold on its parking spot by the aircraft's own
// ground start (a take-off waypoint first), each frame it runs its brain (the take-off mode, a
// stand-in tower that clears each request at once) and steps its flight model. It runs the
// checklist, taxis, lines up, rolls, lifts off and climbs out; numpy reads the recorded series.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LandingTestSupport.h"
#include "TempFolder.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/airframe/AirframeWorld.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuRedBlackTree.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"

namespace simtest {
namespace {

constexpr uint8_t kTakeoffAction = 1;
constexpr int kFirstSpot = 7;  // the sample airbase's first parking spot of runway end 9

// The sample airbase's runway rectangle: 3000 ft along the east axis, 150 ft wide.
bool OnSampleRunway(VuEntity*, float x, float y) { return std::fabs(x) <= 75.0f && std::fabs(y) <= 1500.0f; }

// A tower that answers each request on the spot.
class ClearingBrain : public LandingBrain {
 public:
  using LandingBrain::LandingBrain;
  uint32_t clock = 0;
  uint32_t firstWaypoint = 0;
  uint32_t TakeoffClock() override { return clock; }
  uint32_t FirstWaypointTime() override { return firstWaypoint; }
  void ResetCockpitButtons() override {}
  bool IsNight() override { return false; }
  AircraftClass* FlightMember(int slot) const override {
    return slot >= 0 && slot < 4 ? members[static_cast<size_t>(slot)] : nullptr;
  }
  std::array<AircraftClass*, 4> members{};
  // The roll heads 2500 ft down the runway from its runway point, on the centre line.
  int TowerRunwayPt(int, float* x, float* y) override {
    const int point = GetPointHeaderFirstPoint(rwIndex);
    const PointData& p = gClassTables.points[static_cast<size_t>(point)];
    *x = p.offsetNorth, *y = p.offsetEast;
    const float h = static_cast<float>(GetPointHeader(rwIndex)->heading) * 0.01745329f;
    *x += 2500.0f * std::cos(h), *y += 2500.0f * std::sin(h);
    return point;
  }
  // With modes, the brain's own choice of mode runs (the route takes over after the climb-out).
  bool modes = false;
  void Actions() override {
    if (modes) DigitalBrain::Actions();
  }
  // With seesGround, the aircraft standing within 60 ft of the place (the other member of the
  // flight) is found there, as the airbase's ground search would.
  bool seesGround = false;
  SimBaseClass* AircraftAtPoint(float x, float y, bool moving) override {
    if (!seesGround) return LandingBrain::AircraftAtPoint(x, y, moving);
    for (SimBaseClass* object : ground) {
      if (object->OnGround() && std::hypot(object->XPos() - x, object->YPos() - y) < 60.0) return object;
    }
    return nullptr;
  }
  void SendAtcRequest(VuEntity* to, int status) override {
    LandingBrain::SendAtcRequest(to, status);
    if (status == AtcStatus::tReqTaxi) atcStatus = AtcStatus::tTaxi;
    if (status == AtcStatus::mAnyReqTakeRunway) moreFlags |= kTakeRunwayAnswer;
    if (status == AtcStatus::mAmINext || status == AtcStatus::tReqTakeoff) atcFlags |= kClearedOntoRunway | kMayRoll;
  }
};

class TakeoffClosedLoopTest : public LandingTest {
 protected:
  void SetUp() override {
    LandingTest::SetUp();
    FreeAeroData();
    aero_.MountSampleFighter();
    LoadAeroData();
    ASSERT_EQ(AeroDataSetCount(), 1);
    SimDriverClass::SetFrameTiming(20, 1);
    const ProgramFolders saved = gFolders;
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
    ClassTables sample;
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", sample, &problem)) << problem.message << ": " << problem.detail;
    gFolders = saved;
    gClassTables.pointHeaders = sample.pointHeaders;
    gClassTables.points = sample.points;
    savedWorld_ = CurrentAirframeWorldHooks();
    AirframeWorldHooks world = savedWorld_;
    world.onRunway = &OnSampleRunway;
    SetAirframeWorldHooks(world);
    // The airframe finds the airbase under it by position.
    InitObjectiveProximityList();
    if (ObjProxList->Find(airbase_->Id()) == nullptr) ObjProxList->Insert(airbase_);
    savedRealistic_ = IsRealisticAvionics();
    SetRealisticAvionics(true);  // computer pilots start cold
  }
  void TearDown() override {
    DisposeObjectiveProximityList();
    SetRealisticAvionics(savedRealistic_);
    SetAirframeWorldHooks(savedWorld_);
    LandingTest::TearDown();
  }
  AirframeWorldHooks savedWorld_;
  bool savedRealistic_ = false;
  // A cold fighter created on the spot, its take-off waypoint there and its first waypoint 5 nm
  // north at 3000 ft.
  // With a take-off time (campaign clock) far enough ahead, the aircraft's own hot start leaves it
  // cold.
  AircraftClass* OnTheSpot(float x, float y, uint32_t takeoffTime = 0) {
    WayPointClass* takeoff = Waypoint(x, y, 0.0f, takeoffTime, takeoffTime, kTakeoffAction);
    WayPointClass* first = Waypoint(30000.0f, 0.0f, -3000.0f, 0, 0, 0);
    takeoff->SetNextWP(first);
    const SimInitData data = StartData(x, y, 0.0f, takeoff);
    AircraftClass* a = NewAircraft(1, &data);
    a->SetCountry(1);
    a->theAirframe->AddFuel(4000.0f);
    return a;
  }
  void SpotPosition(int point, float* x, float* y) {
    const PointData& p = gClassTables.points[static_cast<size_t>(point)];
    *x = p.offsetNorth, *y = p.offsetEast;
  }
  ClearingBrain* BrainOn(AircraftClass* a, int spot) {
    auto brain = std::make_unique<ClearingBrain>(a, a->theAirframe.get());
    ClearingBrain* raw = brain.get();
    raw->airbaseId = airbase_->Id();
    raw->curMode = raw->lastMode = TakeoffMode;
    raw->rwIndex = 1;
    raw->taxiHeader = 1;
    raw->curTaxiPoint = spot;
    raw->parkingPoint = spot;
    a->theBrain = std::move(brain);
    return raw;
  }
};

// The lead of a two-ship, its wingman parked on the next spot (the wingman's own departure is left
// out: it holds its spot in status 28).
TEST_F(TakeoffClosedLoopTest, AColdLeadRunsTheChecklistTaxisPastItsWingmanLinesUpAndClimbsOut) {
  float sx = 0.0f, sy = 0.0f;
  SpotPosition(kFirstSpot + 1, &sx, &sy);
  AircraftClass* wingman = OnTheSpot(sx, sy);
  SpotPosition(kFirstSpot, &sx, &sy);
  AircraftClass* a = OnTheSpot(sx, sy);
  ASSERT_FALSE(a->theAirframe->IsSet(AirframeClass::InAir));
  ClearingBrain* brain = BrainOn(a, kFirstSpot);
  brain->firstWaypoint = gSimElapsedMs.load() + 1200000;  // 20 minutes: room for the whole checklist
  brain->members = {a, wingman, nullptr, nullptr};
  brain->ground = {wingman};
  const uint32_t start = gSimElapsedMs.load();
  uint32_t checklistDone = 0;
  float lineUpHeading = -1.0f;
  std::ostringstream series;
  for (int frame = 0; frame < 50 * 1500 && !(brain->atcStatus == AtcStatus::noATC && !a->OnGround()); ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    brain->clock = gSimElapsedMs.load();
    const int before = brain->atcStatus;
    a->Exec();
    if (checklistDone == 0 && (brain->atcFlags & DigitalBrain::kPreflightDone) != 0) {
      checklistDone = gSimElapsedMs.load() - start;
    }
    if (before != AtcStatus::tTakeoff && brain->atcStatus == AtcStatus::tTakeoff) lineUpHeading = a->Yaw() * 57.29578f;
    series << frame * 0.02f << ',' << brain->atcStatus << ',' << a->XPos() << ',' << a->YPos() << ',' << -a->ZPos()
           << ',' << (a->OnGround() ? 1 : 0) << ',' << wingman->XPos() << ',' << wingman->YPos() << '\n';
  }
  // The checklist's pauses, less those of entries the ground start left with nothing to do, and the
  // engine's spool-up.
  EXPECT_GE(checklistDone, 485000u);
  EXPECT_LE(checklistDone, 567000u);
  EXPECT_NEAR(lineUpHeading, 90.0f, 5.0f);
  EXPECT_EQ(brain->atcStatus, AtcStatus::noATC);
  EXPECT_FALSE(a->OnGround());
  TempFolder folder;
  const std::string table = folder.Path() + "/departure.csv";
  std::ofstream(table) << series.str();
  const std::string script = folder.Path() + "/check.py";
  std::ofstream(script) << R"(
import sys, numpy as np
t, status, x, y, h, ground, wx, wy = np.loadtxt(sys.argv[1], delimiter=',', unpack=True)
moving = ground == 1
gap = np.hypot(x - wx, y - wy)[moving]
air = ground == 0
# Lift-off on the runway (150 ft wide, 3000 ft along the east axis), then the climb-out to its end.
ok = gap.min() >= 20.0 and abs(x[air][0]) < 75.0 and -1500.0 < y[air][0] < 1500.0 and h.max() > 500.0
print('closest %.1f ft on the ground, lift-off at %.1f s at (%.0f, %.0f), top %.0f ft' %
      (gap.min(), t[air][0], x[air][0], y[air][0], h.max()), file=sys.stdout if ok else sys.stderr)
sys.exit(0 if ok else 1)
)";
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + script + " " + table);
  RecordProperty("departure", result);
}

// A cold two-ship on neighbouring spots, both members flown by their brains: each runs the
// checklist, the wingman follows its lead out, both line up, roll one after the other (the
// stand-in tower allows no pair take-off), climb out and reach the first waypoint.
TEST_F(TakeoffClosedLoopTest, AColdTwoShipRunsTheChecklistTaxisApartTakesOffAndReachesItsFirstWaypoint) {
  float sx = 0.0f, sy = 0.0f;
  const uint32_t takeoffTime = static_cast<uint32_t>(TheCampaign.CurrentTime.load()) + 1200000;
  SpotPosition(kFirstSpot, &sx, &sy);
  AircraftClass* lead = OnTheSpot(sx, sy, takeoffTime);
  SpotPosition(kFirstSpot + 1, &sx, &sy);
  AircraftClass* wing = OnTheSpot(sx, sy, takeoffTime);
  std::array<AircraftClass*, 2> planes = {lead, wing};
  std::array<ClearingBrain*, 2> brains = {BrainOn(lead, kFirstSpot), BrainOn(wing, kFirstSpot + 1)};
  const uint32_t start = gSimElapsedMs.load();
  for (int i = 0; i < 2; ++i) {
    // The decision is taken each frame: the checklist must end 537 s before the take-off time.
    brains[i]->firstWaypoint = start + 1200000;
    brains[i]->members = {lead, wing, nullptr, nullptr};
    brains[i]->ground = {planes[1 - i]};
    brains[i]->seesGround = true;
    brains[i]->modes = true;
    brains[i]->flightPosition = i;
    brains[i]->SetLead(lead);
  }
  constexpr int kEngineEntry = 5;
  std::array<uint32_t, 2> checklistDone{}, reached{}, engineFrom{}, engineTo{};
  std::array<float, 2> lineUp = {-1.0f, -1.0f};
  std::ostringstream series;
  const auto nearFirstWaypoint = [](const AircraftClass* a) {
    return std::hypot(a->XPos() - 30000.0, a->YPos()) < 6000.0;
  };
  for (int frame = 0; frame < 50 * 1800 && (reached[0] == 0 || reached[1] == 0); ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    for (int i = 0; i < 2; ++i) {
      brains[i]->clock = gSimElapsedMs.load();
      const int before = brains[i]->atcStatus;
      planes[i]->Exec();
      const uint32_t t = gSimElapsedMs.load() - start;
      if (checklistDone[i] == 0 && (brains[i]->atcFlags & DigitalBrain::kPreflightDone) != 0) checklistDone[i] = t;
      if (engineFrom[i] == 0 && brains[i]->preflightStep == kEngineEntry) engineFrom[i] = t;
      if (engineTo[i] == 0 && brains[i]->preflightStep == kEngineEntry + 1) engineTo[i] = t;
      if (before != AtcStatus::tTakeoff && brains[i]->atcStatus == AtcStatus::tTakeoff) {
        lineUp[i] = planes[i]->Yaw() * 57.29578f;
      }
      if (reached[i] == 0 && !planes[i]->OnGround() && nearFirstWaypoint(planes[i])) reached[i] = t;
    }
    if (frame % 5 == 0) {
      series << frame * 0.02f;
      for (int i = 0; i < 2; ++i) {
        series << ',' << planes[i]->XPos() << ',' << planes[i]->YPos() << ',' << (planes[i]->OnGround() ? 1 : 0);
      }
      series << '\n';
    }
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The checklist's pauses (537 s, less those of the entries that never pause and of those the
    // ground start left with nothing to do) and the engine's spool-up, which holds the checklist
    // from the jet fuel starter to 0.69 of full speed.
    const uint32_t spoolUp = engineTo[i] - engineFrom[i];
    EXPECT_GT(spoolUp, 10000u);
    EXPECT_LT(spoolUp, 120000u);
    EXPECT_GE(checklistDone[i] - spoolUp, 507000u);
    EXPECT_LE(checklistDone[i] - spoolUp, 537000u);
    RecordProperty(i == 0 ? "lead_checklist_ms" : "wing_checklist_ms", static_cast<int>(checklistDone[i]));
    RecordProperty(i == 0 ? "lead_spool_up_ms" : "wing_spool_up_ms", static_cast<int>(spoolUp));
    EXPECT_NEAR(lineUp[i], 90.0f, 5.0f);
    EXPECT_NE(reached[i], 0u);
  }
  EXPECT_LT(reached[0], reached[1]);
  TempFolder folder;
  const std::string table = folder.Path() + "/pair.csv";
  std::ofstream(table) << series.str();
  const std::string script = folder.Path() + "/check.py";
  std::ofstream(script) << R"(
import sys, numpy as np
t, x0, y0, g0, x1, y1, g1 = np.loadtxt(sys.argv[1], delimiter=',', unpack=True)
both = (g0 == 1) & (g1 == 1)
gap = np.hypot(x0 - x1, y0 - y1)[both]
up0, up1 = np.argmax(g0 == 0), np.argmax(g1 == 0)
ok = gap.min() >= 20.0 and (g0 == 0).any() and (g1 == 0).any() and up0 < up1
for x, y, up in ((x0, y0, up0), (x1, y1, up1)):
    ok = ok and abs(x[up]) < 75.0 and -1500.0 < y[up] < 1500.0
print('closest %.1f ft on the ground, lift-offs at %.1f s and %.1f s' % (gap.min(), t[up0], t[up1]),
      file=sys.stdout if ok else sys.stderr)
sys.exit(0 if ok else 1)
)";
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + script + " " + table);
  RecordProperty("pair", result);
}

// A position answer moves a parked aircraft: it stays at the new place when its airframe steps.
TEST_F(TakeoffClosedLoopTest, APositionAnswerMovesAParkedAircraftForGood) {
  float sx = 0.0f, sy = 0.0f;
  SpotPosition(kFirstSpot, &sx, &sy);
  AircraftClass* a = OnTheSpot(sx, sy);
  ClearingBrain* brain = BrainOn(a, kFirstSpot);
  brain->firstWaypoint = gSimElapsedMs.load() + 3600000;  // an hour away: it waits on its spot
  const SimMessageHooks saved = CurrentSimMessageHooks();
  SimMessageHooks hooks = saved;
  AddAircraftMessageHooks(hooks);
  SetSimMessageHooks(hooks);
  msghook::SetAirframePosition(a, sx - 300.0f, sy + 200.0f, static_cast<float>(a->theAirframe->z), 0.0f);
  SetSimMessageHooks(saved);
  for (int frame = 0; frame < 50; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    brain->clock = gSimElapsedMs.load();
    a->Exec();
  }
  EXPECT_NEAR(a->XPos(), sx - 300.0f, 1.0f);
  EXPECT_NEAR(a->YPos(), sy + 200.0f, 1.0f);
}

}  // namespace
}  // namespace simtest

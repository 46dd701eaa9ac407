// The aircraft: its start values, Init's rules for the flight plan, the start heading and speed,
// the sensors and the brain, and Exec's order and its per-frame rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"

namespace simtest {
namespace {

// A null record makes NewAircraft skip Init, so these are the constructor's values alone. Init
// changes several of them for a brain-flown aircraft: the next test finds mainPower at
// kMainPowerMain and brainReactionMs[0] at 2500 instead of 500.
TEST_F(AircraftTest, ConstructionSetsTheStartValues) {
  AircraftClass* a = NewAircraft(1, nullptr);
  EXPECT_EQ(a->isDigital, 1);
  EXPECT_EQ(a->autopilotType, AircraftClass::kCombatAP);
  EXPECT_EQ(a->lastapType, 0);
  EXPECT_EQ(a->mainPower, 0);
  EXPECT_EQ(a->avtrSwitch, 4u);
  EXPECT_FLOAT_EQ(a->radarAltWarmup, 5.0f);
  EXPECT_FLOAT_EQ(a->ejectTimer, 1.0f);
  EXPECT_FLOAT_EQ(a->jettisonTimer, 1.0f);
  EXPECT_EQ(a->brainReactionMs[0], 500u);
  // The second reaction time has no fixed start value, so it is held to a span with both ends
  // allowed.
  EXPECT_GE(a->brainReactionMs[1], 1000u);
  EXPECT_LE(a->brainReactionMs[1], 4000u);
  // The cooldown is a float, and the remainder needs an integer. The accepted values are the
  // multiples of 60 from 7 x 60 = 420 to 15 x 60 = 900.
  const int pod = static_cast<int>(a->podCooldown);
  EXPECT_EQ(pod % 60, 0);
  EXPECT_GE(pod, 420);
  EXPECT_LE(pod, 900);
  // The three damage stages' margins, each drawn in its span; the current set is stage 1's with
  // its last two in tenths.
  const int low[3][4] = {{60, 60, 5, 18}, {91, 91, 11, 23}, {122, 122, 17, 28}};
  // Rows are stages and columns are margins, with both bounds inclusive. In each column the spans
  // of the three stages do not overlap (60 to 89, 91 to 120, 122 to 151 in the first), so two
  // stages stored in each other's place would fail.
  const int high[3][4] = {{89, 89, 9, 21}, {120, 120, 15, 26}, {151, 151, 21, 31}};
  for (int stage = 0; stage < 3; ++stage) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_GE(a->stageMargins[stage][i], low[stage][i]);
      EXPECT_LE(a->stageMargins[stage][i], high[stage][i]);
    }
  }
  // Stage 1 is row 0. Its third margin is a whole number from 5 to 9, so the current one comes out
  // between 0.5 and 0.9; dividing by 10.0f keeps the fraction that an integer division would drop.
  EXPECT_FLOAT_EQ(a->currentMargins[2], static_cast<float>(a->stageMargins[0][2]) / 10.0f);
  EXPECT_TRUE(a->HasPilot());
  EXPECT_TRUE(a->IsAirplane());
}

// Airborne runs the whole of Init on a record without waypoints and with StartData's default skill
// of 2. The checks go from the parts Init must create to the state it leaves in them, which
// depends on the aircraft being brain-flown (flag 1).
TEST_F(AircraftTest, InitStartsTheAirframeOfTheClassAndTheSystems) {
  AircraftClass* a = Airborne();
  ASSERT_NE(a->theAirframe, nullptr);
  const AirframeClass& af = *a->theAirframe;
  EXPECT_NE(af.aeroData, nullptr) << "the class data's airframe index names the loaded type";
  EXPECT_TRUE(af.IsSet(AirframeClass::ComputerFlown));
  EXPECT_EQ(af.modelKind, AirframeClass::kSimpleModel) << "a brain-flown aircraft flies the simplified model";
  EXPECT_NE(a->FCC, nullptr);
  EXPECT_NE(a->Sms, nullptr);
  EXPECT_NE(a->mFaults, nullptr);
  EXPECT_NE(a->theBrain, nullptr);
  EXPECT_NE(a->theInputs, nullptr);
  EXPECT_EQ(a->sensorOfInterest, SimVehicleClass::kRadarSOI);
  // Masked with the flag itself, so other bits in acFlags do not matter.
  EXPECT_EQ(a->acFlags & AircraftClass::kF16Type, AircraftClass::kF16Type) << "the class of subtype 7, specific 3";
  // The skill scales both reaction times.
  EXPECT_EQ(a->theBrain->skillLevel, 2);
  // At skill 2 the factor is 5: the constructor's 500 ms becomes 2500 ms.
  EXPECT_EQ(a->brainReactionMs[0], 500u * 5u);
  // The brain-flown aircraft is hot-started: main power, every switch, the generator's state.
  EXPECT_EQ(a->mainPower, AircraftClass::kMainPowerMain);
  EXPECT_EQ(a->currentPower, AircraftClass::kPowerMainGen);
  EXPECT_EQ(a->ewsMode, 2);
  // The low 24 bits must all be set; the mask leaves the upper eight out of the comparison.
  EXPECT_EQ(a->powerSwitches & 0xFFFFFF, 0xFFFFFFu);
  // Init's last steps reset the avionics state the hot start left.
  EXPECT_EQ(a->insFlags, 0x1u);
  // Checked after the power state on purpose: the power stays on while the charge is back at 0, so
  // the reset must follow the hot start and must not undo it.
  EXPECT_FLOAT_EQ(a->insCharge, 0.0f);
  EXPECT_EQ(a->insAlignStatus, 100);
  const int pod = static_cast<int>(a->podCooldown);
  EXPECT_GE(pod, 420);
  EXPECT_LE(pod, 900);
}

TEST_F(AircraftTest, AnAircraftGetsTheSensorsOfItsClassAndADefaultRadar) {
  // Taking the trace also empties it, so the positions found below belong to this aircraft's Init
  // and not to anything built before it.
  TakeNotBuiltYetTrace();
  AircraftClass* a = Airborne();
  // A warning receiver and an eye listed, no radar: a radar of type 1 follows them.
  EXPECT_EQ(a->SensorCount(), 3);
  const std::vector<std::string> trace = TakeNotBuiltYetTrace();
  // Gives the index of the name's first entry, or the trace's length when the name is absent.
  const auto at = [&](const char* name) { return std::find(trace.begin(), trace.end(), name) - trace.begin(); };
  EXPECT_LT(at("RwrClass"), at("VisualClass"));
  EXPECT_LT(at("VisualClass"), at("RadarClass"));
  // A kind the sensors do not know leaves its slot empty and is reported.
  gClassTables.vehicles[1].SensorType[1] = 9;
  LogCapture log;
  AircraftClass* b = Airborne();
  EXPECT_EQ(b->SensorCount(), 3);
  EXPECT_EQ(log.Count("Unhandled sensor type during Init"), 1) << log.Text();
  EXPECT_EQ(log.Count("line 840, Aircraft"), 1) << log.Text();
}

// Each row builds its own waypoints and aircraft, since a start record hands its waypoints over.
// The heading is atan2(dy, dx) in radians, so 0 points along x and a leg along y gives about
// 1.571.
TEST_F(AircraftTest, TheStartHeadingAndSpeedFollowTheFlightPlan) {
  struct Row {
    const char* what;
    int waypoints;       // 0 none, 1 one, 2 two
    int skip;            // the current waypoint's index
    uint32_t legMs;      // from the first waypoint's departure to the second's arrival
    float expectedSpeed; // negative: computed from the leg
  };
  // The two-waypoint legs are 30000 ft long. 60 s gives 500; 10 s would give 3000 but is too short
  // to count, so 0.7 stays; 3600 s gives about 8.3, which is raised to 200.
  const Row rows[] = {
      {"no waypoint", 0, 0, 0, 0.7f},
      {"a single waypoint aims from the start point", 1, 0, 0, 0.7f},
      {"the first waypoint moves on to the second", 2, 0, 60000, -1.0f},
      {"a leg of 10 s or less keeps the default", 2, 0, 10000, 0.7f},
      {"a slow leg is held to 200", 2, 1, 3600000, 200.0f},
  };
  for (const Row& row : rows) {
    WayPointClass* first = nullptr;
    if (row.waypoints >= 1) first = Waypoint(20000.0f, 20000.0f, -15000.0f, 100000, 100000);
    // The second waypoint lies 30000 ft further along y at the same x. Its arrival is counted from
    // the first one's departure at 100000 ms, so legMs is exactly the leg's flying time.
    if (row.waypoints == 2) first->SetNextWP(Waypoint(20000.0f, 50000.0f, -15000.0f, 100000 + row.legMs, 0));
    SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f, first);
    // Must be set before NewAircraft, which runs Init on the record at once.
    data.waypointsToSkip = row.skip;
    AircraftClass* a = NewAircraft(1, &data);
    const AirframeClass& af = *a->theAirframe;
    if (row.waypoints == 0) {
      EXPECT_FLOAT_EQ(af.initHeading, 0.0f) << row.what;
    } else if (row.waypoints == 1) {
      EXPECT_EQ(a->curWaypoint, first) << row.what;
      // From the start point (1000, 2000) to (20000, 20000) the differences are 19000 in x and
      // 18000 in y, a heading of about 0.758.
      EXPECT_NEAR(af.initHeading, std::atan2(18000.0f, 19000.0f), 1e-5f) << row.what;
    } else {
      // Both ways lead to the second waypoint: skip 0 starts on the first and moves on, skip 1
      // starts on the second. The heading is that of the leg between the waypoints, not of the
      // line from the start point.
      EXPECT_EQ(a->curWaypoint, first->GetNextWP()) << row.what;
      EXPECT_NEAR(af.initHeading, std::atan2(30000.0f, 0.0f), 1e-5f) << row.what;
    }
    // legMs / 1000 is an integer division into whole seconds, so 60000 gives 30000 / 60 = 500. A
    // row with a fixed speed does not reach the division, which matters for the rows whose leg is
    // 0.
    const float speed = row.expectedSpeed >= 0.0f ? row.expectedSpeed : 30000.0f / (row.legMs / 1000);
    EXPECT_FLOAT_EQ(af.initSpeed, speed) << row.what;
    // An air start is in the fault history, with the first waypoint's arrival.
    if (row.waypoints > 0) {
      // An assertion that ends the test, because the next lines index entry 0 and an empty history
      // has none.
      ASSERT_EQ(a->mFaults->History().size(), 1u) << row.what;
      EXPECT_EQ(a->mFaults->History()[0].code, SimFaults::kAirStartHistory);
      EXPECT_EQ(a->mFaults->History()[0].time, 100000u);
    }
  }
}

TEST_F(AircraftTest, LowWaypointsAreLiftedAboveTheTerrainOnce) {
  // Set before the aircraft is made, since Init asks for the terrain height. Heights are negative
  // upwards, so a waypoint at -300 is below this ground as it stands, and lifting it gives -1000 -
  // 300 = -1300.
  gHookLog.ground = -1000.0f;  // terrain 1000 ft above sea level
  WayPointClass* low = Waypoint(0.0f, 0.0f, -300.0f, 0, 0);
  WayPointClass* high = Waypoint(5000.0f, 0.0f, -9000.0f, 0, 0);
  low->SetNextWP(high);
  const SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f, low);
  AircraftClass* a = NewAircraft(1, &data);
  float x, y, z;
  low->GetLocation(&x, &y, &z);
  EXPECT_FLOAT_EQ(z, -1300.0f) << "300 ft is taken as height above the terrain";
  high->GetLocation(&x, &y, &z);
  EXPECT_FLOAT_EQ(z, -9000.0f);
  // Init again on the same flight plan (a regeneration): nothing is lifted twice.
  a->Init(&data);
  low->GetLocation(&x, &y, &z);
  EXPECT_FLOAT_EQ(z, -1300.0f);
}

TEST_F(AircraftTest, ARampStartStandsOnTheGroundAtTheStartPoint) {
  // The last argument is the waypoint's action; action 1 with this record makes Init take the
  // ground start instead of the air start.
  WayPointClass* takeoff = Waypoint(0.0f, 0.0f, 0.0f, 0, 0, 1);
  SimInitData data = StartData(500.0f, 600.0f, -20.0f, takeoff);
  // The heading must come from the record. Taken from the line between the start point (500, 600)
  // and the waypoint at the origin it would be about -2.27, so the two sources cannot be confused.
  data.heading = 1.2f;
  AircraftClass* a = NewAircraft(1, &data);
  const AirframeClass& af = *a->theAirframe;
  EXPECT_FALSE(af.IsSet(AirframeClass::InAir));
  EXPECT_TRUE(af.IsSet(AirframeClass::WeightOnWheels));
  EXPECT_TRUE(af.IsSet(AirframeClass::EngineHold));
  EXPECT_FLOAT_EQ(af.initHeading, 1.2f);
  EXPECT_FLOAT_EQ(af.initSpeed, 0.01f) << "a speed below 0.01 is held to 0.01";
  // The airframe's start height and the aircraft's position differ: initZ is 6 ft higher than the
  // record's -20, while the position checked below is measured from the terrain, which SetUp puts
  // at 0.
  EXPECT_FLOAT_EQ(af.initZ, -26.0f);
  EXPECT_TRUE(a->IsSetFlag(AircraftClass::kRampStart));
  EXPECT_TRUE((a->Status() & 0x1000) != 0) << "on the ground: the gear-down status bit";
  EXPECT_FLOAT_EQ(static_cast<float>(a->ZPos()), -5.0f) << "5 ft above the terrain";
}

// The byte is the power divided by 1.5 and multiplied by 255. It moves in steps, so small throttle
// changes leave the stored byte alone.
TEST_F(AircraftTest, SetPowerOutputSendsItsByteOnlyWhenItMovesByMoreThanSixteen) {
  AircraftClass* a = Airborne();
  a->SetPowerOutput(0.0f);
  // Read back instead of assumed to be 0, because the call above is itself bound by the rule that
  // small moves are not stored.
  const uint8_t start = a->SpecialData().powerLevelByte;
  // A power of about 0.094, which is byte 16: a move of exactly 16 is not enough.
  a->SetPowerOutput(16.0f / 255.0f * 1.5f);
  EXPECT_EQ(a->SpecialData().powerLevelByte, start);
  // The extra 0.001 keeps rounding from landing below 17: 0.101 / 1.5 x 255 is about 17.2, which
  // is stored as 17.
  a->SetPowerOutput(17.0f / 255.0f * 1.5f + 0.001f);
  EXPECT_EQ(a->SpecialData().powerLevelByte, 17);
  EXPECT_NEAR(a->PowerOutput(), 0.1f, 0.01f);
}

// Exec.

std::vector<std::string> Trace() { return TakeNotBuiltYetTrace(); }

// Whether the names appear in the trace in this order (others between them).
::testing::AssertionResult InOrder(const std::vector<std::string>& trace, const std::vector<std::string>& names) {
  // Each search starts where the last match ended, so one pass over the trace checks the order. An
  // empty list of names succeeds.
  auto at = trace.begin();
  for (const std::string& name : names) {
    at = std::find(at, trace.end(), name);
    if (at == trace.end()) return ::testing::AssertionFailure() << name << " missing or out of order";
    // Steps past the match, so a name listed twice needs two entries in the trace.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(AircraftTest, ExecRunsItsStepsInOrder) {
  AircraftClass* a = Airborne();
  // Drops what construction and Init wrote, leaving the frame's own entries.
  Trace();
  gSimElapsedMs += 50;
  // Without waypoints the aircraft heads along x, so one flown frame must raise x.
  const double x0 = a->theAirframe->x;
  EXPECT_TRUE(a->Exec());
  const std::vector<std::string> trace = Trace();
  // The flight model flew the frame.
  EXPECT_GT(a->theAirframe->x, x0);
  EXPECT_TRUE(InOrder(trace, {"DigitalBrain::FrameExec",
                              "DigitalBrain::CheckElementPosition", "DigitalBrain::SendFlightData",
                              "FireControlComputer::Exec",
                              "SMSClass::Exec"}));
  // On the combat autopilot the brain owns the target list: no rebuild, no sensor step.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "AircraftClass::SensorsExec"), 0);
  EXPECT_EQ(a->frameCounter, 1u);
  // Off it, the player's frame rebuilds the targets and runs his collision test before the
  // controls.
  AircraftClass* player = Airborne(0);
  // Airborne(0) has already run Init; the player's state and the autopilot setting are put on top
  // of it, and both must be in place before Exec chooses its path.
  MakePlayer(player);
  player->SetAutopilot(AircraftClass::kAPOff);
  Trace();
  const double playerX0 = player->theAirframe->x;
  player->Exec();
  EXPECT_TRUE(InOrder(Trace(), {"DigitalBrain::UpdatePlayerTaxiPoint", "DigitalBrain::UpdateFlightPosition"}));
  EXPECT_GT(player->theAirframe->x, playerX0);
}

TEST_F(AircraftTest, ARemoteAircraftOnlyFollowsItsOwner) {
  AircraftClass* a = Airborne();
  // Another session owns the aircraft from here on, so this machine must take its movement from
  // the entity's data and not compute it.
  a->ChangeOwner(VuSessionId(kRemote));
  Place(a, 3000.0, 4000.0, -8000.0, 0.5f, 0.0f, 0.0f, 400.0f);
  Trace();
  // A remote aircraft gives false and a dead one, further down, gives true although no step ran.
  // The result therefore does not tell whether a frame was flown.
  EXPECT_FALSE(a->Exec());
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "DigitalBrain::FrameExec"), 0);
  EXPECT_EQ(a->frameCounter, 0u);
  // The 400 given to Place has to reach the airframe's own speed although the flight model did not
  // run.
  EXPECT_NEAR(a->theAirframe->vt, 400.0f, 1e-3f);
  EXPECT_NEAR(a->GetVt(), 400.0f, 1e-3f) << "the aircraft publishes the speed it follows";
  // A dead aircraft does nothing.
  a->SetFlagNoDirty(SimFlag::dead);
  Trace();
  EXPECT_TRUE(a->Exec());
  EXPECT_TRUE(Trace().empty());
}

TEST_F(AircraftTest, EjectionNeedsTheCommandHeldForASecondAndLowG) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->SetAutopilot(AircraftClass::kAPOff);
  a->ejectRequest = 1;
  a->ejectTimer = 1.0f;
  int frames = 0;
  // The limit of 100 frames ends the loop if the ejection does not come.
  while (a->ejecting == 0 && frames < 100) {
    a->Exec();
    ++frames;
  }
  // At 0.05 s a frame, 20 frames take the timer from 1.0 to about 0, and the 21st takes it below.
  // The 22nd is allowed for because repeated float subtraction may leave a small positive rest.
  EXPECT_GE(frames, 21) << "the timer must run below 0 first";
  EXPECT_LE(frames, 22);
  EXPECT_FALSE(a->HasPilot());
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  // Refused at 0.95 G-load effect and above.
  AircraftClass* b = Airborne(0);
  MakePlayer(b);
  b->SetAutopilot(AircraftClass::kAPOff);
  // The load on the airframe and the accumulated G are raised together with the effect, so the
  // aircraft is in a hard turn throughout and not at 1 G with a high effect.
  b->gAccumulator = 400.0f;
  b->gLoadEffect = 1.0f;
  b->theAirframe->nzcgb = 9.0f;
  b->ejectRequest = 1;
  // The timer has already run out, so the G-load effect is what holds the ejection back during
  // these ten frames.
  b->ejectTimer = -1.0f;
  for (int i = 0; i < 10; ++i) b->Exec();
  EXPECT_EQ(b->ejecting, 0);
  EXPECT_TRUE(b->HasPilot());
}

TEST_F(AircraftTest, ABrainFlownAircraftKilledAtHalfStrengthEjectsForFiveVariants) {
  int ejected = 0;
  for (int variant = 0; variant < 8; ++variant) {
    AircraftClass* a = Airborne();
    // Strength -500 of 1000 is a ratio of -0.5. The aircraft is thus past zero by half its full
    // strength, and a single Exec decides whether the pilot leaves.
    a->SetStrength(-500.0f, 1000.0f);
    a->deathVariant = variant;
    a->Exec();
    // Variants 1, 3 and 7 keep the pilot on board; each variant gets a fresh aircraft, as an
    // ejection cannot be taken back.
    const bool expected = variant == 0 || variant == 2 || variant == 4 || variant == 5 || variant == 6;
    EXPECT_EQ(!a->HasPilot(), expected) << variant;
    ejected += a->HasPilot() ? 0 : 1;
  }
  EXPECT_EQ(ejected, 5);
}

TEST_F(AircraftTest, TheAutoSimEndOfASlowGroundedFlightWaitsUntilItHasFlown) {
  int ended = 0;
  // The hook is a lambda without captures, so it cannot reach the local count directly. It goes
  // through this static pointer, which is cleared at the end because the count dies with the test.
  static int* endedCount = nullptr;
  endedCount = &ended;
  // Starts from the hooks in force and replaces one, which keeps the rest of the fixture's hooks
  // working.
  SimHooks hooks = CurrentSimHooks();
  hooks.endFlight = [] { ++*endedCount; };
  SetSimHooks(hooks);
  const int autoSim = g_nAutoSIM;
  g_nAutoSIM = 1;
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->mainPower = AircraftClass::kMainPowerMain;
  a->theAirframe->fuel = 5000.0f;
  a->SetFlagNoDirty(SimFlag::onGround);
  a->theAirframe->vt = 10.0f;
  SimDriver.motionOn = 0;  // the flight model holds its speed
  a->Exec();
  EXPECT_EQ(ended, 0);
  // SetUp cleared this flag, so the first Exec saw an aircraft that had not flown yet. Nothing
  // else changes between the two calls, which makes the flag alone responsible for the end.
  gPlayerHasBeenAirborne = true;
  a->Exec();
  EXPECT_EQ(ended, 1);
  SimDriver.motionOn = 1;
  g_nAutoSIM = autoSim;
  endedCount = nullptr;
}

TEST_F(AircraftTest, PositionRecordsAreWrittenEverySixteenthFrame) {
  static int records = 0;
  // A static keeps its value when the test is repeated in the same process, so it is set to 0 on
  // each run.
  records = 0;
  SimHooks hooks = CurrentSimHooks();
  hooks.recording = [] { return true; };
  hooks.recordPosition = [](const SimRecordedPosition&) { ++records; };
  // With recording on, Exec may call the other recording hooks as well, so they get bodies that do
  // nothing.
  hooks.recordSwitch = [](float, int, VuEntity*, int, int) {};
  hooks.recordingTimeOffset = [] { return 0.0f; };
  SetSimHooks(hooks);
  AircraftClass* a = Airborne();
  // Any 64 frames in a row contain four sixteenth frames; with these numbers the multiples are 16,
  // 32, 48 and 64.
  for (uint32_t frame = 1; frame <= 64; ++frame) {
    gSimFrameCount = frame;
    a->Exec();
  }
  EXPECT_EQ(records, 4);
}

TEST_F(AircraftTest, TheFirstFrameLiftsABrainFlownAircraftAtRestOnWaterIntoTheAir) {
  SimHooks hooks = CurrentSimHooks();
  // Ground type 1 is water, here everywhere.
  hooks.groundType = [](float, float) { return 1; };
  SetSimHooks(hooks);
  SimDriver.motionOn = 0;  // the flight model leaves the speeds as the first frame sets them
  for (const int flag : {1, 0}) {
    const SimInitData data = StartData(1000.0f, 2000.0f, -2.0f);
    AircraftClass* a = NewAircraft(flag, &data);
    if (flag == 0) MakePlayer(a);
    // Set after Init, which gives the airframe its own start speed: the first frame must find the
    // aircraft at rest 2 ft above the water.
    a->theAirframe->vcas = 0.0f;
    a->theAirframe->z = -2.0f;
    a->Exec();
    const AirframeClass& af = *a->theAirframe;
    if (flag == 1) {
      // The height and speeds are checked as spans. The one for vt is the one for vcas moved up by
      // 117: 250 becomes 367 and 349 becomes 466.
      EXPECT_GE(-af.z, 301.0);
      EXPECT_LE(-af.z, 500.0);
      EXPECT_GE(af.vcas, 250.0f);
      EXPECT_LE(af.vcas, 349.0f);
      EXPECT_GE(af.vt, 367.0f);
      EXPECT_LE(af.vt, 466.0f);
      EXPECT_TRUE(af.IsSet(AirframeClass::InAir));
      EXPECT_FLOAT_EQ(af.gearPos, 0.0f);
    } else {
      EXPECT_NEAR(af.z, -2.0, 1e-3) << "the player's aircraft is left where it is";
    }
  }
  SimDriver.motionOn = 1;
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// The sample installation's fighter carries the class data Init reads.
TEST_F(AircraftTest, TheSampleFightersClassDataGiveItsStrengthSensorsAndAirframe) {
  // The object folder is global, so it is pointed at the sample data for this one read and put
  // back afterwards.
  const ProgramFolders saved = gFolders;
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
  ClassTables sample;
  ClassTablesProblem problem;
  ASSERT_TRUE(ReadClassTables("Vortan4", sample, &problem)) << problem.message << ": " << problem.detail;
  gFolders = saved;
  const uint8_t key[8] = {2, 7, 1, 1, 1};
  const int index = FindClassEntry(sample, key);
  ASSERT_GT(index, 0);
  const ClassTableEntry& entry = sample.entries[static_cast<size_t>(index)];
  ASSERT_EQ(entry.dataType, ClassDataKind::vehicle);
  // A copy, so what goes into the global tables does not depend on the local sample tables, which
  // end with the test.
  const VehicleClassData fighterData = *static_cast<const VehicleClassData*>(entry.dataPtr);
  EXPECT_STREQ(fighterData.Name(), "F-16C");
  EXPECT_GT(fighterData.HitPoints, 0);
  EXPECT_GT(fighterData.RCSfactor, 0.0f);
  EXPECT_EQ(fighterData.AirframeIndex, 0) << "the sample aero type";
  // Replaces the whole record SetUp prepared, its airframe index included. Init still finds an
  // aero type because the sample's index is 0 too and SetUp loaded one set.
  gClassTables.vehicles[1] = fighterData;
  AircraftClass* a = Airborne();
  EXPECT_FLOAT_EQ(a->MaxStrength(), static_cast<float>(fighterData.HitPoints));
  EXPECT_EQ(a->GetRadarType(), fighterData.RadarType);
  EXPECT_NE(a->theAirframe->aeroData, nullptr);
  // Its radar, warning receiver and eye: the radar is listed, so no default one is added.
  EXPECT_EQ(a->SensorCount(), 3);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// The pull-up warning's margin is 150 ft up to 325 kt, 100 ft at 350 kt and 50 ft from 375 kt.
TEST_F(AircraftTest, ThePullUpWarningLooksAheadWithItsSpeedMargin) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->SetAutopilot(AircraftClass::kAPOff);
  SimDriver.motionOn = 0;
  AirframeClass& af = *a->theAirframe;
  af.maxGs = 7.5f;  // 7 G: a pull-up radius of sqrt(48) x 32.177 ft
  const float radius = std::sqrt(48.0f) * 32.177f;
  const float pitch = -0.5f, speed = 600.0f;
  // Dividing by minus a quarter turn makes the dive angle a positive share of straight down: 0.5 /
  // 1.5708 is about 0.318. The radius is about 222.9 ft, so the look-ahead is 1.15 x 0.318 x
  // 360000 / 222.9, about 591 ft.
  const float lookAhead = 1.15f * (pitch / -1.5707961f) * speed * speed / radius;
  struct Row {
    float kias, margin;
  };
  for (const Row row : {Row{300.0f, 150.0f}, Row{325.0f, 150.0f}, Row{350.0f, 100.0f}, Row{375.0f, 50.0f},
                        Row{450.0f, 50.0f}}) {
    for (const float offset : {-1.0f, 1.0f}) {
      af.groundZ = 0.0f;
      // One foot inside the limit must warn and one foot outside must not. At 300 kt the limit is
      // 150 + 591 = 741 ft, so the heights are about 740 and 742 ft.
      af.z = -(row.margin + lookAhead + offset);
      af.gearPos = 0.0f;
      // The look-ahead uses vt, which stays at 600, and the margin uses vcas. Keeping them apart
      // shows that the margin alone changes from row to row.
      af.vt = speed;
      af.vcas = row.kias;
      a->SetYPR(0.0f, pitch, 0.0f);
      // z is negative upwards, so a positive third value means the aircraft is sinking.
      a->SetDelta(500.0f, 0.0f, 100.0f);
      a->Exec();
      EXPECT_EQ(a->mFaults->GetWarning(SimFaults::kPullUp), offset < 0.0f) << row.kias << " kt, " << offset;
    }
  }
  EXPECT_FALSE(gSoundLog.voices.empty());
  // Climbing, or with the gear out, there is no warning.
  a->SetDelta(500.0f, 0.0f, -10.0f);
  // 100 ft is far inside the last row's limit of about 641 ft, so the climb is what keeps the
  // warning off.
  af.z = -100.0f;
  a->Exec();
  EXPECT_FALSE(a->mFaults->GetWarning(SimFaults::kPullUp));
  SimDriver.motionOn = 1;
}

}  // namespace
}  // namespace simtest

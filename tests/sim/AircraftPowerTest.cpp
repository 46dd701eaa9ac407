// The aircraft's electrical power, main power switch, hot start, EWS switches and the autopilot
// with its switch logic.
#include <gtest/gtest.h>

#include <cmath>

#include "AircraftTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/input/SimInputs.h"

namespace simtest {
namespace {

// Bits of the airframe's engineSystems that the generator tests set before a power step; with none
// of them set the step ends in the battery state.
constexpr int32_t kMainGenerator = 0x400, kStandbyGenerator = 0x40, kEpu = 0x4;

// The expected answer is worked out from kPowerStateMask. A request for several bits is granted
// only if the state's mask holds them all, so 0x800 | 0x4 fails as soon as one of the two is
// missing.
TEST_F(AircraftTest, HasPowerInEveryState) {
  AircraftClass* a = Airborne();
  // Every switch is on, so that the state's mask alone decides the answers in the loop.
  a->powerSwitches = 0xFFFFFFFF;
  const uint32_t bits[] = {0x1, 0x4, 0x800, 0x10000, 0x40000, 0x80000000u, 0x800 | 0x4, 0x20000000};
  for (int state : {0, 2, 3, 4, 5}) {
    a->currentPower = state;
    // A request for no bits is met in any state, since there is nothing the mask could lack.
    EXPECT_TRUE(a->HasPower(0)) << "state " << state;
    for (const uint32_t b : bits) {
      EXPECT_EQ(a->HasPower(b), (AircraftClass::kPowerStateMask[state] & b) == b) << "state " << state << " bits " << b;
    }
  }
  // A switch that is off has no power whatever the state.
  a->currentPower = AircraftClass::kPowerMainGen;
  a->powerSwitches = 0;
  EXPECT_FALSE(a->HasPower(0x1));
  EXPECT_TRUE(a->HasPower(0));
}

TEST_F(AircraftTest, ThePowerStepFollowsTheGenerators) {
  AircraftClass* a = Airborne(0);
  a->mainPower = AircraftClass::kMainPowerMain;
  // With no switch on beforehand, the bus bits found after the first step must have been set by
  // PowerExec itself.
  a->powerSwitches = 0;
  struct Row {
    int32_t systems;
    int state;
    uint32_t busesSet, busesClear;
  };
  // The order matters, because all rows run on one aircraft whose switches carry over. The first
  // row turns on 0x80000 and 0x100000, and the second passes only if the step takes them away
  // again. The battery row has zero in both masks, so it checks no bus.
  const Row rows[] = {
      {kMainGenerator | kStandbyGenerator, AircraftClass::kPowerMainGen, 0x10000 | 0x40000 | 0x80000 | 0x100000, 0},
      {kStandbyGenerator, AircraftClass::kPowerStandbyGen, 0x10000 | 0x40000, 0x80000 | 0x100000},
      {kEpu, AircraftClass::kPowerEPU, 0, 0x10000 | 0x40000 | 0x80000 | 0x100000},
      {0, AircraftClass::kPowerBattery, 0, 0},
  };
  for (const Row& row : rows) {
    a->theAirframe->engineSystems = row.systems;
    a->PowerExec();
    EXPECT_EQ(a->currentPower, row.state) << row.systems;
    EXPECT_EQ(a->powerSwitches & row.busesSet, row.busesSet) << row.systems;
    EXPECT_EQ(a->powerSwitches & row.busesClear, 0u) << row.systems;
    // The player's warning 34 while the main generator does not carry the load.
    EXPECT_EQ(a->mFaults->GetWarning(SimFaults::kNoMainPower) || a->mFaults->GetCaution(SimFaults::kNoMainPower),
              row.state != AircraftClass::kPowerMainGen)
        << row.systems;
  }
  // The battery state: the source bits tell the switch position.
  EXPECT_EQ(a->powerSource, AircraftClass::kSourceMain);
  // The engine systems are still zero from the last row, so the two source checks differ only in
  // the position of the main power switch.
  a->mainPower = AircraftClass::kMainPowerBattery;
  a->PowerExec();
  EXPECT_EQ(a->powerSource, AircraftClass::kSourceBattery);
  EXPECT_FALSE(a->HasPower(0x800)) << "the battery feeds nothing";
}

TEST_F(AircraftTest, OnTheGroundWithMainPowerOffNothingHasPower) {
  WayPointClass* takeoff = Waypoint(0.0f, 0.0f, 0.0f, 0, 0, 1);
  const SimInitData data = StartData(0.0f, 0.0f, 0.0f, takeoff);
  AircraftClass* a = NewAircraft(0, &data);
  a->mainPower = AircraftClass::kMainPowerOff;
  a->powerSwitches = 0xFFFFFFFF;
  // The generator bit is set on purpose: the switch in its off position has to win over a
  // generator that could carry the load.
  a->theAirframe->engineSystems = kMainGenerator;
  a->PowerExec();
  EXPECT_EQ(a->currentPower, AircraftClass::kPowerNone);
  // The shift pushes the bit out of the unsigned value after the highest one, which leaves zero
  // and ends the loop once all 32 single bits have been asked for.
  for (uint32_t bit = 1; bit != 0; bit <<= 1) EXPECT_FALSE(a->HasPower(bit)) << bit;
  EXPECT_TRUE(a->mFaults->GetWarning(SimFaults::kNoMainPower) || a->mFaults->GetCaution(SimFaults::kNoMainPower));
}

// The switch moves one position at a time and stops at both ends, 0 and 2. A step down from 0
// stays there, and the third step up leaves it at 2. Leaving 0 sets the INS ready bits while
// g_bINS is false, and coming back to 0 clears them.
TEST_F(AircraftTest, TheMainPowerSwitchSteps) {
  AircraftClass* a = Airborne(0);
  const bool ins = g_bINS;
  g_bINS = false;
  a->mainPower = 0;
  a->insFlags = 0;
  a->MainPowerDec();
  EXPECT_EQ(a->mainPower, 0);
  a->MainPowerInc();
  EXPECT_EQ(a->mainPower, 1);
  EXPECT_EQ(a->insFlags & AircraftClass::kInsReadyBits, AircraftClass::kInsReadyBits);
  a->MainPowerInc();
  a->MainPowerInc();
  EXPECT_EQ(a->mainPower, 2);
  a->MainPowerDec();
  a->MainPowerDec();
  EXPECT_EQ(a->mainPower, 0);
  EXPECT_EQ(a->insFlags & AircraftClass::kInsReadyBits, 0u);
  EXPECT_EQ(a->instrumentMode[0], 0);
  // The flag is global and would carry over into later tests, so the value found at the start is
  // put back.
  g_bINS = ins;
}

TEST_F(AircraftTest, TheEwsSwitches) {
  AircraftClass* a = Airborne();
  a->SetSensorSlots(1);
  auto rwr = std::make_unique<TestSensor>(SimSensor::kRWR);
  // The aircraft takes ownership of the sensor in SetSensor, so a plain pointer is kept to read
  // its reset count afterwards.
  TestSensor* receiver = rwr.get();
  a->SetSensor(0, std::move(rwr));
  a->SetEWSMode(0);
  // Setting the mode may already have touched the receiver, so the count starts again from zero
  // just before the steps.
  receiver->resets = 0;
  // Four steps lead from 0 to 4 and the other two change nothing, so the mode stops at its last
  // position and does not wrap round.
  for (int i = 0; i < 6; ++i) a->StepEWSMode();
  EXPECT_EQ(a->ewsMode, 4);
  EXPECT_EQ(receiver->resets, 2) << "only the steps from 0 and 1 reset the receiver";
  a->SetEWSProgram(0);
  a->DecEWSProgram();
  EXPECT_EQ(a->ewsProgram, 0);
  a->SetEWSProgram(3);
  // Program 4 is out of range and leaves 3 in place, just as a step down from 0 leaves 0.
  a->SetEWSProgram(4);
  EXPECT_EQ(a->ewsProgram, 3);
  a->DecEWSProgram();
  EXPECT_EQ(a->ewsProgram, 2);
  a->avtrSwitch = AircraftClass::kAvtrAuto;
  a->StartAVTRRunOn();
  EXPECT_FLOAT_EQ(a->avtrTimer, 30.0f);
}

TEST_F(AircraftTest, MasterArmAtStart) {
  AircraftClass* a = Airborne();
  a->SetInitialMasterArm();
  EXPECT_EQ(a->Sms->GetMasterArm(), SimStores::kArm) << "a brain-flown aircraft";
  AircraftClass* p = Airborne(0);
  MakePlayer(p);
  const int avionics = gPlayerOptions.AvionicsLevel;
  // From here the player's cases depend on this global option, which is changed again for the last
  // case and restored at the end.
  gPlayerOptions.AvionicsLevel = 3;
  p->curWaypoint = nullptr;
  p->SetInitialMasterArm();
  EXPECT_EQ(p->Sms->GetMasterArm(), SimStores::kSafe);
  WayPointClass* armed = Waypoint(0.0f, 0.0f, -5000.0f, 0, 0);
  armed->SetWPFlags(0x1);
  p->SetWaypoints(armed);
  p->SetInitialMasterArm();
  EXPECT_EQ(p->Sms->GetMasterArm(), SimStores::kArm);
  // The near-waypoint flag arms only within 10 ft.
  armed->SetWPFlags(0x8 | 0x1);
  // Height and x match the waypoint's, so the distance is the y offset alone: 5 ft lies within the
  // limit and arms, 50 ft lies outside it and gives safe.
  Place(p, 0.0, 5.0, -5000.0);
  p->SetInitialMasterArm();
  EXPECT_EQ(p->Sms->GetMasterArm(), SimStores::kArm);
  Place(p, 0.0, 50.0, -5000.0);
  p->SetInitialMasterArm();
  EXPECT_EQ(p->Sms->GetMasterArm(), SimStores::kSafe);
  // The aircraft stays at the 50 ft place that has just given safe, so the change to armed comes
  // from the avionics level only.
  gPlayerOptions.AvionicsLevel = 0;
  p->SetInitialMasterArm();
  EXPECT_EQ(p->Sms->GetMasterArm(), SimStores::kArm) << "the simplest avionics arm always";
  gPlayerOptions.AvionicsLevel = avionics;
}

TEST_F(AircraftTest, TerrainFollowingWithoutTheSystemEndsOff) {
  AircraftClass* a = Airborne();
  // The fallback to off is only expected of an airframe whose data has no terrain following
  // system.
  ASSERT_EQ(a->theAirframe->auxaeroData->Has_TFR, 0);
  a->SetAutopilot(AircraftClass::kTerrainFollowing);
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  EXPECT_FLOAT_EQ(a->theAirframe->maxRoll, 3.3161251f);
  EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::AutoModeSelect));
}

TEST_F(AircraftTest, TheCombatAutopilotSavesTheModesItsDisengagementRestores) {
  AircraftClass* a = Airborne();
  a->FCC->SetMasterMode(SimFireControl::kAirGroundBomb);
  a->FCC->SetSubMode(SimFireControl::kCCRP);
  // Set by hand so that the engagement has a flag to clear.
  a->theAirframe->flags |= AirframeClass::EngineHold;
  a->SetAutopilot(AircraftClass::kCombatAP);
  EXPECT_FALSE(a->theAirframe->IsSet(AirframeClass::EngineHold));
  EXPECT_EQ(gSavedAutopilotModes.masterMode, SimFireControl::kAirGroundBomb);
  // The mode is changed while the autopilot is engaged; otherwise the check after disengaging
  // would pass even if nothing were restored. The saved modes live in the global
  // gSavedAutopilotModes.
  a->FCC->SetMasterMode(SimFireControl::kMissile);
  a->SetAutopilot(AircraftClass::kAPOff);
  EXPECT_EQ(a->FCC->GetMasterMode(), SimFireControl::kAirGroundBomb);
  EXPECT_EQ(a->FCC->GetSubMode(), SimFireControl::kCCRP);
  // Altitude hold keeps the altitude and heading it engaged at.
  Place(a, 0.0, 0.0, -12000.0, 0.8f);
  // Z points down, so the place at -12000 is held as an altitude of +12000.
  a->SetAutopilot(AircraftClass::kAltitudeHold);
  EXPECT_FLOAT_EQ(a->theBrain->holdAltitude, 12000.0f);
  EXPECT_FLOAT_EQ(a->theBrain->holdHeading, 0.8f);
}

TEST_F(AircraftTest, TheOverridePaddleRestoresTheTypeHeldBeforeTheLastEngagement) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->SetAutopilot(AircraftClass::kWaypointAP);
  a->APOverride(true);
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  EXPECT_EQ(a->lastapType, AircraftClass::kWaypointAP);
  a->APOverride(false);
  // Released: back, and then the switches decide (none is set: off).
  EXPECT_EQ(a->apSwitches & AircraftClass::kOverride, 0u);
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  // Pressed again while off: the type held before the last engagement stays.
  a->APOverride(true);
  EXPECT_EQ(a->lastapType, AircraftClass::kWaypointAP);
  // The switch is set while the paddle is still held. On release it decides the type, so altitude
  // hold comes on although lastapType still names the waypoint autopilot.
  a->apSwitches |= AircraftClass::kAltitudeSwitch;
  a->APOverride(false);
  EXPECT_EQ(a->autopilotType, AircraftClass::kAltitudeHold);
}

TEST_F(AircraftTest, TheRightAndRollSwitchesCycle) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  const bool realistic = IsRealisticAvionics();
  SetRealisticAvionics(true);
  // The roll of 2.0 radians is about 115 degrees, well beyond the 60 the hold allows, while the
  // pitch of 0.1 is about 5.7 degrees and is kept as it is.
  Place(a, 0.0, 0.0, -9000.0, 0.0f, 0.1f, 2.0f);
  a->apSwitches = AircraftClass::kRollAttitudeHold;
  a->RightAPSwitch();  // off -> altitude
  // Both switches share apSwitches: the two low bits hold the right switch, and 0x1C (4, 8 and 16)
  // the roll switch.
  EXPECT_EQ(a->apSwitches & 0x3, AircraftClass::kAltitudeSwitch);
  EXPECT_FLOAT_EQ(a->theBrain->altitudeHold, 9000.0f);
  EXPECT_EQ(a->autopilotType, AircraftClass::kAltitudeHold);
  a->RightAPSwitch();  // altitude -> attitude: pitch and (roll switch in neither 4 nor 16) roll captured
  EXPECT_EQ(a->apSwitches & 0x3, AircraftClass::kAttitudeSwitch);
  EXPECT_NEAR(a->theBrain->pitchHold, 0.1f * 57.29578f, 1e-3f);
  EXPECT_FLOAT_EQ(a->theBrain->rollHold, 60.0f) << "the roll hold is held to 60 degrees";
  a->RightAPSwitch();  // attitude -> off
  EXPECT_EQ(a->apSwitches & 0x3, 0u);
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  // The roll switch: 8 -> 4 -> 16 -> 8.
  a->apSwitches = AircraftClass::kRollAttitudeHold;
  const uint32_t positions[] = {AircraftClass::kRollHeadingSelect, AircraftClass::kRollStrgSelect,
                                AircraftClass::kRollAttitudeHold};
  for (const uint32_t expected : positions) {
    a->RollAPSwitch();
    // Comparing the whole roll field also proves that the previous position's bit was cleared.
    EXPECT_EQ(a->apSwitches & 0x1C, expected);
  }
  SetRealisticAvionics(realistic);
}

TEST_F(AircraftTest, TheTerrainFollowingToggle) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->SetAutopilot(AircraftClass::kAPOff);
  a->apSwitches = AircraftClass::kAltitudeSwitch;
  a->ToggleTFR();
  EXPECT_EQ(a->lastapType, AircraftClass::kTerrainFollowing);
  EXPECT_EQ(a->apSwitches & 0x3, 0u);
  // Written straight to the field, so the second toggle meets an engaged type without the side
  // effects of SetAutopilot, and with lastapType still at terrain following from the first.
  a->autopilotType = AircraftClass::kWaypointAP;
  a->ToggleTFR();
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  EXPECT_EQ(a->lastapType, AircraftClass::kAPOff);
}

TEST_F(AircraftTest, AHotStartPutsTheAircraftInTheRunningState) {
  AircraftClass* a = Airborne(0);
  // The aircraft is made cold first, with power off, canopy open and fuel bit 0x2 set, so the
  // later checks on these cannot pass on values left from its creation.
  a->mainPower = 0;
  a->powerSwitches = 0;
  a->theAirframe->canopyOpen = 1;
  a->theAirframe->fuelSwitches = 0x2;
  a->HotStart();
  EXPECT_EQ(a->mainPower, AircraftClass::kMainPowerMain);
  EXPECT_EQ(a->currentPower, AircraftClass::kPowerMainGen);
  EXPECT_EQ(a->seatArmed, 1);
  EXPECT_EQ(a->ewsMode, 2);
  EXPECT_EQ(a->radarAltState, 2);
  EXPECT_FLOAT_EQ(a->radarAltWarmup, -1.0f);
  EXPECT_EQ(a->theAirframe->fuelSwitches & 0x2, 0);
  EXPECT_EQ(a->theAirframe->canopyOpen, 0);
  EXPECT_EQ(a->exteriorLights & (AircraftClass::kAntiCollision | AircraftClass::kWingLightsBright),
            AircraftClass::kAntiCollision | AircraftClass::kWingLightsBright);
  EXPECT_EQ(a->Status() & 0xE000, 0xE000);
  // The mask looks at three bits: 0x20 must be set, 0x1 and 0x2 must be clear.
  EXPECT_EQ(a->insFlags & 0x23, 0x20u);
  EXPECT_FLOAT_EQ(a->insCharge, 540.0f);
  EXPECT_FLOAT_EQ(a->insAlignment, 480.0f);
  EXPECT_FLOAT_EQ(a->podCooldown, 0.0f);
}

}  // namespace
}  // namespace simtest

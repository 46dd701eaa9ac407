// The cockpit switches' key commands through the key command table: the power bits, main power,
// the lights, the EWS and the jammer, the autopilot switches and paddle, the RF switch, the flight
// recorder's switch and the small switches, with the edges the panel's rules give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimKeysTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/core/base/SimBrain.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/SimInputs.h"

namespace keystest {
namespace {

using A = AircraftClass;

// Runs the switch commands with realistic avionics on. Some switches, such as the seat arm and the
// VMS inhibit, ignore their keys without it, as the last test shows.
class SwitchKeysTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    Realistic(true);
  }
};

// One switch of the power panel: its toggle command, the commands that set and clear it, and its
// bit in powerSwitches. The on and off names are null for a switch that has just the toggle.
struct PowerRow {
  const char* toggle;
  const char* on;
  const char* off;
  uint32_t bit;
};

TEST_F(SwitchKeysTest, EachPowerSwitchTogglesSetsAndClearsItsBitAlone) {
  const PowerRow rows[] = {
      {"SimSMSPower", "SimSMSOn", "SimSMSOff", 0x1},           {"SimFCCPower", "SimFCCOn", "SimFCCOff", 0x2},
      {"SimMFDPower", "SimMFDOn", "SimMFDOff", 0x4},           {"SimUFCPower", "SimUFCOn", "SimUFCOff", 0x8},
      {"SimGPSPower", "SimGPSOn", "SimGPSOff", 0x10},          {"SimDLPower", "SimDLOn", "SimDLOff", 0x20},
      {"SimMAPPower", "SimMAPOn", "SimMAPOff", 0x40},           {"SimLeftHptPower", "SimLeftHptOn", "SimLeftHptOff", 0x80},
      {"SimRightHptPower", "SimRightHptOn", "SimRightHptOff", 0x100}, {"SimTISLPower", nullptr, nullptr, 0x200},
      {"SimFCRPower", "SimFCROn", "SimFCROff", 0x400},         {"SimEWSRWRPower", "SimEWSRWROn", "SimEWSRWROff", 0x1000},
      {"SimEWSJammerPower", "SimEWSJammerOn", "SimEWSJammerOff", 0x2000},
      {"SimEWSChaffPower", "SimEWSChaffOn", "SimEWSChaffOff", 0x4000},
      {"SimEWSFlarePower", "SimEWSFlareOn", "SimEWSFlareOff", 0x8000},
  };
  for (const PowerRow& row : rows) {
    SCOPED_TRACE(row.toggle);
    // The pattern lies in the upper 16 bits, where no row has its bit, so a command that touched a
    // neighbouring switch or overwrote the whole word would show.
    aircraft->powerSwitches = 0x5A5A0000u;
    Call(row.toggle, 0);
    EXPECT_EQ(aircraft->powerSwitches, 0x5A5A0000u) << "nothing on the release";
    Press(row.toggle);
    EXPECT_EQ(aircraft->powerSwitches, 0x5A5A0000u | row.bit);
    Press(row.toggle);
    EXPECT_EQ(aircraft->powerSwitches, 0x5A5A0000u);
    // This switch has no separate on and off commands, and the table must not offer one. The null
    // names must not reach Press.
    if (row.on == nullptr) {
      EXPECT_EQ(FindKeyCommand("SimTISLOn"), nullptr);
      continue;
    }
    // Pressed twice on purpose: the on command sets the bit, where a toggle would have cleared it
    // again.
    Press(row.on);
    Press(row.on);
    EXPECT_EQ(aircraft->powerSwitches, 0x5A5A0000u | row.bit);
    Press(row.off);
    EXPECT_EQ(aircraft->powerSwitches, 0x5A5A0000u);
  }
  EXPECT_TRUE(TakeCalls().empty());
  const uint32_t before = aircraft->powerSwitches;
  // These two names do not change any power bit, whatever the switches held before.
  Press("SimIFFPower");
  Press("SimMaxPower");
  EXPECT_EQ(aircraft->powerSwitches, before);
}

TEST_F(SwitchKeysTest, TheRightHardpointInhibitsTheLaserWhenItsPowerGoesOff) {
  // The bit is set first so that the first press switches the power off. That press must stop the
  // firing laser as well as inhibit it, and the second press lifts the inhibit.
  aircraft->powerSwitches |= A::kRightHardpoint;
  fcc->laserFire = 1;
  Press("SimRightHptPower");
  EXPECT_EQ(fcc->laserFire, 0);
  EXPECT_TRUE(fcc->laserInhibit);
  Press("SimRightHptPower");
  EXPECT_FALSE(fcc->laserInhibit);
}

TEST_F(SwitchKeysTest, MainPowerStepsAndTheRadarAltimeterGoesOff) {
  // g_bINS is a global that outlives the test, so its value is kept and put back once the main
  // power steps are done.
  const bool savedIns = g_bINS;
  g_bINS = false;
  aircraft->mainPower = A::kMainPowerOff;
  aircraft->insFlags = 0;
  aircraft->instrumentMode[0] = aircraft->instrumentMode[1] = 0;
  Press("SimMainPowerInc");
  EXPECT_EQ(aircraft->mainPower, A::kMainPowerBattery);
  EXPECT_EQ(aircraft->insFlags, 0x3D80u);
  EXPECT_EQ(aircraft->instrumentMode[0], 1);
  // The positions run off, battery, main. The first of these two presses reaches main and the
  // second stays there, since the knob does not wrap; two steps down then lead through battery to
  // off.
  Press("SimMainPowerInc");
  Press("SimMainPowerInc");
  EXPECT_EQ(aircraft->mainPower, A::kMainPowerMain);
  Press("SimMainPowerDec");
  Press("SimMainPowerDec");
  EXPECT_EQ(aircraft->mainPower, A::kMainPowerOff);
  // Going back to off also undoes what leaving it had set: the INS flags and the instrument modes.
  EXPECT_EQ(aircraft->insFlags, 0u);
  EXPECT_EQ(aircraft->instrumentMode[1], 0);
  aircraft->mainPower = A::kMainPowerMain;
  Press("SimMainPwrOff");
  EXPECT_EQ(aircraft->mainPower, A::kMainPowerOff);
  g_bINS = savedIns;
  aircraft->powerSwitches |= A::kRadarAltimeterBus;
  aircraft->radarAltState = 2;
  Press("SimRALTOFF");
  EXPECT_EQ(aircraft->powerSwitches & A::kRadarAltimeterBus, 0u);
  EXPECT_EQ(aircraft->radarAltState, 0);
}

TEST_F(SwitchKeysTest, TheLightKnobsGoOnFromAnyPositionAndTheExteriorLightsFollowTheirSwitches) {
  aircraft->interiorLight = 1;
  // The top three bits belong to the three light knobs: 0x80000000 to the interior light, the
  // other two to the instrument and spot lights. They are cleared so that the checks see just what
  // the presses set.
  aircraft->powerSwitches &= ~0xE0000000u;
  // The knob has positions 0, 1 and 2, but the key knows just off and on: from the middle position
  // it goes up to 2, and from 2 down to 0. The power bit follows it.
  Press("SimInteriorLight");
  EXPECT_EQ(aircraft->interiorLight, 2) << "from 1 to on";
  EXPECT_NE(aircraft->powerSwitches & 0x80000000u, 0u);
  Press("SimInteriorLight");
  EXPECT_EQ(aircraft->interiorLight, 0);
  EXPECT_EQ(aircraft->powerSwitches & 0x80000000u, 0u);
  Press("SimInstrumentLight");
  Press("SimSpotLight");
  EXPECT_EQ(aircraft->powerSwitches & 0xE0000000u, 0x60000000u);
  aircraft->exteriorLights = 0;
  Press("SimExtlPower");
  Press("SimExtlAntiColl");
  Press("SimExtlSteady");
  Press("SimExtlWing");
  // Four toggles give the four low bits, 1 + 2 + 4 + 8 = 0xF.
  EXPECT_EQ(aircraft->exteriorLights, 0xFu);
  Press("SimExtlOff");
  Press("SimAntiCollOff");
  Press("SimLightsSteady");
  Press("SimWingOff");
  EXPECT_EQ(aircraft->exteriorLights, 0u);
  // Three set commands without the wing's leave 0x7, so the wing lights own bit 0x8. Flash is the
  // set state of its bit and steady the cleared one.
  Press("SimExtlNorm");
  Press("SimAntiCollOn");
  Press("SimLightsFlash");
  EXPECT_EQ(aircraft->exteriorLights, 0x7u);
  AirframeClass& af = *aircraft->theAirframe;
  af.landingLight = 0;
  Press("SimLandingLightToggle");
  EXPECT_EQ(af.landingLight, 1);
  Press("SimLLOff");
  EXPECT_EQ(af.landingLight, 0);
  Press("SimLLOn");
  EXPECT_EQ(af.landingLight, 1);
}

TEST_F(SwitchKeysTest, TheModelsExteriorLightsNeedTheComplexModel) {
  aircraft->acFlags &= ~A::kComplexModel;
  // The three status bits 0xE000 are switched as a group. They start cleared, so that the first
  // press shows nothing happening without the complex model flag.
  aircraft->ClearStatusBit(0xE000);
  Press("SimToggleExtLights");
  EXPECT_EQ(aircraft->Status() & 0xE000, 0);
  aircraft->acFlags |= A::kComplexModel;
  Press("SimToggleExtLights");
  EXPECT_EQ(aircraft->Status() & 0xE000, 0xE000);
  Press("SimToggleExtLights");
  EXPECT_EQ(aircraft->Status() & 0xE000, 0);
}

TEST_F(SwitchKeysTest, TheEwsModeAndProgramStepWithinTheirRanges) {
  aircraft->ewsMode = 0;
  TakeCalls();
  Press("SimEWSPGMDec");
  EXPECT_EQ(aircraft->ewsMode, 0);
  const struct {
    const char* command;
    int mode;
  } steps[] = {{"SimEWSPGMInc", 1}, {"SimEWSPGMInc", 2}, {"SimEWSPGMInc", 3}, {"SimEWSPGMInc", 4},
               {"SimEWSPGMInc", 4}, {"SimEWSPGMDec", 3}, {"SimEWSModeMan", 2}, {"SimEWSModeOff", 0},
               {"SimEWSModeAuto", 4}, {"SimEWSModeSemi", 3}, {"SimEWSModeStby", 1}};
  for (const auto& step : steps) {
    Press(step.command);
    EXPECT_EQ(aircraft->ewsMode, step.mode) << step.command;
  }
  aircraft->ewsProgram = 0;
  Press("SimEWSProgDec");
  EXPECT_EQ(aircraft->ewsProgram, 0);
  // Five presses from 0 would make 5, but the program stops at 3. The field counts from 0 and the
  // command names from one, so SimEWSProgTwo gives 1 and SimEWSProgFour gives 3.
  for (int n = 0; n < 5; ++n) Press("SimEWSProgInc");
  EXPECT_EQ(aircraft->ewsProgram, 3);
  Press("SimEWSProgTwo");
  EXPECT_EQ(aircraft->ewsProgram, 1);
  Press("SimEWSProgFour");
  EXPECT_EQ(aircraft->ewsProgram, 3);
  Press("SimEWSProgOne");
  EXPECT_EQ(aircraft->ewsProgram, 0);
}

TEST_F(SwitchKeysTest, TheJammerNeedsAPodAndOnTheGroundTheGroundJettisonSwitch) {
  aircraft->UnSetFlagNoDirty(SimFlag::ecmOn);
  Press("SimECMOn");
  EXPECT_FALSE(aircraft->IsSetFlag(SimFlag::ecmOn)) << "the stores carry no jammer";
  // The starting level is read and not assumed, so the check holds whether the receiver begins on
  // or off. The second press has to bring that level back.
  const int power = rwr->GetPower();
  Press("SimRwrPower");
  EXPECT_EQ(rwr->GetPower(), power != 0 ? 0 : 1);
  Press("SimRwrPower");
  EXPECT_EQ(rwr->GetPower(), power);
  // The flag is set directly because the command refuses to set it for this loadout, as the first
  // check shows.
  aircraft->SetFlagNoDirty(SimFlag::ecmOn);
  aircraft->ecmSwitch = 1;
  aircraft->mFaults->SetFault(SimFaults::epod, 1, 0, 0);
  Press("SimECMOn");
  EXPECT_TRUE(aircraft->IsSetFlag(SimFlag::ecmOn)) << "a failed pod keeps jamming";
  Press("SimECMStandby");
  EXPECT_TRUE(aircraft->IsSetFlag(SimFlag::ecmOn));
  // The mask of all ones clears every subfunction bit of the fault. The same standby command that
  // was ignored a moment ago now works, so the fault alone was blocking it.
  aircraft->mFaults->ClearFault(SimFaults::epod, 0xFFFFFFFFu);
  Press("SimECMStandby");
  EXPECT_FALSE(aircraft->IsSetFlag(SimFlag::ecmOn));
  EXPECT_EQ(aircraft->ecmSwitch, 0);
  // The jammer is started again and the aircraft put on the ground, since the next press must stop
  // the jammer through the jettison switch and not through its own command.
  OnGround(true);
  aircraft->SetFlagNoDirty(SimFlag::ecmOn);
  sms->gndJettEnable = 1;
  Press("SimGndJettEnable");
  EXPECT_EQ(sms->gndJettEnable, 0);
  EXPECT_FALSE(aircraft->IsSetFlag(SimFlag::ecmOn)) << "disabling on the ground stops the jammer";
  Press("SimGndJettEnable");
  EXPECT_EQ(sms->gndJettEnable, 1);
  Press("SimGndJettOff");
  EXPECT_EQ(sms->gndJettEnable, 0);
  Press("SimGndJettOn");
  EXPECT_EQ(sms->gndJettEnable, 1);
  OnGround(false);
}

TEST_F(SwitchKeysTest, TheRightSwitchCapturesItsHoldAndTheLeftSwitchTheBank) {
  aircraft->apSwitches = 0;
  aircraft->powerSwitches &= ~A::kAutopilotBus;
  Press("SimRightAPUp");
  // The right switch's bit comes with the left switch's middle position, kRollAttitudeHold,
  // although the left switch has not been touched: engaging the autopilot from cleared switches
  // fills in a roll mode.
  EXPECT_EQ(aircraft->apSwitches, A::kAltitudeSwitch | A::kRollAttitudeHold);
  EXPECT_EQ(aircraft->autopilotType, A::kAltitudeHold);
  EXPECT_NE(aircraft->powerSwitches & A::kAutopilotBus, 0u);
  // Z points down in the simulation's coordinates, so the altitude held is the negated position.
  EXPECT_FLOAT_EQ(aircraft->theBrain->altitudeHold, static_cast<float>(-aircraft->ZPos()));
  Press("SimLeftAPUp");
  Press("SimRightAPDown");
  EXPECT_EQ(aircraft->apSwitches, A::kAttitudeSwitch | A::kRollStrgSelect) << "the left switch stays up";
  Press("SimRightAPMid");
  // The middle position takes the autopilot off and drops its power bit, but the left switch's
  // choice survives for the next time the right one is engaged.
  EXPECT_EQ(aircraft->apSwitches, A::kRollStrgSelect);
  EXPECT_EQ(aircraft->autopilotType, A::kAPOff);
  EXPECT_EQ(aircraft->powerSwitches & A::kAutopilotBus, 0u);
  Press("SimLeftAPDown");
  EXPECT_EQ(aircraft->apSwitches, A::kRollHeadingSelect);
  Press("SimLeftAPMid");
  EXPECT_EQ(aircraft->apSwitches, A::kRollAttitudeHold);
  // The paddle switch: middle, up, down, middle.
  Press("SimRightAPSwitch");
  // The mask picks out the right switch's two bits, because the left switch's bits stay in the
  // same word throughout the cycle.
  EXPECT_EQ(aircraft->apSwitches & (A::kAltitudeSwitch | A::kAttitudeSwitch), A::kAltitudeSwitch);
  Press("SimRightAPSwitch");
  EXPECT_EQ(aircraft->apSwitches & (A::kAltitudeSwitch | A::kAttitudeSwitch), A::kAttitudeSwitch);
  Press("SimRightAPSwitch");
  EXPECT_EQ(aircraft->apSwitches & (A::kAltitudeSwitch | A::kAttitudeSwitch), 0u);
  Press("SimLeftAPSwitch");
  EXPECT_EQ(aircraft->apSwitches, A::kRollHeadingSelect) << "middle to down";
}

TEST_F(SwitchKeysTest, TheOverrideRestoresTerrainFollowingWithoutRecapturing) {
  aircraft->apSwitches = A::kAltitudeSwitch;
  aircraft->autopilotType = A::kTerrainFollowing;
  Call("SimAPOverride", KeyState::down);
  EXPECT_EQ(aircraft->autopilotType, A::kAPOff);
  EXPECT_NE(aircraft->apSwitches & A::kOverride, 0u);
  // By now the type is already off. If the repeat were treated as a new press, off would be put
  // aside in place of terrain following, and the last check would fail.
  Call("SimAPOverride", KeyState::down);  // the key's repeat while held
  // A marker value the aircraft is not flying at. Capturing the hold anew on the release would
  // overwrite it with the current altitude.
  aircraft->theBrain->altitudeHold = 1234.0f;
  Call("SimAPOverride", 0);
  EXPECT_EQ(aircraft->apSwitches & A::kOverride, 0u);
  EXPECT_FLOAT_EQ(aircraft->theBrain->altitudeHold, 1234.0f) << "no hold captured again";
  EXPECT_EQ(aircraft->lastapType, A::kTerrainFollowing);
}

// Releasing the override with the autopilot off leaves it off, even when an earlier override put
// the terrain-following autopilot aside (which the release would otherwise engage by itself).
TEST_F(SwitchKeysTest, TheOverrideReleasedWithTheAutopilotOffLeavesItOff) {
  // Terrain following is engaged through SetAutopilot here, so the airframe is given data with
  // Has_TFR set. The data is a local, which is why the old pointer has to go back before the test
  // ends.
  AuxAeroData withTfr;
  withTfr.Has_TFR = 1;
  const AuxAeroData* saved = aircraft->theAirframe->auxaeroData;
  aircraft->theAirframe->auxaeroData = &withTfr;
  aircraft->apSwitches = 0;
  aircraft->SetAutopilot(A::kTerrainFollowing);
  ASSERT_EQ(aircraft->autopilotType, A::kTerrainFollowing);
  // The first round puts terrain following aside and restores it, which leaves that type
  // remembered. The second round starts with the autopilot off and must not pick the remembered
  // type up.
  Call("SimAPOverride", KeyState::down);
  Call("SimAPOverride", 0);
  EXPECT_EQ(aircraft->autopilotType, A::kTerrainFollowing) << "the override gives terrain following back";
  aircraft->SetAutopilot(A::kAPOff);
  Call("SimAPOverride", KeyState::down);
  Call("SimAPOverride", 0);
  EXPECT_EQ(aircraft->autopilotType, A::kAPOff);
  aircraft->theAirframe->auxaeroData = saved;
}

TEST_F(SwitchKeysTest, TheRfSwitchTakesTheRadarAndTheTerrainFollowingAutopilotWithIt) {
  aircraft->rfSwitch = A::kRFNormal;
  aircraft->autopilotType = A::kTerrainFollowing;
  // Empties the call log, so that the emissions compared below come from the three RF commands
  // alone.
  TakeCalls();
  Press("SimRFSilent");
  EXPECT_EQ(aircraft->rfSwitch, A::kRFSilent);
  EXPECT_EQ(aircraft->autopilotType, A::kAPOff);
  EXPECT_EQ(aircraft->lastapType, A::kTerrainFollowing);
  Press("SimRFQuiet");
  EXPECT_EQ(aircraft->rfSwitch, A::kRFQuiet);
  // Quiet finds the autopilot already off, and must not replace the remembered terrain following
  // with that.
  EXPECT_EQ(aircraft->lastapType, A::kTerrainFollowing);
  Press("SimRFNorm");
  EXPECT_EQ(aircraft->rfSwitch, A::kRFNormal);
  std::vector<std::string> emissions;
  for (const std::string& call : TakeCalls()) {
    if (call.rfind("SetEmitting", 0) == 0) emissions.push_back(call);
  }
  // Silent and quiet each stop the radar's emission and normal starts it again. The other recorded
  // calls are left out, as they have no part in this rule.
  EXPECT_EQ(emissions, (std::vector<std::string>{"SetEmitting(0)", "SetEmitting(0)", "SetEmitting(1)"}));
  // Two presses lead from normal to silent, and a third wraps round to normal.
  Press("SimRFSwitch");
  Press("SimRFSwitch");
  EXPECT_EQ(aircraft->rfSwitch, A::kRFSilent);
  Press("SimRFSwitch");
  EXPECT_EQ(aircraft->rfSwitch, A::kRFNormal);
}

TEST_F(SwitchKeysTest, TheRecorderFollowsTheAvtrSwitch) {
  Press("SimAVTROn");
  EXPECT_EQ(aircraft->avtrSwitch, 0x1u);
  EXPECT_TRUE(recording);
  Press("SimAVTROn");
  // The recorder is driven by a toggle, so it must be called just when its state has to change. A
  // second toggle for the repeated command would have stopped the recording.
  EXPECT_EQ(recordingToggles, 1);
  // The switch holds one bit per position: 0x1 on, 0x2 middle, 0x4 off. This command moves towards
  // off and SimAVTRSwitch towards on. The recording runs on through the middle position when it
  // comes from on.
  Press("SimAVTRSwitchBack");
  EXPECT_EQ(aircraft->avtrSwitch, 0x2u);
  EXPECT_TRUE(recording);
  Press("SimAVTRSwitchBack");
  EXPECT_EQ(aircraft->avtrSwitch, 0x4u);
  EXPECT_FALSE(recording);
  Press("SimAVTRSwitch");
  EXPECT_EQ(aircraft->avtrSwitch, 0x2u);
  Press("SimAVTRSwitch");
  EXPECT_EQ(aircraft->avtrSwitch, 0x1u);
  EXPECT_TRUE(recording);
  Press("SimAVTROff");
  EXPECT_FALSE(recording);
  Press("SimAVTRToggle");
  EXPECT_TRUE(recording);
  Call("SimAVTRToggle", 0);
  EXPECT_TRUE(recording) << "the toggle acts on the press";
}

TEST_F(SwitchKeysTest, TheSmallSwitchesAndTheParkingBrake) {
  aircraft->seatArmed = 0;
  Press("SimSeatArm");
  EXPECT_EQ(aircraft->seatArmed, 1);
  Press("SimSeatOff");
  EXPECT_EQ(aircraft->seatArmed, 0);
  Press("SimInhibitVMS");
  EXPECT_EQ(aircraft->vmsSwitch, 1);
  Press("SimVMSOFF");
  EXPECT_EQ(aircraft->vmsSwitch, 0);
  // The rates are given a value so that the disconnect has something to clear; otherwise the zero
  // sum below would prove nothing.
  gKeyboardControls.pitchTrimRate = gKeyboardControls.rollTrimRate = gKeyboardControls.yawTrimRate = 0.5f;
  Press("SimTrimAPDISC");
  EXPECT_EQ(aircraft->trimApDisconnect, 1);
  EXPECT_EQ(gKeyboardControls.pitchTrimRate + gKeyboardControls.rollTrimRate + gKeyboardControls.yawTrimRate, 0.0f);
  Press("SimTrimAPNORM");
  EXPECT_EQ(aircraft->trimApDisconnect, 0);
  // The lamp test lasts as long as the key is held, so the press and the release are sent
  // separately and checked one after the other.
  Call("SimMalIndLights", KeyState::down);
  EXPECT_EQ(aircraft->lampTest, 1);
  Call("SimMalIndLights", 0);
  EXPECT_EQ(aircraft->lampTest, 0);
  AirframeClass& af = *aircraft->theAirframe;
  af.flags &= ~AirframeClass::CATIII;
  Press("SimCATSwitch");
  EXPECT_NE(af.flags & AirframeClass::CATIII, 0u);
  // The speed is in feet per second: 2 knots times 1.687836 is about 3.38, too fast for the
  // parking brake to latch. The 0.5 set afterwards is about 0.3 knots and lets it latch, and the
  // wheel brakes come on with it.
  af.vt = 2.0f * 1.687836f;
  Press("SimPBOn");
  EXPECT_EQ(af.parkingBrakeLatch, 0) << "two knots";
  EXPECT_EQ(af.flags & AirframeClass::WheelBrakes, 0u);
  af.vt = 0.5f;
  Press("SimPBOn");
  EXPECT_EQ(af.parkingBrakeLatch, 1);
  EXPECT_NE(af.flags & AirframeClass::WheelBrakes, 0u);
  Press("SimPBOff");
  EXPECT_EQ(af.parkingBrakeLatch, 0);
  // Unlike the main power knob, the air source wraps at both ends of 0 to 3: up from 3 gives 0,
  // and down from 0 gives 3.
  af.airSource = 3;
  Press("SimIncAirSource");
  EXPECT_EQ(af.airSource, 0);
  Press("SimDecAirSource");
  EXPECT_EQ(af.airSource, 3);
  // Both switches were left at 0 above, so any effect of these presses would show as a 1.
  Realistic(false);
  Press("SimSeatArm");
  Press("SimInhibitVMS");
  EXPECT_EQ(aircraft->seatArmed, 0) << "realistic avionics only";
  EXPECT_EQ(aircraft->vmsSwitch, 0);
}

}  // namespace
}  // namespace keystest

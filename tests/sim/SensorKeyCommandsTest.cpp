// The radar, warning receiver, targeting, cursor and mouse key commands on the player's aircraft.
#include <gtest/gtest.h>

#include "SimKeysTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/input/SimInputs.h"
#include "sim/input/SimMouse.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/sensors/LaserPod.h"

namespace keystest {
namespace {

using Calls = std::vector<std::string>;
// Press stands for a key going down, and a state of 0 passed to Call is the release, so rows that
// use 0 test the key-up edge.
constexpr int kDown = KeyState::down;

// One table drives all the commands whose effect shows as calls on the recording test doubles.
// Each row sets up the radar and the avionics realism, sends one key event and compares the whole
// recorded list, so an extra call fails as surely as a lacking one.
TEST_F(SimKeysTest, EachRadarAndReceiverCommandCallsItsHandler) {
  struct Row {
    const char* command;
    bool realistic;
    int radarMode;
    bool radarSOI;
    int state;
    // The expected calls in order; an empty list means that the command must do nothing in that
    // state.
    Calls calls;
  };
  // Commands that appear more than once pin down a condition. SimRadarAAModeStep takes the ACM
  // step in modes 6 and 9 but the plain step in 2 and 10. SimRangeKnobUp with realistic avionics
  // steps the range in mode 2 and the gain in modes 14 and 17, and does nothing without realism.
  // SimACMVertical needs the radar as sensor of interest, so the same mode 6 gives a call in one
  // row and none in the next.
  const Row rows[] = {
      {"SimRadarAAModeStep", false, 2, false, kDown, {"StepAAMode"}},
      {"SimRadarAAModeStep", false, 6, false, kDown, {"StepAAModeACM"}},
      {"SimRadarAAModeStep", false, 9, false, kDown, {"StepAAModeACM"}},
      {"SimRadarAAModeStep", false, 10, false, kDown, {"StepAAMode"}},
      {"SimRadarAAModeStep", false, 2, false, 0, {}},
      {"SimRadarAGModeStep", false, 2, false, kDown, {"StepAGMode"}},
      {"SimRadarGainUp", false, 2, false, kDown, {"GainStep(1)"}},
      {"SimRadarGainDown", false, 2, false, kDown, {"GainStep(-1)"}},
      {"SimRadarStandby", false, 2, false, kDown, {"SetEmitting(0)"}},
      {"SimRadarRangeStepUp", false, 2, false, kDown, {"RangeStep(1)"}},
      {"SimRadarRangeStepDown", false, 2, false, kDown, {"RangeStep(-1)"}},
      {"SimRadarRangeStepUp", false, 2, false, 0, {}},
      {"SimRadarNextTarget", false, 2, false, kDown, {"NextTarget(1)", "Hts.NextTarget"}},
      {"SimRadarPrevTarget", false, 2, false, kDown, {"PrevTarget(1)", "Hts.PrevTarget"}},
      {"SimACMBoresight", false, 2, false, kDown, {"ACMBoresight", "Hts.BoresightTarget"}},
      {"SimRadarBarScanChange", false, 2, false, kDown, {"BarScanChange"}},
      {"SimRadarAzimuthScanChange", false, 2, false, kDown, {"AzimuthScanChange"}},
      {"SimRadarFOVStep", false, 2, false, kDown, {"FOVStep"}},
      {"SimRadarFreeze", false, 2, false, kDown, {"ToggleFreeze"}},
      {"SimRadarSnowplow", false, 2, false, kDown, {"ToggleSnowplow"}},
      {"SimRadarCursorZero", false, 2, false, kDown, {"CursorZero"}},
      {"SimACMVertical", false, 6, true, kDown, {"ACMVertical"}},
      {"SimACMVertical", false, 6, false, kDown, {}},
      {"SimACMSlew", false, 6, true, kDown, {"ACMSlew"}},
      {"SimACM30x20", false, 6, true, kDown, {"ACM30x20"}},
      {"SimACM30x20", false, 6, false, kDown, {}},
      {"SimRadarElevationDown", false, 2, false, kDown, {"ElevationStep(-4)"}},
      {"SimRadarElevationUp", false, 2, false, kDown, {"ElevationStep(4)"}},
      {"SimRadarElevationCenter", false, 2, false, kDown, {"ElevationStep(0)"}},
      {"SimRadarNextEnemy", false, 2, false, kDown, {"NextTarget(1)"}},
      {"SimRadarPreviousEnemy", false, 2, false, kDown, {"PrevTarget(1)"}},
      {"SimRadarClosestEnemy", false, 2, false, kDown, {"ClosestTarget(1)"}},
      {"SimRadarBoresightEnemy", false, 2, false, kDown, {"BoresightTarget(1)"}},
      {"SimRadarNextFriendly", false, 2, false, kDown, {"NextTarget(0)"}},
      {"SimRadarPreviousFriendly", false, 2, false, kDown, {"PrevTarget(0)"}},
      {"SimRadarClosestFriendly", false, 2, false, kDown, {"ClosestTarget(0)"}},
      {"SimRadarBoresightFriendly", false, 2, false, kDown, {"BoresightTarget(0)"}},
      {"SimLockClosestEnemy", false, 2, false, kDown, {"LockClosest(1)"}},
      {"SimLockNextEnemy", false, 2, false, kDown, {"LockNext(1)"}},
      {"SimLockClosestFriendly", false, 2, false, kDown, {"LockClosest(0)"}},
      {"SimLockNextFriendly", false, 2, false, kDown, {"LockNext(0)"}},
      {"SimRangeKnobUp", false, 2, false, kDown, {}},
      {"SimRangeKnobUp", true, 2, false, kDown, {"RangeStep(1)"}},
      {"SimRangeKnobDown", true, 2, false, kDown, {"RangeStep(-1)"}},
      {"SimRangeKnobUp", true, 14, false, kDown, {"GainStep(1)"}},
      {"SimRangeKnobDown", true, 16, false, kDown, {"GainStep(-1)"}},
      {"SimRangeKnobUp", true, 17, false, kDown, {"GainStep(1)"}},
      {"SimRWRSetPriority", false, 2, false, kDown, {"SetPriority"}},
      {"SimRWRSetTargetSep", false, 2, false, kDown, {"SetTargetSep"}},
      {"SimRWRSetUnknowns", false, 2, false, kDown, {"SetUnknowns"}},
      {"SimRWRSetNaval", false, 2, false, kDown, {"SetNaval"}},
      {"SimRWRSetGroundPriority", false, 2, false, kDown, {"SetGroundPriority"}},
      {"SimRWRSetSearch", false, 2, false, kDown, {"SetSearch"}},
      {"SimRWRSetSearch", false, 2, false, 0, {}},
      {"SimRWRHandoff", false, 2, false, kDown, {"Handoff", "Rwr.Exec(null)"}},
      {"SimToggleDropPattern", false, 2, false, kDown, {"ToggleDropPattern(7,8)"}},
      {"SimSOIFOVStep", false, 2, true, kDown, {"FOVStep"}},
      {"SimSOIFOVStep", false, 2, false, kDown, {}},
      {"SimTMSRight", true, 6, false, kDown, {"ACMRight"}},
      {"SimTMSRight", true, 2, false, kDown, {"ScanRight"}},
      {"SimTMSRight", true, 10, false, kDown, {"ScanRight"}},
      {"SimTMSRight", true, 4, false, kDown, {"TWSRight"}},
      {"SimTMSRight", false, 4, false, kDown, {}},
      {"SimTMSLeft", true, 2, true, kDown, {"Radar.SOIToggle"}},
      {"SimTMSLeft", true, 2, false, kDown, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.command) + " mode " + std::to_string(row.radarMode));
    Realistic(row.realistic);
    radar->mode = row.radarMode;
    // SimRadarStandby asks for the opposite of the present transmitter state, so the row expecting
    // SetEmitting(0) holds only if the radar is emitting beforehand.
    radar->isEmitting = 1;
    radar->flags = row.radarSOI ? SimSensor::kSOI : 0;
    // TakeCalls hands over the recorded calls and empties the record, so anything noted before or
    // during the row's set-up is dropped here and cannot be counted against the command.
    TakeCalls();
    // The third argument reaches some handlers: the 7 given here is the first number in the
    // expected ToggleDropPattern(7,8).
    Call(row.command, row.state, 7);
    EXPECT_EQ(TakeCalls(), row.calls);
  }
}

TEST_F(SimKeysTest, TheCommandsDoNothingWithoutThePlayersControl) {
  // Clearing this flag is the only thing that takes control from the player here; the aircraft,
  // its radar and the other systems stay in place, so the silence below comes from the flag and
  // not from an absent sensor.
  aircraft->UnSetFlagNoDirty(0x10000);
  for (const char* command : {"SimRadarNextTarget", "SimRadarGainUp", "SimRWRHandoff", "SimTMSRight", "SimDMSDown"}) {
    // SimTMSRight makes no call without realistic avionics, so with them off its empty list would
    // prove nothing about the player's control.
    Realistic(true);
    Press(command);
    EXPECT_EQ(TakeCalls(), Calls{}) << command;
  }
}

// The radar gets its call at each of the four settings; only the second call, to the targeting
// system, depends on the setting. Setting 1 gives both calls and setting 2 the radar's alone.
TEST_F(SimKeysTest, TheHarmTargetingSystemFollowsTheRadarExceptAtAvionicsSettingsTwoAndThree) {
  const struct {
    int setting;
    Calls calls;
  } rows[] = {
      {0, {"NextTarget(1)", "Hts.NextTarget"}},
      {1, {"NextTarget(1)", "Hts.NextTarget"}},
      {2, {"NextTarget(1)"}},
      {3, {"NextTarget(1)"}},
  };
  for (const auto& row : rows) {
    SetLevel(row.setting);
    Press("SimRadarNextTarget");
    EXPECT_EQ(TakeCalls(), row.calls) << "setting " << row.setting;
  }
}

// The toggles flip on press and release alike, while the range step itself happens on the press
// only, as the empty release row in the command table shows. Up goes true on the press and false
// on the release; Down then gets a lone release, which is enough to turn it true and must leave Up
// as it was.
TEST_F(SimKeysTest, TheRangeKeysFlipTheirDebugTogglesOnBothEdges) {
  Press("SimRadarRangeStepUp");
  EXPECT_TRUE(gSimKeys.rangeUpToggle);
  Call("SimRadarRangeStepUp", 0);
  EXPECT_FALSE(gSimKeys.rangeUpToggle);
  Call("SimRadarRangeStepDown", 0);
  EXPECT_TRUE(gSimKeys.rangeDownToggle);
  EXPECT_FALSE(gSimKeys.rangeUpToggle);
}

// Both presses are made before the record is read, so one list shows the order: the first switches
// the transmitter off, and the second sees that result and switches it on again.
TEST_F(SimKeysTest, StandbyTogglesTheTransmitter) {
  Press("SimRadarStandby");
  Press("SimRadarStandby");
  EXPECT_EQ(TakeCalls(), (Calls{"SetEmitting(0)", "SetEmitting(1)"}));
}

TEST_F(SimKeysTest, TheCursorKeysSetTheRatesUnlessAJoystickAxisDrivesTheCursor) {
  const struct {
    const char* command;
    // A pointer to member lets one loop check both axes: the up and down keys share cursorYRate
    // with opposite signs, left and right share cursorXRate.
    float KeyboardControlState::*rate;
    float down;
  } rows[] = {
      {"SimCursorUp", &KeyboardControlState::cursorYRate, 1.0f},
      {"SimCursorDown", &KeyboardControlState::cursorYRate, -1.0f},
      {"SimCursorLeft", &KeyboardControlState::cursorXRate, -1.0f},
      {"SimCursorRight", &KeyboardControlState::cursorXRate, 1.0f},
  };
  for (const auto& row : rows) {
    Press(row.command);
    EXPECT_EQ(gKeyboardControls.*row.rate, row.down) << row.command;
    Call(row.command, 0);
    // The release must bring the rate back to exactly zero, or the cursor would go on drifting
    // after the key is let go. It also leaves both rates at 0 for the joystick part below.
    EXPECT_EQ(gKeyboardControls.*row.rate, 0.0f) << row.command;
  }
  // The binding's first two numbers, 2 and 1, are those used to look up the record marked present
  // on the next line. Both are set before the axis is expected to count as a joystick axis, and
  // the assertion stops the test if it does not, since the presses below would then exercise the
  // plain keyboard path.
  UserInputs.Binding(InputAxis::cursorY) = AxisBinding{2, 1, 0};
  UserInputs.Record(2, 1)->present = 1;
  ASSERT_TRUE(UserInputs.IsJoystickAxis(InputAxis::cursorY));
  Press("SimCursorUp");
  EXPECT_EQ(gKeyboardControls.cursorYRate, 0.0f) << "the axis alone moves the cursor";
  // Only the vertical axis was bound, so the horizontal key must still work: the check is made for
  // each axis by itself.
  Press("SimCursorRight");
  EXPECT_EQ(gKeyboardControls.cursorXRate, 1.0f);
}

// The HOTAS request replaces the button only when realism and the computer's hotas flag are both
// on. With either one off, SimDesignate sets designateCmd and leaves the request at 0; with both
// on, the button stays up and the request becomes 1, or -1 for SimDropTrack.
TEST_F(SimKeysTest, DesignateAndDropTrackSetTheButtonsOrTheHotasRequest) {
  const struct {
    const char* command;
    bool realistic, hotas;
    bool FireControlComputer::*button;
    bool buttonDown;
    int requestDown;
  } rows[] = {
      {"SimDesignate", false, true, &FireControlComputer::designateCmd, true, 0},
      {"SimDesignate", true, false, &FireControlComputer::designateCmd, true, 0},
      {"SimDesignate", true, true, &FireControlComputer::designateCmd, false, 1},
      {"SimDropTrack", false, false, &FireControlComputer::dropTrackCmd, true, 0},
      {"SimDropTrack", true, true, &FireControlComputer::dropTrackCmd, false, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.command) + (row.realistic ? " realistic" : "") + (row.hotas ? " hotas" : ""));
    Realistic(row.realistic);
    fcc->hotas = row.hotas;
    fcc->designateRequest = 0;
    Press(row.command);
    EXPECT_EQ(fcc->*row.button, row.buttonDown);
    EXPECT_EQ(fcc->designateRequest, row.requestDown);
    // The button is forced down even in rows where the press left it up, so that the check after
    // the release proves the release clears it and does not merely find it clear.
    fcc->*row.button = true;
    Call(row.command, 0);
    EXPECT_FALSE(fcc->*row.button);
    // This comes to 0 in each row: the realistic rows must drop their request of 1 or -1 on
    // release, and the others never had one.
    EXPECT_EQ(fcc->designateRequest, row.realistic ? 0 : row.requestDown);
  }
}

// The radar is the sensor of interest throughout, so its mode decides. Forward designates in modes
// 2 and 4, drops the track and calls for boresight in mode 7, and does nothing in mode 14. With
// hotas on, forward only sends request 1, whereas aft both presses the drop-track button and sends
// -1, unlike SimDropTrack, which then sends the request alone.
TEST_F(SimKeysTest, TheTargetManagementSwitchForwardAndAft) {
  Realistic(true);
  radar->flags = SimSensor::kSOI;
  const struct {
    const char* command;
    int mode;
    bool hotas;
    bool designate, dropTrack;
    int request;
    Calls calls;
  } rows[] = {
      {"SimTMSUp", 2, false, true, false, 0, {}},
      {"SimTMSUp", 4, false, true, false, 0, {}},
      {"SimTMSUp", 7, false, false, true, 0, {"ACMBoresight"}},
      {"SimTMSUp", 14, false, false, false, 0, {}},
      {"SimTMSUp", 2, true, false, false, 1, {}},
      {"SimTMSDown", 7, false, false, true, 0, {"ACMStepBack"}},
      {"SimTMSDown", 4, false, false, true, 0, {"TWSStepBack"}},
      {"SimTMSDown", 2, false, false, true, 0, {}},
      {"SimTMSDown", 2, true, false, true, -1, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.command) + " mode " + std::to_string(row.mode) + (row.hotas ? " hotas" : ""));
    radar->mode = row.mode;
    fcc->hotas = row.hotas;
    // Button and request are put back to neutral because a value left by the row before would look
    // like this row's own result.
    fcc->designateCmd = fcc->dropTrackCmd = false;
    fcc->designateRequest = 0;
    TakeCalls();
    Press(row.command);
    EXPECT_EQ(fcc->designateCmd, row.designate);
    EXPECT_EQ(fcc->dropTrackCmd, row.dropTrack);
    EXPECT_EQ(fcc->designateRequest, row.request);
    EXPECT_EQ(TakeCalls(), row.calls);
    Call(row.command, 0);
    // This covers the forward switch as well: in mode 7 its press set the drop-track button, so
    // its release has to clear that one too.
    EXPECT_FALSE(fcc->dropTrackCmd);
    EXPECT_EQ(fcc->designateRequest, 0);
  }
  // Mode 14 gave no designation in the table; the same mode does once the radar reports a
  // designatable state. The hotas flag must go off first, since the last row left it on and the
  // press would otherwise make a request in place of pressing the button.
  radar->mode = 14;
  fcc->hotas = false;
  radar->designatable = true;
  Press("SimTMSUp");
  EXPECT_TRUE(fcc->designateCmd) << "a radar reporting a designatable state";
}

TEST_F(SimKeysTest, TheDisplayManagementSwitchStepsTheSensorOfInterest) {
  Realistic(true);
  fcc->SetSubMode(FireControlComputer::CCIP);
  aircraft->SetSOI(SimVehicleClass::kRadarSOI);
  Press("SimDMSUp");
  EXPECT_EQ(aircraft->sensorOfInterest, SimVehicleClass::kHudSOI);
  Realistic(false);
  // The first press moved the sensor of interest to the HUD, so it is set back to the radar;
  // otherwise the second press would have nothing to show by leaving it unchanged.
  aircraft->SetSOI(SimVehicleClass::kRadarSOI);
  Press("SimDMSUp");
  EXPECT_EQ(aircraft->sensorOfInterest, SimVehicleClass::kRadarSOI) << "only with realistic avionics";
}

// SimMouseSOI is a hold key, on while down and off when let go, and the inversion setting swaps
// the two edges. The Off, On and Toggle commands act on the press, whichever way the hold key is
// set.
TEST_F(SimKeysTest, TheMouseSOICommands) {
  // The inversion setting is a global that outlives this test, so its value is kept and put back
  // as soon as the inverted release has been checked.
  const bool inversed = g_bMouseSOIKeyInversed;
  gMouseSOI = false;
  Press("SimMouseSOI");
  EXPECT_TRUE(gMouseSOI);
  Call("SimMouseSOI", 0);
  EXPECT_FALSE(gMouseSOI);
  g_bMouseSOIKeyInversed = true;
  Call("SimMouseSOI", 0);
  EXPECT_TRUE(gMouseSOI) << "the inverted key holds it on while up";
  g_bMouseSOIKeyInversed = inversed;
  Press("SimMouseSOIOff");
  EXPECT_FALSE(gMouseSOI);
  Press("SimMouseSOIOn");
  EXPECT_TRUE(gMouseSOI);
  Press("SimMouseSOIToggle");
  EXPECT_FALSE(gMouseSOI);
  Call("SimMouseSOIToggle", 0);
  EXPECT_FALSE(gMouseSOI) << "the toggle acts on the press";
}

TEST_F(SimKeysTest, CursorEnableAndTheFlirKey) {
  Realistic(true);
  // Only the weapon type is set, without a call to CurrentMissile. The type alone must not enable
  // the cursor; with a missile current, the same press sets cursorEnable to 1 in the cursor enable
  // test further down.
  sms->curWeaponType = FireControlComputer::wtAim9;
  Press("SimCursorEnable");
  EXPECT_EQ(fcc->cursorEnable, 0) << "no current weapon";
  // The pod lives on this test's stack while the global points at it, so the pointer has to be
  // cleared before the test returns. The key flips the power bit on each press, and the release
  // between the two presses must leave it alone.
  NavPodClass pod;
  gNavPod = &pod;
  Press("SimFLIRToggle");
  EXPECT_NE(pod.flags & NavPodClass::kFlirPowered, 0);
  Call("SimFLIRToggle", 0);
  EXPECT_NE(pod.flags & NavPodClass::kFlirPowered, 0);
  Press("SimFLIRToggle");
  EXPECT_EQ(pod.flags & NavPodClass::kFlirPowered, 0);
  gNavPod = nullptr;
}

// Off the radar, TMS forward designates by the sensor of interest: the HUD always, the Maverick's
// seeker when the missile is warm and on its rail, the targeting pod (asking it to track in the
// pod-track mode), and with no sensor of interest the HARM targeting system.
TEST_F(SimKeysTest, TheTargetManagementSwitchForwardByTheOtherSensorsOfInterest) {
  Realistic(true);
  LaserPodClass* pod = GivePod();
  CurrentMissile(FireControlComputer::wtAgm65);
  // Only the HUD case differs in the aircraft's own field. The other three share kWeaponSOI and
  // are told apart by which sensor carries the kSOI flag: the seeker, the pod or neither.
  enum Soi { kHud, kSeeker, kPod, kNone };
  const struct {
    const char* what;
    Soi soi;
    // The rows use -1 for a warm missile and 2 for one still warming; a warm missile designates
    // only while its launch state is Carried.
    float mavTimer;
    int launch;
    uint8_t podTrack;
    bool designate;
    uint8_t trackRequest, podFlag;
  } rows[] = {
      {"the HUD", kHud, -1.0f, MissileClass::Carried, 0, true, 0, 1},
      {"a warm Maverick", kSeeker, -1.0f, MissileClass::Carried, 0, true, 0, 1},
      {"a cold Maverick", kSeeker, 2.0f, MissileClass::Carried, 0, false, 0, 1},
      {"a launched Maverick", kSeeker, -1.0f, MissileClass::InFlight, 0, false, 0, 1},
      {"the pod", kPod, -1.0f, MissileClass::Carried, 0, true, 0, 1},
      {"the pod tracking", kPod, -1.0f, MissileClass::Carried, 1, true, 1, 0},
      {"no sensor, the HARM system", kNone, -1.0f, MissileClass::Carried, 0, true, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    aircraft->sensorOfInterest = row.soi == kHud ? SimVehicleClass::kHudSOI : SimVehicleClass::kWeaponSOI;
    seeker->flags = row.soi == kSeeker ? SimSensor::kSOI : 0;
    pod->flags = row.soi == kPod ? SimSensor::kSOI : 0;
    sms->mavTimer = row.mavTimer;
    missile->launchState = row.launch;
    fcc->podTrack = row.podTrack;
    fcc->podTrackRequest = 0;
    // The flag starts at 1 so that clearing it can be seen. Only the row with the pod as sensor of
    // interest and podTrack set expects it at 0, together with a track request of 1; the other
    // rows must leave both untouched.
    fcc->podFlag = 1;
    fcc->designateCmd = false;
    Press("SimTMSUp");
    EXPECT_EQ(fcc->designateCmd, row.designate);
    EXPECT_EQ(fcc->podTrackRequest, row.trackRequest);
    EXPECT_EQ(fcc->podFlag, row.podFlag);
    Call("SimTMSUp", 0);
    EXPECT_FALSE(fcc->designateCmd) << "the release lets the button go";
  }
}

TEST_F(SimKeysTest, TheTargetManagementSwitchLeftTogglesTheSensorOfInterest) {
  Realistic(true);
  LaserPodClass* pod = GivePod();
  CurrentMissile(FireControlComputer::wtAgm65);
  seeker->flags = SimSensor::kSOI;
  Press("SimTMSLeft");
  EXPECT_EQ(TakeCalls(), Calls{"Seeker.SOIToggle"});
  // The flag is taken from the seeker before the pod gets it, so that exactly one sensor is of
  // interest and the recorded name tells which one was asked to toggle. The pod keeps its flag
  // into the last press, where only the loss of realism explains the empty list.
  seeker->flags = 0;
  pod->flags = SimSensor::kSOI;
  Press("SimTMSLeft");
  EXPECT_EQ(TakeCalls(), Calls{"SensorClass::SOIToggle"}) << "the pod's own toggle";
  Realistic(false);
  Press("SimTMSLeft");
  EXPECT_EQ(TakeCalls(), Calls{});
}

// The field-of-view keys: the Maverick's seeker or, with the laser-guided bombs, the pod; the
// sensor-of-interest key the radar, the computer's own page, or the seeker only as the SOI.
TEST_F(SimKeysTest, TheFieldOfViewKeys) {
  // The conditions are added one by one and not taken away, which shows the order of preference.
  // The seeker keeps its flag when hotas is turned on, yet the computer's page answers; both
  // remain when the radar gets the flag, and then the radar answers alone.
  CurrentMissile(FireControlComputer::wtAgm65);
  Press("SimMaverickFOVStep");
  EXPECT_EQ(TakeCalls(), Calls{"Seeker.FOVStepRequest"});
  Press("SimSOIFOVStep");
  EXPECT_EQ(TakeCalls(), Calls{}) << "the seeker is not the sensor of interest";
  seeker->flags = SimSensor::kSOI;
  Press("SimSOIFOVStep");
  EXPECT_EQ(TakeCalls(), Calls{"Seeker.FOVStepRequest"});
  fcc->hotas = true;
  Press("SimSOIFOVStep");
  EXPECT_EQ(TakeCalls(), Calls{"FireControlComputer::FOVStep"});
  radar->flags = SimSensor::kSOI;
  Press("SimSOIFOVStep");
  EXPECT_EQ(TakeCalls(), Calls{"FOVStep"}) << "the radar first";
  // The laser-guided bombs step the pod's field of view.
  Realistic(true);
  LaserPodClass* pod = GivePod();
  pod->fov = LaserPodClass::kWideRealistic;
  // The current missile set up earlier is still there with its seeker flagged, so the weapon type
  // alone turns the key from the seeker to the pod. The pod goes one step, from wide to medium,
  // and the empty record shows that the seeker was not asked as well.
  sms->curWeaponType = FireControlComputer::wtLAU;
  Press("SimMaverickFOVStep");
  EXPECT_FLOAT_EQ(pod->fov, LaserPodClass::kMedium);
  EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(SimKeysTest, CursorEnableStepsTheMaverickSeekerOrEnablesTheMissileCursor) {
  Realistic(true);
  // This supplies the current weapon without which the key does nothing; the rows then change only
  // the type number.
  CurrentMissile(FireControlComputer::wtAim9);
  const struct {
    int weaponType;
    bool realistic;
    // A release with key 0 leaves the cursor off, but a release with key 1 turns it on: a non-zero
    // key value acts like a press. A Maverick steps its seeker mode once and leaves the cursor
    // off, and type wtAgm88 does neither.
    int state, key;
    uint8_t cursorEnable;
    int seekerSteps;
  } rows[] = {
      {FireControlComputer::wtAim9, true, KeyState::down, 0, 1, 0},
      {FireControlComputer::wtAim120, true, KeyState::down, 0, 1, 0},
      {FireControlComputer::wtAim9, true, 0, 0, 0, 0},
      {FireControlComputer::wtAim9, true, 0, 1, 1, 0},
      {FireControlComputer::wtAim9, false, KeyState::down, 0, 0, 0},
      {FireControlComputer::wtAgm65, true, KeyState::down, 0, 0, 1},
      {FireControlComputer::wtAgm88, true, KeyState::down, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.weaponType) + " state " + std::to_string(row.state) + " key " +
                 std::to_string(row.key));
    Realistic(row.realistic);
    sms->curWeaponType = row.weaponType;
    sms->seekerModeStep = 0;
    fcc->cursorEnable = 0;
    Call("SimCursorEnable", row.state, row.key);
    EXPECT_EQ(fcc->cursorEnable, row.cursorEnable);
    EXPECT_EQ(sms->seekerModeStep, row.seekerSteps);
  }
}

// A mouse button notes the mouse's activity and clicks the cockpit at the sim mouse position; the
// cockpit's answer becomes the cursor drawn (a cockpit without panels answers -1).
TEST_F(SimKeysTest, TheMouseButtonsClickTheCockpit) {
  CockpitManager cockpit;
  // The driver holds a plain pointer to a cockpit on this test's stack, so it must be reset to
  // null before the test ends.
  OTWDriver.cockpit = &cockpit;
  for (const char* command : {"SimMouseButton1", "SimMouseButton2"}) {
    for (int state : {kDown, 0}) {
      SCOPED_TRACE(std::string(command) + (state != 0 ? " down" : " up"));
      // The 5 is a marker that the cockpit's answer of -1 must overwrite, on the press and on the
      // release. Setting the time to 0 likewise makes a later non-zero value proof that this very
      // click was noted.
      gSimCursorNumber = 5;
      Program().simCursorTime = 0;
      aircraft->UnSetFlagNoDirty(0x10000);
      Call(command, state);
      EXPECT_EQ(gSimCursorNumber, -1) << "no player needed";
      EXPECT_NE(Program().simCursorTime.load(), 0u);
    }
  }
  OTWDriver.cockpit = nullptr;
  gSimCursorNumber = 5;
  Press("SimMouseButton1");
  EXPECT_EQ(gSimCursorNumber, 5) << "no cockpit, no answer";
  // The cursor number is global, and the marker would otherwise remain for the tests that follow.
  gSimCursorNumber = 0;
}

}  // namespace
}  // namespace keystest

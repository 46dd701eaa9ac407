// The miscellaneous key commands through the real key dispatch, bound by the sample key file
// (and, for the commands it leaves unbound, through the key command table).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "sim/aircraft/AircraftCountermeasures.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/cockpit/MiscKeyCommands.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/input/Input.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/LaserPod.h"
#include "sound/SoundMgr.h"
#include "vortlib/joindata/GameClock.h"

namespace avionicstest {
namespace {

constexpr int32_t kPlayerControl = 0x10000;
constexpr int kShift = KeyState::shift, kCtrl = KeyState::ctrl, kAlt = KeyState::alt, kDown = KeyState::down;

// The key commands work on global state, so the fixture saves the settings its tests change and
// resets the rest in TearDown.
class MiscKeysTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    savedFolders_ = gFolders;
    savedOptions_ = gPlayerOptions;
    savedRules_ = gCurrentRules;
    savedRealistic_ = IsRealisticAvionics();
    // The data folder must be set before the key file is loaded, and the map is cleared first so
    // that no earlier binding remains.
    gFolders.data = CALIX_SAMPLE_DATA;
    TheKeyMap.Clear();
    LoadKeyFile("keystrokes");
    RegisterMiscKeyCommands();
    aircraft->SetFlagNoDirty(kPlayerControl);
    gMiscKeys = MiscKeyState{};
    SetTimeCompression(1);
    // Commands whose work is not built record a name while this trace is on; the autopilot test
    // reads it.
    SetNotBuiltYetTrace(true);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    SetTimeCompression(1);
    gMiscKeys = MiscKeyState{};
    gJoystickCalibration = JoystickCalibration{};
    TheKeyMap.Clear();
    gFolders = savedFolders_;
    gPlayerOptions = savedOptions_;
    gCurrentRules = savedRules_;
    g_nShowDebugLabels = 0;
    SetRealisticAvionics(savedRealistic_);
    AvionicsTest::TearDown();
  }
  // Goes through the key bindings as a real stroke does: the key down with its modifiers, then its
  // release.
  static void Press(int key, int modifiers = 0) {
    DispatchKeyEvent(key, modifiers | kDown);
    DispatchKeyEvent(key, modifiers);
  }
  // Passes by the bindings and finds the command by name. The result is called at once, so the
  // name must be registered. A state of 0 stands for the release.
  static void Call(const char* name, int key = 0, int state = kDown) { FindKeyCommand(name)(key, state, nullptr); }

  ProgramFolders savedFolders_;
  PlayerOptionsClass savedOptions_;
  RulesClass savedRules_;
  bool savedRealistic_ = true;
};

TEST_F(MiscKeysTest, TimeCompressionKeys) {
  struct Case {
    const char* name;
    int from;
    int key, modifiers;
    int to;
  };
  // Alt+A switches between 1 and 2, and Ctrl+Shift+A goes to 4 from either. Doubling is held at 64
  // and halving at 1.
  const Case cases[] = {
      {"accelerate", 1, Scan::a, kAlt, 2},
      {"accelerate again returns to real time", 2, Scan::a, kAlt, 1},
      {"the fastest toggle", 1, Scan::a, kCtrl | kShift, 4},
      {"from another compression to the fastest", 2, Scan::a, kCtrl | kShift, 4},
      {"faster doubles", 8, Scan::a, kCtrl | kAlt, 16},
      {"faster stops at the largest", 64, Scan::a, kCtrl | kAlt, 64},
      {"slower halves", 16, Scan::a, kShift | kAlt, 8},
      {"slower stops at real time", 1, Scan::a, kShift | kAlt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTimeCompression(c.from);
    // Makes sure the starting value was accepted, since otherwise the result would say nothing
    // about the key.
    ASSERT_EQ(gTimeCompression.load(), c.from);
    Press(c.key, c.modifiers);
    EXPECT_EQ(gTimeCompression.load(), c.to);
  }
  // Freezing the motion goes back to real time.
  SetTimeCompression(4);
  Press(Scan::f, kAlt);
  EXPECT_TRUE(gMiscKeys.motionFreeze);
  EXPECT_EQ(gTimeCompression.load(), 1);
}

TEST_F(MiscKeysTest, SoundOffMutesAndRestoresTheSavedVolumeRaisedToMinus2500) {
  CSoundMgr sound;
  // The manager is a local, so the global pointer is cleared at the end of the test.
  gSoundMgr = &sound;
  sound.SetMasterVolume(-1000);
  Press(Scan::s, kCtrl);
  EXPECT_EQ(sound.GetMasterVolume(), -10000);
  // The saved volume is written by hand while the sound is muted, so the next press must restore
  // this value.
  gMiscKeys.savedMasterVolume = -1000;
  Press(Scan::s, kCtrl);
  EXPECT_EQ(sound.GetMasterVolume(), -1000);
  Press(Scan::s, kCtrl);
  gMiscKeys.savedMasterVolume = -4000;
  Press(Scan::s, kCtrl);
  EXPECT_EQ(sound.GetMasterVolume(), -2500) << "a saved volume below -2500 comes back at -2500";
  // One step down is 250, from -2500 to -2750, and it also updates the saved volume, so a later
  // mute would come back to the new level.
  Call("SoundDown");
  EXPECT_EQ(sound.GetMasterVolume(), -2750);
  EXPECT_EQ(gMiscKeys.savedMasterVolume, -2750);
  gSoundMgr = nullptr;
}

TEST_F(MiscKeysTest, TheLowAltitudeSettingStepsByHundredsThenThousands) {
  // Up from 900 adds 100, and from 1000 on it adds 1000. Down mirrors this: 2000 to 1000, then
  // 1000 to 900.
  aircraft->caraAlow = 900.0f;
  Press(Scan::l, kCtrl);
  EXPECT_EQ(aircraft->caraAlow, 1000.0f);
  Press(Scan::l, kCtrl);
  EXPECT_EQ(aircraft->caraAlow, 2000.0f);
  Press(Scan::l, kShift);
  Press(Scan::l, kShift);
  EXPECT_EQ(aircraft->caraAlow, 900.0f);
  aircraft->caraAlow = 50.0f;
  Press(Scan::l, kShift);
  EXPECT_EQ(aircraft->caraAlow, 0.0f) << "never below 0";
  // A step of 1000 would give 100500, so the result is held at 99999.
  aircraft->caraAlow = 99500.0f;
  Press(Scan::l, kCtrl);
  EXPECT_EQ(aircraft->caraAlow, 99999.0f) << "never above 99999";
}

TEST_F(MiscKeysTest, DebugLabelsDoubleFromOneAndTheFieldOfViewToggles) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Press(Scan::l, kCtrl | kAlt);
    seen.push_back(g_nShowDebugLabels);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 8}));
  // Bit 29 is the last value before the wrap: the next press gives 0 and not 1 << 30.
  g_nShowDebugLabels = 1 << 29;
  Press(Scan::l, kCtrl | kAlt);
  EXPECT_EQ(g_nShowDebugLabels, 0);

  // The angles are in radians: about 60 degrees for the wide view and 20 for the narrow one.
  OTWDriver.fieldOfView = 1.0471975f;
  Press(Scan::v);
  EXPECT_FLOAT_EQ(OTWDriver.fieldOfView, 0.3490658f);
  EXPECT_EQ(OTWDriver.narrowFOV, 1);
  Press(Scan::v);
  EXPECT_FLOAT_EQ(OTWDriver.fieldOfView, 1.0471975f);
  EXPECT_EQ(OTWDriver.narrowFOV, 0);
}

TEST_F(MiscKeysTest, InvincibilityEjectionAndTheScreenShot) {
  // Invincibility where the rules allow it (or outside a game), on the player's entity.
  gCurrentRules.SimFlags = 0x200;
  // Starts with the option off, so the first press must set bit 0x200 in the options and flag 32
  // on the aircraft; the second clears the flag again.
  gPlayerOptions.DisplayFlags = 0;
  Press(Scan::i, kCtrl);
  EXPECT_NE(gPlayerOptions.DisplayFlags & 0x200u, 0u);
  EXPECT_NE(aircraft->LocalFlags() & 32, 0);
  Press(Scan::i, kCtrl);
  EXPECT_EQ(aircraft->LocalFlags() & 32, 0);

  // The eject key holds the request; with realistic avionics only an armed seat takes it.
  SetRealisticAvionics(true);
  aircraft->seatArmed = 0;
  // Sends the key down without its release, so the request can be read while the key is held.
  DispatchKeyEvent(Scan::e, kCtrl | kDown);
  EXPECT_EQ(aircraft->ejectRequest, 0);
  aircraft->seatArmed = 1;
  // A timer partly run down shows that a new press starts it again at 1.
  aircraft->ejectTimer = 0.2f;
  DispatchKeyEvent(Scan::e, kCtrl | kDown);
  EXPECT_EQ(aircraft->ejectRequest, 1);
  EXPECT_EQ(aircraft->ejectTimer, 1.0f);
  DispatchKeyEvent(Scan::e, kCtrl);
  EXPECT_EQ(aircraft->ejectRequest, 0);

  OTWDriver.screenshotRequest = 0;
  Press(Scan::printScreen);
  EXPECT_EQ(OTWDriver.screenshotRequest, 1);
}

TEST_F(MiscKeysTest, CalibrationSpeedFactorAndEntriesNotBuiltYet) {
  Call("CalibrateJoystick");
  EXPECT_TRUE(gJoystickCalibration.centreStick);
  Call("SetABDetent");
  EXPECT_TRUE(gJoystickCalibration.setThrottleDetent);
  // Twenty presses are more than the range needs, so the factor ends at its limit, 32 going up and
  // 1 coming down.
  for (int i = 0; i < 20; ++i) Call("SimSpeedyGonzalesUp");
  EXPECT_EQ(gMiscKeys.speedFactor, 32.0f);
  for (int i = 0; i < 20; ++i) Call("SimSpeedyGonzalesDown");
  EXPECT_EQ(gMiscKeys.speedFactor, 1.0f);
  SetRealisticAvionics(true);
  // The programmed key starts the selected program of the registered program table.
  EwsProgramTable table;
  // Program 0 has two salvos of one chaff each. The start already counts the first salvo, which
  // leaves one.
  table.chaffBurstQuantity[0] = 1;
  table.chaffSalvoQuantity[0] = 2;
  SetEwsProgramTable(&table);
  aircraft->ewsProgram = 0;
  Call("SimDropProgrammed");
  EXPECT_EQ(aircraft->cmProgramRunning, 1);
  EXPECT_EQ(aircraft->chaffSalvosLeft, 1);
  // The table is a local, so it is unregistered before the test returns.
  SetEwsProgramTable(nullptr);
}

// The page key turns the 2D cockpit's kneeboard 0, 2, 1, 0 while the player flies his aircraft.
TEST_F(MiscKeysTest, ThePageKeyTurnsTheKneeboard) {
  CockpitManager cockpit;
  OTWDriver.cockpit = &cockpit;
  std::vector<int> pages;
  for (int i = 0; i < 3; ++i) {
    Call("KneeboardTogglePage");
    pages.push_back(cockpit.GetKneeBoard()->GetPage());
  }
  EXPECT_EQ(pages, (std::vector<int>{2, 1, 0}));
  Call("KneeboardTogglePage", 0, 0);  // released: nothing
  EXPECT_EQ(cockpit.GetKneeBoard()->GetPage(), 0);
  // While the pilot is ejecting the key is refused, and the page stays at 0.
  aircraft->ejecting = 1;
  Call("KneeboardTogglePage");
  EXPECT_EQ(cockpit.GetKneeBoard()->GetPage(), 0);
  aircraft->ejecting = 0;
  OTWDriver.cockpit = nullptr;
}

// The pinky switch steps the targeting pod's field of view, with realistic avionics only.
TEST_F(MiscKeysTest, ThePinkySwitchStepsThePodsFieldOfView) {
  SetRealisticAvionics(true);
  aircraft->SetSensorSlots(1);
  auto pod = std::make_unique<LaserPodClass>(5, aircraft);
  // The aircraft takes ownership of the pod below, so this plain pointer is kept for reading its
  // field of view.
  LaserPodClass* held = pod.get();
  aircraft->SetSensor(0, std::move(pod));
  ASSERT_EQ(held->fov, LaserPodClass::kWideRealistic);
  Call("SimPinkySwitch");
  EXPECT_EQ(held->fov, LaserPodClass::kMedium);
  Call("SimPinkySwitch", 0, 0);  // the release does nothing
  EXPECT_EQ(held->fov, LaserPodClass::kMedium);
  // Without realistic avionics the same press leaves the view at medium.
  SetRealisticAvionics(false);
  Call("SimPinkySwitch");
  EXPECT_EQ(held->fov, LaserPodClass::kMedium);
  aircraft->SetSensorSlots(0);
}

// A, the autopilot key: the brain that would fly the autopilot is not built, so in the air the key
// says so and the player keeps the aircraft (his throttle and stick still reach the airframe);
// an autopilot engaged otherwise (AutoSIM hands the aircraft to the brain) is released by it.
TEST_F(MiscKeysTest, TheAutopilotKeyLeavesThePlayerFlyingUntilTheBrainIsBuilt) {
  aircraft->SetAutopilot(AircraftClass::kAPOff);
  aircraft->theAirframe->hydraulics = 3;
  // Empties the trace, so the name looked for below must come from this key press.
  TakeNotBuiltYetTrace();
  Press(Scan::a);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kAPOff);
  const std::vector<std::string> notBuilt = TakeNotBuiltYetTrace();
  EXPECT_NE(std::find(notBuilt.begin(), notBuilt.end(), "DigitalBrain::CombatAutopilot"), notBuilt.end());
  // The values reach the airframe through ControlsExec, which shows that the player still has the
  // controls after the key press. They are global, so both go back to 0 afterwards.
  UserInputs.throttle = 1.0f;
  UserInputs.pstick = 0.25f;
  aircraft->ControlsExec();
  EXPECT_FLOAT_EQ(aircraft->theAirframe->throtl, 1.0f);
  EXPECT_FLOAT_EQ(aircraft->theAirframe->pstick, 0.25f);
  UserInputs.throttle = UserInputs.pstick = 0.0f;

  aircraft->SetAutopilot(AircraftClass::kCombatAP);
  Press(Scan::a);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kAPOff);
}

// The TFR key: off when any autopilot flies; otherwise the pod leaves STBY for NORM and the
// terrain-following autopilot engages.
TEST_F(MiscKeysTest, TheTfrKeyTakesThePodOutOfStandbyAndEngagesTerrainFollowing) {
  // Works on a copy, so switching the TFR on does not touch the aircraft's own data. The old
  // pointer is put back before the copy is destroyed.
  AuxAeroData aux = *aircraft->theAirframe->auxaeroData;
  aux.Has_TFR = 1;
  const AuxAeroData* saved = aircraft->theAirframe->auxaeroData;
  aircraft->theAirframe->auxaeroData = &aux;
  NavPodClass pod;
  gNavPod = &pod;
  aircraft->SetAutopilot(AircraftClass::kAPOff);
  Call("SimToggleTFR");
  EXPECT_EQ(pod.mode, NavPodClass::NORM);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kTerrainFollowing);
  // With the autopilot now flying, the same key turns it off.
  Call("SimToggleTFR");
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kAPOff);
  pod.mode = NavPodClass::WX;
  Call("SimToggleTFR");
  EXPECT_EQ(pod.mode, NavPodClass::WX) << "only STBY steps to NORM";
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kTerrainFollowing);
  // The autopilot is switched off before its pod and the changed data are taken away.
  aircraft->SetAutopilot(AircraftClass::kAPOff);
  gNavPod = nullptr;
  aircraft->theAirframe->auxaeroData = saved;
}

}  // namespace
}  // namespace avionicstest

// The sample key file's weapon and sensor bindings reach their commands through the key map.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "SimKeysTestSupport.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "platform/files/FileSystem.h"
#include "sim/input/Input.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyFile.h"
#include "sim/input/KeyMap.h"
#include "sim/input/SimInputs.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/ScanCodes.h"

namespace keystest {
namespace {

// Serves both as the filter for Lines() and as the expected result of the first test. A name added
// here therefore needs a line in the sample file and a command that is built.
const std::set<std::string> kWeaponAndSensorLines = {
    "SimTrigger", "SimPickle", "SimMissileStep", "SimNextAAWeapon", "SimNextAGWeapon", "SimSelectSRMOverride",
    "SimSelectMRMOverride", "SimDeselectOverride", "SimArmMasterArm", "SimStepMasterArm", "SimLaserArmToggle",
    "SimDropChaff", "SimDropFlare", "SimEmergencyJettison", "SimRadarRangeStepUp", "SimRadarRangeStepDown",
    "SimRadarAAModeStep", "SimRadarAGModeStep", "SimRadarGainUp", "SimRadarGainDown", "SimRangeKnobUp",
    "SimRangeKnobDown", "SimRadarNextTarget", "SimRadarPrevTarget", "SimDesignate", "SimDropTrack", "SimCursorUp",
    "SimCursorDown", "SimCursorLeft", "SimCursorRight", "SimTMSUp", "SimTMSRight", "SimTMSDown", "SimTMSLeft",
};

// Runs the key command fixture with the global key map filled from the sample key file. Both the
// map and the program folders are shared by the whole process, so they are put back after each
// test.
class SampleKeysTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    savedFolders_ = gFolders;
    // The data folder is redirected before the load, and the old folders are saved before that.
    // The map is cleared first so that no binding from an earlier test can stand in for a missing
    // line.
    gFolders.data = CALIX_SAMPLE_DATA;
    TheKeyMap.Clear();
    LoadKeyFile("keystrokes");
  }
  void TearDown() override {
    TheKeyMap.Clear();
    gFolders = savedFolders_;
    SimKeysTest::TearDown();
  }
  // The sample file's lines of the weapon and sensor commands.
  std::vector<KeyFileLine> Lines() const {
    std::ifstream in(platform::fs::NativePath(KeyFilePath("keystrokes")));
    std::vector<KeyFileLine> lines;
    for (std::string text; std::getline(in, text);) {
      KeyFileLine line;
      // The parse result is tested first, so the command of a line that failed to parse is never
      // looked at.
      if (ParseKeyFileLine(text.c_str(), line) && kWeaponAndSensorLines.count(line.command) != 0) lines.push_back(line);
    }
    return lines;
  }
  static KeyBinding Control(const KeyFileLine& line) {
    // The file line does not say here which device holds the binding, so each is tried in turn and
    // the first with a callback wins. An empty binding means none had it, and the caller has to
    // check for that.
    for (int device = 0; device < KeyMap::kDevices; ++device) {
      // For a button line field2 is the button; for the other control lines field2 and modifiers
      // together select the POV binding.
      const KeyBinding binding = line.key == KeyFileLine::kButtonLine
                                     ? TheKeyMap.GetButtonBinding(line.field2, device)
                                     : TheKeyMap.GetPOVBinding(line.field2, line.modifiers, device);
      if (binding.callback != nullptr) return binding;
    }
    return {};
  }

  ProgramFolders savedFolders_;
};

TEST_F(SampleKeysTest, EveryWeaponAndSensorLineReachesItsCommand) {
  Realistic(true);
  std::set<std::string> seen;
  for (const KeyFileLine& line : Lines()) {
    SCOPED_TRACE(line.command);
    seen.insert(line.command);
    if (line.key >= 0) {
      // The modifiers and the down flag travel in one state value, and the release repeats the
      // modifiers without the flag. Both halves are sent because a command may act on either.
      DispatchKeyEvent(line.key, line.modifiers | KeyState::down);
      DispatchKeyEvent(line.key, line.modifiers);
    } else {
      // Lines with a negative key belong to buttons and POVs. They do not pass through
      // DispatchKeyEvent, so the callback is looked up and called directly, again as press and
      // release.
      const KeyBinding binding = Control(line);
      ASSERT_NE(binding.callback, nullptr);
      EXPECT_EQ(binding.callback, FindKeyCommand(line.command.c_str()));
      binding.callback(1, KeyState::down, nullptr);
      binding.callback(1, 0, nullptr);
    }
    // TakeCalls also empties the record, so each line is judged on its own calls. An entry equal
    // to the command's name marks a command that was reached but only noted.
    for (const std::string& call : TakeCalls()) EXPECT_NE(call, line.command) << "the command is not built";
  }
  // Comparing whole sets also catches a name that has no line in the file, which the loop alone
  // would pass over.
  EXPECT_EQ(seen, kWeaponAndSensorLines) << "the sample file binds them all";
}

TEST_F(SampleKeysTest, TheSampleKeysArmAndDropCountermeasures) {
  for (const KeyFileLine& line : Lines()) {
    // The keys come from the file instead of being fixed here, so the sample may move these
    // commands to other keys without breaking the test.
    if (line.command != "SimArmMasterArm" && line.command != "SimDropChaff") continue;
    DispatchKeyEvent(line.key, line.modifiers | KeyState::down);
    DispatchKeyEvent(line.key, line.modifiers);
  }
  EXPECT_EQ(sms->GetMasterArm(), SimStores::kArm);
  // Read after the release, so letting go of the key must not withdraw the request.
  EXPECT_EQ(aircraft->dropChaffCmd, 1);
}

// The up-front controls', HUD, MFD and cockpit switch keys of the sample file: each line reaches a
// built command.
TEST_F(SampleKeysTest, TheAvionicsLinesReachBuiltCommands) {
  Realistic(true);
  std::set<std::string> avionics = {"SimICPAA", "SimICPAG", "SimICPNav", "SimHUDBrightnessUp", "SimHUDBrightnessDown",
                                    "SimSymWheelUp", "SimSymWheelDn", "SimMainPowerInc", "SimMainPowerDec",
                                    "SimEpuToggle", "SimLandingLightToggle", "SimPBOn", "SimPBOff", "SimRightAPUp",
                                    "SimRightAPMid", "SimRightAPDown", "SimAPOverride", "SimAVTRToggle", "SimECMOn",
                                    "SimHsiCourseInc", "SimHsiCourseDec", "SimHsiHeadingInc", "SimHsiHeadingDec"};
  // Adds ten names, from SimCBEOSB_1L to SimCBEOSB_5R.
  for (int n = 1; n <= 5; ++n) {
    avionics.insert("SimCBEOSB_" + std::to_string(n) + "L");
    avionics.insert("SimCBEOSB_" + std::to_string(n) + "R");
  }
  // The file is read again because Lines() would drop these commands: it keeps only the weapon and
  // sensor names.
  std::ifstream in(platform::fs::NativePath(KeyFilePath("keystrokes")));
  std::set<std::string> seen;
  for (std::string text; std::getline(in, text);) {
    KeyFileLine line;
    if (!ParseKeyFileLine(text.c_str(), line) || avionics.count(line.command) == 0) continue;
    SCOPED_TRACE(line.command);
    seen.insert(line.command);
    // Checks the binding itself before the key is sent, so a key bound to the wrong command is
    // told apart from a command that does nothing.
    EXPECT_EQ(TheKeyMap.FindBinding(line.key, KeyComboValue(line.modifiers, 0, 0)).callback,
              FindKeyCommand(line.command.c_str()));
    DispatchKeyEvent(line.key, line.modifiers | KeyState::down);
    DispatchKeyEvent(line.key, line.modifiers);
    for (const std::string& call : TakeCalls()) EXPECT_EQ(call.find("not built yet"), std::string::npos) << call;
  }
  EXPECT_EQ(seen, avionics) << "the sample file binds them all";
}

// The sample file's air-to-ground key takes the player's computer into the bombing mode, its
// air-to-air key leaves it again.
TEST_F(SampleKeysTest, TheMasterModeKeysReachTheFireControlComputer) {
  Realistic(true);
  avionicshook::UpFrontControls()->SetOwnship();
  // Gives the air-to-ground key a weapon to select; the fixture's stores start with no weapons.
  CarryBombs();
  // Starting from Nav makes sure that the bombing mode below is the key's doing.
  fcc->SetMasterMode(FireControlComputer::Nav);
  DispatchKeyEvent(Scan::o, KeyState::down);
  DispatchKeyEvent(Scan::o, 0);
  EXPECT_EQ(fcc->GetMasterMode(), FireControlComputer::AirGroundBomb);
  DispatchKeyEvent(Scan::i, KeyState::down);
  DispatchKeyEvent(Scan::i, 0);
  // Only leaving the bombing mode is required; which air-to-air mode follows is left open.
  EXPECT_NE(fcc->GetMasterMode(), FireControlComputer::AirGroundBomb);
  DispatchKeyEvent(Scan::u, KeyState::down);
  DispatchKeyEvent(Scan::u, 0);
  EXPECT_EQ(fcc->GetMasterMode(), FireControlComputer::Nav);
}

// The sample file's jammer key switches the jammer of stores that carry one.
TEST_F(SampleKeysTest, TheJammerKeyActs) {
  Realistic(false);
  aircraft->UnSetFlagNoDirty(SimFlag::ecmOn);
  // The flag starts on, so the key has to clear it. Press and release together must count as one
  // switch, or the flag would be on again at the check.
  aircraft->SetFlagNoDirty(SimFlag::ecmOn);
  DispatchKeyEvent(Scan::j, 1 | KeyState::down);
  DispatchKeyEvent(Scan::j, 1);
  EXPECT_FALSE(aircraft->IsSetFlag(SimFlag::ecmOn)) << "the jammer key switches the jammer off";
}

// The sample file's autopilot keys engage the altitude hold at the present altitude and take the
// autopilot off again.
TEST_F(SampleKeysTest, TheAutopilotKeysEngageAndReleaseTheAltitudeHold) {
  constexpr int kCtrl = 2;
  // A known state with the autopilot off, so the altitude hold can only come from the key. Both
  // checks follow a release, so the mode has to last after the key is let go.
  aircraft->apSwitches = 0;
  aircraft->SetAutopilot(AircraftClass::kAPOff);
  DispatchKeyEvent(Scan::pageUp, kCtrl | KeyState::down);
  DispatchKeyEvent(Scan::pageUp, kCtrl);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kAltitudeHold);
  DispatchKeyEvent(Scan::home, kCtrl | KeyState::down);
  DispatchKeyEvent(Scan::home, kCtrl);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kAPOff);
}

}  // namespace
}  // namespace keystest

// The view and display key commands through the real key dispatch, bound by the sample key file
// (and, for the commands it leaves unbound, through the key command table).
#include <gtest/gtest.h>

#include "sim/core/base/SimTarget.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "app/GlobalSettings.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "graphics/drawables/DrawableBSP.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitRecordReader.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/ViewKeyCommands.h"
#include "sim/input/Input.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"
#include "sim/input/SimMouse.h"
#include "vortlib/entities/LocalSession.h"

namespace avionicstest {
namespace {

constexpr int32_t kPlayerControl = 0x10000;
constexpr int kFlying = 3;
constexpr int kShift = KeyState::shift, kCtrl = KeyState::ctrl, kAlt = KeyState::alt, kDown = KeyState::down;

class ViewKeysTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    savedFolders_ = gFolders;
    savedRules_ = gCurrentRules;
    savedOptions_ = gPlayerOptions;
    gFolders.data = CALIX_SAMPLE_DATA;
    TheKeyMap.Clear();
    LoadKeyFile("keystrokes");
    RegisterViewKeyCommands();
    aircraft->SetFlagNoDirty(kPlayerControl);
    SetLocalFlyState(kFlying);  // the cockpit views are for a player in flight
    gCurrentRules.GeneralFlags = 0x21;
    gCurrentRules.MaxObjectScale = 5.0f;
    OTWDriver.SetOTWDisplayMode(2);
    OTWDriver.cockpit = &cockpit_;
    SetNotBuiltYetTrace(true);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    OTWDriver.cockpit = nullptr;
    OTWDriver.SetOTWDisplayMode(0);
    SetLocalFlyState(0);
    TheKeyMap.Clear();
    gFolders = savedFolders_;
    gCurrentRules = savedRules_;
    gPlayerOptions = savedOptions_;
    AvionicsTest::TearDown();
  }
  static void Press(int key, int modifiers = 0) {
    DispatchKeyEvent(key, modifiers | kDown);
    DispatchKeyEvent(key, modifiers);
  }
  // A command the sample key file leaves unbound, called as the table holds it.
  static void Call(const char* name, int key = 0, int state = kDown) { FindKeyCommand(name)(key, state, nullptr); }

  CockpitManager cockpit_;
  ProgramFolders savedFolders_;
  RulesClass savedRules_;
  PlayerOptionsClass savedOptions_;
};

TEST_F(ViewKeysTest, ViewModeKeysFollowTheRulesAndThePlayersControl) {
  struct Case {
    const char* name;
    uint16_t rules;
    bool control;
    int key, modifiers;
    int mode;  // after the press, from the 2D cockpit
  };
  const Case cases[] = {
      {"chase", 0x21, true, Scan::f4, 0, 7},
      {"chase without external views", 0x01, true, Scan::f4, 0, 2},
      {"chase without the player's control", 0x21, false, Scan::f4, 0, 2},
      {"satellite", 0x21, true, Scan::f6, 0, 14},
      {"tower without an airbase near", 0x21, true, Scan::f6, kShift, 2},
      {"HUD only", 0x01, true, Scan::f1, kShift, 1},
      {"3D cockpit", 0x01, true, Scan::f2, 0, 3},
      {"HUD only without the player's control", 0x21, false, Scan::f1, kShift, 2},
      {"orbit needs only external views", 0x21, false, Scan::f5, 0, 6},
      {"padlock", 0x01, true, Scan::f3, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OTWDriver.SetOTWDisplayMode(2);
    gCurrentRules.GeneralFlags = c.rules;
    if (c.control) {
      aircraft->SetFlagNoDirty(kPlayerControl);
    } else {
      aircraft->UnSetFlag(kPlayerControl);
    }
    Press(c.key, c.modifiers);
    EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), c.mode);
  }
}

TEST_F(ViewKeysTest, OrbitAgainFlipsItsDirectionAndFlybySetsItsFlag) {
  OTWDriver.orbitDirection = 1;
  Press(Scan::f5);
  EXPECT_EQ(OTWDriver.orbitDirection, 1);
  Press(Scan::f5);
  EXPECT_EQ(OTWDriver.orbitDirection, -1);
  OTWDriver.flybyFlag = 0;
  Press(Scan::f7);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7) << "the fly-by camera runs from the chase mode";
  EXPECT_EQ(OTWDriver.flybyFlag, 1);
}

TEST_F(ViewKeysTest, PadlockStepsEnterThePadlockOrStepItsTarget) {
  // One aircraft ahead in the player's target list: a step padlocks it.
  AircraftClass* other = Airborne(1);
  other->SetPosition(aircraft->XPos() + 2000.0f, aircraft->YPos(), aircraft->ZPos());
  auto* entry = new SimTargetEntry(other);
  entry->Reference();
  entry->LocalData()->range = 2000.0f;
  aircraft->targetList = entry;
  const auto stepped = [other] {
    const bool found = OTWDriver.padlockTarget == other || OTWDriver.padlockCandidate == other;
    OTWDriver.SetPadlockTarget(nullptr);
    OTWDriver.SetPadlockCandidate(nullptr);
    return found ? 1 : 0;
  };
  Press(Scan::f3, kShift);  // next air target
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 4);
  EXPECT_EQ(stepped(), 1) << "the first press enters the padlock, whose new filter's search finds the aircraft";
  Press(Scan::f3, kShift);
  EXPECT_EQ(stepped(), 1) << "the next one steps its target";
  // Where the rules keep the commands out of the padlock, the keys only step.
  OTWDriver.SetOTWDisplayMode(2);
  gCurrentRules.MinPadlock = 2;
  Press(Scan::f3, kShift);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 2);
  EXPECT_EQ(stepped(), 1);
  Press(Scan::f3);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 2) << "the F3 padlock is not entered either";
  aircraft->targetList = nullptr;
  entry->Release();
}

TEST_F(ViewKeysTest, ViewKeysSetThePanAndTiltUntilReleased) {
  OTWDriver.SetOTWDisplayMode(3);
  DispatchKeyEvent(Scan::pad9, kDown);  // up and right
  EXPECT_FLOAT_EQ(OTWDriver.elDir, -1.5f);
  EXPECT_FLOAT_EQ(OTWDriver.azDir, -1.5f);
  DispatchKeyEvent(Scan::pad9, 0);
  EXPECT_EQ(OTWDriver.elDir, 0.0f) << "a released diagonal stops the tilt";
  EXPECT_EQ(OTWDriver.azDir, 0.0f) << "and the pan";
  DispatchKeyEvent(Scan::pad4, kDown);
  EXPECT_FLOAT_EQ(OTWDriver.azDir, 1.5f);
  DispatchKeyEvent(Scan::pad4, 0);
  EXPECT_EQ(OTWDriver.azDir, 0.0f);
  // Check six while held; releasing glance forward does not end it.
  DispatchKeyEvent(Scan::pad0, kDown);
  EXPECT_EQ(OTWDriver.glanceState, 2);
  Call("OTWGlanceForward", 0, 0);
  EXPECT_EQ(OTWDriver.glanceState, 2);
  DispatchKeyEvent(Scan::pad0, 0);
  EXPECT_EQ(OTWDriver.glanceState, 0);
}

TEST_F(ViewKeysTest, ScaleIsFlooredAndDetailHeldToItsLevels) {
  // Main-row 1 (key code 2) gives scale 1; a key code of 1 would give 0, which the next re-scaling
  // would divide by.
  Press(Scan::key1, kAlt);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 1.0f);
  Call("OTWSetScale", 1);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 0.01f);
  OTWDriver.objectScale = 4.5f;
  Press(Scan::period, kCtrl);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 5.0f) << "up stops at the rules' largest";
  Press(Scan::period, kCtrl);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 5.0f);
  Press(Scan::comma, kCtrl);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 4.0f);

  Press(Scan::key1, kShift | kAlt);
  EXPECT_EQ(gPlayerOptions.ObjectDetail, 0.0f);
  Call("OTWSetObjDetail", 9);
  EXPECT_EQ(gPlayerOptions.ObjectDetail, 5.0f) << "held to 5";
  Press(Scan::period, kAlt);
  EXPECT_EQ(gPlayerOptions.ObjectDetail, 5.0f) << "up at 5 does nothing";
  Press(Scan::comma, kAlt);
  EXPECT_EQ(gPlayerOptions.ObjectDetail, 4.0f);
}

TEST_F(ViewKeysTest, ScaleDownStopsAtOneSixteenth) {
  OTWDriver.objectScale = 1.0f;
  for (int i = 0; i < 30; ++i) Press(Scan::comma, kCtrl);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 1.0f / 16.0f);
  // A smaller scale set directly is not raised by it.
  Call("OTWSetScale", 1);
  Press(Scan::comma, kCtrl);
  EXPECT_FLOAT_EQ(OTWDriver.objectScale, 0.01f);
  OTWDriver.objectScale = 1.0f;
}

TEST_F(ViewKeysTest, OnScreenFlagsHudSwitchesAndVersionDisplay) {
  OTWDriver.showFrameRate = 0;
  SetNotBuiltYetTrace(true);
  Press(Scan::f, kCtrl | kShift);
  EXPECT_EQ(OTWDriver.showFrameRate, 1);
  // Its text is not drawn yet, and the key says so.
  const std::vector<std::string> notBuilt = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  EXPECT_NE(std::find(notBuilt.begin(), notBuilt.end(), "OTWDriverClass::DisplayFrame frame-rate text"), notBuilt.end());
  OTWDriver.versionDisplay = 2;
  Call("OTWShowVersion");
  EXPECT_EQ(OTWDriver.versionDisplay, 1);
  Call("OTWShowVersion");
  EXPECT_EQ(OTWDriver.versionDisplay, 0);
  // Labels only where the display options allow them (the Alt-C, N combination).
  gPlayerOptions.DisplayFlags = 0;
  OTWDriver.showNames = 0;
  Call("OTWToggleNames");
  EXPECT_EQ(OTWDriver.showNames, 0);
  EXPECT_FALSE(DrawableBSP::drawLabels);
  gPlayerOptions.DisplayFlags = 0x40;
  Call("OTWToggleNames");
  EXPECT_EQ(OTWDriver.showNames, 1);
  // The model drawables draw the names from now on, and the far labels with the campaign names.
  EXPECT_TRUE(DrawableBSP::drawLabels);
  OTWDriver.showCampNames = 0;
  Call("OTWToggleCampNames");
  EXPECT_TRUE(DrawableBSP::drawFarLabels);
  Call("OTWToggleCampNames");
  Call("OTWToggleNames");
  EXPECT_FALSE(DrawableBSP::drawLabels);
  EXPECT_FALSE(DrawableBSP::drawFarLabels);
  // HUD scales 1 -> 3 -> 0 -> 1, the ladder 0 -> 1 -> 2 -> 0.
  hud->SetScalesSwitch(1);
  for (int expected : {3, 0, 1}) {
    Call("OTWToggleScales");
    EXPECT_EQ(hud->GetScalesSwitch(), expected);
  }
  hud->SetFPMSwitch(0);
  for (int expected : {1, 2, 0}) {
    Call("OTWTogglePitchLadder");
    EXPECT_EQ(hud->GetFPMSwitch(), expected);
  }
  // GLOC where the rules allow it, with the display options' no-GLOC bit.
  gCurrentRules.SimFlags = 0x2;
  OTWDriver.glocOn = 1;
  Call("OTWToggleGLOC");
  EXPECT_EQ(OTWDriver.glocOn, 0);
  EXPECT_NE(gPlayerOptions.DisplayFlags & 0x2, 0u);
  Call("OTWToggleGLOC");
  EXPECT_EQ(gPlayerOptions.DisplayFlags & 0x2, 0u);
}

TEST_F(ViewKeysTest, PanelsFollowTheCockpitVariants) {
  // The panels the keys ask for, read as a cockpit file's panel records; a request is shown at the
  // next frame's start.
  std::vector<CockpitRecord> panels;
  for (const int id : {1100, 91100, 151100, 391100, 600, 90600, 5000}) {
    CPPanelRecord panel;
    panel.idNum = id;
    panels.push_back({CockpitRecordKind::panel, panel});
  }
  const std::vector<uint8_t> file = EncodeCockpitFile(panels);
  CockpitRecordReader reader(std::vector<uint8_t>(file.begin() + 8, file.end()));
  cockpit_.ReadBinaryFile(reader, kCockpitFileVersion);
  cockpit_.ResolveReferences();
  const auto shown = [this] {
    cockpit_.ActivatePendingPanel();
    return cockpit_.ActivePanelId();
  };
  struct Case {
    uint8_t a, b;
    int forward;
  };
  for (const Case c : {Case{0, 0, 1100}, Case{0, 1, 91100}, Case{1, 0, 151100}, Case{1, 1, 391100}}) {
    aircraft->cockpitVariantA = c.a;
    aircraft->cockpitVariantB = c.b;
    Call("OTW1200View");
    EXPECT_EQ(shown(), c.forward);
  }
  aircraft->cockpitVariantA = 0;
  aircraft->cockpitVariantB = 0;
  Call("OTW1200LView");
  EXPECT_EQ(shown(), 600);
  Call("SimToggleCockpit");
  EXPECT_EQ(shown(), 90600);
  EXPECT_EQ(aircraft->cockpitVariantB, 1);
  Call("SimToggleCockpit");
  EXPECT_EQ(shown(), 600);
  Call("SimToggleGhostMFDs");
  EXPECT_EQ(shown(), 5000);
  Call("SimToggleCockpit");
  EXPECT_EQ(shown(), 91100) << "the ghost MFDs leave for variant B's forward panel";
  Call("SimToggleGhostMFDs");
  EXPECT_EQ(shown(), 5000);
  Call("SimToggleGhostMFDs");
  EXPECT_EQ(shown(), 91100);
}

TEST_F(ViewKeysTest, MouseLookKeys) {
  gMouseLookKey = false;
  Call("SimMouseLook", 0, kDown);
  EXPECT_TRUE(gMouseLookKey);
  Call("SimMouseLook", 0, 0);
  EXPECT_FALSE(gMouseLookKey);
  Call("SimMouseLookToggle");
  EXPECT_TRUE(gMouseLookKey);
  Call("SimMouseLookOff");
  EXPECT_FALSE(gMouseLookKey);
}

}  // namespace
}  // namespace avionicstest

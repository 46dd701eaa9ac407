// The view modes: the rules for entering each, re-selection, what is set up on entry, and the
// small view commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OTWViewTestSupport.h"
#include "platform/Time.h"
#include "sim/core/SimLoop.h"

namespace viewtest {
namespace {

// Puts the view driver in a known outside state, asks for a mode, and compares the mode, view
// object, field of view, chase values and cockpit panels it ends with. ResetDriver has to run
// before Outside, because it clears the view object and mode that Outside sets. The driver,
// SimDriver and gPlayerOptions are globals, so table rows that switch modes start with their own
// reset. Panel checks go through Shown, which first activates the pending panel.
constexpr float kSixty = 1.0471975f;

using simtest::Kind;
using simtest::KindVehicle;

using ViewModesTest = ViewTest;

// ResetDriver clears ejectCamera but neither the player entity nor the fly state, so both are
// written again for every row and mode.
TEST_F(ViewModesTest, CockpitModesNeedAFlyingPlayerAndNoEjection) {
  struct Case {
    const char* why;
    bool player;
    int flyState;
    int ejected;
    bool entered;
  };
  for (const Case& c : {Case{"flying", true, 3, 0, true}, Case{"no player vehicle", false, 3, 0, false},
                        Case{"not flying yet", true, 2, 0, false}, Case{"after ejection", true, 3, 1, false}}) {
    for (int mode = 1; mode <= 5; ++mode) {
      SCOPED_TRACE(testing::Message() << c.why << ", mode " << mode);
      ResetDriver();
      Outside(OTWDriverClass::ModeChase, player);
      SimDriver.SetPlayerEntity(c.player ? player : nullptr);
      SetLocalFlyState(c.flyState);
      OTWDriver.ejectCamera = c.ejected;
      OTWDriver.SetOTWDisplayMode(mode);
      // Outside stores 7 straight into viewMode, so a refused mode reads back as 7 and an accepted
      // one as itself.
      EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), c.entered ? mode : 7);
      EXPECT_EQ(OTWDriver.InCockpit(), c.entered);
    }
  }
}

TEST_F(ViewModesTest, EnteringTheCockpitFromOutsideResetsTheFieldOfView) {
  Outside(OTWDriverClass::ModeChase, player);
  OTWDriver.narrowFOV = 1;
  // 0.349066 rad is 20 degrees, far enough from 60 that the value read back must come from the
  // mode change.
  OTWDriver.SetFOV(0.349066f);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeHud);
  EXPECT_FLOAT_EQ(OTWDriver.GetFOV(), kSixty);
  EXPECT_EQ(OTWDriver.narrowFOV, 0);
  // Between the cockpit modes the field of view stays.
  OTWDriver.SetFOV(0.8f);
  // The driver is already in the HUD mode here, so both changes are cockpit to cockpit and 0.8 rad
  // has to survive them.
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode3DCockpit);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode2DCockpit);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 2);
  EXPECT_FLOAT_EQ(OTWDriver.GetFOV(), 0.8f);
}

TEST_F(ViewModesTest, TheSameModeAgainStepsWithoutResettingTheView) {
  Outside(OTWDriverClass::ModeChase, player);
  OTWDriver.chaseAz = 0.5f;
  // Differs from the -75 that a fresh entry gives, so an unwanted reset would show.
  OTWDriver.chaseRange = -300.0f;
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeChase);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
  EXPECT_FLOAT_EQ(OTWDriver.chaseAz, 0.5f);
  EXPECT_FLOAT_EQ(OTWDriver.chaseRange, -300.0f);
  // A new mode resets them.
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeOrbit);
  EXPECT_FLOAT_EQ(OTWDriver.chaseAz, 0.0f);
  EXPECT_FLOAT_EQ(OTWDriver.chaseRange, -75.0f);
  // The 2D cockpit again brings the front panel back.
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode2DCockpit);
  // Panel 1200 stands for any panel other than the front one, which is 1100 while both variant
  // flags are zero.
  OTWDriver.cockpit->SetActivePanel(1200);
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode2DCockpit);
  EXPECT_EQ(Shown(OTWDriver.cockpit), 1100);
}

// The search has to succeed before anything is changed: an entry given up halfway would show here
// as a different view or track object, or as a zeroed chaseAz.
TEST_F(ViewModesTest, AModeWhoseSearchFindsNothingChangesNothing) {
  KindVehicle* other = NewVehicle(Kind::aircraft, 2);
  for (int mode : {8, 9, 10, 11, 12, 13, 15, 17, 18, 19}) {
    SCOPED_TRACE(mode);
    ResetDriver();
    Outside(OTWDriverClass::ModeChase, player);
    OTWDriver.SetTrackObject(other);
    OTWDriver.chaseAz = 0.25f;
    OTWDriver.SetOTWDisplayMode(mode);
    EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
    EXPECT_EQ(OTWDriver.viewObject, player);
    EXPECT_EQ(OTWDriver.trackObject, other);
    EXPECT_FLOAT_EQ(OTWDriver.chaseAz, 0.25f);
  }
}

// Option 2 is padlock off: the modes are still entered, but the view object stays. With option 1
// the player's aircraft becomes the view object and panel 100 comes up.
TEST_F(ViewModesTest, ThePadlockOffOptionLeavesTheViewObjectAndSetsUpNoPadlock) {
  KindVehicle* other = NewVehicle(Kind::aircraft, 1);
  struct Case {
    int option;
    int mode;
    bool playerViewed;
    int padlockPanel;
  };
  // Viewing the player's aircraft hands it to the padlock cockpit, which then shows its frame.
  for (const Case& c : {Case{2, 1, false, -1}, Case{2, 5, false, -1}, Case{2, 4, false, -1}, Case{1, 1, true, 100},
                        Case{1, 5, true, 100}, Case{1, 4, true, 100}}) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", mode " << c.mode);
    ResetDriver();
    gPlayerOptions.PadlockLevel = c.option;
    // Starting from another aircraft makes the switch to the player visible.
    Outside(OTWDriverClass::ModeChase, other);
    // Cleared for each row, as panel 100 left by an earlier row would otherwise pass for a new
    // one.
    OTWDriver.padlockCockpit->SetActivePanel(-1);
    OTWDriver.SetOTWDisplayMode(c.mode);
    EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), c.mode);
    // The cast to the base class gives both arms of the conditional a common type.
    EXPECT_EQ(OTWDriver.viewObject, c.playerViewed ? static_cast<VuEntity*>(player) : other);
    EXPECT_EQ(Shown(OTWDriver.padlockCockpit), c.padlockPanel);
  }
}

// Each flag pair selects a panel id of its own. The first flag adds 150000 to 1100 and the second
// 90000, but both together give 391100, not the sum 241100. AddPanels has to load every id listed
// here.
TEST_F(ViewModesTest, TheFrontPanelFollowsTheVariantFlagsAndLeavingHidesIt) {
  struct Case {
    uint8_t first, second;
    int panel;
  };
  for (const Case& c : {Case{0, 0, 1100}, Case{1, 0, 151100}, Case{0, 1, 91100}, Case{1, 1, 391100}}) {
    SCOPED_TRACE(c.panel);
    ResetDriver();
    // The flags are set before the cockpit comes up, since entry is what picks the panel.
    player->panelVariant[0] = c.first;
    player->panelVariant[1] = c.second;
    Outside(OTWDriverClass::ModeOrbit, player);
    OTWDriver.SetOTWDisplayMode(OTWDriverClass::Mode2DCockpit);
    EXPECT_EQ(Shown(OTWDriver.cockpit), c.panel);
    OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeChase);
    EXPECT_EQ(Shown(OTWDriver.cockpit), -1);
  }
}

TEST_F(ViewModesTest, TheTowerNeedsAnObjectiveUnderTheViewObject) {
  Outside(OTWDriverClass::ModeChase, player);
  // A mark that placing the tower would overwrite.
  OTWDriver.towerPos[0] = 123.0;
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeTowerCam);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
  EXPECT_EQ(OTWDriver.towerPos[0], 123.0) << "not placed again";
}

// The lookup has to cope with numbers outside the table: -1 and 22 lie just past the named modes 0
// and 21. Mode 19 has no name either, although it can be asked for.
TEST_F(ViewModesTest, ModeNamesAndModesWithoutASetUp) {
  struct Case {
    int mode;
    const char* name;
  };
  for (const Case& c : {Case{0, "Mode None"}, Case{1, "Hud View"}, Case{2, "2D Cockpit"}, Case{7, "Chase"},
                        Case{16, "Flyby"}, Case{18, "Target To Weapon"}, Case{19, "err - Unknown mode"},
                        Case{20, "err - Unknown mode"}, Case{21, "TowerCam"}, Case{-1, "err - Unknown mode"},
                        Case{22, "err - Unknown mode"}}) {
    EXPECT_STREQ(OTWDriverClass::ViewModeName(c.mode), c.name) << c.mode;
  }
  // Mode 20 is stored without preparation; the view angles are reset all the same.
  Outside(OTWDriverClass::ModeChase, player);
  OTWDriver.chaseAz = 1.0f;
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeInvalid);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 20);
  EXPECT_FLOAT_EQ(OTWDriver.chaseAz, 0.0f);
}

// Calls SetupViewMode directly, so the entry rules play no part. The target view starts 2.5 times
// as far out as the others, -187.5 against -75.
TEST_F(ViewModesTest, EntrySetUpsOfTheViewAngles) {
  struct Case {
    int mode;
    float range, tilt;
  };
  for (const Case& c : {Case{OTWDriverClass::ModeOrbit, -75.0f, 0.9f}, Case{OTWDriverClass::ModeChase, -75.0f, 0.9f},
                        Case{OTWDriverClass::ModeTarget, -187.5f, 0.9f}, Case{OTWDriverClass::Mode3DCockpit, -75.0f, 0.0f},
                        Case{OTWDriverClass::ModeHud, -75.0f, 0.9f}}) {
    SCOPED_TRACE(c.mode);
    ResetDriver();
    Outside(OTWDriverClass::ModeSatellite, player);
    // A tilt of 0.9 at the end means the set-up left it alone; the 3D cockpit alone writes 0. The
    // elevation direction is cleared in every row.
    OTWDriver.eyeTilt = 0.9f;
    OTWDriver.elDir = 1.0f;
    OTWDriver.viewMode = OTWDriverClass::ModeSatellite;
    OTWDriver.SetupViewMode(c.mode);
    EXPECT_FLOAT_EQ(OTWDriver.chaseRange, c.range);
    EXPECT_FLOAT_EQ(OTWDriver.elDir, 0.0f);
    EXPECT_FLOAT_EQ(OTWDriver.eyeTilt, c.tilt);
  }
  // In the 3D cockpit the reset looks a little down.
  OTWDriver.viewMode = OTWDriverClass::Mode3DCockpit;
  // The reset goes by the current viewMode, which is why it is stored by hand first. In the table
  // above viewMode still held the satellite mode during the set-up, and the 3D cockpit row ended
  // at 0, not 0.35.
  OTWDriver.ResetViewAngles();
  EXPECT_FLOAT_EQ(OTWDriver.eyeTilt, 0.35f);
  // Without a view object nothing is reset.
  OTWDriver.SetViewObject(nullptr);
  OTWDriver.chaseRange = -400.0f;
  OTWDriver.ResetViewAngles();
  EXPECT_FLOAT_EQ(OTWDriver.chaseRange, -400.0f);
}

TEST_F(ViewModesTest, TheActionCameraTogglesIntoTheChaseView) {
  Outside(OTWDriverClass::ModeOrbit, player);
  // The real-time clock is fixed by hand so that the stored start time can be compared exactly.
  gRealTimeMs = 4242;
  // Switching on moves orbit to chase, and the flag must outlast that change even though other
  // mode changes clear it. Switching off keeps the chase view.
  OTWDriver.ToggleActionCamera();
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
  EXPECT_EQ(OTWDriver.actionCamera, 1);
  EXPECT_EQ(OTWDriver.actionCameraTime, 4242u);
  OTWDriver.ToggleActionCamera();
  EXPECT_EQ(OTWDriver.actionCamera, 0);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
  // Any mode change switches it off.
  OTWDriver.ToggleActionCamera();
  OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeOrbit);
  EXPECT_EQ(OTWDriver.actionCamera, 0);
}

TEST_F(ViewModesTest, MfdsOnTheScreenAndThePadlockFilter) {
  OTWDriver.SetMFDOnScreen(2, 1);
  // A shown MFD's entry holds its own index, a hidden one's -1.
  EXPECT_EQ(OTWDriver.mfdOnScreen[2], 2);
  OTWDriver.SetMFDOnScreen(2, 0);
  EXPECT_EQ(OTWDriver.mfdOnScreen[2], -1);
  OTWDriver.SetMFDOnScreen(9, 1);  // no such MFD: nothing written
  for (int filter : {2, 1, 0}) {
    OTWDriver.SetPadlockFilter(filter);
    EXPECT_EQ(OTWDriver.padlockFilter, filter);
  }
  // The step commands leave the step direction for the padlock.
  Outside(OTWDriverClass::ModeChase, player);
  // A search sets padlockStep back to 0, so the direction must still be in place once the command
  // has returned.
  OTWDriver.StepPrevViewTarget();
  EXPECT_EQ(OTWDriver.padlockStep, -1);
  OTWDriver.StepNextViewTarget();
  EXPECT_EQ(OTWDriver.padlockStep, 1);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), 7);
}

TEST_F(ViewModesTest, TheObjectDetailIsHeldToItsSixLevels) {
  // ViewTest puts back only PadlockLevel, so this option is saved here. A failed EXPECT does not
  // end the test, and the restoring line is still reached.
  const float saved = gPlayerOptions.ObjectDetail;
  struct Case {
    int asked, stored;
  };
  // Values outside 0 to 5 go to the nearer end: -1 is stored as 0 and 8 as 5.
  for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{8, 5}}) {
    OTWDriver.SetObjectDetail(c.asked);
    EXPECT_EQ(gPlayerOptions.ObjectDetail, static_cast<float>(c.stored)) << c.asked;
  }
  gPlayerOptions.ObjectDetail = saved;
}

}  // namespace
}  // namespace viewtest

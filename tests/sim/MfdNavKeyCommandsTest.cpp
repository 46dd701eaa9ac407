// The MFDs' option select buttons and gain rockers and the navigation keys through the key command
// table: every button name reaches its MFD's page with its index, the gain stays in 0..4, the HSI
// modes set their master modes, and the auxiliary panel's TACAN digits, band, domain, source and
// the UHF master switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimKeysTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/sensors/Drawable.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"

namespace keystest {
namespace {

using FCC = FireControlComputer;

// A page that records the buttons pressed on it.
class RecordingPage : public DrawableClass {
 public:
  void Display(Display2D*) override {}
  // Each press is kept as a pair of button index and MFD number, in the order of arrival.
  void PushButton(int button, int mfd) override { presses.push_back({button, mfd}); }
  std::vector<std::pair<int, int>> presses;
};

class MfdKeysTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    left->SetOwnship(aircraft);
    right->SetOwnship(aircraft);
    left->drawable = &leftPage;
    right->drawable = &rightPage;
  }
  void TearDown() override {
    // The pages are members of the fixture, not heap objects, so the MFDs let go of them before
    // the base teardown runs.
    left->drawable = right->drawable = nullptr;
    SimKeysTest::TearDown();
  }
  RecordingPage leftPage, rightPage;
};

TEST_F(MfdKeysTest, AllFortyButtonNamesReachTheirSideWithTheirIndex) {
  // Empties the log of calls left by the setup, so the check after the loops sees just what the
  // forty buttons caused.
  TakeCalls();
  for (int side = 0; side < 2; ++side) {
    for (int n = 1; n <= 20; ++n) {
      // The names count from 1 and the pages from 0: SimCBEOSB_3L must arrive as button 2 on MFD
      // 0, and SimCBEOSB_20R as button 19 on MFD 1.
      const std::string name = "SimCBEOSB_" + std::to_string(n) + (side == 0 ? "L" : "R");
      SCOPED_TRACE(name);
      leftPage.presses.clear();
      rightPage.presses.clear();
      // A key state of 0 is the release. It goes first, while both lists are empty, so a press
      // recorded here could come from nothing else.
      Call(name.c_str(), 0);
      EXPECT_TRUE(leftPage.presses.empty() && rightPage.presses.empty()) << "nothing on the release";
      Press(name.c_str());
      const RecordingPage& pressed = side == 0 ? leftPage : rightPage;
      const RecordingPage& other = side == 0 ? rightPage : leftPage;
      // This has to stop the test when it fails, because the next check reads element 0.
      ASSERT_EQ(pressed.presses.size(), 1u);
      EXPECT_EQ(pressed.presses[0], std::make_pair(n - 1, side));
      EXPECT_TRUE(other.presses.empty());
    }
  }
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(MfdKeysTest, TheGainRockersStayWithinZeroToFour) {
  // The number runs against the button names: GAINUP lowers brightness and GAINDOWN raises it. So
  // GAINUP is the one held at 0, and GAINDOWN the one held at 4.
  left->brightness = 0;
  Press("SimCBEOSB_GAINUP_L");
  EXPECT_EQ(left->brightness, 0);
  Press("SimCBEOSB_GAINDOWN_L");
  EXPECT_EQ(left->brightness, 1);
  right->brightness = 4;
  Press("SimCBEOSB_GAINDOWN_R");
  EXPECT_EQ(right->brightness, 4);
  Press("SimCBEOSB_GAINUP_R");
  EXPECT_EQ(right->brightness, 3);
  // The left MFD keeps its 1 through the right rocker's presses, which shows that each side has
  // its own value.
  EXPECT_EQ(left->brightness, 1);
}

TEST_F(MfdKeysTest, AButtonWithoutThePlayersControlDoesNothing) {
  // This flag marks the aircraft as under the player's control. It is cleared for one press and
  // set again for the teardown.
  aircraft->UnSetFlagNoDirty(0x10000);
  Press("SimCBEOSB_3L");
  EXPECT_TRUE(leftPage.presses.empty());
  aircraft->SetFlagNoDirty(0x10000);
}

// The navigation keys, on the navigation system made for the test.
class NavKeysTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    saved_ = gNavigationSys;
    // The global points at the fixture's own system, so each test starts with fresh navigation
    // state. TearDown puts the old pointer back before this member goes away.
    gNavigationSys = &nav;
    savedIns_ = g_bINS;
    // The HSI mode keys set the two instrument modes while this option is on; the first test below
    // also turns it off to see them left alone.
    g_bINS = true;
    Realistic(true);
  }
  void TearDown() override {
    gNavigationSys = saved_;
    g_bINS = savedIns_;
    SimKeysTest::TearDown();
  }
  NavigationSystem nav;
  NavigationSystem* saved_ = nullptr;
  bool savedIns_ = true;
};

struct ModeRow {
  const char* command;
  int hsiMode;
  int masterMode;
};

TEST_F(NavKeysTest, TheHsiModesSetTheirMasterModesFromAnyModeAndTheWarningFlagsGo) {
  const ModeRow rows[] = {{"SimNav", NavigationSystem::NAV, FCC::Nav},
                          {"SimIlsNav", NavigationSystem::ILS_NAV, FCC::ILS},
                          {"SimIlsTcn", NavigationSystem::ILS_TACAN, FCC::ILS},
                          {"SimTcn", NavigationSystem::TACAN, FCC::Nav}};
  for (const ModeRow& row : rows) {
    SCOPED_TRACE(row.command);
    // The bomb mode is none of the expected results, so each row proves that the key really
    // changed the master mode.
    fcc->SetMasterMode(FCC::AirGroundBomb);
    // Both start at 0, so a 1 after the press must have come from the key.
    aircraft->instrumentMode[0] = aircraft->instrumentMode[1] = 0;
    Press(row.command);
    EXPECT_EQ(nav.GetNavMode(), row.hsiMode);
    EXPECT_EQ(fcc->GetMasterMode(), row.masterMode);
    EXPECT_EQ(aircraft->instrumentMode[0], 1);
    EXPECT_EQ(aircraft->instrumentMode[1], 1);
  }
  g_bINS = false;
  aircraft->instrumentMode[0] = aircraft->instrumentMode[1] = 0;
  Press("SimNav");
  EXPECT_EQ(aircraft->instrumentMode[0], 0) << "the flags stay without the INS";
}

TEST_F(NavKeysTest, TheAuxiliaryPanelsDigitsWrapAndTheHundredsAlternate) {
  // Channel 106 has the digits 1, 0 and 6. Each check goes on from the digits the earlier presses
  // left, so the order of the presses matters.
  nav.SetTacan(1, 106, TacanList::X);
  Press("SimCycleLeftAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Hundreds), 0);
  // With the hundreds at 0 the digits 0, 0 and 6 read as channel 6.
  EXPECT_EQ(nav.GetTacanChannel(1), 6);
  Press("SimCycleLeftAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Hundreds), 1);
  // The hundreds digit takes the values 0 and 1: the first press goes from 1 to 0, and the second
  // wraps back to 1.
  Press("SimDecLeftAuxComDigit");
  Press("SimDecLeftAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Hundreds), 1) << "below 0 is 1";
  // The tens stand at 0, so one step down wraps to 9 and one step up returns to 0.
  Press("SimDecCenterAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Tens), 9);
  Press("SimCycleCenterAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Tens), 0);
  // From 6 the four presses go 7, 8, 9, 0.
  for (int n = 0; n < 4; ++n) Press("SimCycleRightAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Ones), 0) << "9 wraps to 0";
  Press("SimDecRightAuxComDigit");
  EXPECT_EQ(nav.GetTacanDigit(1, NavigationSystem::Ones), 9);
  // The digits are now 1, 0 and 9.
  EXPECT_EQ(nav.GetTacanChannel(1), 109);
  EXPECT_EQ(nav.GetTacanChannel(0), 106) << "the ICP's receiver keeps its channel";
  // The two bands are numbered 0 and 1, so 1 - band is the other one whichever was set.
  const int band = nav.GetTacanBand(1);
  Press("SimCycleBandAuxComDigit");
  EXPECT_EQ(nav.GetTacanBand(1), 1 - band);
}

TEST_F(NavKeysTest, DomainSourceUhfAndModeStep) {
  Press("SimTACANTR");
  EXPECT_EQ(nav.GetDomain(1), TacanList::Ground);
  Press("SimTACANAATR");
  EXPECT_EQ(nav.GetDomain(1), TacanList::AirToAir);
  // A new system starts with source 0 and the UHF master at 0, so each first press gives 1 and
  // each second one returns to 0.
  Press("SimToggleAuxComMaster");
  EXPECT_EQ(nav.GetControlSrc(), 1);
  Press("SimToggleAuxComMaster");
  EXPECT_EQ(nav.GetControlSrc(), 0);
  Press("SimToggleUHFMaster");
  EXPECT_EQ(nav.UHFMaster(), 1);
  Press("SimToggleUHFMaster");
  EXPECT_EQ(nav.UHFMaster(), 0);
  // TACAN is set by hand as the starting point, from which one step leads on to NAV.
  nav.SetNavMode(NavigationSystem::TACAN);
  Press("SimStepHSIMode");
  EXPECT_EQ(nav.GetNavMode(), NavigationSystem::NAV);
  Call("SimStepHSIMode", 0);
  EXPECT_EQ(nav.GetNavMode(), NavigationSystem::NAV) << "nothing on the release";
}

// With realistic avionics the source switch clears the DED's rows while a page beyond the
// master-mode bits shows (the IFF page here), and leaves them on the plain CNI page's bits.
TEST_F(NavKeysTest, TheSourceSwitchClearsTheDedOfAPage) {
  ICPClass* icp = avionicshook::UpFrontControls();
  icp->flags = ICPClass::ICP_IFF;
  icp->WriteDED(0, 0, "IFF");
  Press("SimToggleAuxComMaster");
  EXPECT_EQ(std::string(icp->dedRows[0]).find("IFF"), std::string::npos);
  icp->flags = ICPClass::ICP_AA;
  icp->WriteDED(0, 0, "AA");
  Press("SimToggleAuxComMaster");
  EXPECT_NE(std::string(icp->dedRows[0]).find("AA"), std::string::npos);
  // Two presses bring the source back to 0, so the second one did switch it although the rows
  // stayed.
  EXPECT_EQ(nav.GetControlSrc(), 0);
}

// The HSI's knob keys are the cockpit's (no stubs); without a 2D cockpit they do nothing.
TEST_F(NavKeysTest, TheHsiKnobKeysAreBuiltAndNeedTheCockpit) {
  for (const char* name : {"SimHsiCourseInc", "SimHsiCourseDec", "SimHsiHeadingInc", "SimHsiHeadingDec"}) {
    SCOPED_TRACE(name);
    // Each key is tried with no cockpit at all and then with a bare one; both must leave the call
    // log empty.
    OTWDriver.cockpit = nullptr;
    Press(name);
    CockpitManager padlock;  // a cockpit without the HSI's data
    OTWDriver.cockpit = &padlock;
    Press(name);
    // The cockpit is local to this pass of the loop, so the global pointer is cleared before it is
    // destroyed.
    OTWDriver.cockpit = nullptr;
    EXPECT_TRUE(TakeCalls().empty());
  }
}

TEST_F(NavKeysTest, WithoutANavigationSystemTheModeKeysStillSetTheMasterMode) {
  gNavigationSys = nullptr;
  // Gun differs from the expected Nav, so the press has to change the mode. The fixture's TearDown
  // restores the navigation pointer.
  fcc->SetMasterMode(FCC::Gun);
  Press("SimNav");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Nav);
  // These two have no check on a value: the test passes if the keys return normally with no
  // navigation system to act on.
  Press("SimCycleLeftAuxComDigit");
  Press("SimToggleUHFMaster");
}

}  // namespace
}  // namespace keystest

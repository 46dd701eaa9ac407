// The up-front controls' and the HUD's key commands through the key command table: the panel's
// buttons and their ejection and realistic-avionics rules, the master-mode buttons with the fire
// control computer, the radar and the MFDs in both avionics settings, the HUD's switches, cycles,
// brightness, symbology wheel and power, and the colour update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "SimKeysTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/keys/IcpKeyCommands.h"

namespace keystest {
namespace {

using FCC = FireControlComputer;
// One bit of aircraft->powerSwitches. The tests set, clear and read it through this mask, so the
// other power bits never enter a comparison.
constexpr uint32_t kHudPower = 0x800;

// Starts each test with realistic avionics on; a test for the basic panel turns it off itself with
// Realistic(false). The panel is one object for the whole test body, so state left by one row
// reaches the next unless FreshIcp() runs in between.
class IcpKeysTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    Realistic(true);
    icp = avionicshook::UpFrontControls();
    icp->SetOwnship();
  }
  // A fresh panel in the CNI page for a row.
  void FreshIcp() {
    // The modes are set after the reset, so a row starts from NAV with no override whatever the
    // row before it pressed.
    icp->InitState();
    icp->primaryMode = ICPClass::kNavMode;
    icp->overrideMode = ICPClass::kNoOverride;
  }
  // Borrowed from the avionics hook in SetUp; the fixture does not delete it.
  ICPClass* icp = nullptr;
};

// What a button's press leaves on the panel, as far as a key row can tell it apart.
enum class Seen { kPrimaryMode, kOverrideMode, kPage };
// The button number is also the expected result: after the press, the panel field named by seen
// must hold it. realisticOnly also marks the rows whose press still reaches the panel during an
// ejection.
struct ButtonRow {
  const char* command;
  int button;
  Seen seen;
  bool realisticOnly;
};

constexpr ButtonRow kButtons[] = {
    {"SimICPStpt", 1, Seen::kPage, false},        {"SimICPMark", 3, Seen::kPage, false},
    {"SimICPTILS", 4, Seen::kPage, false},        {"SimICPCrus", 5, Seen::kPage, false},
    {"SimICPCom1", 6, Seen::kOverrideMode, false}, {"SimICPCom2", 7, Seen::kOverrideMode, false},
    {"SimICPALOW", 9, Seen::kPage, false},        {"SimICPNav", 10, Seen::kPrimaryMode, false},
    {"SimICPAA", 11, Seen::kPrimaryMode, false},  {"SimICPAG", 12, Seen::kPrimaryMode, false},
    {"SimICPIFF", 20, Seen::kOverrideMode, true}, {"SimICPLIST", 21, Seen::kOverrideMode, true},
};

// Lets one loop check three different fields. The -1 is reached only by a value outside the
// enumeration and equals no button number in the table.
int SeenValue(const ICPClass* icp, Seen seen) {
  switch (seen) {
    case Seen::kPrimaryMode: return icp->primaryMode;
    case Seen::kOverrideMode: return icp->overrideMode;
    case Seen::kPage: return icp->page;
  }
  return -1;
}

// Runs the whole table twice, first in normal flight and then ejecting. Each row calls the command
// with key state 0 first, which must change nothing, and then presses it, so the change can come
// only from the press.
TEST_F(IcpKeysTest, EachButtonReachesThePanelWithItsNumberAndTheEjectionRefusesOnlyTheModeAndDataButtons) {
  for (const bool ejecting : {false, true}) {
    for (const ButtonRow& row : kButtons) {
      SCOPED_TRACE(std::string(row.command) + (ejecting ? " ejecting" : ""));
      FreshIcp();
      aircraft->ejecting = ejecting ? 1 : 0;
      fcc->SetMasterMode(FCC::Nav);
      // FreshIcp() has already put the panel in NAV, so the NAV button's effect would not show.
      // Starting this row from air-to-air makes the change visible, and makes kAAMode the value
      // that must survive when the press is refused.
      if (row.button == ICPClass::kNavMode) icp->primaryMode = ICPClass::kAAMode;
      // Read after all the preparation above, because it is the expected value both for the
      // release and for a refused press.
      const int before = SeenValue(icp, row.seen);
      Call(row.command, 0);
      EXPECT_EQ(SeenValue(icp, row.seen), before) << "nothing on the release";
      Press(row.command);
      // While ejecting, SimICPIFF gives true || false, so the page field it sets must become 20;
      // SimICPAA gives false || false, so the primary mode must stay at its earlier value.
      const bool reaches = row.realisticOnly || !ejecting;
      EXPECT_EQ(SeenValue(icp, row.seen), reaches ? row.button : before);
    }
  }
  aircraft->ejecting = 0;
}

TEST_F(IcpKeysTest, TheRealisticRowsNeedRealisticAvionicsAndSixIsTheLinkButtonWithout) {
  Realistic(false);
  FreshIcp();
  Press("SimICPLIST");
  EXPECT_EQ(icp->overrideMode, ICPClass::kNoOverride);
  // Without realistic avionics the panel answers a key's button only from a cockpit button: the
  // basic panel's LINK mode button (2) shows its page.
  KeyCommandCallback six = FindKeyCommand("SimICPSIX");
  // There is no real button here. The fixture's own address serves as a non-null identity for the
  // panel to receive and compare, and no CPButtonObject lies behind it.
  auto* cockpitButton = reinterpret_cast<CPButtonObject*>(this);
  // The refused press comes first, while the page is still 0. Done the other way round, the page
  // would already be kLink and a refusal could not be told from a press that worked.
  aircraft->ejecting = 1;
  six(0, KeyState::down, cockpitButton);
  EXPECT_EQ(icp->page, 0) << "button 2 is refused after ejection";
  aircraft->ejecting = 0;
  six(0, KeyState::down, cockpitButton);
  EXPECT_EQ(icp->page, ICPClass::kLink);
}

// Keys 20 to 31 reach the panel only with realistic avionics: without it they leave the panel as
// it was, even with a cockpit button that the basic panel would take as its mode button.
TEST_F(IcpKeysTest, KeysTwentyToThirtyOneDoNothingWithoutRealisticAvionics) {
  // Refusal has to happen in the key commands themselves. The last lines hand the same button
  // straight to the panel, which takes it, so an unchanged panel in the loop is not the panel's
  // own doing.
  Realistic(false);
  auto* cockpitButton = reinterpret_cast<CPButtonObject*>(this);
  for (const char* command : {"SimICPIFF", "SimICPLIST", "SimICPTHREE", "SimICPEIGHT", "SimICPNINE", "SimICPZERO",
                              "SimICPResetDED", "SimICPDEDUP", "SimICPDEDDOWN", "SimICPCLEAR", "SimICPDEDSEQ"}) {
    SCOPED_TRACE(command);
    FreshIcp();
    // Taken after FreshIcp(), so it holds the flags of the reset panel and not those of the
    // previous command.
    const uint32_t flags = icp->flags;
    FindKeyCommand(command)(0, KeyState::down, cockpitButton);
    EXPECT_EQ(icp->page, 0);
    EXPECT_EQ(icp->overrideMode, ICPClass::kNoOverride);
    EXPECT_EQ(icp->primaryMode, ICPClass::kNavMode);
    EXPECT_EQ(icp->flags, flags);
    // The panel keeps the cockpit button of the mode it is in, as the direct call below shows; a
    // null here means the key never got that far.
    EXPECT_EQ(icp->GetModeButton(), nullptr);
  }
  // The basic panel itself would have taken the key as a readout mode.
  FreshIcp();
  icp->HandleButton(ICPClass::kThree, cockpitButton);
  EXPECT_EQ(icp->page, ICPClass::kThree);
  EXPECT_EQ(icp->GetModeButton(), cockpitButton);
}

TEST_F(IcpKeysTest, FaultAcknowledgeClearsTheFailureCautionLatchWithRealisticAvionics) {
  // mFaults is held through a type that lacks the latch query, hence the cast. The ASSERT ends the
  // test before a null result could be used.
  auto* faults = dynamic_cast<FaultClass*>(aircraft->mFaults.get());
  ASSERT_NE(faults, nullptr);
  faults->SetFault(SimFaults::fcr, 1, 0, 1);
  ASSERT_TRUE(faults->FaultCautionLatch());
  // The ejecting press goes first and must leave the latch set, which also leaves something for
  // the second press to clear.
  aircraft->ejecting = 1;
  Press("SimICPFAck");
  EXPECT_TRUE(faults->FaultCautionLatch()) << "refused after ejection";
  aircraft->ejecting = 0;
  TakeCalls();
  Press("SimICPFAck");
  EXPECT_FALSE(faults->FaultCautionLatch());
}

TEST_F(IcpKeysTest, AirToAirTwiceReturnsToNavWithTheNavButtonAndTheMfdsFollow) {
  FreshIcp();
  fcc->SetMasterMode(FCC::Nav);
  // The air-to-air button enters the master mode remembered here, so Missile is expected after the
  // first press.
  fcc->lastAaMaster = FCC::Missile;
  Press("SimICPAA");
  EXPECT_TRUE(icp->IsAA());
  EXPECT_EQ(icp->primaryMode, ICPClass::kAAMode);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Missile);
  EXPECT_EQ(left->newGroup, FCC::AAGroup);
  EXPECT_EQ(right->newGroup, FCC::AAGroup);
  EXPECT_EQ(page.displayMode, SmsDrawable::Weapon);
  Press("SimICPAA");
  EXPECT_FALSE(icp->IsAA());
  EXPECT_FALSE(icp->IsAG());
  EXPECT_EQ(icp->primaryMode, ICPClass::kNavMode);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Nav);
  EXPECT_EQ(left->newGroup, FCC::NavGroup);
  const std::vector<std::string> calls = TakeCalls();
  // One call for each press: entering air-to-air and going back to NAV both put the radar in its
  // air mode. Counting leaves room for other recorded calls.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SelectAirMode"), 2);
}

TEST_F(IcpKeysTest, AirToGroundSetsTheBombModeAndTheGroundRadarAndTwiceReturnsToNav) {
  // The stores come first, since the press is expected to land in AirGroundBomb.
  CarryBombs();
  FreshIcp();
  fcc->SetMasterMode(FCC::Nav);
  // Sets the air-to-air flag by hand, so the press has to clear it as well as set the
  // air-to-ground one; the two must not be on together.
  icp->flags |= ICPClass::ICP_AA;
  Press("SimICPAG");
  EXPECT_TRUE(icp->IsAG());
  EXPECT_FALSE(icp->IsAA());
  EXPECT_EQ(icp->primaryMode, ICPClass::kAGMode);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::AirGroundBomb);
  EXPECT_EQ(left->newGroup, FCC::AGGroup);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"SelectGroundMode"});
  Press("SimICPAG");
  EXPECT_FALSE(icp->IsAG());
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Nav);
  EXPECT_EQ(icp->primaryMode, ICPClass::kNavMode);
}

TEST_F(IcpKeysTest, TheOverridesKeepTheMasterModeButtonsOut) {
  for (const char* command : {"SimICPAA", "SimICPAG", "SimICPNav"}) {
    SCOPED_TRACE(command);
    FreshIcp();
    // NAV first, so that every row enters Dogfight from the same mode, whatever the previous row
    // left.
    fcc->SetMasterMode(FCC::Nav);
    fcc->SetMasterMode(FCC::Dogfight);
    Press(command);
    EXPECT_EQ(fcc->GetMasterMode(), FCC::Dogfight);
    EXPECT_FALSE(icp->IsAA() || icp->IsAG());
    // Ends the override before the next command; otherwise the next SetMasterMode(Nav) would be
    // made under it.
    fcc->SetMasterMode(FCC::ClearOverrideMode);
  }
}

// What a press must produce with the basic panel: the master mode, the single radar call and the
// page asked of each MFD.
struct BasicRow {
  const char* command;
  int masterMode;
  const char* radarCall;
  int leftPage, rightPage;
};

TEST_F(IcpKeysTest, WithoutRealisticAvionicsTheModeButtonsSetFixedModesAndPages) {
  Realistic(false);
  const BasicRow rows[] = {
      {"SimICPAA", FCC::Gun, "SelectAirMode", MFDClass::FCR, MFDClass::SMS},
      {"SimICPAG", FCC::AirGroundBomb, "SelectGroundMode", MFDClass::FCR, MFDClass::SMS},
      {"SimICPNav", FCC::Nav, "SelectAirMode", MFDClass::FCR, MFDClass::HSD},
  };
  for (const BasicRow& row : rows) {
    SCOPED_TRACE(row.command);
    // Each row starts in a mode other than its target: Gun for the NAV row, NAV for the other two.
    // A press that did nothing would then fail.
    fcc->SetMasterMode(row.masterMode == FCC::Nav ? FCC::Gun : FCC::Nav);
    // The first two rows expect the same pair of pages, so a page left by the first would let the
    // second pass. Blanking both and emptying the call list keeps the rows apart.
    left->newMode = right->newMode = MFDClass::BLANK;
    TakeCalls();
    Press(row.command);
    EXPECT_EQ(fcc->GetMasterMode(), row.masterMode);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{row.radarCall});
    EXPECT_EQ(left->newMode, row.leftPage);
    EXPECT_EQ(right->newMode, row.rightPage);
  }
}

TEST_F(IcpKeysTest, TilsWithoutRealisticAvionicsPicksIlsInNavWithTheTilsSecondaryMode) {
  Realistic(false);
  NavigationSystem nav;
  NavigationSystem* saved = gNavigationSys;
  // The global points at a local object from here on, so it must be put back before the test
  // returns.
  gNavigationSys = &nav;
  nav.SetNavMode(NavigationSystem::ILS_NAV);
  fcc->SetMasterMode(FCC::Nav);
  icp->primaryMode = ICPClass::kNavMode;
  icp->overrideMode = ICPClass::kTils;
  Press("SimICPTILS");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::ILS);
  // The master mode is still ILS from the first press, so this one has to bring it back to NAV and
  // not merely leave it alone.
  icp->overrideMode = ICPClass::kComm1;
  nav.SetNavMode(NavigationSystem::NAV);
  Press("SimICPTILS");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Nav);
  icp->primaryMode = ICPClass::kAAMode;
  fcc->SetMasterMode(FCC::Gun);
  Press("SimICPTILS");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Gun) << "only in NAV";
  gNavigationSys = saved;
}

TEST_F(IcpKeysTest, NextNavModeGoesToNavOutsideNavAndToTilsInIt) {
  FreshIcp();
  fcc->SetMasterMode(FCC::Gun);
  icp->primaryMode = ICPClass::kAAMode;
  Press("SimNextNavMode");
  EXPECT_EQ(icp->primaryMode, ICPClass::kNavMode);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Nav);
  Press("SimNextNavMode");
  EXPECT_EQ(icp->page, ICPClass::kTils);
}

// Calls the three return functions directly, in a chain where each expected value depends on the
// step before: Gun, set by the air-to-air return, is what the navigation return and the refused
// air-to-ground return must both keep.
TEST_F(IcpKeysTest, ThePanelsReturnsSetTheirModesAndRefuseAfterEjection) {
  CarryBombs();
  FreshIcp();
  fcc->SetMasterMode(FCC::Nav);
  IcpAirGroundReturn(0, KeyState::down, nullptr);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::AirGroundBomb);
  EXPECT_EQ(icp->primaryMode, ICPClass::kAGMode);
  EXPECT_EQ(left->newGroup, FCC::AGGroup);
  IcpAirAirReturn(0, KeyState::down, nullptr);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Gun);
  EXPECT_EQ(icp->primaryMode, ICPClass::kAAMode);
  IcpNavigationReturn(0, KeyState::down, nullptr);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Gun) << "the navigation return keeps the master mode";
  EXPECT_EQ(icp->primaryMode, ICPClass::kNavMode);
  aircraft->ejecting = 1;
  IcpAirGroundReturn(0, KeyState::down, nullptr);
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Gun);
  aircraft->ejecting = 0;
}

// The HUD.

class HudKeysTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    Realistic(true);
    // Level 0 pins several switches to fixed values, so the tests start at level 3, where each
    // setter stores its own.
    SetLevel(3);
  }
};

// The getter is a pointer to a const member function, which lets one loop read a different switch
// for each row.
struct SwitchRow {
  const char* command;
  int (HudClass::*get)() const;
  int value;
};

TEST_F(HudKeysTest, TheSettersStoreTheirValuesAndSettingZeroFixesTheScalesLadderAndVelocity) {
  using H = HudClass;
  const SwitchRow rows[] = {
      {"SimScalesVVVAH", &H::GetScalesSwitch, 0},   {"SimScalesVAH", &H::GetScalesSwitch, 1},
      {"SimScalesOff", &H::GetScalesSwitch, 3},     {"SimPLATTFPM", &H::GetFPMSwitch, 0},
      {"SimPLFPM", &H::GetFPMSwitch, 1},            {"SimPLOff", &H::GetFPMSwitch, 2},
      {"SimHUDDEDDED", &H::GetDEDSwitch, 0},        {"SimHUDDEDOff", &H::GetDEDSwitch, 1},
      {"SimHUDDEDPFL", &H::GetDEDSwitch, 2},        {"SimHUDVelocityCAS", &H::GetVelocitySwitch, 0},
      {"SimHUDVelocityTAS", &H::GetVelocitySwitch, 1}, {"SimHUDVelocityGND", &H::GetVelocitySwitch, 2},
      {"SimHUDAltRadar", &H::GetRadarAltSwitch, 0}, {"SimHUDAltBaro", &H::GetRadarAltSwitch, 1},
      {"SimHUDAltAuto", &H::GetRadarAltSwitch, 2},  {"SimHUDBrtDay", &H::GetBrightnessSwitch, 1},
      {"SimHUDBrtAuto", &H::GetBrightnessSwitch, 2}, {"SimHUDBrtNight", &H::GetBrightnessSwitch, 3},
      {"SimDriftCOOn", &H::GetDriftCOSwitch, 1},    {"SimDriftCOOff", &H::GetDriftCOSwitch, 0},
  };
  for (const SwitchRow& row : rows) {
    SCOPED_TRACE(row.command);
    Press(row.command);
    // The outer parentheses are required, because a call binds tighter than ->* does.
    EXPECT_EQ((hud->*row.get)(), row.value);
  }
  // At level 0 the key pressed no longer matters: the ladder-off key gives kFpmLevel0, and the
  // ground speed key, which stored 2 in the table above, gives kCAS.
  SetLevel(0);
  Press("SimScalesVVVAH");
  EXPECT_EQ(hud->GetScalesSwitch(), HudClass::kScalesLevel0);
  Press("SimPLOff");
  EXPECT_EQ(hud->GetFPMSwitch(), HudClass::kFpmLevel0);
  Press("SimHUDVelocityGND");
  EXPECT_EQ(hud->GetVelocitySwitch(), HudClass::kCAS);
}

TEST_F(HudKeysTest, TheReticleDriftAndCyclesStepAsTheSwitchesDo) {
  // The reticle switch cycles from standby to off to primary. SimReticleOff then sets off
  // directly, wherever the cycle stands.
  Press("SimReticleStby");
  EXPECT_EQ(hud->reticleSwitch, HudClass::kReticleStandby);
  Press("SimReticleSwitch");
  EXPECT_EQ(hud->reticleSwitch, HudClass::kReticleOff);
  Press("SimReticleSwitch");
  EXPECT_EQ(hud->reticleSwitch, HudClass::kReticlePrimary);
  Press("SimReticleOff");
  EXPECT_EQ(hud->reticleSwitch, HudClass::kReticleOff);
  // The switch is not set beforehand, so the expected 1 relies on the HUD starting with drift
  // cut-out at 0.
  Press("SimDriftCO");
  EXPECT_EQ(hud->GetDriftCOSwitch(), 1);
  Press("SimDriftCO");
  EXPECT_EQ(hud->GetDriftCOSwitch(), 0);
  hud->SetDEDSwitch(HudClass::kDedPfl);
  Press("SimHUDDED");
  EXPECT_EQ(hud->GetDEDSwitch(), HudClass::kDedData);
  // Without realistic avionics the cycle is followed one step further, from PFL to data to off.
  Realistic(false);
  hud->SetDEDSwitch(HudClass::kDedPfl);
  Press("SimHUDDED");
  EXPECT_EQ(hud->GetDEDSwitch(), HudClass::kDedData);
  Press("SimHUDDED");
  EXPECT_EQ(hud->GetDEDSwitch(), HudClass::kDedOff);
  Press("SimHUDRadar");
  EXPECT_EQ(hud->GetRadarAltSwitch(), HudClass::kAltRadar);
  hud->SetBrightnessSwitch(HudClass::kBrightOff);
  Press("SimHUDBrightness");
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightDay);
  Call("SimHUDBrightness", 0);
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightDay) << "nothing on the release";
}

TEST_F(HudKeysTest, BrightnessDownFromNightTurnsTheHudOffAndUpFromOffTurnsItOnAtNight) {
  hud->SetBrightnessSwitch(HudClass::kBrightNight);
  // The power bit is set by hand, so clearing it must be the work of the brightness key reaching
  // off.
  aircraft->powerSwitches |= kHudPower;
  Press("SimHUDBrightnessDown");
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightOff);
  EXPECT_EQ(aircraft->powerSwitches & kHudPower, 0u);
  Press("SimHUDBrightnessUp");
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightNight);
  EXPECT_NE(aircraft->powerSwitches & kHudPower, 0u);
  Realistic(false);
  Press("SimHUDBrightnessUp");
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightNight) << "realistic avionics only";
}

TEST_F(HudKeysTest, TheWheelsOffDetentPowersTheHudOffAndTurningOffItPowersItOn) {
  // One step of the wheel is 0.1, so a single press goes from 0.6 to the detent at 0.5.
  hud->symWheelPos = 0.6f;
  aircraft->powerSwitches |= kHudPower;
  Press("SimSymWheelDn");
  EXPECT_FLOAT_EQ(hud->symWheelPos, 0.5f);
  EXPECT_EQ(aircraft->powerSwitches & kHudPower, 0u);
  Press("SimSymWheelUp");
  EXPECT_NEAR(hud->symWheelPos, 0.6f, 1e-6);
  EXPECT_NE(aircraft->powerSwitches & kHudPower, 0u);
  // Six steps from 0.6 would reach 1.2; the wheel must stop at 1.0.
  for (int n = 0; n < 6; ++n) Press("SimSymWheelUp");
  EXPECT_FLOAT_EQ(hud->symWheelPos, 1.0f);
  // Clears the power while the wheel is at 1.0. The step to 0.9 does not leave the detent, so it
  // must not switch the power back on.
  aircraft->powerSwitches &= ~kHudPower;
  Press("SimSymWheelDn");
  EXPECT_EQ(aircraft->powerSwitches & kHudPower, 0u) << "above the detent the wheel leaves the power";
}

TEST_F(HudKeysTest, ThePowerKeysWorkTheHudBitWithoutAHud) {
  delete TheHud;
  // Both pointers name the object just deleted, so both are cleared; later code that tests either
  // one then sees that there is no HUD.
  TheHud = hud = nullptr;
  aircraft->powerSwitches &= ~kHudPower;
  Press("SimHUDPower");
  EXPECT_NE(aircraft->powerSwitches & kHudPower, 0u);
  Press("SimHUDPower");
  EXPECT_EQ(aircraft->powerSwitches & kHudPower, 0u);
  Press("SimHUDOn");
  EXPECT_NE(aircraft->powerSwitches & kHudPower, 0u);
  Press("SimHUDOff");
  EXPECT_EQ(aircraft->powerSwitches & kHudPower, 0u);
  Press("SimScalesOff");  // no HUD: nothing
}

// The drawing colour after each brightness and wheel change, against python's product of the
// table colour's bytes and the factor (fractions dropped, alpha 0xFF).
TEST_F(HudKeysTest, TheColourUpdateMatchesAPythonComputationOfTheScaledBytes) {
  // A key together with the avionics setting it is pressed under, since the setting decides which
  // scaling applies to the result.
  struct Step {
    const char* command;
    bool realistic;
  };
  const Step steps[] = {{"SimHUDBrtDay", true},  {"SimSymWheelDn", true},     {"SimHUDBrtAuto", true},
                        {"SimSymWheelDn", true}, {"SimHUDBrightnessDown", true}, {"SimHUDBrtNight", false},
                        {"SimHUDBrightness", false}, {"SimHUDBrightness", false}};
  hud->symWheelPos = 0.9f;
  std::string script = "import sys\nbase=" + std::to_string(kHudColors[hud->GetColorIndex()]) + "\n";
  // Takes the three low bytes one at a time, multiplies, cuts the fraction with int() and clamps
  // to 0..255, then puts them back under a full alpha. A byte of 200 at 0.64 gives 128.
  script += "def scale(f):\n  b=[min(255,max(0,int(((base>>s)&255)*f))) for s in (0,8,16)]\n";
  script += "  return 0xFF000000|b[2]<<16|b[1]<<8|b[0]\n";
  std::vector<uint32_t> ours;
  for (const Step& step : steps) {
    Realistic(step.realistic);
    Press(step.command);
    ours.push_back(hud->CurrentColor());
    const int brightness = hud->GetBrightnessSwitch();
    char factor[64];
    const float wheel = hud->symWheelPos;
    if (step.realistic) {
      // Nine significant digits carry a float exactly, so python multiplies by the same factor.
      // With the wheel at 0.8, day gives 0.8, auto 0.64 and night 0.48.
      std::snprintf(factor, sizeof factor, "%.9g", brightness == 1 ? wheel : brightness == 2 ? wheel * 0.8f : wheel * 0.6f);
    } else {
      std::snprintf(factor, sizeof factor, "%s", brightness == 2 ? "0.8" : "0.6");
    }
    // Outside these brightness values the table colour is expected unchanged, so the script prints
    // base without scaling it; day without realistic avionics is such a case.
    const bool scaled = step.realistic ? brightness >= 1 && brightness <= 3 : brightness == 2 || brightness == 3;
    script += std::string("print(") + (scaled ? "scale(" + std::string(factor) + ")" : "base") + ")\n";
  }
  const std::string path = testing::TempDir() + "hud_colour.py";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(script.c_str(), file);
  // Closing writes out the buffered text, so it must come before python opens the script.
  std::fclose(file);
  const std::string out = testsupport::RunTool("python3 " + path);
  std::remove(path.c_str());
  std::string expected;
  for (uint32_t colour : ours) expected += std::to_string(colour) + "\n";
  EXPECT_EQ(out, expected) << script;
}

}  // namespace
}  // namespace keystest

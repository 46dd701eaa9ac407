// The stores page: its construction on the SMS, the display modes and the power rule, the weapon
// pages by group, the jettison pages and their masks, the inventory's station texts, the store
// line and the weapon-page buttons, drawn through the recording renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmsPageTestSupport.h"
#include "app/log/LogFile.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/weapons/Missile.h"

namespace avionicstest {
namespace {

using FCC = FireControlComputer;
using Labels = std::vector<std::string>;
constexpr int kInverse = 2;

// A loadout of the sample fighter's kind: the gun, wingtip rails, pylons with bombs on a triple
// rack, a centre tank.
const std::vector<SmsPageTest::Store> kFighter = {
    {wtGuns, FCC::wcGun, 510, "M61A1"},   {wtAim9, 0, 1, "AIM-9M", 1},          {wtAim120, 0, 1, "AIM-120", 1},
    {wtMk82, FCC::wcBomb, 3, "MK-82", 2}, {wtMk82, FCC::wcBomb, 2, "MK-82", 2}, {wtFixed, 5, 1, "TANK"},
    {wtMk84, FCC::wcBomb, 1, "MK-84", 1}, {wtMk84, FCC::wcBomb, 1, "MK-84", 1}, {wtAim120, 0, 1, "AIM-120", 1},
    {wtAim9, 0, 1, "AIM-9M", 1},
};

// True when at least one drawing of the text is in inverse video. A text that was not drawn gives
// false too, so a false result does not show that it is on the page.
bool InverseText(const RecordingDisplay& display, const std::string& text) {
  for (const DrawCall* call : display.Texts(text)) {
    if (call->style == kInverse) return true;
  }
  return false;
}

TEST_F(SmsPageTest, ConstructionMarksTheSmsAndLoadsTheOtherProfile) {
  // The page is made at the first call of Page(), so the profile it is to load, the master mode
  // and the stations are set up before. Selector 0 makes the toggle land on profile 1, whose 4 and
  // 75 then turn up as ripple count and spacing.
  sms->profileSelector = 0;
  sms->profiles[1] = {4, 75, 2};
  sms->profilePair[1] = 1;
  sms->profileSubMode[1] = FCC::CCIP;
  Master(FCC::AirGroundBomb);
  Load(kFighter, 3);
  SmsDrawable& p = Page();
  EXPECT_EQ(p.displayMode, SmsDrawable::Inventory);
  EXPECT_EQ(p.savedDisplayMode, SmsDrawable::Inventory);
  EXPECT_EQ(sms->pageVisible, 1);
  EXPECT_EQ(sms->profileSelector, 1) << "the active profile is toggled";
  EXPECT_EQ(sms->rippleCount, 4);
  EXPECT_EQ(sms->rippleSpacing, 75);
  EXPECT_EQ(sms->pair, 1);
  EXPECT_EQ(fcc->GetSubMode(), FCC::CCIP);
  ASSERT_NE(p.ViewEntity(), nullptr);
  EXPECT_NE(p.ViewEntity()->EntityDriver(), nullptr) << "the view entity has its master driver";
}

TEST_F(SmsPageTest, TheSmsMakesItsPageThroughTheRegisteredHooksAndTheMfdShowsIt) {
  RegisterSmsPageHooks();
  const uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
  const uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
  auto own = std::make_unique<SMSClass>(aircraft, ids, counts);
  SMSClass* made = own.get();
  EXPECT_EQ(made->drawable, nullptr) << "no page until the avionics ask for it";
  // The aircraft takes ownership and lets go of the SMS it had, so the fire control computer and
  // the fixture's pointer are moved to the new one at once.
  aircraft->Sms = std::move(own);
  fcc->SetSms(made);
  sms = made;
  fcc->SetSubMode(FCC::ETE);
  Mfd(1).SetOwnship(aircraft);
  ASSERT_NE(made->drawable, nullptr) << "the MFDs of the player's aircraft ask for it";
  EXPECT_EQ(fcc->GetSubMode(), FCC::ETE) << "navigation keeps its sub mode";
  Mfd(1).SetMode(MFDClass::SMS);
  EXPECT_EQ(Mfd(1).drawable, made->drawable);
  // The display leaves the stores page before the SMS goes. The fire control computer's and the
  // fixture's pointers are cleared after it, so that neither keeps pointing at a destroyed object.
  Mfd(1).SetMode(MFDClass::HSD);
  aircraft->Sms.reset();
  fcc->SetSms(nullptr);
  sms = nullptr;
  // Empty hooks take back the registration above, so that it does not carry over into later tests.
  SetSmsPageHooks(SmsPageHooks{});
}

TEST_F(SmsPageTest, PowerLossShowsOffAndPowerReturnRestoresTheMode) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  Page().SetDisplayMode(SmsDrawable::Inventory);
  // Only the switch bit changes here; the page takes it up at the next frame, which is why the
  // mode is checked after Draw. The same holds for the power's return.
  aircraft->powerSwitches &= ~SmsDrawable::kSmsPowerBit;
  Draw();
  EXPECT_EQ(page->displayMode, SmsDrawable::Off);
  EXPECT_TRUE(display.HasText("SMS"));
  EXPECT_TRUE(display.HasText("OFF"));
  aircraft->powerSwitches |= SmsDrawable::kSmsPowerBit;
  Draw();
  EXPECT_EQ(page->displayMode, SmsDrawable::Inventory);
  EXPECT_FALSE(display.HasText("OFF"));
}

TEST_F(SmsPageTest, TheWeaponPageInTheNavigationGroupFallsBackToTheInventory) {
  Load(kFighter, 3);
  Master(FCC::Nav);
  // Written directly, since SetDisplayMode does work of its own. The mask 0x30 marks stations 4
  // and 5 as chosen, and must be gone once the frame has fallen back to the inventory.
  Page().displayMode = SmsDrawable::Weapon;
  page->jettisonMask = 0x30;
  Draw();
  EXPECT_EQ(page->displayMode, SmsDrawable::Inventory);
  EXPECT_EQ(page->jettisonMask, 0u);
  EXPECT_TRUE(display.HasText("CAT I"));
}

TEST_F(SmsPageTest, SelectiveJettisonKeepsItsSelectionAndTheInventoryClearsIt) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  SmsDrawable& p = Page();
  p.SetDisplayMode(SmsDrawable::Inventory);
  p.SetDisplayMode(SmsDrawable::SelJet);
  struct Case {
    int button;
    uint32_t bit;
  };
  // Each bit is 1 shifted by the station number: OSB 6, 7 and 8 stand for stations 6, 7 and 8, OSB
  // 16, 17 and 18 for 2, 3 and 4, so OSB 17 flips 1 << 3 = 8.
  for (const Case c : {Case{6, 64}, Case{7, 128}, Case{8, 256}, Case{16, 4}, Case{17, 8}, Case{18, 16}}) {
    SCOPED_TRACE(c.button);
    const uint32_t before = p.jettisonMask;
    Press(c.button);
    EXPECT_EQ(p.jettisonMask, before ^ c.bit);
  }
  Press(2);
  EXPECT_EQ(p.jettisonMask & 32u, 32u) << "station 5 holds a class-5 tank: it toggles";
  const uint32_t chosen = p.jettisonMask;
  Press(10);
  EXPECT_EQ(p.displayMode, SmsDrawable::Inventory) << "OSB 10 returns to the mode S-J was opened from";
  EXPECT_EQ(p.jettisonMask, 0u) << "the inventory clears the selection";
  p.SetDisplayMode(SmsDrawable::SelJet);
  EXPECT_EQ(p.jettisonMask, chosen) << "S-J brings its selection back";
  Draw();
  EXPECT_TRUE(InverseText(display, "S-J"));
}

TEST_F(SmsPageTest, EmergencyJettisonMasksTheJettisonableStations) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  Page().SetDisplayMode(SmsDrawable::EmergJet);
  struct Case {
    bool restricted;
    uint32_t mask;
  };
  // Stations 1..9 hold stores; station 0 (the gun) never goes. Restricted: not 1 and 9, not class 0.
  for (const Case c : {Case{false, 0x3FEu}, Case{true, 0xF8u}}) {
    SCOPED_TRACE(c.restricted);
    // The frame works the mask out from this flag, so it is set before Draw. 0x3FE has bits 1 to
    // 9; 0xF8 has bits 3 to 7, because stations 1 and 9 are barred and stations 2 and 8 hold
    // class-0 missiles.
    aircraft->jettisonRestricted = c.restricted ? 1 : 0;
    Draw();
    EXPECT_EQ(page->jettisonMask, c.mask);
  }
  EXPECT_TRUE(display.HasText("E-J"));
  EXPECT_TRUE(display.HasText("CLR"));
}

TEST_F(SmsPageTest, StationTextsOfTheInventoryAndTheJettisonForms) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  Page().SetDisplayMode(SmsDrawable::Inventory);
  Draw();
  const std::string log = display.Log();
  for (const char* text : {"1 LNCHW", "1 AIM-9M", "1 MLRW", "1 AIM-120", "1 MAU", "1 TER", "3 MK-82", "1 MK-84"}) {
    EXPECT_TRUE(display.HasText(text)) << text << "\n" << log;
  }
  EXPECT_TRUE(display.HasText("2 MK-82")) << "two stores on the triple rack: TER and the count";
  EXPECT_TRUE(display.HasText("1 TANK")) << "a class-5 store has one line of its own";
  // Stations 3 and 4 both carry the triple rack, so its line appears twice.
  EXPECT_EQ(display.Texts("1 TER").size(), 2u);
  EXPECT_EQ(Label(19), (Labels{"00GUN", "PGU28"}));

  // Stations 1 and 9 (flag bit 2) are dashed in the jettison forms.
  page->SetDisplayMode(SmsDrawable::SelJet);
  Draw();
  EXPECT_FALSE(display.HasText("1 LNCHW")) << "station 1 and 9 hold the only launchers";
  EXPECT_TRUE(display.HasText("1 MLRW"));

  // A short SMS: the stations past its count are dashed, never read.
  Load({{wtGuns, FCC::wcGun, 510, "M61A1"}, {wtAim9, 0, 1, "AIM-9M", 1}}, 1);
  page->SetDisplayMode(SmsDrawable::Inventory);
  Draw();
  // Two lines on three stations and three on five make 3 * 2 + 5 * 3 = 21.
  EXPECT_EQ(display.Texts("-------").size(), 21u) << "stations 2..9 dashed: two lines on 2, 8 and 9, three on 3..7";
}

TEST_F(SmsPageTest, TheStoreLineMarksEachStation) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  // Makes the page; the lambda below uses the pointer, which is null until then.
  Page();
  const auto line = [this] {
    std::string shown;
    for (int n = 0; n < static_cast<int>(kFighter.size()); ++n) shown += page->StationChar(n);
    return shown;
  };
  // MK-82 is current: stations 3 and 4 hold it, 6 and 7 hold MK-84 of the same bomb class. The
  // tank on 5, the missiles and the gun are of other classes and stay blank.
  EXPECT_EQ(line(), "   34 MM  ") << "the type's stations by number, the same class of another type M";
  sms->curWeaponType = wtMk84;
  EXPECT_EQ(line(), "   MM 67  ");
  // Station 4 keeps its type and class and would show M by them; the count of zero overrides both.
  sms->hardpoints[4]->weaponCount = 0;
  EXPECT_EQ(page->StationChar(4), ' ') << "an empty station is blank";
}

TEST_F(SmsPageTest, TheBombPageAndItsReleaseModeSubPage) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  Page().SetDisplayMode(SmsDrawable::Weapon);
  // Set after the page is made, because its construction switches the profile; the labels below
  // come from profile 0, shown as PROF 1.
  sms->profileSelector = 0;
  sms->profiles[0] = {1, 100, 1};
  sms->profilePair[0] = 1;
  Draw();
  EXPECT_EQ(Label(5), Labels{std::to_string(sms->CurWeaponCount()) + "MK-82"});
  EXPECT_EQ(Label(6), Labels{"PROF 1"});
  EXPECT_EQ(Label(7), Labels{"2 PAIR"});
  EXPECT_EQ(Label(8), Labels{"100FT"});
  EXPECT_EQ(Label(9), (Labels{"RP", "2"}));
  EXPECT_EQ(Label(17), Labels{"NOSE"});
  EXPECT_TRUE(display.HasText("AD 4.80SEC"));

  Press(1);
  ASSERT_NE(page->flags & SmsDrawable::kReleaseModeOpen, 0);
  const struct {
    int button;
    const char* text;
    int subMode;
  } modes[] = {{15, "MAN", FCC::MAN}, {16, "LADD", FCC::LADD}, {17, "DTOS", FCC::DTOSS}, {18, "CCRP", FCC::CCRP},
               {19, "CCIP", FCC::CCIP}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.text);
    // A choice closes the sub-page, so the flag opens it again for each press, and once more
    // further down so that the five names are drawn.
    page->flags |= SmsDrawable::kReleaseModeOpen;
    Press(m.button);
    EXPECT_EQ(fcc->GetSubMode(), m.subMode);
    EXPECT_EQ(fcc->lastBombSubMode, m.subMode);
    EXPECT_EQ(sms->profileSubMode[0], m.subMode);
    EXPECT_EQ(page->flags & SmsDrawable::kReleaseModeOpen, 0) << "the sub-page closes";
    page->flags |= SmsDrawable::kReleaseModeOpen;
    Draw();
    for (const auto& other : modes) EXPECT_EQ(InverseText(display, other.text), other.subMode == m.subMode) << other.text;
  }
}

TEST_F(SmsPageTest, WeaponPageButtonsOfTheAirToGroundGroup) {
  Load(kFighter, 3);
  Master(FCC::AirGroundBomb);
  Page().SetDisplayMode(SmsDrawable::Weapon);
  sms->profileSelector = 0;
  sms->profiles[0].fuze = 0;
  // The fuze setting runs 0, 1, 2 and back to 0: one press here, then two more.
  Press(17);
  EXPECT_EQ(sms->profiles[0].fuze, 1);
  Press(17);
  Press(17);
  EXPECT_EQ(sms->profiles[0].fuze, 0) << "NSTL, NOSE, TAIL and round";
  const uint8_t pair = sms->profilePair[0];
  Press(7);
  EXPECT_NE(sms->profilePair[0], pair);
  EXPECT_EQ(sms->pair, sms->profilePair[0]);
  Press(6);
  EXPECT_EQ(sms->profileSelector, 1) << "PROF 2";
  Press(9);
  EXPECT_EQ(page->displayMode, SmsDrawable::DataInput);
  EXPECT_EQ(page->inputKind, SmsDrawable::kPulses);
  page->SetDisplayMode(SmsDrawable::Weapon);
  Press(3);
  EXPECT_EQ(page->displayMode, SmsDrawable::Inventory);
  Press(3);
  EXPECT_EQ(page->displayMode, SmsDrawable::Weapon) << "the inventory's OSB 3 opens the weapon page";
  Press(10);
  EXPECT_EQ(page->displayMode, SmsDrawable::SelJet);
  EXPECT_EQ(page->savedDisplayMode, SmsDrawable::Weapon);
}

TEST_F(SmsPageTest, AirToAirMissileSettings) {
  Load(kFighter, 1);
  Master(FCC::Missile);
  Page().SetDisplayMode(SmsDrawable::Weapon);
  // Entering the weapon page reselected the missile the mode remembers; this one stays current.
  Load(kFighter, 2);
  Master(FCC::Missile);
  EXPECT_EQ(page->displayMode, SmsDrawable::Weapon);
  // 3 is the last ID code, so the next press wraps to 0. The label shows one more than the stored
  // code, hence the 1 below.
  sms->missileId = 3;
  sms->SetMasterArm(2);
  Press(16);
  EXPECT_EQ(sms->missileId, 0) << "the ID code steps 0..3";
  Draw();
  EXPECT_EQ(Label(16), (Labels{"ID", "1"}));
  EXPECT_EQ(Label(17), (Labels{"TM", "ON"}));
  // Station 1 makes the AIM-9M current, whose coolant OSB 7 controls; the steps above used the
  // AIM-120 of station 2.
  Load(kFighter, 1);
  struct Case {
    int from, to;
  };
  // From 0 and 3 a press leads to 1, from 2 to 3, and 1 stays as it is. The state is set directly
  // each time, so no case depends on the one before.
  for (const Case c : {Case{0, 1}, Case{3, 1}, Case{2, 3}, Case{1, 1}}) {
    sms->coolantState = c.from;
    Press(7);
    EXPECT_EQ(sms->coolantState, c.to) << c.from;
  }
  sms->coolantState = 1;
  Draw();
  EXPECT_TRUE(InverseText(display, "WARM")) << "warming is shown in inverse video";
}

TEST_F(SmsPageTest, TheDogfightPageLeavesTheWeaponLabelsOutWithoutACurrentWeapon) {
  Load(kFighter, 1);
  Master(FCC::Dogfight);
  Page().SetDisplayMode(SmsDrawable::Weapon);
  // The type still says AIM-9 while the pointer is null, so the labels have to depend on the
  // pointer. OSB 0 and 1 show the master mode and the gun sub mode and are drawn all the same.
  sms->curWeaponType = wtAim9;
  sms->curWeapon = nullptr;
  Draw();
  EXPECT_TRUE(Label(18).empty());
  EXPECT_TRUE(Label(17).empty());
  EXPECT_TRUE(Label(2).empty());
  EXPECT_EQ(Label(0), Labels{"DGFT"});
  EXPECT_EQ(Label(1), Labels{"EEGS"});
  Press(1);
  EXPECT_EQ(fcc->dfGunSubMode, FCC::LCOS);
  Press(1);
  Press(1);
  EXPECT_EQ(fcc->dfGunSubMode, FCC::EEGS) << "EEGS, LCOS, SNAP and round";
}

TEST_F(SmsPageTest, TopRowByMasterMode) {
  Load(kFighter, 3);
  Page().SetDisplayMode(SmsDrawable::Inventory);
  struct Case {
    int mode;
    const char* osb0;
    bool invInverse;
  };
  for (const Case c : {Case{FCC::Nav, "STBY", false}, Case{FCC::AirGroundBomb, "A-G", true}, Case{FCC::Missile, "AAM", true},
                       Case{FCC::Dogfight, "DGFT", true}, Case{FCC::MissileOverride, "MSL", true}}) {
    SCOPED_TRACE(c.osb0);
    // The fixture's fire control computer only stores the mode, so the page stays in the inventory
    // while the top row follows the mode at the next frame.
    Master(c.mode);
    Draw();
    EXPECT_EQ(Label(0), Labels{c.osb0});
    EXPECT_EQ(InverseText(display, "INV"), c.invInverse);
    EXPECT_TRUE(display.HasText("CAT I"));
  }
}

TEST_F(SmsPageTest, StepPageBackWalksTheModes) {
  Load(kFighter, 3);
  SmsDrawable& p = Page();
  struct Case {
    int from, saved, to;
  };
  for (const Case c : {Case{SmsDrawable::Weapon, 1, SmsDrawable::Inventory}, Case{SmsDrawable::SelJet, SmsDrawable::Weapon, SmsDrawable::Weapon},
                       Case{SmsDrawable::Inventory, 1, SmsDrawable::Weapon}, Case{SmsDrawable::Off, 1, SmsDrawable::Off}}) {
    p.displayMode = c.from;
    p.savedDisplayMode = c.saved;
    // No frame is drawn, so the Weapon result stands even though the fixture's master mode is Nav,
    // where drawing would turn it into the inventory.
    p.StepPageBack();
    EXPECT_EQ(p.displayMode, c.to) << c.from;
  }
}

}  // namespace
}  // namespace avionicstest

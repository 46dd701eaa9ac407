// The stores page's data-input pages: opening them, the keypad, ENTR with its range checks, RTN,
// RCL and CNTL, the sub-fields and the entry texts, drawn through the recording renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmsPageTestSupport.h"

namespace avionicstest {
namespace {

using FCC = FireControlComputer;
using Labels = std::vector<std::string>;
// The top buttons while a data-input page is open. The same numbers do other things on other
// pages, so they hold only after such a page has been opened.
constexpr int kEnter = 1, kReturn = 2, kRecall = 3;

// Loads a gun, a plain bomb and a cluster bomb, then opens the weapon page in an air-to-ground
// bombing mode. Profile 0 is selected, which is why the tests look for stored values in
// profiles[0].
class DataInputTest : public SmsPageTest {
 protected:
  void SetUp() override {
    SmsPageTest::SetUp();
    Load({{wtGuns, FCC::wcGun, 510, "M61A1"}, {wtMk82, FCC::wcBomb, 3, "MK-82", 2}, {wtMk82, FCC::wcBomb, 1, "CBU", 1,
                                                                                      SMSClass::kStationClusterBit}},
         1);
    Master(FCC::AirGroundBomb);
    Page().SetDisplayMode(SmsDrawable::Weapon);
    sms->profileSelector = 0;
  }
  // Types the digits with the keypad's buttons.
  void Type(const std::string& digits) {
    // Indexed by digit: 1 to 5 are buttons 19 down to 15, 6 to 9 are buttons 5 to 8, and 0 is
    // button 9. Some of these open pages from the weapon page, so digits may be typed only once a
    // data-input page is up.
    static const int kButtonOf[10] = {9, 19, 18, 17, 16, 15, 5, 6, 7, 8};
    for (const char c : digits) Press(kButtonOf[c - '0']);
  }
};

TEST_F(DataInputTest, ReleasePulsesAreStoredUpToTheAircraftsMaximum) {
  struct Case {
    const char* typed;
    int maximum;
    bool stored;
    int ripple;
  };
  // The count is stored as pulses less one, so 12 typed gives 11 and 1 gives 0. An entry of zero
  // or no digits at all is refused, as is one above the aircraft's maximum.
  const Case cases[] = {{"12", 12, true, 11}, {"12", 11, false, 0}, {"1", 12, true, 0},
                        {"00", 12, false, 0}, {"", 12, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " max " + std::to_string(c.maximum));
    aux.maxRippleCount = c.maximum;
    sms->profiles[0].rippleCount = sms->rippleCount = 0;
    // A refused entry leaves the data-input page open, so each case goes back to the weapon page
    // before button 9 can open the pulses page again.
    page->SetDisplayMode(SmsDrawable::Weapon);
    Press(9);
    ASSERT_EQ(page->displayMode, SmsDrawable::DataInput);
    Type(c.typed);
    Press(kEnter);
    EXPECT_EQ(page->entryError != 0, !c.stored);
    EXPECT_EQ(sms->profiles[0].rippleCount, c.ripple);
    EXPECT_EQ(sms->rippleCount, c.ripple);
    EXPECT_EQ(page->displayMode, c.stored ? SmsDrawable::Weapon : SmsDrawable::DataInput);
  }
}

TEST_F(DataInputTest, ARejectedEntryBlinksUntilItIsCleared) {
  aux.maxRippleCount = 11;
  Press(9);
  Type("12");
  Press(kEnter);
  // 0x180 has the blink bits set and 0x200 has neither, so the two draws show both phases. The
  // number is right-aligned in seven slots: five blanks and "12".
  Draw(0x180);
  ASSERT_EQ(display.Texts("     12").size(), 1u);
  EXPECT_EQ(display.Texts("     12")[0]->style, 2) << "in inverse video while the blink bits are set";
  Draw(0x200);
  ASSERT_EQ(display.Texts("     12").size(), 1u);
  EXPECT_EQ(display.Texts("     12")[0]->style, 0);
  EXPECT_TRUE(display.HasText("RELEASE PULSES"));
  EXPECT_TRUE(display.HasText("ENTER"));
  EXPECT_EQ(Label(1), Labels{"ENTR"});
  EXPECT_EQ(Label(19), Labels{"1"});
  EXPECT_EQ(Label(9), Labels{"0"});
}

TEST_F(DataInputTest, DigitsPastThePagesCountAreIgnored) {
  Press(4);
  Press(19);  // CAT 1: four digits
  ASSERT_EQ(page->inputKind, SmsDrawable::kCat1);
  Type("12345");
  EXPECT_EQ(page->digitsEntered, 4);
  Draw();
  // The point is just drawn in: 1234 appears as 12.34 seconds but is stored as 1234.0, so the
  // arming delays are kept in hundredths of a second.
  EXPECT_TRUE(display.HasText("   12.34SEC")) << "slots 1..5, the point, slots 6 and 7";
  Press(kEnter);
  EXPECT_EQ(sms->noseArmingDelay, 1234.0f);
  EXPECT_EQ(page->subField, 1) << "on to AD2";
  Type("250");
  Press(kEnter);
  EXPECT_EQ(sms->armingDelayOther, 250.0f);
  EXPECT_EQ(page->displayMode, SmsDrawable::Weapon) << "the last sub-field returns to the page it came from";
}

TEST_F(DataInputTest, ReturnRecallAndControl) {
  struct Case {
    int catButton;
    int kind;
  };
  for (const Case c : {Case{19, SmsDrawable::kCat1}, Case{18, SmsDrawable::kCat2}, Case{17, SmsDrawable::kCat3},
                       Case{16, SmsDrawable::kCat4}, Case{5, SmsDrawable::kLadd}, Case{9, SmsDrawable::kAngle}}) {
    SCOPED_TRACE(c.kind);
    page->SetDisplayMode(SmsDrawable::Weapon);
    Press(4);
    ASSERT_EQ(page->inputKind, SmsDrawable::kControl);
    Press(c.catButton);
    EXPECT_EQ(page->inputKind, c.kind);
    Press(kReturn);
    EXPECT_EQ(page->inputKind, SmsDrawable::kControl) << "RTN from a value page to the control page";
  }
  // The loop's last RTN left the control page open, and the presses from here on depend on that.
  // Button 4 opens this page from the weapon page and closes it again when pressed on it.
  Press(kReturn);
  EXPECT_EQ(page->inputKind, SmsDrawable::kControl) << "RTN on the control page stays";
  EXPECT_EQ(page->displayMode, SmsDrawable::DataInput);
  Press(4);
  EXPECT_EQ(page->displayMode, SmsDrawable::Weapon) << "CNTL closes the control page";
  Press(4);
  Press(kRecall);
  EXPECT_EQ(page->displayMode, SmsDrawable::Inventory) << "RCL on the control page: INV";
  page->SetDisplayMode(SmsDrawable::Weapon);
  Press(8);
  Press(kReturn);
  EXPECT_EQ(page->displayMode, SmsDrawable::Weapon) << "RTN from the spacing page to where it came from";
}

TEST_F(DataInputTest, ReleaseAngleAndSpacing) {
  struct Case {
    const char* typed;
    bool stored;
  };
  for (const Case c : {Case{"45", true}, Case{"46", false}}) {
    SCOPED_TRACE(c.typed);
    // Set back for each case, so that the 45 stored by the first cannot be mistaken for a result
    // of the second. 45 is the highest angle taken, and the refused 46 leaves 23 in place.
    sms->releaseAngle = 23;
    page->SetDisplayMode(SmsDrawable::Weapon);
    Press(4);
    Press(9);
    Type(c.typed);
    Press(kEnter);
    EXPECT_EQ(sms->releaseAngle, c.stored ? 45 : 23);
    EXPECT_EQ(page->entryError != 0, !c.stored);
  }
  page->SetDisplayMode(SmsDrawable::Weapon);
  Press(8);
  Type("150");
  Draw();
  EXPECT_TRUE(display.HasText("    150FT"));
  Press(kEnter);
  // Spacing is stored as typed, without the step of one that the pulses have, and goes to both the
  // profile and the current settings.
  EXPECT_EQ(sms->profiles[0].rippleSpacing, 150);
  EXPECT_EQ(sms->rippleSpacing, 150);
}

TEST_F(DataInputTest, TheControlPageHighlightsTheCategoryOfTheStore) {
  struct Case {
    int station;
    bool cat1, cat2;
  };
  // Station 1 holds the plain bomb and lights the first category; station 2 holds the store with
  // the cluster bit and lights the second.
  for (const Case c : {Case{1, true, false}, Case{2, false, true}}) {
    SCOPED_TRACE(c.station);
    sms->curHardpoint = c.station;
    page->SetDisplayMode(SmsDrawable::Weapon);
    Press(4);
    EXPECT_EQ(page->catHighlight[0] != 0, c.cat1);
    EXPECT_EQ(page->catHighlight[1] != 0, c.cat2);
  }
  // The delay is in hundredths, so 400 must be drawn as "4.00SEC", while the altitude of 500
  // appears unchanged as "500FT".
  sms->clusterArmingDelay = 400.0f;
  sms->clusterBurstAltitude = 500;
  Draw();
  for (const char* text : {"PR 25000FT", "TOF 28.00SEC", "MRA 1105FT", "4.00SEC", "500FT", "12.25SEC", "75FT"}) {
    EXPECT_TRUE(display.HasText(text)) << text;
  }
  EXPECT_EQ(Label(9), (Labels{"Rel Ang", std::to_string(sms->releaseAngle)}));
  EXPECT_EQ(Label(4), Labels{"CNTL"});
}

}  // namespace
}  // namespace avionicstest

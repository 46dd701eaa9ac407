// The game rules window: the most players kept between 2 and 24, the game name trimmed and
// refused when short, options below a rule marked and OK labelled, toggles that the rules do not
// permit shown as state 2, and OK storing the options made to comply.
#include "ui/screens/comms/CommsRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../TestFont.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Builds the rules window by hand from bare controls, points the toolkit's globals at members of
// the fixture, and drives the window through its callbacks. A test sets the rules and the player's
// options, calls OpenRulesWindow, changes a control or presses OK, then reads the globals or the
// controls back. The counter tells whether a continuation handed to OpenRulesWindow ran; it
// outlives a test, so SetUp zeroes it.
int gContinued = 0;
void Continue(int32_t, int16_t, C_Base*) { ++gContinued; }

class CommsRulesTest : public testing::Test {
 protected:
  void SetUp() override {
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(2000);
    strings.SetString(112, "Not in compliance");
    strings.SetString(113, "OK");
    // Appended to the pilot's name set below: "Pat" and this text give the first game name, "Pat's
    // game".
    strings.SetString(397, "'s game");
    gStringTable = &strings;
    gMainHandler = &handler;
    window = new C_Window();
    window->Setup(kRulesWindow, 0, 800, 600);
    // The fixture owns the window: TearDown deletes it after taking it out of the handler, and one
    // test takes it out and puts it back, so removal must not free it.
    window->SetFlagBitOff(C_BIT_REMOVE);
    window->SetGroup(5004);
    for (const int32_t id : {5025, 5026, 5056}) {
      auto* box = new C_EditBox();
      box->Setup(id, C_TYPE_TEXT);
      box->SetMaxLen(31);
      window->AddControl(box);
    }
    const struct {
      int32_t rules, options;
      std::initializer_list<int32_t> items;
    } lists[] = {{5011, 5012, {5013, 5014}}, {5015, 5016, {5017, 5018, 5019, 5069}}, {5020, 5021, {5022, 5023, 5024}},
                 {5007, 5008, {5009, 5010, 5059}}, {5037, 5038, {5039, 5040, 5041}}, {5051, 5052, {5042, 5043, 5053}}};
    // Both lists of a pair get the same item ids, so a rule and its option can be compared by
    // value; 5011 and 5012 both hold 5013 and 5014.
    for (const auto& l : lists) {
      for (const int32_t id : {l.rules, l.options}) {
        auto* list = new C_ListBox();
        list->Setup(id, C_TYPE_NORMAL, &handler);
        for (const int32_t item : l.items) list->AddItem(item, 0, "level");
        window->AddControl(list);
      }
    }
    for (const int32_t id : {5049, 5050, 5045, 5046, 5027, 5028, 5029, 5030, 5078, 5079, 5047, 5048, 5054, 5055, 5031,
                             5032, 5057, 5070, 5071, 5006}) {
      auto* button = new C_Button();
      // 5006 is the OK button that PressOK uses; the other ids are toggles, whose states the tests
      // read.
      button->Setup(id, id == 5006 ? C_TYPE_NORMAL : C_TYPE_TOGGLE, 0, 0);
      button->SetFlagBitOn(C_BIT_REMOVE);
      window->AddControl(button);
    }
    for (int32_t id = 5063; id <= 5068; ++id) {
      auto* label = new C_Text();
      label->Setup(id, C_TYPE_NORMAL);
      window->AddControl(label);
    }
    handler.AddWindow(window, 0);
    gFolders.data = folder.Path();
    std::snprintf(LogBook.Callsign, sizeof LogBook.Callsign, "%s", "Tester");
    std::snprintf(LogBook.Name, sizeof LogBook.Name, "%s", "Pat");
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "%s", "Korea");
    gMenuGameMode = kModeCampaign;
    // Fresh rules for the mode the window edits, so a minimum or a cleared flag set by one test
    // does not reach the next.
    gRules[kModeCampaign] = RulesClass();
    gPlayerOptions.SetDefaults();
    gContinued = 0;
  }
  void TearDown() override {
    handler.RemoveWindow(window);
    delete window;
    // These globals point at members of the fixture, which are destroyed after TearDown, so they
    // are cleared here, once the window is gone.
    gMainHandler = nullptr;
    gStringTable = nullptr;
    gFontList = nullptr;
    gFolders = ProgramFolders{};
  }
  template <class T>
  T* Get(int32_t id) {
    // A control of another type gives null, and the callers use the result at once, so the
    // template type must match what SetUp created for the id.
    return dynamic_cast<T*>(window->FindControl(id));
  }
  void Type(int32_t id, const char* text) { Get<C_EditBox>(id)->SetText(text); }
  // Calls the callback directly with a left button release, so no mouse event has to pass through
  // the handler.
  void PressOK() { RulesOKCB(5006, C_TYPE_LMOUSEUP, window->FindControl(5006)); }

  TempFolder folder;
  C_FontList fonts;
  C_StringTable strings;
  C_Handler handler;
  C_Window* window = nullptr;
};

}  // namespace

TEST_F(CommsRulesTest, TheMostPlayersStayBetweenTwoAndTwentyFour) {
  const struct {
    const char* typed;
    // Values outside the range move to the nearer end, as "30" gives 24 and "-5" gives 2, while 2
    // and 24 themselves stay.
    int32_t stored;
  } cases[] = {{"1", 2}, {"30", 24}, {"8", 8}, {"2", 2}, {"24", 24}, {"-5", 2}};
  OpenRulesWindow(Continue, nullptr);
  ASSERT_TRUE(RulesEditable()) << "no target game: the host edits";
  for (const auto& c : cases) {
    Type(5056, c.typed);
    ApplyRulesWindow();
    EXPECT_EQ(gRules[kModeCampaign].MaxPlayers, c.stored) << c.typed;
    EXPECT_EQ(WorkingRules().MaxPlayers, c.stored) << c.typed;
  }
}

TEST_F(CommsRulesTest, TheGameNameIsTrimmedAndNeedsThreeLetters) {
  OpenRulesWindow(Continue, nullptr);
  EXPECT_STREQ(Get<C_EditBox>(5025)->GetText(), "Pat's game") << "the first name is the pilot's";
  Type(5025, "ab   ");
  PressOK();
  // "ab   " is five characters long, so this fails if the length is checked before the trimming.
  EXPECT_EQ(gContinued, 0) << "two letters and blanks are refused";
  Type(5025, "  abc  ");
  PressOK();
  EXPECT_EQ(gContinued, 1);
  EXPECT_STREQ(Get<C_EditBox>(5025)->GetText(), "abc");
  EXPECT_STREQ(RulesGameName(), "abc");
}

TEST_F(CommsRulesTest, AnOptionBelowARuleIsMarkedAndOKStoresItRaised) {
  gRules[kModeCampaign].MinFlightModel = 2;
  gPlayerOptions.FlightModel = 0;
  OpenRulesWindow(Continue, nullptr);
  // The flight model option is 0 under a minimum of 2, so its label takes the warning colour; the
  // next label shows that the marking is per option.
  EXPECT_EQ(Get<C_Text>(5063)->GetTextOutput()->GetFgColor(), static_cast<uint32_t>(g_nMPNoComplianceColor));
  EXPECT_EQ(Get<C_Text>(5064)->GetTextOutput()->GetFgColor(), static_cast<uint32_t>(g_nMPInComplianceColor));
  EXPECT_FALSE(CheckCompliance()) << "OK reads text 112";
  PressOK();
  EXPECT_EQ(gContinued, 1) << "OK still goes on";
  EXPECT_EQ(gPlayerOptions.FlightModel, 2) << "the option is raised to the minimum";

  gPlayerOptions.FlightModel = 2;
  OpenRulesWindow(Continue, nullptr);
  EXPECT_TRUE(CheckCompliance()) << "OK reads text 113";
}

TEST_F(CommsRulesTest, AToggleTheRulesDoNotPermitShowsStateTwoUntilPermittedAgain) {
  // Clears one permission bit, 0x27f becoming 0x27b, while the player's option has that same bit
  // set; this conflict is what state 2 shows.
  gRules[kModeCampaign].SimFlags = 0x27f & ~0x4u;
  gPlayerOptions.SimFlags = 0x4;
  OpenRulesWindow(Continue, nullptr);
  EXPECT_EQ(Get<C_Button>(5050)->GetState(), 2);
  EXPECT_FALSE(CheckCompliance()) << "OK reads text 112";
  // The host permits it: the rules toggle flips on and the option returns to 1.
  RuleControlCB(5049, C_TYPE_LMOUSEUP, Get<C_Button>(5049));
  EXPECT_EQ(Get<C_Button>(5049)->GetState(), 1);
  EXPECT_EQ(Get<C_Button>(5050)->GetState(), 1);
  EXPECT_TRUE(CheckCompliance()) << "OK reads text 113";
  // Once permitted, the option is an ordinary toggle again, so a click takes it from 1 to 0.
  OptionToggleCB(5050, C_TYPE_LMOUSEUP, Get<C_Button>(5050));
  EXPECT_EQ(Get<C_Button>(5050)->GetState(), 0);
}

TEST_F(CommsRulesTest, WithoutTheWindowTheCancelContinuationRuns) {
  handler.RemoveWindow(window);
  OpenRulesWindow(nullptr, Continue);
  EXPECT_EQ(gContinued, 1);
  // TearDown removes the window from the handler, so it has to be back in by then.
  handler.AddWindow(window, 0);
}

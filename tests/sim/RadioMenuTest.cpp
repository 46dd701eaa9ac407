// The pop-up radio menus without a flight: the menu file, the box's place, opening, paging and
// choosing, the item conditions, and the texts of the OCA target page.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "app/DisplayConfig.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/radiomenu/MenuItemConditions.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/cockpit/radiomenu/OcaTargetPage.h"
#include "sim/input/KeyDispatch.h"

namespace {

// Bit of a key's state argument that marks a press; a call without it is a release and changes
// nothing. The bits below it carry the modifiers: kDown | 1 is a press with modifier 1, and
// GetSavedKey later gives back 1 without the press bit.
constexpr int kDown = 8;

// The code under test works on process-wide state: the display size, the pending key combination
// and the screenshot request. The fixture puts these into a known state before a test and clears
// up after it, so that tests don't depend on their order.
class RadioMenuTest : public ::testing::Test {
 protected:
  // The size in use is saved before Screen overwrites it; the other way round, TearDown would
  // restore 800 x 600. The two input globals are set to their idle values instead of being saved.
  void SetUp() override {
    savedWidth_ = gDisplayConfig.widths[DisplayConfig::kSimMode];
    savedHeight_ = gDisplayConfig.heights[DisplayConfig::kSimMode];
    Screen(800, 600);
    PendingKeyCombo = kNoKeyCombo;
    OTWDriver.screenshotRequest = 0;
  }
  void TearDown() override {
    Screen(savedWidth_, savedHeight_);
    PendingKeyCombo = kNoKeyCombo;
    OTWDriver.screenshotRequest = 0;
  }
  // Changes the sim mode's entry only. A test that builds its menu for another size than 800 x 600
  // calls this first with the same numbers, so that the configured screen and the size given to
  // the manager agree.
  static void Screen(int w, int h) {
    gDisplayConfig.widths[DisplayConfig::kSimMode] = w;
    gDisplayConfig.heights[DisplayConfig::kSimMode] = h;
  }
  // Builds a manager from menu text held in memory, so no file is needed. The defaults, scale 1
  // and no offsets, leave the box where its RESOLUTION record puts it.
  static MenuManager Menu(const std::string& text, int w = 800, int h = 600, float scale = 1.0f, int x = 0, int y = 0) {
    return MenuManager(text, w, h, scale, x, y);
  }
  // Collects the "cockpit" log for the length of one test; the reader reports a refused line there
  // as "Bad String", so a count of 0 means that the whole text was accepted.
  LogCapture log_{"cockpit"};

 private:
  int savedWidth_ = 0, savedHeight_ = 0;
};

// Two menus: a tower menu of one page with ten items and a wingman menu of two pages.
const char* const kTwoMenus =
    "#MENUMANAGER 2 40 1\n"
    "#RESOLUTION 800 600 100 20 299 219\n"
    "#MENU ATCMsg AiNoExtent 1 0 cyan Tower\n"
    "#PAGE 10 0 white Approach\n"
    "#ITEM 1 0 white 0.1 0 Request landing\n"
    "#ITEM 1 0 white 0.1 1 Two\n"
    "#ITEM 1 0 white 0.1 2 Three\n"
    "#ITEM 1 0 white 0.1 3 Four\n"
    "#ITEM 1 0 white 0.1 4 Five\n"
    "#ITEM 1 0 white 0.1 5 Six\n"
    "#ITEM 0 0 white 0.1 6 Seven (off)\n"
    "#ITEM 1 0 white 0.1 7 Eight\n"
    "#ITEM 1 0 white 0.1 8 Nine\n"
    "#ITEM 1 0 white 0.1 11 Ten\n"
    "#MENU WingmanMsg AiWingman 2 0 yellow Wingman\n"
    "#PAGE 1 0 white Formation\n"
    "#ITEM 3 0 white 0.1 1 Wedge\n"
    "#PAGE 1 0 white Tactics\n"
    "#ITEM 3 0 white 0.1 15 Break right\n";

// The three numbers after #MENUMANAGER are the count of menus, the longest text kept and the count
// of resolution records. An #ITEM line gives its condition, its live flag, its colour, the line
// step, the message code and then the text.
TEST_F(RadioMenuTest, TheFileFillsMenusPagesAndItemsInFileOrder) {
  MenuManager menu = Menu(kTwoMenus);
  ASSERT_EQ(menu.Menus().size(), 2u);
  const MenuRecord& tower = menu.Menus()[0];
  EXPECT_EQ(tower.messageType, MenuMessage::atc);
  EXPECT_EQ(tower.extent, MenuExtent::noExtent);
  // Cyan shows the byte order: alpha, blue, green, red from the top, so full blue and green with
  // no red is 0xFFFFFF00. Bright red is 0xFF0000FF for the same reason.
  EXPECT_EQ(tower.colour, 0xFFFFFF00u);
  EXPECT_EQ(tower.title, "Tower");
  ASSERT_EQ(tower.pages.size(), 1u);
  ASSERT_EQ(tower.pages[0].items.size(), 10u);
  EXPECT_EQ(tower.pages[0].items[0].text, "Request landing");
  // The message code comes from the line and is independent of the position: the tenth item, at
  // index 9, carries code 11.
  EXPECT_EQ(tower.pages[0].items[9].messageCode, 11);
  EXPECT_FLOAT_EQ(tower.pages[0].items[9].lineStep, 0.1f);
  EXPECT_EQ(menu.Menus()[1].messageType, MenuMessage::wingman);
  EXPECT_EQ(menu.Menus()[1].extent, MenuExtent::wingman);
  EXPECT_EQ(menu.Menus()[1].pages[1].title, "Tactics");
  EXPECT_EQ(log_.Count("Bad String"), 0) << log_.Text();
}

// In titles blanks, tabs, commas, equals signs and semicolons all part words, and a run of them
// counts once. An item's text is taken as it stands from its first character, with its triple
// blanks and its closing semicolon.
TEST_F(RadioMenuTest, TitlesJoinTheirWordsByOneBlankAndItemTextsKeepEveryCharacter) {
  MenuManager menu = Menu(
      "#MENUMANAGER 1 60 0\n"
      "#MENU TankerMsg AiNoExtent 1 0 white Tanker,  near=me;\there\n"
      "#PAGE 1 0 white Page\ttitle , two\n"
      "#ITEM 1 0 white 0.1 0 Ready   for  gas, now;\n");
  EXPECT_EQ(menu.Menus()[0].title, "Tanker near me here");
  EXPECT_EQ(menu.Menus()[0].pages[0].title, "Page title two");
  EXPECT_EQ(menu.Menus()[0].pages[0].items[0].text, "Ready   for  gas, now;");
}

// The first line lacks the hash and the second has blanks before it, so neither counts. If one of
// them were read, it would declare 5 menus. The size of 1 comes from the third line alone: the
// list has its declared size even though no #MENU line follows.
TEST_F(RadioMenuTest, LinesNotStartingWithAHashAreComments) {
  MenuManager menu = Menu("MENUMANAGER 5 10 5\n  #MENUMANAGER 5 10 5\n#MENUMANAGER 1 10 0\n");
  EXPECT_EQ(menu.Menus().size(), 1u);
  EXPECT_EQ(log_.Count("Bad String"), 0);
}

// One token is tried in two places because the fallback differs: an unknown name gives a black
// border but a white menu.
struct ColourCase {
  const char* token;
  uint32_t manager;  // the border colour after "#BORDER_COLOR token"
  uint32_t element;  // a menu's colour with the token
};

TEST_F(RadioMenuTest, ColoursAreNamesInAnyCaseOrHexWithOrWithoutThePrefix) {
  const ColourCase cases[] = {
      {"Bright_Red", 0xFF0000FFu, 0xFF0000FFu},
      {"YELLOW", 0xFF00FFFFu, 0xFF00FFFFu},
      {"dark_GREY", 0xFF505050u, 0xFF505050u},
      {"0x80112233", 0x80112233u, 0x80112233u},
      {"80112233", 0x80112233u, 0x80112233u},
      {"purple", 0xFF000000u, 0xFFFFFFFFu},  // neither: the default border, a white menu
  };
  for (const ColourCase& c : cases) {
    // The menu declares 0 pages, so the text is complete without a #PAGE line and only the colours
    // matter.
    const std::string text = std::string("#MENUMANAGER 1 20 0\n#BORDER_COLOR ") + c.token + "\n#MENU ATCMsg AiNoExtent 0 0 " +
                             c.token + " Tower\n";
    MenuManager menu = Menu(text);
    EXPECT_EQ(menu.Colours().border, c.manager) << c.token;
    EXPECT_EQ(menu.Menus()[0].colour, c.element) << c.token;
  }
}

// The values 1 to 8 are read as hex numbers without a prefix, so they arrive as the colours 0x1 to
// 0x8. Giving each keyword its own number would expose two keywords that write to the same field.
TEST_F(RadioMenuTest, EveryColourKeywordSetsItsColourAndTheOthersKeepTheirDefaults) {
  MenuManager defaults = Menu("#MENUMANAGER 0 10 0\n");
  EXPECT_EQ(defaults.Colours().background, 0x99505050u);
  EXPECT_EQ(defaults.Colours().inactive, 0xFF999999u);
  EXPECT_EQ(defaults.Colours().chatboxCursor, 0xFFFEFEFEu);
  EXPECT_EQ(defaults.Colours().statusLineText, 0xFFE0E0E0u);
  MenuManager menu = Menu(
      "#MENUMANAGER 0 10 0\n#STATUS_LINE_TEXT 1\n#CHATBOX_TEXT 2\n#SCORES_TITLE 3\n#SCORES_BORDER 4\n"
      "#ACTIVE_COLOR 5\n#BACKGROUND_COLOR 6\n#CHATBOX_OUTLINE 7\n#SCORES_TEXT 8\n");
  const MenuColours& c = menu.Colours();
  EXPECT_EQ(c.statusLineText, 1u);
  EXPECT_EQ(c.chatboxText, 2u);
  EXPECT_EQ(c.scoresTitle, 3u);
  EXPECT_EQ(c.scoresBorder, 4u);
  EXPECT_EQ(c.active, 5u);
  EXPECT_EQ(c.background, 6u);
  EXPECT_EQ(c.chatboxOutline, 7u);
  EXPECT_EQ(c.scoresText, 8u);
  // No line names this colour, so it keeps its default although #BACKGROUND_COLOR has changed the
  // general background, which starts with the same value, to 6.
  EXPECT_EQ(c.statusLineBackground, 0x99505050u);
}

// A record's right and bottom edges are the last pixels inside the box, while GetBox returns one
// past them: 30 in a record becomes 31. These records have equal top and left values, so they say
// nothing about the order of the two.
struct ResolutionCase {
  const char* records;  // RESOLUTION lines
  int width, height;    // the cockpit
  int left, top, right, bottom;
};

TEST_F(RadioMenuTest, TheExactResolutionWinsElseTheLargestSmallerInBoth) {
  const ResolutionCase cases[] = {
      // The exact match is taken although smaller fitting records come before it (the first
      // line fills the last record, so the exact one here is tried last).
      {"#RESOLUTION 1024 768 3 3 30 30\n#RESOLUTION 640 480 1 1 10 10\n#RESOLUTION 800 600 2 2 20 20\n", 1024, 768, 3,
       3, 31, 31},
      // No exact match: 800 x 600 beats 640 x 480.
      {"#RESOLUTION 640 480 1 1 10 10\n#RESOLUTION 800 600 2 2 20 20\n#RESOLUTION 2000 2000 9 9 90 90\n", 1024, 768, 2, 2,
       21, 21},
      // A wider record whose height is not larger too does not win.
      {"#RESOLUTION 900 400 5 5 50 50\n#RESOLUTION 800 600 2 2 20 20\n#RESOLUTION 100 100 9 9 90 90\n", 1024, 768, 2, 2,
       21, 21},
      // Only the small record fits below the cockpit in both directions.
      {"#RESOLUTION 2000 2000 9 9 90 90\n#RESOLUTION 1024 100 2 2 20 20\n#RESOLUTION 5 5 1 1 2 2\n", 1024, 768, 1, 1, 3,
       3},
  };
  // Smaller means strictly smaller in width and in height. In the last case 1024 x 100 is passed
  // over at 1024 x 768 because its width equals the cockpit's, and the 5 x 5 record wins.
  for (const ResolutionCase& c : cases) {
    Screen(c.width, c.height);
    // The 3 declares three resolution records, which must match the three lines in each case; a
    // line beyond the count would be refused.
    MenuManager menu = Menu(std::string("#MENUMANAGER 0 10 3\n") + c.records, c.width, c.height);
    int l, t, r, b;
    menu.GetBox(&l, &t, &r, &b);
    EXPECT_EQ(l, c.left) << c.records;
    EXPECT_EQ(t, c.top) << c.records;
    EXPECT_EQ(r, c.right) << c.records;
    EXPECT_EQ(b, c.bottom) << c.records;
  }
}

// A record lists top, left, bottom, right; the unequal numbers here would reveal a swap. The right
// edge is 219 + 1 = 220 and the bottom 299 + 1 = 300.
TEST_F(RadioMenuTest, AtScaleOneWithoutOffsetsTheBoxIsTheRecordAndNormalised) {
  // Top 100, left 20, bottom 299, right 219: 200 pixels square.
  MenuManager menu = Menu(kTwoMenus);
  int l, t, r, b;
  menu.GetBox(&l, &t, &r, &b);
  EXPECT_EQ(l, 20);
  EXPECT_EQ(t, 100);
  EXPECT_EQ(r, 220);
  EXPECT_EQ(b, 300);
  float nl, nr, nt, nb;
  // The order of the results differs from GetBox: left, right, top, bottom. The range is -1 to 1
  // with up positive, so left 20 becomes -0.95, top 100 becomes about 0.67, and bottom 300, the
  // middle of the screen, becomes 0.
  menu.GetNormalisedBox(&nl, &nr, &nt, &nb);
  EXPECT_FLOAT_EQ(nl, (20.0f - 400.0f) / 400.0f);
  EXPECT_FLOAT_EQ(nr, (220.0f - 400.0f) / 400.0f);
  EXPECT_FLOAT_EQ(nt, -(100.0f - 300.0f) / 300.0f);
  EXPECT_FLOAT_EQ(nb, 0.0f);
}

// The record's box of 20, 100, 220, 300 is used throughout. At scale 2 the left edge is 20 * 2 +
// 10 = 50 and the bottom 300 * 2 + 5 = 605, which lies beyond the 600 rows and is expected to stay
// there.
TEST_F(RadioMenuTest, ScaledBoxesMoveByTheOffsetsAndKeepTheirSizeBelowScaleOne) {
  // Scale 2 with an offset: every edge doubled, then moved.
  MenuManager bigger = Menu(kTwoMenus, 800, 600, 2.0f, 10, 5);
  int l, t, r, b;
  bigger.GetBox(&l, &t, &r, &b);
  EXPECT_EQ(l, 50);
  EXPECT_EQ(t, 205);
  EXPECT_EQ(r, 450);
  EXPECT_EQ(b, 605);
  // Scale 0.5: the box keeps its 200 pixels; its centre (120, 200) lies left of and above the
  // screen's middle, so it grows right and down from its scaled left and top.
  MenuManager smaller = Menu(kTwoMenus, 800, 600, 0.5f, 0, 0);
  // Only the left and top are halved, to 10 and 50; adding the unscaled 200 pixels gives 210 and
  // 250.
  smaller.GetBox(&l, &t, &r, &b);
  EXPECT_EQ(l, 10);
  EXPECT_EQ(t, 50);
  EXPECT_EQ(r, 210);
  EXPECT_EQ(b, 250);
  // Pushed past the right edge: moved back to end at the screen's edge.
  MenuManager pushed = Menu(kTwoMenus, 800, 600, 1.0f, 700, 0);
  // The offset alone would put the box at 720 to 920. It is moved back by the 120 pixels that
  // stick out, so its width of 200 remains.
  pushed.GetBox(&l, &t, &r, &b);
  EXPECT_EQ(r, 800);
  EXPECT_EQ(l, 600);
}

// The extent 6 passed with the tower key is the one that AiNoExtent menus answer to. The opening
// stroke is kept twice, as PendingKeyCombo for the input and inside the menu for GetSavedKey, in
// both cases without the press bit. Close withdraws the pending combination.
TEST_F(RadioMenuTest, TheKeyOpensTheLastMatchingMenuAndHandsItsStrokeToTheInput) {
  MenuManager menu = Menu(std::string(kTwoMenus) + "");
  menu.KeyPress(20, 0, MenuMessage::atc, 6);  // a release does nothing
  EXPECT_FALSE(menu.IsShown());
  menu.KeyPress(20, kDown | 1, MenuMessage::atc, 6);
  EXPECT_TRUE(menu.IsShown());
  EXPECT_EQ(menu.CurrentMenu(), 0);
  EXPECT_EQ(PendingKeyCombo, (KeyCombo{20, 1}));
  int key = 0, mods = 0;
  menu.GetSavedKey(key, mods);
  EXPECT_EQ(key, 20);
  EXPECT_EQ(mods, 1);
  menu.Close();
  EXPECT_FALSE(menu.IsShown());
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
}

// Both menus match the key equally, so the choice between them shows the search rule: the second
// one, index 1, wins.
TEST_F(RadioMenuTest, OfTwoMenusOfTheSameTypeAndExtentTheLaterOneOpens) {
  MenuManager menu = Menu(
      "#MENUMANAGER 2 20 0\n#MENU ATCMsg AiNoExtent 1 0 white First\n#PAGE 0 0 white P\n"
      "#MENU ATCMsg AiNoExtent 1 0 white Second\n#PAGE 0 0 white P\n");
  menu.KeyPress(20, kDown, MenuMessage::atc, 6);
  EXPECT_EQ(menu.CurrentMenu(), 1);
}

TEST_F(RadioMenuTest, AOnePageMenuDoesNotPageButTheStepKeyStillKeepsTheStroke) {
  MenuManager menu = Menu(kTwoMenus);
  menu.KeyPress(20, kDown, MenuMessage::atc, 6);
  // Cleared by hand because opening the menu may have left a combination there; what is found
  // afterwards must come from the step key itself.
  PendingKeyCombo = kNoKeyCombo;
  menu.NextPage(kDown | 2);
  EXPECT_EQ(menu.CurrentPageIndex(), 0);
  // The new combination joins the key that opened the menu, 20, with the modifiers of the step
  // stroke, 2.
  EXPECT_EQ(PendingKeyCombo, (KeyCombo{20, 2}));
  PendingKeyCombo = kNoKeyCombo;
  menu.PreviousPage(kDown);
  EXPECT_EQ(menu.CurrentPageIndex(), 0);
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
}

// The wingman menu has two pages, so the index runs 0, 1, 0 going forward, and one step back from
// 0 lands on 1, the last page.
TEST_F(RadioMenuTest, PagesWrapBothWays) {
  MenuManager menu = Menu(kTwoMenus);
  menu.KeyPress(17, kDown, MenuMessage::wingman, 0);
  ASSERT_EQ(menu.CurrentMenu(), 1);
  menu.NextPage(kDown);
  EXPECT_EQ(menu.CurrentPageIndex(), 1);
  EXPECT_EQ(menu.CurrentPage()->title, "Tactics");
  menu.NextPage(kDown);
  EXPECT_EQ(menu.CurrentPageIndex(), 0);
  menu.PreviousPage(kDown);
  EXPECT_EQ(menu.CurrentPageIndex(), 1);
  menu.NextPage(0);  // releases do nothing
  EXPECT_EQ(menu.CurrentPageIndex(), 1);
}

// Keys are keyboard scan codes: the digits 1 to 9 are 2 to 10 and the digit 0 is 11, which makes
// it the tenth item at index 9. Items are evaluated when the menu opens, so their enabled state
// can be checked before a choice.
TEST_F(RadioMenuTest, DigitsChooseItemsTheZeroTheTenthAndAnyOtherKeyCloses) {
  MenuManager menu = Menu(kTwoMenus);
  menu.KeyPress(20, kDown, MenuMessage::atc, 6);
  ASSERT_EQ(menu.CurrentPage()->items.size(), 10u);
  EXPECT_EQ(menu.CurrentPage()->items[9].enabled, 1);
  EXPECT_EQ(menu.CurrentPage()->items[6].enabled, 0);
  // An item that is switched off is shown in the inactive colour, whatever colour its line names;
  // here the file says white.
  EXPECT_EQ(menu.CurrentPage()->items[6].currentColour, menu.Colours().inactive);
  menu.KeyPress(11, kDown, MenuMessage::atc, 6);  // digit 0: the tenth item
  EXPECT_FALSE(menu.IsShown());
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  // Choosing an item has closed the box, so it must be opened again before the closing key can be
  // tried.
  menu.KeyPress(20, kDown, MenuMessage::atc, 6);
  menu.KeyPress(30, kDown, MenuMessage::atc, 6);  // A: closes
  EXPECT_FALSE(menu.IsShown());
}

// Key 183 leaves the box on the screen, while the pending combination is already empty. Only
// ScreenshotTaken closes the box, so whoever takes the picture has to call it.
TEST_F(RadioMenuTest, PrintScreenAsksForAScreenshotAndTheBoxClosesAfterIt) {
  MenuManager menu = Menu(kTwoMenus);
  menu.KeyPress(20, kDown, MenuMessage::atc, 6);
  menu.KeyPress(183, kDown, MenuMessage::atc, 6);
  EXPECT_TRUE(menu.IsShown());
  EXPECT_EQ(OTWDriver.screenshotRequest, 1);
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
  menu.ScreenshotTaken();
  EXPECT_FALSE(menu.IsShown());
}

struct ConditionCase {
  int slot, flightSize, extent;
  bool canCommand;
};

// Entry 3 holds the plain command rule: slot 0 commands extent 0 from two aircraft up, and slot 2
// commands extent 0 only in a flight of four. Entry 2 also wants a target id that is not null, and
// entry 4 a flight of more than two. The leader of a pair at extent 0 therefore passes entry 3 but
// fails entry 4, since 2 is not above 2.
TEST_F(RadioMenuTest, ThePlayerCommandsAtAnExtentByHisSlotAndFlightSize) {
  const ConditionCase cases[] = {
      {0, 4, 2, true}, {0, 3, 0, true}, {0, 2, 0, true}, {0, 2, 1, false}, {0, 1, 0, false},
      {2, 4, 0, true}, {2, 4, 1, false}, {2, 3, 0, false}, {1, 4, 0, false},
  };
  for (const ConditionCase& c : cases) {
    EXPECT_EQ(ItemConditionTable[3](c.slot, c.flightSize, c.extent, 0, vuNullId), c.canCommand)
        << c.slot << " " << c.flightSize << " " << c.extent;
    EXPECT_EQ(ItemConditionTable[2](c.slot, c.flightSize, c.extent, 0, VU_ID{1, 2}), c.canCommand);
    EXPECT_FALSE(ItemConditionTable[2](c.slot, c.flightSize, c.extent, 0, vuNullId));
    EXPECT_EQ(ItemConditionTable[4](c.slot, c.flightSize, c.extent, 0, vuNullId), c.canCommand && c.flightSize > 2);
  }
  // Even a leader of four with a target gets false from these entries. An item with condition 5
  // can still be enabled, as OnlyLiveItemsAreEvaluatedEachFrame shows, so this table alone does
  // not decide such items.
  for (int i = 5; i < 10; ++i) EXPECT_FALSE(ItemConditionTable[i](0, 4, 0, 0, VU_ID{1, 2}));
}

// The second number of an #ITEM line is the live flag. Opening evaluates every item once; after
// that EvaluateItems(1) revisits the live ones. When the state changes from ground to air, the
// first item turns on, while the second, with the same condition 5, keeps its result from the
// opening.
TEST_F(RadioMenuTest, OnlyLiveItemsAreEvaluatedEachFrame) {
  MenuManager menu = Menu(
      "#MENUMANAGER 1 20 0\n#MENU TankerMsg AiNoExtent 1 0 white T\n#PAGE 3 0 white P\n"
      "#ITEM 5 1 white 0.1 0 Airborne, live\n#ITEM 5 0 white 0.1 1 Airborne\n#ITEM -1 0 white 0.1 2 Always\n");
  // The state must be fixed before the key press, because opening the menu already evaluates the
  // items with it.
  menu.FixPlayerState(MenuPlayerState{0, 1, true, true, false, false});
  menu.KeyPress(21, kDown, MenuMessage::tanker, 6);
  // A reference into the current page, so the checks after EvaluateItems see the updated items and
  // not a copy from the opening.
  const auto& items = menu.CurrentPage()->items;
  EXPECT_EQ(items[0].enabled, 0);
  EXPECT_EQ(items[1].enabled, 0);
  EXPECT_EQ(items[2].enabled, 1);
  menu.FixPlayerState(MenuPlayerState{0, 1, false, true, false, false});
  menu.onGround = 0;
  menu.EvaluateItems(1);
  EXPECT_EQ(items[0].enabled, 1);
  EXPECT_EQ(items[1].enabled, 0);
}

struct BadLine {
  const char* text;
  const char* line;  // the refused line as the log names it
};

// Each text holds exactly one line too many, out of place or unknown. A page needs a menu before
// it, an item needs a page, and everything needs the #MENUMANAGER line.
TEST_F(RadioMenuTest, LinesBeyondTheDeclaredCountsAreRefusedAndNothingIsOverrun) {
  const BadLine cases[] = {
      {"#MENUMANAGER 1 20 0\n#MENU ATCMsg AiNoExtent 0 0 white A\n#MENU ATCMsg AiNoExtent 0 0 white B\n", "line 3"},
      {"#MENUMANAGER 1 20 0\n#MENU ATCMsg AiNoExtent 1 0 white A\n#PAGE 0 0 white P\n#PAGE 0 0 white Q\n", "line 4"},
      {"#MENUMANAGER 1 20 0\n#MENU ATCMsg AiNoExtent 1 0 white A\n#PAGE 1 0 white P\n#ITEM 1 0 white 0.1 0 x\n"
       "#ITEM 1 0 white 0.1 1 y\n",
       "line 5"},
      {"#MENUMANAGER 1 20 1\n#RESOLUTION 800 600 1 1 2 2\n#RESOLUTION 640 480 1 1 2 2\n", "line 3"},
      {"#MENUMANAGER 1 20 0\n#PAGE 1 0 white P\n", "line 2"},
      {"#MENUMANAGER 1 20 0\n#MENU ATCMsg AiNoExtent 1 0 white A\n#ITEM 1 0 white 0.1 0 x\n", "line 3"},
      {"#PAGE 1 0 white P\n", "line 1"},
      {"#MENUMANAGER 1 20 0\n#FOO 1\n", "line 2"},
  };
  for (const BadLine& c : cases) {
    // A capture of its own for each case, since log_ runs through the whole test and would add up
    // the refusals of all cases.
    LogCapture log("cockpit");
    MenuManager menu = Menu(c.text);
    EXPECT_EQ(log.Count("Bad String in menu file"), 1) << c.text << log.Text();
    EXPECT_EQ(log.Count(std::string(c.line) + ":"), 1) << c.text << log.Text();
    // A refused line must not make a list grow: the lists keep the sizes that the accepted lines
    // declared.
    for (const MenuRecord& m : menu.Menus()) {
      EXPECT_EQ(static_cast<int>(m.pages.size()), m.pageCount);
      for (const MenuPage& p : m.pages) EXPECT_EQ(static_cast<int>(p.items.size()), p.itemCount);
    }
    // At most one, not exactly one, because the case that starts with #PAGE has no manager line to
    // declare a menu.
    EXPECT_LE(menu.Menus().size(), 1u);
  }
}

// The limit of 8 in the manager line counts blanks too: "A very long title" is cut to "A very l".
// Condition 14 is turned into 0, the condition under which an item is off.
TEST_F(RadioMenuTest, LongTokensAreClippedAndHighConditionsReadAsNever) {
  MenuManager menu = Menu(
      "#MENUMANAGER 1 8 0\n#MENU ATCMsg AiNoExtent 1 0 white A very long title\n#PAGE 1 0 white P\n"
      "#ITEM 14 0 white 0.1 0 A long item text\n");
  EXPECT_EQ(menu.Menus()[0].title, "A very l");
  EXPECT_EQ(menu.Menus()[0].pages[0].items[0].text, "A long i");
  EXPECT_EQ(menu.Menus()[0].pages[0].items[0].condition, 0);
}

// The fixture sets no player entity, and the test relies on there being none. Dispatch must then
// leave the current menu at 0 and open nothing.
TEST_F(RadioMenuTest, WithoutAPlayerVehicleNothingIsDispatched) {
  MenuManager menu = Menu(kTwoMenus);
  menu.Dispatch(MenuMessage::menu, 1, 6, vuNullId);
  EXPECT_EQ(menu.CurrentMenu(), 0);
  EXPECT_FALSE(menu.IsShown());
}

TEST_F(RadioMenuTest, TheSampleMenuFileReadsWhole) {
  std::ifstream in(std::string(CALIX_SAMPLE_DATA) + "/Art/ckptart/Common/menu.dat");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  // Must come before the menu is built, and the same size is passed to it, so that the file's
  // record for this screen gives the box checked at the end.
  Screen(1024, 768);
  MenuManager menu = Menu(text.str(), 1024, 768);
  EXPECT_EQ(log_.Count("Bad String"), 0) << log_.Text();
  ASSERT_EQ(menu.Menus().size(), 7u);
  // The first three menus are the wingman menu at the extents 0, 1 and 2, so the index in the file
  // doubles as the expected extent.
  for (int extent = 0; extent < 3; ++extent) {
    const MenuRecord& wing = menu.Menus()[static_cast<size_t>(extent)];
    EXPECT_EQ(wing.messageType, MenuMessage::wingman);
    EXPECT_EQ(wing.extent, extent);
    ASSERT_EQ(wing.pages.size(), 8u);
    EXPECT_EQ(wing.pages[7].items.size(), 12u);
  }
  EXPECT_EQ(menu.Menus()[3].messageType, MenuMessage::atc);
  EXPECT_EQ(menu.Menus()[3].pages[0].items[0].text, "Request landing");
  EXPECT_EQ(menu.Menus()[5].messageType, MenuMessage::awacs);
  EXPECT_EQ(menu.Menus()[5].pages.size(), 4u);
  EXPECT_EQ(menu.Menus()[6].messageType, MenuMessage::menu);
  int l, t, r, b;
  menu.GetBox(&l, &t, &r, &b);
  EXPECT_EQ(l, 12);
  EXPECT_EQ(t, 80);
  EXPECT_EQ(r, 385);
  EXPECT_EQ(b, 421);
}

struct RunwayCase {
  int heading, side;
  const char* marks;
  const char* text;
};

// The heading is divided by ten and rounded, with halves going up: 45 gives 5 and 185 gives 19.
// The far end differs by 18, so 5 pairs with 23 and 19 with 1. Side -1 is L, 1 is R and 0 has no
// letter; the far end gets the opposite letter, as in 4L/22R.
TEST_F(RadioMenuTest, RunwayItemsNameBothEndsWithTheirSides) {
  const RunwayCase cases[] = {
      {45, 0, "", "Runway 5/23"},   {40, -1, "", "Runway 4L/22R"}, {185, 1, "", "Runway 19R/1L"},
      {180, 0, "", "Runway 18/36"}, {45, 0, " {+2-3}", "Runway 5/23 {+2-3}"},
  };
  for (const RunwayCase& c : cases) EXPECT_EQ(RunwayText(c.heading, c.side, c.marks), c.text) << c.heading;
}

// A plus marks a primary target and a minus a secondary one, followed by the position counted from
// 1. Target 7 is primary at index 1 and secondary at index 2, hence +2-3. With a flight size of 2
// index 2 is not looked at, and without a match even the braces are left out.
TEST_F(RadioMenuTest, AssignmentMarksListPrimaryThenSecondaryByPosition) {
  const int primary[4] = {-1, 7, -1, -1}, secondary[4] = {-1, -1, 7, -1};
  EXPECT_EQ(AssignmentMarks(7, 4, &primary, &secondary), " {+2-3}");
  EXPECT_EQ(AssignmentMarks(7, 2, &primary, &secondary), " {+2}");
  EXPECT_EQ(AssignmentMarks(8, 4, &primary, &secondary), "");
}

// The pairs 51 and 50, and 10 and 9, fix two of the borders exactly. A value above 100 belongs to
// no band and gives -1.
TEST_F(RadioMenuTest, FeaturesAreListedInFiveValueBands) {
  EXPECT_EQ(FeatureBand(100), 0);
  EXPECT_EQ(FeatureBand(51), 0);
  EXPECT_EQ(FeatureBand(50), 1);
  EXPECT_EQ(FeatureBand(40), 2);
  EXPECT_EQ(FeatureBand(25), 3);
  EXPECT_EQ(FeatureBand(10), 3);
  EXPECT_EQ(FeatureBand(9), 4);
  EXPECT_EQ(FeatureBand(0), 4);
  EXPECT_EQ(FeatureBand(101), -1);
}

}  // namespace

#include "vortlib/classtable/ClassTable.h"

namespace {

// Builds one link of a header chain; next is an index into gClassTables.pointHeaders, where 0 ends
// the chain. The default type 1 is a runway, and the walk passes over the type 3 used below.
PointHeader Runway(int index, int heading, int side, int next, uint8_t type = 1) {
  PointHeader header;
  header.type = type;
  header.runwayNumber = static_cast<uint8_t>(index);
  header.heading = static_cast<int16_t>(heading);
  header.side = static_cast<int8_t>(side);
  header.next = static_cast<int16_t>(next);
  return header;
}

TEST(OcaRunwayWalk, RepeatsArePassedOverAndAChainThatLoopsEnds) {
  // The walk reads the global table, so the test works on its own table and puts this copy back at
  // the end.
  const std::vector<PointHeader> saved = gClassTables.pointHeaders;
  gClassTables.pointHeaders = {
      PointHeader{},
      Runway(0, 45, 0, 2),       // 1
      Runway(0, 225, 0, 3),      // 2: the same runway's other end
      Runway(0, 0, 0, 4, 3),     // 3: a taxiway
      Runway(1, 185, 1, 1),      // 4: back to the first header
      Runway(2, 90, -1, 6),      // 5
      Runway(2, 270, 1, 5),      // 6: a loop of one runway
      Runway(3, 180, 0, 0),      // 7: the chain ends
  };
  // From header 1 the walk takes runway 0, skips header 2 with the same runway number and the
  // taxiway at 3, takes runway 1 at header 4 and stops when the chain returns to 1. Ending on a
  // loop still counts as complete.
  const OcaRunwayWalk airbase = WalkOcaRunways(1);
  ASSERT_EQ(airbase.runways.size(), 2u);
  EXPECT_EQ(airbase.count, 2);
  EXPECT_TRUE(airbase.complete);
  EXPECT_EQ(airbase.runways[0].header, 1);
  EXPECT_EQ(airbase.runways[1].header, 4);
  EXPECT_EQ(airbase.runways[1].index, 1);
  EXPECT_EQ(RunwayText(airbase.runways[1].heading, airbase.runways[1].side, ""), "Runway 19R/1L");

  // Headers 5 and 6 point at each other and share runway number 2, so one runway remains and the
  // walk still ends.
  const OcaRunwayWalk loop = WalkOcaRunways(5);
  ASSERT_EQ(loop.runways.size(), 1u);
  EXPECT_TRUE(loop.complete);
  const OcaRunwayWalk single = WalkOcaRunways(7);
  EXPECT_EQ(single.runways.size(), 1u);
  // Starting at index 0 means that there is no chain: the list is empty and, unlike a chain that
  // was walked to its end, not complete.
  const OcaRunwayWalk none = WalkOcaRunways(0);
  EXPECT_TRUE(none.runways.empty());
  EXPECT_FALSE(none.complete);
  gClassTables.pointHeaders = saved;
}

}  // namespace

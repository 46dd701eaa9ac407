// Pop-up menus and their manager: items and their states, the window a menu opens in (size,
// place, depth), rows under the mouse, sub-menus on either side, choosing, drawing, the script
// keywords, and the manager's opening and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "ToolkitFixture.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Fill.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/O_Output.h"

namespace {

// The handler's rectangle and the test surfaces share this size, so a window's screen position is
// also its pixel position on a surface.
constexpr int kScreenW = 800, kScreenH = 600;
// Each visible row is as high as the font, and rows start 5 pixels below the window's top: row n
// covers y from 5 + 12 n to 16 + 12 n.
constexpr int kLine = 12;  // the font's height
constexpr int kAdvance = 10;

// A font of the height whose printable characters are each a block 8 wide advancing 10.
C_Font* BlockFont(int height) {
  // The glyphs are solid, so a drawing test can sample one pixel inside a label and get the text
  // colour.
  std::vector<FontCharMetric> metrics;
  std::vector<uint8_t> bitmap;
  for (int c = 32; c <= 126; ++c) {
    // Both kinds add up to the same advance, 8 + 2 or 10 alone, which lets LabelWidth count
    // characters without looking at them.
    metrics.push_back(c == ' ' ? FontCharMetric{0, 0, 0, kAdvance} : FontCharMetric{0, 8, 0, 2});
    // The space gets its rows too, so the bitmap holds height bytes for each of the 95 characters:
    // 1140 for a height of 12.
    for (int row = 0; row < height; ++row) bitmap.push_back(0xFF);
  }
  auto* font = new C_Font;
  // ASSERT_TRUE would not compile here, since it returns without a value and this function returns
  // a pointer.
  EXPECT_TRUE(font->Set("Block", height, 32, 126, 1, metrics, {}, bitmap));
  return font;
}

// The toolkit reaches fonts and strings through global pointers, which this fixture points at its
// own members for the length of one test. A test that needs images sets gImageList itself.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    Use565();
    handler.SetScreenRect({0, 0, kScreenW, kScreenH});
    fonts.Setup(nullptr);
    // Menus in these tests use font 1 unless told otherwise, so removing this entry leaves a menu
    // without a line height.
    fonts.GetTable()->Add(1, BlockFont(kLine));
    gFontList = &fonts;
    // The table starts without texts; string 77 is never set, and the script test fills 7 and 8
    // itself.
    strings.Setup(100);
    gStringTable = &strings;
    manager.Setup(&handler);
  }
  void TearDown() override {
    // Menus are cleaned up while the handler and both globals are still in place, as a test may
    // end with its menu open.
    manager.Cleanup();
    gFontList = nullptr;
    gStringTable = nullptr;
  }
  // The four zeros are the arrow image, the check image and the fixed x and y. The menu thus has
  // no images and opens where it is told to. It is added to the manager, which can then open it by
  // its ID.
  C_PopupMenu* Menu(int32_t id) {
    auto* menu = new C_PopupMenu();
    menu->Setup(id, 0, &handler, 0, 0, 0, 0);
    manager.AddMenu(menu);
    return menu;
  }
  // A text of the font is its advances and one pixel wide.
  int LabelWidth(const std::string& text) { return static_cast<int>(text.size()) * kAdvance + 1; }

  C_Handler handler;
  C_FontList fonts;
  C_StringTable strings;
  C_PopupManager manager;
};

// "Save as" is 71 wide, so the window is 119 wide. Three rows of 12 and 10 pixels of margin make
// it 46 high. The separator counts as a row; the hidden item counts for neither size, although its
// text is the longest.
TEST_F(Popups, TheWindowIsTheWidestLabelAnd48WideAndTheRowsAnd10High) {
  C_PopupMenu* menu = Menu(100);
  ASSERT_EQ(menu->AddItem(1, C_TYPE_NORMAL, "Open", 0), 1);
  ASSERT_EQ(menu->AddItem(2, C_TYPE_NORMAL, "Save as", 0), 1);
  ASSERT_EQ(menu->AddItem(3, C_TYPE_NOTHING, nullptr, 0), 1);
  ASSERT_EQ(menu->AddItem(4, C_TYPE_NORMAL, "Hidden and longest", 0), 1);
  menu->SetItemFlagBitOn(4, C_BIT_INVISIBLE);
  const int widest = menu->Items()[1]->label->GetW();
  // Guards the width check below: with equal labels it could not tell the widest from the first.
  ASSERT_GT(widest, menu->Items()[0]->label->GetW());

  menu->OpenAt(100, 50, C_TYPE_RIGHT);
  const C_Window* window = menu->GetMenuWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetW(), widest + 48);
  EXPECT_EQ(window->GetH(), 46) << "three visible items of a 12-pixel font";
  EXPECT_EQ(menu->GetItemCount(), 3);
  EXPECT_EQ(window->GetDepth(), 10000);
  // The window is found in the handler under the menu's own ID.
  EXPECT_EQ(handler.GetWindowFlags(100), static_cast<uint32_t>(C_BIT_ENABLED | C_BIT_CANTMOVE));
  EXPECT_NE(window->GetFlags() & C_BIT_NOCLEANUP, 0u);
  EXPECT_TRUE(window->IsPopup());
  EXPECT_EQ(window->GetOwner(), menu) << "the window is the menu's drop-down";
  // Row 1 starts at 17, one row below the top margin of 5. The three rows end at 41, which leaves
  // the other 5 pixels of the 46 at the bottom.
  EXPECT_EQ(menu->Items()[1]->label->GetY(), kLine + 5);
  // The background is the window's first control, a fill of the whole window; the menu follows.
  const C_Window::ControlEntry* first = window->GetControlList();
  ASSERT_NE(first, nullptr);
  const C_Base* fill = first->control;
  EXPECT_EQ(fill, menu->GetBackground());
  EXPECT_EQ(fill->GetClassCode(), C_CLASS_FILL);
  EXPECT_EQ(fill->GetID(), -2);
  EXPECT_EQ(fill->GetType(), C_TYPE_VERTICAL);
  // Comparing vectors prints all four numbers when one of them is wrong.
  EXPECT_EQ((std::vector<int32_t>{fill->GetX(), fill->GetY(), fill->GetW(), fill->GetH()}),
            (std::vector<int32_t>{0, 0, window->GetW(), window->GetH()}));
  EXPECT_NE(fill->GetFlags() & C_BIT_ABSOLUTE, 0u);
  EXPECT_EQ(fill->GetFlags() & C_BIT_TRANSLUCENT, 0u);
  ASSERT_NE(first->next, nullptr);
  // The menu is itself a control of its window, and it comes after the fill so that its labels are
  // drawn over the background.
  EXPECT_EQ(first->next->control, menu);
  EXPECT_EQ(first->next->next, nullptr);

  // Closing drops the window together with its background, so the pointers taken above must not be
  // used past this line.
  menu->CloseWindow();
  EXPECT_EQ(menu->GetMenuWindow(), nullptr);
  EXPECT_EQ(menu->GetBackground(), nullptr);
  EXPECT_EQ(handler.FindWindow(100), nullptr);
}

TEST_F(Popups, ATranslucentMenuShowsWhatLiesBehindThroughItsBackground) {
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "Open", 0);
  // The flag, colour and opacity are set before OpenAt, because the background fill exists only
  // while the window is open.
  menu->SetFlagBitOn(C_BIT_TRANSLUCENT);
  menu->ApplyKeyword(menu->FindKeyword("[BGCOLOR]"), KeywordValues{0, 0, 248}.values, nullptr, &handler);
  menu->ApplyKeyword(menu->FindKeyword("[OPAQUE]"), KeywordValues{50}.values, nullptr, &handler);
  menu->OpenAt(0, 0, C_TYPE_RIGHT);
  C_Window* window = menu->GetMenuWindow();
  ASSERT_NE(window, nullptr);
  const C_Fill* fill = menu->GetBackground();
  ASSERT_NE(fill, nullptr);
  EXPECT_NE(fill->GetFlags() & C_BIT_TRANSLUCENT, 0u);
  // Start and end are equal, so the whole fill has one opacity and no gradient.
  EXPECT_EQ(fill->GetStart(), 50);
  EXPECT_EQ(fill->GetEnd(), 50);
  // Keyword values come as red, green, blue, while the packed colour holds blue in the high byte:
  // 0, 0, 248 becomes 0xF80000.
  EXPECT_EQ(fill->GetColor(), 0xF80000u);

  // Over a green screen half the blue background shows: both channels are there.
  MemorySurface surface(kScreenW, kScreenH, Pixel565(0x00F800));
  // The rectangle is in the window's own coordinates. The window is at 0, 0 here, so they match
  // the surface's.
  const platform::Rect all{0, 0, window->GetW(), window->GetH()};
  for (const C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
    e->control->Draw(surface.get(), &all);
  }
  // The window is 89 by 22, so this samples (86, 19): right of the label, which ends before x =
  // 61, and below the only row, which ends at y = 16.
  const uint16_t pixel = surface.At(window->GetW() - 3, window->GetH() - 3);
  // In a 565 pixel blue is the low five bits and green the six above them.
  EXPECT_NE(pixel & 0x001f, 0) << "blue from the background";
  EXPECT_NE(pixel & 0x07e0, 0) << "green from behind";
  menu->CloseWindow();
}

TEST_F(Popups, AMenuStaysOnTheScreen) {
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "Item", 0);
  const int w = LabelWidth("Item") + 48, h = kLine + 10;
  struct Case {
    const char* what;
    int x, y;
    int atX, atY;
  };
  // The window is 89 by 22. An x of 790 is pulled back to 710 and a y of 595 to 577, each leaving
  // one free pixel at the far edge. At the left and top the window goes to exactly 0.
  const Case cases[] = {
      {"inside", 100, 100, 100, 100},
      {"past the right edge: one pixel inside it", kScreenW - 10, 100, kScreenW - w - 1, 100},
      {"past the bottom", 100, kScreenH - 5, 100, kScreenH - h - 1},
      {"left of the screen", -30, -4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu->OpenAt(c.x, c.y, C_TYPE_RIGHT);
    ASSERT_NE(menu->GetMenuWindow(), nullptr);
    EXPECT_EQ(menu->GetMenuWindow()->GetX(), c.atX);
    EXPECT_EQ(menu->GetMenuWindow()->GetY(), c.atY);
    menu->CloseWindow();
  }
}

// An ID is unique across the menu and its sub-menus, because items are looked up by ID alone.
// Separators are exempt: nothing has to find them.
TEST_F(Popups, ItemsAreRefusedByIDOrForLackOfTextExceptSeparators) {
  C_PopupMenu* menu = Menu(100);
  EXPECT_EQ(menu->AddItem(1, C_TYPE_MENU, "More", 0), 1);
  // The last argument is the parent entry's ID, 0 for the menu itself. The first item added under
  // an entry creates its sub-menu.
  EXPECT_EQ(menu->AddItem(2, C_TYPE_NORMAL, "Inner", 1), 1) << "into the sub-menu of item 1";
  EXPECT_EQ(menu->AddItem(2, C_TYPE_NORMAL, "Again", 0), 0) << "the ID is in a sub-menu";
  EXPECT_EQ(menu->AddItem(1, C_TYPE_NORMAL, "Again", 0), 0);
  EXPECT_EQ(menu->AddItem(3, C_TYPE_NORMAL, nullptr, 0), 0) << "no text";
  EXPECT_EQ(menu->AddItemByStringID(3, C_TYPE_NORMAL, 77, 0), 0) << "no such text";
  EXPECT_EQ(menu->AddItem(9, C_TYPE_NOTHING, nullptr, 0), 1);
  EXPECT_EQ(menu->AddItem(9, C_TYPE_NOTHING, nullptr, 0), 1) << "a second separator of the ID";
  // Item 2 has no sub-menu to add to, so the new item goes into the top menu instead of being
  // refused.
  EXPECT_EQ(menu->AddItem(4, C_TYPE_NORMAL, "Plain parent", 2), 1) << "a parent that is no sub-menu entry";
  // The top menu holds 1, 9, 9 and 4. "Inner" is in the sub-menu, and the refused items left
  // nothing behind.
  EXPECT_EQ(menu->Items().size(), 4u);
  ASSERT_NE(menu->Items()[0]->subMenu, nullptr);
  // A sub-menu carries the ID of the entry that opens it.
  EXPECT_EQ(menu->Items()[0]->subMenu->GetID(), 1);
  EXPECT_EQ(menu->FindItem(2)->label->GetText(), std::string("Inner"));
  // Like FindItem, this reaches into sub-menus: item 2 is not in the top menu's own list.
  menu->SetItemLabel(2, "Renamed");
  EXPECT_EQ(menu->FindItem(2)->label->GetText(), std::string("Renamed"));
}

TEST_F(Popups, RadioItemsClearTheirGroupAcrossSubMenus) {
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_RADIO, "One", 0);
  menu->AddItem(2, C_TYPE_MENU, "More", 0);
  menu->AddItem(3, C_TYPE_RADIO, "Three", 2);
  menu->AddItem(4, C_TYPE_RADIO, "Four", 2);
  menu->AddItem(5, C_TYPE_RADIO, "Other group", 0);
  menu->AddItem(6, C_TYPE_TOGGLE, "Toggle", 0);
  menu->AddItem(7, C_TYPE_RADIO, "No group", 0);
  // Group 3 spans both levels, with item 1 in the top menu and items 3 and 4 under "More". Item 7
  // is left out on purpose and keeps group 0.
  for (int32_t id : {1, 3, 4}) menu->SetItemGroup(id, 3);
  menu->SetItemGroup(5, 4);
  EXPECT_EQ(menu->SetItemState(1, 1), 1);
  EXPECT_EQ(menu->SetItemState(3, 1), 1);
  EXPECT_EQ(menu->SetItemState(5, 1), 1);
  EXPECT_EQ(menu->GetItemState(1), 0) << "setting 3 cleared its group";
  EXPECT_EQ(menu->SetItemState(7, 1), 0) << "a radio item of group 0 changes nothing";
  EXPECT_EQ(menu->GetItemState(7), 0);
  // 3 is binary 11, and its lowest bit is stored, so the state becomes 1.
  EXPECT_EQ(menu->SetItemState(6, 3), 1) << "a toggle keeps bit 0";

  // Choosing a radio item sets it and clears the rest of its group, here item 3, which was set
  // above.
  EXPECT_EQ(menu->Process(4, C_TYPE_LMOUSEUP), 1);
  EXPECT_EQ(menu->GetItemState(3), 0);
  EXPECT_EQ(menu->GetItemState(4), 1);
  EXPECT_EQ(menu->GetItemState(5), 1) << "another group keeps its choice";
  // A right release chooses as well as a left one. The toggle was 1, so it flips to 0.
  EXPECT_EQ(menu->Process(6, C_TYPE_RMOUSEUP), 1);
  EXPECT_EQ(menu->GetItemState(6), 0) << "choosing flips a toggle";
  EXPECT_EQ(menu->Process(6, C_TYPE_LMOUSEDOWN), 0) << "only releases choose";
  EXPECT_EQ(menu->Process(99, C_TYPE_LMOUSEUP), 0);
  EXPECT_EQ(menu->GetItemState(99), 0);
}

TEST_F(Popups, RowsUnderTheMouseAndWithoutAFontNoRows) {
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "One", 0);
  menu->AddItem(2, C_TYPE_NOTHING, nullptr, 0);
  menu->AddItem(3, C_TYPE_NORMAL, "Three", 0);
  menu->AddItem(4, C_TYPE_NORMAL, "Hidden", 0);
  menu->AddItem(5, C_TYPE_NORMAL, "Five", 0);
  menu->SetItemFlagBitOn(4, C_BIT_INVISIBLE);
  // A disabled item keeps its row but cannot be hit, whereas a hidden item takes no row, and the
  // items after it move up.
  menu->SetItemFlagBitOff(3, C_BIT_ENABLED);
  menu->OpenAt(0, 0, C_TYPE_RIGHT);
  struct Case {
    int y;
    int32_t hit;
  };
  // The values are 6, 16, 17, 29, 42 and 54. The fourth row starts at 41 and belongs to item 5, as
  // item 4 is hidden. The rows end at 52, so 54 is inside the 58-pixel window but in its bottom
  // margin.
  const Case cases[] = {
      {6, 1}, {5 + kLine - 1, 1}, {5 + kLine, 0} /* separator */, {5 + 2 * kLine, 0} /* disabled */,
      {5 + 3 * kLine + 1, 5} /* the hidden item takes no row */, {5 + 4 * kLine + 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(menu->FindHotSpot(30, c.y), c.hit);
  }
  EXPECT_EQ(menu->FindHotSpot(30, 500), 0) << "outside the window";

  // Font 1 gone: no line height, no rows to hit.
  fonts.GetTable()->Remove(1);
  EXPECT_EQ(menu->FindHotSpot(30, 6), 0);
  // The menu still reports the mouse as handled, even though no row can be worked out.
  EXPECT_EQ(menu->MouseOver(30, 6, nullptr), 1);
}

TEST_F(Popups, SubMenusOpenBesideTheirEntryOverlappingIt15Pixels) {
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "First", 0);
  menu->AddItem(2, C_TYPE_MENU, "More", 0);
  menu->AddItem(3, C_TYPE_NORMAL, "Inner item", 2);
  // The entry owns its sub-menu, which outlives its window. The pointer therefore stays good while
  // the loop opens and closes that window.
  C_PopupMenu* sub = menu->Items()[1]->subMenu.get();
  const int subLabels = LabelWidth("Inner item");
  // "First" is the widest label, 51 pixels, so the menu is 99 wide. The sub-menu's window is 101 +
  // 48 = 149 wide.
  const int w = LabelWidth("First") + 48;
  struct Case {
    const char* what;
    int x;
    int16_t direction;
    int subX;
    int16_t subDirection;
  };
  // To the right, the sub-menu starts at 100 + 99 - 15 = 184. To the left it starts at 400 - 149 +
  // 15 = 266, which is where the 33 comes from: 48 less the overlap of 15. From x = 681 it would
  // start at 765 and run off the screen, so it flips to 547; from x = 20 it would start at -114,
  // so it flips to 104.
  const Case cases[] = {
      {"to the right", 100, C_TYPE_RIGHT, 100 + w - 15, C_TYPE_RIGHT},
      {"no room on the right", kScreenW - w - 20, C_TYPE_RIGHT, kScreenW - w - 20 - subLabels - 33, C_TYPE_LEFT},
      {"to the left", 400, C_TYPE_LEFT, 400 - subLabels - 33, C_TYPE_LEFT},
      {"no room on the left", 20, C_TYPE_LEFT, 20 + w - 15, C_TYPE_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu->OpenAt(c.x, 200, c.direction);
    // The mouse position is relative to the window: y = 19 is in row 1 wherever the menu is open.
    EXPECT_EQ(menu->MouseOver(30, 5 + kLine + 2, nullptr), 1);
    ASSERT_NE(sub->GetMenuWindow(), nullptr);
    EXPECT_EQ(sub->GetMenuWindow()->GetX(), c.subX);
    // Both windows have the same top margin, so one row further down puts the sub-menu's first row
    // level with its entry.
    EXPECT_EQ(sub->GetMenuWindow()->GetY(), 200 + kLine);
    EXPECT_EQ(sub->GetDirection(), c.subDirection);
    EXPECT_EQ(sub->GetMenuWindow()->GetW(), subLabels + 48);
    menu->MouseOver(30, 6, nullptr);
    EXPECT_EQ(sub->GetMenuWindow(), nullptr) << "another row closes it";
    // Opens the sub-menu once more, so that CloseWindow has an open one to close.
    menu->MouseOver(30, 5 + kLine + 2, nullptr);
    menu->CloseWindow();
    EXPECT_EQ(sub->GetMenuWindow(), nullptr) << "closing the menu closes its sub-menus";
  }
}

TEST_F(Popups, ChoosingCallsTheItemsCallbackAndLeavesTheMenuOpen) {
  // The callback captures nothing, so it writes to a static. That outlives the test body and has
  // to be cleared before each run.
  static std::vector<std::pair<int32_t, int16_t>> calls;
  calls.clear();
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "One", 0);
  menu->SetItemCallback(1, [](int32_t id, int16_t event, C_PopupMenu*) { calls.push_back({id, event}); });
  // Opened through the manager, unlike most menus here, because IsOpen reports on the manager's
  // open menu.
  ASSERT_EQ(manager.OpenMenu(100, 50, 50, nullptr), 1);
  menu->Process(1, C_TYPE_LMOUSEUP);
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int16_t>>{{1, C_TYPE_LMOUSEUP}}));
  EXPECT_EQ(manager.IsOpen(), 1);
}

TEST_F(Popups, LabelsDrawInTheColourOfTheirRow) {
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "Fly", 0);
  menu->AddItem(2, C_TYPE_NORMAL, "Plain", 0);
  menu->AddItem(3, C_TYPE_NORMAL, "Off", 0);
  menu->AddItem(4, C_TYPE_MENU, "More", 0);
  menu->SetItemFlagBitOn(1, C_PopupMenu::kFlyFlag);
  menu->SetItemFlagBitOff(3, C_BIT_ENABLED);
  // Packed as blue, green, red from the high byte down: 0x123456 is set below as 0x56, 0x34, 0x12,
  // and 0x0000ff is pure red.
  const int32_t fly = 0x123456, normal = 0x00ff00, selected = 0x0000ff, disabled = 0x808080, background = 0x400000;
  menu->ApplyKeyword(menu->FindKeyword("[FLYCOLOR]"), KeywordValues{0x56, 0x34, 0x12}.values, nullptr, &handler);
  menu->ApplyKeyword(menu->FindKeyword("[NORMCOLOR]"), KeywordValues{0, 255, 0}.values, nullptr, &handler);
  menu->ApplyKeyword(menu->FindKeyword("[SELCOLOR]"), KeywordValues{255, 0, 0}.values, nullptr, &handler);
  menu->ApplyKeyword(menu->FindKeyword("[DISCOLOR]"), KeywordValues{128, 128, 128}.values, nullptr, &handler);
  menu->ApplyKeyword(menu->FindKeyword("[BGCOLOR]"), KeywordValues{0, 0, 64}.values, nullptr, &handler);
  EXPECT_EQ(menu->GetColours().fly, static_cast<uint32_t>(fly));
  menu->AddItem(5, C_TYPE_NORMAL, "Inner", 4);  // the sub-menu is made now, after the colours

  menu->OpenAt(10, 10, C_TYPE_RIGHT);
  C_Window* window = menu->GetMenuWindow();
  MemorySurface surface(kScreenW, kScreenH);
  // The window is at 10, 10 and labels start 20 pixels in and 5 down. One more pixel each way
  // lands inside the first letter: (31, 16) for row 0.
  const auto labelPixel = [&](int row) { return surface.At(10 + 20 + 1, 10 + 5 + row * kLine + 1); };
  // The window's controls in their order: the background fill, then the menu.
  const auto draw = [&] {
    const platform::Rect all{0, 0, window->GetW(), window->GetH()};
    for (const C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
      e->control->Draw(surface.get(), &all);
    }
  };
  draw();
  EXPECT_EQ(labelPixel(0), Pixel565(fly)) << "flag 0x2, not under the mouse";
  EXPECT_EQ(labelPixel(1), Pixel565(normal));
  EXPECT_EQ(labelPixel(2), Pixel565(disabled));
  // Pixel (13, 11) is above the first row and left of the labels, where nothing but the background
  // is drawn.
  EXPECT_EQ(surface.At(10 + 3, 10 + 1), Pixel565(background));
  menu->MouseOver(30, 6, nullptr);
  // The surface still holds the first drawing, so the new row colour shows only after drawing
  // again.
  draw();
  EXPECT_EQ(labelPixel(0), Pixel565(selected)) << "under the mouse";

  const C_PopupMenu* sub = menu->Items()[3]->subMenu.get();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetColours().fly, 0xffffu) << "a sub-menu keeps the default fly colour";
  // A sub-menu takes its colours from its parent when it is created, which is why item 5 is added
  // after the colour keywords.
  EXPECT_EQ(sub->GetColours().normal, static_cast<uint32_t>(normal));
}

TEST_F(Popups, SetTogglesShowTheirMarkAndSubMenuEntriesTheirArrow) {
  ArtFolder art;
  // The pixels are 555: 0x7C00 is full red and 0x03E0 is full green.
  art.Write("arrow.tga", EncodeTargaFile(8, 8, std::vector<uint16_t>(64, 0x7C00), false));
  art.Write("check.tga", EncodeTargaFile(8, 8, std::vector<uint16_t>(64, 0x03E0), false));
  C_ImageList images;
  images.Setup();
  // These shifts place five-bit channels in a 565 pixel: red 31 becomes 0xF800 and green 31
  // becomes 0x07C0.
  images.SetRedShift(11);
  images.SetGreenShift(6);
  gImageList = &images;
  ASSERT_NE(images.LoadFile(801, art.Path("arrow.tga").c_str(), 0, 0), nullptr);
  ASSERT_NE(images.LoadFile(802, art.Path("check.tga").c_str(), 0, 0), nullptr);
  // Menu() passes no images, so this menu is set up by hand with 801 as its arrow and 802 as its
  // check mark.
  auto* menu = new C_PopupMenu();
  menu->Setup(100, 0, &handler, 801, 802, 0, 0);
  manager.AddMenu(menu);
  menu->AddItem(1, C_TYPE_TOGGLE, "Set", 0);
  menu->AddItem(2, C_TYPE_TOGGLE, "Clear", 0);
  menu->AddItem(3, C_TYPE_MENU, "More", 0);
  menu->AddItem(4, C_TYPE_MENU, "Empty", 0);
  // Nothing is ever added under item 4, so it stays an entry without a sub-menu. Item 5 goes under
  // item 3 and gives that one its sub-menu.
  menu->AddItem(5, C_TYPE_RADIO, "Radio off", 3);
  menu->SetItemState(1, 1);
  menu->OpenAt(100, 100, C_TYPE_RIGHT);
  const C_Window* window = menu->GetMenuWindow();
  MemorySurface surface(kScreenW, kScreenH);
  const platform::Rect all{0, 0, window->GetW(), window->GetH()};
  menu->Draw(surface.get(), &all);
  // Row n's mark and arrow are centred on the row: y = 12 n + 6 - 4 + 5.
  const auto mark = [&](int row) { return surface.At(100 + 4 + 1, 100 + kLine * row + 7 + 1); };
  // The arrow ends 2 pixels short of the window's right edge and is 8 wide. The added 1 samples
  // inside the image, as it does for the mark.
  const auto arrow = [&](int row) { return surface.At(100 + window->GetW() - 8 - 2 + 1, 100 + kLine * row + 7 + 1); };
  const uint16_t red = UI_RGBTo16(0x0000FF), green = UI_RGBTo16(0x00FF00);
  EXPECT_EQ(mark(0), green) << "a set toggle";
  EXPECT_NE(mark(1), green) << "a clear one";
  EXPECT_EQ(arrow(2), red) << "an entry with its sub-menu";
  EXPECT_NE(arrow(3), red) << "an entry whose sub-menu was never made";
  // The image list is local to this test, and TearDown resets only the font and string globals.
  gImageList = nullptr;
}

TEST_F(Popups, TheManagerOpensAtTheMouseOrTheFixedPlaceAndTheWindowsMenus) {
  static C_Base* opener = nullptr;
  opener = nullptr;
  C_PopupMenu* menu = Menu(100);
  menu->AddItem(1, C_TYPE_NORMAL, "One", 0);
  menu->SetOpenCallback([](C_PopupMenu*, C_Base* control) { opener = control; });
  BoxControl control(7, 0, 0, 10, 10, 0);
  struct Case {
    const char* what;
    int32_t fixedX, fixedY;
    int atX, atY;
  };
  // The window opens 20 left of the point and 5 above it, the same offsets at which the first
  // label starts, so the mouse at 300, 200 meets that label's corner. A fixed place is shifted the
  // same way: 120, 40 gives 100, 35.
  const Case cases[] = {
      {"at the mouse", 0, 0, 300 - 20, 200 - 5},
      {"a fixed x of 0 opens at the mouse", 0, 40, 300 - 20, 200 - 5},
      {"at the fixed place", 120, 40, 100, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Repeating Setup changes the fixed place but keeps the open callback, which was set before
    // the loop and still reports the control.
    menu->Setup(100, 0, &handler, 0, 0, c.fixedX, c.fixedY);
    ASSERT_EQ(manager.OpenMenu(100, 300, 200, &control), 1);
    EXPECT_EQ(opener, &control);
    EXPECT_EQ(manager.GetReason(), C_PopupManager::kForControl);
    EXPECT_EQ(menu->GetMenuWindow()->GetX(), c.atX);
    EXPECT_EQ(menu->GetMenuWindow()->GetY(), c.atY);
  }
  EXPECT_EQ(manager.OpenMenu(0, 1, 1, nullptr), 0);
  EXPECT_EQ(manager.IsOpen(), 1) << "ID 0 leaves the open menu";
  EXPECT_EQ(manager.OpenMenu(555, 1, 1, nullptr), 0);
  EXPECT_EQ(manager.IsOpen(), 0) << "an unknown ID closes the open menu first";

  C_PopupMenu* areaMenu = Menu(200);
  areaMenu->AddItem(1, C_TYPE_NORMAL, "Area", 0);
  C_Window window;
  window.Setup(1, 0, 300, 300);
  window.SetRanges(0, 0, 800, 600, 1, 1);
  // Mouse positions are on the screen and areas are in the window: 170 is 70 inside the window and
  // in area 1, while 110 is 10 inside and misses it.
  window.SetXY(100, 100);
  window.SetClientArea(0, 0, 300, 300, 0);
  window.SetClientArea(50, 50, 100, 100, 1);
  window.ApplyKeyword(C_Window::FindKeyword("[OPENMENU]"), KeywordValues{100}.values, nullptr, nullptr);
  window.ApplyKeyword(C_Window::FindKeyword("[OPENCLIENTMENU]"), KeywordValues{1, 200}.values, nullptr, nullptr);
  window.ApplyKeyword(C_Window::FindKeyword("[CLIENTFLAG]"), KeywordValues{1, C_BIT_ENABLED}.values, nullptr, nullptr);
  ASSERT_EQ(window.GetClientMenu(1), 200);
  // The last case left a fixed place on this menu; zeros make it open at the mouse again.
  menu->Setup(100, 0, &handler, 0, 0, 0, 0);
  EXPECT_EQ(manager.OpenWindowMenu(&window, 170, 170), 1);
  EXPECT_EQ(manager.GetOpenMenu(), areaMenu);
  EXPECT_EQ(manager.GetClient(), 1);
  EXPECT_EQ(manager.GetReason(), C_PopupManager::kForWindow);
  EXPECT_EQ(manager.OpenWindowMenu(&window, 110, 110), 1);
  EXPECT_EQ(manager.GetOpenMenu(), menu) << "outside the area: the window's own menu";
  EXPECT_EQ(manager.GetClient(), -1);
  EXPECT_EQ(areaMenu->GetMenuWindow(), nullptr);
  window.SetPopup(true);
  EXPECT_EQ(manager.OpenWindowMenu(&window, 110, 110), 0) << "a pop-up window opens no menu";
  manager.CloseMenu();
  EXPECT_EQ(manager.IsOpen(), 0);
  // The test's own window was never added to the handler, so an empty list means that every menu
  // window is gone.
  EXPECT_EQ(handler.Windows().size(), 0u);
}

TEST_F(Popups, MenusAreReadFromTheirScriptsAndAMenuReadAgainReplacesTheOld) {
  ArtFolder art;
  // The order of the lines matters. Entry 32 must exist before item 33 names it as parent, and 33
  // needs its group before its state, since a radio item of group 0 cannot be set.
  const std::string script = (
               "# a menu\r\n"
               "[POPUPMENU]\r\n"
               "[SETUP] 300 C_TYPE_NORMAL 0 0 5 6\r\n"
               "[FONT] 1\r\n"
               "[ADDITEM] 31 C_TYPE_TOGGLE 7 0\r\n"
               "[ADDITEM] 32 C_TYPE_MENU 8 0\r\n"
               "[ADDITEM] 33 C_TYPE_RADIO 7 32\r\n"
               "[RADIOGROUP] 33 2\r\n"
               "[STATE] 33 1\r\n"
               "[STATE] 31 1\r\n"
               "[ITEMFLAGON] 32 2\r\n"
               "[ITEMFLAGOFF] 31 C_BIT_ENABLED\r\n"
               "[BARCOLOR] 1 2 3\r\n"
               "[BORDERCOLOR] 4 5 6\r\n"
               "[OPAQUE] 70\r\n");
  art.Write("art\\menu.scf", std::vector<uint8_t>(script.begin(), script.end()));
  // The texts must be in the table before parsing, because an item whose string is not found is
  // refused.
  strings.SetString(7, "Seven");
  strings.SetString(8, "Eight");
  C_Parser parser;
  parser.Setup(&handler, nullptr, &fonts, nullptr, &manager, nullptr, &strings, nullptr);
  C_PopupMenu* first = parser.ParsePopupMenu("art\\menu.scf");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager.FindMenu(300), first);
  EXPECT_EQ(first->GetFixedX(), 5);
  EXPECT_EQ(first->GetFixedY(), 6);
  EXPECT_EQ(first->GetItemState(33), 1);
  EXPECT_EQ(first->GetItemState(31), 1);
  // Items start out enabled, and [ITEMFLAGON] adds its bit to that rather than replacing the
  // flags.
  EXPECT_EQ(first->FindItem(32)->flags, static_cast<uint32_t>(C_BIT_ENABLED | 2));
  EXPECT_EQ(first->FindItem(31)->flags, 0u);
  // 1 2 3 are red, green and blue, so red ends up in the low byte.
  EXPECT_EQ(first->GetColours().bar, 0x030201u);
  EXPECT_EQ(first->GetColours().border, 0x060504u);
  EXPECT_EQ(first->GetOpaque(), 70);

  // The script has the same ID 300, so the new menu takes the old one's place in the manager;
  // first is not used after this.
  C_PopupMenu* again = parser.ParsePopupMenu("art\\menu.scf");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(manager.FindMenu(300), again);
  parser.Cleanup();
}

}  // namespace

// The list box: items made and refused, the value by ID and by number, sorting, the fill, and the
// drop-down window opened and closed through Process: its height, scrolling, place on the
// screen, colours and the events the program hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFont.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_ListBox.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_ScrollBar.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Drives a C_ListBox the way the menus do and checks what a user would see: labels, value,
// drop-down geometry, pixels and reported events. The fixture puts its font list and string table
// into the globals, builds a fresh box with ID 40 and records the box's callbacks in g_heard. A
// test normally fills the box, hands it to the window with AddControl and then opens it with a
// mouse-up through Process. Until AddControl the box belongs to the test, so a test that replaces
// it or keeps it out of a window deletes it itself.
std::vector<std::pair<int32_t, int16_t>> g_heard;
// The callback carries no user data, so the record has to be a global; MakeList empties it.
void Hear(int32_t id, int16_t event, C_Base*) { g_heard.emplace_back(id, event); }

// A list box 100 x 10 at (20, 30) in a window at (0, 0) on a 640 x 480 screen; items are
// kTestFontHeight (6) high.
class ListBoxes : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(100);
    gStringTable = &strings;
    listed.handler.SetScreenSize(640, 480);
    // Last, because MakeList picks font 1 and the handler: by now the font is registered and both
    // globals are set.
    MakeList();
  }
  // Overwrites the pointer without freeing the old box, so the caller must first have deleted it
  // or passed it to a window.
  void MakeList() {
    list = new C_ListBox();
    list->Setup(40, 0, &listed.handler);
    list->SetFont(1);
    list->SetXYWH(20, 30, 100, 10);
    list->SetNormalColor(0x00C0C0C0);
    list->SetSelectedColor(0x00FFFFFF);
    list->SetCallback(Hear);
    g_heard.clear();
  }
  void TearDown() override {
    // The window goes while the font list and string table still stand, so its controls can still
    // reach them as they are destroyed.
    listed.window->Cleanup();
    gFontList = nullptr;
    gStringTable = nullptr;
  }
  void AddItems(int n) {
    // IDs start at 1 because ID 0 is refused. The label is ten times the ID, which tells a value
    // chosen by number from one chosen by ID. The string is a temporary, so tests that read labels
    // later count on the item having its own copy.
    for (int i = 1; i <= n; ++i) list->AddItem(i, 0, std::to_string(i * 10).c_str());
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (C_ListBox::Node* node = list->GetItemList(); node != nullptr; node = node->next) {
      labels.emplace_back(node->item->GetText(0));
    }
    return labels;
  }
  std::string Shown() const {
    const char* text = list->GetValueOutput()->GetText();
    return text != nullptr ? text : "";
  }
  // Hits and releases the closed box: the drop-down opens.
  C_Window* Open() {
    // The box covers x from 20 and y from 30, so (25, 35) lies 5 pixels inside both ways; a test
    // that moves the box cannot use this helper.
    EXPECT_EQ(list->FindHotSpot(25, 35), 40);
    EXPECT_EQ(list->Process(40, C_TYPE_LMOUSEUP), 1);
    return list->GetDropDownWindow();
  }

  C_FontList fonts;
  C_StringTable strings;
  // Declared after the fonts and strings, hence destroyed before them.
  ListedWindow listed{640, 480};
  C_ListBox* list = nullptr;
};

TEST_F(ListBoxes, ItemsAreMadeOncePerIdAndOnlyByAnOwner) {
  listed.window->AddControl(list);
  // AddItem answers with the box itself on success and with null on a refusal.
  EXPECT_EQ(list->AddItem(1, 0, "one"), list);
  EXPECT_EQ(list->AddItem(1, 0, "again"), nullptr) << "a duplicate ID";
  EXPECT_EQ(list->AddItem(0, 0, "zero"), nullptr);
  EXPECT_EQ(list->AddItem(2, 0, nullptr), nullptr);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"one"}));
  EXPECT_EQ(list->GetValue(), 1) << "the first item is the value";
  EXPECT_EQ(Shown(), "one");
  EXPECT_EQ(list->AddItem(2, 0, "two"), list);
  C_Button* two = list->GetItem(2);
  EXPECT_EQ(two->GetX(), 5);
  // The second item stands one row down: index 1 x 6.
  EXPECT_EQ(two->GetY(), kTestFontHeight);
  EXPECT_EQ(two->GetGroup(), C_ListBox::kDropDownGroup);
  EXPECT_EQ(two->GetType(), C_TYPE_RADIO);
  // An item sits in the drop-down window as a control but belongs to the box, so it must outlive
  // the closing of that window and does not carry the remove flag.
  EXPECT_EQ(two->GetFlags() & (C_BIT_REMOVE | C_BIT_ABSOLUTE | C_BIT_INVISIBLE), 0u);
  list->SetFlagBitOff(C_BIT_REMOVE);
  EXPECT_EQ(list->AddItem(3, 0, "three"), nullptr) << "the list box does not own its items";
  // Back on before the tear-down, so that the box owns its item list again when the window is
  // cleaned up.
  list->SetFlagBitOn(C_BIT_REMOVE);
  // [FLYCOLOR] is accepted and changes nothing.
  const int16_t fly = list->FindKeyword("[FLYCOLOR]");
  EXPECT_GT(fly, 0);
  list->ApplyKeyword(fly, KeywordValues{1, 2, 3}.values, "", nullptr);
  EXPECT_EQ(list->GetValue(), 1);
}

TEST_F(ListBoxes, TheValueByIdAndByNumber) {
  AddItems(4);  // labels 10, 20, 30, 40
  struct Case {
    bool byNumber;
    int32_t given, value;
    std::string shown;
  } const cases[] = {
      {false, 3, 3, "30"}, {false, 77, 1, "10"},  // an unknown ID selects the first item
      {true, 20, 2, "20"}, {true, 25, 1, "10"},   {false, 4, 4, "40"},
  };
  // The cases run on one box and build on each other: the unknown ID 77 arrives while 3 is
  // selected, and the number 25 while 2 is. Falling back to item 1 is therefore a real change, not
  // a value left from the start.
  for (const Case& c : cases) {
    if (c.byNumber) {
      list->SetValueNumber(c.given);
    } else {
      list->SetValue(c.given);
    }
    EXPECT_EQ(list->GetValue(), c.value) << c.given;
    EXPECT_EQ(Shown(), c.shown) << c.given;
    EXPECT_EQ(list->GetItem(c.value)->GetState(), 1) << c.given;
  }
  // This box was not added to a window, so the test has to free it; TearDown does not touch the
  // pointer.
  list->Cleanup();
  delete list;
}

TEST_F(ListBoxes, SortingIgnoresCaseAndSwapsPlaces) {
  list->SetSort(true);
  list->AddItem(1, 0, "b");
  list->AddItem(2, 0, "A");
  list->AddItem(3, 0, "c");
  list->AddItem(4, 0, "a");
  listed.window->AddControl(list);
  MemorySurface surface(640, 480);
  const platform::Rect clip{0, 0, 640, 480};
  // The order is read after a draw; the test pins down nothing about the order before it.
  list->Draw(surface.get(), &clip);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "a", "b", "c"})) << "equal labels keep their order";
  std::vector<int32_t> ys;
  for (C_ListBox::Node* node = list->GetItemList(); node != nullptr; node = node->next) ys.push_back(node->item->GetY());
  // The rows move along with the items. The list now runs through IDs 2, 4, 1, 3; had they kept
  // the places they were made at, the result would be 6, 18, 0, 12.
  EXPECT_EQ(ys, (std::vector<int32_t>{0, 6, 12, 18}));
}

TEST_F(ListBoxes, TheDropDownHeightFollowsTheRowsAndOpensAtTheValue) {
  struct Case {
    bool scrollBar;
    int items, value;
    int32_t height, firstShown;  // the drop-down's height; the origin of its area
  } const cases[] = {
      {true, 10, 9, 7 * kTestFontHeight + 8, 2 - kTestFontHeight * 8},  // item 9 (index 8) would be first: kept in range
      {true, 10, 2, 7 * kTestFontHeight + 8, 2 - kTestFontHeight * 1},
      {false, 10, 9, 10 * kTestFontHeight + 8, 2},
      {true, 5, 3, 5 * kTestFontHeight + 8, 2},  // fits: no scrolling
  };
  // SetUp's box is not in a window yet, and MakeList is about to overwrite the pointer.
  delete list;
  for (const Case& c : cases) {
    MakeList();
    // The last argument is the greatest number of rows shown: ten items give 7 x 6 + 8 = 50
    // pixels, five items still 5 x 6 + 8 = 38.
    if (c.scrollBar) list->AddScrollBar(0, 0, 0, 0, 0, 7);
    AddItems(c.items);
    list->SetValue(c.value);
    listed.window->AddControl(list);
    C_Window* drop = Open();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetH(), c.height) << c.items << " " << c.scrollBar;
    EXPECT_EQ(drop->GetType(), C_TYPE_EXCLUSIVE);
    EXPECT_EQ(drop->GetX(), 20);
    EXPECT_EQ(drop->GetY(), 30 + 10 + 1);
    EXPECT_NE(drop->FindControl(C_ListBox::kBackgroundID), nullptr);
    EXPECT_NE(drop->FindControl(C_ListBox::kFrameID), nullptr);
    // The content is 10 x 6 + 8 = 68 high in a 42 - 4 high area: the origin stays within it.
    const int32_t lowest = 2 + (drop->GetH() - 4) - (c.items * kTestFontHeight);
    // With ten items and seven rows, lowest is 2 + 46 - 60 = -12. Item 9 asks for 2 - 48 = -46 and
    // is held at -12, while item 2 asks for -4 and gets it. Where everything fits, lowest is 6 and
    // the origin stays at 2.
    EXPECT_EQ(drop->ClientOriginY(0), std::max(c.firstShown, std::min(2, lowest))) << c.value;
    EXPECT_EQ(list->CloseWindow(), 1);
    // The next box uses ID 40 again, so this one has to leave the window first, and its drop-down
    // before it.
    listed.window->RemoveControl(40);
  }
  list = nullptr;
}

TEST_F(ListBoxes, TheDropDownStaysOnTheScreen) {
  struct Case {
    int32_t x, y, w;
    int items;
    int32_t dropX, dropY, dropH;
  } const cases[] = {
      {600, 30, 100, 3, 639 - 100, 41, 26},      // moved left until its right edge is one pixel inside
      {20, 470, 100, 3, 20, 480 - 26 - 1, 26},   // moved up
      {20, 30, 100, 100, 20, 0, 480},            // taller than the screen: limited to it
  };
  delete list;
  for (const Case& c : cases) {
    MakeList();
    list->SetXY(c.x, c.y);
    AddItems(c.items);
    listed.window->AddControl(list);
    // Open() is no use here, as it hits the fixed point (25, 35); this point follows the box.
    ASSERT_EQ(list->FindHotSpot(c.x + 1, c.y + 1), 40);
    list->Process(40, C_TYPE_LMOUSEUP);
    C_Window* drop = list->GetDropDownWindow();
    ASSERT_NE(drop, nullptr);
    // The first case would reach 600 + 100 = 700, so x becomes 539. In the second the place below
    // the box is 470 + 10 + 1 = 481, so y becomes 453. In the third 100 rows would need 608
    // pixels, so the window takes the whole 480 from y 0.
    EXPECT_EQ(drop->GetX(), c.dropX) << c.x << "," << c.y;
    EXPECT_EQ(drop->GetY(), c.dropY) << c.x << "," << c.y;
    EXPECT_EQ(drop->GetH(), c.dropH) << c.x << "," << c.y;
    list->CloseWindow();
    listed.window->RemoveControl(40);
  }
  list = nullptr;
}

TEST_F(ListBoxes, ReleasingAnItemSelectsItClosesAndReports58) {
  AddItems(3);
  // Both flags are set before the box opens, because opening decides which items are listed and in
  // what colour.
  list->GetItem(2)->SetFlagBitOn(C_Button::kMarked);
  list->GetItem(3)->SetFlagBitOn(C_BIT_INVISIBLE);
  listed.window->AddControl(list);
  C_Window* drop = Open();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetH(), 2 * kTestFontHeight + 8) << "an invisible item is not listed";
  EXPECT_EQ(drop->FindControl(3), nullptr);
  EXPECT_EQ(list->GetItem(2)->GetFace(0)->GetFgColor(), C_ListBox::kMarkColour);
  EXPECT_EQ(list->GetItem(1)->GetFace(0)->GetFgColor(), 0x00C0C0C0u);
  EXPECT_EQ(g_heard, (std::vector<std::pair<int32_t, int16_t>>{{40, C_TYPE_LMOUSEUP}})) << "82 before it opens";
  C_Button* second = list->GetItem(2);
  ASSERT_EQ(second->GetParent(), drop);
  // The release goes to the item itself, not to the box. It closes the window, so drop must not be
  // used after this line.
  second->Process(2, C_TYPE_LMOUSEUP);
  EXPECT_EQ(list->GetDropDownWindow(), nullptr);
  EXPECT_EQ(list->GetValue(), 2);
  EXPECT_EQ(Shown(), "20");
  // Item 1 was the value by default; choosing item 2 has to switch it off, as radio buttons do.
  EXPECT_EQ(list->GetItem(1)->GetState(), 0);
  // Stops the test before g_heard[1] would read past the end.
  ASSERT_GE(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[1], (std::pair<int32_t, int16_t>{40, C_TYPE_SELECT}));
  EXPECT_EQ(list->CloseWindow(), 0) << "nothing is open";
}

// The menus end (the handler's clean-up) with a drop-down open: its list box's window goes first
// and takes the drop-down with it, listed in the handler after it.
TEST_F(ListBoxes, TheMenusEndWithADropDownOpen) {
  delete list;
  C_Handler handler;
  handler.SetScreenSize(640, 480);
  auto* window = new C_Window();
  window->Setup(2, 0, 640, 480);
  handler.AddWindow(window, C_BIT_ENABLED | C_BIT_REMOVE);
  list = new C_ListBox();
  // Set up with the local handler, so the drop-down is listed there and not with the fixture's
  // handler.
  list->Setup(40, 0, &handler);
  list->SetFont(1);
  list->SetXYWH(20, 30, 100, 10);
  window->AddControl(list);
  AddItems(3);
  ASSERT_EQ(list->Process(40, C_TYPE_LMOUSEUP), 1);
  ASSERT_NE(list->GetDropDownWindow(), nullptr);
  handler.Cleanup();  // the sanitizer's build sees any read of the freed drop-down
  list = nullptr;
}

TEST_F(ListBoxes, TheFillCoversTheBoxAndOnePixelMore) {
  list->SetXYWH(0, 0, 100, 10);
  list->ApplyKeyword(list->FindKeyword("[BGFILL]"), KeywordValues{0, 0, 0, 0}.values, "", nullptr);
  list->ApplyKeyword(list->FindKeyword("[BGCOLOR]"), KeywordValues{0, 0, 255}.values, "", nullptr);
  // The fill was given while the box stood at (0, 0); moving the box now shows that the fill goes
  // with it.
  list->SetXY(20, 30);
  EXPECT_NE(list->GetFlags() & C_BIT_USEBGFILL, 0u);
  AddItems(1);
  listed.window->AddControl(list);
  MemorySurface surface(640, 480);
  const platform::Rect clip{0, 0, 640, 480};
  list->Draw(surface.get(), &clip);
  // [BGCOLOR] takes red, green, blue, while the packed colour has blue in its high byte, so 0 0
  // 255 is 0x00FF0000.
  const uint16_t blue = Pixel565(0x00FF0000);
  EXPECT_EQ(surface.At(20, 30), blue);
  // The far corner is 20 + 100 and 30 + 10, both included: 101 x 11 pixels.
  EXPECT_EQ(surface.At(120, 40), blue);
  EXPECT_NE(surface.At(121, 40), blue);
  EXPECT_NE(surface.At(120, 41), blue);
  // The sizes are added to the box's own: 100 - 100 leaves no width, and the fill is switched off.
  list->SetBGFill(0, 0, -100, 0);
  EXPECT_EQ(list->GetFlags() & C_BIT_USEBGFILL, 0u);
}

}  // namespace

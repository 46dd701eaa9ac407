// The base object and the control base: common script keywords, user data, the mouse-over test
// and highlight.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "ToolkitFixture.h"
#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "platform/Event.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Control.h"

using platform::Rect;

namespace {

// Applies one line of script the way the parser does: the common table first.
void ApplyLine(C_Base& object, const char* text, KeywordValues v) {
  // Index 0 means the keyword is unknown. The ASSERT leaves just this helper, so the calling test
  // goes on after a failure.
  const int16_t index = C_Control::FindCommonKeyword(text);
  ASSERT_NE(index, 0) << text;
  C_Control::ApplyCommonKeyword(&object, index, v.values, nullptr, nullptr);
}

// Counts destructions in an int owned by the test, which must outlive the object. The count rises
// only if the owner deletes the pointer as its real type.
struct Tracked {
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  ~Tracked() { ++*deaths_; }
  int* deaths_;
};

}  // namespace

// The brackets are part of the match: "[XYZ]" finds neither [XY] nor [X], and "X]" finds nothing.
// Text after the closing bracket is ignored. Unknown, empty and null text give 0.
TEST(CommonKeywords, AreFoundIgnoringCaseAndWholeKeywordsOnly) {
  struct Case {
    const char* text;
    int16_t index;
  };
  const Case cases[] = {
      {"[ID] 5", 1},         {"[xywh] 1 2 3 4", 10}, {"[XY] 1 2", 8},   {"[X] 1", 4},
      {"[NOTHING]", 0},      {"[XYZ]", 0},           {"[Flagbiton]", 14}, {"[DRAGCURSOR] 3", 27},
      {"[PLAYMOVIE]", 23},   {"X]", 0},              {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(C_Control::FindCommonKeyword(c.text), c.index) << c.text;
  EXPECT_EQ(C_Control::FindCommonKeyword(nullptr), 0);
}

TEST(CommonKeywords, SetTheObjectThroughItsSetters) {
  C_Control control;
  ApplyLine(control, "[xywh]", {10, 20, 30, 40});
  EXPECT_EQ((Rect{control.GetX(), control.GetY(), control.GetW(), control.GetH()}), (Rect{10, 20, 30, 40}));
  // Setting just the position must leave the size from [XYWH] alone.
  ApplyLine(control, "[XY]", {1, 2});
  EXPECT_EQ(control.GetX(), 1);
  EXPECT_EQ(control.GetY(), 2);
  EXPECT_EQ(control.GetW(), 30);
  ApplyLine(control, "[ID]", {77});
  ApplyLine(control, "[TYPE]", {C_TYPE_RADIO});
  ApplyLine(control, "[CLIENT]", {3});
  ApplyLine(control, "[GROUP]", {9});
  ApplyLine(control, "[CLUSTER]", {8});
  EXPECT_EQ(control.GetID(), 77);
  EXPECT_EQ(control.GetType(), C_TYPE_RADIO);
  EXPECT_EQ(control.GetClient(), 3);
  EXPECT_EQ(control.GetGroup(), 9);
  EXPECT_EQ(control.GetCluster(), 8);

  ApplyLine(control, "[FLAGS]", {0x800});
  // Toggling is an exclusive OR: 0x800 ^ 0x2010 gives 0x2810, and the same value again returns to
  // 0x800.
  ApplyLine(control, "[FLAGTOGGLE]", {0x2010});
  EXPECT_EQ(control.GetFlags(), 0x2810u);
  ApplyLine(control, "[FLAGTOGGLE]", {0x2010});
  EXPECT_EQ(control.GetFlags(), 0x800u) << "twice restores";
  ApplyLine(control, "[FLAGBITON]", {0x4});
  // Clearing 0x800 must leave the 0x4 just set.
  ApplyLine(control, "[FLAGBITOFF]", {0x800});
  EXPECT_EQ(control.GetFlags(), 0x4u);

  ApplyLine(control, "[HOTKEY]", {0x1e, 0x100, 0x400});
  EXPECT_EQ(control.GetHotKey(), 0x51e) << "the OR of the values";
  // A second hot key replaces the first instead of being ORed into it, and the values not given
  // must count as 0.
  ApplyLine(control, "[HOTKEY]", {0x2c});
  EXPECT_EQ(control.GetHotKey(), 0x2c);
  ApplyLine(control, "[OVERCOLOR]", {0x10, 0x20, 0x30});
  // The three values fill the colour from the low byte upwards: 0x10 | 0x20 << 8 | 0x30 << 16.
  EXPECT_EQ(control.GetOverColor(), 0x302010u);
  ApplyLine(control, "[OVERPERC]", {0x10025});
  // Just the low 16 bits are kept, so 0x10025 becomes 0x25.
  EXPECT_EQ(control.GetOverPerc(), 0x25);
  // The first value is the slot and the second the number stored in it.
  ApplyLine(control, "[USERDATA]", {7, 5551212});
  EXPECT_EQ(control.GetUserNumber(7), 5551212);
  ApplyLine(control, "[HELPTEXT]", {4711});
  EXPECT_EQ(control.GetHelpText(), 4711);
  EXPECT_TRUE(control.HelpChanged());
  ApplyLine(control, "[OPENMENU]", {18712});
  ApplyLine(control, "[CURSOR]", {5});
  ApplyLine(control, "[DRAGCURSOR]", {6});
  EXPECT_EQ(control.GetMenu(), 18712);
  EXPECT_EQ(control.GetCursorID(), 5);
  EXPECT_EQ(control.GetDragCursorID(), 6);
  // Nothing is checked afterwards; the line shows that the keyword is accepted without values.
  ApplyLine(control, "[PLAYMOVIE]", {});
}

// SetSound answers 0 for a sound it cannot find and leaves the slot as it was, here empty. The
// script keyword must behave the same way.
TEST(CommonKeywords, ASoundTheListLacksLeavesTheEarlierSound) {
  C_Control control;
  EXPECT_EQ(control.SetSound(500005, C_TYPE_LMOUSEUP), 0);
  ApplyLine(control, "[SOUNDBITE]", {500005, C_TYPE_LMOUSEUP});
  EXPECT_EQ(control.GetSound(C_TYPE_LMOUSEUP), nullptr);
}

// [HOTKEY] is still found in the common table, but applying it to a base object changes nothing,
// while [XY] works on both kinds. The object's own FindKeyword reports a miss as -1, not 0.
TEST(CommonKeywords, ABaseObjectIgnoresWhatOnlyControlsHave) {
  C_Base bitmap;
  ApplyLine(bitmap, "[HOTKEY]", {0x1e});
  ApplyLine(bitmap, "[XY]", {4, 5});
  EXPECT_EQ(bitmap.GetHotKey(), 0);
  EXPECT_EQ(bitmap.GetX(), 4);
  EXPECT_EQ(bitmap.IsBase(), 1);
  EXPECT_EQ(bitmap.IsControl(), 0);
  EXPECT_EQ(bitmap.FindKeyword("[ID]"), -1);
  EXPECT_EQ(bitmap.GetHitControl(), &bitmap);
}

TEST(Control, TakesTheConfiguredHighlight) {
  // The settings are globals shared with other tests, so they are saved here and put back below.
  // The checks in between are EXPECTs, so a failure cannot skip the restoring.
  const int32_t colour = g_nMouseOverColor, percent = g_nMouseOverPercentage;
  EXPECT_EQ(colour, 0x221c18);
  EXPECT_EQ(percent, 15);
  g_nMouseOverColor = 0x123456;
  g_nMouseOverPercentage = 0x10040;
  C_Control control;
  EXPECT_EQ(control.GetOverColor(), 0x123456u);
  EXPECT_EQ(control.GetOverPerc(), 0x40) << "the low 16 bits";
  g_nMouseOverColor = colour;
  g_nMouseOverPercentage = percent;
  EXPECT_EQ(control.IsControl(), 1);
  EXPECT_EQ(control.IsBase(), 0);
}

// A slot holds one value and its kind. Asking for the other kind gives 0 or null, and storing a
// new kind replaces the old one, so a number is never handed out as a pointer.
TEST(UserData, KindsAnswerOnlyForThemselves) {
  C_Base object;
  EXPECT_EQ(object.GetUserNumber(1), 0) << "no table yet";
  EXPECT_EQ(object.GetUserPtr(1), nullptr);
  int value = 0;
  EXPECT_EQ(object.SetUserNumber(1, 42), 42);
  object.SetUserPtr(2, &value);
  EXPECT_EQ(object.GetUserNumber(1), 42);
  EXPECT_EQ(object.GetUserPtr(1), nullptr) << "a number is no pointer";
  EXPECT_EQ(object.GetUserPtr(2), &value);
  EXPECT_EQ(object.GetUserNumber(2), 0) << "a pointer is no number";
  object.SetUserNumber(2, 7);
  EXPECT_EQ(object.GetUserNumber(2), 7);
  EXPECT_EQ(object.GetUserPtr(2), nullptr);
  object.SetUserNumber(-1, 9);
  EXPECT_EQ(object.GetUserNumber(-1), 0) << "negative indexes hold nothing";
}

// A cleanup pointer belongs to the object from the moment it is passed in, even if the index is
// refused. The inner scope destroys the object while the counter is still alive to be read.
TEST(UserData, OwnedPointersAreFreedWhenReplacedOrWithTheObject) {
  int deaths = 0;
  {
    C_Base object;
    auto* first = new Tracked(&deaths);
    object.SetUserCleanupPtr(3, first);
    EXPECT_EQ(object.GetUserPtr(3), first);
    // Freeing the old value without comparing pointers would leave the slot holding a deleted
    // object.
    object.SetUserCleanupPtr(3, first);
    EXPECT_EQ(deaths, 0) << "the same pointer again stays";
    object.SetUserNumber(3, 1);
    EXPECT_EQ(deaths, 1) << "replaced by a number";
    object.SetUserCleanupPtr(4, new Tracked(&deaths));
    object.SetUserCleanupPtr(-4, new Tracked(&deaths));
    EXPECT_EQ(deaths, 2) << "an index the table refuses frees the pointer at once";
  }
  EXPECT_EQ(deaths, 3) << "freed with the object";
}

// Right and bottom edges count as inside: x from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60.
// The highlight, by contrast, stops one pixel before x + width and y + height.
TEST(Control, TheMouseIsOverItOnAllFourEdges) {
  BoxControl control(1, 10, 20, 30, 40, 0);
  struct Case {
    int x, y, over;
  };
  const Case cases[] = {{10, 20, 1}, {40, 60, 1}, {25, 40, 1}, {41, 40, 0}, {25, 61, 0}, {9, 40, 0}, {25, 19, 0}};
  for (const Case& c : cases) EXPECT_EQ(control.MouseOver(c.x, c.y, nullptr), c.over) << c.x << "," << c.y;

  control.SetFlagBitOn(C_BIT_INVISIBLE);
  EXPECT_EQ(control.MouseOver(25, 40, nullptr), 0) << "hidden";
  // Clears the invisible bit along with the enabled one, so the enabled bit alone decides this
  // check; the flags are then restored before the ready state is tried.
  control.SetFlags(0);
  EXPECT_EQ(control.MouseOver(25, 40, nullptr), 0) << "not enabled";
  control.SetFlags(C_BIT_ENABLED);
  control.SetReady(0);
  EXPECT_EQ(control.MouseOver(25, 40, nullptr), 0) << "not ready";
}

// Alignment moves the lit area relative to the control's point. Halves are rounded down: 7 wide
// gives 30 - 3 = 27 and 5 high gives 20 - 2 = 18. Bottom wins over centring down, giving 20 - 5 =
// 15. Without the absolute flag the client area's origin is added: 30 + 20 = 50 and 20 + 10 = 30.
TEST(Control, TheHighlightFollowsTheAlignment) {
  Use565();
  struct Case {
    const char* name;
    uint32_t flags;
    int32_t client;
    Rect clip;
    Rect lit;  // surface coordinates
  };
  // The window lies at (0, 0); client area 1 is {20, 10, 60, 40}. The control is at (30, 20), 7 x 5.
  const Rect all{0, 0, 100, 80};
  const Case cases[] = {
      {"absolute", C_BIT_ABSOLUTE, 0, all, {30, 20, 37, 25}},
      {"centred across: x - 3 to x + 4", C_BIT_ABSOLUTE | C_BIT_HCENTER, 0, all, {27, 20, 34, 25}},
      {"right-aligned", C_BIT_ABSOLUTE | C_BIT_RIGHT, 0, all, {23, 20, 30, 25}},
      {"bottom-aligned, centred down", C_BIT_ABSOLUTE | C_BIT_BOTTOM | C_BIT_VCENTER, 0, all, {30, 15, 37, 20}},
      {"centred down", C_BIT_ABSOLUTE | C_BIT_VCENTER, 0, all, {30, 18, 37, 23}},
      {"in client area 1", 0, 1, all, {50, 30, 57, 35}},
      {"clipped", C_BIT_ABSOLUTE, 0, {32, 0, 35, 22}, {32, 20, 35, 22}},
  };
  for (const Case& c : cases) {
    C_Window window;
    window.Setup(1, 0, 100, 80);
    window.SetClientArea(20, 10, 40, 30, 1);
    auto* control = new BoxControl(5, 30, 20, 7, 5, 0, c.flags | C_BIT_ENABLED);
    control->SetClient(static_cast<int16_t>(c.client));
    control->SetOverColor(0x00ffffff);
    // At 100 percent the white replaces the black surface completely, so each pixel is either
    // exactly white or still 0.
    control->SetOverPerc(100);
    control->SetFlagBitOn(C_BIT_REMOVE);
    window.AddControl(control);
    MemorySurface surface(100, 80, 0);
    control->DrawMouseOver(surface.get(), &c.clip);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        // Lit areas exclude their right and bottom edges. Checking the whole surface also catches
        // drawing outside the control or the clip.
        const bool lit = x >= c.lit.left && x < c.lit.right && y >= c.lit.top && y < c.lit.bottom;
        ASSERT_EQ(surface.At(x, y), lit ? Pixel565(0x00ffffff) : 0) << c.name << " at " << x << "," << y;
      }
    }
  }
}

// The output thread reads a shown control's flags under its window's lock: a change waits for it.
TEST(Control, FlagsOfAControlInAShownWindowChangeUnderTheWindowsLock) {
  NamedCriticalSection* const lock = CreateNamedCriticalSection("UI_Critical");
  C_Window window;
  window.Setup(1, 0, 100, 80);
  auto* control = new BoxControl(5, 30, 20, 7, 5, 0, C_BIT_ENABLED);
  control->SetFlagBitOn(C_BIT_REMOVE);
  window.AddControl(control);
  window.SetCritical(lock);
  platform::Event held;
  std::atomic<bool> released{false};
  std::thread drawer([&] {
    // EnterCritical hands back the section it took, and that same section is given to
    // LeaveCritical.
    NamedCriticalSection* const taken = window.EnterCritical();
    held.Set();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set before the lock is released, so a setter that really waited is bound to see true.
    released.store(true);
    C_Window::LeaveCritical(taken);
  });
  // Without this wait the flag could change before the drawer holds the lock, and the test would
  // prove nothing.
  held.Wait();
  control->SetFlagBitOn(C_BIT_INVISIBLE);
  EXPECT_TRUE(released.load()) << "the change did not wait for the window's lock";
  control->SetFlagBitOff(C_BIT_INVISIBLE);
  // The drawer must have finished before the window lets go of the lock and the lock is destroyed.
  drawer.join();
  window.SetCritical(nullptr);
  DestroyNamedCriticalSection(lock);
}

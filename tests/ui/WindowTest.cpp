// A window's set-up and keywords, its controls, groups and clusters, hit testing, focus, keys,
// hot keys and timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "app/log/NotBuiltYet.h"
#include "ui/toolkit/C_ScrollBar.h"

using platform::Rect;

namespace {

// A C_Window is driven without a running program: keywords and calls go in, and getters, control
// states and pending rectangles are read back. Apply takes the route of a keyword, looking up its
// index, where 0 means unknown, and applying the values to the window. Controls made with new
// carry C_BIT_REMOVE and belong to the window once added, while those on the stack stay with the
// test. Tests with stack controls end with Cleanup, because these are declared after the window
// and would be destroyed before it, leaving it with dangling pointers. Tests that look at pending
// rectangles use a ListedWindow, as a window needs a handler to mark anything.
void Apply(C_Window& window, const char* text, KeywordValues v) {
  const int16_t index = C_Window::FindKeyword(text);
  ASSERT_NE(index, 0) << text;
  window.ApplyKeyword(index, v.values, nullptr, nullptr);
}

// A box whose destruction is counted.
class CountedBox : public BoxControl {
 public:
  // C_BIT_REMOVE hands the box over to the window for deletion. The counter is only pointed to and
  // must outlive the box.
  CountedBox(int32_t id, int* deaths, int32_t x = 0, int32_t y = 0, int32_t w = 10, int32_t h = 10)
      : BoxControl(id, x, y, w, h, 0, C_BIT_ENABLED | C_BIT_REMOVE), deaths_(deaths) {}
  ~CountedBox() override { ++*deaths_; }

 private:
  int* deaths_;
};

// The callback is a plain function without room for a context, so it reports through globals. They
// keep their values between tests; a test that counts has to reset gCalls first.
int gCalls = 0;
int gLastEvent = 0;
void CountCallback(int32_t, int16_t event, C_Base*) {
  ++gCalls;
  gLastEvent = event;
}

// A return value of 1 means that the key is used up and goes no further.
int TakeEveryKey(uint32_t, uint32_t, uint32_t, uint32_t) { return 1; }

}  // namespace

TEST(Window, SetupLimitsTheSizeAndResetsTheAreas) {
  C_Window window;
  window.Setup(3000, C_TYPE_EXCLUSIVE, 2000, 2000);
  EXPECT_EQ(window.GetW(), 1024) << "no handler yet: the largest menu screen";
  EXPECT_EQ(window.GetH(), 768);
  // Sizes below 1 are raised to 1, so a window always has at least one pixel.
  window.Setup(3000, 0, 0, -5);
  EXPECT_EQ(window.GetW(), 1);
  EXPECT_EQ(window.GetH(), 1);
  // Set up for the third time: whatever the earlier calls left in the size, the areas and the
  // flags has to be replaced.
  window.Setup(3000, C_TYPE_EXCLUSIVE, 300, 200);
  EXPECT_EQ(window.GetID(), 3000);
  EXPECT_EQ(window.GetType(), C_TYPE_EXCLUSIVE);
  EXPECT_EQ(window.GetFlags(), C_BIT_REMOVE);
  EXPECT_EQ(window.WindowRect(), (Rect{0, 0, 300, 200}));
  for (int n = 0; n < C_Window::WIN_MAX_CLIENTS; ++n) {
    // A fresh area covers the whole window, so a control works in any area before SetClientArea
    // has been called.
    EXPECT_EQ(*window.ClientRect(n), (Rect{0, 0, 300, 200})) << n;
    EXPECT_EQ(window.GetClientFlags(n), C_BIT_ENABLED) << n;
  }
  // Valid indices run from 0 to 7; outside them the result is null, so a caller with an index from
  // elsewhere has to check it.
  EXPECT_EQ(window.ClientRect(8), nullptr);
  EXPECT_EQ(window.ClientRect(-1), nullptr);
  EXPECT_EQ(window.GetDepth(), 10);
  EXPECT_EQ(window.GetFont(), 1);
}

TEST(Window, KeywordsShapeTheWindow) {
  C_Window window;
  // The keywords act on the same window one after another and later checks build on earlier ones:
  // the width set here is the limit that [W] meets further down.
  Apply(window, "[setup]", {60000, 0, 400, 300});
  Apply(window, "[XY]", {100, 50});
  EXPECT_EQ(window.GetX(), 100);
  EXPECT_EQ(window.GetY(), 50);
  Apply(window, "[X]", {900});
  EXPECT_EQ(window.GetX(), 800) << "the x range ends at 800";
  // The values are the lowest x and y, the highest x and y, then the smallest width and height.
  // They apply to the keywords that follow, so 5 is raised to 10.
  Apply(window, "[Ranges]", {10, 10, 500, 500, 100, 100});
  Apply(window, "[X]", {5});
  EXPECT_EQ(window.GetX(), 10);
  Apply(window, "[W]", {50});
  EXPECT_EQ(window.GetW(), 100) << "raised to the minimum";
  Apply(window, "[W]", {600});
  EXPECT_EQ(window.GetW(), 400) << "the maximum stays the set-up width";
  Apply(window, "[ClientArea]", {10, 20, 100, 50, 2});
  EXPECT_EQ(*window.ClientRect(2), (Rect{10, 20, 110, 70}));
  // Index 8 is one past the last area and must be ignored.
  Apply(window, "[ClientArea]", {10, 20, 100, 50, 8});
  Apply(window, "[Font]", {17});
  Apply(window, "[Group]", {6000});
  Apply(window, "[DEPTH]", {5});
  Apply(window, "[OPENMENU]", {18712});
  Apply(window, "[FLAGBITON]", {C_BIT_CANTMOVE});
  Apply(window, "[FLAGBITOFF]", {C_BIT_REMOVE});
  Apply(window, "[DRAGH]", {25});
  EXPECT_EQ(window.GetFont(), 17);
  EXPECT_EQ(window.GetGroup(), 6000);
  EXPECT_EQ(window.GetDepth(), 5);
  EXPECT_EQ(window.GetMenu(), 18712);
  // The set-up leaves C_BIT_REMOVE alone in the flags. One bit was switched on and that one off,
  // so exactly C_BIT_CANTMOVE remains.
  EXPECT_EQ(window.GetFlags(), C_BIT_CANTMOVE);
  EXPECT_EQ(window.GetDragHeight(), 25);

  Apply(window, "[CURSOR]", {29});
  Apply(window, "[CURSOR]", {30});
  EXPECT_EQ(window.GetCursorID(), 29) << "30 and above are no cursors";
  Apply(window, "[CLIENTFLAG]", {3, 0});
  Apply(window, "[CLIENTFLAG]", {8, 0});
  EXPECT_EQ(window.GetClientFlags(3), 0u);
  Apply(window, "[OPENCLIENTMENU]", {7, 42});
  // Indices 9 and -1 lie outside the areas on either side. They are dropped and must not disturb
  // the menu stored for area 7.
  Apply(window, "[OPENCLIENTMENU]", {9, 43});
  Apply(window, "[OPENCLIENTMENU]", {-1, 44});
  EXPECT_EQ(window.GetClientMenu(7), 42);
  EXPECT_EQ(window.FindKeyword("[NOTHING]"), 0);
  // Text after the closing bracket does not prevent a match, so a whole line with its values can
  // be looked up.
  EXPECT_EQ(window.FindKeyword("[Y] 4"), 3);
}

TEST(Window, ControlsAreFoundByPositiveIds) {
  int deaths = 0;
  C_Window window;
  window.Setup(1, 0, 200, 100);
  auto* first = new CountedBox(10, &deaths);
  ASSERT_TRUE(window.AddControl(first));
  EXPECT_EQ(first->GetParent(), &window);
  // AddControl takes over the box even when it refuses it. The caller must not delete or use it
  // after a false result.
  EXPECT_FALSE(window.AddControl(new CountedBox(10, &deaths))) << "duplicate ID";
  EXPECT_EQ(deaths, 1) << "the duplicate is deleted";
  EXPECT_EQ(window.FindControl(10), first);
  auto* zero = new CountedBox(0, &deaths);
  auto* otherZero = new CountedBox(0, &deaths);
  auto* negative = new CountedBox(-7, &deaths);
  EXPECT_TRUE(window.AddControl(zero));
  EXPECT_TRUE(window.AddControl(otherZero)) << "ID 0 never collides";
  EXPECT_TRUE(window.AddControl(negative));
  // Controls with an ID of 0 or less are in the list but cannot be looked up by number; the
  // pointer is the way to reach them, as FindControlEntry does below.
  EXPECT_EQ(window.FindControl(0), nullptr);
  EXPECT_EQ(window.FindControl(-7), nullptr);
  EXPECT_EQ(window.FindControlEntry(negative)->control, negative);

  window.RemoveControl(10);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(window.FindControl(10), nullptr);
  // For a box with C_BIT_REMOVE, unlinking deletes it as well, so the pointer is dead afterwards.
  window.UnlinkControl(zero);
  EXPECT_EQ(deaths, 3);
  auto* top = new CountedBox(20, &deaths);
  window.AddControlTop(top);
  EXPECT_EQ(window.GetControlList()->control, top);
  window.Cleanup();
  // Three boxes are still listed: the second with ID 0, the one with ID -7 and the top one. With
  // the three already gone that makes 6, one for each box created.
  EXPECT_EQ(deaths, 6) << "the window frees the controls it owns";
  EXPECT_EQ(window.GetControlList(), nullptr);
}

TEST(Window, NoCleanupKeepsTheControls) {
  int deaths = 0;
  auto* box = new CountedBox(1, &deaths);
  {
    C_Window window;
    window.Setup(1, 0, 200, 100);
    window.SetFlagBitOn(C_BIT_NOCLEANUP);
    window.AddControl(box);
  }
  // The window's flag outranks the box's own C_BIT_REMOVE. The box then still belongs to the test,
  // which deletes it.
  EXPECT_EQ(deaths, 0);
  delete box;
}

TEST(Window, GroupsAndClustersShowAndHide) {
  ListedWindow listed;
  C_Window& window = *listed.window;
  // The boxes lie 10 pixels apart, so each refresh stays a rectangle of its own and can be
  // counted. Box b is in both the group and the cluster, which shows that either one reaches it
  // independently.
  BoxControl a(1, 0, 0, 10, 10, 0), b(2, 20, 0, 10, 10, 0), c(3, 40, 0, 10, 10, 0);
  a.SetGroup(5);
  b.SetGroup(5);
  b.SetCluster(9);
  c.SetCluster(9);
  for (BoxControl* box : {&a, &b, &c}) window.AddControl(box);
  // Empties the list so that the count below holds only what hiding marks.
  window.ClearUpdates();

  window.HideGroup(5);
  EXPECT_NE(a.GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_NE(b.GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_EQ(c.GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_EQ(listed.Pending().size(), 2u) << "both refreshed before they went";
  window.ClearUpdates();
  window.HideGroup(5);
  EXPECT_TRUE(listed.Pending().empty()) << "hidden already: nothing to refresh";
  window.ShowCluster(9);
  // The cluster brings b back although the group had hidden it; there is one invisible bit per
  // control and the last call decides. Box a is in the group only and stays hidden.
  EXPECT_EQ(b.GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_NE(a.GetFlags() & C_BIT_INVISIBLE, 0u);
  window.ClearUpdates();
  // Unlike HideGroup this sets the bit without marking anything, so the caller has to take care of
  // the redraw.
  window.SetClusterHidden(9);
  EXPECT_NE(c.GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_TRUE(listed.Pending().empty()) << "flags only";
  window.ClearClusterHidden(9);
  EXPECT_EQ(c.GetFlags() & C_BIT_INVISIBLE, 0u);

  a.SetState(1);
  window.SetGroupState(5, 1);
  EXPECT_EQ(b.GetState(), 1);
  window.SetClusterState(9, 3);
  EXPECT_EQ(c.GetState(), 3);
  window.ClearClusterState(9);
  // Clearing the cluster resets b, which the group had set to 1 and the cluster to 3. Box a keeps
  // the 1 from the group.
  EXPECT_EQ(b.GetState(), 0);
  EXPECT_EQ(a.GetState(), 1);
  window.Cleanup();
}

TEST(Window, HitsIncludeTheEdgesOfTheClientArea) {
  C_Window window;
  window.Setup(1, 0, 200, 100);
  window.SetClientArea(50, 20, 100, 60, 1);  // {50, 20, 150, 80}, origin (50, 20)
  // One box is placed relative to client area 1 and fills it, the other is absolute and lies in
  // the window's corner outside that area. Both kinds must be hit in the same window coordinates.
  BoxControl inArea(10, 0, 0, 100, 60, 0), absolute(20, 0, 0, 30, 30, 0, C_BIT_ENABLED | C_BIT_ABSOLUTE);
  inArea.SetClient(1);
  window.AddControl(&inArea);
  window.AddControl(&absolute);
  struct Case {
    int x, y;
    int32_t id;
  };
  const Case cases[] = {
      {150, 80, 10},  // the area's right and bottom edges are inside
      {50, 20, 10},   {151, 50, 0}, {100, 81, 0},
      {10, 10, 20},   {30, 30, 20}, {31, 10, 0},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the 0 expected for a miss has to be written by the call.
    int32_t id = -1;
    window.GetControlAt(c.x, c.y, &id, false);
    EXPECT_EQ(id, c.id) << c.x << "," << c.y;
  }
  // The last hit wins unless the first is asked for.
  BoxControl over(30, 0, 0, 10, 10, 0);
  over.SetClient(1);
  window.AddControl(&over);
  int32_t id = 0;
  // Point (55, 25) lies in both boxes. The one added later wins.
  EXPECT_EQ(window.GetControlAt(55, 25, &id, false), &over);
  EXPECT_EQ(window.GetControlAt(55, 25, &id, true), &inArea);
  EXPECT_EQ(window.MouseOverControl(55, 25, nullptr), &over);

  // Client areas that are not the whole window, with their edges outside.
  window.SetXY(10, 5);
  EXPECT_EQ(window.GetClientAt(61, 26, 0), 1);
  EXPECT_EQ(window.GetClientAt(60, 26, 0), -1) << "on the left edge";
  EXPECT_EQ(window.GetClientAt(61, 26, 2), -1);
  EXPECT_EQ(window.IsVisibleY(30, 50, 1), 1);
  EXPECT_EQ(window.IsVisibleY(80, 90, 1), 0);
  EXPECT_EQ(window.IsVisibleY(0, 10, 9), 0);
  window.Cleanup();
}

TEST(Window, TabMovesTheFocusAmongSelectableControls) {
  C_Window window;
  window.Setup(1, 0, 200, 100);
  const uint32_t selectable = C_BIT_ENABLED | C_BIT_SELECTABLE;
  // The list order sets the Tab order. The plain box and the hidden one stand between and after
  // the selectable ones, so moving on has to skip both, and going back has to pass them again.
  BoxControl a(1, 0, 0, 5, 5, 0, selectable), plain(2, 0, 0, 5, 5, 0), b(3, 0, 0, 5, 5, 0, selectable),
      hidden(4, 0, 0, 5, 5, 0, selectable | C_BIT_INVISIBLE);
  for (BoxControl* box : {&a, &plain, &b, &hidden}) window.AddControl(box);

  window.SetControl(2);
  EXPECT_EQ(window.GetFocusControl(), nullptr) << "not selectable";
  EXPECT_EQ(window.ProcessKey(0x100 | 15, 0, 0, 1), 1);
  EXPECT_EQ(window.GetFocusControl(), &a);
  window.ProcessKey(0x100 | 15, 0, 0, 1);
  EXPECT_EQ(window.GetFocusControl(), &b);
  window.ProcessKey(0x100 | 15, 0, 0, 1);
  EXPECT_EQ(window.GetFocusControl(), &a) << "wraps past the hidden one";
  // The third argument carries the modifier keys: 1 is Shift and 2 is Ctrl. Going back from the
  // first box wraps to b, over the hidden one at the end.
  window.ProcessKey(0x100 | 15, 0, 1, 1);
  EXPECT_EQ(window.GetFocusControl(), &b) << "Shift+Tab goes back";
  window.ProcessKey(0x100 | 15, 0, 2, 1);
  EXPECT_EQ(window.GetFocusControl(), &b) << "Ctrl+Tab does nothing";
  // Box a got the focus twice by Tab and lost it twice, once to each direction. Ctrl+Tab must not
  // add to either count.
  EXPECT_EQ(a.activations, 2);
  EXPECT_EQ(a.deactivations, 2);
  // An unknown ID does not keep the old focus but clears it.
  window.SetControl(99);
  EXPECT_EQ(window.GetFocusControl(), nullptr);
  window.Cleanup();
}

TEST(Window, TabWithOneSelectableControlKeepsIt) {
  C_Window window;
  window.Setup(1, 0, 200, 100);
  BoxControl only(1, 0, 0, 5, 5, 0, C_BIT_ENABLED | C_BIT_SELECTABLE), plain(2, 0, 0, 5, 5, 0);
  window.AddControl(&plain);
  window.AddControl(&only);
  window.SetControl(1);
  window.ProcessKey(0x100 | 15, 0, 0, 1);
  EXPECT_EQ(window.GetFocusControl(), &only);
  // The search comes round to the box it started from. Setting the focus was the first activation,
  // Tab the second.
  EXPECT_EQ(only.activations, 2) << "activated again";
  window.Cleanup();
}

TEST(Window, KeysGoToTheHookThenTheWindowThenTheFocus) {
  ListedWindow listed;
  C_Window& window = *listed.window;
  EXPECT_EQ(window.GetInsertMode(), 1);
  // Insert is handled by the window itself and works without a focus control; the 1 tells the
  // caller that the key was used.
  EXPECT_EQ(window.ProcessKey(0x100 | 82, 0, 0, 1), 1);
  EXPECT_EQ(window.GetInsertMode(), 0);
  window.ProcessKey(0x100 | 210, 0, 0, 1);
  EXPECT_EQ(window.GetInsertMode(), 1) << "the extended Insert key too";
  EXPECT_EQ(window.ProcessKey(0x100 | 30, 'a', 0, 1), 0) << "no focus control";
  window.SetKeyHook(TakeEveryKey);
  // The same key returned 0 just before, so the 1 can only come from the hook.
  EXPECT_EQ(window.ProcessKey(0x100 | 30, 'a', 0, 1), 1);
  EXPECT_EQ(window.GetInsertMode(), 1);
  C_Window alone;
  alone.Setup(2, 0, 10, 10);
  // The insert mode is asked of the handler; a window that has none answers 0.
  EXPECT_EQ(alone.GetInsertMode(), 0) << "no handler";
}

TEST(Window, HotKeysPressAndReleaseTheirControl) {
  C_Window window;
  window.Setup(1, 0, 200, 100);
  BoxControl button(7, 0, 0, 5, 5, 0), disabled(8, 0, 0, 5, 5, 0, 0), plain(9, 0, 0, 5, 5, 0);
  // Shift is stored above the key code, while CheckHotKeys gets it as a separate argument. Both
  // must agree: 0x1e alone does not press this button, and 0x1e with Shift does.
  button.SetHotKey(0x0100 | 0x1e);  // Shift+A
  disabled.SetHotKey(0x1f);
  gCalls = 0;
  button.SetCallback(CountCallback);
  // The button is added last, so the search has to go past a box without a hot key and a disabled
  // one to reach it.
  for (BoxControl* box : {&plain, &disabled, &button}) window.AddControl(box);
  EXPECT_EQ(window.CheckHotKeys(0x1e, 0, 0, 0), 0);
  EXPECT_EQ(window.CheckHotKeys(0x1e, 0, 1, 0), 1);
  // One key press stands for a whole click: down and up arrive in this order, and the callback
  // runs for both.
  EXPECT_EQ(button.events, (std::vector<int16_t>{C_TYPE_LMOUSEDOWN, C_TYPE_LMOUSEUP}));
  EXPECT_EQ(gCalls, 2);
  EXPECT_EQ(gLastEvent, C_TYPE_LMOUSEUP);
  EXPECT_EQ(window.CheckHotKeys(0x1f, 0, 0, 0), 0) << "not enabled";
  // A control without a hot key holds 0. Comparing alone would match it with key 0 and press it by
  // mistake.
  EXPECT_EQ(window.CheckHotKeys(0, 0, 0, 0), 0) << "a control without a hot key";
  EXPECT_TRUE(plain.events.empty());
  window.Cleanup();
}

TEST(Window, TheActiveStateControlFollowsTheWindow) {
  C_Window window;
  window.Setup(1, 0, 200, 100);
  BoxControl state(C_Window::kActiveStateControl, 0, 0, 5, 5, 0);
  window.AddControl(&state);
  window.Activate();
  // The control is found by its reserved ID, and its state mirrors whether the window is active.
  EXPECT_EQ(state.GetState(), 1);
  window.Deactivate();
  EXPECT_EQ(state.GetState(), 0);
  window.Cleanup();
}

TEST(Window, TimerControlsAreAskedAndRefreshed) {
  ListedWindow listed;
  BoxControl ticking(1, 0, 0, 10, 10, 0, C_BIT_ENABLED | C_BIT_TIMER),
      quiet(2, 20, 0, 10, 10, 0, C_BIT_ENABLED | C_BIT_TIMER), plain(3, 40, 0, 10, 10, 0);
  for (BoxControl* box : {&ticking, &quiet, &plain}) listed.window->AddControl(box);
  EXPECT_EQ(listed.window->CheckTimers(), 0);
  ticking.timerAnswer = 1;
  EXPECT_EQ(listed.window->CheckTimers(), 1);
  // The first box already answered 1 in the second round, yet the next one has to be asked too.
  // Stopping at the first 1 would freeze the timers behind it.
  EXPECT_EQ(quiet.timerCalls, 2) << "every timer control runs";
  EXPECT_EQ(plain.timerCalls, 0);
  listed.window->ClearUpdates();
  listed.window->RefreshTimers();
  // Both timer boxes are marked, also the one that answered 0. The box without the timer bit at x
  // 40 is left out.
  EXPECT_EQ(listed.Pending(), (std::vector<Rect>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
  listed.window->Cleanup();
}

TEST(Window, ClientAreasWithScrollBarsAreLaidOut) {
  C_Window window;
  window.Setup(1, 0, 200, 100);
  window.SetClientArea(0, 0, 100, 50, 0);
  auto* bar = new C_ScrollBar();
  bar->SetType(C_TYPE_VERTICAL);
  bar->SetFlags(C_BIT_REMOVE | C_BIT_ABSOLUTE);
  // The bar is added before the content so that adding the content can already adjust it.
  window.AddScrollBar(bar);
  EXPECT_EQ(window.GetClientScrollBar(0), bar);
  BoxControl content(1, 0, 0, 80, 120, 0);
  window.AddControl(&content);
  // The bar keeps its content height as a negative number: 120 rows become -120.
  EXPECT_EQ(bar->GetNegativeVirtualHeight(), -120) << "widened to the control's bottom";
  window.ScanClientAreas();
  EXPECT_EQ(bar->GetFlags() & C_BIT_INVISIBLE, 0u) << "the content is taller than the area";
  // Hidden controls do not count as content. After the scan the area is empty, the bar disappears
  // and its height falls back to -1.
  content.SetFlagBitOn(C_BIT_INVISIBLE);
  window.ScanClientArea(0);
  EXPECT_NE(bar->GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_EQ(bar->GetNegativeVirtualHeight(), -1);
  window.Cleanup();
}

TEST(Window, MinimizeAndMaximizeUseTheRanges) {
  C_Window window;
  window.Setup(1, 0, 300, 200);
  window.SetRanges(0, 0, 800, 600, 100, 20);
  // Lies within the ranges, but leaves too little room for the full size: 790 + 300 is 1090 on a
  // screen 1024 wide.
  window.SetXY(790, 600);
  window.Minimize();
  EXPECT_EQ(window.GetW(), 100);
  EXPECT_EQ(window.GetH(), 20);
  // The rectangle is in the window's own coordinates and holds only the size, so the position does
  // not appear in it.
  EXPECT_EQ(window.WindowRect(), (Rect{0, 0, 100, 20}));
  // Goes back to the set-up size of 300 x 200 and only then corrects the position, to x 724 and y
  // 568.
  window.Maximize();
  EXPECT_EQ(window.GetW(), 300);
  EXPECT_EQ(window.GetH(), 200);
  EXPECT_EQ(window.GetX(), 1024 - 300) << "moved back onto the screen";
  EXPECT_EQ(window.GetY(), 768 - 200);
  window.Reduce();
  EXPECT_EQ(window.GetW(), 100);
}

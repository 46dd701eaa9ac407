// The handler's window list, its dirty propagation between windows, user callbacks, and the
// numbers its threads and overlays work out (no threads run here).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "platform/PowerStatus.h"
#include "ui/toolkit/C_DragInfo.h"

using platform::Rect;

namespace {

// A window that the test owns (not deleted by the handler).
std::unique_ptr<C_Window> MakeWindow(int32_t id, int16_t depth = 10, uint32_t flags = 0, Rect at = {0, 0, 100, 100}) {
  // Windows built here are placed relative to the screen, with their size taken from the
  // rectangle. For {50, 40, 150, 140} that gives a 100 x 100 window at 50, 40.
  auto window = std::make_unique<C_Window>();
  window->Setup(id, 0, at.Width(), at.Height());
  // The ranges reach far past the places used in these tests, so they don't interfere with
  // positions. The drag test narrows them when it wants the limit to act.
  window->SetRanges(-1000, -1000, 2000, 2000, 1, 1);
  window->SetXY(at.left, at.top);
  window->ApplyKeyword(C_Window::FindKeyword("[DEPTH]"), KeywordValues{depth}.values, nullptr, nullptr);
  // Setup leaves C_BIT_REMOVE set, which hands deletion to the handler. Overwriting the flags
  // drops it, so the unique_ptr stays the sole owner; with the bit left in, the window could be
  // deleted twice.
  window->SetFlags(flags);
  return window;
}

// IDs run from the head of the list to its end. The end is the top of the screen: of two
// overlapping windows, the one listed later gets the click.
std::vector<int32_t> Order(C_Handler& handler) {
  std::vector<int32_t> ids;
  for (C_Window* window : handler.Windows()) ids.push_back(window->GetID());
  return ids;
}

// The rectangles are relative to the window's own top-left corner, not to the screen. A window at
// 50, 40 that needs a full redraw reports {0, 0, 100, 100}.
std::vector<Rect> PendingOf(const C_Window& window) {
  std::vector<Rect> rects;
  window.ForEachPendingRect([&](const Rect& r) { rects.push_back(r); });
  return rects;
}

std::vector<std::string> gCallLog;
// Callbacks are plain functions without arguments, so the one that changes the list reaches the
// handler through this pointer. The test must set it before running callbacks.
C_Handler* gHandler = nullptr;
void First() { gCallLog.push_back("first"); }
void Second() { gCallLog.push_back("second"); }
// It removes its own entry and the one that follows it while the handler is still walking the
// list. The walk therefore has to survive losing both its current and its next entry.
void RemovesItself() {
  gCallLog.push_back("removes itself");
  gHandler->RemoveUserCallback(RemovesItself);
  gHandler->RemoveUserCallback(Second);
}

}  // namespace

TEST(Handler, WindowsAreListedByDepthWithFixedWindowsFirst) {
  // The handler is declared before the windows, so they are destroyed first and can still take
  // themselves off a living list.
  C_Handler handler;
  auto a = MakeWindow(1, 10), b = MakeWindow(2, 5), c = MakeWindow(3, 0), d = MakeWindow(4, 10, C_BIT_CANTMOVE),
       e = MakeWindow(5, 20);
  // Step by step the list becomes 1, then 2 1, then 2 1 3, then 4 2 1 3, and finally 4 2 1 3 5.
  for (C_Window* w : {a.get(), b.get(), c.get(), d.get(), e.get()}) ASSERT_EQ(handler.AddWindow(w, w->GetFlags()), 1);
  // b (5) goes before a (10); c (depth 0) is appended; d (fixed) goes before the first movable one;
  // e (20) goes before nothing movable of a greater depth, so it is appended.
  EXPECT_EQ(Order(handler), (std::vector<int32_t>{4, 2, 1, 3, 5}));
  EXPECT_EQ(handler.AddWindow(a.get(), 0), 0) << "listed already";
  EXPECT_EQ(handler.AddWindow(nullptr, 0), 0);
  EXPECT_EQ(handler.GetWindowFlags(1), 0u);
  EXPECT_EQ(handler.GetWindowFlags(4), C_BIT_CANTMOVE);
  EXPECT_EQ(handler.FindWindow(3), c.get());
  EXPECT_EQ(handler.FindWindow(99), nullptr);
  EXPECT_EQ(a->GetHandler(), &handler);
}

TEST(Handler, ShowingAndHidingMoveTheLockAndMarkWhatLayUnder) {
  C_Handler handler;
  // The section has to be set before the window is shown, because a window takes the handler's
  // section of that moment.
  handler.SetSection(200);
  auto below = MakeWindow(1, 10, 0, {0, 0, 200, 200}), above = MakeWindow(2, 10, 0, {50, 40, 150, 140});
  handler.AddWindow(below.get(), C_BIT_ENABLED);
  // A window added without C_BIT_ENABLED is listed but hidden, and doesn't take over as the
  // current window.
  handler.AddWindow(above.get(), 0);
  EXPECT_EQ(handler.GetCurrentWindow(), below.get());
  EXPECT_NE(handler.GetWindowFlags(1) & C_BIT_ENABLED, 0u);
  EXPECT_EQ(below->GetSection(), 200);
  EXPECT_EQ(handler.ShowWindow(below.get()), 0) << "shown already";
  EXPECT_EQ(handler.HideWindow(above.get()), 0) << "hidden already";

  ASSERT_EQ(handler.ShowWindow(above.get()), 1);
  EXPECT_EQ(PendingOf(*above), (std::vector<Rect>{{0, 0, 100, 100}}));
  EXPECT_NE(above->GetUpdateFlags() & C_Window::kNewlyShown, 0u);
  // Cleared so that the rectangle found next can only come from hiding the upper window.
  below->ClearUpdates();
  ASSERT_EQ(handler.HideWindow(above.get()), 1);
  EXPECT_EQ(PendingOf(*below), (std::vector<Rect>{{50, 40, 150, 140}})) << "what lay under it";
  EXPECT_EQ(handler.GetWindowFlags(2) & C_BIT_ENABLED, 0u);
}

TEST(Handler, WindowToFrontMovesOnlyMovableShownWindows) {
  C_Handler handler;
  auto a = MakeWindow(1), b = MakeWindow(2), fixed = MakeWindow(3, 10, C_BIT_CANTMOVE), hidden = MakeWindow(4);
  handler.AddWindow(a.get(), C_BIT_ENABLED);
  handler.AddWindow(b.get(), C_BIT_ENABLED);
  handler.AddWindow(hidden.get(), 0);
  // Although it is added last, the fixed window goes to the head; the other three have equal depth
  // and keep the order in which they were added.
  handler.AddWindow(fixed.get(), C_BIT_ENABLED | C_BIT_CANTMOVE);
  ASSERT_EQ(Order(handler), (std::vector<int32_t>{3, 1, 2, 4}));

  // The window goes to the very end of the list, past the hidden window 4 as well as past 2.
  handler.WindowToFront(a.get());
  EXPECT_EQ(Order(handler), (std::vector<int32_t>{3, 2, 4, 1}));
  EXPECT_EQ(handler.GetCurrentWindow(), a.get());
  // The move above left a refresh pending. Without clearing it, the check for an untouched top
  // window would fail.
  a->ClearUpdates();
  handler.WindowToFront(a.get());
  EXPECT_TRUE(PendingOf(*a).empty()) << "the top window is neither moved nor refreshed";
  handler.WindowToFront(fixed.get());
  handler.WindowToFront(hidden.get());
  EXPECT_EQ(Order(handler), (std::vector<int32_t>{3, 2, 4, 1}));
  EXPECT_EQ(handler.GetCurrentWindow(), hidden.get()) << "made current all the same";
}

TEST(Handler, GroupsAndSectionsShowAndHideTogether) {
  C_Handler handler;
  auto a = MakeWindow(1), b = MakeWindow(2), c = MakeWindow(3), other = MakeWindow(4);
  for (C_Window* w : {a.get(), b.get(), c.get()}) w->SetGroup(7);
  for (C_Window* w : {a.get(), b.get(), c.get(), other.get()}) handler.AddWindow(w, 0);
  // The group is shown under section 100 and the other window later under 200. That difference is
  // what lets HideSection pick out the first three.
  handler.SetSection(100);
  handler.ShowGroup(7);
  for (int32_t id : {1, 2, 3}) EXPECT_NE(handler.GetWindowFlags(id) & C_BIT_ENABLED, 0u) << id;
  EXPECT_EQ(handler.GetWindowFlags(4) & C_BIT_ENABLED, 0u);
  // The last member shown ends up on top, ahead of window 4, which had been added after it.
  EXPECT_EQ(Order(handler).back(), 3) << "brought to the front";
  handler.SetSection(200);
  handler.ShowWindow(other.get());
  handler.HideSection(100);
  for (int32_t id : {1, 2, 3}) EXPECT_EQ(handler.GetWindowFlags(id) & C_BIT_ENABLED, 0u) << id;
  EXPECT_NE(handler.GetWindowFlags(4) & C_BIT_ENABLED, 0u);
  // HideSection has already hidden the group, so it is shown again first; otherwise the check
  // after HideGroup would prove nothing.
  handler.ShowGroup(7);
  handler.HideGroup(7);
  EXPECT_EQ(handler.GetWindowFlags(2) & C_BIT_ENABLED, 0u);
}

TEST(Handler, TheWindowAtAPoint) {
  C_Handler handler;
  EXPECT_EQ(handler.GetWindowAt(5, 5), nullptr) << "empty list";
  auto back = MakeWindow(1, 10, 0, {0, 0, 400, 300}), front = MakeWindow(2, 10, 0, {100, 100, 200, 200}),
       hidden = MakeWindow(3, 10, 0, {0, 0, 400, 300});
  handler.AddWindow(back.get(), C_BIT_ENABLED);
  handler.AddWindow(front.get(), C_BIT_ENABLED);
  handler.AddWindow(hidden.get(), 0);
  // All three rectangles hold this point. The hidden window is skipped although it is listed last,
  // and of the two shown ones the later wins.
  EXPECT_EQ(handler.GetWindowAt(150, 150), front.get());
  EXPECT_EQ(handler.GetWindowAt(200, 200), front.get()) << "edges included";
  EXPECT_EQ(handler.GetWindowAt(201, 150), back.get());
  EXPECT_EQ(handler.GetWindowAt(900, 900), back.get()) << "nothing there: the head window";
  // This walk goes the other way, from the head towards the top, and resumes after the window
  // passed in. Null starts it, and a null result ends it.
  EXPECT_EQ(handler.GetNextWindowAt(150, 150, nullptr), back.get());
  EXPECT_EQ(handler.GetNextWindowAt(150, 150, back.get()), front.get());
  EXPECT_EQ(handler.GetNextWindowAt(150, 150, front.get()), nullptr);

  auto exclusive = MakeWindow(4, 10, 0, {0, 0, 10, 10});
  exclusive->Setup(4, C_TYPE_EXCLUSIVE, 10, 10);
  // Its rectangle covers only 0 to 10, so the point at 150, 150 lies outside it. Being exclusive
  // overrides the position test.
  handler.AddWindow(exclusive.get(), C_BIT_ENABLED);
  EXPECT_EQ(handler.GetWindowAt(150, 150), exclusive.get()) << "takes every click";
}

TEST(Handler, AMovedWindowMarksItsOldAndNewPlace) {
  C_Handler handler;
  auto below = MakeWindow(1, 10, 0, {0, 0, 400, 300}), moving = MakeWindow(2, 10, 0, {10, 10, 60, 50});
  handler.AddWindow(below.get(), C_BIT_ENABLED);
  handler.AddWindow(moving.get(), C_BIT_ENABLED);
  below->ClearUpdates();
  moving->ClearUpdates();
  // The drag records where the mouse and the window were at the start. The window follows the
  // mouse's travel: x is 10 + (120 - 20) = 110 and y is 10 + (80 - 20) = 70.
  C_DragInfo drag;
  drag.mouseX = 20;
  drag.mouseY = 20;
  drag.itemX = 10;
  drag.itemY = 10;
  ASSERT_EQ(moving->Drag(&drag, 120, 80, nullptr), 1);
  EXPECT_EQ(moving->GetX(), 110);
  EXPECT_EQ(moving->GetY(), 70);
  // The old place is charged to the window beneath, in that window's coordinates, while the new
  // place is a full redraw of the moved window itself.
  EXPECT_EQ(PendingOf(*below), (std::vector<Rect>{{10, 10, 60, 50}}));
  EXPECT_EQ(PendingOf(*moving), (std::vector<Rect>{{0, 0, 50, 40}}));
  // The ranges stop it.
  moving->SetRanges(0, 0, 300, 300, 1, 1);
  // The range applies to the whole window, not just its corner: the right limit 300 less the width
  // 50 leaves x at 250, and y stops at the top limit 0.
  moving->Drag(&drag, 1000, -500, nullptr);
  EXPECT_EQ(moving->GetX(), 250);
  EXPECT_EQ(moving->GetY(), 0);
}

TEST(Handler, RemovedAndDestroyedWindowsLeaveTheList) {
  C_Handler handler;
  auto a = MakeWindow(1), b = MakeWindow(2);
  handler.AddWindow(a.get(), C_BIT_ENABLED);
  handler.AddWindow(b.get(), C_BIT_ENABLED);
  EXPECT_EQ(handler.GetCurrentWindow(), b.get());
  EXPECT_EQ(handler.RemoveWindow(b.get()), 1);
  EXPECT_EQ(handler.RemoveWindow(b.get()), 0);
  EXPECT_EQ(handler.GetCurrentWindow(), a.get()) << "the last listed one";
  EXPECT_EQ(b->GetHandler(), nullptr);
  // The window is still listed when it dies, so its destructor has to unlist it; otherwise the
  // handler would keep a dangling pointer.
  a.reset();
  EXPECT_TRUE(handler.Windows().empty()) << "a destroyed window takes itself off the list";
}

TEST(Handler, CleanupDeletesTheWindowsItOwns) {
  // The owned window's own control tells when the window went.
  int deaths = 0;
  struct Counted : BoxControl {
    explicit Counted(int* d) : BoxControl(1, 0, 0, 5, 5, 0, C_BIT_ENABLED | C_BIT_REMOVE), deaths(d) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
  };
  // A raw pointer, because the handler takes over ownership through C_BIT_REMOVE and deletes the
  // window.
  auto* owned = new C_Window();
  owned->Setup(1, 0, 10, 10);  // C_BIT_REMOVE by default
  owned->AddControl(new Counted(&deaths));
  // Declared outside the inner scope so that it outlives the handler, which must then clear the
  // window's pointer back to it.
  auto kept = MakeWindow(2);
  {
    C_Handler handler;
    handler.AddWindow(owned, owned->GetFlags() | C_BIT_ENABLED);
    handler.AddWindow(kept.get(), C_BIT_ENABLED);
  }
  // Exactly one death rules out both a leak, which would give 0, and a double deletion, which
  // would give 2.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->GetHandler(), nullptr) << "the other is let go";
}

TEST(Handler, UserCallbacksRunInOrderAndMayRemoveThemselves) {
  C_Handler handler;
  gHandler = &handler;
  gCallLog.clear();
  EXPECT_EQ(handler.AddUserCallback(First), 1);
  EXPECT_EQ(handler.AddUserCallback(First), 0) << "listed already";
  EXPECT_EQ(handler.AddUserCallback(nullptr), 0);
  handler.AddUserCallback(RemovesItself);
  handler.AddUserCallback(Second);
  handler.RunUserCallbacks();
  // Second was still listed when the run began, but RemovesItself took it off before its turn
  // came.
  EXPECT_EQ(gCallLog, (std::vector<std::string>{"first", "removes itself"})) << "a removed callback is not called";
  gCallLog.clear();
  handler.RunUserCallbacks();
  EXPECT_EQ(gCallLog, (std::vector<std::string>{"first"}));
  EXPECT_EQ(handler.RemoveUserCallback(Second), 0);
  EXPECT_EQ(handler.RemoveUserCallback(First), 1);
  // The handler is about to leave scope, so the global must not go on pointing at it.
  gHandler = nullptr;
}

TEST(Handler, TheTimerTickFollowsTheTimeCompression) {
  struct Case {
    int32_t compression;
    bool committed;
    int32_t maxRefresh;
    uint32_t interval;
  };
  // The base of 1000 is divided by the compression, which is capped by maxRefresh and never taken
  // below 1. So 64 with cap 16 gives 1000 / 16 = 62, rounded down, and 8 with cap 0 gives 1000.
  // When committed, the result is 2000 whatever the division would give: 4 yields 2000, not 250.
  const Case cases[] = {
      {0, false, 16, 1000}, {1, false, 16, 1000}, {2, false, 16, 500},  {4, false, 16, 250},
      {64, false, 16, 62},  {1024, false, 16, 62}, {8, false, 4, 250},  {8, false, 0, 1000},
      {-3, false, 16, 1000}, {4, true, 16, 2000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C_Handler::TimerTickInterval(1000, c.compression, c.committed, c.maxRefresh), c.interval)
        << "compression " << c.compression << (c.committed ? " committed" : "") << " cap " << c.maxRefresh;
  }
}

TEST(Handler, TheHelpTipStaysOnTheScreen) {
  struct Case {
    const char* name;
    int mouseX, mouseY, width, height;
    Rect box;
  };
  // The box is the text plus 4 each way, 64 x 16 here. It starts half the text width left of the
  // mouse, 400 - 30 = 370, with its bottom at the mouse, 300 - 16 = 284. Boxes leaving the screen
  // are pushed back whole, not cut: 1010 - 30 = 980 would end at 1044, so the left side becomes
  // 1024 - 64 = 960.
  const Case cases[] = {
      {"centred above the mouse", 400, 300, 60, 12, {370, 284, 434, 300}},
      {"at the left edge", 10, 300, 60, 12, {0, 284, 64, 300}},
      {"at the top", 400, 5, 60, 12, {370, 0, 434, 16}},
      {"past the right", 1010, 300, 60, 12, {960, 284, 1024, 300}},
      {"past the bottom", 400, 1000, 60, 12, {370, 752, 434, 768}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C_Handler::HelpTipBox(c.mouseX, c.mouseY, c.width, c.height, 1024, 768), c.box) << c.name;
  }
}

TEST(Handler, TheBatteryWarningText) {
  using platform::PowerStatus;
  struct Case {
    const char* name;
    PowerStatus power;
    int status;
    std::string text;
  };
  const auto power = [](bool known, int mains, bool low, bool critical, int percent, int seconds) {
    PowerStatus p;
    p.known = known;
    p.mains = mains;
    p.batteryLow = low;
    p.batteryCritical = critical;
    p.percent = percent;
    p.secondsLeft = seconds;
    return p;
  };
  // Only a known state on battery can warn; on mains even the critical flag gives 0. Critical
  // outranks low, and counts without the low flag. A time of -1 leaves out the minutes; otherwise
  // seconds are rounded down and padded to two digits, so 545 becomes 09 and 125 becomes 02.
  const Case cases[] = {
      {"failure", power(false, 0, false, false, 0, -1), -1, ""},
      {"on mains", power(true, PowerStatus::kOnMains, true, true, 3, -1), 0, ""},
      {"mains not reported", power(true, PowerStatus::kMainsUnknown, true, false, 20, -1), 0, ""},
      {"on battery, fine", power(true, PowerStatus::kOnBattery, false, false, 80, 9000), -1, ""},
      {"low", power(true, PowerStatus::kOnBattery, true, false, 25, -1), 2, "Battery low 25%"},
      {"low with time", power(true, PowerStatus::kOnBattery, true, false, 25, 545), 2, "Battery low 25%, 09 minutes remaining"},
      {"critical", power(true, PowerStatus::kOnBattery, true, true, 4, -1), 4, "Battery CRITICAL 4%"},
      {"critical with time", power(true, PowerStatus::kOnBattery, false, true, 4, 125), 4,
       "Battery CRITICAL 4%, 02 minutes remaining"},
  };
  for (const Case& c : cases) {
    // The old content shows that the text is emptied even when there is nothing to warn about.
    std::string text = "stale";
    EXPECT_EQ(BatteryStatusOf(c.power, text), c.status) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

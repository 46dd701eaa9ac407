// The handler's message procedure driven the way the game window drives it: messages with chosen
// times dispatched through the platform's queue to a headless game window, the keyboard and
// mouse state set as the window system would report it.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InputControls.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "app/KeyboardScanMap.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/InputState.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_ScrollBar.h"

using namespace platform;

namespace {

// InputProc is a plain function with no object of its own, so it finds the handler here. While
// this is null, messages are answered with 0, which covers a game window that is destroyed after a
// test has cleared it.
C_Handler* gInput = nullptr;

intptr_t InputProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return gInput != nullptr ? gInput->WindowProc(window, message, wParam, lParam) : 0;
}

// A handler without threads, a headless game window whose procedure is the handler's, and
// windows the test owns.
class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMainThread();
    // Set before Window::Create, so a message that arrives during creation already finds the
    // handler.
    gInput = &handler;
    handler.SetScreenRect({0, 0, 800, 600});
    WindowOptions options;
    options.visible = false;
    game = Window::Create(options, InputProc);
    ASSERT_NE(game, nullptr);
    // Button, modifier and lock state are set through free functions, not through the handler, so
    // a new handler does not reset what an earlier test left behind.
    SetLeftButtonDown(false);
    SetModifierState(0);
    SetLockState(false, false);
  }
  void TearDown() override {
    // The windows leave the handler while they are still alive; the vector frees them only when
    // the fixture is destroyed.
    for (auto& window : windows) handler.RemoveWindow(window.get());
    gInput = nullptr;
  }

  // The window joins the handler's list enabled and stays owned by the vector. The returned
  // pointer survives later calls, because growth of the vector moves the unique_ptrs and not the
  // windows.
  C_Window* AddWindow(int32_t id, Rect at, int16_t type = 0, uint32_t flags = 0) {
    auto window = std::make_unique<C_Window>();
    window->Setup(id, type, at.Width(), at.Height());
    window->SetRanges(0, 0, 800, 600, 1, 1);
    window->SetXY(at.left, at.top);
    window->SetFlags(flags);
    handler.AddWindow(window.get(), C_BIT_ENABLED);
    windows.push_back(std::move(window));
    return windows.back().get();
  }
  // A control the window owns.
  BoxControl* AddBox(C_Window* window, int32_t id, Rect at, uint32_t flags = C_BIT_ENABLED) {
    auto* box = new BoxControl(id, at.left, at.top, at.Width(), at.Height(), 0xff, flags | C_BIT_REMOVE);
    window->AddControl(box);
    return box;
  }

  // The caller supplies the message time, so double clicks, holds and the block time depend on the
  // numbers in the test and not on how fast it runs.
  intptr_t Send(uint32_t message, int x, int y, uint32_t time, uintptr_t wParam = 0) {
    return DispatchMessage(WindowMessage{game.get(), message, wParam, PointLParam(x, y), time});
  }
  // A key up sets both trailing arguments of KeyLParam, a key down neither; the repeat count is 1
  // in both cases.
  intptr_t Key(uint8_t scan, uint32_t time, bool up = false) {
    return DispatchMessage(
        WindowMessage{game.get(), up ? WM_KEYUP : WM_KEYDOWN, VirtualKeyOfScanCode(scan), KeyLParam(scan, 1, up, up), time});
  }
  // Nothing in the fixture ticks by itself: time passes for held buttons only when a test sends
  // this message.
  void Tick(uint32_t time) { Send(ToolkitMessage::kControlTick, 0, 0, time); }
  // Press and release at one point, 10 ms apart. The reported button state is not touched and
  // stays as the test last set it.
  void Click(int x, int y, uint32_t time) {
    Send(WM_LBUTTONDOWN, x, y, time);
    Send(WM_LBUTTONUP, x, y, time + 10);
  }

  // Members are destroyed in reverse order: the toolkit windows first, then the game window, and
  // the handler last.
  C_Handler handler;
  std::unique_ptr<Window> game;
  std::vector<std::unique_ptr<C_Window>> windows;
};

TEST_F(Input, AClickGoesToTheWindowUnderItOrTheBottomOneAndAnExclusiveWindowTakesTheRest) {
  C_Window* bottom = AddWindow(1, {0, 0, 100, 100});
  C_Window* above = AddWindow(3, {500, 0, 600, 100});
  BoxControl* inBottom = AddBox(bottom, 10, {0, 0, 100, 100});
  BoxControl* inAbove = AddBox(above, 30, {0, 0, 100, 100});

  // The point lies outside both windows. The click still makes the first added window current, but
  // reaches none of its controls.
  Send(WM_LBUTTONDOWN, 700, 500, 1000);
  EXPECT_EQ(handler.GetCurrentWindow(), bottom) << "empty space: the bottom window of the list";
  EXPECT_TRUE(inBottom->events.empty()) << "no control of it lies there";
  Send(WM_LBUTTONUP, 700, 500, 1010);

  // Added last, so it starts above the other two. The click at 50, 50 lies outside its rectangle
  // and inside the bottom window's, and it still takes it.
  C_Window* exclusive = AddWindow(2, {300, 300, 350, 350}, C_TYPE_EXCLUSIVE);
  Send(WM_LBUTTONDOWN, 50, 50, 2000);
  EXPECT_EQ(handler.GetCurrentWindow(), exclusive) << "the exclusive window takes a click over another";
  EXPECT_TRUE(inBottom->events.empty());
  Send(WM_LBUTTONUP, 50, 50, 2010);

  // The order in the list decides: only once this window is in front of the exclusive one can a
  // click at 550, 50 reach its box.
  handler.WindowToFront(above);
  Click(550, 50, 3000);
  EXPECT_EQ(handler.GetCurrentWindow(), above) << "a window above the exclusive one holds the point";
  EXPECT_EQ(inAbove->events, (std::vector<int16_t>{C_TYPE_LMOUSEDOWN, C_TYPE_LMOUSEUP}));
  EXPECT_TRUE(inBottom->events.empty());
}

TEST_F(Input, PressesReleasesDoubleClicksAndTheHeldButton) {
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  // Times count from the start of the case, and a release step ignores its time.
  struct Step {
    enum { down, up, tick, release } what;
    uint32_t time;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int16_t> events;
  };
  // The codes 81 and 82 are the press and release that other tests name C_TYPE_LMOUSEDOWN and
  // C_TYPE_LMOUSEUP. A double click adds 83 after the second 82 and does not replace it. In the
  // held case the tick at 1200 is 200 ms after the press and gives nothing; those at 1251 and 1331
  // give a 99 each. After the release the tick at 1411 gives the 82, and the one at 1491 adds
  // nothing.
  const Case cases[] = {
      {"a click", {{Step::down, 1000}, {Step::up, 1050}}, {81, 82}},
      {"two releases 100 ms apart: the second is a double click",
       {{Step::down, 1000}, {Step::up, 1050}, {Step::down, 1100}, {Step::up, 1150}},
       {81, 82, 81, 82, 83}},
      {"two releases 500 ms apart are two clicks",
       {{Step::down, 1000}, {Step::up, 1050}, {Step::down, 1500}, {Step::up, 1550}},
       {81, 82, 81, 82}},
      {"held 250 ms: 99 on each tick, then one 82 once the button is up",
       {{Step::down, 1000}, {Step::tick, 1200}, {Step::tick, 1251}, {Step::tick, 1331}, {Step::release, 0},
        {Step::tick, 1411}, {Step::tick, 1491}},
       {81, 99, 99, 82}},
  };
  uint32_t base = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    base += 100000;  // far from the case before: no double click across cases
    box->events.clear();
    for (const Step& step : c.steps) {
      switch (step.what) {
        case Step::down:
          // The state changes before the message is sent, as the tick later tells a held button
          // from a released one by this state.
          SetLeftButtonDown(true);
          Send(WM_LBUTTONDOWN, 20, 20, base + step.time);
          break;
        case Step::up:
          SetLeftButtonDown(false);
          Send(WM_LBUTTONUP, 20, 20, base + step.time);
          break;
        case Step::tick: Tick(base + step.time); break;
        // Only the state changes and no WM_LBUTTONUP follows, so the 82 of the held case has to
        // come from a tick.
        case Step::release: SetLeftButtonDown(false); break;
      }
    }
    EXPECT_EQ(box->events, c.events);
  }
}

// No WM_MBUTTONUP is sent. The press is ended by a tick and arrives at the control as the left
// button's release, once, although two ticks follow.
TEST_F(Input, TheMiddleButtonsPressEndsOnTheControlTick) {
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  Send(WM_MBUTTONDOWN, 20, 20, 1000);
  Tick(1100);
  Tick(1260);
  EXPECT_EQ(box->events, (std::vector<int16_t>{C_TYPE_MMOUSEDOWN, C_TYPE_LMOUSEUP}));
}

TEST_F(Input, InputBeforeTheBlockTimeIsIgnored) {
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  // The limit itself is already open: the click and key at 5050 to 5060 are dropped, while a press
  // stamped exactly 5100 gets through.
  handler.SetInputBlockTime(5100);  // the menus started at 5000
  Click(20, 20, 5050);
  Key(30, 5060);
  EXPECT_TRUE(box->events.empty());
  Click(20, 20, 5100);
  EXPECT_EQ(box->events, (std::vector<int16_t>{C_TYPE_LMOUSEDOWN, C_TYPE_LMOUSEUP}));
}

TEST_F(Input, ADragableControlAndAWindowAreDragged) {
  // The window's origin at 100, 100 puts the knob at 110 to 130 on the screen, so the press at
  // 115, 115 lands on it.
  C_Window* window = AddWindow(1, {100, 100, 300, 300});
  auto* knob = new DragBox(7, 10, 10, 20, 20, 0xff, C_BIT_ENABLED | C_BIT_REMOVE);
  window->AddControl(knob);
  SetLeftButtonDown(true);
  Send(WM_LBUTTONDOWN, 115, 115, 1000);
  Send(WM_MOUSEMOVE, 125, 118, 1010);
  Send(WM_MOUSEMOVE, 140, 120, 1020);
  EXPECT_TRUE(handler.IsDragging());
  SetLeftButtonDown(false);
  Send(WM_LBUTTONUP, 140, 120, 1030);
  // Drag distances are measured from the press, not from the previous move: 140 - 115 = 25 and 120
  // - 115 = 5. The drop receives the screen point of the release instead.
  EXPECT_EQ(knob->drags, (std::vector<std::pair<int, int>>{{10, 3}, {25, 5}}));
  EXPECT_EQ(knob->drops, (std::vector<std::pair<int, int>>{{140, 120}}));
  EXPECT_FALSE(handler.IsDragging());
  EXPECT_EQ(knob->events.back(), C_TYPE_DROP) << "the release over it is a drop";

  C_Window* movable = AddWindow(2, {400, 100, 500, 200}, 0, C_BIT_DRAGABLE);
  // The drag height is set through the window's keyword and limits dragging to the top 20 pixels.
  // The press at y 105 is 5 below the top and moves the window by 30, 20, from 400, 100 to 430,
  // 120. The later press at y 190 is 70 below the new top and moves nothing.
  movable->ApplyKeyword(C_Window::FindKeyword("[DRAGH]"), KeywordValues{20}.values, nullptr, nullptr);
  ASSERT_EQ(movable->GetDragHeight(), 20);
  Send(WM_LBUTTONDOWN, 410, 105, 2000);
  Send(WM_MOUSEMOVE, 440, 125, 2010);
  Send(WM_LBUTTONUP, 440, 125, 2020);
  EXPECT_EQ(movable->GetX(), 430);
  EXPECT_EQ(movable->GetY(), 120);
  Send(WM_LBUTTONDOWN, 440, 190, 3000);
  Send(WM_MOUSEMOVE, 460, 195, 3010);
  Send(WM_LBUTTONUP, 460, 195, 3020);
  EXPECT_EQ(movable->GetX(), 430) << "below the drag bar the window stays";
}

TEST_F(Input, TheWheelScrollsTheBarUnderTheMouseByItsStepTimesTheWheelLines) {
  C_Window* window = AddWindow(1, {0, 0, 300, 300});
  // The bar is tied to this client area by its number, 1, and the first wheel messages at 50, 50
  // fall inside the area.
  window->SetClientArea(10, 10, 100, 200, 1);
  auto* bar = new WheelBar();
  bar->SetFlags(C_BIT_ENABLED | C_BIT_REMOVE);
  bar->SetID(90);
  bar->SetType(C_TYPE_VERTICAL);
  bar->SetClient(1);
  bar->SetStep(20);
  window->AddScrollBar(bar);
  BoxControl* box = AddBox(window, 5, {150, 10, 200, 60});
  // The point is clear of both the box and the client area.
  Click(200, 250, 1000);  // the window becomes current

  // The turn travels in the high word of wParam. The cast to 16 bits comes before the shift so
  // that a negative turn does not spread its sign: -2 x 120 is 0xFF10 and becomes 0xFF100000.
  const auto notch = [](int turns) { return static_cast<uintptr_t>(static_cast<uint16_t>(turns * WHEEL_DELTA)) << 16; };
  Send(WM_MOUSEWHEEL, 50, 50, 2000, notch(1));
  // Two notches in one message still make a single scroll of 60: the sign picks the direction and
  // the size is not multiplied in. A turn of 0 scrolls nothing.
  Send(WM_MOUSEWHEEL, 50, 50, 2100, notch(-2));
  Send(WM_MOUSEWHEEL, 50, 50, 2200, 0);
  // As the first (up) or second (down) arrow button would, by 3 steps (more than a step may be).
  EXPECT_EQ(bar->scrolls, (std::vector<WheelBar::Scroll>{{4, 60, C_TYPE_LMOUSEUP}, {5, 60, C_TYPE_LMOUSEUP}}));
  EXPECT_EQ(bar->GetStep(), 20) << "the step comes back";
  box->events.clear();
  Send(WM_MOUSEWHEEL, 160, 20, 3000, notch(1));
  EXPECT_EQ(bar->scrolls.size(), 3u) << "a control of a window with a bar: the window's bar scrolls";
  EXPECT_TRUE(box->events.empty());
}

TEST_F(Input, TheWheelOverAControlOfAWindowWithoutABarGoesToTheControl) {
  C_Window* window = AddWindow(1, {0, 0, 300, 300});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  Send(WM_MOUSEWHEEL, 20, 20, 1000, static_cast<uintptr_t>(static_cast<uint16_t>(-WHEEL_DELTA)) << 16);
  EXPECT_EQ(box->events, (std::vector<int16_t>{C_TYPE_WHEELDOWN}));
}

// At namespace scope because the hook is a plain function and cannot capture a test's locals.
std::vector<std::string> gCalls;
// Records a call as key, character, shift and repeat, so "286 A 1 1" is scan code 30 plus 256, an
// A, shifted, once. A return of 1 ends the key's way here; 0 lets it go on to the hot keys.
int RecordingKeyHook(uint32_t key, uint32_t character, uint32_t shift, uint32_t repeat) {
  gCalls.push_back(std::to_string(key) + " " + std::string(1, static_cast<char>(character & 0xff)) + " " +
                   std::to_string(shift & 0xff) + " " + std::to_string(repeat));
  return std::tolower(static_cast<int>(character & 0xff)) == 'q' ? 0 : 1;  // lets q pass on to the hot keys
}

TEST_F(Input, KeysReachTheCurrentWindowWithTheirCharacterAndOtherwiseTheHotKeys) {
  gKeyboardScanMap.Build();
  C_Window* window = AddWindow(1, {0, 0, 300, 300});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  // Makes the window current without touching the box, which ends at 50, 50.
  Click(200, 200, 1000);
  window->SetKeyHook(RecordingKeyHook);
  struct Case {
    const char* what;
    uint32_t modifiers;
    bool caps, num;
    uint8_t scan;
    std::string seen;
  };
  // Keys without a character show up as a NUL in the middle of the text. Those strings are put
  // together with + because a conversion from a literal would stop at the NUL. Caps Lock flips the
  // shift state of the letter on 30 but not of the digit on 2, and Num Lock sets it for the keypad
  // key 71.
  const Case cases[] = {
      {"a", 0, false, false, 30, "286 a 0 1"},
      {"Shift+a", kModifierShift, false, false, 30, "286 A 1 1"},
      {"Caps Lock inverts shift for letters", 0, true, false, 30, "286 A 1 1"},
      {"Caps Lock and Shift", kModifierShift, true, false, 30, "286 a 0 1"},
      {"Caps Lock leaves digits", 0, true, false, 2, "258 1 0 1"},
      {"Num Lock shifts the keypad", 0, false, true, 71, std::string("327 ") + '\0' + " 1 1"},
      {"an extended key has 0x80", 0, false, false, 200, std::string("456 ") + '\0' + " 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetModifierState(c.modifiers);
    SetLockState(c.caps, c.num);
    gCalls.clear();
    Key(c.scan, 2000);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0], c.seen);
  }

  // Hot keys: the scan code with the shift state in the high byte.
  box->SetHotKey(static_cast<uint16_t>((1 << 8) | 16));  // Shift+Q
  struct HotCase {
    const char* what;
    uint32_t modifiers;
    bool caps;
    bool fires;
  };
  const HotCase hot[] = {
      {"q alone", 0, false, false},
      {"Shift+q", kModifierShift, false, true},
      {"Caps Lock stands for Shift", 0, true, true},
      {"Caps Lock and Shift cancel", kModifierShift, true, false},
  };
  for (const HotCase& c : hot) {
    SCOPED_TRACE(c.what);
    SetModifierState(c.modifiers);
    SetLockState(c.caps, false);
    box->events.clear();
    Key(16, 3000);
    // A hot key that fires leaves two events on its control; one that does not match leaves none.
    EXPECT_EQ(box->events.size(), c.fires ? 2u : 0u);
  }
  // This state outlives the test, and the threaded test at the end sends keys without the
  // fixture's reset.
  SetModifierState(0);
  SetLockState(false, false);
}

TEST_F(Input, AnExclusiveWindowStopsTheHotKeysOfTheWindowsBelow) {
  C_Window* below = AddWindow(1, {0, 0, 100, 100});
  BoxControl* box = AddBox(below, 5, {0, 0, 10, 10});
  box->SetHotKey(30);
  AddWindow(2, {200, 200, 300, 300}, C_TYPE_EXCLUSIVE);
  // Called directly with the bare scan code, without the 256 that a key hook sees. A return of 0
  // means that no hot key took the key.
  EXPECT_EQ(handler.CheckHotKeys(30, 'a', 0, 1), 0);
  EXPECT_TRUE(box->events.empty());
  // The window keeps its type C_TYPE_EXCLUSIVE. With its flags cleared and the window hidden, it
  // no longer blocks the key.
  windows.back()->SetFlags(0);
  handler.HideWindow(windows.back().get());
  EXPECT_EQ(handler.CheckHotKeys(30, 'a', 0, 1), 1);
}

TEST_F(Input, PrintScreenRequestsAShotAndOtherKeyUpsPassOn) {
  gScreenShotState.store(0);
  AddWindow(1, {0, 0, 100, 100});
  EXPECT_EQ(Key(30, 1000, true), 1) << "a key up goes to the default procedure";
  // The return of 0 marks the key as handled, and the request is left in gScreenShotState. That
  // variable is global, so the test sets it to 0 before and after.
  EXPECT_EQ(Key(183, 1000, true), 0);
  EXPECT_EQ(gScreenShotState.load(), 1);
  gScreenShotState.store(0);
}

TEST_F(Input, TheCursorIsTheControlsTheWindowsOrTheOverride) {
  const std::vector<uint32_t> pixels(4, 0xffffffff);
  // The cursors are registered first, each 2 x 2 from the same four pixels, so that
  // GetShownMenuCursor can report them by ID.
  for (int32_t id : {3, 4, 9}) SetMenuCursor(id, pixels, 2, 2, 0, 0);
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  window->ApplyKeyword(C_Window::FindKeyword("[CURSOR]"), KeywordValues{3}.values, nullptr, nullptr);
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  box->SetCursorID(4);
  struct Case {
    const char* what;
    int32_t overrideCursor, target;
    int x, y;
    int32_t shown;
  };
  // The target is compared with the IDs under the mouse, 5 for the control and 1 for the window.
  // Naming the window also covers its controls; a target that matches neither, like 77, leaves the
  // usual cursor.
  const Case cases[] = {
      {"over the control", 0, 0, 20, 20, 4},
      {"over the window", 0, 0, 150, 150, 3},
      {"the override names the control", 9, 5, 20, 20, 9},
      {"the override names the window: over the control", 9, 1, 20, 20, 9},
      {"the override names the window: over the window", 9, 1, 150, 150, 9},
      {"the override names something else", 9, 77, 150, 150, 3},
  };
  uint32_t time = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handler.SetCursorOverride(c.overrideCursor, c.target);
    // Each case starts over the window and clear of the box, so the second move always goes to a
    // new point and the cursor is chosen again under the new override.
    Send(WM_MOUSEMOVE, 199, 199, time += 10);
    Send(WM_MOUSEMOVE, c.x, c.y, time += 10);
    EXPECT_EQ(GetShownMenuCursor(), c.shown);
  }
  ClearMenuCursors();
}

TEST_F(Input, MouseOverIsSetAndClearedOnControlsThatAskForIt) {
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  // C_BIT_MOUSEOVER is what makes the control ask for this; the other tests' boxes go without it.
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50}, C_BIT_ENABLED | C_BIT_MOUSEOVER);
  Send(WM_MOUSEMOVE, 20, 20, 1000);
  EXPECT_EQ(box->GetMouseOver(), 1);
  EXPECT_EQ(handler.GetMouseOverControl(), box);
  EXPECT_EQ(handler.GetHotControl(), box);
  Send(WM_MOUSEMOVE, 150, 150, 1010);
  EXPECT_EQ(box->GetMouseOver(), 0);
  EXPECT_EQ(handler.GetMouseOverControl(), nullptr);
}

// Right clicks open pop-up menus: the control's own, the flights menu over the flights windows,
// and the window's; never after the mouse moved 3 pixels.
class RightClicks : public Input {
 protected:
  void SetUp() override {
    Input::SetUp();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    popups.Setup(&handler);
    gPopupMgr = &popups;
    // Menu 400 is given to the boxes, 401 to windows through their keyword, and 18712 belongs to
    // the flights windows. Item IDs are separate from menu IDs: the item of menu 400 is 401 as
    // well.
    for (int32_t id : {18712, 400, 401}) {
      auto* menu = new C_PopupMenu();
      menu->Setup(id, 0, &handler, 0, 0, 0, 0);
      menu->AddItem(id + 1, C_TYPE_NORMAL, "Item", 0);
      popups.AddMenu(menu);
    }
  }
  // Popups go first, while the handler they were set up with still has its windows. The globals
  // are cleared before the members they point to are destroyed.
  void TearDown() override {
    popups.Cleanup();
    gPopupMgr = nullptr;
    gFontList = nullptr;
    Input::TearDown();
  }
  // Returns 0 when no menu is open, which no menu here has as its ID.
  int32_t OpenID() { return popups.IsOpen() != 0 ? popups.GetOpenMenu()->GetID() : 0; }

  C_FontList fonts;
  C_PopupManager popups;
};

TEST_F(RightClicks, OpenTheMenuOfWhatWasClicked) {
  struct Case {
    const char* what;
    int32_t windowID;
    int downX, upX, upY;
    int32_t opened;
  };
  // Over the box each axis counts by itself: 2 pixels on both still open the menu, 3 on either one
  // do not. The press is at y 20, so an upY of 23 is 3 pixels down. For window 30305 the click
  // lands on the box with menu 400, yet the flights menu wins.
  const Case cases[] = {
      {"the control's menu", 1, 20, 20, 20, 400},
      {"moved 2 pixels", 1, 20, 22, 22, 400},
      {"moved 3 pixels across", 1, 20, 23, 20, 0},
      {"moved 3 pixels down", 1, 20, 20, 23, 0},
      {"the window's own menu over empty space", 1, 150, 150, 150, 401},
      {"the tactical flights window", 30305, 20, 20, 20, 18712},
      {"the campaign flights window", 6100, 150, 150, 150, 18712},
  };
  uint32_t time = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, because the window's ID decides whether the flights menu applies.
    C_Window* window = AddWindow(c.windowID, {0, 0, 200, 200});
    window->ApplyKeyword(C_Window::FindKeyword("[OPENMENU]"), KeywordValues{401}.values, nullptr, nullptr);
    BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
    box->SetMenu(400);
    Send(WM_RBUTTONDOWN, c.downX, 20, time += 1000);
    Send(WM_RBUTTONUP, c.upX, c.upY, time += 10);
    EXPECT_EQ(OpenID(), c.opened);
    if (c.opened == 400) {
      EXPECT_EQ(popups.GetControl(), box);
    }
    // The menu closes while its control still exists, and the window leaves the handler before
    // pop_back destroys it.
    popups.CloseMenu();
    handler.RemoveWindow(window);
    windows.pop_back();
  }
}

TEST_F(RightClicks, AClickElsewhereClosesTheMenuAndARemovedControlTakesItsMenuAlong) {
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  box->SetMenu(400);
  Send(WM_RBUTTONDOWN, 20, 20, 1000);
  Send(WM_RBUTTONUP, 20, 20, 1010);
  ASSERT_EQ(OpenID(), 400);
  Click(150, 150, 2000);
  EXPECT_EQ(OpenID(), 0) << "a press in another window closes it";

  Send(WM_RBUTTONDOWN, 20, 20, 3000);
  Send(WM_RBUTTONUP, 20, 20, 3010);
  ASSERT_EQ(OpenID(), 400);
  // The open menu remembers the control it was opened for, as GetControl shows, so it must not
  // stay open once that control is gone.
  window->RemoveControl(5);
  EXPECT_EQ(OpenID(), 0);
}

TEST_F(RightClicks, ChoosingAnItemOfTheOpenMenuWithTheMouse) {
  // Static so that the lambda can reach it without a capture and still serve as a plain callback.
  // It keeps its content between runs, hence the clear.
  static std::vector<int32_t> chosen;
  chosen.clear();
  C_PopupMenu* menu = popups.FindMenu(400);
  menu->AddItem(500, C_TYPE_NORMAL, "Second", 0);
  menu->SetItemCallback(500, [](int32_t id, int16_t event, C_PopupMenu*) {
    if (event == C_TYPE_LMOUSEUP) chosen.push_back(id);
  });
  C_Window* window = AddWindow(1, {0, 0, 200, 200});
  BoxControl* box = AddBox(window, 5, {10, 10, 50, 50});
  box->SetMenu(400);
  Send(WM_RBUTTONDOWN, 100, 100, 1000);
  Send(WM_RBUTTONUP, 100, 100, 1010);
  ASSERT_EQ(OpenID(), 0) << "no control there and the window has no menu";
  Send(WM_RBUTTONDOWN, 30, 30, 2000);
  Send(WM_RBUTTONUP, 30, 30, 2010);
  ASSERT_EQ(OpenID(), 400);
  const C_Window* open = menu->GetMenuWindow();
  // The release at 30, 30 puts the menu 20 pixels to its left and 5 above it.
  EXPECT_EQ(open->GetX(), 10);
  EXPECT_EQ(open->GetY(), 25);
  // The second row: y = 6 x 1 + 5 inside the menu's window.
  const int rowY = open->GetY() + kTestFontHeight + 5 + 2;
  Send(WM_MOUSEMOVE, open->GetX() + 30, rowY, 3000);
  EXPECT_EQ(menu->GetHover(), 1);
  Click(open->GetX() + 30, rowY, 3100);
  EXPECT_EQ(chosen, (std::vector<int32_t>{500}));
  EXPECT_EQ(OpenID(), 400) << "a menu closes only through its callbacks";
}

}  // namespace

namespace {

// The campaign thread's screen notifications change the window list while the main thread
// handles input: the input's walks of the list hold the handler's lock.
TEST(InputWhileTheListChanges, HotKeysAndHitsWalkTheListUnderTheLock) {
  SetMainThread();
  WindowOptions options;
  options.visible = false;
  std::unique_ptr<Window> game = Window::Create(options, InputProc);
  C_Handler handler;
  handler.Setup(game.get(), nullptr);
  handler.SetScreenRect({0, 0, 800, 600});
  gInput = &handler;
  std::vector<std::unique_ptr<C_Window>> windows;
  for (int32_t id = 1; id <= 8; ++id) {
    auto window = std::make_unique<C_Window>();
    window->Setup(id, 0, 100, 100);
    // The vector owns these windows and the notifier adds the same ones back after each removal,
    // so taking one out must not delete it.
    window->SetFlagBitOff(C_BIT_REMOVE);
    handler.AddWindow(window.get(), C_BIT_ENABLED);
    windows.push_back(std::move(window));
  }
  std::atomic<bool> stop{false};
  std::thread notifier([&] {
    // The flag is read only between rounds, so each removal is followed by its addition and all
    // eight windows are back in the list when the thread ends. At most one is out at a time.
    for (int round = 0; round < 2000 && !stop.load(); ++round) {
      C_Window* window = windows[static_cast<size_t>(round % 8)].get();
      handler.RemoveWindow(window);
      handler.AddWindow(window, C_BIT_ENABLED);
    }
  });
  for (uint32_t i = 0; i < 2000; ++i) {
    // Each pass makes the handler search the list twice, once for the window under the mouse and
    // once for the key. The loop checks nothing itself; the test relies on both threads getting
    // through and on the count afterwards.
    DispatchMessage(WindowMessage{game.get(), WM_MOUSEMOVE, 0, PointLParam(static_cast<int>(i % 90), 50), 1000 + i});
    DispatchMessage(WindowMessage{game.get(), WM_KEYDOWN, 'A', KeyLParam(30, 1, false, false), 1000 + i});
  }
  stop.store(true);
  // Joined before the list is read, since the count below is taken when no other thread can change
  // it.
  notifier.join();
  EXPECT_EQ(handler.Windows().size(), 8u);
  // The game window was declared before the handler and is destroyed after it, so its last
  // messages must no longer find the handler.
  gInput = nullptr;
  handler.Cleanup();
}

}  // namespace

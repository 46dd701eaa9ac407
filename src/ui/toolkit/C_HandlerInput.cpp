// The handler's message procedure: the game window's mouse and keyboard messages become the
// controls' events (the C_TYPE_ codes, through Process), with hover, help tips, presses, drags,
// double clicks, the button repeat of the control tick, the wheel, keyboard focus and hot keys.
//
// Everything here runs on the main thread. Walks of the window list take the handler's lock: the
// campaign thread's screen notifications may change the list meanwhile.
#include <cstdlib>

#include "app/KeyboardScanMap.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/desktop/InputState.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_ScrollBar.h"
#include "ui/toolkit/C_Window.h"

using namespace platform;

namespace {

// Keeps the press, drag, hover and focus state that ties separate messages together. WindowProc
// stores the message time, and input blocking, double clicks and the button repeat are measured
// against it. A press activates the window under the mouse and runs HitTest, which fills press_; a
// later move may copy press_ into drag_, and the release works from both to choose what Process
// receives. Keys go to the current window first and reach the hot keys only when it declines them.
constexpr uint32_t kHoldDelay = 250;        // a press held this long repeats
constexpr uint32_t kPrintScreenKey = 44;    // virtual key
constexpr uint32_t kPrintScreenScan = 0xb7;
constexpr int32_t kMenuMoveLimit = 3;       // a right click moved this far opens no menu
constexpr int32_t kFlightsMenu = 18712;
constexpr int32_t kTacticalFlightsWindow = 30305, kCampaignFlightsWindow = 6100;
constexpr uint32_t kIdleMessage = 6025;

// Holds the handler's lock for a scope. The lock has to be re-entrant: OnMouseMove keeps one of
// these while UpdateTip leads to SetTipControl and HideHelpTip, which both enter it again.
class Lock {
 public:
  explicit Lock(C_Handler* handler) : handler_(handler) { handler_->EnterCritical(); }
  ~Lock() { handler_->LeaveCritical(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  C_Handler* handler_;
};

// The cast to 16 bits keeps the sign, so 0xfffe becomes -2. Coordinates left of or above the
// origin and backward wheel turns depend on it.
int32_t LowWord(intptr_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xffff); }
int32_t HighWord(intptr_t value) { return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xffff); }

bool IsLetterScan(uint32_t scan) {
  return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50);
}
// A scan code that OnKey has marked as extended with 0x80 falls outside these ranges, so NumLock
// does not change those keys.
bool IsKeypadScan(uint32_t scan) {
  return (scan >= 71 && scan <= 73) || (scan >= 75 && scan <= 77) || (scan >= 79 && scan <= 83);
}

void LoseFocus(C_Window* window) {
  if (window != nullptr) window->DeactivateCurrentControl();
}

}  // namespace

intptr_t C_Handler::WindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  currentMessage_ = message;
  messageTime_ = GetMessageTime();
  const int32_t x = LowWord(lParam), y = HighWord(lParam);
  switch (message) {
    case WM_MOVE:
      return OnMove(window);
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKey(wParam, lParam);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      if (wParam != kPrintScreenKey) return 1;
      gScreenShotState.store(1);
      const auto scan = static_cast<uint32_t>(kPrintScreenScan);
      // Rebuilds the scan code inside lParam: bits 16 to 23 become 0xb7 & 0x7f = 0x37 and bit 24
      // is set. OnKey reads 0x37, adds 0x80 for bit 24 and gets 0xb7 again.
      const intptr_t withScan = static_cast<intptr_t>((static_cast<uint32_t>(lParam) & 0xff00ffffu) |
                                                      ((scan & 0x7f) << 16) | (1u << 24));
      OnKey(wParam, withScan);
      return 0;
    }
    case WM_MOUSEMOVE: OnMouseMove(x, y); return 0;
    case WM_LBUTTONDOWN: OnLeftDown(x, y); return 0;
    case WM_LBUTTONUP: OnLeftUp(x, y); return 0;
    case WM_RBUTTONDOWN: OnRightDown(x, y); return 0;
    case WM_RBUTTONUP: OnRightUp(x, y); return 0;
    case WM_MBUTTONDOWN: OnMiddleDown(x, y); return 0;
    case WM_MOUSEWHEEL: OnWheel(wParam, x, y); return 0;
    case kIdleMessage:
      return 0;
    case ToolkitMessage::kControlTick:
      OnControlTick();
      return 1;
    default:
      return 1;
  }
}

// The signed difference still works when the millisecond clock wraps. With a block until 5200, a
// message of 5000 gives -200 and is dropped; one of 5200 gives 0 and passes.
bool C_Handler::IsInputBlocked() const { return static_cast<int32_t>(messageTime_ - inputBlockTime_) < 0; }

intptr_t C_Handler::OnMove(WindowHandle window) {
  if (IsFullScreen()) return 1;
  if (window != nullptr && front_ != nullptr) {
    const Rect client = window->ClientRectOnScreen();
    front_->SetFrontRect(&client);
    window->Invalidate();
  }
  return 1;
}

void C_Handler::OnPaint() {
  // The queue's paint message has no region left to validate once it is taken.
  if (front_ == back_ || back_ == nullptr) return;
  Lock lock(this);
  rectCount_ = 0;
  RefreshRect(screen_);
}

bool C_Handler::HookAllows(C_Base* control, int32_t x, int32_t y, C_Window* window, int32_t event) {
  return mouseHook_ == nullptr || mouseHook_(control, x, y, window, event) != 0;
}

// The window must not be null. One that is already current gets no second Activate. The menu is
// closed after the lock is released, and a press inside a popup leaves it open.
void C_Handler::ActivateWindow(C_Window* window, bool closePopup) {
  {
    Lock lock(this);
    if (currentWindow_ != window) {
      if (currentWindow_ != nullptr) currentWindow_->Deactivate();
      window->Activate();
    }
    currentWindow_ = window;
  }
  if (closePopup && gPopupMgr != nullptr && gPopupMgr->IsOpen() && !window->IsPopup()) gPopupMgr->CloseMenu();
}

// With the mouse at x 150, the window at 100 and the control at 20 the result is 30. A control
// without C_BIT_ABSOLUTE lies in a client area, so a client left edge of 5 makes it 25.
void C_Handler::SetRelativeMouse(C_Base* control, C_Window* window, int32_t x, int32_t y) {
  int32_t rx = x - window->GetX() - control->GetX();
  int32_t ry = y - window->GetY() - control->GetY();
  if ((control->GetFlags() & C_BIT_ABSOLUTE) == 0) {
    const Rect* client = window->ClientRect(control->GetClient());
    if (client != nullptr) {
      rx -= client->left;
      ry -= client->top;
    }
  }
  control->SetRelXY(rx, ry);
}

// A control without a cursor of its own falls back to the window's. The override counts only when
// its target is the control, its parent or, in the fallback, the window. A result of 0 changes
// nothing.
void C_Handler::ShowCursorFor(C_Base* control, C_Window* window) {
  int32_t cursor = 0;
  if (control != nullptr && control->GetCursorID() != 0) {
    const bool overridden = overrideCursor_ != 0 && (overrideTarget_ == control->GetID() ||
                                                     (control->GetParent() != nullptr &&
                                                      overrideTarget_ == control->GetParent()->GetID()));
    cursor = overridden ? overrideCursor_ : control->GetCursorID();
  } else if (window != nullptr) {
    cursor = overrideCursor_ != 0 && overrideTarget_ == window->GetID() ? overrideCursor_ : window->GetCursorID();
  }
  if (cursor > 0) ShowMenuCursor(cursor);
}

void C_Handler::UpdateTip(C_Base* hot, int32_t x, int32_t y) {
  if (hot == tipControl_) return;
  SetTipControl(hot, x, y);
}

void C_Handler::OnMouseMove(int32_t x, int32_t y) {
  if (IsInputBlocked()) {
    HideHelpTip(true);
    return;
  }
  C_Window* window = nullptr;
  {
    // A window leaving the list from another thread clears the hover, press and drag records
    // (ForgetWindow) under the lock: the move reads and follows them under it too.
    Lock lock(this);
    if (lastReleaseEvent_ != 0 && messageTime_ - lastReleaseTime_ > doubleClickTime_) lastReleaseEvent_ = 0;
    window = GetWindowAt(x, y);
    if (window == nullptr) {
      if (mouseOverControl_ != nullptr && (mouseOverControl_->GetFlags() & C_BIT_MOUSEOVER) != 0) {
        mouseOverControl_->SetMouseOver(0);
        mouseOverControl_->Refresh();
      }
      return;
    }
    // A drag begins with the first move after a left press, not with the press itself. HitTest for
    // a release or another button stores a different event code, and then moves start no drag.
    if (!IsDragging() && (press_.control != nullptr || press_.window != nullptr) && press_.event == C_TYPE_LMOUSEDOWN) {
      StartDrag();
    }
    if (IsDragging()) {
      Drag(x, y, window);
      hotControl_ = nullptr;
      C_Base* dragged = drag_.control;
      if (dragged != nullptr && dragged->GetDragCursorID() > 0) {
        ShowMenuCursor(dragged->GetDragCursorID());
      } else if (dragged != nullptr && dragged->GetCursorID() > 0) {
        ShowMenuCursor(dragged->GetCursorID());
      } else if (window->GetCursorID() > 0) {
        ShowMenuCursor(window->GetCursorID());
      }
    } else if (heldButton_ != 0 && press_.control != nullptr && press_.window != nullptr) {
      // While a button is held on a control that is not being dragged, only its relative mouse
      // position is updated. Hover stays frozen, and the null hot control removes the tip.
      SetRelativeMouse(press_.control, press_.window, x, y);
      hotControl_ = nullptr;
    } else {
      C_Base* over = window->MouseOverControl(x - window->GetX(), y - window->GetY(), mouseOverControl_);
      if (mouseOverControl_ != over) {
        if (mouseOverControl_ != nullptr && (mouseOverControl_->GetFlags() & C_BIT_MOUSEOVER) != 0) {
          mouseOverControl_->SetMouseOver(0);
          mouseOverControl_->Refresh();
        }
        if (over != nullptr && (over->GetFlags() & C_BIT_MOUSEOVER) != 0) {
          over->SetMouseOver(1);
          over->Refresh();
        }
      }
      mouseOverControl_ = over;
      hotControl_ = over;
      ShowCursorFor(over, window);
    }
    UpdateTip(hotControl_, x, y);
  }
  if (mouseHook_ != nullptr) mouseHook_(nullptr, x, y, window, C_TYPE_MOUSEMOVE);
}

// Overwrites press_, so a caller that needs the earlier press must copy it first. A hit on the
// window's drag bar returns 0 but leaves the window in press_, which is what lets StartDrag move
// it; elsewhere off the controls both pointers are null.
int C_Handler::HitTest(int32_t x, int32_t y, C_Window* window, int16_t event) {
  // The controls' timers move them (a slider's knob) under this lock on the control thread.
  Lock lock(this);
  int32_t hitID = 0;
  const bool firstOnly = event >= C_TYPE_WHEELUP && event <= C_TYPE_MMOUSEDOWN;
  C_Base* hit = window->GetControlAt(x - window->GetX(), y - window->GetY(), &hitID, firstOnly);
  press_.control = hit;
  press_.itemID = hitID;
  press_.event = event;
  press_.mouseX = x;
  press_.mouseY = y;
  if (hit != nullptr) {
    press_.window = window;
    hit->GetItemXY(hitID, &press_.itemX, &press_.itemY);
    return 1;
  }
  const bool onDragBar = (window->GetFlags() & C_BIT_DRAGABLE) != 0 && x >= window->GetX() &&
                         x <= window->GetX() + window->GetW() && y >= window->GetY() &&
                         y <= window->GetY() + window->GetDragHeight();
  if (onDragBar) {
    press_.window = window;
    press_.itemX = window->GetX();
    press_.itemY = window->GetY();
  } else {
    press_.window = nullptr;
  }
  return 0;
}

// The control is asked first. One that refuses the drag also keeps its window from being dragged,
// because the window branch runs only when no control was pressed.
void C_Handler::StartDrag() {
  if (press_.control != nullptr) {
    if (press_.control->Dragable(press_.itemID) != 0) drag_ = press_;
  } else if (press_.window != nullptr && (press_.window->GetFlags() & C_BIT_DRAGABLE) != 0) {
    drag_ = press_;
  }
}

void C_Handler::Drag(int32_t x, int32_t y, C_Window* window) {
  if (drag_.control != nullptr) {
    if (drag_.control->Drag(&drag_, x, y, window) != 0 && drag_.window != nullptr) drag_.window->RefreshWindow();
  } else if (drag_.window != nullptr) {
    drag_.window->Drag(&drag_, x, y, window);
  }
}

int C_Handler::Drop(int32_t x, int32_t y, C_Window* window) {
  int answer = 0;
  if (drag_.control != nullptr) answer = drag_.control->Drop(&drag_, x, y, window);
  drag_.Clear();
  return answer;
}

void C_Handler::ClearPress() {
  press_.Clear();
  heldButton_ = 0;
}

void C_Handler::ClearPendingWindow() { press_.window = nullptr; }

// Has to run before a control goes away, because the handler keeps pointers to it in its hover,
// tip, press and drag records. The menu is closed outside the lock.
void C_Handler::ForgetControl(C_Base* control) {
  if (control == nullptr) return;
  {
    Lock lock(this);
    if (mouseOverControl_ == control) {
      control->Refresh();
      mouseOverControl_ = nullptr;
    }
    if (hotControl_ == control) hotControl_ = nullptr;
    if (tipControl_ == control) tipControl_ = nullptr;
    if (lastPressed_ == control) lastPressed_ = nullptr;
    if (press_.control == control) press_.Clear();
    if (drag_.control == control) drag_.Clear();
  }
  if (gPopupMgr != nullptr && gPopupMgr->IsOpen() && gPopupMgr->GetControl() == control) gPopupMgr->CloseMenu();
}

void C_Handler::OnLeftDown(int32_t x, int32_t y) {
  HideHelpTip(true);
  if (IsInputBlocked()) return;
  heldButton_ = C_TYPE_LMOUSEDOWN;
  pressTick_ = messageTime_;
  C_Window* window = GetWindowAt(x, y);
  if (window == nullptr) return;
  ActivateWindow(window, true);
  if (IsDragging()) Drop(x, y, window);
  if (HitTest(x, y, window, C_TYPE_LMOUSEDOWN) != 0) {
    if (HookAllows(press_.control, x, y, window, C_TYPE_LMOUSEDOWN)) {
      window->SetControl(press_.control->GetID());
      WindowToFront(window);
      press_.control->Process(press_.itemID, C_TYPE_LMOUSEDOWN);
    }
    lastPressed_ = press_.control;
  } else {
    LoseFocus(window);
    if (HookAllows(nullptr, x, y, window, C_TYPE_LMOUSEDOWN)) WindowToFront(window);
  }
}

// A second release of the same button counts when it comes in less than doubleClickTime_. The
// record is renewed each time: with a limit of 500, first releases at 1000, 1300 and 1700 give
// false, true and true.
bool C_Handler::NoteRelease(int32_t event) {
  const bool doubleClick = lastReleaseEvent_ == event && messageTime_ - lastReleaseTime_ < doubleClickTime_;
  lastReleaseEvent_ = event;
  lastReleaseTime_ = messageTime_;
  return doubleClick;
}

void C_Handler::OnLeftUp(int32_t x, int32_t y) {
  if (IsInputBlocked()) return;
  heldButton_ = 0;
  C_Window* window = GetWindowAt(x, y);
  if (window == nullptr) return;
  const bool doubleClick = NoteRelease(C_TYPE_LMOUSEUP);
  int16_t event = C_TYPE_LMOUSEUP;
  if (IsDragging()) {
    Drop(x, y, window);
    event = C_TYPE_DROP;
  }
  // HitTest is about to replace press_, and the release counts as a click only when both name the
  // same control.
  C_Base* pressed = press_.control;
  HitTest(x, y, window, event);
  if (pressed != nullptr && press_.control == pressed) {
    if (HookAllows(pressed, x, y, window, event)) {
      SetRelativeMouse(pressed, window, x, y);
      pressed->Process(press_.itemID, event);
      if (doubleClick) pressed->Process(press_.itemID, C_TYPE_LMOUSEDBLCLK);
    }
    press_.control = nullptr;
    press_.window = nullptr;
  } else {
    bool slider = false;
    // A slider must learn of the release even when the mouse has left it, and gets its own ID as
    // the item. A button released elsewhere receives a move event and no release.
    if (pressed != nullptr && pressed->GetClassCode() == C_CLASS_SLIDER) {
      pressed->Process(pressed->GetID(), event);
      slider = true;
    } else if (pressed != nullptr && pressed->GetClassCode() == C_CLASS_BUTTON) {
      pressed->Process(0, C_TYPE_MOUSEMOVE);
    }
    if (!slider) {
      OnMouseMove(x, y);
      LoseFocus(window);
      if (HookAllows(nullptr, x, y, window, event)) WindowToFront(window);
      const bool outside = x < window->GetX() || x > window->GetX() + window->GetW() || y < window->GetY() ||
                           y > window->GetY() + window->GetH();
      if (outside && window->GetOwner() != nullptr) window->GetOwner()->CloseWindow();
      press_.window = nullptr;
    }
  }
  {
    // As for a move: the controls under the mouse are read under the lock.
    Lock lock(this);
    if (C_Window* under = GetWindowAt(x, y)) {
      UpdateTip(under->MouseOverControl(x - under->GetX(), y - under->GetY(), mouseOverControl_), x, y);
    }
  }
  lastPressed_ = nullptr;
}

// Sets no heldButton_, so a right press starts no repeat, and leaves an open menu alone. A press
// that hits no control does not raise the window, unlike a left one.
void C_Handler::OnRightDown(int32_t x, int32_t y) {
  HideHelpTip(true);
  if (IsInputBlocked()) return;
  C_Window* window = GetWindowAt(x, y);
  if (window == nullptr) return;
  ActivateWindow(window, false);
  if (IsDragging()) Drop(x, y, window);
  if (HitTest(x, y, window, C_TYPE_RMOUSEDOWN) != 0) {
    if (HookAllows(press_.control, x, y, window, C_TYPE_RMOUSEDOWN)) {
      window->SetControl(press_.control->GetID());
      WindowToFront(window);
      press_.control->Process(press_.itemID, C_TYPE_RMOUSEDOWN);
    }
  } else {
    LoseFocus(window);
    if (mouseHook_ != nullptr) mouseHook_(nullptr, x, y, window, C_TYPE_RMOUSEDOWN);
    press_.window = nullptr;
  }
}

// Works from the press_ of the button down, without a new HitTest. The order of the cases matters:
// a drag ends first, and the two flights windows open their fixed menu before the pressed control
// is considered.
void C_Handler::OnRightUp(int32_t x, int32_t y) {
  if (IsInputBlocked()) return;
  const bool doubleClick = NoteRelease(C_TYPE_RMOUSEUP);
  heldButton_ = 0;
  C_Window* window = GetWindowAt(x, y);
  if (window == nullptr) return;
  if (IsDragging()) {
    Drop(x, y, window);
  } else if (window->GetID() == kTacticalFlightsWindow || window->GetID() == kCampaignFlightsWindow) {
    if (gPopupMgr != nullptr) gPopupMgr->OpenMenu(kFlightsMenu, x, y, press_.control);
  } else if (C_Base* pressed = press_.control) {
    const bool inPopup = press_.window != nullptr && press_.window->IsPopup();
    if (HookAllows(pressed, x, y, window, C_TYPE_RMOUSEUP)) {
      // In a popup the release itself is delivered, and clearing press_.control then stops a
      // second menu from opening below. Elsewhere only a double click sends an event.
      if (inPopup) {
        pressed->Process(press_.itemID, C_TYPE_RMOUSEUP);
        if (doubleClick) pressed->Process(press_.itemID, C_TYPE_RMOUSEDBLCLK);
        press_.control = nullptr;
      } else if (doubleClick) {
        pressed->Process(press_.itemID, C_TYPE_RMOUSEDBLCLK);
      }
    }
    // Both axes must stay under 3 pixels: a press at (100, 100) released at (102, 98) opens the
    // menu, at (103, 100) it does not.
    const bool stayed = std::abs(x - press_.mouseX) < kMenuMoveLimit && std::abs(y - press_.mouseY) < kMenuMoveLimit;
    // Process may have led to ForgetControl; press_.control is then null and the local pointer
    // must not be used.
    if (press_.control != nullptr && stayed && gPopupMgr != nullptr) {
      gPopupMgr->OpenMenu(pressed->GetMenu(), x, y, pressed);
    }
  } else {
    LoseFocus(window);
    if (mouseHook_ != nullptr) mouseHook_(nullptr, x, y, window, C_TYPE_RMOUSEUP);
    if (gPopupMgr != nullptr) gPopupMgr->OpenWindowMenu(window, x, y);
  }
  if (C_Window* under = GetWindowAt(x, y)) {
    UpdateTip(under->MouseOverControl(x - under->GetX(), y - under->GetY(), mouseOverControl_), x, y);
  }
}

void C_Handler::OnMiddleDown(int32_t x, int32_t y) {
  HideHelpTip(true);
  if (IsInputBlocked()) return;
  heldButton_ = C_TYPE_MMOUSEDOWN;
  pressTick_ = messageTime_;
  C_Window* window = GetWindowAt(x, y);
  if (window == nullptr) return;
  ActivateWindow(window, true);
  if (HitTest(x, y, window, C_TYPE_MMOUSEDOWN) != 0) {
    if (HookAllows(press_.control, x, y, window, C_TYPE_MMOUSEDOWN)) {
      window->SetControl(press_.control->GetID());
      WindowToFront(window);
      press_.control->Process(press_.itemID, C_TYPE_MMOUSEDOWN);
    }
    lastPressed_ = press_.control;
  } else {
    LoseFocus(window);
    if (HookAllows(nullptr, x, y, window, C_TYPE_MMOUSEDOWN)) WindowToFront(window);
  }
}

bool C_Handler::ScrollByWheel(C_ScrollBar* bar, int16_t event, int32_t lines) {
  if (bar == nullptr) return false;
  bar->WheelScroll(event, lines);
  return true;
}

void C_Handler::OnWheel(uintptr_t wParam, int32_t x, int32_t y) {
  HideHelpTip(true);
  if (IsInputBlocked()) return;
  const int32_t turn = HighWord(static_cast<intptr_t>(wParam));
  if (turn == 0) return;
  const int16_t event = turn > 0 ? C_TYPE_WHEELUP : C_TYPE_WHEELDOWN;
  // Wheel messages carry screen coordinates, unlike the other mouse messages. With the client area
  // at x 200, 350 becomes 150.
  if (appWindow_ != nullptr) {
    const Rect client = appWindow_->ClientRectOnScreen();
    x -= client.left;
    y -= client.top;
  }
  C_Window* window = GetWindowAt(x, y);
  if (window == nullptr) return;
  ActivateWindow(window, true);

  C_ScrollBar* bar = nullptr;
  {
    Lock lock(this);
    for (C_Window* over = GetNextWindowAt(x, y, nullptr); over != nullptr; over = GetNextWindowAt(x, y, over)) {
      for (int32_t n = over->GetClientAt(x, y, 0); n >= 0; n = over->GetClientAt(x, y, n + 1)) {
        // No early exit: the last bar found among the overlapping windows and clients wins, and it
        // is used below only if it belongs to the current window.
        if (C_ScrollBar* offered = over->GetClientScrollBar(n)) bar = offered;
      }
    }
  }
  if (bar != nullptr && bar->GetParent() == currentWindow_) {
    ScrollByWheel(bar, event, wheelLines_);
  } else if (HitTest(x, y, window, event) != 0) {
    C_Base* hit = press_.control;
    C_Window* owner = hit->GetParent() != nullptr ? hit->GetParent() : window;
    C_ScrollBar* first = nullptr;
    for (int32_t n = 0; n < C_Window::WIN_MAX_CLIENTS && first == nullptr; ++n) first = owner->GetClientScrollBar(n);
    if (!ScrollByWheel(first, event, wheelLines_) && HookAllows(hit, x, y, window, event)) {
      window->SetControl(hit->GetID());
      WindowToFront(window);
      hit->Process(press_.itemID, event);
    }
  } else if (HookAllows(nullptr, x, y, window, event)) {
    LoseFocus(window);
    WindowToFront(window);
  }
  // Scrolling can move other controls under a resting mouse, so hover is worked out again, with
  // the converted coordinates.
  OnMouseMove(x, y);
}

void C_Handler::OnControlTick() {
  // Once a press is older than 250 ms, each tick sends one held event. repeatRunning_ keeps a tick
  // that arrives during Process from starting a second one.
  if (heldButton_ != 0 && messageTime_ - pressTick_ > kHoldDelay && press_.control != nullptr && !repeatRunning_) {
    repeatRunning_ = true;
    C_Base* pressed = press_.control;
    if (IsLeftButtonDown()) {
      pressed->Process(press_.itemID, C_TYPE_LMOUSEHELD);
    } else {
      // The button is up although no release was handled, so one is made up here and the repeat
      // ends.
      heldButton_ = 0;
      int16_t event = C_TYPE_LMOUSEUP;
      if (drag_.control != nullptr) {
        C_Window* at = drag_.control->GetParent();
        // Without a mouse position the drop uses the control's own place: a parent at 100 and a
        // control at 30 give 130.
        const int32_t dropX = (at != nullptr ? at->GetX() : 0) + drag_.control->GetX();
        const int32_t dropY = (at != nullptr ? at->GetY() : 0) + drag_.control->GetY();
        Drop(dropX, dropY, at);
        event = C_TYPE_DROP;
      }
      const int32_t item = press_.itemID;
      press_.control = nullptr;
      pressed->Process(item, event);
    }
    repeatRunning_ = false;
  }
  // Only state 2 opens the window; the 1 set on the key's release is not enough. Resetting to 0
  // makes it open once.
  if (gScreenShotState.load() == 2) {
    if (screenShotOpener_ != nullptr) {
      screenShotOpener_();
    } else {
      NotBuiltYet("OpenScreenshotWindow");
    }
    gScreenShotState.store(0);
  }
}

void C_Handler::OnKey(uintptr_t wParam, intptr_t lParam) {
  if (IsInputBlocked()) return;
  const uint32_t shift = GetModifierState() & 7;
  const auto bits = static_cast<uint32_t>(lParam);
  uint32_t scan = (bits >> 16) & 0xff;
  if ((bits & (1u << 24)) != 0) scan |= 0x80;
  uint32_t mapShift = shift;
  // Caps Lock inverts Shift for letters, so both together give the unshifted character. NumLock
  // only sets the bit, so Shift does not undo it.
  if (IsCapsLockOn() && IsLetterScan(scan)) mapShift ^= 1;
  if (IsNumLockOn() && IsKeypadScan(scan)) mapShift |= 1;
  const uint32_t character = gKeyboardScanMap.Character(static_cast<int>(scan), static_cast<int>(mapShift & 7));
  // For lParam 0x001e0001 with Shift and no lock keys, scan is 0x1e, repeat 1, key 0x11e and
  // shiftState 0x001e0001. The shift bits replace the low byte of lParam, so the repeat count is
  // passed separately.
  const uint32_t key = 0x100 | scan;
  const uint32_t wParamWithChar = (static_cast<uint32_t>(wParam) & ~0xffu) | character;
  const uint32_t shiftState = mapShift | (bits & 0xffffff00u);
  const uint32_t repeat = bits & 0xffff;
  C_Window* current = nullptr;
  {
    // Another thread's list change may make another window current meanwhile.
    Lock lock(this);
    current = currentWindow_;
  }
  // Runs without the lock. Zero means the window did not use the key; the hot keys then get the
  // bare scan code, without the 0x100 mark.
  if (current == nullptr || current->ProcessKey(key, wParamWithChar, shiftState, repeat) == 0) {
    CheckHotKeys(scan, character, mapShift, repeat);
  }
}

// Searches from the end of the window list to its start and stops at the first window that takes
// the key. A shown exclusive window ends the search even without a match; a hidden one is skipped.
int C_Handler::CheckHotKeys(uint32_t scan, uint32_t character, uint32_t shiftState, uint32_t repeat) {
  Lock lock(this);
  for (auto entry = windows_.rbegin(); entry != windows_.rend(); ++entry) {
    if (!Shown(*entry)) continue;
    if (entry->window->CheckHotKeys(scan, character, shiftState, repeat) != 0) return 1;
    if (entry->window->GetType() == C_TYPE_EXCLUSIVE) return 0;
  }
  return 0;
}

#pragma once
// The menus' one window manager. It keeps the menu windows in drawing order (the head is drawn
// first, at the bottom), the back surface everything is drawn into (16-bit, 1024 x 768 or
// 800 x 600), the lock "UI_Critical" and three threads:
//   control thread  every 80 ms: posts the control tick (6027) and runs the timer controls;
//   timer thread    every interval / time compression: posts the timer tick (1054);
//   output thread   every 80 ms, or at once when the control thread saw changes: draws the
//                   dirty parts of the shown windows into the back surface and copies the
//                   changed screen rectangles to the front surface.
//
// Locking: the window list, the screen rectangles, the user callbacks and everything drawing
// touches are guarded by "UI_Critical" (recursive). Shown windows hold a pointer to it so that
// their own changes take it too (C_Window::EnterCritical). Every thread-shared flag is atomic.
// Cleanup stops the threads before it deletes any window; it must not be called with the lock
// held (the output thread could not finish its pass).
//
// Cost: drawing happens only for dirty windows and only inside their pending rectangles; only
// changed screen rectangles are copied.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Rect.h"
#include "platform/Thread.h"
#include "platform/desktop/GameWindow.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_DragInfo.h"

class C_Base;
class C_ScrollBar;
class C_Window;
class ImageBuffer;
struct NamedCriticalSection;
namespace platform {
struct PowerStatus;
}

class C_Handler {
 public:
  using UserCallback = void (*)();
  // (control, x, y, window, event) -> non-zero to let the event through.
  using MouseHook = int (*)(C_Base* control, int32_t x, int32_t y, C_Window* window, int32_t event);

  static constexpr int kMaxScreenRects = 200;
  static constexpr uint32_t kOutputInterval = 80;
  static constexpr uint32_t kControlInterval = 80;
  // Handler flag bits: a window is dirty; screen rectangles wait to be copied.
  static constexpr uint32_t kWindowDirty = 0x1;
  static constexpr uint32_t kDrawPending = 0x2;
  static constexpr uint32_t kScreenRectsWaiting = 0x10000000;

  C_Handler();
  ~C_Handler();
  C_Handler(const C_Handler&) = delete;
  C_Handler& operator=(const C_Handler&) = delete;

  // ---- Life cycle (C_Handler.cpp) ----
  // Makes the back surface on the front surface's display device (the front surface serves as
  // back surface when none can be made), the lock, and starts the output and control threads.
  void Setup(platform::WindowHandle window, ImageBuffer* front);
  // Stops the control, output and timer threads, deletes the windows listed with C_BIT_REMOVE
  // (the others are let go), frees the back surface and the lock.
  void Cleanup();
  bool IsSetUp() const { return critical_ != nullptr; }

  // ---- Window list (C_Handler.cpp) ----
  // 1 when listed; 0 for a window listed already. Flags with C_BIT_ENABLED list it shown.
  int AddWindow(C_Window* window, uint32_t flags);
  int RemoveWindow(C_Window* window);
  // 0 when not listed or already shown (hidden).
  int ShowWindow(C_Window* window);
  int HideWindow(C_Window* window);
  void WindowToFront(C_Window* window);
  C_Window* FindWindow(int32_t id);
  uint32_t GetWindowFlags(int32_t id);
  void ShowGroup(int32_t group);
  void HideGroup(int32_t group);
  void HideSection(int32_t section);
  // The last shown window holding the point (edges included), a shown C_TYPE_EXCLUSIVE window
  // counting whatever the point; the head window when none does; null for an empty list.
  C_Window* GetWindowAt(int32_t x, int32_t y);
  // The next shown window after `after` (from the head for null) that holds the point.
  C_Window* GetNextWindowAt(int32_t x, int32_t y, C_Window* after);
  // The windows in drawing order.
  std::vector<C_Window*> Windows();
  C_Window* GetCurrentWindow() const { return currentWindow_; }
  void SetSection(int32_t section) { section_ = section; }
  int32_t GetSection() const { return section_; }

  // ---- Drawing (C_HandlerDraw.cpp) ----
  // The locked back surface, or null (also for a surface that is not 16-bit).
  UISurface* LockSurface();
  void UnlockSurface();
  // Screen rectangles to copy: a rectangle inside a stored one is dropped; the 201st collapses
  // the list to the whole screen.
  void AddScreenRect(const platform::Rect& rect);
  int ScreenRectCount() const { return rectCount_; }
  const platform::Rect& ScreenRectAt(int index) const { return screenRects_[static_cast<size_t>(index)]; }
  // Marks the screen rectangle dirty in every shown window it meets.
  void RefreshRect(const platform::Rect& rect);
  // Marks the window's screen rectangle dirty in every shown window below it.
  void RefreshUnder(C_Window* window);
  void ClipAgainstWindowsAbove(C_Window* window);
  void PropagateTranslucentRects();
  // Draws the dirty windows (output thread, under the lock); nothing until the handler is ready.
  void Update();
  // Copies the screen rectangles to the front surface (output thread, under the lock).
  void CopyToPrimary();
  void FillArea(UISurface* surface, uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);
  const platform::Rect& ScreenRect() const { return screen_; }
  // The screen's size for a handler that has no back surface (Setup gives the surface's).
  void SetScreenSize(int32_t w, int32_t h) { screen_ = {0, 0, w, h}; }

  // ---- Help tip and battery warning (C_HandlerOverlays.cpp) ----
  // The control the mouse rests on becomes the tip control: its help text shows after 1000 ms.
  void SetTipControl(C_Base* control, int32_t x, int32_t y);
  void DrawHelpTip();
  void HideHelpTip(bool forget);
  void DrawBatteryWarning();
  // The tip's box for a text of the width at the mouse, kept on the screen.
  static platform::Rect HelpTipBox(int32_t mouseX, int32_t mouseY, int32_t textWidth, int32_t fontHeight,
                                   int32_t screenWidth, int32_t screenHeight);

  // ---- User callbacks (C_Handler.cpp) ----
  // 1 when added; 0 for null or a function listed already.
  int AddUserCallback(UserCallback callback);
  // 1 when found and removed (with the timer thread held off meanwhile).
  int RemoveUserCallback(UserCallback callback);
  // Calls every listed function in order, under the lock; a function may add or remove
  // callbacks (a removed one is not called any more in this pass).
  void RunUserCallbacks();

  // ---- Threads and lock (C_HandlerThreads.cpp) ----
  void StartControlThread(uint32_t interval);
  void StartOutputThread();
  void StartTimerThread(uint32_t interval);
  void StopControlThread();
  void StopOutputThread();
  void StopTimerThread();
  // Holds the timer thread's next tick back until ResumeTimer (nests).
  void SuspendTimer();
  void ResumeTimer();
  void EnterCritical();
  void LeaveCritical();
  NamedCriticalSection* GetCritical() const { return critical_; }
  // The control thread's pass: timer controls of shown windows, and the output thread woken
  // when drawing is pending.
  void CheckTimers();
  // The timer thread's sleep between ticks.
  static uint32_t TimerTickInterval(uint32_t interval, int32_t compression, bool committed, int32_t maxRefresh);
  bool ControlThreadRunning() const { return control_.run.load() > 0; }
  bool OutputThreadRunning() const { return output_.run.load() > 0; }
  bool TimerThreadRunning() const { return timer_.run.load() > 0; }

  // ---- Input (C_HandlerInput.cpp) ----
  // The menus' handling of a game-window message: 1 when the caller is to pass it on to the
  // default procedure, 0 when it was handled. Reads the message's time and the keyboard and
  // mouse state through the platform (GetMessageTime, InputState.h). Main thread only.
  intptr_t WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
  // From the front window backwards over shown windows: 1 when one fired a hot key; a shown
  // exclusive window ends the search with 0.
  int CheckHotKeys(uint32_t scan, uint32_t character, uint32_t shiftState, uint32_t repeat);
  // Records the press (hit control and ID, event, mouse, item position); 1 on a control hit.
  int HitTest(int32_t x, int32_t y, C_Window* window, int16_t event);
  void StartDrag();
  void Drag(int32_t x, int32_t y, C_Window* window);
  // The dragged control's Drop, or 0 for a dragged window; the drag record is cleared.
  int Drop(int32_t x, int32_t y, C_Window* window);
  // The current message's time lies before the input-block time.
  bool IsInputBlocked() const;
  void ClearPress();
  // A control leaves its window: the handler keeps no pointer to it, and an open pop-up menu of
  // it is closed.
  void ForgetControl(C_Base* control);
  // Forgets the window a press waits on.
  void ClearPendingWindow();
  bool IsDragging() const { return drag_.control != nullptr || drag_.window != nullptr; }
  const C_DragInfo& GetPress() const { return press_; }
  const C_DragInfo& GetDragInfo() const { return drag_; }
  // Drops a drag in progress without dropping it anywhere.
  void CancelDrag() { drag_.Clear(); }
  // The control the mouse is over (buttons draw their mouse state for it).
  C_Base* GetMouseOverControl() const { return mouseOverControl_; }
  void SetMouseOverControl(C_Base* control) { mouseOverControl_ = control; }
  C_Base* GetHotControl() const { return hotControl_; }
  // The editor's tool cursor: shown instead of a control's or window's own over the window or
  // control with the target ID; cursor 0 removes the override.
  void SetCursorOverride(int32_t cursorID, int32_t targetID) {
    overrideCursor_ = cursorID;
    overrideTarget_ = targetID;
  }
  // Opens the screen-shot file window once a shot was captured (the screens register it).
  using ScreenShotOpener = void (*)();
  void SetScreenShotOpener(ScreenShotOpener opener) { screenShotOpener_ = opener; }
  // The menus' screen, for a handler without surfaces; Setup sets it from the back surface.
  void SetScreenRect(const platform::Rect& rect) { screen_ = rect; }

  // ---- State ----
  void SetReady(bool ready) { ready_.store(ready); }
  bool IsReady() const { return ready_.load(); }
  int GetInsertMode() const { return insertMode_; }
  void ToggleInsertMode() { insertMode_ ^= 1; }
  void SetInputBlockTime(uint32_t time) { inputBlockTime_ = time; }
  uint32_t GetInputBlockTime() const { return inputBlockTime_; }
  void SetMouseHook(MouseHook hook) { mouseHook_ = hook; }
  // A window was marked dirty.
  void SetWindowDirty() { flags_.fetch_or(kWindowDirty); }
  uint32_t GetFlags() const { return flags_.load(); }
  ImageBuffer* GetBackSurface() const { return back_; }
  ImageBuffer* GetFrontSurface() const { return front_; }
  platform::WindowHandle GetAppWindow() const { return appWindow_; }

 private:
  struct WindowEntry {
    C_Window* window = nullptr;
    uint32_t flags = 0;
  };
  struct ThreadState {
    std::atomic<int32_t> run{0};
    platform::Thread thread;
    platform::Event event;  // the wake-up of the control and output threads (auto-reset)
    uint32_t interval = 0;
  };

  std::list<WindowEntry>::iterator FindEntry(C_Window* window);
  bool Shown(const WindowEntry& entry) const;
  void Show(WindowEntry& entry);
  void Hide(WindowEntry& entry);
  void ForgetWindow(C_Window* window);
  void MarkDirtyIn(C_Window* window, const platform::Rect& screenRect);
  void DrawWindow(std::list<WindowEntry>::iterator entry, UISurface* surface);
  void ClearUncovered(UISurface& surface);
  void CaptureScreenShot(const UISurface& surface);
  bool IsFullScreen() const;

  // Message handling (C_HandlerInput.cpp).
  intptr_t OnMove(platform::WindowHandle window);
  void OnPaint();
  void OnKey(uintptr_t wParam, intptr_t lParam);
  void OnMouseMove(int32_t x, int32_t y);
  void OnLeftDown(int32_t x, int32_t y);
  void OnLeftUp(int32_t x, int32_t y);
  void OnRightDown(int32_t x, int32_t y);
  void OnRightUp(int32_t x, int32_t y);
  void OnMiddleDown(int32_t x, int32_t y);
  void OnWheel(uintptr_t wParam, int32_t x, int32_t y);
  void OnControlTick();
  void ActivateWindow(C_Window* window, bool closePopup);
  bool HookAllows(C_Base* control, int32_t x, int32_t y, C_Window* window, int32_t event);
  void SetRelativeMouse(C_Base* control, C_Window* window, int32_t x, int32_t y);
  void ShowCursorFor(C_Base* control, C_Window* window);
  void UpdateTip(C_Base* hot, int32_t x, int32_t y);
  // A double click of the release event: the last release was the same and recent.
  bool NoteRelease(int32_t event);
  // Scrolls the bar one wheel step in the direction; false without a bar.
  static bool ScrollByWheel(C_ScrollBar* bar, int16_t event, int32_t lines);
  void DrawBox(UISurface* surface, const platform::Rect& box, uint32_t fill, int32_t fontID, const char* text);

  void StartThread(ThreadState& state, const char* name, void (C_Handler::*loop)());
  void StopThread(ThreadState& state);
  void ControlLoop();
  void TimerLoop();
  void OutputLoop();
  // 0 when the display device can be used, 1 when it was lost.
  int TestDevice();
  void RestoreDisplay();

  // Window list and callbacks (under the lock).
  std::list<WindowEntry> windows_;
  // Where hidden windows were: cleared to black at the next update before the windows below are
  // drawn again, so that no hidden window's picture stays where nothing else is shown.
  std::vector<platform::Rect> uncovered_;
  std::vector<UserCallback> callbacks_;
  platform::WindowHandle appWindow_ = nullptr;

  // Surfaces.
  ImageBuffer* front_ = nullptr;
  ImageBuffer* back_ = nullptr;
  std::unique_ptr<ImageBuffer> ownBack_;
  UISurface locked_;
  platform::Rect screen_;

  // Threads.
  ThreadState control_, output_, timer_;
  NamedCriticalSection* critical_ = nullptr;
  std::mutex timerMutex_;
  std::condition_variable timerWake_;
  int timerSuspended_ = 0;
  int lastDeviceState_ = 0;

  int insertMode_ = 1;
  uint32_t inputBlockTime_ = 0;
  int32_t section_ = 0;

  // Help tip.
  C_Base* hotControl_ = nullptr;
  C_Base* tipControl_ = nullptr;
  uint32_t restTick_ = 0;
  std::string tipText_;
  int32_t tipMouseX_ = 0, tipMouseY_ = 0;
  bool tipShown_ = false;
  int32_t tipFont_ = 17;
  platform::Rect tipRect_;

  // Input state of the message handling.
  C_DragInfo press_, drag_;
  C_Window* currentWindow_ = nullptr;
  int32_t heldButton_ = 0;
  uint32_t pressTick_ = 0;
  int32_t lastReleaseEvent_ = 0;
  uint32_t lastReleaseTime_ = 0;
  uint32_t doubleClickTime_ = 500;
  C_Base* mouseOverControl_ = nullptr;
  int32_t wheelLines_ = 3;
  uint32_t currentMessage_ = 0;
  uint32_t messageTime_ = 0;
  MouseHook mouseHook_ = nullptr;
  C_Base* lastPressed_ = nullptr;
  bool repeatRunning_ = false;
  int32_t overrideCursor_ = 0, overrideTarget_ = 0;
  ScreenShotOpener screenShotOpener_ = nullptr;

  // Screen rectangles (under the lock).
  std::array<platform::Rect, kMaxScreenRects> screenRects_{};
  int rectCount_ = 0;

  std::atomic<uint32_t> flags_{0};
  std::atomic<bool> ready_{false};

  // Battery warning.
  std::string batteryText_;
  int batteryPrevious_ = 0, batteryCurrent_ = 0;
  uint32_t batteryPollTick_ = 0;
  platform::Rect batteryBox_;
};

// The menus' handler while the menus run; null otherwise.
extern C_Handler* gMainHandler;

// The handler's lock for a scope (none without a handler). It comes before the campaign's lock.
class C_HandlerLock {
 public:
  explicit C_HandlerLock(C_Handler* handler) : handler_(handler) {
    if (handler_ != nullptr) handler_->EnterCritical();
  }
  ~C_HandlerLock() {
    if (handler_ != nullptr) handler_->LeaveCritical();
  }
  C_HandlerLock(const C_HandlerLock&) = delete;
  C_HandlerLock& operator=(const C_HandlerLock&) = delete;

 private:
  C_Handler* const handler_;
};

// Screen shots: 0 idle, 1 requested (Print Screen), 2 captured into the buffer by the next
// Update. The menu start-up sizes the buffer to the back surface (16-bit pixels, row by row).
extern std::atomic<int> gScreenShotState;
extern std::vector<uint16_t> gScreenShotBuffer;

// Fills the rectangle (surface coordinates) with a 0x00BBGGRR colour.
void UI_FillRect(UISurface* surface, uint32_t colour, const platform::Rect& rect);

// The battery state: -1 failure or on battery without a warning, 0 on mains (or not reported),
// 2 low, 4 critical; the text of a warning (up to 128 characters), empty otherwise.
int GetBatteryStatus(std::string& text);
int BatteryStatusOf(const platform::PowerStatus& power, std::string& text);
// The system's wheel scroll lines.
int GetWheelScrollLines();

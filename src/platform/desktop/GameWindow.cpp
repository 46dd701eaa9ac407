/*
 * Gives windows a message queue and a procedure each, whether or not a real SDL window stands
 * behind them. Events taken from SDL update the input devices at once and are queued as messages;
 * GetMessage or PeekMessage hands these out, and DispatchMessage passes them to the window's
 * procedure. Other threads may post freely, while a message they send waits in the same queue
 * until the main thread has answered it. One mutex guards the queue and the set of live windows,
 * and it is released before procedures and hooks run, since they may use the queue themselves.
 */
#include "platform/desktop/GameWindow.h"

#include <signal.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Time.h"
#include "platform/desktop/Display.h"
#include "platform/desktop/InputDevices.h"
#include "platform/desktop/InputState.h"

namespace platform {
namespace {

// A null reply marks a posted message, which the loop returns to its caller; one with a reply is
// dispatched inside the loop and its result goes to the waiting sender.
struct QueuedMessage {
  WindowMessage message;
  std::shared_ptr<std::promise<intptr_t>> reply;  // set for a message sent from another thread
};

struct MainQueue {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<QueuedMessage> messages;
  // The live windows. A queued message holds a bare pointer, which is looked up here before it is
  // used.
  std::set<Window*> windows;
  std::thread::id mainThread;
  bool mainThreadSet = false;
  int quitCode = 0;
  // How many live windows have an SDL window; while it is 0 the loop does not poll SDL.
  int sdlWindows = 0;
  int cursorCount = 0;
  uint32_t dispatchTime = 0;  // main thread only
  uint32_t pumpState = 0;     // the window system's input state as the pump last saw it (main thread)
  int nextHook = 0;
  std::map<int, std::function<void()>> pumpHooks;
};

// Never destroyed: windows owned by program-wide objects may outlive every other static.
MainQueue& Queue() {
  static MainQueue* const queue = new MainQueue();
  return *queue;
}

// Compares the pointer without following it, so it may be asked about a window that is already
// destroyed.
bool IsLive(Window* window) {
  std::lock_guard lock(Queue().mutex);
  return Queue().windows.count(window) != 0;
}

void Push(QueuedMessage entry) {
  {
    std::lock_guard lock(Queue().mutex);
    Queue().messages.push_back(std::move(entry));
  }
  Queue().arrived.notify_one();
}

intptr_t MakeLParam(int low, int high) { return PointLParam(low, high); }

// A mouse point of the window's client area, in the pixels of what it shows.
intptr_t ContentLParam(const Window& window, int x, int y) {
  // x and y are this function's own copies, converted in place.
  window.ToContent(x, y);
  return PointLParam(x, y);
}

// SDL stamps events with its own milliseconds; the messages carry GetTickCount's.
uint32_t TickOfSdlEvent(uint32_t sdlTimestamp) {
  // An event stamped 4980 when SDL's clock says 5000 is 20 ms old, so it gets the current tick
  // less 20. A stamp ahead of the clock wraps to a huge age, which counts as 0.
  const uint32_t age = SDL_GetTicks() - sdlTimestamp;
  return GetTickCount() - (age < 0x80000000u ? age : 0);
}

// Null for an id whose window is gone, so late events of a destroyed window find no target.
Window* WindowOfSdl(uint32_t sdlId) {
  std::lock_guard lock(Queue().mutex);
  for (Window* window : Queue().windows) {
    if (window->HasSdlWindow() && SDL_GetWindowID(window->SdlWindow()) == sdlId) return window;
  }
  return nullptr;
}

// Kept apart from the modifier bits: a key event rebuilds those and carries this one over, and a
// mouse event does the reverse.
constexpr uint32_t kLeftButtonState = 0x400;

// Rounds towards minus infinity (points left of a letterbox map to negative pixels).
int FloorDiv(int64_t a, int64_t b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

void NoteSdlModifiers(uint16_t mod) {
  uint32_t state = Queue().pumpState & kLeftButtonState;
  if ((mod & KMOD_SHIFT) != 0) state |= kModifierShift;
  if ((mod & KMOD_CTRL) != 0) state |= kModifierControl;
  if ((mod & KMOD_ALT) != 0) state |= kModifierAlt;
  if ((mod & KMOD_CAPS) != 0) state |= 0x100;
  if ((mod & KMOD_NUM) != 0) state |= 0x200;
  Queue().pumpState = state;
}

void NoteSdlLeftButton(bool down) {
  Queue().pumpState = (Queue().pumpState & ~kLeftButtonState) | (down ? kLeftButtonState : 0);
}

// A message of an event the pump took, with the input state of that moment.
void PostFromPump(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t sdlTimestamp) {
  // The state is copied into the message, so a procedure sees the keys and button as they were at
  // the event, not as they are when the message is dispatched.
  WindowMessage entry{window, message, wParam, lParam, TickOfSdlEvent(sdlTimestamp), Queue().pumpState};
  Push(QueuedMessage{entry, nullptr});
}

// The input devices' view of the keyboard (no repeats, Num Lock from the key's modifier state),
// and the window's key message: 256/257, or 260/261 while Alt is held.
void DeliverSdlKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  SetNumLock((key.keysym.mod & KMOD_NUM) != 0);
  // SDL reports a modifier key's own press in the state only from the next event on.
  NoteSdlModifiers(static_cast<uint16_t>(key.keysym.mod));
  // 0 stands for a key without a scan code here: its modifiers are still noted, but neither the
  // devices nor the window hear of it.
  const uint8_t scanCode = ScanCodeOfSdlKey(key.keysym.scancode);
  // The devices get changes only, so auto-repeat is filtered out here, while the window's message
  // below is still posted for each repeat. This also comes before the window lookup, so a key
  // without a window still reaches them.
  if (key.repeat == 0 && scanCode != 0) DeliverKeyboardEvent(scanCode, down);
  if (scanCode == 0) return;
  Window* window = WindowOfSdl(key.windowID);
  if (window == nullptr) return;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const uint32_t message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  // The first flag says that the key was down before, which holds for a release and for a repeat;
  // the second marks a release.
  PostFromPump(window, message, VirtualKeyOfScanCode(scanCode), KeyLParam(scanCode, 1, !down || key.repeat != 0, !down),
               key.timestamp);
}

constexpr int32_t kWheelDelta = 120;  // one notch of the wheel

// The mouse device's buttons: left, right, middle, then the side buttons.
int InputButtonOfSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Runs on the main thread while it pumps. Input devices are updated immediately, whereas window
// procedures hear of the event later, through the queue.
void TranslateSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return;  // the window's own close event decides
    case SDL_WINDOWEVENT: {
      Window* window = WindowOfSdl(event.window.windowID);
      if (window == nullptr) return;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The focus changes at once, ahead of the messages queued below, which the window
          // receives in the order they are posted.
          SetInputFocus(true);
          PostMessage(window, WM_ACTIVATEAPP, 1);
          PostMessage(window, WM_NCACTIVATE, 1);
          PostMessage(window, WM_ACTIVATE, 1);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetInputFocus(false);
          PostMessage(window, WM_NCACTIVATE, 0);
          PostMessage(window, WM_ACTIVATE, 0);
          PostMessage(window, WM_ACTIVATEAPP, 0);
          PostMessage(window, WM_KILLFOCUS, 0);
          break;
        case SDL_WINDOWEVENT_MOVED:
          PostMessage(window, WM_MOVE, 0, MakeLParam(event.window.data1, event.window.data2));
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          PostMessage(window, WM_SIZE, window->IsMaximized() ? SIZE_MAXIMIZED : 0,
                      MakeLParam(event.window.data1, event.window.data2));
          break;
        case SDL_WINDOWEVENT_CLOSE:
          PostMessage(window, WM_CLOSE);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          PostMessage(window, WM_PAINT);
          break;
        default:
          break;
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      DeliverSdlKey(event.key);
      return;
    case SDL_MOUSEWHEEL: {
      int turn = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = -turn;
      // The device gets the turn even when no window matches.
      DeliverMouseWheel(turn * kWheelDelta);
      Window* window = WindowOfSdl(event.wheel.windowID);
      // A purely horizontal turn has y of 0 and makes no message.
      if (window == nullptr || turn == 0) return;
      // The wheel's point is in screen coordinates: a full-screen window's picture is the screen.
      int x = 0, y = 0;
      SDL_GetGlobalMouseState(&x, &y);
      if (window->FullScreen()) {
        const Rect onScreen = window->ClientRectOnScreen();
        x -= onScreen.left;
        y -= onScreen.top;
        window->ToContent(x, y);
      }
      // The signed turn goes into the upper 16 bits of wParam: one notch back is -120, or 0xFF88,
      // giving 0xFF880000. Passing through 16 bits first keeps the sign from spreading further.
      const auto delta = static_cast<uint16_t>(static_cast<int16_t>(turn * kWheelDelta));
      PostFromPump(window, WM_MOUSEWHEEL, static_cast<uintptr_t>(delta) << 16, MakeLParam(x, y), event.wheel.timestamp);
      return;
    }
    case SDL_MOUSEMOTION:
      DeliverMouseMotion(event.motion.xrel, event.motion.yrel);
      // Noted before posting, so that the move message already carries the button's state.
      NoteSdlLeftButton((event.motion.state & SDL_BUTTON_LMASK) != 0);
      if (Window* window = WindowOfSdl(event.motion.windowID)) {
        PostFromPump(window, WM_MOUSEMOVE, 0, ContentLParam(*window, event.motion.x, event.motion.y),
                     event.motion.timestamp);
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (Window* window = WindowOfSdl(event.button.windowID)) {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        DeliverMouseButton(InputButtonOfSdl(event.button.button), down);
        uint32_t message = 0;
        if (event.button.button == SDL_BUTTON_LEFT) {
          // Must come before PostFromPump, so that the press message shows the button down and the
          // release shows it up.
          NoteSdlLeftButton(down);
          message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        }
        if (event.button.button == SDL_BUTTON_RIGHT) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        // The middle button's release has no message: the menus end its press themselves.
        if (event.button.button == SDL_BUTTON_MIDDLE && down) message = WM_MBUTTONDOWN;
        // Side buttons and the middle button's release leave this at 0: the device was told, but
        // no message is posted.
        if (message != 0) {
          PostFromPump(window, message, 0, ContentLParam(*window, event.button.x, event.button.y),
                       event.button.timestamp);
        }
      }
      return;
    default:
      return;
  }
}

void PumpSdlEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) TranslateSdlEvent(event);
  // Hooks are copied and then run without the lock, so a hook may add or remove hooks without
  // deadlock. One removed during a round may still run in that round.
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(Queue().mutex);
    for (const auto& [id, hook] : Queue().pumpHooks) hooks.push_back(hook);
  }
  for (const auto& hook : hooks) hook();
}

SDL_Window* CreateSdlWindow(const WindowOptions& options) {
  return SDL_CreateWindow(options.title.c_str(), options.x, options.y, options.clientWidth, options.clientHeight,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
}

// A full-screen window covers the whole screen with or without a window manager: made borderless
// at the screen's origin and size (which is all a screen without a window manager honours), then
// handed to the window manager's full-screen state where there is one.
SDL_Window* CreateFullScreenSdlWindow(const std::string& title) {
  // These numbers stand in when the display's bounds cannot be read.
  SDL_Rect screen{0, 0, 1024, 768};
  SDL_GetDisplayBounds(0, &screen);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), screen.x, screen.y, screen.w, screen.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window != nullptr) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  return window;
}

}  // namespace

void SetMainThread() {
  std::lock_guard lock(Queue().mutex);
  Queue().mainThread = std::this_thread::get_id();
  Queue().mainThreadSet = true;
}

// Until a main thread is set, every thread counts as it.
bool IsMainThread() {
  std::lock_guard lock(Queue().mutex);
  return !Queue().mainThreadSet || Queue().mainThread == std::this_thread::get_id();
}

// SDL applies these when it creates a window, so they must be set before that: an OpenGL 3.3 core
// context, double-buffered, with no depth buffer asked for.
void PrepareSdlGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The calling thread becomes the main thread if none is set yet. Without a display, or when not
// visible, the window has no SDL window and lives on messages alone. Null means that SDL's video
// or its window could not be started.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, WindowProcedure procedure) {
  if (!Queue().mainThreadSet) SetMainThread();
  std::unique_ptr<Window> window(new Window());
  window->title_ = options.title;
  window->procedure_ = procedure;
  window->clientWidth_ = options.clientWidth;
  window->clientHeight_ = options.clientHeight;
  window->x_ = options.x;
  window->y_ = options.y;
  if (options.visible && HasDisplay()) {
    if (!StartSdlVideo()) return nullptr;
    PrepareSdlGlAttributes();
    window->sdl_ = options.fullScreen ? CreateFullScreenSdlWindow(options.title) : CreateSdlWindow(options);
    if (window->sdl_ == nullptr) return nullptr;
    window->fullScreen_ = options.fullScreen;
  }
  {
    std::lock_guard lock(Queue().mutex);
    // Registered before WM_CREATE, because DispatchMessage ignores windows that are not in the
    // set, and the procedure may already send messages to this one.
    Queue().windows.insert(window.get());
    if (window->sdl_ != nullptr) ++Queue().sdlWindows;
  }
  if (procedure != nullptr) procedure(window.get(), WM_CREATE, 0, 0);
  return window;
}

// Leaving the set first makes messages still queued for this window fall away at dispatch.
// WM_DESTROY therefore has to call the procedure directly, and it does so while the SDL window
// still exists.
Window::~Window() {
  {
    std::lock_guard lock(Queue().mutex);
    Queue().windows.erase(this);
    if (sdl_ != nullptr) --Queue().sdlWindows;
  }
  if (procedure_ != nullptr) procedure_(this, WM_DESTROY, 0, 0);
  if (sdl_ != nullptr) SDL_DestroyWindow(sdl_);
}

void Window::SetTitle(const std::string& title) {
  title_ = title;
  if (sdl_ != nullptr) SDL_SetWindowTitle(sdl_, title.c_str());
}

void Window::Show() {
  if (sdl_ != nullptr) SDL_ShowWindow(sdl_);
}

void Window::SetFocus() {
  if (sdl_ != nullptr) SDL_SetWindowInputFocus(sdl_);
}

void Window::SetForeground() {
  if (sdl_ != nullptr) SDL_RaiseWindow(sdl_);
}

void Window::Invalidate() { PostMessage(this, WM_PAINT); }

// A negative x or y leaves the position as it is.
void Window::SetClientSize(int width, int height, int x, int y) {
  clientWidth_ = width;
  clientHeight_ = height;
  if (x >= 0 && y >= 0) {
    x_ = x;
    y_ = y;
  }
  // A full-screen window keeps covering the screen: what it shows is scaled to it.
  if (sdl_ != nullptr && !fullScreen_) {
    SDL_SetWindowSize(sdl_, width, height);
    if (x >= 0 && y >= 0) SDL_SetWindowPosition(sdl_, x, y);
  }
}

// The area and both sizes change under one lock, so a conversion on another thread cannot mix old
// and new values.
void Window::SetContentArea(const Rect& area, int width, int height) {
  std::lock_guard lock(contentMutex_);
  contentArea_ = area;
  contentWidth_ = width;
  contentHeight_ = height;
}

// With an area 800 wide starting at 100 that shows 400 pixels, x of 101 gives 0 and x of 99 gives
// -1. Without an area or sizes the point stays unchanged.
void Window::ToContent(int& x, int& y) const {
  std::lock_guard lock(contentMutex_);
  if (contentArea_.Empty() || contentWidth_ <= 0 || contentHeight_ <= 0) return;
  x = FloorDiv(static_cast<int64_t>(x - contentArea_.left) * contentWidth_, contentArea_.Width());
  y = FloorDiv(static_cast<int64_t>(y - contentArea_.top) * contentHeight_, contentArea_.Height());
}

// The reverse of ToContent. In an area 800 wide starting at 100 that shows 400 pixels, pixel 0
// gives 101, which converts back to 0.
void Window::FromContent(int& x, int& y) const {
  std::lock_guard lock(contentMutex_);
  if (contentArea_.Empty() || contentWidth_ <= 0 || contentHeight_ <= 0) return;
  // The centre of the window pixels that show the picture's pixel.
  x = contentArea_.left + FloorDiv((2 * static_cast<int64_t>(x) + 1) * contentArea_.Width(), 2 * int64_t{contentWidth_});
  y = contentArea_.top + FloorDiv((2 * static_cast<int64_t>(y) + 1) * contentArea_.Height(), 2 * int64_t{contentHeight_});
}

// The stored size serves windows without an SDL window; otherwise SDL is asked, since the user may
// have resized it.
Rect Window::ClientRect() const {
  int width = clientWidth_, height = clientHeight_;
  if (sdl_ != nullptr) SDL_GetWindowSize(sdl_, &width, &height);
  return Rect{0, 0, width, height};
}

Rect Window::ClientRectOnScreen() const {
  int x = x_, y = y_;
  if (sdl_ != nullptr) SDL_GetWindowPosition(sdl_, &x, &y);
  const Rect client = ClientRect();
  return Rect{x, y, x + client.Width(), y + client.Height()};
}

bool Window::IsMaximized() const { return sdl_ != nullptr && (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_MAXIMIZED) != 0; }

void Window::CaptureMouse(bool capture) {
  if (sdl_ != nullptr) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return PostMessageAt(window, message, wParam, lParam, GetTickCount());
}

// Only a null window is refused here; whether the window is still alive is decided at dispatch.
// The input state is left at its default.
bool PostMessageAt(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t time) {
  if (window == nullptr) return false;
  Push(QueuedMessage{WindowMessage{window, message, wParam, lParam, time}, nullptr});
  return true;
}

uint32_t GetMessageTime() { return Queue().dispatchTime; }

// On the main thread the procedure runs at once, ahead of anything queued. Another thread blocks
// until the main thread takes the message, so it must not hold a lock that the main thread needs
// before then.
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (window == nullptr) return 0;
  const uint32_t now = GetTickCount();
  if (IsMainThread()) return DispatchMessage(WindowMessage{window, message, wParam, lParam, now});
  auto reply = std::make_shared<std::promise<intptr_t>>();
  auto result = reply->get_future();
  Push(QueuedMessage{WindowMessage{window, message, wParam, lParam, now}, reply});
  return result.get();
}

// The request queues like any other message, so those posted earlier are handed out first.
void PostQuitMessage(int exitCode) {
  Push(QueuedMessage{WindowMessage{nullptr, WM_QUIT, static_cast<uintptr_t>(exitCode), 0}, nullptr});
}

namespace {

// The request the message loop is still to deliver, and whether one ever came: a box that waits
// on another thread must see the request even after the loop has delivered it.
std::atomic<bool> gTerminationRequested{false};
// Set once and not cleared, whereas the flag above is taken back when the request is delivered.
std::atomic<bool> gTerminationNoted{false};

// Runs as a signal handler, so it just sets flags: taking the queue's mutex here could deadlock
// with the very thread it interrupted.
void NoteTerminationRequest(int) {
  gTerminationNoted.store(true);
  gTerminationRequested.store(true);
}

// Every live window gets WM_CLOSE once per request.
void DeliverTerminationRequest() {
  // Taking the flag and clearing it in one step means that signals arriving before this point
  // merge into one request.
  if (!gTerminationRequested.exchange(false)) return;
  std::vector<Window*> windows;
  {
    // Copied first, because PostMessage takes the same mutex.
    std::lock_guard lock(Queue().mutex);
    windows.assign(Queue().windows.begin(), Queue().windows.end());
  }
  for (Window* window : windows) PostMessage(window, WM_CLOSE);
}

// The next posted message; messages sent from other threads are handled on the way, never
// returned. Without `wait`, false when nothing is queued.
bool NextPosted(WindowMessage& message, bool wait) {
  for (;;) {
    bool pumpSdl;
    {
      std::lock_guard lock(Queue().mutex);
      pumpSdl = Queue().sdlWindows > 0;
    }
    if (pumpSdl) PumpSdlEvents();
    DeliverTerminationRequest();

    QueuedMessage entry;
    {
      std::unique_lock lock(Queue().mutex);
      const auto ready = [] { return !Queue().messages.empty(); };
      if (wait && pumpSdl) {
        // SDL's events do not wake this wait, so it ends after at most 10 ms and the loop polls
        // SDL again.
        Queue().arrived.wait_for(lock, std::chrono::milliseconds(10), ready);
      } else if (wait) {
        // Woken now and then to see a termination request, which a signal cannot announce.
        Queue().arrived.wait_for(lock, std::chrono::milliseconds(100), ready);
      }
      // The wait may have timed out with nothing queued; going round again pumps events and checks
      // for a termination request.
      if (Queue().messages.empty()) {
        if (!wait) return false;
        continue;
      }
      entry = std::move(Queue().messages.front());
      Queue().messages.pop_front();
    }
    // Dispatched after the lock is released, since the procedure may post or send messages itself.
    // The sender wakes once the result is set.
    if (entry.reply) {
      entry.reply->set_value(DispatchMessage(entry.message));
      continue;
    }
    message = entry.message;
    return true;
  }
}

}  // namespace

// False for WM_QUIT alone, with the exit code kept for QuitCode. PeekMessage returns WM_QUIT like
// any other message and does not store its code.
bool GetMessage(WindowMessage& message) {
  NextPosted(message, true);
  if (message.message != WM_QUIT) return true;
  std::lock_guard lock(Queue().mutex);
  Queue().quitCode = static_cast<int>(message.wParam);
  return false;
}

bool PeekMessage(WindowMessage& message) { return NextPosted(message, false); }

// Lets a busy main thread answer waiting senders without running posted messages, which keep their
// order. On other threads it does nothing.
void DispatchSentMessages() {
  if (!IsMainThread()) return;
  for (;;) {
    QueuedMessage entry;
    {
      // Searched afresh from the front each time, because the procedure just run may have changed
      // the queue.
      std::lock_guard lock(Queue().mutex);
      auto& messages = Queue().messages;
      const auto sent = std::find_if(messages.begin(), messages.end(), [](const QueuedMessage& queued) {
        return queued.reply != nullptr;
      });
      if (sent == messages.end()) return;
      entry = std::move(*sent);
      messages.erase(sent);
    }
    entry.reply->set_value(DispatchMessage(entry.message));
  }
}

intptr_t DispatchMessage(const WindowMessage& message) {
  // A null window, as WM_QUIT has, or one destroyed since the message was queued, gives 0 without
  // a call.
  if (message.window == nullptr || !IsLive(message.window)) return 0;
  const WindowProcedure procedure = message.window->Procedure();
  // Restored afterwards: a procedure may dispatch sent messages while it runs.
  const uint32_t outer = Queue().dispatchTime;
  Queue().dispatchTime = message.time;
  SetInputState(message.inputState);
  // A destructor does this so that the outer time comes back on each way out, after the
  // procedure's result is computed.
  struct Restore {
    uint32_t time;
    ~Restore() { Queue().dispatchTime = time; }
  } restore{outer};
  if (procedure == nullptr) return DefWindowProc(message.window, message.message, message.wParam, message.lParam);
  return procedure(message.window, message.message, message.wParam, message.lParam);
}

int QuitCode() {
  std::lock_guard lock(Queue().mutex);
  return Queue().quitCode;
}

// Closing a window that does not handle WM_CLOSE itself ends the message loop with exit code 0;
// other messages are ignored.
intptr_t DefWindowProc(WindowHandle, uint32_t message, uintptr_t, intptr_t) {
  if (message == WM_CLOSE) PostQuitMessage(0);
  return 0;
}

bool TerminationRequested() { return gTerminationNoted.load(); }

void CloseWindowsOnTerminationRequest() {
  // Must come before SDL starts: SDL would otherwise turn these signals into SDL_QUIT, which the
  // pump ignores.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = &NoteTerminationRequest;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

// Empties the queue in one swap and then answers the senders outside the lock.
void FlushMessages() {
  std::deque<QueuedMessage> dropped;
  {
    std::lock_guard lock(Queue().mutex);
    dropped.swap(Queue().messages);
  }
  for (auto& entry : dropped) {
    // Each dropped sender gets 0; a promise destroyed without a value would make its get() throw
    // instead.
    if (entry.reply) entry.reply->set_value(0);
  }
}

// Ids count up from 1 and are not reused, and the map is ordered by id, so hooks run in the order
// they were added.
int AddPumpHook(std::function<void()> hook) {
  std::lock_guard lock(Queue().mutex);
  const int id = ++Queue().nextHook;
  Queue().pumpHooks.emplace(id, std::move(hook));
  return id;
}

void RemovePumpHook(int id) {
  std::lock_guard lock(Queue().mutex);
  Queue().pumpHooks.erase(id);
}

// Works as a counter, not a switch: two hides bring it to -2, and it takes two shows to reach 0
// and make the cursor visible again. The count changes even while no SDL window exists.
int ShowCursor(bool show) {
  int count;
  bool sdl;
  {
    std::lock_guard lock(Queue().mutex);
    count = Queue().cursorCount += show ? 1 : -1;
    sdl = Queue().sdlWindows > 0;
  }
  if (sdl) SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return count;
}

}  // namespace platform

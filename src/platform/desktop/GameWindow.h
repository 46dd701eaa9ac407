#pragma once
// Windows and the main thread's message queue.
//
// Every window belongs to the main thread. Any thread may post a message to a window; only the
// main thread gets and dispatches them, calling the window's procedure. SendMessage from the main
// thread calls the procedure at once; from another thread it queues the message and waits until
// the main thread has dispatched it. With a display a window is an SDL window whose events arrive
// as the system messages of WindowMessages.h; headless a window is its queue and nothing more.
//
// Cost: posting takes one lock and never allocates beyond the queue's node. Getting a message
// pumps SDL's events when an SDL window exists, so the main thread must keep calling Get.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Rect.h"
#include "platform/desktop/WindowMessages.h"

struct SDL_Window;

namespace platform {

class Window;
using WindowHandle = Window*;

// A window procedure: the result of a handled message, usually 0.
using WindowProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

struct WindowMessage {
  WindowHandle window = nullptr;
  uint32_t message = WM_NULL;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t time = 0;  // the tick (GetTickCount) at which the event happened
  // The keyboard and mouse state with the event (InputState.h), taken over when it is
  // dispatched; 0xffffffff for a message without one.
  uint32_t inputState = 0xffffffff;
};

struct WindowOptions {
  std::string title;
  int x = 40, y = 40;
  int clientWidth = 1024, clientHeight = 768;
  bool fullScreen = false;
  bool visible = true;  // false: the window is only a message target (no SDL window)
};

class Window {
 public:
  // Creates the window, calls the procedure with WM_CREATE (on the calling thread, which must be
  // the main thread) and returns it; null when the SDL window cannot be created.
  static std::unique_ptr<Window> Create(const WindowOptions& options, WindowProcedure procedure);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowProcedure Procedure() const { return procedure_; }
  bool HasSdlWindow() const { return sdl_ != nullptr; }
  SDL_Window* SdlWindow() const { return sdl_; }

  void SetTitle(const std::string& title);
  std::string Title() const { return title_; }
  void Show();
  void SetFocus();
  void SetForeground();
  void Invalidate();
  // Resizes the client area (and moves the window when x and y are not negative).
  void SetClientSize(int width, int height, int x = -1, int y = -1);
  Rect ClientRect() const;        // in client coordinates (left and top 0)
  Rect ClientRectOnScreen() const;
  bool IsMaximized() const;
  void CaptureMouse(bool capture);
  bool FullScreen() const { return fullScreen_; }

  // What the window shows may be a picture of another size drawn scaled into part of it (a full
  // screen's display mode, letterboxed): the picture's `width` x `height` pixels fill `area` of the
  // client rectangle. Mouse positions reach the window's messages in the picture's pixels. Any
  // thread may set it; an empty area (the default) means the window's own pixels.
  void SetContentArea(const Rect& area, int width, int height);
  // A client point in the picture's pixels, and back.
  void ToContent(int& x, int& y) const;
  void FromContent(int& x, int& y) const;

 private:
  Window() = default;
  std::string title_;
  WindowProcedure procedure_ = nullptr;
  SDL_Window* sdl_ = nullptr;
  int clientWidth_ = 0, clientHeight_ = 0, x_ = 0, y_ = 0;
  bool fullScreen_ = false;

  mutable std::mutex contentMutex_;
  Rect contentArea_;
  int contentWidth_ = 0, contentHeight_ = 0;
};

// Posts from any thread, stamped with the tick now. False when the window is null.
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Posts a message stamped with the tick at which its event happened.
bool PostMessageAt(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t time);
// The time of the message the main thread is dispatching (a sent message: when it was sent).
uint32_t GetMessageTime();
// Sends: on the main thread calls the procedure now; elsewhere waits for the main thread.
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Posts WM_QUIT to the main thread's queue.
void PostQuitMessage(int exitCode);
// Blocks until a message arrives; false when it is WM_QUIT (whose code QuitCode then gives).
bool GetMessage(WindowMessage& message);
// Takes the next posted message without waiting; false when none is queued. Sent messages
// waiting in the queue are handled on the way, as GetMessage does.
bool PeekMessage(WindowMessage& message);
// On the main thread, once its message loop has ended: handles the messages other threads sent
// and wait on, in order, and leaves the posted ones queued.
void DispatchSentMessages();
// Calls the procedure of the message's window; a message for a destroyed window is dropped.
intptr_t DispatchMessage(const WindowMessage& message);
int QuitCode();
// The default handling of a message no procedure wants: WM_CLOSE ends the message loop.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Marks the calling thread as the main thread (the first thread to create a window is).
void SetMainThread();
bool IsMainThread();
// Drops every queued message (used between tests and at shut-down).
void FlushMessages();

// A termination request (SIGTERM, SIGINT: the system shutting down, Ctrl+C in a terminal) reaches
// every window as WM_CLOSE, posted on the main thread's next message wait, so that the program
// closes as it would from its own window. Installed once, before SDL starts (SDL is told to keep
// its own handlers off).
void CloseWindowsOnTerminationRequest();
// A termination request (SIGTERM, SIGINT) arrived, whether or not the message loop has delivered it.
bool TerminationRequested();

// Called on the main thread each time it looks for messages while an SDL window exists (at
// least every 10 ms); the video layer shows late writes to the screen this way. Returns an id.
int AddPumpHook(std::function<void()> hook);
void RemovePumpHook(int id);

// Asks SDL for windows that can carry the video device's OpenGL 3.3 core context (double-buffered,
// no depth buffer); called before SDL creates a window: the game window's and the video device's
// probe window.
void PrepareSdlGlAttributes();

// The cursor display count: ShowCursor(true) increments it, ShowCursor(false) decrements it;
// the cursor is visible while the count is not negative. Returns the new count.
int ShowCursor(bool show);

}  // namespace platform

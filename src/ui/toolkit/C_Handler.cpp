// The handler's life cycle, window list and user callbacks.
#include "ui/toolkit/C_Handler.h"

#include <algorithm>

#include "app/log/MonoPrint.h"
#include "app/NamedCriticalSection.h"
#include "app/ProgramState.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/desktop/InputState.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"

C_Handler* gMainHandler = nullptr;
std::atomic<int> gScreenShotState{0};
std::vector<uint16_t> gScreenShotBuffer;

namespace {

constexpr int kMenuWidthHigh = 1024, kMenuHeightHigh = 768;
constexpr int kMenuWidthLow = 800, kMenuHeightLow = 600;

// Any missing link, be it buffer, device or context, counts as not full screen.
bool FullScreen(const ImageBuffer* front) {
  const DisplayDevice* device = front != nullptr ? front->Device() : nullptr;
  return device != nullptr && device->Context() != nullptr && device->Context()->FullScreen();
}

}  // namespace

int GetWheelScrollLines() { return platform::GetSystemWheelScrollLines(); }

C_Handler::C_Handler() : doubleClickTime_(platform::GetDoubleClickTime()), wheelLines_(GetWheelScrollLines()) {}

C_Handler::~C_Handler() {
  // Windows can be listed without a completed Setup. They hold a pointer to this handler, so they
  // must be released in that case too.
  if (IsSetUp() || !windows_.empty()) Cleanup();
}

void C_Handler::Setup(platform::WindowHandle window, ImageBuffer* front) {
  // A second Setup first tears down the old threads, windows and buffer, so nothing of them is
  // left running beside the new ones.
  if (IsSetUp()) Cleanup();
  appWindow_ = window;
  front_ = front;
  const int width = Program().menuHiResFlag ? kMenuWidthHigh : kMenuWidthLow;
  const int height = Program().menuHiResFlag ? kMenuHeightHigh : kMenuHeightLow;
  DisplayDevice* device = front != nullptr ? front->Device() : nullptr;
  ownBack_ = std::make_unique<ImageBuffer>();
  const bool fullScreen = FullScreen(front);
  if (device != nullptr && ownBack_->Setup(device, width, height, ImageBuffer::kOffscreen)) {
    back_ = ownBack_.get();
  } else {
    // The menus then draw straight into the front surface.
    if (!fullScreen) MonoPrint("Can't create back surface for UI\n");
    ownBack_.reset();
    back_ = front_;
  }
  if (!fullScreen && window != nullptr && front != nullptr) {
    const platform::Rect client = window->ClientRectOnScreen();
    front->SetFrontRect(&client);
    window->Invalidate();
  }
  // Taken from the buffer really in use, which may be the front surface with a size other than the
  // one asked for. Without a buffer the screen is empty.
  screen_ = {0, 0, back_ != nullptr ? back_->Width() : 0, back_ != nullptr ? back_->Height() : 0};
  windows_.clear();
  rectCount_ = 0;
  // The front surface still shows whatever was last put there (the menus before a flight, a
  // loading box): the first pass clears and copies the whole screen.
  uncovered_.assign(1, screen_);
  flags_.store(0);
  // The lock, the screen size and the first uncovered area are all in place before the threads
  // start.
  critical_ = CreateNamedCriticalSection("UI_Critical");
  StartOutputThread();
  StartControlThread(kControlInterval);
}

void C_Handler::Cleanup() {
  // Hiding the windows and stopping the threads are separate steps. The lock is given back in
  // between, because a thread waiting for it could not come to its end.
  if (critical_ != nullptr) {
    EnterCritical();
    for (WindowEntry& entry : windows_) entry.flags &= ~C_BIT_ENABLED;
    LeaveCritical();
  }
  StopControlThread();
  StopOutputThread();
  StopTimerThread();
  ready_.store(false);

  EnterNamedCriticalSection(critical_);
  std::list<WindowEntry> windows;
  // The list is emptied into a local one, so the handler has no listed windows while their
  // clean-up code runs.
  windows.swap(windows_);
  // Every window lets go first, so that no window's own clean-up and destructor come back here; a
  // window another one owns (a list box's open drop-down) may go with its owner's clean-up.
  for (WindowEntry& entry : windows) {
    entry.window->SetCritical(nullptr);
    entry.window->SetHandler(nullptr);
  }
  for (WindowEntry& entry : windows) {
    // The remove bit in the entry means the handler owns the window and deletes it. Other windows
    // belong to someone else and are not touched in this loop, as they may already be gone with
    // their owner.
    if ((entry.flags & C_BIT_REMOVE) != 0) {
      entry.window->Cleanup();
      delete entry.window;
    }
  }
  callbacks_.clear();
  currentWindow_ = nullptr;
  press_.Clear();
  drag_.Clear();
  hotControl_ = tipControl_ = mouseOverControl_ = nullptr;
  // back_ may point into this buffer or at the front surface. Only the handler's own buffer is
  // released here, and back_ is cleared either way.
  if (ownBack_ != nullptr) {
    ownBack_->Cleanup();
    ownBack_.reset();
  }
  back_ = nullptr;
  locked_ = UISurface{};
  LeaveNamedCriticalSection(critical_);
  DestroyNamedCriticalSection(critical_);
  critical_ = nullptr;
}

// Gives end() for a window that is not listed. The callers hold the handler's lock while they use
// the iterator.
std::list<C_Handler::WindowEntry>::iterator C_Handler::FindEntry(C_Window* window) {
  return std::find_if(windows_.begin(), windows_.end(), [window](const WindowEntry& e) { return e.window == window; });
}

// Whether a window is shown depends on the bit in its list entry, not on the window's own flags.
bool C_Handler::Shown(const WindowEntry& entry) const { return (entry.flags & C_BIT_ENABLED) != 0; }

// A window holds the handler's lock only while it is shown: Show hands it over and Hide takes it
// back. The window is also stamped with the present section, which HideSection later compares.
void C_Handler::Show(WindowEntry& entry) {
  entry.window->SetCritical(critical_);
  entry.flags |= C_BIT_ENABLED;
  entry.window->SetUpdateFlagBits(C_Window::kNewlyShown);
  entry.window->RefreshWindow();
  entry.window->SetSection(section_);
}

void C_Handler::Hide(WindowEntry& entry) {
  entry.flags &= ~C_BIT_ENABLED;
  // The rectangle is noted so that the area the window covered is redrawn even where no other
  // window lies beneath it.
  uncovered_.push_back(entry.window->ScreenRect());
  SetWindowDirty();
  RefreshUnder(entry.window);
  entry.window->SetCritical(nullptr);
  if (currentWindow_ == entry.window) currentWindow_ = nullptr;
}

int C_Handler::AddWindow(C_Window* window, uint32_t flags) {
  if (window == nullptr) return 0;
  const C_HandlerLock lock(this);
  if (FindEntry(window) != windows_.end()) return 0;
  const int16_t depth = window->GetDepth();
  const bool cantMove = (window->GetFlags() & C_BIT_CANTMOVE) != 0;
  // The list runs from back to front. A window with a depth goes before the first deeper one, and
  // one that cannot move goes before the first movable one; otherwise it goes to the end. Adding
  // depth 3 to movable windows of depths 1, 3 and 5 puts it after the old 3 and before the 5.
  auto place = std::find_if(windows_.begin(), windows_.end(), [&](const WindowEntry& e) {
    return (depth != 0 && depth < e.window->GetDepth()) ||
           (cantMove && (e.window->GetFlags() & C_BIT_CANTMOVE) == 0);
  });
  // The entry starts hidden whatever the caller asked for. Show below sets the bit together with
  // the lock and the section.
  auto entry = windows_.insert(place, WindowEntry{window, flags & ~C_BIT_ENABLED});
  window->SetUpdateFlagBits(C_Window::kNewlyShown);
  window->SetHandler(this);
  window->RefreshWindow();
  if ((flags & C_BIT_ENABLED) != 0) {
    currentWindow_ = window;
    Show(*entry);
  }
  return 1;
}

// The handler keeps no pointer into a window that leaves it, nor to its controls.
void C_Handler::ForgetWindow(C_Window* window) {
  // The control is checked as well as the window, since either may lead back to the one leaving.
  // This asks controls for their parent, so it must run while they still exist.
  if (press_.window == window || (press_.control != nullptr && press_.control->GetParent() == window)) press_.Clear();
  if (drag_.window == window || (drag_.control != nullptr && drag_.control->GetParent() == window)) drag_.Clear();
  for (C_Base** control : {&hotControl_, &tipControl_, &mouseOverControl_}) {
    if (*control != nullptr && (*control)->GetParent() == window) *control = nullptr;
  }
}

// Takes the window off the list without deleting it, even when its entry carries the remove bit.
// From then on the caller is responsible for it.
int C_Handler::RemoveWindow(C_Window* window) {
  const C_HandlerLock lock(this);
  auto entry = FindEntry(window);
  if (entry == windows_.end()) return 0;
  if (Shown(*entry)) {
    // Nothing may lie under it (a drop-down list below its panel): its pixels go too.
    uncovered_.push_back(window->ScreenRect());
    SetWindowDirty();
  }
  RefreshUnder(window);
  window->SetCritical(nullptr);
  window->SetHandler(nullptr);
  ForgetWindow(window);
  windows_.erase(entry);
  // The window last in the list, which is the one in front, becomes current. Shown or hidden makes
  // no difference here.
  if (currentWindow_ == window) currentWindow_ = windows_.empty() ? nullptr : windows_.back().window;
  return 1;
}

int C_Handler::ShowWindow(C_Window* window) {
  const C_HandlerLock lock(this);
  auto entry = FindEntry(window);
  if (entry == windows_.end() || Shown(*entry)) return 0;
  Show(*entry);
  return 1;
}

int C_Handler::HideWindow(C_Window* window) {
  const C_HandlerLock lock(this);
  auto entry = FindEntry(window);
  if (entry == windows_.end() || !Shown(*entry)) return 0;
  Hide(*entry);
  return 1;
}

void C_Handler::WindowToFront(C_Window* window) {
  const C_HandlerLock lock(this);
  if (windows_.size() < 2) return;
  auto entry = FindEntry(window);
  if (entry == windows_.end()) return;
  // The window becomes current even when the next line finds that it is hidden, fixed in place or
  // already in front.
  currentWindow_ = window;
  if (!Shown(*entry) || (entry->flags & C_BIT_CANTMOVE) != 0 || std::next(entry) == windows_.end()) return;
  // Splicing moves the entry itself, so iterators to it and to the others stay valid.
  windows_.splice(windows_.end(), windows_, entry);
  window->RefreshWindow();
}

C_Window* C_Handler::FindWindow(int32_t id) {
  const C_HandlerLock lock(this);
  for (const WindowEntry& entry : windows_) {
    if (entry.window->GetID() == id) return entry.window;
  }
  return nullptr;
}

// Returns the flags of the list entry, whose enabled bit tells whether the window is shown. A
// result of 0 can also mean that no window has the ID.
uint32_t C_Handler::GetWindowFlags(int32_t id) {
  const C_HandlerLock lock(this);
  for (const WindowEntry& entry : windows_) {
    if (entry.window->GetID() == id) return entry.flags;
  }
  return 0;
}

void C_Handler::ShowGroup(int32_t group) {
  const C_HandlerLock lock(this);
  std::vector<C_Window*> shown;
  for (WindowEntry& entry : windows_) {
    if (entry.window->GetGroup() != group || Shown(entry)) continue;
    Show(entry);
    shown.push_back(entry.window);
  }
  // Brought to the front after the walk: the moves reorder the list.
  for (C_Window* window : shown) {
    // WindowToFront takes the handler's lock again while it is held here, so the lock must allow
    // the same thread to enter twice. Moving the windows in list order keeps their order among
    // themselves.
    if ((window->GetFlags() & C_BIT_CANTMOVE) == 0) WindowToFront(window);
  }
}

void C_Handler::HideGroup(int32_t group) {
  const C_HandlerLock lock(this);
  for (WindowEntry& entry : windows_) {
    // Hide changes the entry but leaves it in the list, so the walk can go on.
    if (entry.window->GetGroup() == group && Shown(entry)) Hide(entry);
  }
}

void C_Handler::HideSection(int32_t section) {
  const C_HandlerLock lock(this);
  for (WindowEntry& entry : windows_) {
    if (entry.window->GetSection() == section && Shown(entry)) Hide(entry);
  }
}

C_Window* C_Handler::GetWindowAt(int32_t x, int32_t y) {
  const C_HandlerLock lock(this);
  if (windows_.empty()) return nullptr;
  C_Window* found = nullptr;
  for (const WindowEntry& entry : windows_) {
    if (!Shown(entry)) continue;
    const C_Window* w = entry.window;
    const bool holds = x >= w->GetX() && x <= w->GetX() + w->GetW() && y >= w->GetY() && y <= w->GetY() + w->GetH();
    // There is no early exit: the last match is the one in front. An exclusive window matches at
    // any point, yet a later window that holds the point still wins over it.
    if (holds || w->GetType() == C_TYPE_EXCLUSIVE) found = entry.window;
  }
  // A point outside every shown window goes to the rearmost window, even a hidden one. Null
  // therefore means that the list is empty.
  return found != nullptr ? found : windows_.front().window;
}

C_Window* C_Handler::GetNextWindowAt(int32_t x, int32_t y, C_Window* after) {
  const C_HandlerLock lock(this);
  // Passing each result back as `after` walks the shown windows under the point from back to
  // front. A window that is no longer listed gives end(), and so null, which ends such a walk.
  auto entry = after == nullptr ? windows_.begin() : FindEntry(after);
  if (after != nullptr && entry != windows_.end()) ++entry;
  for (; entry != windows_.end(); ++entry) {
    if (!Shown(*entry)) continue;
    const C_Window* w = entry->window;
    if (x >= w->GetX() && x <= w->GetX() + w->GetW() && y >= w->GetY() && y <= w->GetY() + w->GetH()) {
      return entry->window;
    }
  }
  return nullptr;
}

// Returns a copy of the list, so the caller can walk it while windows come and go. The pointers in
// it do not keep the windows alive.
std::vector<C_Window*> C_Handler::Windows() {
  const C_HandlerLock lock(this);
  std::vector<C_Window*> list;
  for (const WindowEntry& entry : windows_) list.push_back(entry.window);
  return list;
}

int C_Handler::AddUserCallback(UserCallback callback) {
  if (callback == nullptr) return 0;
  const C_HandlerLock lock(this);
  // A callback is listed once at most, so one removal is enough to stop it.
  if (std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end()) return 0;
  callbacks_.push_back(callback);
  return 1;
}

int C_Handler::RemoveUserCallback(UserCallback callback) {
  const C_HandlerLock lock(this);
  auto found = std::find(callbacks_.begin(), callbacks_.end(), callback);
  if (found == callbacks_.end()) return 0;
  SuspendTimer();
  callbacks_.erase(found);
  ResumeTimer();
  return 1;
}

void C_Handler::RunUserCallbacks() {
  const C_HandlerLock lock(this);
  // A callback may add or remove callbacks (itself too): walk a copy and skip the removed.
  const std::vector<UserCallback> listed = callbacks_;
  for (UserCallback callback : listed) {
    // If the first callback removes the second, the second is still in the copy but is skipped
    // here. One added during the walk waits for the next run. The handler's lock is held
    // throughout, so a slow callback delays other users of the handler.
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end()) callback();
  }
}

bool C_Handler::IsFullScreen() const { return FullScreen(front_); }

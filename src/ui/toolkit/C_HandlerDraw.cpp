// The handler's drawing: dirty propagation between windows, the pass that draws the dirty
// windows into the back surface, and the copy of the changed screen rectangles to the front.
#include <algorithm>
#include <cstring>

#include "app/ConfigVars.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/Time.h"
#include "platform/video/VideoSurface.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

using platform::Rect;

// The colour is reduced to the surface's 16-bit form once here, and the window class's fill then
// works on finished pixels.
void UI_FillRect(UISurface* surface, uint32_t colour, const Rect& rect) {
  C_Window::FillSurfaceRect(surface, UI_RGBTo16(colour), rect);
}

void C_Handler::FillArea(UISurface* surface, uint32_t colour, int32_t left, int32_t top, int32_t right,
                         int32_t bottom) {
  UI_FillRect(surface, colour, {left, top, right, bottom});
}

// The result points at the member locked_, so one lock can be out at a time and the pointer means
// nothing after UnlockSurface. Callers must check for null.
UISurface* C_Handler::LockSurface() {
  if (back_ == nullptr) return nullptr;
  uint8_t* pixels = back_->Lock();
  if (pixels == nullptr) return nullptr;
  // Everything here draws 16-bit pixels; any other surface is left alone.
  if (back_->BackDesc().format.bitCount != 16) {
    back_->Unlock();
    return nullptr;
  }
  locked_.mem = reinterpret_cast<uint16_t*>(pixels);
  // The surface gives its pitch in bytes while rows are stepped in 16-bit pixels, hence the
  // halving: 2048 bytes become 1024 pixels.
  locked_.pitch = back_->Pitch() / 2;
  locked_.width = back_->Width();
  locked_.height = back_->Height();
  return &locked_;
}

void C_Handler::UnlockSurface() {
  // A non-null mem is the record that the lock is held, so a call after a failed LockSurface
  // leaves the surface alone.
  if (back_ != nullptr && locked_.mem != nullptr) back_->Unlock();
  locked_ = UISurface{};
}

void C_Handler::AddScreenRect(const Rect& rect) {
  EnterCritical();
  if (rectCount_ == 0) {
    screenRects_[0] = rect;
    rectCount_ = 1;
  } else if (rectCount_ < kMaxScreenRects) {
    const bool inside = std::any_of(screenRects_.begin(), screenRects_.begin() + rectCount_, [&](const Rect& r) {
      return rect.left >= r.left && rect.top >= r.top && rect.right < r.right && rect.bottom <= r.bottom;
    });
    if (!inside) screenRects_[static_cast<size_t>(rectCount_++)] = rect;
  } else {
    // With 200 rectangles stored there is no slot left. The whole screen covers them and the new
    // one, so nothing is lost but a larger copy.
    screenRects_[0] = screen_;
    rectCount_ = 1;
  }
  flags_.fetch_or(kScreenRectsWaiting);
  LeaveCritical();
}

// Marks the part of a screen rectangle over the window dirty, in the window's coordinates.
void C_Handler::MarkDirtyIn(C_Window* window, const Rect& screenRect) {
  // For a window whose screen rectangle starts at (100, 50), the screen rectangle (80, 60)-(150,
  // 90) is cut to (100, 60)-(150, 90) and stored as (0, 10)-(50, 40).
  const Rect part = UIRect::Intersect(screenRect, window->ScreenRect());
  if (part.Empty()) return;
  const Rect local = UIRect::Offset(part, -window->GetX(), -window->GetY());
  window->SetUpdateRect(std::max(0, local.left), std::max(0, local.top), local.right, local.bottom, C_BIT_ABSOLUTE, 0);
}

void C_Handler::RefreshRect(const Rect& rect) {
  EnterCritical();
  for (WindowEntry& entry : windows_) {
    if (Shown(entry)) MarkDirtyIn(entry.window, rect);
  }
  LeaveCritical();
}

void C_Handler::RefreshUnder(C_Window* window) {
  EnterCritical();
  const Rect area = window->ScreenRect();
  for (WindowEntry& entry : windows_) {
    // The list runs from the bottom up, so stopping here leaves the window itself and those above
    // it unmarked. For a window that is not listed the loop runs to the end and marks every shown
    // window it meets.
    if (entry.window == window) break;
    if (Shown(entry)) MarkDirtyIn(entry.window, area);
  }
  LeaveCritical();
}

void C_Handler::ClipAgainstWindowsAbove(C_Window* window) {
  EnterCritical();
  auto entry = FindEntry(window);
  if (entry != windows_.end()) {
    for (auto above = std::next(entry); above != windows_.end(); ++above) {
      // Pixels below a translucent window still show through it, so only opaque windows may take
      // area away from the pending rectangles.
      if (!Shown(*above) || (above->window->GetFlags() & C_BIT_TRANSLUCENT) != 0) continue;
      const Rect local = UIRect::Offset(above->window->ScreenRect(), -window->GetX(), -window->GetY());
      window->RemoveUpdateRect(local.left, local.top, local.right, local.bottom);
    }
  }
  LeaveCritical();
}

// A translucent window blends with what lies below, so its pending areas must be redrawn from the
// bottom. Each lower window takes them directly from every translucent window above it, which is
// why one pass is enough for stacked ones.
void C_Handler::PropagateTranslucentRects() {
  EnterCritical();
  for (auto below = windows_.begin(); below != windows_.end(); ++below) {
    if (!Shown(*below)) continue;
    for (auto above = std::next(below); above != windows_.end(); ++above) {
      C_Window* top = above->window;
      if (!Shown(*above) || (top->GetFlags() & C_BIT_TRANSLUCENT) == 0 || top->PendingRectCount() == 0) continue;
      top->ForEachPendingRect(
          [&](const Rect& rect) { MarkDirtyIn(below->window, UIRect::Offset(rect, top->GetX(), top->GetY())); });
    }
  }
  LeaveCritical();
}

void C_Handler::DrawWindow(std::list<WindowEntry>::iterator entry, UISurface* surface) {
  C_Window* window = entry->window;
  ClipAgainstWindowsAbove(window);
  window->Draw(surface);
  // The pending rectangles are read again after drawing, so they may be cleared only once they
  // have been passed on. Clipping came first, so areas hidden by opaque windows are not copied
  // either.
  window->ForEachPendingRect([&](const Rect& rect) {
    const Rect onScreen = UIRect::Offset(rect, window->GetX(), window->GetY());
    AddScreenRect(onScreen);
    // A translucent window above is drawn again over the new pixels later in this pass.
    for (auto above = std::next(entry); above != windows_.end(); ++above) {
      if (Shown(*above) && (above->window->GetFlags() & C_BIT_TRANSLUCENT) != 0) MarkDirtyIn(above->window, onScreen);
    }
  });
  window->ClearUpdates();
}

void C_Handler::CaptureScreenShot(const UISurface& surface) {
  const size_t width = static_cast<size_t>(surface.width), height = static_cast<size_t>(surface.height);
  // With too small a buffer the state stays at 1, and the request is tried again in a later
  // drawing pass.
  if (gScreenShotBuffer.size() < width * height) return;
  // Rows are copied one at a time because the surface's pitch may exceed its width, while the
  // buffer is packed.
  for (size_t y = 0; y < height; ++y) {
    std::memcpy(&gScreenShotBuffer[y * width], surface.mem + y * static_cast<size_t>(surface.pitch), width * 2);
  }
  // Set only after the last row, so whoever sees 2 finds the whole picture.
  gScreenShotState.store(2);
}

void C_Handler::ClearUncovered(UISurface& surface) {
  for (const Rect& hidden : uncovered_) {
    const Rect rect = UIRect::Intersect(hidden, {0, 0, surface.width, surface.height});
    if (rect.Empty()) continue;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      uint16_t* row = surface.mem + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch);
      std::fill(row + rect.left, row + rect.right, uint16_t{0});
    }
    AddScreenRect(rect);
    // Every window over the cleared pixels draws them again, those above the hidden one too.
    for (WindowEntry& entry : windows_) {
      if (Shown(entry)) MarkDirtyIn(entry.window, rect);
    }
  }
  uncovered_.clear();
}

void C_Handler::Update() {
  // The tip, the battery warning and a requested screen shot are handled in this pass too, so they
  // wait for a dirty window.
  if ((flags_.load() & kWindowDirty) == 0 || !ready_.load()) return;
  EnterCritical();
  UISurface* surface = LockSurface();
  // When the surface cannot be locked the flags stay set and the next pass tries again.
  if (surface != nullptr) {
    // Clear the flag before drawing: a window marked dirty meanwhile is drawn in the next pass.
    flags_.fetch_and(~(kWindowDirty | kDrawPending));
    // Clearing has to precede the window loop, or the black would wipe out freshly drawn windows.
    ClearUncovered(*surface);
    PropagateTranslucentRects();
    // Going from bottom to top lets a window mark translucent ones above it and have them drawn in
    // this same loop.
    for (auto entry = windows_.begin(); entry != windows_.end(); ++entry) {
      if (Shown(*entry) && (entry->window->GetUpdateFlags() & C_Window::kDirty) != 0) DrawWindow(entry, surface);
    }
    if (restTick_ != 0) DrawHelpTip();
    DrawBatteryWarning();
    // Taken after the windows and overlays, so the shot holds the finished picture.
    if (gScreenShotState.load() == 1) CaptureScreenShot(*surface);
    UnlockSurface();
  }
  LeaveCritical();
}

void C_Handler::CopyToPrimary() {
  // Returning early keeps the stored rectangles for a later pass.
  if (!ready_.load() || front_ == nullptr || back_ == nullptr) return;
  EnterCritical();
  if (g_bCheckBltStatusBeforeFlip && front_->FrontSurface() != nullptr) {
    while (front_->FrontSurface()->GetBltStatus() == platform::video::Result::wasStillDrawing) platform::Sleep(0);
  }
  for (int i = 0; i < rectCount_; ++i) {
    // Stored rectangles may reach past the surface, as with a window partly off the screen: a left
    // edge of -20 becomes 0 here.
    const Rect rect = UIRect::Intersect(screenRects_[static_cast<size_t>(i)], {0, 0, back_->Width(), back_->Height()});
    if (!rect.Empty()) front_->Compose(back_, rect, rect);
  }
  rectCount_ = 0;
  // The dirty-window bit belongs to Update: a window marked while this pass drew stays marked.
  flags_.fetch_and(~(kScreenRectsWaiting | kDrawPending));
  LeaveCritical();
}

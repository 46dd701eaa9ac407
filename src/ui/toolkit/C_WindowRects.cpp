// A window's pending update rectangles: up to 200 slots in window coordinates, kept free of
// overlaps where a new rectangle meets a pending one. Running out of slots never loses an
// update: the window then degrades to one whole-window rectangle.
#include "app/log/MonoPrint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

using platform::Rect;

void C_Window::ResetUpdatesToWindow() {
  rectUsed_.fill(false);
  rects_[0] = {0, 0, w_, h_};
  rectUsed_[0] = true;
  rectsHanded_ = 1;
}

void C_Window::ClearUpdates() {
  rectUsed_.fill(false);
  rectsHanded_ = 0;
  updateFlags_ = 0;
}

int C_Window::PendingRectCount() const {
  int count = 0;
  ForEachPendingRect([&](const Rect&) { ++count; });
  return count;
}

void C_Window::SetUpdateRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t flags, int32_t n) {
  if (handler_ == nullptr) return;
  Rect rect{left, top, right, bottom};
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    if (!ValidClient(n)) return;
    const ClientArea& area = clients_[static_cast<size_t>(n)];
    rect = UIRect::Intersect(UIRect::Offset(rect, area.originX, area.originY), area.rect);
  }
  rect = UIRect::Intersect(rect, {0, 0, w_, h_});
  if (rect.Empty()) return;
  C_WindowLock lock(this);
  if (rectsHanded_ == 0) {
    AddUpdateRect(rect.left, rect.top, rect.right, rect.bottom);
  } else if (InsertUpdateRect(rect) < 0) {
    ResetUpdatesToWindow();
  }
  updateFlags_ |= kDirty | kPending;
  handler_->SetWindowDirty();
}

void C_Window::AddUpdateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left >= right || top >= bottom) return;
  int slot = 0;
  while (slot < rectsHanded_ && rectUsed_[static_cast<size_t>(slot)]) ++slot;
  if (slot >= WIN_MAX_RECTS) {
    ResetUpdatesToWindow();
    MonoPrint("AddUpdateRect: [use] index >= WIN_MAX_RECTS");
    return;
  }
  rects_[static_cast<size_t>(slot)] = {left, top, right, bottom};
  rectUsed_[static_cast<size_t>(slot)] = true;
  if (slot == rectsHanded_) ++rectsHanded_;
}

// Which edges of N lie within P: 1 left, 2 right, 4 top, 8 bottom. Each case keeps what N adds
// to P: P gives up the part N covers, or N is cut to the part outside P (pieces that stick out
// on two sides are inserted on their own).
int C_Window::InsertUpdateRect(Rect n) {
  if (rectsHanded_ > WIN_MAX_RECTS - 1) return -1;
  const auto insert = [this](const Rect& piece) { return InsertUpdateRect(piece); };
  for (int i = 0; i < rectsHanded_; ++i) {
    if (!rectUsed_[static_cast<size_t>(i)]) continue;
    Rect& p = rects_[static_cast<size_t>(i)];
    if (!UIRect::Overlaps(n, p)) continue;
    const int bits = (n.left >= p.left ? 1 : 0) | (n.right <= p.right ? 2 : 0) | (n.top >= p.top ? 4 : 0) |
                     (n.bottom <= p.bottom ? 8 : 0);
    const Rect old = p;
    switch (bits) {
      case 15: return 0;
      // N covers P and is stored whole: P's slot goes, so no pixel is drawn twice in one pass
      // (a translucent control would blend twice).
      case 0: p = {}; break;
      case 1: p.right = n.left; break;
      case 2: p.left = n.right; break;
      case 4: p.bottom = n.top; break;
      case 8: p.top = n.bottom; break;
      case 3:
        if (insert({n.left, n.top, n.right, old.top}) < 0) return -1;
        n.top = old.bottom;
        break;
      case 12:
        if (insert({n.left, n.top, old.left, n.bottom}) < 0) return -1;
        n.left = old.right;
        break;
      case 7: n.top = old.bottom; break;
      case 11: n.bottom = old.top; break;
      case 13: n.left = old.right; break;
      case 14: n.right = old.left; break;
      case 5:
        if (insert({n.left, old.bottom, n.right, n.bottom}) < 0) return -1;
        n = {old.right, n.top, n.right, old.bottom};
        break;
      case 6:
        if (insert({n.left, n.top, old.left, n.bottom}) < 0) return -1;
        n = {old.left, old.bottom, n.right, n.bottom};
        break;
      case 9:
        if (insert({n.left, n.top, n.right, old.top}) < 0) return -1;
        n = {old.right, old.top, n.right, n.bottom};
        break;
      case 10:
        if (insert({n.left, n.top, old.left, n.bottom}) < 0) return -1;
        n = {old.left, n.top, n.right, old.top};
        break;
      default: break;
    }
    // A pending rectangle that N has covered entirely leaves its slot.
    if (rects_[static_cast<size_t>(i)].Empty()) rectUsed_[static_cast<size_t>(i)] = false;
    if (n.right < n.left) return 0;
    if (n.bottom < n.top) break;
  }
  if (n.Empty()) return 0;
  AddUpdateRect(n.left, n.top, n.right, n.bottom);
  return 1;
}

// One pass of the subtraction; false when the slots ran out on the way.
bool C_Window::SubtractOnce(const Rect& r) {
  if (rectsHanded_ > WIN_MAX_RECTS - 1) ResetUpdatesToWindow();
  bool fits = true;
  const auto insert = [&](const Rect& piece) {
    if (fits && InsertUpdateRect(piece) < 0) fits = false;
  };
  for (int i = 0; i < rectsHanded_ && fits && !r.Empty(); ++i) {
    if (!rectUsed_[static_cast<size_t>(i)]) continue;
    Rect& p = rects_[static_cast<size_t>(i)];
    if (!UIRect::Overlaps(p, r)) continue;
    const int bits = (r.left >= p.left ? 1 : 0) | (p.right >= r.right ? 2 : 0) | (r.top >= p.top ? 4 : 0) |
                     (p.bottom >= r.bottom ? 8 : 0);
    const Rect old = p;
    const auto unmark = [&] { rectUsed_[static_cast<size_t>(i)] = false; };
    switch (bits) {
      case 0: unmark(); break;
      case 1: p.right = r.left; break;
      case 2: p.left = r.right; break;
      case 4: p.bottom = r.top; break;
      case 8: p.top = r.bottom; break;
      case 3:
        unmark();
        insert({old.left, old.top, r.left, old.bottom});
        insert({r.right, old.top, old.right, old.bottom});
        break;
      case 12:
        unmark();
        insert({old.left, old.top, old.right, r.top});
        insert({old.left, r.bottom, old.right, old.bottom});
        break;
      case 5:
        p.bottom = r.top;
        insert({old.left, r.top, r.left, old.bottom});
        break;
      case 6:
        p.bottom = r.top;
        insert({r.right, r.top, old.right, old.bottom});
        break;
      case 7:
        p.bottom = r.top;
        insert({old.left, r.top, r.left, old.bottom});
        insert({r.right, r.top, old.right, old.bottom});
        break;
      case 9:
        p.top = r.bottom;
        insert({old.left, old.top, r.left, r.bottom});
        break;
      case 10:
        p.top = r.bottom;
        insert({r.right, old.top, old.right, r.bottom});
        break;
      case 11:
        p.top = r.bottom;
        insert({old.left, old.top, r.left, r.bottom});
        insert({r.right, old.top, old.right, r.bottom});
        break;
      case 13:
        p.right = r.left;
        insert({r.left, old.top, old.right, r.top});
        insert({r.left, r.bottom, old.right, old.bottom});
        break;
      case 14:
        p.left = r.right;
        insert({old.left, old.top, r.right, r.top});
        insert({old.left, r.bottom, r.right, old.bottom});
        break;
      case 15:
        unmark();
        insert({old.left, old.top, old.right, r.top});
        insert({old.left, r.top, r.left, r.bottom});
        insert({r.right, r.top, old.right, r.bottom});
        insert({old.left, r.bottom, old.right, old.bottom});
        break;
      default: break;
    }
    if (rectUsed_[static_cast<size_t>(i)] && rects_[static_cast<size_t>(i)].Empty()) unmark();
  }
  return fits;
}

void C_Window::SubtractUpdateRect(const Rect& rect) {
  // Out of slots part-way, the pieces cut so far would be lost: start again from the whole
  // window, which leaves at most four pieces.
  if (!SubtractOnce(rect)) {
    ResetUpdatesToWindow();
    SubtractOnce(rect);
  }
}

void C_Window::RemoveUpdateRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Rect window{0, 0, w_, h_};
  const Rect rect{left, top, right, bottom};
  C_WindowLock lock(this);
  if (rectsHanded_ == 0 || !UIRect::Overlaps(rect, window)) return;
  if (left <= 0 && top <= 0 && right >= w_ && bottom >= h_) {
    rectUsed_.fill(false);
    rectsHanded_ = 0;
    return;
  }
  SubtractUpdateRect(UIRect::Intersect(rect, window));
  if (PendingRectCount() == 0) {
    rectsHanded_ = 0;
    updateFlags_ = 0;
  }
}

void C_Window::RefreshWindow() {
  C_WindowLock lock(this);
  rectUsed_.fill(false);
  rectsHanded_ = 0;
  SetUpdateRect(0, 0, w_, h_, C_BIT_ABSOLUTE, 0);
}

void C_Window::RefreshClient(int32_t n) {
  if (!ValidClient(n)) return;
  C_WindowLock lock(this);
  const Rect& client = clients_[static_cast<size_t>(n)].rect;
  RemoveUpdateRect(client.left, client.top, client.right, client.bottom);
  SetUpdateRect(client.left, client.top, client.right, client.bottom, C_BIT_ABSOLUTE, 0);
}

void C_Window::Draw(UISurface* surface) {
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    ForEachPendingRect([&](const Rect& rect) { entry->control->Draw(surface, &rect); });
  }
}

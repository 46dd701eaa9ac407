// A window's hit testing, keyboard focus, keys and hot keys.
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_ScrollBar.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr uint32_t kTabScan = 15;
constexpr uint32_t kInsertScan = 82;
constexpr uint32_t kExtendedInsertScan = 210;

// All four edges count as inside, so {0, 0, 10, 10} holds the point (10, 10), while the drawing
// loops stop before right and bottom.
bool Holds(const platform::Rect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

}  // namespace

// Takes window coordinates. The list is walked from the head and a later hit replaces an earlier
// one, so the last control hit wins unless firstOnly stops at the first. Without a hit the result
// is null and *id is set to 0.
C_Base* C_Window::GetControlAt(int32_t x, int32_t y, int32_t* id, bool firstOnly) {
  C_Base* hit = nullptr;
  int32_t hitID = 0;
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    C_Base* control = entry->control;
    if (control->IsControl() == 0) continue;
    int32_t answer = 0;
    if ((control->GetFlags() & C_BIT_ABSOLUTE) != 0) {
      answer = control->FindHotSpot(x, y);
    } else {
      const int32_t n = control->GetClient();
      // The point must lie in the control's client area first, so a part of a control scrolled out
      // of that area cannot be hit.
      if (!ValidClient(n) || !Holds(clients_[static_cast<size_t>(n)].rect, x, y)) continue;
      answer = control->FindHotSpot(x - ClientOriginX(n), y - ClientOriginY(n));
      // A pass-through answer counts as a miss, so it does not replace a hit found earlier in the
      // walk.
      if (answer == kPassThrough) answer = 0;
    }
    if (answer == 0) continue;
    hit = control;
    hitID = answer;
    if (firstOnly) break;
  }
  if (id != nullptr) *id = hitID;
  return hit;
}

// Does not stop at the first answer: each candidate control gets its MouseOver call, and the last
// one to answer decides the result.
C_Base* C_Window::MouseOverControl(int32_t x, int32_t y, C_Base* previous) {
  C_Base* over = nullptr;
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    C_Base* control = entry->control;
    if (control->IsControl() == 0) continue;
    int answer = 0;
    if ((control->GetFlags() & C_BIT_ABSOLUTE) != 0) {
      answer = control->MouseOver(x, y, previous);
    } else {
      const int32_t n = control->GetClient();
      if (!ValidClient(n) || !Holds(clients_[static_cast<size_t>(n)].rect, x, y)) continue;
      answer = control->MouseOver(x - ClientOriginX(n), y - ClientOriginY(n), previous);
    }
    // The control may name another one as the hit, so GetHitControl is returned rather than the
    // list entry's own control.
    if (answer != 0) over = control->GetHitControl();
  }
  return over;
}

// Takes surface coordinates, unlike GetControlAt, and subtracts the window's position. Points on
// an edge do not count. Passing the last result + 1 as first continues the search; a negative
// first starts at 0, and -1 means no area was found.
int32_t C_Window::GetClientAt(int32_t x, int32_t y, int32_t first) const {
  const int32_t px = x - x_, py = y - y_;
  for (int32_t n = first < 0 ? 0 : first; n < WIN_MAX_CLIENTS; ++n) {
    const platform::Rect& rect = clients_[static_cast<size_t>(n)].rect;
    if (rect == windowRect_) continue;
    if (px > rect.left && px < rect.right && py > rect.top && py < rect.bottom) return n;
  }
  return -1;
}

C_ScrollBar* C_Window::GetClientScrollBar(int32_t n) const {
  if (!ValidClient(n)) return nullptr;
  const ClientArea& area = clients_[static_cast<size_t>(n)];
  return area.vertical != nullptr ? area.vertical : area.horizontal;
}

// Takes client coordinates; partial overlap is enough, touching is not. With origin 20 and an area
// from 20 to 100, a top of 80 lands on 100 and is not visible.
int C_Window::IsVisibleY(int32_t top, int32_t bottom, int32_t n) const {
  if (!ValidClient(n)) return 0;
  const ClientArea& area = clients_[static_cast<size_t>(n)];
  return top + area.originY < area.rect.bottom && bottom + area.originY > area.rect.top ? 1 : 0;
}

// An unknown id or a control that is not selectable clears the focus. Choosing the control that
// already has it does nothing, so it gets no second Activate.
void C_Window::SetControl(int32_t id) {
  C_Base* control = FindControl(id);
  if (control != nullptr && (control->GetFlags() & C_BIT_SELECTABLE) != 0) {
    if (control == focus_) return;
    if (focus_ != nullptr) focus_->Deactivate();
    focus_ = control;
    focus_->Activate();
    return;
  }
  DeactivateCurrentControl();
}

void C_Window::DeactivateCurrentControl() {
  if (focus_ != nullptr) focus_->Deactivate();
  focus_ = nullptr;
}

// The focus pointer is dropped without calling Deactivate on the control, and the handler is told
// so that it can do the same.
void C_Window::ForgetControl(C_Base* control) {
  if (control == focus_) focus_ = nullptr;
  if (handler_ != nullptr) handler_->ForgetControl(control);
}

// The next control (wrapping) after `from` that may take the focus; the walk starts at the
// head (tail) without a focus control and ends, when none qualifies, back at `from`.
C_Window::ControlEntry* C_Window::NextSelectable(ControlEntry* from, bool forwards) const {
  // Past either end the step wraps to the other end, so following it never gives null while the
  // list has entries.
  const auto step = [&](ControlEntry* entry) {
    ControlEntry* next = entry == nullptr ? nullptr : (forwards ? entry->next : entry->prev);
    return next != nullptr ? next : (forwards ? controls_ : lastControl_);
  };
  const auto selectable = [](const C_Base* control) {
    const uint32_t flags = control->GetFlags();
    return (flags & C_BIT_SELECTABLE) != 0 && (flags & C_BIT_ENABLED) != 0 && (flags & C_BIT_INVISIBLE) == 0;
  };
  ControlEntry* entry = from == nullptr ? (forwards ? controls_ : lastControl_) : step(from);
  for (ControlEntry* start = entry; entry != nullptr;) {
    if (selectable(entry->control)) return entry;
    // Two stops are needed: this one after a full round from a focus control, and the test against
    // start when there was none, where from is null and is never met.
    if (entry == from) return from;
    entry = step(entry);
    if (entry == start) break;
  }
  return from;
}

// The old control is deactivated before the search. If no other control qualifies, the search
// returns the same one and it is activated again, so the focus is not lost.
void C_Window::SetNextControl() {
  if (focus_ != nullptr) focus_->Deactivate();
  ControlEntry* next = NextSelectable(FindControlEntry(focus_), true);
  focus_ = next != nullptr ? next->control : nullptr;
  if (focus_ != nullptr) focus_->Activate();
}

void C_Window::SetPrevControl() {
  if (focus_ != nullptr) focus_->Deactivate();
  ControlEntry* prev = NextSelectable(FindControlEntry(focus_), false);
  focus_ = prev != nullptr ? prev->control : nullptr;
  if (focus_ != nullptr) focus_->Activate();
}

void C_Window::Activate() {
  if (C_Base* state = FindControl(kActiveStateControl)) {
    state->SetState(1);
    state->Refresh();
  }
  if (focus_ != nullptr) focus_->Activate();
}

// focus_ is kept, so the next Activate gives the focus back to the same control.
void C_Window::Deactivate() {
  if (C_Base* state = FindControl(kActiveStateControl)) {
    state->SetState(0);
    state->Refresh();
  }
  if (focus_ != nullptr) focus_->Deactivate();
}

// The order decides who sees a key: the hook first, then Tab and Insert, then the focus control. A
// result of 1 from the hook or the window's own keys ends the handling.
int C_Window::ProcessKey(uint32_t key, uint32_t character, uint32_t shiftState, uint32_t repeat) {
  if (keyHook_ != nullptr && keyHook_(key, character, shiftState, repeat) != 0) return 1;
  // Tab and Insert are taken by the window only when the key carries no character; otherwise they
  // go to the focus control like other keys.
  if ((character & 0xff) == 0) {
    const uint32_t scan = key & 0xff;
    const uint32_t shift = shiftState & 0xff;
    if (scan == kTabScan) {
      if (shift == 1) {
        SetPrevControl();
      } else if (shift == 0) {
        SetNextControl();
      }
      // Tab is used up even with another shift state, which moves nothing.
      return 1;
    }
    if (scan == kInsertScan || scan == kExtendedInsertScan) {
      if (handler_ != nullptr) handler_->ToggleInsertMode();
      return 1;
    }
  }
  return focus_ != nullptr ? focus_->ProcessKey(key, character, shiftState, repeat) : 0;
}

int C_Window::CheckHotKeys(uint32_t scan, uint32_t, uint32_t shiftState, uint32_t) {
  // The shift state sits in the high byte and the scan code in the low one: shift 2 with scan 30
  // gives 542, and GetHotKey must match it exactly.
  const auto wanted = static_cast<uint16_t>((shiftState << 8) | scan);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    C_Base* control = entry->control;
    const uint32_t flags = control->GetFlags();
    // A control without a hot key (0) never fires.
    if (wanted == 0 || control->GetHotKey() != wanted) continue;
    // A disabled or invisible control does not end the search, so a later control with the same
    // hot key can still fire.
    if ((flags & C_BIT_ENABLED) == 0 || (flags & C_BIT_INVISIBLE) != 0) continue;
    // A hot key acts as a full click: button down, then up, with the control's own id. The return
    // follows at once, so only one control fires and the list is not read again after its handlers
    // have run.
    control->Process(control->GetID(), C_TYPE_LMOUSEDOWN);
    control->Process(control->GetID(), C_TYPE_LMOUSEUP);
    return 1;
  }
  return 0;
}

int C_Window::GetInsertMode() const { return handler_ != nullptr ? handler_->GetInsertMode() : 0; }

// A button's drawing, hot spot, mouse and key handling, dragging and animated faces.
#include <algorithm>

#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

using platform::Rect;

namespace {

// A control outside a window, or in a window without a handler, counts as not under the mouse.
bool MouseIsOver(const C_Base* control) {
  const C_Window* window = control->GetParent();
  const C_Handler* handler = window != nullptr ? window->GetHandler() : nullptr;
  return handler != nullptr && handler->GetMouseOverControl() == control;
}

}  // namespace

// A disabled button draws state 51 and so cannot turn into the mouse state, which replaces state 0
// only. A pressed or selected button likewise keeps its own look under the mouse.
int16_t C_Button::DrawState() const {
  int16_t state = (GetFlags() & C_BIT_ENABLED) != 0 ? state_.load() : static_cast<int16_t>(C_STATE_DISABLED);
  if (state == 0 && MouseIsOver(this)) state = C_STATE_MOUSE;
  return state;
}

// Takes event codes and state numbers alike: Process plays one sound for the event and one for the
// state it led to.
void C_Button::PlaySoundOf(int16_t code) const {
  if (gSoundList != nullptr) gSoundList->PlaySound(GetSound(code));
}

// ---- Hit areas ----

bool C_Button::HitArea(const State* entry, Rect& area, bool& inclusive) const {
  const int32_t x = GetX(), y = GetY();
  if (useHotSpot_ != 0 && fixedHotSpot_ != 0) {
    area = {x + hotX_, y + hotY_, x + hotW_, y + hotH_};
    inclusive = true;
    return true;
  }
  const O_Output* face = entry != nullptr ? entry->face.get() : nullptr;
  if (face == nullptr) return false;
  const int32_t left = x + face->GetRealX(), top = y + face->GetRealY();
  area = {left, top, left + face->GetW(), top + face->GetH()};
  if (useHotSpot_ != 0) area = {area.left + hotX_, area.top + hotY_, area.right + hotW_, area.bottom + hotH_};
  inclusive = false;
  return true;
}

bool C_Button::Hits(const State* entry, int32_t x, int32_t y) const {
  Rect area;
  bool inclusive = false;
  if (!HitArea(entry, area, inclusive)) return false;
  if (inclusive) return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// A button that is not ready can still be hit if it has a hot spot. On a hit, the point's position
// within the button is stored with SetRelXY before the ID is returned.
int32_t C_Button::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if (states_ == nullptr || (flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 ||
      (GetReady() == 0 && useHotSpot_ == 0)) {
    return 0;
  }
  // Without a hot spot the face of state 0 is used in each state, so the clickable area does not
  // change while the button is pressed or selected.
  const State* entry = useHotSpot_ != 0 ? EntryOrFirst(state_) : Entry(0);
  if (!Hits(entry, x, y)) return 0;
  if (useHotSpot_ != 0) {
    SetRelXY(x - GetX() - hotX_, y - GetY() - hotY_);
  } else {
    // Neither entry nor face can be null here: without a hot spot, HitArea succeeds only when both
    // exist.
    const O_Output* face = entry->face.get();
    SetRelXY(x - GetX() - face->GetRealX(), y - GetY() - face->GetRealY());
  }
  return GetID();
}

// Unlike FindHotSpot, this tests the current state's face and needs a ready button even with a hot
// spot.
int C_Button::MouseOver(int32_t x, int32_t y, C_Base* previous) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  if (!Hits(EntryOrFirst(state_), x, y)) return 0;
  // Played only when the mouse arrives from another control, not again for each move within the
  // button.
  if (previous != this) PlaySoundOf(C_TYPE_MOUSEOVER);
  return 1;
}

// ---- Drawing ----

void C_Button::Refresh() {
  const uint32_t flags = GetFlags();
  if (states_ == nullptr || GetReady() == 0 || (flags & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  const State* entry = EntryOrFirst(state_);
  // DrawMouseOver paints the hot spot, which can reach beyond the face, so its area has to be
  // marked as well.
  if (useHotSpot_ != 0) {
    Rect area;
    bool inclusive = false;
    if (HitArea(entry, area, inclusive)) {
      GetParent()->SetUpdateRect(area.left, area.top, area.right, area.bottom, flags, GetClient());
    }
  }
  if (background_ != nullptr && (flags & C_BIT_USEBGIMAGE) != 0) background_->Refresh();
  if (entry == nullptr) return;
  if (O_Output* face = entry->face.get()) face->Refresh();
  if (O_Output* label = entry->label.get(); label != nullptr && (flags & C_BIT_NOLABEL) == 0) label->Refresh();
}

void C_Button::Draw(UISurface* surface, const Rect* clip) {
  if (states_ == nullptr || GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  if ((GetFlags() & kMarked) != 0) {
    // A marked button loses the forced mouse-over colour and is moved to state 2 for good: state_
    // stays 2 after the mark is removed, until something sets it again.
    SetFlags(GetFlags() & ~C_BIT_FORCEMOUSEOVER);
    state_ = 2;
  }
  const int16_t state = DrawState();
  const State* entry = Entry(state);
  if (entry == nullptr && state != 0) entry = Entry(0);
  // The order is back to front: background, face, label, then the mouse-over colour on top. The
  // background is drawn even when no entry was found.
  if (background_ != nullptr) background_->Draw(surface, clip);
  if (entry != nullptr) {
    if (O_Output* face = entry->face.get()) face->Draw(surface, clip);
    if (O_Output* label = entry->label.get(); label != nullptr && (GetFlags() & C_BIT_NOLABEL) == 0) {
      label->Draw(surface, clip);
    }
  }
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

void C_Button::DrawMouseOver(UISurface* surface, const Rect* clip) {
  C_Window* window = GetParent();
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_TRANSLUCENT) != 0 || window == nullptr || clip == nullptr) return;
  Rect rect;
  bool inclusive = false;
  if (!HitArea(EntryOrFirst(state_), rect, inclusive)) return;
  // An area whose edges are inside covers one pixel more.
  if (inclusive) rect = {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
  // The hit area is in client coordinates unless the button is absolute. It is moved by the client
  // area's origin and cut to that area, and only then compared with the clip, which is in window
  // coordinates. The blits below get C_BIT_ABSOLUTE because the rectangle is already converted.
  const bool absolute = (flags & C_BIT_ABSOLUTE) != 0;
  if (!absolute) {
    const Rect* client = window->ClientRect(GetClient());
    if (client == nullptr) return;
    rect = UIRect::Intersect(
        UIRect::Offset(rect, window->ClientOriginX(GetClient()), window->ClientOriginY(GetClient())), *client);
  }
  rect = UIRect::Intersect(rect, *clip);
  if (rect.Empty()) return;
  if (useHotSpot_ != 0) {
    window->BlitTranslucentSoft(surface, GetOverColor(), GetOverPerc(), rect, C_BIT_ABSOLUTE, 0);
  } else {
    window->BlitTranslucent(surface, GetOverColor(), GetOverPerc(), rect, C_BIT_ABSOLUTE, 0);
  }
}

// ---- Input ----

int C_Button::Process(int32_t id, int16_t event) {
  const int16_t before = state_;
  const int16_t type = GetType();
  switch (event) {
    case C_TYPE_LMOUSEDOWN:
    case C_TYPE_LMOUSEHELD:
      if (type == C_TYPE_NORMAL) state_ = 1;
      break;
    case C_TYPE_LMOUSEUP:
      if (type == C_TYPE_NORMAL) {
        state_ = 0;
      } else if (type == C_TYPE_TOGGLE) {
        // Works on the lowest bit, so 0 becomes 1 and 1 becomes 0, and a button that marking left
        // in state 2 goes to 1.
        state_ = static_cast<int16_t>(1 - (state_ & 1));
      } else if (type == C_TYPE_RADIO && state_ != 1) {
        // The group is released first, because this button belongs to it and would otherwise lose
        // the 1 set next.
        if (GetParent() != nullptr) GetParent()->SetGroupState(GetGroup(), 0);
        state_ = 1;
      } else if (type == C_TYPE_SELECT) {
        const auto next = static_cast<int16_t>(state_ + 1);
        // Stepping ends at the first number without an entry: with entries 0, 1 and 2 the states
        // run 0, 1, 2, 0.
        state_ = Entry(next) != nullptr ? next : 0;
      }
      break;
    case C_TYPE_MOUSEMOVE:
      if (type == C_TYPE_NORMAL) state_ = 0;
      // Returns before the redraw, the sounds and the callback, so a mouse move is not reported to
      // the program.
      return 1;
    default: break;
  }
  if (event == C_TYPE_LMOUSEUP && (GetFlags() & kDropDownItem) != 0 && ownerList_ != nullptr &&
      ownerList_->GetClassCode() == C_CLASS_LISTBOX) {
    ownerList_->CloseWindow();
  }
  if (state_ != before) {
    Refresh();
    const bool silent = GetID() == kSilentWhenMarked && (GetFlags() & kMarked) != 0;
    if (!silent) {
      PlaySoundOf(event);
      PlaySoundOf(state_);
    }
  }
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 1;
}

// Packs the key's low byte and the modifiers' low byte into one value, so key 0x41 with modifiers
// 0x02 matches hot key 0x0241. A hot key of 0 means none. It only reports the match and leaves the
// state alone.
int C_Button::ProcessKey(uint32_t key, uint32_t, uint32_t modifiers, uint32_t) {
  const auto pressed = static_cast<uint16_t>((key & 0xff) | ((modifiers & 0xff) << 8));
  return GetHotKey() != 0 && pressed == GetHotKey() ? 1 : 0;
}

int C_Button::Dragable(int32_t) { return (GetFlags() & C_BIT_DRAGABLE) != 0 ? 1 : 0; }

void C_Button::GetItemXY(int32_t, int32_t* x, int32_t* y) {
  if (x != nullptr) *x = GetX();
  if (y != nullptr) *y = GetY();
}

int C_Button::Drag(C_DragInfo*, int32_t x, int32_t y, C_Window* window) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || (flags & C_BIT_DRAGABLE) == 0 ||
      window == nullptr) {
    return 0;
  }
  {
    // Held while the window's position and client origin are read, and released at the end of the
    // block, so the callback runs without this lock. With x 300, the window at 200, the button at
    // 30 and a client origin of 10, the result is 60.
    C_WindowLock lock(window);
    int32_t relX = x - window->GetX() - GetX(), relY = y - window->GetY() - GetY();
    if ((flags & C_BIT_ABSOLUTE) == 0) {
      relX -= window->ClientOriginX(GetClient());
      relY -= window->ClientOriginY(GetClient());
    }
    SetRelXY(relX, relY);
  }
  if (GetCallback() != nullptr) GetCallback()(GetID(), C_TYPE_DRAGXY, this);
  return 1;
}

// ---- Animated faces ----

int C_Button::TimerUpdate() {
  int16_t state = state_;
  if (state == 0 && MouseIsOver(this)) state = C_STATE_MOUSE;
  const State* entry = Entry(state);
  O_Output* face = entry != nullptr ? entry->face.get() : nullptr;
  if (face == nullptr || face->GetKind() != O_Output::kAnim) {
    // When an animation has just given way to another face, one last 1 reports the change; later
    // ticks answer 0.
    if (animating_ == 0) return 0;
    animating_ = 0;
    return 1;
  }
  animating_ = 1;
  AnimFileHeader header;
  const int32_t frames = face->GetAnim() != nullptr && face->GetAnim()->Header(header)
                             ? static_cast<int32_t>(std::min<uint32_t>(header.frames, 0x7fff))
                             : 0;
  const int16_t step = face->GetDirection();
  int32_t frame = face->GetFrame() + step;
  int answer = 1;
  switch (face->GetAnimType()) {
    case C_TYPE_LOOP:
      // Overshoot is not carried over: with 8 frames and step 3, frame 7 goes to 0, not 2.
      if (frame < 0) frame = frames - 1;
      if (frame >= frames) frame = 0;
      break;
    case C_TYPE_STOPATEND:
      if (frame < 0 || frame >= frames) {
        // Stays on the end frame and answers 0, so a finished animation no longer reports a
        // change.
        frame = frame < 0 ? 0 : frames - 1;
        answer = 0;
      }
      break;
    case C_TYPE_PINGPONG:
      if (frame < 0 || frame >= frames) {
        // Takes the step back and reverses it, so the end frame lasts one more tick: with 8 frames
        // the order is 6, 7, 7, 6.
        frame -= step;
        face->SetDirection(static_cast<int16_t>(-step));
      }
      break;
    default: return 0;
  }
  // With no frames the cases above can leave -1, which becomes 0 here.
  face->SetFrame(static_cast<int16_t>(std::max(frame, 0)));
  return answer;
}

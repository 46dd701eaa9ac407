/*
 * Draws a small box with a cross-hair and moves it with the mouse inside a fixed range. Drag
 * starts from the position and mouse point stored in C_DragInfo, clamps the result to the range,
 * moves the control and calls the callback. Refresh marks the whole range dirty, not just the box,
 * so the old and the new position are both repainted. SetRange must therefore be given the same
 * coordinate system as the control's position.
 */
#include "ui/controls/C_Locator.h"

#include <algorithm>
#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"

namespace {
enum LocatorKeyword : int16_t { kNothing, kSetup, kRanges, kColor, kBoxColor, kPercent };
constexpr std::array<const char*, 6> kKeywords = {"[NOTHING]", "[SETUP]",    "[RANGES]",
                                                  "[COLOR]",   "[BOXCOLOR]", "[PERCENT]"};
}  // namespace

C_Locator::C_Locator() { SetClassCode(C_CLASS_LOCATOR); }

void C_Locator::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  // Ready at once, since there is no image or font to wait for; Draw does nothing until this is
  // set.
  SetReady(1);
}

void C_Locator::SetRange(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

void C_Locator::Refresh() {
  if (GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  GetParent()->SetUpdateRect(left_, top_, right_ + 2, bottom_ + 2, GetFlags(), GetClient());
}

void C_Locator::Draw(UISurface* surface, const platform::Rect* clip) {
  C_Window* window = GetParent();
  const uint32_t flags = GetFlags();
  if (GetReady() == 0 || (flags & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  const int32_t x = GetX(), y = GetY(), w = GetW(), h = GetH();
  const int16_t n = GetClient();
  // The blend needs a clip rectangle; without one, a translucent box is drawn as an outline
  // instead.
  if ((flags & C_BIT_TRANSLUCENT) != 0 && clip != nullptr) {
    platform::Rect rect{x, y, x + w + 2, y + h + 2};
    // The client origin is added here, so the blit below is passed C_BIT_ABSOLUTE to keep it from
    // being added again.
    if ((flags & C_BIT_ABSOLUTE) == 0) rect = UIRect::Offset(rect, window->ClientOriginX(n), window->ClientOriginY(n));
    rect = UIRect::Intersect(rect, *clip);
    const platform::Rect* area = (flags & C_BIT_ABSOLUTE) != 0 ? &window->WindowRect() : window->ClientRect(n);
    if (area != nullptr) rect = UIRect::Intersect(rect, *area);
    if (!rect.Empty()) window->BlitTranslucent(surface, box_, percent_, rect, C_BIT_ABSOLUTE, 0);
  } else {
    // Lengths are one more than the size because the far edges lie at x + w and y + h: a width of
    // 10 covers 11 pixels.
    window->DrawHLine(surface, box_, x, y, w + 1, flags, n, clip);
    window->DrawHLine(surface, box_, x, y + h, w + 1, flags, n, clip);
    window->DrawVLine(surface, box_, x, y, h + 1, flags, n, clip);
    window->DrawVLine(surface, box_, x + w, y, h + 1, flags, n, clip);
  }
  // Five pixels centred on the box: with w = 20 the horizontal stroke runs from x + 8 to x + 12.
  window->DrawHLine(surface, cross_, x + w / 2 - 2, y + h / 2, 5, flags, n, clip);
  window->DrawVLine(surface, cross_, x + w / 2, y + h / 2 - 2, 5, flags, n, clip);
}

int32_t C_Locator::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0) return 0;
  if (x < GetX() || x > GetX() + GetW() || y < GetY() || y > GetY() + GetH()) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

int C_Locator::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 1;
}

int C_Locator::Dragable(int32_t) { return (GetFlags() & C_BIT_DRAGABLE) != 0 ? 1 : 0; }

void C_Locator::GetItemXY(int32_t, int32_t* x, int32_t* y) {
  if (x != nullptr) *x = GetX();
  if (y != nullptr) *y = GetY();
}

int C_Locator::Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window*) {
  const uint32_t flags = GetFlags();
  if (drag == nullptr || (flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 ||
      (flags & C_BIT_DRAGABLE) == 0) {
    return 0;
  }
  OwnerLock lock(this);
  // The new position is the item's start plus the mouse travel: from 50, a move from 200 to 230
  // gives 80. With right_ = 90 and a width of 20, the next test pulls it back to 70.
  int32_t nx = std::max<int32_t>(drag->itemX + (x - drag->mouseX), left_);
  int32_t ny = std::max<int32_t>(drag->itemY + (y - drag->mouseY), top_);
  // Tested after the near edge, so it has the last word: a box 20 wide in a range from 0 to 10
  // ends at -10.
  if (nx + GetW() > right_) nx = right_ - GetW();
  if (ny + GetH() > bottom_) ny = bottom_ - GetH();
  Refresh();
  SetXY(nx, ny);
  Refresh();
  // Called for each accepted drag, even if clamping left the box where it was, and with the lock
  // still held.
  if (GetCallback() != nullptr) GetCallback()(GetID(), C_TYPE_MOUSEMOVE, this);
  return 1;
}

int16_t C_Locator::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Locator::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kRanges:
      SetRange(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
               static_cast<int16_t>(v[3]));
      break;
    case kColor: cross_ = KeywordColour(v); break;
    case kBoxColor: box_ = KeywordColour(v); break;
    case kPercent: percent_ = static_cast<int16_t>(v[0]); break;
    default: break;
  }
}

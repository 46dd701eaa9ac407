/*
 * Keeps a knob's pixel offset along one axis and lets program calls and mouse drags change it.
 * Setup clears the control, SetSliderImage makes the knob's output and marks the control ready,
 * and SetParent then derives the range from both sizes, so they run in that order. SetSliderPos
 * and Drag each clamp and snap the offset with their own arithmetic; of the two, only Drag marks
 * the knob for redraw and tells the callback. Drawing and hit tests add the offset to the
 * control's position.
 */
#include "ui/controls/C_Slider.h"

#include <algorithm>
#include <array>

#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {
enum SliderKeyword : int16_t { kNothing, kSetup, kBgImage, kSliderImage, kSteps };
// Each name stands at the index of its enum value, which ApplyKeyword switches on, so the two
// lists must change together.
constexpr std::array<const char*, 5> kKeywords = {"[NOTHING]", "[SETUP]", "[BGIMAGE]", "[SLIDERIMAGE]", "[STEPS]"};
}  // namespace

C_Slider::C_Slider() { SetClassCode(C_CLASS_SLIDER); }

C_Slider::~C_Slider() = default;

// Drops the knob, the steps and the ready mark too, so images and steps have to be given after it.
void C_Slider::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetReady(0);
  SetFlags(kDefaultFlags);
  SetGroup(0);
  spare_[0] = spare_[1] = 0;
  sliderX_ = sliderY_ = 0;
  steps_ = 0;
  background_ = knob_ = nullptr;
  knobOutput_.reset();
  minimum_ = 0;
  maximum_ = 1;
  SetCallback(nullptr);
}

void C_Slider::SetBgImage(int32_t imageID) {
  background_ = gImageList != nullptr ? gImageList->GetImage(imageID) : nullptr;
}

void C_Slider::SetSliderImage(int32_t imageID) {
  knob_ = gImageList != nullptr ? gImageList->GetImage(imageID) : nullptr;
  if (knob_ == nullptr) return;
  knobOutput_ = std::make_unique<O_Output>();
  knobOutput_->SetOwner(this);
  knobOutput_->SetFlags(GetFlags());
  knobOutput_->SetImage(knob_);
  SetReady(1);
}

int32_t C_Slider::KnobW() const { return knob_ != nullptr ? knob_->GetW() : 0; }
int32_t C_Slider::KnobH() const { return knob_ != nullptr ? knob_->GetH() : 0; }

void C_Slider::SetSliderPos(int32_t p) {
  p = std::max(p, minimum_);
  // Whole-pixel snapping: with 0 to 100 and 4 steps, d is 25 and 40 gives (12 + 40) / 25 = 2, so
  // 50. Rounding can pass the end: with 0 to 5 and 2 steps, d is 2 and 5 becomes 6, which the min
  // below brings back to 5.
  if (steps_ > 1) {
    const int32_t d = std::max((maximum_ - minimum_) / steps_, 1);
    p = minimum_ + d * ((d / 2 + p - minimum_) / d);
  }
  p = std::min(p, maximum_);
  if (GetType() == C_TYPE_VERTICAL) {
    sliderY_ = p;
  } else {
    sliderX_ = p;
  }
}

// Needs the control's size and the knob first; without a knob the range stays as it was. A control
// 200 wide with a knob 20 wide gets a maximum of 180, which keeps the whole knob inside.
void C_Slider::SetParent(C_Window*) {
  if (knob_ == nullptr) return;
  if (GetType() == C_TYPE_VERTICAL) {
    minimum_ = 0;
    maximum_ = static_cast<int16_t>(GetH() - knob_->GetH());
  } else if (GetType() == C_TYPE_HORIZONTAL) {
    minimum_ = 0;
    maximum_ = static_cast<int16_t>(GetW() - knob_->GetW());
  }
}

void C_Slider::Cleanup() {
  background_ = knob_ = nullptr;
  knobOutput_.reset();
  SetReady(0);
}

void C_Slider::Refresh() {
  C_Window* window = GetParent();
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  const int32_t left = GetX() + sliderX_, top = GetY() + sliderY_;
  window->SetUpdateRect(left, top, left + GetW() + 1, top + GetH() + 1, GetFlags(), GetClient());
}

void C_Slider::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || knobOutput_ == nullptr || GetParent() == nullptr) return;
  knobOutput_->SetFlags(GetFlags());
  knobOutput_->SetXY(sliderX_, sliderY_);
  knobOutput_->UpdateSize();
  knobOutput_->Draw(surface, clip);
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

void C_Slider::DrawMouseOver(UISurface* surface, const platform::Rect* clip) {
  DrawMouseOverAt(surface, clip, GetX() + sliderX_, GetY() + sliderY_, KnobW(), KnobH(), true);
}

int32_t C_Slider::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  if (GetType() != C_TYPE_VERTICAL && GetType() != C_TYPE_HORIZONTAL) return 0;
  const int32_t left = GetX() + sliderX_, top = GetY() + sliderY_;
  // Only the knob can be grabbed, not the track beside it. Both edges count as hits, and 0 means
  // no hit.
  if (x < left || x > left + KnobW() || y < top || y > top + KnobH()) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

int C_Slider::MouseOver(int32_t x, int32_t y, C_Base*) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  const int32_t left = GetX() + sliderX_, top = GetY() + sliderY_;
  return x >= left && x < left + GetW() && y >= top && y < top + GetH() ? 1 : 0;
}

int C_Slider::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 1;
}

void C_Slider::GetItemXY(int32_t, int32_t* x, int32_t* y) {
  if (x != nullptr) *x = sliderX_;
  if (y != nullptr) *y = sliderY_;
}

int C_Slider::Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window*) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || drag == nullptr) return 0;
  OwnerLock lock(this);
  // Marks the knob's old place before the offset changes; the second Refresh marks the new one.
  // Without this one the old image could stay on screen.
  Refresh();
  int32_t* value = nullptr;
  if (GetType() == C_TYPE_VERTICAL) {
    // Counted from the drag's starting values, not from the last move, so clamping and snapping do
    // not add up: a knob at 30 grabbed at mouse 110 is at 45 when the mouse is at 125.
    sliderY_ = drag->itemY + (y - drag->mouseY);
    value = &sliderY_;
  } else if (GetType() == C_TYPE_HORIZONTAL) {
    sliderX_ = drag->itemX + (x - drag->mouseX);
    value = &sliderX_;
  }
  if (value != nullptr) {
    *value = std::max(*value, minimum_);
    // The step is fractional here: with 0 to 100 and 3 steps, 60 gives n = 2 and lands on 66. One
    // step snaps to either end, whereas SetSliderPos does not snap for it. The test of s avoids
    // dividing by zero when the range is empty.
    if (steps_ >= 1) {
      const double s = static_cast<double>(maximum_ - minimum_) / steps_;
      if (s > 0) {
        const auto n = static_cast<int32_t>((*value - minimum_ + s / 2) / s);
        *value = minimum_ + static_cast<int32_t>(n * s);
      }
    }
    *value = std::min(*value, maximum_);
  }
  Refresh();
  // Runs after the final clamp, so the callback reads the settled offset, and while the lock is
  // still held.
  if (GetCallback() != nullptr) GetCallback()(GetID(), C_TYPE_MOUSEMOVE, this);
  return 1;
}

int16_t C_Slider::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Slider::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kBgImage: SetBgImage(v[0]); break;
    case kSliderImage: SetSliderImage(v[0]); break;
    case kSteps: steps_ = static_cast<int16_t>(v[0]); break;
    default: break;
  }
}

/*
 * Turns clicks, wheel turns and drags into a new scroll origin for the bar's client area, and
 * turns that origin back into a slider position. Setup comes first because it resets flags and
 * parts; a slider image or rectangle then makes the bar ready, and SetParent places the parts and
 * computes the track. FindHotSpot stores the part under the mouse in hitPart_, which Process and
 * Dragable read afterwards. Process moves the origin and derives the slider from it, while Drag
 * moves the slider and derives the origin. Both rely on the track limits that UpdateTrack last
 * computed.
 */
#include "ui/toolkit/C_ScrollBar.h"

#include <algorithm>
#include <array>

#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/Keywords.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

enum BarKeyword : int16_t {
  kNothing, kSetup, kBgImage, kSliderImage, kSliderRect, kColors, kButtonImages, kIncrement, kBgLine
};
// The order must match BarKeyword, because ApplyKeyword switches on the index that FindKeyword
// gets from this table.
constexpr std::array<const char*, 9> kKeywords = {"[NOTHING]",    "[SETUP]",  "[BGIMAGE]",      "[SLIDERIMAGE]",
                                                  "[SLIDERRECT]", "[COLORS]", "[BUTTONIMAGES]", "[INCREMENT]",
                                                  "[BGLINE]"};

// The states a scroll bar button shows its up image in.
constexpr std::array<int16_t, 3> kUpStates = {0, 52, 51};

}  // namespace

C_ScrollBar::C_ScrollBar() { SetClassCode(C_CLASS_SCROLLBAR); }

C_ScrollBar::~C_ScrollBar() { Cleanup(); }

// Leaves the bar not ready, so it neither draws nor takes hits until SetSliderImage or
// SetSliderRect runs. The negative virtual extents and the line colour keep their values.
void C_ScrollBar::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetReady(0);
  SetFlags(kDefaultFlags);
  scale_ = 1.0f;
  SetGroup(0);
  lineX_ = lineY_ = lineLengthX_ = lineLengthY_ = 0;
  sliderX_ = sliderY_ = 0;
  background_.reset();
  slider_.reset();
  hitPart_ = kNoPart;
  trackStart_ = 0;
  first_.reset();
  second_.reset();
  step_ = 1;
  trackEnd_ = 1;
}

void C_ScrollBar::SetBgImage(int32_t imageID) {
  if (background_ == nullptr) {
    background_ = std::make_unique<O_Output>();
    background_->SetOwner(this);
  }
  background_->SetFlags(GetFlags());
  background_->SetImage(imageID);
  // Draw paints the background only while this flag is set, so an image that is not ready leaves
  // the bar without one.
  if (background_->Ready()) {
    SetFlagBitOn(C_BIT_USEBGIMAGE);
  } else {
    SetFlagBitOff(C_BIT_USEBGIMAGE);
  }
}

void C_ScrollBar::SetSliderImage(int32_t imageID) {
  C_ResEntry* image = gImageList != nullptr ? gImageList->GetImage(imageID) : nullptr;
  if (image != nullptr) {
    slider_ = std::make_unique<O_Output>();
    slider_->SetOwner(this);
    slider_->SetFlags(GetFlags());
    slider_->SetImage(image);
    // The bar grows to hold the slider image but never shrinks: a 10 x 200 bar with a 16 x 20
    // image becomes 16 x 200.
    SetWH(std::max(GetW(), image->GetW()), std::max(GetH(), image->GetH()));
  } else {
    slider_.reset();
  }
  // Set even when the image was not found; the bar then works with the slider rectangle instead.
  SetReady(1);
}

void C_ScrollBar::SetSliderRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  sliderRect_ = {x, y, x + w, y + h};
  SetReady(1);
}

void C_ScrollBar::SetColors(uint32_t first, uint32_t second, uint32_t third) {
  colours_[0] = first;
  colours_[1] = second;
  colours_[2] = third;
}

void C_ScrollBar::SetStep(int32_t step) {
  if (step > 0 && step < 50) step_ = step;
}

void C_ScrollBar::SetVirtualWidth(int32_t width) {
  // The largest extent wins: from -1, a width of 500 stores -500, and a later 300 changes nothing.
  // A smaller extent needs ResetVirtualWidth first.
  if (-width < negativeVirtualWidth_) negativeVirtualWidth_ = -width;
  UpdateTrack();
}

void C_ScrollBar::SetVirtualHeight(int32_t height) {
  if (-height < negativeVirtualHeight_) negativeVirtualHeight_ = -height;
  UpdateTrack();
}

// ---- Buttons ----

void C_ScrollBar::SetButtonImages(int32_t firstUp, int32_t firstPressed, int32_t secondUp, int32_t secondPressed) {
  const auto make = [this](std::unique_ptr<C_Button>& button, int32_t id, int32_t up, int32_t pressed) {
    // Only the up image decides whether the button exists; without it an existing button is
    // removed, and UpdateTrack then counts no length for that end.
    if (gImageList == nullptr || gImageList->GetImage(up) == nullptr) {
      if (button != nullptr) button->Cleanup();
      button.reset();
      return;
    }
    if (button == nullptr) {
      button = std::make_unique<C_Button>();
      button->Setup(id, C_TYPE_NORMAL, GetX(), GetY());
    }
    for (const int16_t state : kUpStates) button->SetImageID(state, up);
    button->SetImageID(1, pressed);
  };
  make(first_, kFirstButtonID, firstUp, firstPressed);
  make(second_, kSecondButtonID, secondUp, secondPressed);
  PlaceButtons();
}

void C_ScrollBar::PlaceButton(C_Button& button, bool far) const {
  button.SetFlags(GetFlags());
  button.SetClient(GetClient());
  const int32_t bw = button.GetW(), bh = button.GetH();
  if (Vertical()) {
    // Centred across the bar: a 12 wide button on a 16 wide bar at x 100 lands at 100 + 8 - 6 =
    // 102.
    button.SetXY(GetX() + GetW() / 2 - bw / 2, far ? GetY() + GetH() - bh : GetY());
  } else {
    button.SetXY(far ? GetX() + GetW() - bw : GetX(), GetY() + GetH() / 2 - bh / 2);
  }
}

void C_ScrollBar::PlaceButtons() {
  if (first_ != nullptr) PlaceButton(*first_, false);
  if (second_ != nullptr) PlaceButton(*second_, true);
}

// ---- Track and position ----

int32_t C_ScrollBar::SliderLength() const {
  if (slider_ != nullptr) return Vertical() ? slider_->GetH() : slider_->GetW();
  return Vertical() ? sliderRect_.bottom - sliderRect_.top : sliderRect_.right - sliderRect_.left;
}

// Positions are relative to the bar. With height 200, 16 high buttons and a 20 high slider, the
// track starts at 16, the usable end is 184 and the track ends at 164, the last place for the
// slider's top edge.
void C_ScrollBar::UpdateTrack() {
  const bool vertical = Vertical();
  const int32_t w = GetW(), h = GetH();
  trackStart_ = first_ == nullptr ? 0 : (vertical ? first_->GetH() : first_->GetW());
  const int32_t length = vertical ? h : w;
  const int32_t usableEnd = length - (second_ == nullptr ? 0 : (vertical ? second_->GetH() : second_->GetW()));
  if (slider_ != nullptr) {
    trackEnd_ = usableEnd - (vertical ? slider_->GetH() : slider_->GetW());
  } else {
    // Without an image the slider is a square as long as the bar is thick, and it replaces the
    // rectangle given to SetSliderRect.
    const int32_t side = vertical ? w : h;
    sliderRect_ = {0, 0, side, side};
    trackEnd_ = usableEnd - side;
  }
  int32_t& position = SliderPos();
  // The outer max makes the start win when the parts leave no room and the end falls before the
  // start.
  position = std::max(trackStart_, std::min(position, trackEnd_));
  // The line spans the whole space between the buttons, including the slider's own length. It is
  // computed only while the flag is set, so a line switched on later gets its size at the next
  // call.
  if ((GetFlags() & C_BIT_USELINE) != 0) {
    if (vertical) {
      lineX_ = w / 2;
      lineY_ = trackStart_;
      lineLengthX_ = 1;
      lineLengthY_ = usableEnd - trackStart_;
    } else {
      lineX_ = trackStart_;
      lineY_ = h / 2;
      lineLengthX_ = usableEnd - trackStart_;
      lineLengthY_ = 1;
    }
  }
}

// Fails without a parent window or a rectangle for the client area; callers must then leave the
// axis values alone.
bool C_ScrollBar::AreaAxis(Axis& axis) const {
  const C_Window* window = GetParent();
  const platform::Rect* area = window != nullptr ? window->ClientRect(GetClient()) : nullptr;
  if (area == nullptr) return false;
  if (Vertical()) {
    axis = {area->top, area->bottom, -negativeVirtualHeight_, window->ClientOriginY(GetClient())};
  } else {
    axis = {area->left, area->right, -negativeVirtualWidth_, window->ClientOriginX(GetClient())};
  }
  return true;
}

bool C_ScrollBar::Scrollable() const {
  Axis axis;
  return AreaAxis(axis) && axis.extent >= axis.high - axis.low;
}

// The origin equals the area's low edge at the start and falls as the view moves on. For an area
// from 100 to 300 with extent 500 the range is 300 - 500 - 100 = -300; origin -50 gives -150 /
// -300, so the slider sits halfway along the track.
void C_ScrollBar::UpdatePosition() {
  Axis axis;
  if (!AreaAxis(axis)) return;
  int32_t range = axis.high - axis.extent - axis.low;
  // An extent equal to the area's size gives a range of 0, which must not reach the division.
  if (range == 0) range = 1;
  const int64_t moved = static_cast<int64_t>(axis.origin - axis.low) * (trackEnd_ - trackStart_) / range;
  int32_t& position = SliderPos();
  // std::clamp needs its bounds in order, hence the min and max; the line after it puts the slider
  // at the start when the track is inverted.
  position = static_cast<int32_t>(std::clamp<int64_t>(trackStart_ + moved, std::min(trackStart_, trackEnd_),
                                                      std::max(trackStart_, trackEnd_)));
  if (trackEnd_ < trackStart_) position = trackStart_;
}

// Needs a parent window: Process has proved one through AreaAxis, and Drag checks for it before
// calling.
void C_ScrollBar::SetOrigin(int32_t origin) {
  C_Window* window = GetParent();
  if (Vertical()) {
    window->SetClientOriginY(GetClient(), origin);
  } else {
    window->SetClientOriginX(GetClient(), origin);
  }
}

// ---- C_Base ----

void C_ScrollBar::Refresh() {
  if (GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty();
}

void C_ScrollBar::SetParent(C_Window* window) {
  // This first pass gives the buttons their flags, client area and position before they are
  // attached to the window.
  PlaceButtons();
  for (C_Button* button : {first_.get(), second_.get()}) {
    if (button == nullptr) continue;
    button->SetParentWindow(window);
    button->SetParent(window);
    button->SetFlags(GetFlags());
  }
  PlaceButtons();
  if (background_ != nullptr) {
    background_->SetFlags(GetFlags());
    background_->UpdateSize();
  }
  if (slider_ != nullptr) slider_->SetFlags(GetFlags());
  UpdateTrack();
}

// Also run by the destructor. It can be repeated, since absent buttons are skipped and the bar is
// simply left not ready.
void C_ScrollBar::Cleanup() {
  background_.reset();
  for (std::unique_ptr<C_Button>* button : {&first_, &second_}) {
    if (*button != nullptr) (*button)->Cleanup();
    button->reset();
  }
  slider_.reset();
  SetReady(0);
}

int32_t C_ScrollBar::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  const int32_t x0 = GetX(), y0 = GetY();
  if (x < x0 || x > x0 + GetW() || y < y0 || y > y0 + GetH()) return 0;
  // Buttons are tested before the slider and track, so they win where they overlap. A miss of the
  // whole bar returns earlier and keeps the previous hit part.
  if (first_ != nullptr && first_->FindHotSpot(x, y) != 0) {
    hitPart_ = kFirstButton;
  } else if (second_ != nullptr && second_->FindHotSpot(x, y) != 0) {
    hitPart_ = kSecondButton;
  } else {
    const int32_t start = Vertical() ? y0 + sliderY_ : x0 + sliderX_;
    const int32_t at = Vertical() ? y : x;
    // Both slider edges count as slider: with the bar at y 10, the slider at 30 and length 20, y
    // 40 to 60 hits it, 39 is before and 61 is after.
    hitPart_ = at < start ? kBefore : (at <= start + SliderLength() ? kSlider : kAfter);
  }
  SetRelXY(x - x0, y - y0);
  return GetID();
}

int C_ScrollBar::Process(int32_t, int16_t event) {
  if (GetReady() == 0) return 0;
  PlayEventSound(event);
  Axis axis;
  // An area that cannot scroll stops here, after the event's sound has been requested.
  if (!AreaAxis(axis) || axis.extent < axis.high - axis.low) return 0;
  const int32_t page = axis.high - axis.low;
  // The start is the larger number. With an area from 100 to 300 and extent 500, the origin runs
  // from 100 down to -200, so moves toward the start are capped with min and moves toward the end
  // with max. Two pages down from 100 give -100, then -300 capped to -200.
  const int32_t start = axis.low, end = axis.high - axis.extent;
  int32_t origin = axis.origin;
  const bool click = event == C_TYPE_LMOUSEUP;
  const bool repeat = click || event == kMouseRepeat;
  switch (hitPart_) {
    case kBefore:
      if (!click) return 1;
      origin = std::min(origin + page, start);
      break;
    case kAfter:
      if (!click) return 1;
      origin = std::max(origin - page, end);
      break;
    case kFirstButton:
      // The button gets the event before the repeat test, so events that scroll nothing still
      // reach it.
      if (first_ != nullptr) first_->Process(kFirstButtonID, event);
      if (!repeat) return 1;
      origin = std::min(origin + step_, start);
      break;
    case kSecondButton:
      if (second_ != nullptr) second_->Process(kSecondButtonID, event);
      if (!repeat) return 1;
      origin = std::max(origin - step_, end);
      break;
    // The slider part ends here too, as only Drag moves it.
    default: return 1;
  }
  SetOrigin(origin);
  UpdatePosition();
  Refresh();
  GetParent()->RefreshClient(GetClient());
  return 1;
}

// Acts as a released click on an arrow button, and works without that button because Process
// checks for null. A step of 10 with 3 lines scrolls 30 pixels, beyond the limit SetStep applies.
// The hit part stays on the button until the next FindHotSpot.
void C_ScrollBar::WheelScroll(int16_t event, int32_t lines) {
  hitPart_ = event == C_TYPE_WHEELUP ? kFirstButton : kSecondButton;
  const int32_t step = step_;
  step_ = step * lines;
  Process(0, C_TYPE_LMOUSEUP);
  step_ = step;
}

// Depends on the preceding FindHotSpot having hit the slider.
int C_ScrollBar::Dragable(int32_t) { return Scrollable() && hitPart_ == kSlider ? 1 : 0; }

void C_ScrollBar::GetItemXY(int32_t, int32_t* x, int32_t* y) {
  if (x != nullptr) *x = sliderX_;
  if (y != nullptr) *y = sliderY_;
}

int C_ScrollBar::Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window*) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || drag == nullptr || GetParent() == nullptr) return 0;
  C_WindowLock lock(GetParent());
  Refresh();
  const bool vertical = Vertical();
  // Adding the mouse's travel to the slider's starting position keeps the grabbed point under the
  // mouse. The item position must be relative to the bar, as GetItemXY reports it.
  const int32_t pressed = vertical ? drag->itemY + (y - drag->mouseY) : drag->itemX + (x - drag->mouseX);
  int32_t& position = SliderPos();
  position = std::max(trackStart_, std::min(pressed, trackEnd_));
  Axis axis;
  // A track of no length (buttons and slider fill the bar) moves nothing.
  if (AreaAxis(axis) && trackEnd_ > trackStart_) {
    const int64_t span = axis.high - axis.extent - axis.low;
    // The inverse of UpdatePosition: with a span of -300 and a track from 16 to 116, position 66
    // gives 100 - 300 x 50 / 100 = -50. The 64-bit span keeps the product from overflowing, and
    // multiplying before dividing keeps the precision.
    SetOrigin(axis.low + static_cast<int32_t>(span * (position - trackStart_) / (trackEnd_ - trackStart_)));
    GetParent()->RefreshClient(GetClient());
  } else {
    position = trackStart_;
  }
  Refresh();
  return 1;
}

void C_ScrollBar::Draw(UISurface* surface, const platform::Rect* clip) {
  C_Window* window = GetParent();
  const uint32_t flags = GetFlags();
  if (GetReady() == 0 || (flags & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  // Painted back to front: background, line, buttons, slider, then the mouse-over effect.
  if ((flags & C_BIT_USEBGIMAGE) != 0 && background_ != nullptr) background_->Draw(surface, clip);
  if ((flags & C_BIT_USELINE) != 0) {
    if (Vertical()) {
      window->DrawVLine(surface, lineColour_, GetX() + lineX_, GetY() + lineY_, lineLengthY_, flags, GetClient(), clip);
    } else {
      window->DrawHLine(surface, lineColour_, GetX() + lineX_, GetY() + lineY_, lineLengthX_, flags, GetClient(), clip);
    }
  }
  if (first_ != nullptr) first_->Draw(surface, clip);
  if (second_ != nullptr) second_->Draw(surface, clip);
  if (slider_ != nullptr) {
    slider_->SetFlags(flags);
    // Moves elsewhere change only the stored numbers; the slider's output receives its position
    // here, just before it is drawn.
    slider_->SetXY(sliderX_, sliderY_);
    slider_->UpdateSize();
    slider_->Draw(surface, clip);
  }
  if (GetMouseOver() != 0 || (flags & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

int16_t C_ScrollBar::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_ScrollBar::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kBgImage: SetBgImage(v[0]); break;
    case kSliderImage: SetSliderImage(v[0]); break;
    case kSliderRect: SetSliderRect(v[0], v[1], v[2], v[3]); break;
    // Reads three triples, so the values must hold at least nine numbers.
    case kColors: SetColors(KeywordColour(v), KeywordColour(v + 3), KeywordColour(v + 6)); break;
    case kButtonImages: SetButtonImages(v[0], v[1], v[2], v[3]); break;
    case kIncrement: SetStep(v[0]); break;
    case kBgLine:
      lineColour_ = KeywordColour(v);
      SetFlagBitOn(C_BIT_USELINE);
      break;
    default: break;
  }
}

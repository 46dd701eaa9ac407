#pragma once
// [SCROLLBAR]: scrolls one client area of a window. The bar keeps no value of its own: it moves
// the area's scroll origin (y for C_TYPE_VERTICAL, x for C_TYPE_HORIZONTAL) and shows where it
// is with a slider between its two optional arrow buttons (IDs 4 and 5), over an optional
// background image or line. The window keeps one vertical and one horizontal bar per client area,
// tells each the area's virtual size and hides it while the area is not scrollable (its virtual
// extent below the area's size; an extent equal to it scrolls by 0 pixels).
//
// Hit parts (GetHitPart, from the last FindHotSpot): 1 before the slider (a page toward the
// start), 2 after it (a page toward the end), 3 the slider (dragged), 4 the first button and 5
// the second (one step; the mouse repeat, event 99, steps again). Every move is clamped to the
// area. The slider runs from the track start (after the first button) to the track end (before
// the second button, less the slider's length).
//
// Keywords: [SETUP] ID, sub-type; [BGIMAGE] image; [SLIDERIMAGE] image; [SLIDERRECT] x, y, w, h;
// [COLORS] three colours (stored only); [BUTTONIMAGES] first up, first pressed, second up,
// second pressed; [INCREMENT] pixels (1 to 49, else ignored); [BGLINE] r, g, b.
//
// Locking: dragging takes the window's lock; clicks come with the handler's lock held.
#include <cstdint>
#include <memory>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Control.h"

class C_Button;
class O_Output;

class C_ScrollBar : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14080800;  // MOUSEOVER | REMOVE | SELECTABLE | ENABLED
  static constexpr int32_t kFirstButtonID = 4;
  static constexpr int32_t kSecondButtonID = 5;
  static constexpr int16_t kMouseRepeat = 99;
  enum HitPart : int16_t { kNoPart = 0, kBefore = 1, kAfter = 2, kSlider = 3, kFirstButton = 4, kSecondButton = 5 };

  C_ScrollBar();
  ~C_ScrollBar() override;

  void Setup(int32_t id, int16_t type);
  void SetBgImage(int32_t imageID);
  void SetSliderImage(int32_t imageID);
  void SetSliderRect(int32_t x, int32_t y, int32_t w, int32_t h);
  void SetColors(uint32_t first, uint32_t second, uint32_t third);
  void SetButtonImages(int32_t firstUp, int32_t firstPressed, int32_t secondUp, int32_t secondPressed);
  void SetLineColor(uint32_t colour) { lineColour_ = colour; }
  // Taken only when 1 to 49.
  void SetStep(int32_t step);
  // One turn of the mouse wheel: a step towards the start (C_TYPE_WHEELUP) or the end, as the
  // first or second arrow button scrolls, with the step multiplied by the wheel's lines for this
  // scroll only.
  void WheelScroll(int16_t event, int32_t lines);

  // The bar keeps minus the virtual extent of its area, at most -1.
  void ResetVirtualWidth() { negativeVirtualWidth_ = -1; }
  void ResetVirtualHeight() { negativeVirtualHeight_ = -1; }
  // Lowers the negative extent to minus the given one when that is smaller, then UpdateTrack.
  void SetVirtualWidth(int32_t width);
  void SetVirtualHeight(int32_t height);
  int32_t GetNegativeVirtualWidth() const { return negativeVirtualWidth_; }
  int32_t GetNegativeVirtualHeight() const { return negativeVirtualHeight_; }

  // The track and background line from the bar's size and buttons; the slider kept on the track.
  void UpdateTrack();
  // The slider placed from the area's scroll origin.
  void UpdatePosition();
  // True when the area's virtual extent along the bar reaches the area's size.
  bool Scrollable() const;

  int32_t GetTrackStart() const { return trackStart_; }
  int32_t GetTrackEnd() const { return trackEnd_; }
  int32_t GetSliderX() const { return sliderX_; }
  int32_t GetSliderY() const { return sliderY_; }
  int32_t GetStep() const { return step_; }
  int16_t GetHitPart() const { return hitPart_; }
  uint32_t GetLineColor() const { return lineColour_; }
  int32_t GetLineX() const { return lineX_; }
  int32_t GetLineY() const { return lineY_; }
  int32_t GetLineLengthX() const { return lineLengthX_; }
  int32_t GetLineLengthY() const { return lineLengthY_; }
  const platform::Rect& GetSliderRect() const { return sliderRect_; }
  C_Button* GetFirstButton() const { return first_.get(); }
  C_Button* GetSecondButton() const { return second_.get(); }

  // ---- C_Base ----
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int Dragable(int32_t id) override;
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  // The client area's geometry along the bar's axis: low and high edges, virtual extent, origin.
  struct Axis {
    int32_t low = 0, high = 0, extent = 0, origin = 0;
  };
  bool Vertical() const { return GetType() != C_TYPE_HORIZONTAL; }
  bool AreaAxis(Axis& axis) const;
  void SetOrigin(int32_t origin);
  void PlaceButtons();
  void PlaceButton(C_Button& button, bool far) const;
  // The slider's length along the bar (its image's, else its rectangle's).
  int32_t SliderLength() const;
  int32_t& SliderPos() { return Vertical() ? sliderY_ : sliderX_; }

  int32_t lineX_ = 0, lineY_ = 0;
  int32_t lineLengthX_ = 0, lineLengthY_ = 0;
  int32_t negativeVirtualWidth_ = -1;
  int32_t negativeVirtualHeight_ = -1;
  int32_t sliderX_ = 0, sliderY_ = 0;
  uint32_t colours_[3] = {0, 0, 0};
  uint32_t lineColour_ = 0;
  int32_t trackStart_ = 0;
  int32_t step_ = 1;
  int32_t trackEnd_ = 1;
  float scale_ = 1.0f;
  platform::Rect sliderRect_{};
  int16_t hitPart_ = kNoPart;
  std::unique_ptr<O_Output> background_;
  std::unique_ptr<C_Button> second_;
  std::unique_ptr<C_Button> first_;
  std::unique_ptr<O_Output> slider_;
};

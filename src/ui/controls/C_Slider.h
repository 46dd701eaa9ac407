#pragma once
// [SLIDER]: a knob image dragged along one axis inside the control's rectangle. The knob's offset
// from the left (C_TYPE_HORIZONTAL) or top (C_TYPE_VERTICAL) edge is the value, in pixels from the
// minimum (0) to the maximum (the control's length less the knob's, once in a window), snapped to
// the nearest of a number of steps when steps are given. While the knob is dragged the callback
// hears C_TYPE_MOUSEMOVE (90) after every move; other mouse events reach it through Process.
//
// Keywords: [SETUP] ID, sub-type; [BGIMAGE] image (kept, not drawn); [SLIDERIMAGE] image;
// [STEPS] n.
//
// Locking: Drag takes the window's lock.
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Control.h"

class C_ResEntry;
class O_Output;

class C_Slider : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14080800;  // MOUSEOVER | REMOVE | SELECTABLE | ENABLED

  C_Slider();
  ~C_Slider() override;

  void Setup(int32_t id, int16_t type);
  void SetBgImage(int32_t imageID);
  // Ready once the knob is known.
  void SetSliderImage(int32_t imageID);
  void SetSteps(int32_t steps) { steps_ = steps; }
  // The knob placed at the position, raised to the minimum, snapped (more than 1 step) and
  // lowered to the maximum.
  void SetSliderPos(int32_t position);
  int32_t GetSliderX() const { return sliderX_; }
  int32_t GetSliderY() const { return sliderY_; }
  int32_t GetSliderMin() const { return minimum_; }
  int32_t GetSliderMax() const { return maximum_; }
  int32_t GetSteps() const { return steps_; }

  // ---- C_Base ----
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void DrawMouseOver(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;
  int Dragable(int32_t) override { return 1; }
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  int32_t KnobW() const;
  int32_t KnobH() const;

  int32_t spare_[2] = {0, 0};
  int32_t sliderX_ = 0, sliderY_ = 0;
  int32_t minimum_ = 0;
  int32_t maximum_ = 1;
  int32_t steps_ = 0;
  C_ResEntry* background_ = nullptr;
  C_ResEntry* knob_ = nullptr;
  std::unique_ptr<O_Output> knobOutput_;
};

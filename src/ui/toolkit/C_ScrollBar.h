#pragma once
// The scroll bar of a window's client area. The window keeps one vertical and one horizontal bar
// per client area and tells it the area's virtual size; the bar's track, drawing and input come
// with the scroll bar's own issue.
#include <cstdint>

#include "ui/toolkit/C_Control.h"

class C_ScrollBar : public C_Control {
 public:
  C_ScrollBar();

  // The bar keeps minus the virtual extent of its area, at most -1.
  void ResetVirtualWidth() { negativeVirtualWidth_ = -1; }
  void ResetVirtualHeight() { negativeVirtualHeight_ = -1; }
  // Lowers the negative extent to minus the given one when that is smaller, then UpdateTrack.
  void SetVirtualWidth(int32_t width);
  void SetVirtualHeight(int32_t height);
  int32_t GetNegativeVirtualWidth() const { return negativeVirtualWidth_; }
  int32_t GetNegativeVirtualHeight() const { return negativeVirtualHeight_; }

  // Taken only when 1 to 49.
  void SetStep(int32_t step);
  // One turn of the mouse wheel: a step towards the start (C_TYPE_WHEELUP) or the end, as the
  // first or second arrow button scrolls, with the step multiplied by the wheel's lines for this
  // scroll only.
  void WheelScroll(int16_t event, int32_t lines);
  // Hit parts: 4 the first button (towards the start), 5 the second.
  int16_t GetHitPart() const { return hitPart_; }
  int32_t GetStep() const { return step_; }

  // The track and background line from the virtual size; the slider from the area's origin.
  void UpdateTrack();
  void UpdatePosition();

 private:
  int32_t negativeVirtualWidth_ = -1;
  int32_t negativeVirtualHeight_ = -1;
  int32_t step_ = 1;
  int16_t hitPart_ = 0;
};

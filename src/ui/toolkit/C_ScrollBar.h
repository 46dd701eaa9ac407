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

  // The wheel: the direction of the next scroll (C_TYPE_WHEELUP or C_TYPE_WHEELDOWN) and the
  // bar's step, which the handler multiplies by the wheel lines for one scroll.
  void SetWheel(int16_t event) { wheel_ = event; }
  int16_t GetWheel() const { return wheel_; }
  void SetStep(int32_t step) { step_ = step; }
  int32_t GetStep() const { return step_; }

  // The track and background line from the virtual size; the slider from the area's origin.
  void UpdateTrack();
  void UpdatePosition();

 private:
  int32_t negativeVirtualWidth_ = -1;
  int32_t negativeVirtualHeight_ = -1;
  int32_t step_ = 1;
  int16_t wheel_ = 0;
};

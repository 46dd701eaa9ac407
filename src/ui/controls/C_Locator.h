#pragma once
// [LOCATOR]: a small box with a cross-hair the user drags inside a range; the far edge of the
// range wins over the near one. Each move reports C_TYPE_MOUSEMOVE (90) to the callback.
//
// Keywords: [SETUP] ID, sub-type; [RANGES] left, top, right, bottom; [COLOR] r, g, b (the
// cross); [BOXCOLOR] r, g, b; [PERCENT] p (the blend of a translucent box).
#include <cstdint>

#include "ui/toolkit/C_Control.h"

class C_Locator : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4001800;  // REMOVE | DRAGABLE | ENABLED

  C_Locator();

  void Setup(int32_t id, int16_t type);
  void SetRange(int16_t left, int16_t top, int16_t right, int16_t bottom);
  int16_t GetRangeLeft() const { return left_; }
  int16_t GetRangeTop() const { return top_; }
  int16_t GetRangeRight() const { return right_; }
  int16_t GetRangeBottom() const { return bottom_; }
  void SetCrossColor(uint32_t colour) { cross_ = colour; }
  void SetBoxColor(uint32_t colour) { box_ = colour; }
  void SetPercent(int16_t percent) { percent_ = percent; }

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int Dragable(int32_t) override;
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  uint32_t cross_ = 0;
  uint32_t box_ = 0;
  int16_t percent_ = 40;
  int16_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

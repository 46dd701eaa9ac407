#pragma once
// [FILL]: a rectangle filled with one colour: solid, translucent (C_BIT_TRANSLUCENT, at the start
// percent), dithered (a random pattern of brightness offsets) or shaded by a gradient in bands
// along the fill's axis (side by side for C_TYPE_HORIZONTAL, one above the other otherwise).
//
// Keywords: [SETUP] ID, sub-type; [COLOR] r, g, b; [GRADIENT] start, end (percent);
// [PERCENT] p (start and end p); [DITHER] size, range.
//
// A gradient from start to end over the fill's length L has bands `step` pixels long
// (L / |end - start| rounded, at least 1), each `slope` x step percent above the one before. Band
// boundaries lie at multiples of the step in window coordinates; the first band drawn takes the
// percent of its distance from the fill's edge rounded down to a multiple of the step.
//
// Locking: SetColor and SetGradient change what a shown fill draws and take the window's lock.
#include <cstdint>
#include <vector>

#include "ui/toolkit/C_Base.h"

class C_Fill : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4000800;  // C_BIT_REMOVE | C_BIT_ENABLED
  static constexpr uint32_t kGradientFlag = 0x80000000;

  C_Fill();

  void SetColor(uint32_t colour);
  void SetGradient(int16_t start, int16_t end);
  // A size below 3 or a range of 0 turns dithering off; otherwise a new size x size table of
  // offsets from -range / 2 to range - 1 - range / 2.
  void SetDither(int16_t size, int16_t range);

  uint32_t GetColor() const { return colour_; }
  int16_t GetStart() const { return start_; }
  int16_t GetEnd() const { return end_; }
  int16_t GetStep() const { return step_; }
  float GetSlope() const { return slope_; }
  int16_t GetDitherSize() const { return ditherSize_; }
  const std::vector<int8_t>& GetDitherTable() const { return dither_; }

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  void DrawPlain(UISurface* surface, const platform::Rect& rect);
  void DrawBands(UISurface* surface, const platform::Rect& rect);
  // Draws one band at a percent as the flags and dither ask.
  void DrawBand(UISurface* surface, const platform::Rect& band, float percent);

  uint32_t colour_ = 0;
  int16_t start_ = 0, end_ = 0;
  int16_t step_ = 1;
  int16_t ditherSize_ = 0;
  float slope_ = 0.0f;
  std::vector<int8_t> dither_;
};

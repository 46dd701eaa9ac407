#pragma once
// [LINE]: a filled rectangle in one colour (a line when one side is 1 pixel). Display only.
//
// Keywords: [SETUP] ID, sub-type; [COLOR] r, g, b.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Line : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4000800;  // C_BIT_REMOVE | C_BIT_ENABLED

  C_Line();

  void SetColor(uint32_t colour) { colour_ = colour; }
  uint32_t GetColor() const { return colour_; }

  // Marks (x, y, x + w + 1, y + h + 1) dirty.
  void Refresh() override;
  // Fills (x, y, w, h) with the colour.
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  uint32_t colour_ = 0;
};

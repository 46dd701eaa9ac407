#pragma once
// [TILE]: an image repeated over the control's rectangle: along x with C_BIT_HORIZONTAL, along y
// with C_BIT_VERTICAL, once without either. A tile at the right or bottom edge is drawn whole
// (only the clip cuts it). Display only.
//
// Keywords: [SETUP] ID, sub-type, image ID; [STRETCHRECT] accepted, no effect; [PERCENT] p (a
// translucent image's weights p and 100 - p).
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class O_Output;

class C_Tile : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4000800;  // C_BIT_REMOVE | C_BIT_ENABLED

  C_Tile();
  ~C_Tile() override;

  // Ready when the image has a size.
  void SetImage(int32_t imageID);
  O_Output* GetOutput() const { return output_.get(); }

  void SetFlags(uint32_t flags) override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  std::unique_ptr<O_Output> output_;
};

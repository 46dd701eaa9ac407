#pragma once
// An 8-bit image drawn scaled through its output, optionally tinted through an overlay: one byte
// per image pixel choosing a shade table (0 the image's own palette, 1 to 9 the palette blended
// with a colour at 10 % to 90 %). The campaign map sets the output's view and destination
// rectangles and scale, writes the overlay and switches it on and off. Made by code.
//
// Keywords: [SETUP] ID, sub-type, image ID; [STRETCHRECT] accepted, no effect.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/toolkit/C_Base.h"

class C_ResEntry;
class O_Output;

class C_StretchImage : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x800;  // ENABLED
  static constexpr int kShadeTables = 16;  // the palette and 15 tables
  static constexpr int kPaletteEntries = 256;

  C_StretchImage();
  ~C_StretchImage() override;

  void SetImage(int32_t imageID);
  // The same with an image in hand (its ID unknown: 0).
  void SetImage(C_ResEntry* image);
  int32_t GetImageID() const { return imageID_; }
  O_Output* GetOutput() const { return output_.get(); }
  // One zeroed byte per image pixel, once the output has an image and the control a window.
  void AllocOverlay();
  void ClearOverlay();
  uint8_t* GetOverlay() { return overlay_.empty() ? nullptr : overlay_.data(); }
  // The tint tables for the colour (0x00BBGGRR).
  void BuildShades(uint32_t colour);
  const uint16_t* GetShade(int n) const { return n >= 0 && n < kShadeTables ? shades_[static_cast<size_t>(n)] : nullptr; }
  void SetOverlayOn(bool on) { overlayOn_ = on ? 1 : 0; }
  bool OverlayOn() const { return overlayOn_ != 0; }

  void SetFlags(uint32_t flags) override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  int32_t imageID_ = 0;
  int32_t overlayOn_ = 0;
  std::vector<uint8_t> overlay_;
  // shades_[0] is the image's palette; the others point into tables_.
  std::array<const uint16_t*, kShadeTables> shades_{};
  std::vector<uint16_t> tables_;
  std::unique_ptr<O_Output> output_;
};

#pragma once
// The keyboard panel's drawing surface: an 8-bit picture, top row first, whose values 0-128 show
// black and 129-255 white, with the drawing the panel's objects need: fills, inversion, bitmaps
// and text in the program's own 5 x 7 pixel font (one size, scaled by whole steps).
#include <cstdint>
#include <string_view>
#include <vector>

struct LcdRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// A monochrome picture: one byte per pixel, 0 black, anything else white.
struct LcdPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

namespace LcdTextFormat {
enum : uint32_t { left = 0, center = 1, right = 2, alignment = 3, wordBreak = 0x10, noPrefix = 0x800 };
}

class LcdSurface {
 public:
  static constexpr uint8_t kBlack = 0;
  static constexpr uint8_t kWhite = 255;
  static constexpr int kGlyphWidth = 6;   // five columns and a gap
  static constexpr int kGlyphHeight = 8;  // seven rows and a gap

  void Initialize(int width, int height);
  void BeginDraw();
  void ClearScreen() { Fill(LcdRect{0, 0, width_, height_}, kBlack, true); }
  void EndDraw() { drawing_ = false; }
  // The block sent to the keyboard: the 32-bit format word 1, then the pixels row by row.
  const std::vector<uint8_t>& GetScreen();

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Drawing in the current origin and clip (surface coordinates).
  void SetOrigin(int x, int y) { originX_ = x, originY_ = y; }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }
  void SetClip(const LcdRect& clip);
  LcdRect Clip() const { return clip_; }

  // `absolute`: the rectangle is in surface coordinates, else relative to the origin.
  void Fill(const LcdRect& rect, uint8_t value, bool absolute = false);
  void Invert(const LcdRect& rect);
  void Blit(const LcdPicture& picture, int sourceX, int sourceY, const LcdRect& to);
  // Text in `rect` by the format's alignment (and word breaks); returns the rectangle it covers.
  LcdRect DrawText(std::string_view text, const LcdRect& rect, uint32_t format, int scale, uint8_t colour);
  // The size text would take: single line, or broken into lines of at most `width` pixels.
  static LcdRect MeasureText(std::string_view text, int width, uint32_t format, int scale);

 private:
  void Put(int x, int y, uint8_t value);
  void Glyph(char c, int x, int y, int scale, uint8_t colour);

  int width_ = 0, height_ = 0;
  int originX_ = 0, originY_ = 0;
  LcdRect clip_;
  bool drawing_ = false;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> screen_;
};

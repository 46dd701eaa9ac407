#pragma once
// The 2D renderer: a Display2D drawing through a rendering context of its own into an image
// buffer of the display (neither the buffer nor the device is owned). Every 2D surface of the
// program is one or derives from one: cockpit and MFD images, the HUD, the menus' 3D preview and
// the 3D renderers.
//
// Points and lines without depth go to the context's batched primitives in the current colour;
// filled triangles and textured text are drawn only where they lie wholly inside the pixel
// viewport (a glyph that does not is skipped, the text goes on). The viewport is also the
// context's clip rectangle. Textured text is drawn in batches of at most 170 glyphs (one
// 1,020-vertex triangle list each).
//
// The fonts: LoadDefaultFonts reads the three renderer fonts into slots 0 to 2 of the font table
// (FontTable.h); the cockpit reads its own with ReadFontRects into later slots.
//
// Glyph-rectangle file (.rct): text, read whole (at most 15,999 bytes are used), one glyph a line
// of seven decimal integers separated by blanks:
//
//   code  x  y  width  height  spacing  unused
//   65    0  0  5      7       1        0
//
// code 0 to 255; x and y the glyph's top-left corner in the 256 x 256 font texture; the glyph
// takes texTop y / 256, texLeft x / 256, texWidth width / 256, texHeight height / 256, advance
// width + spacing, height height. Lines end with line feed, carriage return or both. Codes no line
// names keep what they held (no advance, not drawn). A line whose code lies outside 0-255 or
// whose rectangle leaves the texture is skipped with "Bad line in file <path>: <line>".
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/device/ContextQLR.h"
#include "graphics/render/Display2D.h"

class ImageBuffer;

class Render2D : public Display2D {
 public:
  // Textured glyphs per triangle list.
  static constexpr int kGlyphsPerBatch = 170;

  Render2D() = default;
  ~Render2D() override = default;

  using Display2D::Setup;
  // Sets the context up on the buffer and the display's device ("Failed to setup rendering
  // context" ends the program), takes the buffer's size, opaque white on opaque black.
  virtual void Setup(ImageBuffer* image);
  // Retargets the renderer to another buffer of the same device: its surface, size, the full
  // viewport, no origin or rotation; the context forgets its cached state and selects state 0.
  virtual void SetImageBuffer(ImageBuffer* image);
  void Cleanup() override;
  void StartFrame() override;
  // Bit 0 clears the colour to the background; bit 2, or the ZBuffer setting with a depth buffer,
  // the depth too.
  void ClearFrame(int flags) override;
  void FinishFrame() override;
  void ScreenText(float px, float py, const char* text, int style = 0) override;
  uint32_t GetColor() override;
  void SetColor(uint32_t colour) override;
  void SetBackground(uint32_t colour) override;
  void SetViewport(float l, float t, float r, float b) override;
  void PixelPoint(float px, float py, float z) override;
  void PixelLine(float px0, float py0, float px1, float py1, float z0, float z1) override;
  // Filled, in the current colour, only when all three corners lie in the pixel viewport.
  void PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float z0, float z1,
                     float z2) override;

  ContextQLR& Context() { return context; }
  ImageBuffer* Image() const { return image; }

 protected:
  bool InsidePixelViewport(float px, float py) const {
    return px >= leftPx && px <= rightPx && py >= topPx && py <= bottomPx;
  }
  // The style marks of the textured text drawn from px to end.
  void TextMarks(float px, float py, float end, float height, int style);

  ContextQLR context;
  ImageBuffer* image = nullptr;
};

// One line of a glyph-rectangle file.
struct FontRect {
  int code = 0, x = 0, y = 0, width = 0, height = 0, spacing = 0, unused = 0;
};

// Reads a glyph-rectangle file into a font slot; false when it cannot be opened.
bool ReadFontRects(int slot, const char* path);
// Fills a font slot from glyph rectangles (as ReadFontRects does line by line).
void SetFontRect(int slot, const FontRect& rect);
// The text of a glyph-rectangle file.
std::string EncodeFontRects(const std::vector<FontRect>& rects);
// The three renderer fonts into slots 0 to 2; a missing file ends the program ("Couldn't load
// 6x4fontorig out of art\ckptart\Common\fonts directory !!").
void LoadDefaultFonts();
// Frees every font's device texture and image; the font count stays.
void ReleaseFonts();

// The default fonts' files, without extension.
inline constexpr const char* kDefaultFontNames[3] = {"6x4fontorig", "8x6fontorig", "10x7fontorig"};
inline constexpr const char* kFontFolder = "art\\ckptart\\Common\\fonts\\";

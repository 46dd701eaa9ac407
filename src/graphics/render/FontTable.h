#pragma once
// The program's textured fonts: up to 12, each 256 glyphs indexed by character code and one
// texture. Fonts 0 to 2 are the renderers' defaults (Render2D's LoadDefaultFonts); the cockpit
// loads its own into further slots. With the table go the font count, the current font and the
// text scale that every text measurement and textured text multiplies by.
//
// A space is measured as the digit "0" of the same font: every measurement of a space first
// copies the advance of "0" into the space's entry.
#include "graphics/device/Texture.h"

struct FontGlyph {
  float texTop = 0.0f;     // texture row of the glyph's top / 256
  float texLeft = 0.0f;    // texture column of its left edge / 256
  float texWidth = 0.0f;   // glyph width / 256
  float texHeight = 0.0f;  // glyph height / 256
  float advance = 0.0f;    // glyph width plus spacing, pixels
  float height = 0.0f;     // pixels
};

class FontTable {
 public:
  static constexpr int kFonts = 12;
  static constexpr int kGlyphs = 256;

  // The glyph of a character in the current font; a space first takes the advance of "0".
  FontGlyph& Glyph(unsigned char code);
  FontGlyph& GlyphOf(int font, unsigned char code) { return glyphs[font][code]; }
  Texture& CurrentTexture() { return textures[currentFont]; }
  // Zeroes every glyph of a font.
  void ClearFont(int font);

  FontGlyph glyphs[kFonts][kGlyphs];
  Texture textures[kFonts];
  int fontCount = 0;
  int currentFont = 0;
  float textScale = 1.0f;
};

extern FontTable gFontTable;

// Display2D's text: placement at a normalised point, wrapping, the metrics of the font table, the
// bitmap font and the shadowed text.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/ConfigVars.h"
#include "graphics/render/BitmapFont.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/FontTable.h"

// Measures, places, wraps and draws text for the displays, which share this one font table with
// its current font and text scale. The Text calls convert their anchor to pixels, shift it by the
// measured size and end in the virtual ScreenText. The version here draws the bitmap font pixel by
// pixel through DrawBitmapGlyphs, as BitmapText does, while widths and heights come from the
// table's current font. A change of font or scale therefore affects the measurements of every
// display.
FontTable gFontTable;

// A space takes the advance of "0" at each lookup, so it follows whatever font is current without
// a separate setup step. The code is unsigned because a negative char would index before the
// array.
FontGlyph& FontTable::Glyph(unsigned char code) {
  FontGlyph* font = glyphs[currentFont];
  constexpr unsigned char kSpace = ' ', kZero = '0';
  if (code == kSpace) font[kSpace].advance = font[kZero].advance;
  return font[code];
}

void FontTable::ClearFont(int font) {
  // The limit is the table's capacity, not fontCount, so a slot beyond the fonts in use can be
  // cleared as well.
  if (font < 0 || font >= kFonts) return;
  for (FontGlyph& glyph : glyphs[font]) glyph = FontGlyph{};
}

int Display2D::SetFont(int n) {
  // An n out of range leaves the current font as it was, and the return value does not show that.
  if (n >= 0 && n < gFontTable.fontCount) gFontTable.currentFont = n;
  return n;
}

float Display2D::ScreenTextWidth(const char* text) {
  if (text == nullptr) return 0.0f;
  float width = 0.0f;
  for (const char* c = text; *c != '\0'; ++c) width += gFontTable.Glyph(static_cast<unsigned char>(*c)).advance;
  return width * gFontTable.textScale;
}

float Display2D::ScreenCharWidth(const char* text) {
  if (text == nullptr || *text == '\0') return 0.0f;
  return gFontTable.Glyph(static_cast<unsigned char>(*text)).advance * gFontTable.textScale;
}

int Display2D::ScreenTextFit(const char* text, float pixels) {
  if (text == nullptr) return 0;
  float width = 0.0f;
  int count = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    width += gFontTable.Glyph(static_cast<unsigned char>(*c)).advance * gFontTable.textScale;
    ++count;
    // The character that crosses the limit is counted: with advances of 8 and a limit of 20 the
    // widths run 8, 16, 24 and the result is 3. A limit of 0 still gives 1 for any text that has a
    // character with a non-negative advance.
    if (width >= pixels) return count;
  }
  return count;
}

float Display2D::ScreenTextHeight(const char* text) {
  const unsigned char first = text != nullptr && *text != '\0' ? static_cast<unsigned char>(*text) : '0';
  return gFontTable.Glyph(first).height * gFontTable.textScale;
}

// Dividing by pixels per unit turns a pixel width into viewport units: 64 pixels at scaleX 320 are
// 0.2. An empty viewport has scale 0 and yields 0 instead of a division by zero.
float Display2D::TextWidth(const char* text) { return scaleX > 0.0f ? ScreenTextWidth(text) / scaleX : 0.0f; }
float Display2D::CharWidth(const char* text) { return scaleX > 0.0f ? ScreenCharWidth(text) / scaleX : 0.0f; }
float Display2D::TextHeight(const char* text) { return scaleY > 0.0f ? ScreenTextHeight(text) / scaleY : 0.0f; }

void Display2D::PlaceText(float x, float y, const char* text, int style, float across, float down) {
  if (text == nullptr) return;
  float px = 0.0f, py = 0.0f;
  ToPixels(x, y, &px, &py);
  // The shift is made in pixels after the transform, so a rotation moves the anchor but does not
  // turn the text. The height is that of "0" whatever the text, which keeps different strings on
  // one level.
  ScreenText(px - across * ScreenTextWidth(text), py - down * ScreenTextHeight(nullptr), text, style);
}

void Display2D::TextTopLeft(float x, float y, const char* text, int style) { PlaceText(x, y, text, style, 0.0f, 0.0f); }
void Display2D::TextTopRight(float x, float y, const char* text, int style) { PlaceText(x, y, text, style, 1.0f, 0.0f); }
void Display2D::TextTopCentre(float x, float y, const char* text, int style) { PlaceText(x, y, text, style, 0.5f, 0.0f); }
void Display2D::TextMiddleLeft(float x, float y, const char* text, int style) {
  PlaceText(x, y, text, style, 0.0f, 0.5f);
}
void Display2D::TextMiddleRight(float x, float y, const char* text, int style) {
  PlaceText(x, y, text, style, 1.0f, 0.5f);
}
void Display2D::TextMiddleCentre(float x, float y, const char* text, int style) {
  PlaceText(x, y, text, style, 0.5f, 0.5f);
}
void Display2D::TextBottomLeft(float x, float y, const char* text, int style) {
  PlaceText(x, y, text, style, 0.0f, 1.0f);
}
void Display2D::TextBottomRight(float x, float y, const char* text, int style) {
  PlaceText(x, y, text, style, 1.0f, 1.0f);
}
void Display2D::TextBottomCentre(float x, float y, const char* text, int style) {
  PlaceText(x, y, text, style, 0.5f, 1.0f);
}

int Display2D::TextWrapped(float x, float y, const char* text, float lineSpacing, float width) {
  if (text == nullptr) return 0;
  const std::string all(text);
  // Both sides of the width test are rounded to whole pixels, so a fraction of a pixel does not
  // force a break.
  const long room = std::lround(width * scaleX);
  size_t start = 0;
  int lines = 0;
  while (start < all.size()) {
    std::string line = all.substr(start);
    // Cut back at the last space while the line is too wide; a first word too wide stays whole.
    while (room < std::lround(ScreenTextWidth(line.c_str()))) {
      // The whole run of spaces before the cut is dropped: "one two  three" is cut at 8, moved
      // back to 7 and leaves "one two".
      size_t cut = line.find_last_of(' ');
      if (cut == std::string::npos) break;
      while (cut > 0 && line[cut - 1] == ' ') --cut;
      // Only spaces stand before the cut; keeping the line avoids an empty one, which would stop
      // start from advancing.
      if (cut == 0) break;
      line.resize(cut);
    }
    // The offset is in viewport units and passes through the transform, so under a rotation the
    // lines step along the turned axis.
    TextTopLeft(x, y - lineSpacing * static_cast<float>(lines), line.c_str(), 0);
    ++lines;
    start += line.size();
    while (start < all.size() && all[start] == ' ') ++start;
  }
  return lines;
}

int Display2D::DrawBitmapGlyphs(int px, int py, const char* text, bool inverse) {
  int pen = px;
  for (const char* c = text; *c != '\0'; ++c) {
    const int number = BitmapGlyphNumber(static_cast<unsigned char>(*c));
    const BitmapGlyph& glyph = BitmapGlyphAt(number);
    // A glyph that does not fit across the viewport is skipped whole and moves the pen by a fixed
    // 6, the widest glyph plus its gap. The loop goes on, so text starting left of the viewport
    // appears once the pen is inside. Rows are not tested here; the callers check the height
    // first.
    if (!(static_cast<float>(pen + 7) < rightPx && static_cast<float>(pen) >= leftPx)) {
      pen += 6;
      continue;
    }
    if (inverse) {
      // The box reaches one column left of the glyph and covers its last column too.
      for (int i = 0; i < 8; ++i) {
        // These rows come from the table that BuildInverseGlyphs fills, so that must have run
        // before.
        const uint8_t row = InverseGlyphRow(number, i);
        // With width 5 and the pen at 100 the box covers columns 99 to 104; the next pen is 106
        // and its box starts at 105, so the boxes join without a gap.
        for (int j = 0; j <= glyph.width; ++j) {
          if ((row & (0x80 >> j)) != 0) {
            PixelPoint(static_cast<float>(pen - 1 + j), static_cast<float>(py - 1 + i), 0.0f);
          }
        }
      }
    } else {
      for (int row = 1; row <= 6; ++row) {
        for (int j = 0; j < glyph.width; ++j) {
          if ((glyph.rows[row] & (0x80 >> j)) != 0) {
            PixelPoint(static_cast<float>(pen + j), static_cast<float>(py + row), 0.0f);
          }
        }
      }
    }
    pen += glyph.width + 1;
  }
  return pen;
}

void Display2D::ScreenText(float px, float py, const char* text, int style) {
  if (text == nullptr) return;
  const auto x = static_cast<int>(std::lround(px)), y = static_cast<int>(std::lround(py));
  // Text whose 8 rows do not fit between top and bottom is dropped entirely, not cut.
  if (static_cast<float>(y + 8) > bottomPx || static_cast<float>(y) < topPx) return;
  const int end = DrawBitmapGlyphs(x, y, text, style == 2);
  if (style == 1) {
    // The pen already stands one blank column past the last glyph, so end + 1 leaves room on the
    // right. The left edge is held at 0 for text near the surface's border.
    PixelBox(static_cast<float>(std::max(x - 2, 0)), static_cast<float>(y - 2), static_cast<float>(end + 1),
             static_cast<float>(y + 7));
  }
}

void Display2D::BitmapText(int px, int py, const char* text, int mode) {
  // The cast to unsigned lets the top bits be masked without sign trouble: 0x10000001 splits into
  // kBitmapCaretRight and kind 1.
  const uint32_t flags = static_cast<uint32_t>(mode) & 0xF0000000u;
  const int kind = static_cast<int>(static_cast<uint32_t>(mode) & 0x0FFFFFFFu);
  const auto fx = static_cast<float>(px), fy = static_cast<float>(py);
  if (!(fy + 8.0f <= bottomPx && fy >= topPx && leftPx <= fx && fx <= rightPx)) return;
  const bool marks = kind == 1 || kind == 4 || kind == 8;
  if (text == nullptr || *text == '\0') {
    // The caret starts one pixel above the text, so it needs a check of its own against the top
    // edge.
    if (!marks || fy - 1.0f < topPx) return;
    PixelLine(fx, fy - 1.0f, fx, fy + 8.0f, 0.0f, 0.0f);
    // One dot beside each end of the upright gives the caret its hooks, and the flag picks their
    // side.
    const float side = (flags & kBitmapCaretRight) != 0 ? fx + 1.0f : fx - 1.0f;
    PixelPoint(side, fy - 1.0f, 0.0f);
    PixelPoint(side, fy + 8.0f, 0.0f);
    return;
  }
  const auto end = static_cast<float>(DrawBitmapGlyphs(px, py, text, kind == 2));
  if (!marks) return;
  PixelLine(fx, fy - 1.0f, end + 1.0f, fy - 1.0f, 0.0f, 0.0f);
  PixelLine(end + 1.0f, fy + 8.0f, fx, fy + 8.0f, 0.0f, 0.0f);
}

uint32_t Display2D::ShadowColour(uint32_t colour) {
  uint32_t shadow = (colour >> 25) << 24;  // alpha halved
  for (int shift = 0; shift < 24; shift += 8) {
    const int c = static_cast<int>((colour >> shift) & 0xFFu);
    // Channels above 32 darken and those well below it brighten: 255 gives 255 - 111 - 55 = 89, 32
    // stays 32 and 0 gives 0 + 16 + 8 = 24.
    const int dark = c - (c - 32) / 2 - (c - 32) / 4;
    shadow |= static_cast<uint32_t>(std::clamp(dark, 0, 255)) << shift;
  }
  return shadow;
}

void Display2D::TextWithShadow(float px, float py, const char* text, int style) {
  if (g_bLabelShadows) {
    // The shadow goes first so that the text covers it, and the caller's colour is put back before
    // the text is drawn. This relies on a subclass overriding GetColor and SetColor, as the base
    // versions store nothing.
    const uint32_t colour = GetColor();
    SetColor(ShadowColour(colour));
    ScreenText(px + 1.0f, py + 1.0f, text, style);
    SetColor(colour);
  }
  ScreenText(px, py, text, style);
}

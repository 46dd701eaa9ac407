// A font's three ways of drawing a string.
#include <algorithm>
#include <climits>
#include <cstring>

#include "ui/resources/UIRect.h"
#include "ui/resources/UISurface.h"
#include "ui/text/C_Font.h"

using platform::Rect;

namespace {

// The lowest bit of a byte is its leftmost pixel: for x = 10 this reads byte 1 (10 >> 3) and bit 2
// (10 & 7).
bool GlyphBit(const uint8_t* row, int32_t x) { return (row[x >> 3] >> (x & 7) & 1) != 0; }

// The clip cut to the surface.
Rect OnSurface(const UISurface* surface, const Rect& clip) {
  // The drawing loops index the surface's memory with no bounds test of their own, so they rely on
  // this cut to keep rows and columns inside it.
  return UIRect::Intersect(clip, {0, 0, surface->width, surface->height});
}

}  // namespace

// Writes only the set bits, so whatever lies behind the glyph stays visible. The clip must already
// lie within the surface: Draw passes one cut by OnSurface, DrawToBuffer the whole buffer.
void C_Font::DrawGlyph(UISurface* surface, const FontCharMetric& metric, const uint8_t* glyph, uint16_t colour,
                       int32_t left, int32_t top, const Rect& clip) const {
  const int32_t bytesPerRow = header_.bytesPerRow;
  // Only the rows inside the clip: a font's height may run to billions of empty rows.
  const int64_t first = std::max<int64_t>(0, int64_t{clip.top} - top);
  // The differences are taken in 64 bits so that extreme coordinates cannot overflow. With top =
  // -5, a height of 12 and a clip from 0 to 480, j runs from 5 to 11 and fills surface rows 0 to
  // 6.
  const int64_t end = std::min<int64_t>(header_.height, int64_t{clip.bottom} - top);
  for (int64_t j = first; j < end; ++j) {
    const auto y = static_cast<int32_t>(top + j);
    const uint8_t* row = glyph + static_cast<ptrdiff_t>(j) * bytesPerRow;
    // The pitch is added to a 16-bit pointer, so it counts pixels, not bytes.
    uint16_t* out = surface->mem + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int32_t b = 0; b * 8 < metric.width; ++b) {
      // An empty byte skips up to eight pixels with one test.
      if (row[b] == 0) continue;
      // The last byte may be used in part: at a width of 10, byte 1 gives only pixels 8 and 9.
      // This end counts columns and hides the row end of the outer loop.
      const int32_t end = std::min<int32_t>(metric.width, b * 8 + 8);
      for (int32_t i = b * 8; i < end; ++i) {
        const int32_t x = left + i;
        if (GlyphBit(row, i) && x >= clip.left && x < clip.right) out[x] = colour;
      }
    }
  }
}

// Draws with a transparent background. Characters before firstDrawn take up no room: the first one
// drawn starts at x itself.
void C_Font::Draw(UISurface* surface, const char* text, int32_t n, uint16_t colour, int32_t x, int32_t y,
                  const Rect& clip, int32_t firstDrawn) const {
  // A clip that reaches below the surface draws nothing at all, while one that passes the other
  // edges is cut. DrawOpaque cuts at the bottom as well.
  if (!HasGlyphs() || text == nullptr || surface == nullptr || surface->mem == nullptr ||
      clip.bottom > surface->height) {
    return;
  }
  const Rect cut = OnSurface(surface, clip);
  // A negative n counts as 0, and strnlen reads at most n bytes, so a text of n bytes needs no
  // terminator.
  const auto length = static_cast<int32_t>(strnlen(text, static_cast<size_t>(std::max(n, 0))));
  int32_t pen = x;
  for (int32_t i = std::max(firstDrawn, 0); i < length; ++i) {
    // The cast keeps bytes above 127 as codes 128 to 255 where char is signed.
    const auto code = static_cast<uint8_t>(text[i]);
    const FontCharMetric* metric = GetChar(code);
    // A code without a metric is skipped and does not move the pen.
    if (metric == nullptr) continue;
    DrawGlyph(surface, *metric, GlyphOf(code), colour, pen + metric->before, y, cut);
    pen += metric->Advance();
  }
}

void C_Font::DrawString(UISurface* surface, const char* text, uint16_t colour, int32_t x, int32_t y, const Rect& clip,
                        int32_t firstDrawn) const {
  // INT_MAX as the count means the text runs to its terminator.
  Draw(surface, text, INT_MAX, colour, x, y, clip, firstDrawn);
}

// Paints each character's whole cell, the columns before and after the glyph included, so new text
// covers old text without a separate clear.
void C_Font::DrawOpaque(UISurface* surface, const char* text, int32_t n, uint16_t foreground, uint16_t background,
                        int32_t x, int32_t y, const Rect& clip) const {
  if (!HasGlyphs() || text == nullptr || surface == nullptr || surface->mem == nullptr) return;
  const Rect cut = OnSurface(surface, clip);
  const auto length = static_cast<int32_t>(strnlen(text, static_cast<size_t>(std::max(n, 0))));
  int32_t pen = x;
  for (int32_t i = 0; i < length; ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    const FontCharMetric* metric = GetChar(code);
    if (metric == nullptr) continue;
    const uint8_t* glyph = GlyphOf(code);
    const int64_t first = std::max<int64_t>(0, int64_t{cut.top} - y);
    const int64_t end = std::min<int64_t>(header_.height, int64_t{cut.bottom} - y);
    for (int64_t j = first; j < end; ++j) {
      const auto row = static_cast<int32_t>(y + j);
      uint16_t* out = surface->mem + static_cast<ptrdiff_t>(row) * surface->pitch;
      const uint8_t* bits = glyph + static_cast<ptrdiff_t>(j) * header_.bytesPerRow;
      // Each row starts again at the pen, which moves on only after the whole glyph is done.
      int32_t at = pen;
      const auto put = [&](uint16_t value) {
        // The column advances even when the pixel is clipped; otherwise the rest of the row would
        // slide left.
        if (at >= cut.left && at < cut.right) out[at] = value;
        ++at;
      };
      for (int32_t k = 0; k < metric->before; ++k) put(background);
      for (int32_t k = 0; k < metric->width; ++k) put(GlyphBit(bits, k) ? foreground : background);
      for (int32_t k = 0; k < metric->after; ++k) put(background);
    }
    pen += metric->Advance();
  }
}

// Returns the pen position after the last character, so a caller can pass it as the x of the next
// piece of text.
int32_t C_Font::DrawToBuffer(UISurface* buffer, const char* text, int32_t n, uint16_t colour, int32_t x,
                             int32_t y) const {
  // This test comes first so that an empty text leaves the pen where it was, even without glyphs
  // or a buffer. The failures below return 0 instead.
  if (text != nullptr && text[0] == '\0') return x;
  if (!HasGlyphs() || text == nullptr || buffer == nullptr || buffer->mem == nullptr) return 0;
  const Rect whole{0, 0, buffer->width, buffer->height};
  const auto length = static_cast<int32_t>(strnlen(text, static_cast<size_t>(std::max(n, 0))));
  for (int32_t i = 0; i < length; ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    const FontCharMetric* metric = GetChar(code);
    if (metric == nullptr) continue;
    DrawGlyph(buffer, *metric, GlyphOf(code), colour, x + metric->before, y, whole);
    x += metric->Advance();
  }
  return x;
}

int32_t C_Font::DrawStringToBuffer(UISurface* buffer, const char* text, uint16_t colour, int32_t x, int32_t y) const {
  return DrawToBuffer(buffer, text, INT_MAX, colour, x, y);
}

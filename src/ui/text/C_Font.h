#pragma once
// The menus' bitmap fonts: every glyph a one-bit image with its own spacing, read from a font
// file (or built by the font tool and written to one).
//
// Font file, little-endian:
//   Offset        Size  Field
//        0          32  face name (NUL-terminated, padded)
//       32           4  height: rows of every glyph image, and the line height
//       36           2  first character code
//       38           2  last character code
//       40           4  bytes per glyph row
//       44           4  metric count M (last - first + 1)
//       48           4  kerning count K
//       52           4  glyph bitmap size B (at least M x height x bytes per row)
//       56      4 x M   metrics, one per character from first to last:
//                         0: 0x40 when the character starts a kerning pair, 1: glyph width,
//                         2: space before the glyph (signed), 3: space after it (signed)
//   56 + 4M     6 x K   kerning pairs: first (16), second (16), amount (signed 16); kept, not used
//   56+4M+6K        B   glyph images: character i at i x height x bytes per row, height rows;
//                       pixel x of a row is bit x % 8 of byte x / 8 (least significant first)
//
// A character advances the pen by width + before + after; characters outside first..last have
// no glyph, no advance and draw nothing. Text is unsigned 8-bit codes.
//
// Load checks the file before it keeps anything: M must be last - first + 1, B at least
// M x height x bytes per row, no glyph wider than 8 x bytes per row, and every count must fit the
// file; otherwise the record is left empty (height 0, which the font list drops), the failure
// logged (gui, warn) naming the file.
//
// Cost: widths come from the metrics alone; the transparent drawing skips a zero glyph byte
// (8 pixels) at once. Every drawing writes only inside the clip and the surface (or buffer).
// Drawing only reads the record, so one font may be drawn by several threads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ByteFields.h"
#include "platform/Rect.h"

struct UISurface;

// The metric entry of one character.
struct FontCharMetric {
  static constexpr uint8_t kStartsPair = 0x40;
  uint8_t kerningFlag = 0;
  uint8_t width = 0;
  int8_t before = 0;
  int8_t after = 0;
  int32_t Advance() const { return width + before + after; }
};

struct FontKerningPair {
  uint16_t first = 0, second = 0;
  int16_t amount = 0;
};

// The fixed part of a font file.
struct FontFileHeader {
  static constexpr size_t kNameSize = 32;
  static constexpr size_t kSize = 56;
  char name[kNameSize] = {};
  int32_t height = 0;
  uint16_t first = 0, last = 0;
  int32_t bytesPerRow = 0;
  int32_t metricCount = 0;
  int32_t kerningCount = 0;
  int32_t bitmapSize = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Text(name, kNameSize);
    io.S32(height);
    io.U16(first);
    io.U16(last);
    io.S32(bytesPerRow);
    io.S32(metricCount);
    io.S32(kerningCount);
    io.S32(bitmapSize);
  }
};

class C_Font {
 public:
  C_Font() = default;

  // Sets the ID, reads the file; a file that does not open leaves the record as it was.
  void Load(int32_t id, const char* path);
  // Writes the file; 1 when written.
  int Save(const char* path) const;
  // The same over a file's bytes: true when the record took them.
  bool Decode(const uint8_t* bytes, size_t size, const char* file);
  std::vector<uint8_t> Encode() const;
  // Frees the arrays, zeroes the ID, the counts, first, last and bytes per row (nothing when no
  // array is held).
  void Cleanup();

  // What the font tool (and the sample data) build a record from; false (nothing kept) when the
  // parts do not agree with each other as a file must.
  bool Set(const char* name, int32_t height, uint16_t first, uint16_t last, int32_t bytesPerRow,
           std::vector<FontCharMetric> metrics, std::vector<FontKerningPair> kerning, std::vector<uint8_t> bitmap);

  int32_t GetID() const { return id_; }
  void SetID(int32_t id) { id_ = id; }
  const char* GetName() const { return header_.name; }
  int32_t GetHeight() const { return header_.height; }
  int32_t GetBytesPerRow() const { return header_.bytesPerRow; }
  uint16_t GetFirst() const { return header_.first; }
  uint16_t GetLast() const { return header_.last; }
  const std::vector<FontKerningPair>& GetKerning() const { return kerning_; }
  // The metric entry of a character, null outside first..last.
  const FontCharMetric* GetChar(uint8_t code) const;
  // The same for the font tool's hand adjustments.
  FontCharMetric* GetChar(uint8_t code);
  // The bits of a character's glyph: height rows of bytes per row bytes; null without one.
  const uint8_t* GlyphOf(uint8_t code) const;

  // The pixel width plus 1: 0 for a null text, 1 for an empty one.
  int32_t StrWidth(const char* text) const;
  // The same for the first n characters (fewer at the text's end): n = 0 gives 1.
  int32_t StrNWidth(const char* text, int32_t n) const;
  // How many characters at the start must be skipped for the rest to fit the rectangle's width.
  int32_t SkipToFit(const char* text, const platform::Rect& rect) const;

  // Transparent drawing of characters firstDrawn .. n - 1 (stopping at the text's end) in a
  // screen pixel, the top-left of the first glyph cell at (x, y); the clip is in surface
  // coordinates. Nothing when the clip's bottom lies below the surface.
  void Draw(UISurface* surface, const char* text, int32_t n, uint16_t colour, int32_t x, int32_t y,
            const platform::Rect& clip, int32_t firstDrawn = 0) const;
  void DrawString(UISurface* surface, const char* text, uint16_t colour, int32_t x, int32_t y,
                  const platform::Rect& clip, int32_t firstDrawn = 0) const;
  // Glyph cells: glyph pixels in the foreground, the rest of each cell (and positive spaces) in
  // the background; each cell starts at the pen.
  void DrawOpaque(UISurface* surface, const char* text, int32_t n, uint16_t foreground, uint16_t background, int32_t x,
                  int32_t y, const platform::Rect& clip) const;
  // Transparent drawing into a whole pixel buffer; returns the x after the last character (x for
  // an empty text, 0 without glyphs or text).
  int32_t DrawToBuffer(UISurface* buffer, const char* text, int32_t n, uint16_t colour, int32_t x, int32_t y) const;
  int32_t DrawStringToBuffer(UISurface* buffer, const char* text, uint16_t colour, int32_t x, int32_t y) const;

 private:
  // Draws one glyph's set bits at (left, top) inside the clip.
  void DrawGlyph(UISurface* surface, const FontCharMetric& metric, const uint8_t* glyph, uint16_t colour, int32_t left,
                 int32_t top, const platform::Rect& clip) const;
  bool HasGlyphs() const { return !bitmap_.empty() && !metrics_.empty(); }

  int32_t id_ = 0;
  FontFileHeader header_;
  std::vector<FontCharMetric> metrics_;
  std::vector<FontKerningPair> kerning_;
  std::vector<uint8_t> bitmap_;
};

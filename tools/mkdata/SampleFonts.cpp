// The sample menu fonts: every character of the face at a pixel size rendered one bit deep with
// FreeType, as the font tool renders a system font: the black box of each glyph, its width B, the
// space before it A and after it C, in a cell as high as the face's ascent and descent.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleMenuArt.h"
#include "ui/text/C_Font.h"

namespace {

constexpr uint16_t kFirst = 32, kLast = 255;

constexpr std::array<SampleFontSpec, 12> kFonts = {{
    {"sans10.fnt", false, 10},     {"sans12.fnt", false, 12},     {"sans14.fnt", false, 14},
    {"sans16.fnt", false, 16},     {"sans20.fnt", false, 20},     {"sans24.fnt", false, 24},
    {"sansbold10.fnt", true, 10},  {"sansbold12.fnt", true, 12},  {"sansbold14.fnt", true, 14},
    {"sansbold16.fnt", true, 16},  {"sansbold20.fnt", true, 20},  {"sansbold24.fnt", true, 24},
}};

// The menus' texts are Windows-1252: the characters of 0x80 to 0x9F, 0 where it has none.
constexpr std::array<uint16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

uint32_t UnicodeOf(uint16_t code) {
  if (code == 0x7F) return 0;
  if (code >= 0x80 && code < 0xA0) return kWindows1252[code - 0x80];
  return code;
}

int8_t Signed8(long value) { return static_cast<int8_t>(std::clamp<long>(value, -128, 127)); }

class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
  }
  ~Library() { FT_Done_FreeType(library_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

class Face {
 public:
  Face(const Library& library, const std::string& file, int pixels) {
    if (FT_New_Face(library.get(), file.c_str(), 0, &face_) != 0) throw std::runtime_error("cannot open the face " + file);
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) {
      throw std::runtime_error("the face " + file + " has no size " + std::to_string(pixels));
    }
  }
  ~Face() { FT_Done_Face(face_); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

// One character's black box as FreeType renders it, one bit deep.
struct Rendered {
  FontCharMetric metric;
  int top = 0;                        // rows of the cell above the box
  std::vector<std::vector<bool>> rows;
};

Rendered Render(FT_Face face, uint16_t code, int ascent) {
  Rendered out;
  const uint32_t unicode = UnicodeOf(code);
  if (unicode == 0 || FT_Get_Char_Index(face, unicode) == 0) return out;
  if (FT_Load_Char(face, unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return out;
  const FT_GlyphSlot glyph = face->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  const long advance = glyph->advance.x >> 6;
  out.metric.width = static_cast<uint8_t>(std::min<unsigned>(bitmap.width, 255));
  out.metric.before = Signed8(glyph->bitmap_left);
  out.metric.after = Signed8(advance - glyph->bitmap_left - static_cast<long>(out.metric.width));
  out.top = ascent - glyph->bitmap_top;
  for (unsigned j = 0; j < bitmap.rows; ++j) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(j) * bitmap.pitch;
    std::vector<bool>& bits = out.rows.emplace_back(out.metric.width);
    for (unsigned i = 0; i < out.metric.width; ++i) bits[i] = (row[i >> 3] & (0x80 >> (i & 7))) != 0;
  }
  return out;
}

// Every pair of the face's kerning table with an amount of a pixel or more; the first
// character's metric is marked.
std::vector<FontKerningPair> KerningOf(FT_Face face, std::vector<FontCharMetric>& metrics) {
  std::vector<FontKerningPair> pairs;
  if (!FT_HAS_KERNING(face)) return pairs;
  for (uint16_t first = kFirst; first <= kLast; ++first) {
    const FT_UInt left = UnicodeOf(first) != 0 ? FT_Get_Char_Index(face, UnicodeOf(first)) : 0;
    if (left == 0) continue;
    for (uint16_t second = kFirst; second <= kLast; ++second) {
      const FT_UInt right = UnicodeOf(second) != 0 ? FT_Get_Char_Index(face, UnicodeOf(second)) : 0;
      FT_Vector amount{};
      if (right == 0 || FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &amount) != 0) continue;
      const long pixels = amount.x / 64;
      if (pixels == 0) continue;
      pairs.push_back({first, second, static_cast<int16_t>(pixels)});
      metrics[first - kFirst].kerningFlag = FontCharMetric::kStartsPair;
    }
  }
  return pairs;
}

C_Font MakeFont(const Library& library, const SampleFontSpec& spec) {
  const Face face(library, SampleFontFace(spec.bold), spec.pixels);
  const FT_Size_Metrics& size = face.get()->size->metrics;
  const int ascent = static_cast<int>(size.ascender >> 6), height = ascent + static_cast<int>(-size.descender >> 6);
  std::vector<Rendered> glyphs;
  uint8_t widest = 0;
  for (uint16_t code = kFirst; code <= kLast; ++code) {
    glyphs.push_back(Render(face.get(), code, ascent));
    widest = std::max(widest, glyphs.back().metric.width);
  }
  const int bytesPerRow = widest / 8 + 1;
  const size_t glyphBytes = static_cast<size_t>(height) * static_cast<size_t>(bytesPerRow);
  std::vector<uint8_t> bitmap(glyphs.size() * glyphBytes, 0);
  std::vector<FontCharMetric> metrics;
  for (size_t c = 0; c < glyphs.size(); ++c) {
    const Rendered& glyph = glyphs[c];
    metrics.push_back(glyph.metric);
    for (size_t j = 0; j < glyph.rows.size(); ++j) {
      // Rows outside the cell are cut, as a character cell cuts them.
      const int row = glyph.top + static_cast<int>(j);
      if (row < 0 || row >= height) continue;
      uint8_t* out = bitmap.data() + c * glyphBytes + static_cast<size_t>(row) * static_cast<size_t>(bytesPerRow);
      for (size_t i = 0; i < glyph.rows[j].size(); ++i) {
        if (glyph.rows[j][i]) out[i >> 3] = static_cast<uint8_t>(out[i >> 3] | 1 << (i & 7));
      }
    }
  }
  std::vector<FontKerningPair> kerning = KerningOf(face.get(), metrics);
  const std::string name = std::string(face.get()->family_name) + (spec.bold ? " Bold" : "");
  C_Font font;
  if (!font.Set(name.c_str(), height, kFirst, kLast, bytesPerRow, std::move(metrics), std::move(kerning),
                std::move(bitmap))) {
    throw std::runtime_error(std::string("the font ") + spec.file + " does not hold together");
  }
  return font;
}

}  // namespace

std::span<const SampleFontSpec> SampleFonts() { return kFonts; }

std::string SampleFontFace(bool bold) { return bold ? CALIX_FACE_SANS_BOLD : CALIX_FACE_SANS; }

void WriteSampleFonts(const Installation& data) {
  const Library library;
  data.MakeFolder("Art\\fonts");
  for (const SampleFontSpec& spec : kFonts) {
    const std::string path = data.PathOf(std::string("Art\\fonts\\") + spec.file);
    if (MakeFont(library, spec).Save(path.c_str()) == 0) throw std::runtime_error("cannot write " + path);
  }
}

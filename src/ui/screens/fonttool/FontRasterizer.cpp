/*
 * Finds TrueType faces through fontconfig and turns them into one-bit C_Font bitmaps with
 * FreeType. CreateFontData matches a LogFont to a file, and RasterizeFace renders each character
 * code, checks its size, packs the pixels into equal cells and adds metrics and kerning.
 * ListSystemFonts gives the installed faces in a fixed order. Each call opens its own fontconfig
 * or FreeType objects, and small owner classes release them on every way out.
 */
#include "ui/screens/fonttool/FontRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "app/log/LogFile.h"
#include "ui/text/C_Font.h"

namespace {

constexpr int kBoldWeight = 600, kDefaultPixels = 16;

// The menus' texts are Windows-1252: the characters of 0x80 to 0x9F, 0 where it has none.
constexpr std::array<uint16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Maps a menu character to Unicode, with 0 for a code that has no character. 0x41 stays 0x41, 0x80
// becomes 0x20AC, and 0x81 and 0x7F give 0.
uint32_t UnicodeOf(uint16_t code) {
  if (code == 0x7F) return 0;
  if (code >= 0x80 && code < 0xA0) return kWindows1252[code - 0x80];
  return code;
}

// Limits a value to the signed byte the metrics hold: 200 becomes 127 and does not wrap to a
// negative number.
int8_t Signed8(long value) { return static_cast<int8_t>(std::clamp<long>(value, -128, 127)); }

// Owns the FreeType library. get() returns null after a failed start, which Face takes as a reason
// to stay empty.
class Library {
 public:
  Library() { ok_ = FT_Init_FreeType(&library_) == 0; }
  ~Library() {
    if (ok_) FT_Done_FreeType(library_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library get() const { return ok_ ? library_ : nullptr; }

 private:
  FT_Library library_ = nullptr;
  bool ok_ = false;
};

// Owns one face opened at a pixel size. It must be destroyed before its Library, so callers
// declare the Library first. get() is null if the file could not be opened or the size could not
// be set.
class Face {
 public:
  Face(FT_Library library, const std::string& file, int pixels) {
    if (library == nullptr || FT_New_Face(library, file.c_str(), 0, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) {
      FT_Done_Face(face_);
      face_ = nullptr;
    }
  }
  ~Face() {
    if (face_ != nullptr) FT_Done_Face(face_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

// These deleters let unique_ptr release fontconfig objects with their own destroy functions.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A fontconfig configuration of our own for one query, so nothing of fontconfig's outlives it.
class Config {
 public:
  // Loads the configuration and scans the fonts; a failure leaves null, which both users check
  // before they go on.
  Config() : config_(FcInitLoadConfigAndFonts()) {}
  ~Config() {
    if (config_ != nullptr) FcConfigDestroy(config_);
  }
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;
  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_;
};

// One character's black box as FreeType renders it, one bit deep.
struct Rendered {
  FontCharMetric metric;
  int top = 0;  // rows of the cell above the box
  // The full size of the rendered box. The metric's width is capped at 255, so the size check uses
  // these values.
  int rows = 0, width = 0;
  std::vector<std::vector<bool>> bits;
};

// Renders one character and works out its place in the cell. A code without a glyph, or one that
// fails to load, gives a blank result with default metrics, so the font still has an entry for it.
Rendered Render(FT_Face face, uint16_t code, int ascent) {
  Rendered out;
  const uint32_t unicode = UnicodeOf(code);
  // Glyph index 0 is the face's missing-glyph shape, which is not wanted in place of a blank.
  if (unicode == 0 || FT_Get_Char_Index(face, unicode) == 0) return out;
  if (FT_Load_Char(face, unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return out;
  const FT_GlyphSlot glyph = face->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  // FreeType gives the advance in 64ths of a pixel: 640 >> 6 is 10 pixels.
  const long advance = glyph->advance.x >> 6;
  out.width = static_cast<int>(bitmap.width);
  out.rows = static_cast<int>(bitmap.rows);
  out.metric.width = static_cast<uint8_t>(std::min<unsigned>(bitmap.width, 255));
  out.metric.before = Signed8(glyph->bitmap_left);
  // The space after the box is what remains of the advance. With advance 10, left bearing 1 and
  // width 7 it is 2; it turns negative when the box reaches past the advance.
  out.metric.after = Signed8(advance - glyph->bitmap_left - static_cast<long>(out.metric.width));
  // bitmap_top counts upwards from the baseline while cell rows count downwards. With ascent 13
  // and bitmap_top 9 the box starts at row 4; a glyph taller than the ascent gives a negative row.
  out.top = ascent - glyph->bitmap_top;
  for (unsigned j = 0; j < bitmap.rows; ++j) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(j) * bitmap.pitch;
    std::vector<bool>& bits = out.bits.emplace_back(out.metric.width);
    // FreeType packs the leftmost pixel into the highest bit: pixel 10 is in byte 1 under the mask
    // 0x80 >> 2.
    for (unsigned i = 0; i < out.metric.width; ++i) bits[i] = (row[i >> 3] & (0x80 >> (i & 7))) != 0;
  }
  return out;
}

// Every pair of the face's kerning table with an amount of a pixel or more; the first
// character's metric is marked.
std::vector<FontKerningPair> KerningOf(FT_Face face, std::vector<FontCharMetric>& metrics) {
  std::vector<FontKerningPair> pairs;
  if (!FT_HAS_KERNING(face)) return pairs;
  for (uint16_t first = kFirstFontChar; first <= kLastFontChar; ++first) {
    const FT_UInt left = UnicodeOf(first) != 0 ? FT_Get_Char_Index(face, UnicodeOf(first)) : 0;
    if (left == 0) continue;
    for (uint16_t second = kFirstFontChar; second <= kLastFontChar; ++second) {
      const FT_UInt right = UnicodeOf(second) != 0 ? FT_Get_Char_Index(face, UnicodeOf(second)) : 0;
      FT_Vector amount{};
      if (right == 0 || FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &amount) != 0) continue;
      // Division cuts towards zero, so -40 gives 0 and the pair is dropped, and -100 gives -1. A
      // right shift would turn -40 into a whole pixel.
      const long pixels = amount.x / 64;
      if (pixels == 0) continue;
      pairs.push_back({first, second, static_cast<int16_t>(pixels)});
      metrics[first - kFirstFontChar].kerningFlag = FontCharMetric::kStartsPair;
    }
  }
  return pairs;
}

// Drawn at (10, 10) of the 500 x 500 area, the glyph's pixels must lie inside it.
bool FitsScratch(const Rendered& glyph, int height) {
  // A negative left bearing counts as 0, so it does not make room for a wider glyph. With origin
  // 10 and size 500, a cell height of 490 still fits and 491 does not.
  const int left = kScratchOrigin + std::max<int>(0, glyph.metric.before);
  return kScratchOrigin + height <= kScratchSize && kScratchOrigin + glyph.rows <= kScratchSize &&
         left + glyph.width <= kScratchSize;
}

// The pattern owns the text it returns, so it is copied here and outlives the pattern. A missing
// property gives an empty string.
std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value != nullptr
             ? reinterpret_cast<const char*>(value)
             : std::string();
}

int IntOf(FcPattern* pattern, const char* object, int otherwise) {
  int value = otherwise;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// TrueType files, and OpenType files whose outlines are TrueType ("glyf"): fontconfig names both
// "TrueType"; CFF-outlined OpenType is "CFF".
bool IsTrueType(FcPattern* pattern) {
  FcBool outline = FcFalse;
  if (FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || outline == FcFalse) return false;
  return StringOf(pattern, FC_FONTFORMAT) == "TrueType";
}

// Describes a fontconfig face as a LogFont. Weights reduce to 400 or 700, and any slant other than
// roman counts as italic.
LogFont LogFontOf(FcPattern* pattern) {
  LogFont font;
  // The negative height follows the LOGFONT convention for character height; PixelSizeOf takes the
  // absolute value.
  font.height = -kDefaultPixels;
  font.weight = IntOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD ? 700 : 400;
  font.italic = IntOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 1 : 0;
  font.outPrecision = 3;
  font.clipPrecision = 2;
  font.quality = 1;
  font.pitchAndFamily = static_cast<uint8_t>(IntOf(pattern, FC_SPACING, FC_PROPORTIONAL) == FC_MONO ? 1 | 48 : 2 | 32);
  // A long family name is cut to fit with its terminator, which the strcmp in ListSystemFonts
  // depends on.
  std::snprintf(font.faceName, sizeof font.faceName, "%s", StringOf(pattern, FC_FAMILY).c_str());
  return font;
}

}  // namespace

// Lists at most limit faces, ordered by name, weight, italic and file. Without a configuration the
// list is empty.
std::vector<SystemFont> ListSystemFonts(size_t limit) {
  std::vector<SystemFont> fonts;
  const Config config;
  if (config.get() == nullptr) return fonts;
  // A pattern without properties matches every font.
  const Pattern all(FcPatternCreate());
  // The returned patterns hold only the properties named here, so one that IsTrueType or LogFontOf
  // reads must be in this list. The closing null needs a pointer type because the function takes
  // variable arguments.
  const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
      FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_OUTLINE, FC_FONTFORMAT, static_cast<char*>(nullptr)));
  const std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(config.get(), all.get(), objects.get()));
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* pattern = set->fonts[i];
    if (!IsTrueType(pattern)) continue;
    fonts.push_back({LogFontOf(pattern), StringOf(pattern, FC_FILE)});
  }
  std::sort(fonts.begin(), fonts.end(), [](const SystemFont& a, const SystemFont& b) {
    const int byName = std::strcmp(a.logFont.faceName, b.logFont.faceName);
    if (byName != 0) return byName < 0;
    if (a.logFont.weight != b.logFont.weight) return a.logFont.weight < b.logFont.weight;
    if (a.logFont.italic != b.logFont.italic) return a.logFont.italic < b.logFont.italic;
    // The file name settles faces that are otherwise equal, so the order does not depend on how
    // fontconfig returns them.
    return a.file < b.file;
  });
  // Cut after sorting, so the limit keeps the first faces by name and not an arbitrary selection.
  if (fonts.size() > limit) fonts.resize(limit);
  return fonts;
}

// Asks fontconfig for the face nearest to the LogFont and returns its file, or an empty string
// when the match is not TrueType.
std::string MatchFontFile(const LogFont& font) {
  const Config config;
  if (config.get() == nullptr) return {};
  const Pattern pattern(FcPatternCreate());
  // The extra zero byte ends a face name that fills its whole field.
  char face[LogFont::kFaceSize + 1] = {};
  std::memcpy(face, font.faceName, LogFont::kFaceSize);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  // Only two weights are asked for: 600 and above is bold, so 500 counts as regular.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.weight >= kBoldWeight ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  // Fontconfig expects both substitutions on the pattern before FcFontMatch; they apply the
  // configuration's rules and fill in unset properties.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
  // The match is the closest font found, and the format in the pattern is only a preference, so
  // the result is tested again.
  if (match == nullptr || result != FcResultMatch || !IsTrueType(match.get())) return {};
  return StringOf(match.get(), FC_FILE);
}

// Reads the family name from the file itself; a file that cannot be opened, or a face without a
// name, gives an empty string.
std::string FaceFamilyName(const std::string& file) {
  const Library library;
  const Face face(library.get(), file, kDefaultPixels);
  return face.get() != nullptr && face.get()->family_name != nullptr ? face.get()->family_name : "";
}

// Heights of -20 and 20 both mean 20 pixels, and 0 means the default of 16.
int PixelSizeOf(const LogFont& font) { return font.height != 0 ? std::abs(font.height) : kDefaultPixels; }

// Makes the font in two passes: the first renders all characters and finds the widest, the second
// copies them into cells of that common size. Returns null if the face does not open, a glyph is
// too large or C_Font refuses the data.
std::unique_ptr<C_Font> RasterizeFace(int32_t id, const std::string& file, int pixels, const std::string& name) {
  const Library library;
  const Face face(library.get(), file, pixels);
  if (face.get() == nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "Font tool: cannot open the face %s at %d pixels", file.c_str(), pixels);
    return nullptr;
  }
  const FT_Size_Metrics& size = face.get()->size->metrics;
  // The descender is negative below the baseline, hence the sign change. An ascender of 832 and a
  // descender of -192, in 64ths, give ascent 13 and height 16.
  const int ascent = static_cast<int>(size.ascender >> 6), height = ascent + static_cast<int>(-size.descender >> 6);
  std::vector<Rendered> glyphs;
  uint8_t widest = 0;
  for (uint16_t code = kFirstFontChar; code <= kLastFontChar; ++code) {
    glyphs.push_back(Render(face.get(), code, ascent));
    // A single oversized character gives up the whole font, before any cell memory is reserved.
    if (!FitsScratch(glyphs.back(), height)) {
      LogPrint(LogCat::gui, LogLevel::warn, "Font tool: character %d of %s at %d pixels is larger than the %dx%d "
               "rendering area; the font is not made", code, file.c_str(), pixels, kScratchSize, kScratchSize);
      return nullptr;
    }
    widest = std::max(widest, glyphs.back().metric.width);
  }
  // Widest 7 gives 1 byte, and 8 gives 2. The added byte also keeps the row size at 1 when all the
  // glyphs are blank.
  const int bytesPerRow = widest / 8 + 1;
  const size_t glyphBytes = static_cast<size_t>(height) * static_cast<size_t>(bytesPerRow);
  // Cells lie one after another in code order, and the zero fill leaves the space around each
  // glyph empty.
  std::vector<uint8_t> bitmap(glyphs.size() * glyphBytes, 0);
  std::vector<FontCharMetric> metrics;
  for (size_t c = 0; c < glyphs.size(); ++c) {
    const Rendered& glyph = glyphs[c];
    metrics.push_back(glyph.metric);
    for (size_t j = 0; j < glyph.bits.size(); ++j) {
      // Rows outside the cell are cut, as a character cell cuts them.
      const int row = glyph.top + static_cast<int>(j);
      if (row < 0 || row >= height) continue;
      uint8_t* out = bitmap.data() + c * glyphBytes + static_cast<size_t>(row) * static_cast<size_t>(bytesPerRow);
      for (size_t i = 0; i < glyph.bits[j].size(); ++i) {
        // The font's rows hold the leftmost pixel in the lowest bit, the reverse of FreeType's
        // order: pixel 10 sets bit 2 of byte 1.
        if (glyph.bits[j][i]) out[i >> 3] = static_cast<uint8_t>(out[i >> 3] | 1 << (i & 7));
      }
    }
  }
  // Runs once the metrics are complete, since it marks entries in them, and before they are moved
  // into the font.
  std::vector<FontKerningPair> kerning = KerningOf(face.get(), metrics);
  auto font = std::make_unique<C_Font>();
  if (!font->Set(name.c_str(), height, kFirstFontChar, kLastFontChar, bytesPerRow, std::move(metrics), std::move(kerning),
                 std::move(bitmap))) {
    return nullptr;
  }
  font->SetID(id);
  return font;
}

// Goes from a LogFont to a finished font: finds the file, then renders it at the wanted size. Null
// means that one of the two steps failed, and the caller owns a font that is returned.
std::unique_ptr<C_Font> CreateFontData(int32_t id, const LogFont& font) {
  const std::string file = MatchFontFile(font);
  if (file.empty()) {
    // The precision limits how much of the face name is read, as the field may be full and have no
    // terminator.
    LogPrint(LogCat::gui, LogLevel::warn, "Font tool: no TrueType face for \"%.*s\"", static_cast<int>(LogFont::kFaceSize),
             font.faceName);
    return nullptr;
  }
  char name[LogFont::kFaceSize] = {};
  // The font gets the requested face name, not the family name of the file that was matched, which
  // may differ.
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(LogFont::kFaceSize - 1), font.faceName);
  return RasterizeFace(id, file, PixelSizeOf(font), name);
}

#pragma once
// The font tool's rendering of a system font into a menu font (C_Font): the system's TrueType
// faces as fontconfig lists them (TrueType files, and OpenType files with TrueType outlines),
// each described by a font record like the one a player edits, and every character from 32 to
// 255 (Windows-1252) rendered one bit deep by FreeType.
//
// Of the record, the height (pixels; a negative height is the character height, a positive one
// the cell's, both taken as FreeType's pixel size), the weight (600 and above asks for a bold
// face) and italic pick and size the face; the other fields are kept and shown only.
//
// Each glyph: B the width of its bitmap, A its left bearing, C the advance minus both; the cell
// is the face's ascent plus descent high and rows are sized from the widest B. Kerning comes from
// the face's kerning table (pairs of a pixel or more); each pair's first character is marked 64.
// A glyph that would not fit the 500 x 500 rendering area (drawn at 10, 10) refuses the font with
// a log line.
//
// Cost: fontconfig's list once per call; rendering loads 224 glyphs and, with a kerning table,
// looks up 224 x 224 pairs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class C_Font;

struct LogFont {
  static constexpr size_t kFaceSize = 32;
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0,
          pitchAndFamily = 0;
  char faceName[kFaceSize] = {};
};

struct SystemFont {
  LogFont logFont;
  std::string file;
};

inline constexpr size_t kMaxSystemFonts = 199;
inline constexpr int kScratchSize = 500, kScratchOrigin = 10;
inline constexpr uint16_t kFirstFontChar = 32, kLastFontChar = 255;

// The system's TrueType faces, sorted by name, at most `limit`.
std::vector<SystemFont> ListSystemFonts(size_t limit = kMaxSystemFonts);
// The face file fontconfig picks for the record's face name, weight and italic ("" when none).
std::string MatchFontFile(const LogFont& font);
// The pixel size the record asks for (its height's magnitude; 16 for a height of 0).
int PixelSizeOf(const LogFont& font);
// The family name of the face file ("" when it does not open).
std::string FaceFamilyName(const std::string& file);
// Renders the face file at the pixel size; null when the face does not open or a glyph does not
// fit the rendering area.
std::unique_ptr<C_Font> RasterizeFace(int32_t id, const std::string& file, int pixels, const std::string& name);
// The font the record describes, under the given ID; null when no face matches or it cannot be
// rendered.
std::unique_ptr<C_Font> CreateFontData(int32_t id, const LogFont& font);

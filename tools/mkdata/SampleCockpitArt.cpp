// The common cockpit art: the renderers' three fonts and the list of cockpit art.
#include "SampleCockpitArt.h"
#include "SampleCockpit3D.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "datafile/ImageFile.h"
#include "graphics/render/BitmapFont.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

// Side of the square font texture in texels; it sets both the cells per row and the row stride of
// the pixel buffer.
constexpr int kTexture = 256;
// Both ends are included, which makes 95 codes. kMaster is indexed by code - kFirst, so "A" (65)
// is entry 33, and leaving out one line of the table would shift every later glyph.
constexpr int kFirst = 32, kLast = 126;  // the printable ASCII characters
constexpr int kMasterWidth = 5, kMasterHeight = 8;

// The 5 x 8 master glyphs of codes 32 to 126: rows top down separated by "/", "#" a set pixel.
// Capitals and digits stand in rows 0 to 6; row 7 holds the descenders.
constexpr const char* kMaster[kLast - kFirst + 1] = {
    "",                                                  // space
    "..#../..#../..#../..#../..#../...../..#..",         // !
    ".#.#./.#.#./.#.#.",                                 // "
    ".#.#./.#.#./#####/.#.#./#####/.#.#./.#.#.",         // #
    "..#../.####/#.#../.###./..#.#/####./..#..",         // $
    "##.../##..#/...#./..#../.#.../#..##/...##",         // %
    ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#",         // &
    "..#../..#../.#...",                                 // '
    "...#./..#../.#.../.#.../.#.../..#../...#.",         // (
    ".#.../..#../...#./...#./...#./..#../.#...",         // )
    "...../..#../#.#.#/.###./#.#.#/..#..",               // *
    "...../..#../..#../#####/..#../..#..",               // +
    "...../...../...../...../...../.##../..#../.#...",   // ,
    "...../...../...../#####",                           // -
    "...../...../...../...../...../.##../.##..",         // .
    "...../....#/...#./..#../.#.../#....",               // /
    ".###./#...#/#..##/#.#.#/##..#/#...#/.###.",         // 0
    "..#../.##../..#../..#../..#../..#../.###.",         // 1
    ".###./#...#/....#/...#./..#../.#.../#####",         // 2
    "#####/...#./..#../...#./....#/#...#/.###.",         // 3
    "...#./..##./.#.#./#..#./#####/...#./...#.",         // 4
    "#####/#..../####./....#/....#/#...#/.###.",         // 5
    "..##./.#.../#..../####./#...#/#...#/.###.",         // 6
    "#####/....#/...#./..#../.#.../.#.../.#...",         // 7
    ".###./#...#/#...#/.###./#...#/#...#/.###.",         // 8
    ".###./#...#/#...#/.####/....#/...#./.##..",         // 9
    "...../.##../.##../...../.##../.##..",               // :
    "...../.##../.##../...../.##../..#../.#...",         // ;
    "...#./..#../.#.../#..../.#.../..#../...#.",         // <
    "...../...../#####/...../#####",                     // =
    ".#.../..#../...#./....#/...#./..#../.#...",         // >
    ".###./#...#/....#/...#./..#../...../..#..",         // ?
    ".###./#...#/....#/.##.#/#.#.#/#.#.#/.###.",         // @
    ".###./#...#/#...#/#####/#...#/#...#/#...#",         // A
    "####./#...#/#...#/####./#...#/#...#/####.",         // B
    ".###./#...#/#..../#..../#..../#...#/.###.",         // C
    "###../#..#./#...#/#...#/#...#/#..#./###..",         // D
    "#####/#..../#..../####./#..../#..../#####",         // E
    "#####/#..../#..../####./#..../#..../#....",         // F
    ".###./#...#/#..../#.###/#...#/#...#/.####",         // G
    "#...#/#...#/#...#/#####/#...#/#...#/#...#",         // H
    ".###./..#../..#../..#../..#../..#../.###.",         // I
    "..###/...#./...#./...#./...#./#..#./.##..",         // J
    "#...#/#..#./#.#../##.../#.#../#..#./#...#",         // K
    "#..../#..../#..../#..../#..../#..../#####",         // L
    "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#",         // M
    "#...#/#...#/##..#/#.#.#/#..##/#...#/#...#",         // N
    ".###./#...#/#...#/#...#/#...#/#...#/.###.",         // O
    "####./#...#/#...#/####./#..../#..../#....",         // P
    ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#",         // Q
    "####./#...#/#...#/####./#.#../#..#./#...#",         // R
    ".####/#..../#..../.###./....#/....#/####.",         // S
    "#####/..#../..#../..#../..#../..#../..#..",         // T
    "#...#/#...#/#...#/#...#/#...#/#...#/.###.",         // U
    "#...#/#...#/#...#/#...#/#...#/.#.#./..#..",         // V
    "#...#/#...#/#...#/#.#.#/#.#.#/#.#.#/.#.#.",         // W
    "#...#/#...#/.#.#./..#../.#.#./#...#/#...#",         // X
    "#...#/#...#/#...#/.#.#./..#../..#../..#..",         // Y
    "#####/....#/...#./..#../.#.../#..../#####",         // Z
    ".###./.#.../.#.../.#.../.#.../.#.../.###.",         // [
    "...../#..../.#.../..#../...#./....#",               // backslash
    ".###./...#./...#./...#./...#./...#./.###.",         // ]
    "..#../.#.#./#...#",                                 // ^
    "...../...../...../...../...../...../#####",         // _
    ".#.../..#../...#.",                                 // `
    "...../...../.###./....#/.####/#...#/.####",         // a
    "#..../#..../#.##./##..#/#...#/#...#/####.",         // b
    "...../...../.###./#..../#..../#...#/.###.",         // c
    "....#/....#/.##.#/#..##/#...#/#...#/.####",         // d
    "...../...../.###./#...#/#####/#..../.###.",         // e
    "..##./.#..#/.#.../###../.#.../.#.../.#...",         // f
    "...../...../.####/#...#/#...#/.####/....#/.###.",   // g
    "#..../#..../#.##./##..#/#...#/#...#/#...#",         // h
    "..#../...../.##../..#../..#../..#../.###.",         // i
    "...#./...../..##./...#./...#./...#./#..#./.##..",   // j
    "#..../#..../#..#./#.#../##.../#.#../#..#.",         // k
    ".##../..#../..#../..#../..#../..#../.###.",         // l
    "...../...../##.#./#.#.#/#.#.#/#...#/#...#",         // m
    "...../...../#.##./##..#/#...#/#...#/#...#",         // n
    "...../...../.###./#...#/#...#/#...#/.###.",         // o
    "...../...../####./#...#/#...#/####./#..../#....",   // p
    "...../...../.####/#...#/#...#/.####/....#/....#",   // q
    "...../...../#.##./##..#/#..../#..../#....",         // r
    "...../...../.###./#..../.###./....#/####.",         // s
    ".#.../.#.../###../.#.../.#.../.#..#/..##.",         // t
    "...../...../#...#/#...#/#...#/#..##/.##.#",         // u
    "...../...../#...#/#...#/#...#/.#.#./..#..",         // v
    "...../...../#...#/#...#/#.#.#/#.#.#/.#.#.",         // w
    "...../...../#...#/.#.#./..#../.#.#./#...#",         // x
    "...../...../#...#/#...#/#...#/.####/....#/.###.",   // y
    "...../...../#####/...#./..#../.#.../#####",         // z
    "...#./..#../..#../.#.../..#../..#../...#.",         // {
    "..#../..#../..#../..#../..#../..#../..#..",         // |
    ".#.../..#../..#../...#./..#../..#../.#...",         // }
    "...../...../.#.../#.#.#/...#.",                     // ~
};

// A glyph as pixels: rows of `width` booleans.
struct Glyph {
  // pixels must hold exactly height rows of width values, since WriteFont loops over these two
  // numbers and indexes without a check.
  int width = 0, height = 0;
  std::vector<std::vector<bool>> pixels;  // [row][column]
};

// Parses one kMaster string into a full 5 x 8 grid. The grid starts clear, so a string may stop
// early: the quote mark gives three rows and the other five stay blank. The code must lie between
// kFirst and kLast, because the table lookup does not check it.
Glyph MasterGlyph(int code) {
  Glyph glyph;
  glyph.width = kMasterWidth;
  glyph.height = kMasterHeight;
  glyph.pixels.assign(kMasterHeight, std::vector<bool>(kMasterWidth, false));
  int row = 0, column = 0;
  // The row test ends the loop before a string with more than eight rows could write past the
  // grid.
  for (const char* p = kMaster[code - kFirst]; *p != '\0' && row < kMasterHeight; ++p) {
    if (*p == '/') {
      ++row;
      column = 0;
      continue;
    }
    // Characters beyond the fifth column are passed over but still counted, until the next "/"
    // sets the column back to 0.
    if (column < kMasterWidth) glyph.pixels[static_cast<size_t>(row)][static_cast<size_t>(column)] = *p == '#';
    ++column;
  }
  return glyph;
}

// The master glyph scaled to width x height by nearest pixels.
Glyph ScaledGlyph(int code, int width, int height) {
  // The source is always the 5 x 8 master, so any target size above zero works and the index below
  // stays inside the master's grid.
  const Glyph master = MasterGlyph(code);
  Glyph glyph;
  glyph.width = width;
  glyph.height = height;
  glyph.pixels.assign(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width), false));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // Multiplying before the integer division keeps the fraction until the end. For 6 x 10,
      // target rows 0 to 9 read master rows 0, 0, 1, 2, 3, 4, 4, 5, 6, 7 and columns 0 to 5 read
      // 0, 0, 1, 2, 3, 4, so two rows and the left column are doubled.
      glyph.pixels[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          master.pixels[static_cast<size_t>(r * kMasterHeight / height)][static_cast<size_t>(c * kMasterWidth / width)];
    }
  }
  return glyph;
}

// The renderers' bitmap glyph of a code: its rows 1 to 6.
Glyph BitmapGlyph(int code) {
  // The leading :: is needed: inside this namespace the plain name means this function, not the
  // renderers' type.
  const ::BitmapGlyph& bitmap = BitmapGlyphOf(static_cast<unsigned char>(code));
  Glyph glyph;
  glyph.width = bitmap.width;
  glyph.height = 6;
  glyph.pixels.assign(6, std::vector<bool>(static_cast<size_t>(bitmap.width), false));
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < bitmap.width; ++c) {
      // Bit 0x80 is the leftmost pixel, so column 2 tests 0x20. The r + 1 skips the bitmap's row
      // 0, which therefore never reaches the font.
      glyph.pixels[static_cast<size_t>(r)][static_cast<size_t>(c)] = (bitmap.rows[r + 1] & (0x80 >> c)) != 0;
    }
  }
  return glyph;
}

// One font to write. A glyph must be no larger than its cell, because WriteFont copies pixels
// without clipping and a wider one would run into its neighbour.
struct FontPlan {
  const char* name;
  int cellWidth, cellHeight;  // the glyph boxes in the texture
  Glyph (*glyph)(int code);
};

// Medium and Large give the master drawing the one-argument form that FontPlan's function pointer
// takes; Large fixes the size there.
Glyph Medium(int code) { return MasterGlyph(code); }
Glyph Large(int code) { return ScaledGlyph(code, 6, 10); }

// The cells of the second and third fonts are one texel wider and taller than their 5 x 8 and 6 x
// 10 glyphs, which leaves a blank line between neighbours. A change of size in Large needs the
// same change here.
constexpr FontPlan kPlans[3] = {
    {"6x4fontorig", 6, 7, &BitmapGlyph},
    {"8x6fontorig", 6, 9, &Medium},
    {"10x7fontorig", 7, 11, &Large},
};

// Lays the glyphs out in code order on a grid, left to right and then down, and records each one's
// rectangle as it goes. The rectangles and the picture come from the same x and y, so the two
// files agree.
void WriteFont(const Installation& data, const FontPlan& plan) {
  std::vector<uint8_t> pixels(kTexture * kTexture, 0);
  std::vector<FontRect> rects;
  // Rounds down, so no cell crosses the right edge: 6-texel cells give 42 per row and leave 4
  // texels unused.
  const int perRow = kTexture / plan.cellWidth;
  for (int code = kFirst; code <= kLast; ++code) {
    const Glyph glyph = plan.glyph(code);
    const int cell = code - kFirst;
    // In the 6 x 9 font "a" (97) is cell 65, which is column 23 of row 1, so x = 138 and y = 9.
    const int x = (cell % perRow) * plan.cellWidth, y = (cell / perRow) * plan.cellHeight;
    // Checked before any pixel of the cell is written, so the buffer cannot be overrun at the
    // bottom. With the present plans the 95 glyphs take three rows, at most 33 texels. Neither
    // file of this font has been written when it throws, but fonts earlier in kPlans have.
    if (y + plan.cellHeight > kTexture) throw std::runtime_error(std::string(plan.name) + ": the glyphs do not fit");
    for (int r = 0; r < glyph.height; ++r) {
      for (int c = 0; c < glyph.width; ++c) {
        if (glyph.pixels[static_cast<size_t>(r)][static_cast<size_t>(c)]) pixels[static_cast<size_t>((y + r) * kTexture + x + c)] = 1;
      }
    }
    // A space takes no texels: it is drawn as wide as "0".
    rects.push_back(FontRect{code, x, y, code == ' ' ? 0 : glyph.width, glyph.height, 1, 0});
  }
  // The pixels hold only 0 for background and 1 for glyph, so entry 1 is the one colour that has
  // to be set.
  std::vector<uint32_t> palette(256, 0);
  palette[1] = 0xFFFFFFFFu;
  // Both files share this base name and differ only in extension, which keeps a font's rectangles
  // paired with its picture.
  const std::string base = std::string("Art\\ckptart\\Common\\fonts\\") + plan.name;
  data.WriteText(base + ".rct", EncodeFontRects(rects));
  data.WriteBytes(base + ".gif", EncodeGifImage(kTexture, kTexture, palette, pixels, 0));
}

}  // namespace

// Writes the fonts, then the type list, then the 3D cockpit file. An exception on the way ends the
// run there and leaves the files already written in place.
void WriteSampleCockpitArt(const Installation& data) {
  for (const FontPlan& plan : kPlans) WriteFont(data, plan);
  // Both screen sizes carry the same two names, so the entries differ only in width and height.
  const std::vector<CockpitTypeEntry> types = {{1024, 768, "Default", "V16A50", 0}, {800, 600, "Default", "V16A50", 0}};
  data.WriteText("Art\\ckptart\\Common\\ckpittypes.dat", EncodeCockpitTypes(types));
  WriteSampleCockpit3D(data);
}

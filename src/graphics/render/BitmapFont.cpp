/*
 * Turns character codes into small one-bit pictures for drawing text, with a second, inverted set
 * of the same pictures. Glyphs are written as text and turned into row bytes at compile time, so
 * the glyph table and the character map are constants that need no setup. A code goes through the
 * map to a glyph number, and that number indexes both the glyph table and the inverse rows. The
 * inverse rows are the exception to the constant data: they are zero until BuildInverseGlyphs
 * fills them, so it has to run before InverseGlyphRow gives useful rows.
 */
#include "graphics/render/BitmapFont.h"

#include <cstddef>

namespace {

// A glyph drawn as text: rows 0 to 7 separated by "/", "#" a set pixel, any other character a
// clear one; rows left out are clear.
constexpr BitmapGlyph G(uint8_t width, const char* picture) {
  BitmapGlyph glyph{};
  glyph.width = width;
  int row = 0, column = 0;
  // Ending at row 8 keeps the index into rows within 0 to 7; whatever the picture holds after that
  // is dropped.
  for (const char* p = picture; *p != '\0' && row < 8; ++p) {
    if (*p == '/') {
      ++row;
      column = 0;
      continue;
    }
    // The leftmost column is the high bit, so "#.#" becomes 0x80 | 0x20 = 0xA0. A column past the
    // eighth shifts the bit out and sets nothing.
    if (*p == '#') glyph.rows[row] = static_cast<uint8_t>(glyph.rows[row] | (0x80 >> column));
    ++column;
  }
  return glyph;
}

// Accented capitals: the accent in rows 0 and 1, the letter in rows 2 to 6.
constexpr const char* kA5 = ".#./#.#/###/#.#/#.#";
// Four columns wide, because the tilde that goes above it needs four.
constexpr const char* kWideA5 = ".##./#..#/####/#..#/#..#";
constexpr const char* kE5 = "###/#../##./#../###";
constexpr const char* kI5 = "###/.#./.#./.#./###";
constexpr const char* kN5 = "#..#/##.#/#.##/#..#/#..#";
constexpr const char* kO5 = ".##./#..#/#..#/#..#/.##.";
constexpr const char* kU5 = "#.#/#.#/#.#/#.#/###";

// Joins the two accent rows and the letter with "/" and lets G parse the result. An empty accent
// row still gets its separator, so "#.#" and "" give "#.#//" and the letter begins in row 2. The
// text starts zeroed and the letter loop stops one short of its end, which keeps it terminated.
constexpr BitmapGlyph Accented(uint8_t width, const char* accentRow0, const char* accentRow1, const char* letter) {
  char text[64] = {};
  std::size_t at = 0;
  for (const char* p = accentRow0; *p != '\0'; ++p) text[at++] = *p;
  text[at++] = '/';
  for (const char* p = accentRow1; *p != '\0'; ++p) text[at++] = *p;
  text[at++] = '/';
  for (const char* p = letter; *p != '\0' && at < sizeof text - 1; ++p) text[at++] = *p;
  return G(width, text);
}

// The position in this table is the glyph number, and the character map relies on it: 1 to 24
// follow the character codes from ( to ?, and 26 to 51 are A to Z. Inserting or moving an entry
// means changing the map and the enum too. Plain capitals start with "/" to leave row 0 clear, and
// they end in row 6 like the accented ones, so both share a baseline.
constexpr BitmapGlyph kGlyphs[kBitmapGlyphCount] = {
    G(3, ""),                                  // 0 blank
    G(2, "/.#/#./#./#./#./.#"),                // 1 (
    G(2, "/#./.#/.#/.#/.#/#."),                // 2 )
    G(3, "//#.#/.#./#.#"),                     // 3 *
    G(3, "//.#./###/.#."),                     // 4 +
    G(2, "/////.#/#."),                        // 5 ,
    G(3, "///###"),                            // 6 -
    G(1, "//////#"),                           // 7 .
    G(3, "/..#/..#/.#./.#./#../#.."),          // 8 /
    G(3, "/###/#.#/#.#/#.#/#.#/###"),          // 9 0
    G(3, "/.#./##./.#./.#./.#./###"),          // 10 1
    G(3, "/###/..#/..#/###/#../###"),          // 11 2
    G(3, "/###/..#/###/..#/..#/###"),          // 12 3
    G(3, "/#.#/#.#/###/..#/..#/..#"),          // 13 4
    G(3, "/###/#../###/..#/..#/###"),          // 14 5
    G(3, "/###/#../###/#.#/#.#/###"),          // 15 6
    G(3, "/###/..#/..#/.#./.#./.#."),          // 16 7
    G(3, "/###/#.#/###/#.#/#.#/###"),          // 17 8
    G(3, "/###/#.#/###/..#/..#/###"),          // 18 9
    G(1, "//#///#"),                           // 19 :
    G(2, "//.#///.#/#."),                      // 20 ;
    G(3, "/..#/.#./#../.#./..#"),              // 21 <
    G(3, "//###//###"),                        // 22 =
    G(3, "/#../.#./..#/.#./#.."),              // 23 >
    G(3, "/###/..#/.##/.#.//.#."),             // 24 ?
    G(3, ""),                                  // 25 @ (blank)
    G(3, "/.#./#.#/#.#/###/#.#/#.#"),          // 26 A
    G(3, "/##./#.#/##./#.#/#.#/##."),          // 27 B
    G(3, "/.##/#../#../#../#../.##"),          // 28 C
    G(3, "/##./#.#/#.#/#.#/#.#/##."),          // 29 D
    G(3, "/###/#../##./#../#../###"),          // 30 E
    G(3, "/###/#../##./#../#../#.."),          // 31 F
    G(3, "/.##/#../#../#.#/#.#/.##"),          // 32 G
    G(3, "/#.#/#.#/###/#.#/#.#/#.#"),          // 33 H
    G(3, "/###/.#./.#./.#./.#./###"),          // 34 I
    G(3, "/..#/..#/..#/..#/#.#/.#."),          // 35 J
    G(3, "/#.#/#.#/##./#.#/#.#/#.#"),          // 36 K
    G(3, "/#../#../#../#../#../###"),          // 37 L
    G(5, "/#...#/##.##/#.#.#/#...#/#...#/#...#"),  // 38 M
    G(4, "/#..#/##.#/#.##/#..#/#..#/#..#"),    // 39 N
    G(4, "/.##./#..#/#..#/#..#/#..#/.##."),    // 40 O
    G(3, "/##./#.#/##./#../#../#.."),          // 41 P
    G(4, "/.##./#..#/#..#/#..#/#.##/.###"),    // 42 Q
    G(3, "/##./#.#/##./#.#/#.#/#.#"),          // 43 R
    G(3, "/.##/#../.#./..#/..#/##."),          // 44 S
    G(3, "/###/.#./.#./.#./.#./.#."),          // 45 T
    G(3, "/#.#/#.#/#.#/#.#/#.#/###"),          // 46 U
    G(3, "/#.#/#.#/#.#/#.#/#.#/.#."),          // 47 V
    G(5, "/#...#/#...#/#...#/#.#.#/##.##/#...#"),  // 48 W
    G(3, "/#.#/#.#/.#./.#./#.#/#.#"),          // 49 X
    G(3, "/#.#/#.#/.#./.#./.#./.#."),          // 50 Y
    G(3, "/###/..#/.#./.#./#../###"),          // 51 Z
    G(1, "/#/#"),                              // 52 '
    Accented(3, "#.#", "", kA5),               // 53 Ä
    Accented(4, "#..#", "", kO5),              // 54 Ö
    Accented(3, "#.#", "", kU5),               // 55 Ü
    G(5, "/.##../#..#./#.#../#..#./#..#./#.##."),  // 56 ß
    G(3, "/.#./#.#/.#."),                      // 57 degree sign
    G(3, "//#.#/#.#/#.#/##./#.."),             // 58 µ
    G(1, "/#/#/#/#//#"),                       // 59 !
    G(3, "/#.#/#.#"),                          // 60 "
    G(3, "/.#./#.#/.#./#.#/#.#/.##"),          // 61 &
    Accented(3, "..#", ".#.", kA5),            // 62 Á
    Accented(4, ".#.#", "#.#.", kWideA5),      // 63 Ã
    Accented(3, "..#", ".#.", kE5),            // 64 É
    Accented(3, ".#.", "#.#", kE5),            // 65 Ê
    Accented(3, "..#", ".#.", kI5),            // 66 Í
    Accented(4, ".#.#", "#.#.", kN5),          // 67 Ñ
    Accented(4, ".#.#", "#.#.", kO5),          // 68 Õ
    Accented(4, "..#.", ".#..", kO5),          // 69 Ó
    Accented(3, "..#", ".#.", kU5),            // 70 Ú
    G(3, "/.##/#../#../#../.##/.#./#.."),      // 71 Ç
    Accented(3, ".#.", "#.#", kA5),            // 72 Â
    Accented(3, "#..", ".#.", kA5),            // 73 À
};

// Glyph numbers of the letters and of the accented glyphs.
constexpr uint8_t Letter(char capital) { return static_cast<uint8_t>(26 + (capital - 'A')); }
// These repeat positions in kGlyphs by hand; the compiler does not check that they agree.
enum : uint8_t {
  kAUml = 53, kOUml = 54, kUUml = 55, kSharpS = 56, kDegree = 57, kMicro = 58, kAAcute = 62, kATilde = 63,
  kEAcute = 64, kECirc = 65, kIAcute = 66, kNTilde = 67, kOTilde = 68, kOAcute = 69, kUAcute = 70, kCCedil = 71,
  kACirc = 72, kAGrave = 73,
};

// One glyph number for each byte value. Codes not assigned here stay 0 and draw as the blank
// glyph. Code page 437 is used for 0x80 to 0xA5 and Latin-1 from 0xB0 up, so 0x8E and 0xC4 both
// give Ä.
struct CharacterMap {
  uint8_t glyph[256] = {};
  constexpr CharacterMap() {
    // For example '0' is 0x30, and 0x30 - 0x28 + 1 = 9, the glyph of the digit 0.
    for (int c = '('; c <= '?'; ++c) glyph[c] = static_cast<uint8_t>(c - '(' + 1);
    // Small letters share the capitals' glyphs.
    for (int c = 'A'; c <= 'Z'; ++c) glyph[c] = glyph[c + ('a' - 'A')] = Letter(static_cast<char>(c));
    glyph[static_cast<unsigned char>('\'')] = 52;
    glyph[static_cast<unsigned char>('[')] = 52;
    glyph[static_cast<unsigned char>('!')] = 59;
    glyph[static_cast<unsigned char>('"')] = 60;
    glyph[static_cast<unsigned char>('&')] = 61;
    // Code page 437.
    const uint8_t cp437[0xA6 - 0x80] = {
        kCCedil,     kUUml,       kEAcute,     kACirc,      kAUml,       kAGrave,     Letter('A'), kCCedil,
        kECirc,      Letter('E'), Letter('E'), Letter('I'), Letter('I'), Letter('I'), kAUml,       Letter('A'),
        kEAcute,     0,           0,           Letter('O'), kOUml,       Letter('O'), Letter('U'), Letter('U'),
        Letter('Y'), kOUml,       kUUml,       0,           0,           0,           0,           0,
        kAAcute,     kIAcute,     kOAcute,     kUAcute,     kNTilde,     kNTilde};
    // Accented letters without a glyph of their own fall back to the bare letter, as 0x8A does to
    // E.
    for (int c = 0x80; c < 0xA6; ++c) glyph[c] = cp437[c - 0x80];
    glyph[0xB0] = kDegree;
    glyph[0xB5] = kMicro;
    // Latin-1 capitals 0xC0 to 0xDF; the small letters 0xE0 to 0xFF fold onto them.
    const uint8_t latin[0x20] = {
        kAGrave,     kAAcute,     kACirc,      kATilde,     kAUml,       Letter('A'), 0,           kCCedil,
        Letter('E'), kEAcute,     kECirc,      Letter('E'), Letter('I'), kIAcute,     Letter('I'), Letter('I'),
        Letter('D'), kNTilde,     Letter('O'), kOAcute,     Letter('O'), kOTilde,     kOUml,       0,
        Letter('O'), Letter('U'), kUAcute,     Letter('U'), kUUml,       Letter('Y'), 0,           kSharpS};
    for (int c = 0; c < 0x20; ++c) glyph[0xC0 + c] = glyph[0xE0 + c] = latin[c];
    glyph[0xF7] = 0;  // division sign
    // Has to follow the loop, which gave 0xFF the sharp s of 0xDF, 0x20 below it.
    glyph[0xFF] = Letter('Y');
  }
};

constexpr CharacterMap kCharacterMap{};

// Same bit order as BitmapGlyph rows, indexed by glyph number and then row.
uint8_t gInverse[kBitmapGlyphCount][8];

}  // namespace

// Needs no range check, since an unsigned char cannot pass the map's 256 entries.
uint8_t BitmapGlyphNumber(unsigned char code) { return kCharacterMap.glyph[code]; }

// A number outside the table gives the blank glyph, so the reference is valid for any argument.
const BitmapGlyph& BitmapGlyphAt(int number) {
  return kGlyphs[number >= 0 && number < kBitmapGlyphCount ? number : 0];
}

// Indexes without a check, so every number put in the map must be below kBitmapGlyphCount.
const BitmapGlyph& BitmapGlyphOf(unsigned char code) { return kGlyphs[kCharacterMap.glyph[code]]; }

// Out of range gives 0, no bits set, unlike a built blank row, which is 0xFF.
uint8_t InverseGlyphRow(int number, int row) {
  if (number < 0 || number >= kBitmapGlyphCount || row < 0 || row >= 8) return 0;
  return gInverse[number][row];
}

// The shift moves the picture one column right, so after inversion the left column is always set
// and borders the character. A row "#.#" is 0xA0, shifted 0x50, inverted 0xAF. The inversion
// covers all eight bits whatever the glyph's width. Running it again writes the same values.
void BuildInverseGlyphs() {
  for (int n = 0; n < kBitmapGlyphCount; ++n) {
    for (int row = 0; row < 8; ++row) gInverse[n][row] = static_cast<uint8_t>(~(kGlyphs[n].rows[row] >> 1));
  }
}

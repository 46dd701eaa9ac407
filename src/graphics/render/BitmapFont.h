#pragma once
// The built-in bitmap font every renderer can draw pixel by pixel: 74 glyphs of 8 rows of one byte
// (bit 7 the leftmost column) and a width of 1 to 5 columns, the map from character codes to
// glyphs and the inverse glyphs.
//
// Glyph 0 is blank; 1 to 24 are "(" to "?" in ASCII order (9 to 18 the digits); 25 (the at sign)
// is blank; 26 to 51 the letters A to Z; 52 the apostrophe (also "["); 53 to 58 Ä Ö Ü ß, the
// degree sign and µ; 59 to 61 "!", the double quote and "&"; 62 to 73 Á Ã É Ê Í Ñ Õ Ó Ú Ç Â À.
// Plain letters use rows 1 to 6; accented capitals carry the accent in rows 0 and 1 and the letter
// in rows 2 to 6.
//
// The character map folds lower case onto the capitals and the accented letters of code page 437
// (0x80 to 0xA5) and of Latin-1 (0xC0 to 0xFF) onto their own accented glyph or their base
// letter; the Latin-1 degree sign and µ have theirs; everything else is blank.
#include <cstdint>

struct BitmapGlyph {
  uint8_t rows[8];
  uint8_t width;
};

inline constexpr int kBitmapGlyphCount = 74;

// The glyph a character code draws with.
const BitmapGlyph& BitmapGlyphOf(unsigned char code);
uint8_t BitmapGlyphNumber(unsigned char code);
const BitmapGlyph& BitmapGlyphAt(int number);
// Row i of glyph n shifted right by one bit and complemented: a box one column wider on the left
// with the glyph's pixels left open. Built by BuildInverseGlyphs.
uint8_t InverseGlyphRow(int number, int row);
void BuildInverseGlyphs();

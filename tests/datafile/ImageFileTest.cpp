// Small hand-made image files: the edge cases of each reader, and damaged files that must fail
// cleanly without writing outside the image.
#include "datafile/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "ResourceFolder.h"
#include "TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps only the low 16 bits, least significant byte first.
void Put16(Bytes& b, int value) {
  b.push_back(static_cast<uint8_t>(value));
  b.push_back(static_cast<uint8_t>(value >> 8));
}
// The 64-bit parameter takes negative sizes as well as unsigned 32-bit fields: -1 comes out as
// four 0xFF bytes.
void Put32(Bytes& b, int64_t value) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// The big-endian pair serves the LBM fixtures; the other formats here store their numbers low byte
// first.
void Put16BE(Bytes& b, int value) {
  b.push_back(static_cast<uint8_t>(value >> 8));
  b.push_back(static_cast<uint8_t>(value));
}
void Put32BE(Bytes& b, uint32_t value) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutText(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::char_traits<char>::length(text)); }

// Everything a test checks is moved or copied in here, so it outlives the ImageFile that produced
// it.
struct Decoded {
  int result;
  int width, height;
  std::vector<uint32_t> palette;
  Bytes pixels;
};

Decoded DecodeBytes(const Bytes& bytes, int type) {
  ImageFile image;
  image.SetType(type);
  image.OpenBuffer(bytes, "fixture");
  const int result = image.Decode();
  EXPECT_EQ(image.FileSize(), 0u) << "Decode closes the file";
  return {result, image.Width(), image.Height(), image.TakePalette(), image.TakePixels()};
}

// ---- GIF ------------------------------------------------------------------------------------------

// Packs codes (value, width in bits) least significant bit first into data sub-blocks.
Bytes SubBlocks(const std::vector<std::pair<int, int>>& codes) {
  Bytes data;
  uint32_t buffer = 0;
  int bits = 0;
  for (const auto& [code, width] : codes) {
    // Codes 4, 2, 3 and 5 of three bits each give 0xD4, 0x0A: 4 + (2 << 3) + (3 << 6) fills the
    // first byte, and 5 begins at bit 9. Fewer than eight bits are left over between codes, so the
    // 32-bit buffer has ample room.
    buffer |= static_cast<uint32_t>(code) << bits;
    bits += width;
    while (bits >= 8) {
      data.push_back(static_cast<uint8_t>(buffer));
      buffer >>= 8;
      bits -= 8;
    }
  }
  // The last partial byte is filled up with zero bits.
  if (bits > 0) data.push_back(static_cast<uint8_t>(buffer));
  Bytes blocks;
  // A sub-block's length is a single byte, hence pieces of at most 255. The zero length added
  // after the loop ends the list, and stands alone when there are no codes.
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    blocks.push_back(static_cast<uint8_t>(n));
    blocks.insert(blocks.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
  }
  blocks.push_back(0);
  return blocks;
}

// A GIF of one image with a global table of 2^(tableBits+1) grey entries (entry i = i).
Bytes Gif(int width, int height, int tableBits, int codeSize, const std::vector<std::pair<int, int>>& codes,
          uint8_t imageFlags = 0, const Bytes& localTable = {}) {
  Bytes b;
  PutText(b, "GIF89a");
  Put16(b, width);
  Put16(b, height);
  // Bit 7 announces a global table and the low three bits give its size, so tableBits 1 means four
  // entries.
  b.push_back(static_cast<uint8_t>(0x80 | tableBits));
  b.push_back(0);
  b.push_back(0);
  for (int i = 0; i < 1 << (tableBits + 1); ++i) b.insert(b.end(), 3, static_cast<uint8_t>(i));
  // A graphic control extension and a comment, which are skipped.
  b.insert(b.end(), {'!', 0xF9, 4, 0, 0, 0, 0, 0, '!', 0xFE, 3, 'a', 'b', 'c', 0});
  b.push_back(',');
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, width);
  Put16(b, height);
  // The tests use 0x40 for interlaced rows and 0x81 for a local table of 2^(1+1) = 4 entries;
  // localTable must then hold 12 bytes.
  b.push_back(imageFlags);
  b.insert(b.end(), localTable.begin(), localTable.end());
  b.push_back(static_cast<uint8_t>(codeSize));
  const Bytes data = SubBlocks(codes);
  b.insert(b.end(), data.begin(), data.end());
  b.push_back(';');
  return b;
}

// Literal codes of width 5 for code size 4 (clear 16, end 17): ten codes stay below 32 entries.
std::vector<std::pair<int, int>> Literals(std::initializer_list<int> values) {
  std::vector<std::pair<int, int>> codes{{16, 5}};
  for (int v : values) codes.push_back({v, 5});
  codes.push_back({17, 5});
  return codes;
}

TEST(GifImage, InterlacedRowsGoInFourPasses) {
  // Each row is one pixel wide and its value is its place in decoding order, so the pixel found on
  // a row tells at which step that row was written.
  const Decoded d = DecodeBytes(Gif(1, 10, 3, 4, Literals({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0x40), ImageType::gif);
  ASSERT_EQ(d.result, ImageResult::ok);
  // The k-th row decoded lands on row 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  const int rowOfStep[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(d.pixels[static_cast<size_t>(rowOfStep[k])], k) << "step " << k;
}

TEST(GifImage, RepeatedStringsAndTheCodeJustDefined) {
  // Code size 2: clear 4, end 5, width 3. 1, 1 defines 6 = "1 1"; 6 is then "1 1"; 8 is the code
  // being defined ("1 1 1"), which the decoder builds from the previous string.
  const Decoded d = DecodeBytes(Gif(8, 1, 1, 2, {{4, 3}, {1, 3}, {1, 3}, {6, 3}, {8, 4}, {5, 4}}), ImageType::gif);
  ASSERT_EQ(d.result, ImageResult::ok);
  // The codes give 1, then 1, then two pixels, then three: seven in all. The eighth is never coded
  // and stays 0, and the result is still ok. The last two codes are 4 bits wide because the table
  // has reached entry 7.
  EXPECT_EQ(d.pixels, (Bytes{1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(d.palette[3], 0xFF030303u);
  EXPECT_EQ(d.palette[4], 0xFF000000u);  // beyond the table: opaque black
}

TEST(GifImage, LocalTableReplacesTheGlobalOne) {
  Bytes local;
  for (int i = 0; i < 4; ++i) {
    local.push_back(0xFF);
    local.push_back(0);
    local.push_back(static_cast<uint8_t>(i));
  }
  const Decoded d = DecodeBytes(Gif(2, 1, 1, 2, {{4, 3}, {2, 3}, {3, 3}, {5, 3}}, 0x81, local), ImageType::gif);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.palette[0], 0xFF0000FFu);  // pure red
  // Local entry i is red 255, green 0, blue i, so entry 3 carries its blue in bits 16-23. The
  // global table would give grey 3 here.
  EXPECT_EQ(d.palette[3], 0xFF0300FFu);
  EXPECT_EQ(d.pixels, (Bytes{2, 3}));
}

TEST(GifImage, ExtraPixelsAreDropped) {
  // Eight literals go into a 2 x 2 image: the first four fill it and the rest must neither be
  // written nor turn the result into an error.
  const Decoded d = DecodeBytes(Gif(2, 2, 3, 4, Literals({1, 2, 3, 4, 5, 6, 7, 8})), ImageType::gif);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, (Bytes{1, 2, 3, 4}));
}

struct FailureCase {
  const char* what;
  Bytes file;
  int result;
};

// GoogleTest prints a failing parameter through this operator; without it the message would be a
// dump of the file's bytes.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.what; }

class DamagedGif : public testing::TestWithParam<FailureCase> {};

TEST_P(DamagedGif, FailsWithItsCode) {
  const Decoded d = DecodeBytes(GetParam().file, ImageType::gif);
  EXPECT_EQ(d.result, GetParam().result);
  // A failure may come after the colour table or some pixels were read, yet neither may remain in
  // the image.
  EXPECT_TRUE(d.pixels.empty());
  EXPECT_TRUE(d.palette.empty());
}

// Meant for keep values up to the size; a larger one would append zeros.
Bytes Truncated(Bytes bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// With code size 2, clear is 4, end is 5 and the first free code is 6. After clear and the literal
// 1, code 6 would still be valid as the string being defined, but 7 is beyond it; right after a
// clear even 6 fails, as there is no previous string to build on. Keeping 20 bytes leaves 7 of the
// 48 table bytes. The sum 13 + 12 + 15 + 10 covers header, table, the two extensions and the image
// descriptor, so the file stops just before its code size.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedGif,
    testing::Values(FailureCase{"not a GIF", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ImageResult::notGif},
                    FailureCase{"code size 9", Gif(2, 1, 1, 9, {{512, 10}, {513, 10}}), ImageResult::gifCodeSize},
                    FailureCase{"code size 1", Gif(2, 1, 1, 1, {{2, 2}, {3, 2}}), ImageResult::gifCodeSize},
                    FailureCase{"code above the next free one", Gif(2, 1, 1, 2, {{4, 3}, {1, 3}, {7, 3}}),
                                ImageResult::gifBadCode},
                    FailureCase{"next free code right after a clear", Gif(2, 1, 1, 2, {{4, 3}, {6, 3}}),
                                ImageResult::gifBadFirstCode},
                    FailureCase{"no end code", Gif(2, 1, 1, 2, {{4, 3}, {1, 3}}), ImageResult::gifDataEnded},
                    FailureCase{"no image", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'},
                                ImageResult::gifDataEnded},
                    FailureCase{"short colour table", Truncated(Gif(2, 1, 3, 4, Literals({1})), 20),
                                ImageResult::shortRead},
                    FailureCase{"no code size", Truncated(Gif(2, 1, 1, 2, {}), 13 + 12 + 15 + 10),
                                ImageResult::notGif},
                    FailureCase{"zero width", Gif(0, 1, 1, 2, {{4, 3}, {5, 3}}), ImageResult::notGif},
                    FailureCase{"too large", Gif(65535, 65535, 1, 2, {{4, 3}, {5, 3}}), ImageResult::noMemory}));

// ---- BMP ------------------------------------------------------------------------------------------

Bytes Bmp(int32_t width, int32_t height, int bits, uint32_t compression, uint32_t coloursUsed, const Bytes& palette,
          const Bytes& rows) {
  Bytes b;
  PutText(b, "BM");
  Put32(b, 0);
  Put32(b, 0);
  // The pixel data start after the 14-byte file header, the 40-byte information header and the
  // palette: at 1078 for 256 entries of four bytes.
  Put32(b, 14 + 40 + static_cast<int64_t>(palette.size()));
  Put32(b, 40);
  Put32(b, width);
  Put32(b, height);
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, coloursUsed);
  Put32(b, 0);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST(BmpImage, EightBitRowsArePaddedAndStoredBottomFirst) {
  Bytes palette;
  // Entries are stored blue, green, red, spare, so entry i has blue i and full red.
  for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {static_cast<uint8_t>(i), 0, 0xFF, 0});
  // Colours used 0: all 256 entries are read. Three pixels and one fill byte per row.
  const Decoded d = DecodeBytes(Bmp(3, 2, 8, 0, 0, palette, {4, 5, 6, 0xEE, 1, 2, 3, 0xEE}), ImageType::bmp);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(d.palette[255], 0x00FF00FFu | 0u);  // blue 255 -> bits 16-23, red 255 -> bits 0-7
  EXPECT_EQ(d.palette[0], 0x000000FFu);         // pure red, top byte 0
}

TEST(BmpImage, TwentyFourBitRowsKeepBlueGreenRed) {
  // Three pixels take 9 bytes and each row is filled up to a multiple of four, hence three zeros.
  // The bottom row is stored first, so the result swaps the rows but leaves the bytes within them
  // in place.
  const Bytes rows = {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  const Decoded d = DecodeBytes(Bmp(3, 2, 24, 0, 0, {}, rows), ImageType::bmp);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_TRUE(d.palette.empty());
  EXPECT_EQ(d.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

class DamagedBmp : public testing::TestWithParam<FailureCase> {};

TEST_P(DamagedBmp, FailsWithItsCode) {
  const Decoded d = DecodeBytes(GetParam().file, ImageType::bmp);
  EXPECT_EQ(d.result, GetParam().result);
  EXPECT_TRUE(d.pixels.empty());
}

// Each file breaks one rule. Three 24-bit rows of width 3 need 36 bytes where 20 are given, and
// two palette entries need 8 where 3 are given. The huge case asks for about 1.4e19 bytes, more
// than a signed 64-bit integer can hold, and must be refused before anything is read into it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBmp,
    testing::Values(FailureCase{"run-length compressed", Bmp(1, 1, 8, 1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}),
                                ImageResult::compressedBmp},
                    FailureCase{"16 bits", Bmp(1, 1, 16, 0, 0, {}, {0, 0, 0, 0}), ImageResult::bmpDepth},
                    FailureCase{"negative height", Bmp(1, -1, 24, 0, 0, {}, {0, 0, 0, 0}), ImageResult::shortRead},
                    FailureCase{"negative width", Bmp(-5, 1, 24, 0, 0, {}, {0, 0, 0, 0}), ImageResult::shortRead},
                    FailureCase{"huge", Bmp(0x7fffffff, 0x7fffffff, 24, 0, 0, {}, {}), ImageResult::noMemory},
                    FailureCase{"rows cut short", Bmp(3, 3, 24, 0, 0, {}, Bytes(20, 0)), ImageResult::shortRead},
                    FailureCase{"palette cut short", Bmp(1, 1, 8, 0, 2, {1, 2, 3}, {}), ImageResult::shortRead},
                    FailureCase{"no information header", Bytes{'B', 'M', 0, 0}, ImageResult::shortRead}));

// ---- PCX ------------------------------------------------------------------------------------------

Bytes Pcx(int width, int height, int bytesPerLine, const Bytes& body, bool palette = true) {
  Bytes b = {10, 5, 1, 8};
  Put16(b, 0);
  Put16(b, 0);
  // The header holds the last column and row, both inclusive, so width 3 is stored as 2 after a
  // first column of 0.
  Put16(b, width - 1);
  Put16(b, height - 1);
  // The plane count belongs at offset 65 and the bytes per line at 66; zeros fill the fields
  // before them and the rest of the 128-byte header.
  b.resize(65, 0);
  b.push_back(1);
  Put16(b, bytesPerLine);
  b.resize(128, 0);
  b.insert(b.end(), body.begin(), body.end());
  if (palette) {
    // The marker byte 12 and 768 colour bytes form the last 769 bytes of the file. Entry i is red
    // i, green 0x80, blue 0.
    b.push_back(12);
    for (int i = 0; i < 256; ++i) b.insert(b.end(), {static_cast<uint8_t>(i), 0x80, 0});
  }
  return b;
}

TEST(PcxImage, RowsLongerThanTheWidthKeepTheirFirstBytes) {
  // Bytes per line 4 for width 3: a run of two 7s, a literal 8, a padding 0; then a run across
  // the padding byte of the second row.
  const Decoded d = DecodeBytes(Pcx(3, 2, 4, {0xC2, 7, 8, 0, 0xC4, 9}), ImageType::pcx);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, (Bytes{7, 7, 8, 9, 9, 9}));
  // Red 5 is in the low byte and green 0x80 above it; the top byte is 0xFF as for GIF, whereas BMP
  // and LBM palettes have 0 there.
  EXPECT_EQ(d.palette[5], 0xFF008005u);
}

TEST(PcxImage, OneLiteralBytePerRow) {
  const Decoded d = DecodeBytes(Pcx(1, 3, 1, {5, 6, 7}), ImageType::pcx);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, (Bytes{5, 6, 7}));
}

TEST(PcxImage, LiteralBytesAboveTheRunMarkerComeAsRunsOfOne) {
  // A byte with its top two bits set is a run count, so a pixel of 0xC5 written plainly would read
  // as a run of five. 0xC1 makes it a run of one, while 0x3F has those bits clear and stands for
  // itself.
  const Decoded d = DecodeBytes(Pcx(2, 1, 2, {0xC1, 0xC5, 0x3F}), ImageType::pcx);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, (Bytes{0xC5, 0x3F}));
}

class DamagedPcx : public testing::TestWithParam<FailureCase> {};

TEST_P(DamagedPcx, FailsWithItsCode) {
  const Decoded d = DecodeBytes(GetParam().file, ImageType::pcx);
  EXPECT_EQ(d.result, GetParam().result);
  EXPECT_TRUE(d.pixels.empty());
}

// The offset must lie inside the file, as nothing checks it.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Offset 4 is the low byte of the first column, so 9 there puts it past the last column, which is
// 0 for width 1. 0xC3 asks for three bytes in a row of two. The 2 x 9 image needs 18 bytes and its
// single run yields two. A file without the palette is expected to report noMemory, not shortRead.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPcx,
    testing::Values(FailureCase{"bad manufacturer", WithByte(Pcx(1, 1, 2, {1, 2}), 0, 9), ImageResult::shortRead},
                    FailureCase{"bad version", WithByte(Pcx(1, 1, 2, {1, 2}), 1, 3), ImageResult::shortRead},
                    FailureCase{"no palette", Pcx(1, 1, 2, {1, 2}, false), ImageResult::noMemory},
                    FailureCase{"run passing the row", Pcx(2, 2, 2, {0xC3, 1, 0xC1, 2}), ImageResult::shortRead},
                    FailureCase{"rows shorter than the width", Pcx(4, 1, 2, {1, 2, 3, 4}), ImageResult::shortRead},
                    FailureCase{"xmax below xmin", WithByte(Pcx(1, 1, 2, {1, 2}), 4, 9), ImageResult::shortRead},
                    FailureCase{"data cut short", Pcx(2, 9, 2, {0xC2, 1}, false), ImageResult::shortRead}));

// ---- LBM ------------------------------------------------------------------------------------------

Bytes Chunk(const char* id, const Bytes& data) {
  Bytes b;
  PutText(b, id);
  Put32BE(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // Chunks start at even offsets, so odd data get a fill byte that the length does not count:
  // three bytes of data make a 12-byte chunk with length 3.
  if (data.size() % 2 != 0) b.push_back(0);
  return b;
}

Bytes Lbm(const char* form, int width, int height, int planes, int masking, int compression, const Bytes& cmap,
          const Bytes& body, bool withCmap = true) {
  Bytes header;
  Put16BE(header, width);
  Put16BE(header, height);
  // One 32-bit zero covers the two 16-bit position fields.
  Put32BE(header, 0);
  header.insert(header.end(), {static_cast<uint8_t>(planes), static_cast<uint8_t>(masking),
                               static_cast<uint8_t>(compression), 0});
  header.resize(20, 0);
  Bytes chunks = Chunk("BMHD", header);
  // A chunk the image does not need stands between BMHD and CMAP, so every fixture also checks
  // that the reader passes over it.
  const Bytes other = Chunk("CAMG", {0, 0, 0, 0});
  chunks.insert(chunks.end(), other.begin(), other.end());
  if (withCmap) {
    const Bytes c = Chunk("CMAP", cmap);
    chunks.insert(chunks.end(), c.begin(), c.end());
  }
  const Bytes bodyChunk = Chunk("BODY", body);
  chunks.insert(chunks.end(), bodyChunk.begin(), bodyChunk.end());
  Bytes b;
  PutText(b, "FORM");
  // The FORM length counts the four letters of the form type and all chunks, but not the eight
  // bytes of its own id and length.
  Put32BE(b, static_cast<uint32_t>(chunks.size() + 4));
  PutText(b, form);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

const Bytes kFourColours = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(LbmImage, PlanarWithMaskRawAndByteRun) {
  // Width 3, two planes and a mask plane, one 16-bit word per plane row; pixel x has bit j set
  // when bit 7 - x of plane j's first byte is set. Row 0: planes 101, 011; row 1: 111, 111.
  const Bytes raw = {0xA0, 0, 0x60, 0, 0xE0, 0, 0xE0, 0, 0xE0, 0, 0xE0, 0};
  const Decoded plain = DecodeBytes(Lbm("ILBM", 3, 2, 2, 1, 0, kFourColours, raw), ImageType::lbm);
  ASSERT_EQ(plain.result, ImageResult::ok);
  // In row 0 the first planes hold 101 and 011, so the pixels are 1, 2 and 1 + 2 = 3. The mask
  // plane is all ones and must be read past: counted as a third plane it would turn the first
  // pixel into 5.
  EXPECT_EQ(plain.pixels, (Bytes{1, 2, 3, 3, 3, 3}));
  EXPECT_EQ(plain.palette[0], 0x000000FFu);  // pure red, top byte 0
  EXPECT_EQ(plain.palette[2], 0x00FF0000u);
  EXPECT_EQ(plain.palette[4], 0u);
  // The same rows by ByteRun1: a literal run, the no-op count 128, a repeat of six bytes.
  const Bytes packed = {5, 0xA0, 0, 0x60, 0, 0xE0, 0, 0x80, 0xFB, 0xE0};
  const Decoded runs = DecodeBytes(Lbm("ILBM", 3, 2, 2, 1, 1, kFourColours, packed), ImageType::lbm);
  ASSERT_EQ(runs.result, ImageResult::ok);
  // Count 5 copies six bytes, 0x80 does nothing, and 0xFB is -5, which repeats 0xE0 six times. The
  // raw form has zeros in every second byte of that row, but those bits lie beyond the width of 3,
  // so the pixels still agree.
  EXPECT_EQ(runs.pixels, plain.pixels);
}

TEST(LbmImage, ChunkyRowsArePaddedToEvenWidths) {
  // In this form each pixel is a whole byte. The 0xEE that fills the odd width up to four must not
  // reach the result.
  const Decoded d = DecodeBytes(Lbm("PBM ", 3, 2, 8, 0, 0, kFourColours, {1, 2, 3, 0xEE, 3, 2, 1, 0xEE}),
                                ImageType::lbm);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, (Bytes{1, 2, 3, 3, 2, 1}));
}

class DamagedLbm : public testing::TestWithParam<FailureCase> {};

TEST_P(DamagedLbm, FailsWithItsCode) {
  const Decoded d = DecodeBytes(GetParam().file, ImageType::lbm);
  EXPECT_EQ(d.result, GetParam().result);
  EXPECT_TRUE(d.pixels.empty());
}

// One 16-bit word with the leftmost pixel set: a full plane row for widths 1 to 16.
const Bytes kOneRow = {0x80, 0};

// Offset 12 is the first letter of BMHD, after FORM, the length and the form type. The bodies for
// 9 and 24 planes have the full 18 and 48 bytes, so only the plane count can be at fault. Rows of
// width 1 take two bytes: count 2 copies three, and 0xFD, which is -3, repeats four times. The
// short compressed body completes its first row and ends right after the second row's count.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedLbm,
    testing::Values(
        FailureCase{"no BMHD first", WithByte(Lbm("ILBM", 1, 1, 1, 0, 0, kFourColours, kOneRow), 12, 'X'),
                    ImageResult::shortRead},
        FailureCase{"no CMAP", Lbm("ILBM", 1, 1, 1, 0, 0, {}, kOneRow, false), ImageResult::shortRead},
        FailureCase{"nine planes", Lbm("ILBM", 1, 1, 9, 0, 0, kFourColours, Bytes(18, 0)), ImageResult::shortRead},
        FailureCase{"24 planes", Lbm("ILBM", 1, 1, 24, 0, 0, kFourColours, Bytes(48, 0)), ImageResult::shortRead},
        FailureCase{"no planes", Lbm("ILBM", 1, 1, 0, 0, 0, kFourColours, kOneRow), ImageResult::shortRead},
        FailureCase{"zero width", Lbm("ILBM", 0, 1, 1, 0, 0, kFourColours, kOneRow), ImageResult::shortRead},
        FailureCase{"literal run passing the row", Lbm("ILBM", 1, 1, 1, 0, 1, kFourColours, {2, 1, 2, 3}),
                    ImageResult::shortRead},
        FailureCase{"repeat run passing the row", Lbm("ILBM", 1, 1, 1, 0, 1, kFourColours, {0xFD, 7}),
                    ImageResult::shortRead},
        FailureCase{"body cut short", Lbm("ILBM", 16, 4, 1, 0, 0, kFourColours, Bytes(6, 0)), ImageResult::shortRead},
        FailureCase{"empty body", Lbm("ILBM", 3, 2, 2, 1, 1, kFourColours, {}), ImageResult::shortRead},
        FailureCase{"compressed body cut short", Lbm("ILBM", 3, 2, 1, 0, 1, kFourColours, {1, 0x80, 0, 1}),
                    ImageResult::shortRead},
        FailureCase{"huge", Lbm("ILBM", 65535, 65535, 8, 0, 1, kFourColours, kOneRow), ImageResult::noMemory}));

TEST(LbmImage, DeepIlbmFromNetpbmIsRefused) {
  TempFolder folder;
  testsupport::WriteText(folder / "in.ppm", std::string("P6\n2 1\n255\n") + "\x10\x20\x30\x40\x50\x60");
  // Needs the Netpbm tools; the option makes a file with 24 planes from the two-pixel picture.
  testsupport::RunTool("ppmtoilbm -24force '" + folder / "in.ppm" + "' > '" + folder / "deep.lbm" + "' 2>/dev/null");
  EXPECT_EQ(DecodeBytes(testsupport::ReadBytes(folder / "deep.lbm"), ImageType::lbm).result, ImageResult::shortRead);
}

// ---- APL and TGA ----------------------------------------------------------------------------------

TEST(AplImage, EncoderAndReaderAgree) {
  std::vector<uint32_t> palette(256);
  // The top byte is 1, so the comparison shows that all four bytes of an entry survive the round
  // trip.
  for (uint32_t i = 0; i < 256; ++i) palette[i] = 0x01020300u + i;
  const Bytes pixels = {9, 8, 7, 6, 5, 4};
  const Bytes file = EncodeAplImage(3, 2, palette, pixels);
  // Eight header bytes, 256 entries of four bytes and 3 x 2 pixels make 1038.
  ASSERT_EQ(file.size(), 8u + 1024 + 6);
  EXPECT_EQ(file[0], 198768 & 0xFF);
  const Decoded d = DecodeBytes(file, ImageType::apl);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.palette, palette);
  EXPECT_EQ(d.pixels, pixels);
}

TEST(AplImage, FailuresLogTheBadRead) {
  LogCapture log;
  const Bytes file = EncodeAplImage(3, 2, std::vector<uint32_t>(256), Bytes(6, 1));
  // Only the last pixel byte is gone, so header and palette still read well and the failure comes
  // from the pixel read. The log is counted before the header failures below have a chance to add
  // to it.
  EXPECT_EQ(DecodeBytes(Truncated(file, file.size() - 1), ImageType::apl).result, ImageResult::shortRead);
  EXPECT_EQ(log.Count("ReadAPL - BAD_READ"), 1);
  EXPECT_EQ(DecodeBytes(WithByte(file, 0, 0), ImageType::apl).result, ImageResult::badHeader);
  EXPECT_EQ(DecodeBytes(Truncated(file, 5), ImageType::apl).result, ImageResult::badHeader);
  EXPECT_EQ(DecodeBytes(EncodeAplImage(0, 2, std::vector<uint32_t>(256), {}), ImageType::apl).result,
            ImageResult::badHeader);
}

Bytes Tga(uint8_t colourMapType, uint8_t imageType, uint8_t depth, int width, int height, const Bytes& pixels) {
  // The first byte is the length of the identification, so it must stay equal to the three
  // characters added after the 18-byte header.
  Bytes b = {3, colourMapType, imageType, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, width);
  Put16(b, height);
  b.push_back(depth);
  b.push_back(0);
  b.insert(b.end(), {'i', 'd', '!'});
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

TEST(TgaImage, PixelsAsStoredAfterTheIdentification) {
  const Bytes pixels = {1, 2, 3, 4, 5, 6};
  const Decoded d = DecodeBytes(Tga(0, 2, 24, 2, 1, pixels), ImageType::tga);
  ASSERT_EQ(d.result, ImageResult::ok);
  EXPECT_EQ(d.pixels, pixels);
  EXPECT_TRUE(d.palette.empty());
  // Each of these changes one field of the good file: colour map type, image type, depth, then
  // width. Width 3 needs 9 bytes and meets only 6, so it is a short read; width 0 is already
  // refused in the header.
  EXPECT_EQ(DecodeBytes(Tga(1, 2, 24, 2, 1, pixels), ImageType::tga).result, ImageResult::badHeader);
  EXPECT_EQ(DecodeBytes(Tga(0, 10, 24, 2, 1, pixels), ImageType::tga).result, ImageResult::badHeader);
  EXPECT_EQ(DecodeBytes(Tga(0, 2, 32, 2, 1, pixels), ImageType::tga).result, ImageResult::badHeader);
  EXPECT_EQ(DecodeBytes(Tga(0, 2, 24, 3, 1, pixels), ImageType::tga).result, ImageResult::shortRead);
  EXPECT_EQ(DecodeBytes(Tga(0, 2, 24, 0, 1, pixels), ImageType::tga).result, ImageResult::badHeader);
}

// ---- Names, files, dispatch -----------------------------------------------------------------------

TEST(ImageFileType, FromTheExtension) {
  // The last dot counts, case does not, and three matching letters are enough: "name.gifs" is a
  // GIF while "name.gi" has no type.
  const std::pair<const char*, int> cases[] = {
      {"name.Gif", 1}, {"NAME.GIF", 1}, {"pic.lbm", 2},     {"a.b.PCX", 3}, {"x.bmp", 4},      {"fx.APL", 5},
      {"t.tga", 6},    {"name", -1},    {"name.jpeg", -1}, {"name.gi", -1}, {"name.", -1},    {"name.gifs", 1},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(ImageFileTypeFromName(name), type) << name;
  EXPECT_EQ(ImageFileTypeFromName(nullptr), -1);
}

TEST(ImageFile, UnknownTypeHasNoReader) {
  EXPECT_EQ(DecodeBytes({1, 2, 3}, ImageType::none).result, ImageResult::noReader);
}

TEST(ImageFile, OpenReadAllDecodeThroughTheFile) {
  TempFolder folder;
  const std::string path = folder / "cockpit.apl";
  std::vector<uint32_t> palette(256, 0xFF00FF00u);
  testsupport::WriteBytes(path, EncodeAplImage(2, 2, palette, {1, 2, 3, 4}));
  const std::string empty = folder / "empty.apl";
  testsupport::WriteText(empty, "");
  // Must stay alive while the files are opened below, since it sets up the resource manager for
  // this folder.
  const ResourceFolder resources(folder.Path());
  ImageFile image;
  image.SetType(ImageFileTypeFromName(path.c_str()));
  EXPECT_EQ(image.Open((folder / "missing.apl").c_str()), -1);
  // An empty file is refused just like a missing one, and neither failure stops the same object
  // from opening a good file next.
  EXPECT_EQ(image.Open(empty.c_str()), -1);
  ASSERT_EQ(image.Open(path.c_str()), 1);
  EXPECT_EQ(image.FileSize(), 8u + 1024 + 4);
  ASSERT_EQ(image.ReadAll(), 1);
  ASSERT_EQ(image.Decode(), ImageResult::ok);
  EXPECT_EQ(image.TakePixels(), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(image.TakePalette(), palette);
  // TakePixels hands over the buffer and leaves the image without pixels.
  EXPECT_TRUE(image.Pixels().empty());
}

// The image fuzz target starts from these: each must be a good file of its reader.
TEST(ImageFile, FuzzSeedsDecode) {
  int seeds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(CALIX_SOURCE_DIR) + "/tests/fuzz/corpus/image_file")) {
    const Bytes bytes = testsupport::ReadBytes(entry.path());
    ASSERT_FALSE(bytes.empty());
    // A seed's first byte is the image type and the rest is the file itself, so a new seed needs
    // that byte in front.
    EXPECT_EQ(DecodeBytes(Bytes(bytes.begin() + 1, bytes.end()), bytes[0]).result, ImageResult::ok) << entry.path();
    ++seeds;
  }
  // An empty folder would otherwise pass without having decoded anything.
  EXPECT_GE(seeds, 6);
}

TEST(MemoryFile, ReadsAndSeeksWithinTheBuffer) {
  MemoryFile file;
  file.OpenBuffer({1, 2, 3, 4});
  EXPECT_EQ(file.ReadByte(), 1);
  uint8_t out[8] = {};
  // Only three bytes are left after the first ReadByte, so a request for eight returns 3 and stops
  // at the end.
  EXPECT_EQ(file.Read(out, 8), 3u);
  EXPECT_EQ(file.ReadByte(), -1);
  EXPECT_EQ(file.Seek(1, 0), 0);
  EXPECT_EQ(file.ReadByte(), 2);
  // From position 2 this would land at -3; the call reports -1 and the position becomes 0, not the
  // old 2.
  EXPECT_EQ(file.Seek(-5, 1), -1);
  EXPECT_EQ(file.Position(), 0u);
  // Origin 2 counts from the end. Landing on the end returns 1 and landing inside the buffer
  // returns 0.
  EXPECT_EQ(file.Seek(0, 2), 1);
  EXPECT_EQ(file.Seek(-1, 2), 0);
  EXPECT_EQ(file.ReadByte(), 4);
  // A target far past the end stops at the end, so no bytes are left and the position never leaves
  // the buffer.
  EXPECT_EQ(file.Seek(100, 1), 1);
  EXPECT_EQ(file.BytesLeft(), 0u);
}

}  // namespace

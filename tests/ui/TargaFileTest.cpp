// Targa images: files written by ImageMagick in every kind the menus take read as ImageMagick
// reads them back (turned upright by their origin, which ImageMagick keeps apart from the
// pixels unless asked); the reader's own cases, refused headers, cut files and sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"
#include "JoinBytes.h"
#include "TempFolder.h"
#include "ui/resources/TargaFile.h"

namespace {

// The width exceeds the 128 pixels that one Targa packet can hold, so a run along most of a row
// has to be split into several packets.
constexpr int kWidth = 150, kHeight = 6;

// A picture with runs (some longer than a packet holds, some across rows) and single pixels.
std::vector<uint8_t> SourceRgb() {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // In the first three rows x 11 to 149 is one run of 139 equal pixels, longer than a packet.
      // Elsewhere red moves by 37 modulo 256 from one pixel to the next, so neighbours differ even
      // after 5-bit reduction.
      const bool run = y < 3 && x > 10;
      rgb.push_back(static_cast<uint8_t>(run ? 200 : (x * 37 + y * 11) % 256));
      rgb.push_back(static_cast<uint8_t>(run ? 40 : (x * 5 + 90) % 256));
      rgb.push_back(static_cast<uint8_t>(run ? 8 : (y * 50 + x) % 256));
    }
  }
  return rgb;
}

// 8-bit RGB (top row first) reduced to 15-bit colour.
std::vector<uint16_t> To555(const std::string& rgb) {
  std::vector<uint16_t> pixels;
  // Testing i + 2 drops an incomplete last triple and, unlike size() - 2, cannot wrap round on an
  // empty string.
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    // The cast to uint8_t must come before the shift: where char is signed, a byte of 200 would
    // otherwise be negative and shift to a negative number instead of 25.
    const auto c = [&](size_t k) { return static_cast<uint8_t>(rgb[i + k]) >> 3; };
    // Red 200, green 40 and blue 8 become 25, 5 and 1, packed as 0x64A1 with the top bit clear.
    pixels.push_back(static_cast<uint16_t>(c(0) << 10 | c(1) << 5 | c(2)));
  }
  return pixels;
}

// Rows of a bottom-first picture in top-first order.
std::vector<uint16_t> Flip(const std::vector<uint16_t>& pixels, int width, int height) {
  std::vector<uint16_t> flipped;
  // Whole rows are copied from the last to the first, the pixels within a row keeping their order.
  // The input must hold at least width * height pixels, so callers assert that decoding succeeded
  // first.
  for (int y = height - 1; y >= 0; --y) {
    flipped.insert(flipped.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
  }
  return flipped;
}

std::vector<uint8_t> Header(uint8_t type, uint16_t w, uint16_t h, uint8_t depth, uint8_t descriptor = 0,
                            uint8_t idLength = 0) {
  // These are the 18 bytes of a Targa header: type at byte 2, width at 12, height at 14, depth at
  // 16 and descriptor at 17. Sizes go low byte first, so a width of 300 is stored as 0x2C, 0x01.
  return {idLength, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
          static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), depth, descriptor};
}

std::vector<uint8_t> U16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

struct Decoded {
  int result = 0;
  std::vector<uint16_t> pixels;
  UIBitmapHeader header;
};

Decoded Decode(const std::vector<uint8_t>& bytes) {
  // Each call starts with an empty pixel vector, so pixels found after a refusal can only come
  // from that decode.
  Decoded d;
  d.result = DecodeTargaFile(bytes.data(), bytes.size(), d.pixels, d.header);
  return d;
}

}  // namespace

TEST(TargaFile, ImageMagicksFilesReadAsImageMagickReadsThem) {
  const TempFolder folder;
  const std::vector<uint8_t> rgb = SourceRgb();
  std::vector<uint8_t> ppm;
  // A binary PPM is this text header followed by the raw samples, top row first; a maximum of 255
  // means one byte per sample.
  const std::string head = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
  ppm.insert(ppm.end(), head.begin(), head.end());
  ppm.insert(ppm.end(), rgb.begin(), rgb.end());
  testsupport::WriteBytes(folder / "source.ppm", ppm);
  struct Case {
    const char* options;
    uint8_t type, depth;
  };
  // The type and depth are what ImageMagick should write for the options: type 2 is uncompressed
  // and 10 is run-length.
  const std::vector<Case> cases = {
      {"-depth 5", 2, 16},
      {"-depth 5 -compress RLE", 10, 16},
      {"-depth 5 -compress RLE -orient TopLeft", 10, 16},
      {"", 2, 24},
      {"-compress RLE -orient TopLeft", 10, 24},
      {"-orient TopLeft", 2, 24},
      {"-alpha on", 2, 32},
      {"-alpha on -compress RLE -orient TopLeft", 10, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string tga = folder / "image.tga";
    testsupport::RunTool("convert '" + folder / "source.ppm" + "' " + c.options + " '" + tga + "'");
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(tga);
    ASSERT_GE(bytes.size(), 18u);
    // This proves that the options gave the intended kind of file; otherwise a case could pass
    // while exercising another path of the reader.
    ASSERT_EQ(bytes[2], c.type);
    ASSERT_EQ(bytes[16], c.depth);
    // The expected pixels come from the written file, not from source.ppm, so any rounding
    // ImageMagick did while writing is in both sides of the comparison.
    const std::vector<uint16_t> expected = To555(testsupport::RunTool("convert '" + tga + "' -auto-orient -depth 8 rgb:-"));
    std::vector<uint16_t> pixels;
    UIBitmapHeader header;
    ASSERT_EQ(LoadTargaFile(tga.c_str(), pixels, header), 1);
    // The reader gives rows bottom first, while ImageMagick's output is top first after
    // -auto-orient.
    EXPECT_EQ(Flip(pixels, kWidth, kHeight), expected);
    EXPECT_EQ(header.width, kWidth);
    EXPECT_EQ(header.height, kHeight);
    EXPECT_EQ(header.size, 40u);
    EXPECT_EQ(header.planes, 1);
    // The header describes the decoded pixels and not the file, so it says 16 bits for the 24-bit
    // and 32-bit files too.
    EXPECT_EQ(header.bitCount, 16);
    EXPECT_EQ(header.xPixelsPerMeter, 72);
  }
}

TEST(TargaFile, PacketsPixelsAndTheIDField) {
  // A run packet of 0x85 stores its pixel six times; a raw packet of 0x02 three pixels.
  const Decoded runs = Decode(JoinBytes({Header(10, 9, 1, 16), {0x85, 0x34, 0x12, 0x02, 1, 0, 2, 0, 0xFF, 0xFF}}));
  ASSERT_EQ(runs.result, 1);
  EXPECT_EQ(runs.pixels, (std::vector<uint16_t>{0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 1, 2, 0x7FFF}))
      << "a 16-bit pixel keeps its low 15 bits";
  // Blue 0xFF, green 0x80, red 0x08 becomes 0x061F; an ID field of 3 bytes is skipped.
  const Decoded colour = Decode(JoinBytes({Header(2, 1, 1, 24, 0, 3), {9, 9, 9, 0xFF, 0x80, 0x08}}));
  ASSERT_EQ(colour.result, 1);
  EXPECT_EQ(colour.pixels, std::vector<uint16_t>{0x061F});
  // A packet that would pass the image's end is cut there.
  const Decoded cut = Decode(JoinBytes({Header(10, 2, 1, 16), {0xFF, 5, 0}}));
  ASSERT_EQ(cut.result, 1);
  EXPECT_EQ(cut.pixels, (std::vector<uint16_t>{5, 5}));
  // Top-first and bottom-first files of one picture give the same pixels.
  const Decoded bottomFirst = Decode(JoinBytes({Header(2, 1, 2, 16, 0x00), U16(1), U16(2)}));
  // Descriptor bit 0x20 marks the top row as first, so the same two rows are written here in the
  // opposite order.
  const Decoded topFirst = Decode(JoinBytes({Header(2, 1, 2, 16, 0x20), U16(2), U16(1)}));
  EXPECT_EQ(bottomFirst.pixels, (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(topFirst.pixels, bottomFirst.pixels);
}

TEST(TargaFile, RefusedHeadersAndShortFiles) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The over-long side comes with all the bytes its pixels need, so only the side can cause the
  // refusal. The short files miss by known amounts: 11 bytes of 12, an ID field of 200 with 2
  // present, two runs of 128 for 300 pixels, and 4 bytes of a raw packet's 8.
  const std::vector<Case> cases = {
      {"colour-mapped", JoinBytes({Header(1, 1, 1, 16), {0, 0}})},
      {"run-length colour-mapped", JoinBytes({Header(9, 1, 1, 16), {0, 0, 0}})},
      {"8 bits", JoinBytes({Header(2, 1, 1, 8), {0}})},
      {"15 bits", JoinBytes({Header(2, 1, 1, 15), {0, 0}})},
      {"no width", JoinBytes({Header(2, 0, 1, 16), {0, 0}})},
      {"no height", JoinBytes({Header(2, 1, 0, 16), {0, 0}})},
      {"a side too long", JoinBytes({Header(2, 16385, 1, 16), std::vector<uint8_t>(16385 * 2, 0)})},
      {"too many pixels", JoinBytes({Header(10, 16384, 16384, 16), {0xFF, 0, 0}})},
      {"short header", Header(2, 1, 1, 16)},
      {"cut header", std::vector<uint8_t>(10, 0)},
      {"short pixels", JoinBytes({Header(2, 2, 2, 24), std::vector<uint8_t>(11, 0)})},
      {"short ID field", JoinBytes({Header(2, 1, 1, 16, 0, 200), {0, 0}})},
      {"runs that end early", JoinBytes({Header(10, 300, 1, 16), {0xFF, 1, 0, 0xFF, 1, 0}})},
      {"a raw packet cut short", JoinBytes({Header(10, 4, 1, 16), {0x03, 1, 0, 2, 0}})},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(c.bytes);
    EXPECT_EQ(d.result, 0) << c.name;
    // A refusal leaves no partial picture, even when 256 of 300 pixels could be read before the
    // data ended.
    EXPECT_TRUE(d.pixels.empty()) << c.name;
  }
  std::vector<uint16_t> pixels;
  UIBitmapHeader header;
  EXPECT_EQ(LoadTargaFile("/nonexistent/x.tga", pixels, header), 0);
  EXPECT_EQ(LoadTargaFile(nullptr, pixels, header), 0);
}

TEST(TargaFile, TheEncoderWritesWhatImageMagickAndTheReaderRead) {
  const TempFolder folder;
  std::vector<uint16_t> picture(300 * 3);
  // The first 400 pixels are equal, so the run fills row 0, goes 100 pixels into row 1 and needs
  // several packets. The rest step by 97, which leaves no runs, and the mask keeps them to 15
  // bits.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint16_t>(i < 400 ? 0x7C1F : (i * 97) & 0x7FFF);
  for (const bool runLength : {false, true}) {
    const std::vector<uint8_t> file = EncodeTargaFile(300, 3, picture, runLength);
    const Decoded d = Decode(file);
    ASSERT_EQ(d.result, 1);
    // The encoder takes rows top first and the reader returns them bottom first, so a round trip
    // needs one flip.
    EXPECT_EQ(Flip(d.pixels, 300, 3), picture);
    testsupport::WriteBytes(folder / "ours.tga", file);
    const std::vector<uint16_t> theirs = To555(testsupport::RunTool("convert '" + folder / "ours.tga" + "' -auto-orient -depth 8 rgb:-"));
    EXPECT_EQ(theirs, picture) << (runLength ? "run-length" : "uncompressed");
    if (runLength) {
      // The bound of 1800 bytes is the size of the pixels alone, so the run-length file must win
      // even with its header counted.
      EXPECT_LT(file.size(), 300u * 3 * 2) << "the runs pay";
    }
  }
}

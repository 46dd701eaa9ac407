// Colour words to pixels and back, in every surface format.
#include "DisplayFixture.h"

using namespace platform::video;

namespace {

struct FormatCase {
  const char* name;
  PixelFormat format;
  // In the order red, green, blue. A positive shift moves the colour word right, a negative one
  // left: for 565, 0xFF << 8 masked to the top five bits gives red 0xF800, and 0xFF0000 >> 19
  // gives blue 0x1F.
  int shifts[3];
  uint32_t red, green, blue, white;  // the pixels of full red, green, blue and white
};

const FormatCase kFormats[] = {
    {"565", kFormat565, {-8, 5, 19}, 0xF800, 0x07E0, 0x001F, 0xFFFF},
    {"555", kFormat555, {-7, 6, 19}, 0x7C00, 0x03E0, 0x001F, 0x7FFF},
    {"1555", kFormat1555, {-7, 6, 19}, 0x7C00, 0x03E0, 0x001F, 0x7FFF},
    {"4444", kFormat4444, {-4, 8, 20}, 0x0F00, 0x00F0, 0x000F, 0x0FFF},
    {"x888", kFormatX888, {-16, 0, 16}, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
};

using ImageBufferColour = DisplayFixture;

}  // namespace

TEST_F(ImageBufferColour, ShiftsAndPixelsOfEachFormat) {
  for (const FormatCase& c : kFormats) {
    const auto buffer = Buffer(4, 4, c.format);
    EXPECT_EQ(buffer->RedShift(), c.shifts[0]) << c.name;
    EXPECT_EQ(buffer->GreenShift(), c.shifts[1]) << c.name;
    EXPECT_EQ(buffer->BlueShift(), c.shifts[2]) << c.name;
    // A colour word holds red in its low byte, then green, then blue, the reverse of the pixel
    // layouts in the table.
    EXPECT_EQ(buffer->Pixel32toPixel(0x000000FF), c.red) << c.name;
    EXPECT_EQ(buffer->Pixel32toPixel(0x0000FF00), c.green) << c.name;
    EXPECT_EQ(buffer->Pixel32toPixel(0x00FF0000), c.blue) << c.name;
    // The word's top byte reaches no pixel: 1555 and 4444 still give 0x7FFF and 0x0FFF, with their
    // upper bits clear.
    EXPECT_EQ(buffer->Pixel32toPixel(0xFFFFFFFF), c.white) << c.name;
  }
}

TEST_F(ImageBufferColour, SixteenBitPixelsRoundTripThroughTheirTopBits) {
  for (const FormatCase& c : kFormats) {
    if (c.format.bitCount != 16) continue;
    const auto buffer = Buffer(4, 4, c.format);
    // For 565 this is 0x00F8FCF8, so 0x00123456 must come back as 0x00103450: the low bits are
    // dropped, not rounded.
    const uint32_t kept = buffer->PixelToPixel32(c.white);  // the bits of each byte the format keeps
    for (const uint32_t colour : {0x00000000u, 0x00123456u, 0x00FEDCBAu, 0x00808080u, 0x00FFFFFFu, 0x0007F0F8u}) {
      const uint32_t pixel = buffer->Pixel32toPixel(colour);
      EXPECT_EQ(buffer->PixelToPixel32(pixel), colour & kept) << c.name << " " << std::hex << colour;
      // A colour already reduced to the format converts without further loss.
      EXPECT_EQ(buffer->Pixel32toPixel(buffer->PixelToPixel32(pixel)), pixel) << c.name;
    }
  }
  const auto buffer = Buffer(4, 4, kFormat565);
  EXPECT_EQ(buffer->PixelToPixel32(0xF800), 0x000000F8u);
  EXPECT_EQ(buffer->PixelToPixel32(0x07E0), 0x0000FC00u);
  EXPECT_EQ(buffer->PixelToPixel32(0x001F), 0x00F80000u);
  // Only the low 16 bits of a pixel count.
  EXPECT_EQ(buffer->PixelToPixel32(0xABCD0000u | 0xF800), 0x000000F8u);
}

TEST_F(ImageBufferColour, APaletteFormatKeepsTheRedShiftAtEight) {
  const auto buffer = Buffer(4, 4, kFormatPalette8);
  EXPECT_EQ(buffer->RedShift(), 8);
  // Even white gives 0, so a colour word can't choose a palette index.
  EXPECT_EQ(buffer->Pixel32toPixel(0x00FFFFFF), 0u);
}

TEST_F(ImageBufferColour, TheChromaKeyIsTheColourInTheSurfaceFormat) {
  const auto buffer = Buffer(4, 4, kFormat565);
  buffer->SetChromaKey(0x00FF00FF);  // magenta
  EXPECT_EQ(buffer->ChromaKey(), 0xF81Fu);
  ASSERT_NE(buffer->FrontSurface()->SourceColorKey(), nullptr);
  // Both ends of the key range are equal, so exactly one colour is transparent.
  EXPECT_EQ(buffer->FrontSurface()->SourceColorKey()->low, 0xF81Fu);
  EXPECT_EQ(buffer->FrontSurface()->SourceColorKey()->high, 0xF81Fu);
  // No surface was made for this buffer, so there is no format to convert to and the key stays 0.
  ImageBuffer empty;
  empty.SetChromaKey(0x00FF00FF);
  EXPECT_EQ(empty.ChromaKey(), 0u);
}

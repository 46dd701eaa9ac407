// The GIF encoder: Pillow (and the program's own decoder) read back what it writes, the same
// palette and the same pixels, across the code widths and the table's resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "RandomBytes.h"
#include "TempFolder.h"
#include "datafile/ImageFile.h"

namespace {

// The pixels are given as a function, so a parameter stays small and each test makes its data at
// the size it needs.
struct Picture {
  const char* name;
  int width, height;
  std::vector<uint8_t> (*pixels)(int width, int height);
};

// Random bytes hold few repeats, so nearly every pixel needs a code of its own and 60000 pixels
// overflow the 4096-entry table many times.
std::vector<uint8_t> Noise(int width, int height) {
  return RandomBytes(static_cast<size_t>(width * height), 49);
}
// With a single value each new table string can be one pixel longer than the last, so 65536 pixels
// need only some 360 codes.
std::vector<uint8_t> OneColour(int width, int height) { return std::vector<uint8_t>(static_cast<size_t>(width * height), 201); }
std::vector<uint8_t> Stripes(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height));
  // Pixels 0 to 2 are 255, pixel 3 is 3, pixel 7 is 0, and 15 to 17 are 255 again. The second
  // branch stays below 7, so 255 comes from the first one alone.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i / 3) % 5 == 0 ? 255 : i % 7);
  return pixels;
}

std::vector<uint32_t> TestPalette() {
  std::vector<uint32_t> palette(256);
  // Red sits in the lowest byte and blue in bits 16-23: entry 1 is 0xFF07FE0D, red 13, green 254,
  // blue 7. The top byte is 0xFF because the decoder returns it so for a GIF.
  for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | ((i * 7) & 0xFF) << 16 | (255 - i) << 8 | ((i * 13) & 0xFF);
  return palette;
}

class GifEncoder : public testing::TestWithParam<Picture> {};

TEST_P(GifEncoder, PillowReadsBackThePaletteAndThePixels) {
  const Picture& p = GetParam();
  const std::vector<uint8_t> pixels = p.pixels(p.width, p.height);
  const std::vector<uint32_t> palette = TestPalette();
  const std::vector<uint8_t> file = EncodeGifImage(p.width, p.height, palette, pixels);
  ASSERT_FALSE(file.empty());
  TempFolder folder;
  testsupport::WriteBytes(folder / "picture.gif", file);
  // The script prints the size, then 768 palette numbers, then the pixels; the reads below must
  // keep that order.
  const std::string script =
      "from PIL import Image\n"
      "im = Image.open('" + folder / "picture.gif" + "')\n"
      "assert im.mode == 'P', im.mode\n"
      "print(im.size[0], im.size[1])\n"
      "print(' '.join(str(v) for v in im.getpalette()[:768]))\n"
      "print(' '.join(str(v) for v in im.getdata()))\n";
  testsupport::WriteText(folder / "read.py", script);
  std::istringstream out(testsupport::RunTool("/usr/bin/python3 '" + folder / "read.py" + "'"));
  int width = 0, height = 0;
  out >> width >> height;
  EXPECT_EQ(width, p.width);
  EXPECT_EQ(height, p.height);
  for (size_t i = 0; i < 256; ++i) {
    int r = 0, g = 0, b = 0;
    out >> r >> g >> b;
    // Pillow's palette has no fourth byte, so the top one is masked off before comparing.
    ASSERT_EQ(static_cast<uint32_t>(r | g << 8 | b << 16), palette[i] & 0xFFFFFF) << "entry " << i;
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    // If the output has run out the index stays -1, which no pixel value can equal.
    int index = -1;
    out >> index;
    ASSERT_EQ(index, pixels[i]) << "pixel " << i;
  }

  ImageFile image;
  image.SetType(ImageType::gif);
  image.OpenBuffer(file, "picture.gif");
  ASSERT_EQ(image.Decode(), ImageResult::ok);
  EXPECT_EQ(image.Pixels(), pixels);
  EXPECT_EQ(image.Palette(), palette);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifEncoder,
                         testing::Values(Picture{"one", 1, 1, &OneColour}, Picture{"noise", 300, 200, &Noise},
                                         Picture{"flat", 256, 256, &OneColour}, Picture{"stripes", 37, 91, &Stripes}),
                         [](const testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

TEST(GifEncoderSizes, SizesAGifCannotHoldGiveNothing) {
  const std::vector<uint32_t> palette = TestPalette();
  EXPECT_TRUE(EncodeGifImage(0, 4, palette, {}).empty());
  // GIF stores each side in 16 bits, so 65535 is the largest. The buffer has the right length,
  // which leaves the width as the only reason to refuse.
  EXPECT_TRUE(EncodeGifImage(65536, 1, palette, std::vector<uint8_t>(65536)).empty());
  EXPECT_TRUE(EncodeGifImage(2, 2, palette, std::vector<uint8_t>(3)).empty()) << "pixels short of width x height";
}

}  // namespace

TEST(GifEncoderTransparency, ATransparentIndexIsWhatPillowMasksAndOurReaderSkips) {
  const std::vector<uint32_t> palette = TestPalette();
  const std::vector<uint8_t> pixels = Stripes(16, 9);
  const std::vector<uint8_t> file = EncodeGifImage(16, 9, palette, pixels, 255);
  TempFolder folder;
  testsupport::WriteBytes(folder / "keyed.gif", file);
  const std::string script =
      "from PIL import Image\n"
      "im = Image.open('" + folder / "keyed.gif" + "')\n"
      "print(im.info.get('transparency'))\n"
      "rgba = im.convert('RGBA')\n"
      "print(sum(1 for p in rgba.getdata() if p[3] == 0))\n";
  testsupport::WriteText(folder / "read.py", script);
  std::istringstream out(testsupport::RunTool("/usr/bin/python3 '" + folder / "read.py" + "'"));
  int index = -1, clear = -1;
  out >> index >> clear;
  EXPECT_EQ(index, 255);
  // For 16 x 9 pixels this is 30: ten groups of three, starting at pixels 0, 15, 30 and so on up
  // to 135.
  EXPECT_EQ(clear, static_cast<int>(std::count(pixels.begin(), pixels.end(), 255)));

  ImageFile image;
  image.SetType(ImageType::gif);
  image.OpenBuffer(file, "keyed.gif");
  ASSERT_EQ(image.Decode(), ImageResult::ok);
  // The decoder leaves index 255 in the pixels; transparency does not change the stored indices.
  EXPECT_EQ(image.Pixels(), pixels);
}

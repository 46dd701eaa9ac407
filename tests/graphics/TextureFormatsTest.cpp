// The four texture formats chosen from what a device offers, by the player's texture depth choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextureFixture.h"
#include "graphics/device/TextureFormats.h"

using namespace platform::video;

namespace {

// The order matters: the choice takes the first match, and the enumeration test below compares
// whole lists, order included.
const std::vector<PixelFormat> kAll = {kFormat565, kFormat1555, kFormat4444, kFormatX888, kFormat8888, kFormatPalette8};

// Turns a format into a short name so that a failed comparison reads well. A slot that found no
// match has a bit count of 0 and reads "none".
std::string Name(const PixelFormat& f) {
  if (f == kFormat565) return "565";
  if (f == kFormat555) return "555";
  if (f == kFormat1555) return "1555";
  if (f == kFormat4444) return "4444";
  if (f == kFormatX888) return "X888";
  if (f == kFormat8888) return "8888";
  if (f == kFormatPalette8) return "P8";
  return f.bitCount == 0 ? "none" : "other";
}

// One row of the table: the formats offered and the depth choice, then the expected name for each
// slot. `offered` is a label for the reader of the table.
struct Choice {
  const char* offered;
  std::vector<PixelFormat> formats;
  int depth;
  const char *base, *key, *alpha, *alphaKey;
};

class TextureFormatChoice : public testing::TestWithParam<Choice> {};

TEST_P(TextureFormatChoice, EachSlotTakesTheFirstMatchOfItsFirstMatchingTry) {
  const Choice& c = GetParam();
  // With 565, 1555, 4444 and X888 offered, depth 1 gives X888 as the base and depth 0 gives 565,
  // while the other three slots stay 1555, 4444 and 4444.
  const TextureFormatSet set = ChooseTextureFormats(c.formats, c.depth);
  EXPECT_EQ(Name(set.base), c.base);
  EXPECT_EQ(Name(set.key), c.key);
  EXPECT_EQ(Name(set.alpha), c.alpha);
  EXPECT_EQ(Name(set.alphaKey), c.alphaKey);
}

// Cases are named by index because GoogleTest needs unique names without spaces, and labels such
// as "no P8" have spaces and repeat.
INSTANTIATE_TEST_SUITE_P(
    Table, TextureFormatChoice,
    testing::Values(
        // Everything offered: the first tries.
        Choice{"all", kAll, 1, "P8", "1555", "4444", "4444"}, Choice{"all", kAll, 2, "P8", "8888", "8888", "8888"},
        Choice{"all", kAll, 0, "P8", "1555", "4444", "4444"},
        // No palettised format: the second tries.
        Choice{"no P8", {kFormat565, kFormat1555, kFormat4444, kFormatX888}, 1, "X888", "1555", "4444", "4444"},
        Choice{"no P8 or 8888", {kFormat565, kFormat1555, kFormat4444, kFormatX888}, 2, "X888", "1555", "4444", "4444"},
        Choice{"no P8", {kFormat565, kFormat1555, kFormat4444, kFormatX888}, 0, "565", "1555", "4444", "4444"},
        // Only 16-bit formats without 4 alpha bits: the third tries.
        Choice{"565 and 1555", {kFormat565, kFormat1555}, 1, "565", "1555", "1555", "1555"},
        Choice{"565 and 1555", {kFormat565, kFormat1555}, 2, "565", "1555", "1555", "1555"},
        // The first match wins: 5-5-5 before 5-6-5 stands for the base.
        Choice{"555 first", {kFormat555, kFormat565}, 0, "555", "none", "none", "none"},
        // Alpha where none was asked never matches, nor too few alpha bits.
        Choice{"only alpha", {kFormat8888, kFormat1555}, 1, "none", "1555", "1555", "1555"},
        Choice{"nothing", {}, 2, "none", "none", "none", "none"}),
    [](const testing::TestParamInfo<Choice>& info) { return "Case" + std::to_string(info.index); });

using TextureSetup = TextureFixture;

TEST_F(TextureSetup, TheDeviceListsItsSixTextureFormats) {
  EXPECT_EQ(device_.Context()->Device()->EnumTextureFormats(), kAll);
  // OpenGL 3.3 takes textures of any size: neither rule is reported.
  const uint32_t caps = device_.Context()->m_pD3DHWDeviceDesc->dpcTriCaps.textureCaps;
  // Both bits are tested at once, so either one being set fails the check.
  EXPECT_EQ(caps & (TextureCaps::pow2 | TextureCaps::squareOnly), 0u);
}

TEST_F(TextureSetup, SetupForDeviceTakesTheDeviceTheFolderAndTheFormats) {
  // The folder is given without a trailing backslash and gains one; the second setup below passes
  // "with\\", which already ends in one and is left alone.
  SetupTextures({kFormat565, kFormat1555, kFormat4444, kFormatX888}, 1, "art\\textures");
  EXPECT_TRUE(Texture::IsSetup());
  EXPECT_EQ(Texture::CurrentDevice(), device_.Context());
  EXPECT_EQ(Texture::PaletteDevice(), device_.Context());
  EXPECT_EQ(Texture::TexturePath(), "art\\textures\\");
  EXPECT_EQ(Texture::Formats().base, kFormatX888);
  EXPECT_EQ(Texture::Formats().key, kFormat1555);
  SetupTextures(kAll, 2, "with\\");
  EXPECT_EQ(Texture::TexturePath(), "with\\");
  // The fixture's TearDown cleans up once more after this, so CleanupForDevice has to bear being
  // called twice in a row.
  Texture::CleanupForDevice();
  EXPECT_FALSE(Texture::IsSetup());
  EXPECT_EQ(Texture::PaletteDevice(), nullptr);
  EXPECT_EQ(Texture::DeviceCaps(), nullptr);
}

TEST_F(TextureSetup, APathOfMoreThan254CharactersEndsTheProgram) {
  // 254 characters plus the added backslash make the 255 expected below; one character more is
  // refused.
  const std::string fits(254, 'a');
  SetupTextures(kAll, 2, fits.c_str());
  EXPECT_EQ(Texture::TexturePath().size(), 255u);
  const std::string longer(255, 'a');
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run, and
  // matches the message against what the child wrote to stderr.
  EXPECT_EXIT(Texture::SetupForDevice(device_.Context(), longer.c_str()), testing::ExitedWithCode(255),
              "Texture path name overflow!");
}

}  // namespace

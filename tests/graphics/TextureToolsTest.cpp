// Palettised pictures made by ImageMagick (GIF, PCX and BMP), loaded through
// Texture::LoadAndCreate into each surface format: the surface read back equals what Pillow
// makes of the same picture, its RGBA truncated to the format (texture_reference.py).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "TextureFixture.h"
#include "resmgr/ResMgr.h"

using namespace platform::video;

namespace {

struct FormatCase {
  const char* name;
  PixelFormat format;
  int depth;
  uint32_t flags;
};

// Each format is the only one offered, reached through the slot the flags pick.
const FormatCase kFormats[] = {{"P8", kFormatPalette8, 2, 0x80},  {"565", kFormat565, 0, 0x80},
                               {"1555", kFormat1555, 1, 0xA0},    {"4444", kFormat4444, 1, 0xE0},
                               {"X888", kFormatX888, 1, 0x80},    {"8888", kFormat8888, 2, 0xA0}};

std::map<std::string, std::vector<uint32_t>> Reference(const std::string& image) {
  std::istringstream lines(testsupport::RunTool("/usr/bin/python3 '" TEXTURE_REFERENCE_SCRIPT "' '" + image + "'"));
  std::map<std::string, std::vector<uint32_t>> words;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    for (std::string word; fields >> word;) words[name].push_back(static_cast<uint32_t>(std::stoul(word, nullptr, 16)));
  }
  return words;
}

class TextureTools : public TextureFixture, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    const std::string file = std::string("picture.") + GetParam();
    // BMP: the Windows 3 layout without run-length coding, which the texture files use.
    const std::string type = GetParam() == std::string("bmp") ? "-compress none BMP3" : GetParam();
    testsupport::RunTool("convert -size 32x32 -seed 4 plasma:fractal -alpha off -colors 200 -type Palette " + type +
                         ":'" + folder_ / file + "'");
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(folder_.Path().c_str(), false), 1);
    file_ = file;
  }
  void TearDown() override {
    TextureFixture::TearDown();
    ResExit();
  }

  TempFolder folder_;
  std::string file_;
};

TEST_P(TextureTools, TheSurfaceHoldsPillowsColoursTruncatedToItsFormat) {
  const auto reference = Reference(folder_ / file_);
  // The BMP reader gives its palette entries alpha 0: only their colours are compared.
  const bool colourOnly = GetParam() == std::string("bmp");
  for (const FormatCase& c : kFormats) {
    SetupTextures({c.format}, c.depth, folder_.Path().c_str());
    Texture texture;
    ASSERT_TRUE(texture.LoadAndCreate(file_.c_str(), c.flags)) << c.name;
    ASSERT_NE(texture.handle, nullptr) << c.name;
    ASSERT_EQ(texture.handle->surface->Desc().format, c.format) << c.name;
    const std::vector<uint32_t> pixels = SurfacePixels(*texture.handle->surface);
    const std::vector<uint32_t>& expected = reference.at(c.name);
    ASSERT_EQ(pixels.size(), expected.size()) << c.name;
    const uint32_t mask = colourOnly ? c.format.redMask | c.format.greenMask | c.format.blueMask
                          : c.format.palettized ? 0xFFu
                                                : (c.format.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu);
    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if ((pixels[i] & mask) != (expected[i] & mask) && ++wrong <= 4) {
        ADD_FAILURE() << GetParam() << " " << c.name << " pixel " << i << ": 0x" << std::hex << pixels[i] << ", Pillow 0x"
                      << expected[i];
      }
    }
    EXPECT_EQ(wrong, 0) << GetParam() << " " << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(ImageMagick, TextureTools, testing::Values("gif", "pcx", "bmp"));

}  // namespace

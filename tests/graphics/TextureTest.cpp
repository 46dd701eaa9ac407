// Textures read from image files: what loading keeps, its four failures, the palette shared or
// made, the device texture made through it, and what freeing lets go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "TextureFixture.h"
#include "datafile/ImageFile.h"
#include "graphics/device/Palette.h"
#include "resmgr/ResMgr.h"

using namespace platform::video;

namespace {

// Entries keep red in the lowest byte and alpha in the highest: entry 0 is green, entry 1 red
// (0xFF0000FF) and entry 2 blue. A 32-bit surface has red and blue the other way round, so entry 1
// reads back as 0xFFFF0000.
std::vector<uint32_t> Palette3() {
  std::vector<uint32_t> entries(256, 0xFF000000);
  entries[0] = 0xFF00FF00;
  entries[1] = 0xFF0000FF;
  entries[2] = 0xFFFF0000;
  return entries;
}

class TextureLoad : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    std::vector<uint8_t> square(16);
    // The indices run 0, 1, 2, 0 along the first row and start the second with 4 % 3 = 1, so
    // pixels 0 to 2 of a surface show the three palette entries in order.
    for (size_t i = 0; i < square.size(); ++i) square[i] = static_cast<uint8_t>(i % 3);
    testsupport::WriteBytes(folder_ / "square.gif", EncodeGifImage(4, 4, Palette3(), square));
    testsupport::WriteBytes(folder_ / "wide.gif", EncodeGifImage(8, 4, Palette3(), std::vector<uint8_t>(32, 1)));
    // The signature is valid but the data stops two bytes later, so the file opens and then fails
    // while being read.
    testsupport::WriteBytes(folder_ / "bad.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 2});
    testsupport::WriteBytes(folder_ / "alpha.apl", EncodeAplImage(2, 2, Palette3(), {0, 1, 2, 1}));
    testsupport::WriteBytes(folder_ / "picture.xyz", {1, 2, 3});
    // The resource manager must be running before the folder is added to its search path, and
    // TearDown ends it only after the base fixture has finished.
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(folder_.Path().c_str(), false), 1);
    SetupTextures(kAllFormats, 2, folder_.Path().c_str());
  }
  void TearDown() override {
    TextureFixture::TearDown();
    ResExit();
  }

  TempFolder folder_;
};

TEST_F(TextureLoad, ASquareImageGivesItsSizeTexelsChromaColourAndPalette) {
  Texture texture;
  ASSERT_TRUE(texture.LoadImage("square.gif", 0x80));
  EXPECT_EQ(texture.size, 4);
  ASSERT_EQ(texture.image.size(), 16u);
  EXPECT_EQ(texture.image[4], 1);
  EXPECT_EQ(texture.flags, 0x80u);
  EXPECT_EQ(texture.chromaColour, 0xFF00FF00u) << "entry 0 of the file's palette";
  ASSERT_NE(texture.palette, nullptr);
  EXPECT_EQ(texture.palette->RefCount(), 1);
  EXPECT_EQ(texture.palette->Entries()[2], 0xFFFF0000u);
  // LoadImage fills only the image and palette; the device texture is a separate step,
  // CreateTexture or LoadAndCreate.
  EXPECT_EQ(texture.handle, nullptr);
}

TEST_F(TextureLoad, AnAplImageIsTranslucentAndANameCanComeWithoutTheFolder) {
  Texture texture;
  // With false as the last argument the name is used as it is, so it carries the full path here.
  ASSERT_TRUE(texture.LoadImage((folder_ / "alpha.apl").c_str(), 0x80, false));
  EXPECT_EQ(texture.flags, 0x80u | TextureFlags::alpha);
  EXPECT_EQ(texture.size, 2);
}

TEST_F(TextureLoad, FailuresAreLoggedAndLeaveTheTextureWithoutImage) {
  // Each file gets one step further than the one before: type, opening, reading, shape. wide.gif
  // decodes completely, so its texels and palette have to be dropped again.
  const struct {
    const char* file;
    const char* message;
  } cases[] = {{"picture.xyz", "Unrecognized image type"},
               {"missing.gif", "Failed texture open"},
               {"bad.gif", "Failed texture read"},
               {"wide.gif", "Texture isn't square"}};
  for (const auto& c : cases) {
    // A fresh capture for each file keeps the counts of 1 from including earlier failures.
    LogCapture log;
    Texture texture;
    EXPECT_FALSE(texture.LoadImage(c.file, 0x80)) << c.file;
    EXPECT_EQ(log.Count(std::string(", Tex on ")), 1) << c.file;
    EXPECT_EQ(log.Count(c.message), 1) << c.file;
    EXPECT_FALSE(texture.HasImage());
    EXPECT_EQ(texture.palette, nullptr);
  }
}

TEST_F(TextureLoad, APaletteSetBeforehandIsSharedAndTheFilesIsDropped) {
  Texture first, second;
  ASSERT_TRUE(first.LoadImage("square.gif", 0x80));
  // A palette already present when loading starts is kept in place of the file's; the count of 2
  // afterwards is one for each texture.
  second.palette = first.palette;
  ASSERT_TRUE(second.LoadImage("square.gif", 0x80));
  EXPECT_EQ(second.palette, first.palette);
  EXPECT_EQ(first.palette->RefCount(), 2);
  second.FreeImage();
  EXPECT_EQ(second.palette, nullptr);
  EXPECT_EQ(first.palette->RefCount(), 1);
}

TEST_F(TextureLoad, LoadAndCreateMakesThePalettisedDeviceTexture) {
  SetupTextures({kFormat8888}, 2, folder_.Path().c_str());
  Texture texture;
  ASSERT_TRUE(texture.LoadAndCreate("square.gif", 0xA0));
  ASSERT_NE(texture.handle, nullptr);
  ASSERT_NE(texture.palette->Handle(), nullptr) << "the palette was activated";
  EXPECT_EQ(texture.handle->palette, texture.palette->Handle());
  EXPECT_EQ(texture.handle->flags, 0xA0u);
  const std::vector<uint32_t> pixels = SurfacePixels(*texture.handle->surface);
  // The chroma key replaces the palette's green with a grey of alpha 0, so the key colour itself
  // never reaches the surface.
  EXPECT_EQ(pixels[0], 0x00808080u) << "index 0, the key colour";
  EXPECT_EQ(pixels[1], 0xFFFF0000u) << "index 1, red";
  EXPECT_EQ(pixels[2], 0xFF0000FFu) << "index 2, blue";
  EXPECT_TRUE(texture.handle->OwnsTexels());
}

TEST_F(TextureLoad, LoadAndCreateFailsOnlyWhenTheImageFails) {
  Texture missing;
  EXPECT_FALSE(missing.LoadAndCreate("missing.gif", 0x80));
  EXPECT_EQ(missing.handle, nullptr);
  Texture::CleanupForDevice();
  Texture texture;
  EXPECT_TRUE(texture.LoadAndCreate("square.gif", 0x80)) << "no device: no texture, but the image is there";
  EXPECT_TRUE(texture.HasImage());
}

TEST_F(TextureLoad, CreateWithoutImageAndTheNonPalettisedForm) {
  Texture empty;
  ASSERT_TRUE(empty.LoadImage("square.gif", 0x80));
  empty.FreeTexture();
  // The texels are emptied directly because FreeImage, with no device texture left, would release
  // the palette too.
  std::vector<uint8_t>().swap(empty.image);
  EXPECT_TRUE(empty.CreateTexture("no image"));
  ASSERT_NE(empty.handle, nullptr);

  SetupTextures({kFormatX888}, 1, folder_.Path().c_str());
  Texture plain;
  ASSERT_TRUE(plain.LoadImage("square.gif", 0));
  EXPECT_TRUE(plain.CreateTexture("plain"));
  ASSERT_NE(plain.handle, nullptr);
  EXPECT_EQ(plain.handle->flags, 0u) << "a 32-bit handle its owner fills";
  // Without the palettised flag the palette is loaded but never activated, so it has no device
  // handle.
  EXPECT_EQ(plain.palette->Handle(), nullptr);
}

TEST_F(TextureLoad, ReloadTexelsNeedsAnImageAndAHandle) {
  SetupTextures({kFormatX888}, 1, folder_.Path().c_str());
  Texture texture;
  EXPECT_FALSE(texture.ReloadTexels());
  ASSERT_TRUE(texture.LoadAndCreate("square.gif", 0x80));
  // Without this the red pixel checked below could be left over from creation and prove nothing
  // about the reload.
  texture.handle->Clear();
  ASSERT_TRUE(texture.ReloadTexels());
  EXPECT_EQ(SurfacePixels(*texture.handle->surface)[1], 0xFFFF0000u);
  texture.FreeImage();
  EXPECT_FALSE(texture.ReloadTexels());
}

TEST_F(TextureLoad, ThePaletteGoesWhenImageAndTextureAreBothGone) {
  Texture texture;
  ASSERT_TRUE(texture.LoadAndCreate("square.gif", 0x80));
  ::Palette* palette = texture.palette;
  // The extra reference keeps the object valid after the texture lets go: the count is 2 here and
  // 1 after FreeTexture. Release only reports 0 and does not delete, hence the delete at the end.
  palette->AddRef();  // watch it
  texture.FreeImage();
  EXPECT_EQ(texture.palette, palette) << "the texture still draws through it";
  texture.FreeTexture();
  EXPECT_EQ(texture.palette, nullptr);
  EXPECT_EQ(palette->RefCount(), 1);
  EXPECT_EQ(palette->Release(), 0);
  delete palette;
}

}  // namespace

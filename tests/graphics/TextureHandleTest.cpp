// Texture handles: surface sizes and formats, the key colour in each format, the conversion of
// palette indices (with the key made transparent grey), mip chains on the CPU and the GPU, lost
// surfaces and the failure paths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DebugCapture.h"
#include "LogCapture.h"
#include "TextureFixture.h"
#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoPalette.h"

using namespace platform::video;

namespace {

using TextureHandleTest = TextureFixture;

// A palette whose entry i is (i, 255 - i, 2i, alpha) in red, green, blue, alpha.
std::vector<uint32_t> Ramp(uint32_t alpha = 0xFF) {
  std::vector<uint32_t> entries(256);
  // From the low byte up: red, green, blue, alpha. Entry 200 has red 200, green 55 and blue 400 &
  // 0xFF = 144, so it is 0xFF9037C8. The mask keeps the doubled blue from spilling into alpha.
  for (uint32_t i = 0; i < 256; ++i) entries[i] = alpha << 24 | ((2 * i) & 0xFF) << 16 | (255 - i) << 8 | i;
  return entries;
}

std::vector<uint8_t> Indices(int width, int height) {
  std::vector<uint8_t> texels(static_cast<size_t>(width * height));
  // Steps of 7 wrapped to a byte: texel 37 is 259 - 256 = 3. As 7 is odd, the first 256 texels all
  // differ, so a misplaced texel in the small textures shows up.
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 7);
  return texels;
}

// The first five fields go in and the last three are expected. mipLevels is the number asked for,
// with 0 leaving it to the handle; `levels` is the number found, the top surface included.
struct SizeCase {
  uint32_t flags;
  int width, height, mipLevels;
  uint32_t deviceCaps;
  int surfaceWidth, surfaceHeight, levels;
};

// Adds the parameter to the existing fixture, so each row runs with the texture module set up and
// its settings put back.
class TextureHandleSizes : public TextureFixture, public testing::WithParamInterface<SizeCase> {};

TEST_P(TextureHandleSizes, RoundedByMipMappingAndTheDeviceRules) {
  const SizeCase& c = GetParam();
  // Has to be in place before Create, which takes the device's size rules into account.
  Caps().dpcTriCaps.textureCaps = c.deviceCaps;
  TextureHandle handle;
  ASSERT_TRUE(handle.Create("sizes", c.flags, 8, c.width, c.height, 0, c.mipLevels));
  // The image size stays as asked even where the surface is rounded up, so the two differ for 100
  // x 60 on a 128 x 64 surface.
  EXPECT_EQ(handle.imageWidth, c.width);
  EXPECT_EQ(handle.imageHeight, c.height);
  EXPECT_EQ(handle.width, c.surfaceWidth);
  EXPECT_EQ(handle.height, c.surfaceHeight);
  EXPECT_EQ(handle.surface->Desc().width, c.surfaceWidth);
  // MipLevels lists what hangs below the top surface, hence the 1 added.
  EXPECT_EQ(static_cast<int>(MipLevels(*handle.surface).size()) + 1, c.levels);
}

// Flags 0x81 ask for mip levels, which rounds up to powers of two even where the device has no
// such rule: 100 x 60 becomes 128 x 64, and halving 128 down to 1 gives 8 levels. For 256 x 256 a
// count of 0 gives the whole chain of 9, while an explicit 10 is cut to 8.
INSTANTIATE_TEST_SUITE_P(
    Table, TextureHandleSizes,
    testing::Values(SizeCase{0x81, 100, 60, 0, 0, 128, 64, 8},                          // full chain of 128 x 64
                    SizeCase{0x81, 100, 60, 0, TextureCaps::squareOnly, 128, 128, 8},  // then made square
                    SizeCase{0x80, 100, 60, 0, 0, 100, 60, 1},                          // any size will do
                    SizeCase{0x80, 100, 60, 0, TextureCaps::pow2, 128, 64, 1},
                    SizeCase{0x80, 100, 60, 0, TextureCaps::pow2 | TextureCaps::squareOnly, 128, 128, 1},
                    SizeCase{0x81, 64, 64, 0, 0, 64, 64, 7},                            // already a power of two
                    SizeCase{0x81, 256, 256, 10, 0, 256, 256, 8},                       // 10 asked, 8 given
                    SizeCase{0x81, 256, 256, 3, 0, 256, 256, 3},
                    SizeCase{0x81, 256, 256, 0, 0, 256, 256, 9}));

TEST_F(TextureHandleTest, TheFlagsChooseTheFormat) {
  // Depth 1 makes the slots tell apart: base P8, key 1555, alpha 4444. At depth 2 the last two
  // would both be 8888. In the rows, 0x20 asks for the key format and 0x40 for an alpha format,
  // which also wins when both are set; displayFormat overrides these flags, as the row with 0x60
  // shows.
  SetupTextures(kAllFormats, 1);
  const struct {
    uint32_t flags, surfaceFlags;
    PixelFormat format;
    int code;
  } cases[] = {
      {0x80, 0, kFormatPalette8, TextureHandle::kPalette8}, {0xA0, 0, kFormat1555, TextureHandle::kA1R5G5B5},
      {0xC0, 0, kFormat4444, TextureHandle::kA4R4G4B4},     {0xE0, 0, kFormat4444, TextureHandle::kA4R4G4B4},
      {0x40, 0, kFormat4444, TextureHandle::kA4R4G4B4},     {0x00, 0, kFormatPalette8, TextureHandle::kPalette8},
      // The display mode's format: 5-6-5 on the test's 16-bit display.
      {0x00, TextureSurfaceFlags::displayFormat, kFormat565, TextureHandle::kR5G6B5},
      {0x60, TextureSurfaceFlags::displayFormat, kFormat565, TextureHandle::kR5G6B5},
  };
  for (const auto& c : cases) {
    TextureHandle handle;
    ASSERT_TRUE(handle.Create("formats", c.flags, 8, 16, 16, c.surfaceFlags, 0)) << c.flags;
    EXPECT_EQ(handle.surface->Desc().format, c.format) << c.flags;
    EXPECT_EQ(handle.formatCode, c.code) << c.flags;
  }
}

TEST_F(TextureHandleTest, SurfaceFlagsBecomeCapabilities) {
  // The systemMemory capability expected below goes with a software device, so on another kind the
  // test stops here.
  ASSERT_EQ(device_.Context()->DeviceKind(), DXContext::kSoftware) << "llvmpipe is a software device";
  TextureHandle plain, hinted, target;
  ASSERT_TRUE(plain.Create("plain", 0x80, 8, 8, 8, 0, 0));
  EXPECT_EQ(plain.surface->Desc().caps, Caps::texture | Caps::systemMemory);
  EXPECT_EQ(plain.surface->Desc().caps2, 0u);
  // The mip flag adds mipMap and complex to the first capability word, while the two hints go to
  // the second.
  ASSERT_TRUE(hinted.Create("hinted", 0x81, 8, 8, 8, TextureSurfaceFlags::staticHint | TextureSurfaceFlags::dynamicHint, 0));
  EXPECT_EQ(hinted.surface->Desc().caps, Caps::texture | Caps::mipMap | Caps::complex | Caps::systemMemory);
  EXPECT_EQ(hinted.surface->Desc().caps2, Caps2::hintStatic | Caps2::hintDynamic);
  // 32 bits are asked for, yet the target comes out in 5-6-5, the display's format.
  ASSERT_TRUE(target.Create("target", 0, 32, 8, 8, TextureSurfaceFlags::renderTarget, 0));
  EXPECT_EQ(target.surface->Desc().caps, Caps::texture | Caps::device3D | Caps::systemMemory);
  EXPECT_EQ(target.surface->Desc().format, kFormat565);
}

TEST_F(TextureHandleTest, TheKeyColourInEachFormat) {
  // Keys come in palette order, red in the low byte. 0x80FF8010 is alpha 80, blue FF, green 80,
  // red 10; the top four bits of each, put in the order alpha, red, green, blue, give 0x818F.
  const struct {
    PixelFormat format;
    int depth;
    uint32_t flags, key, stored;
  } cases[] = {
      {kFormat565, 0, 0x80, 0x000000FF, 0xF800},        // pure red in palette order
      {kFormat1555, 0, 0xA0, 0xFF0000FF, 0xFC00},       // with the top bit of alpha
      {kFormat1555, 0, 0xA0, 0x000000FF, 0x7C00},
      {kFormat4444, 0, 0xC0, 0x80FF8010, 0x818F},       // top 4 bits of each channel
      {kFormat8888, 2, 0xA0, 0x11223344, 0x11443322},  // red and blue swapped
      {kFormatX888, 1, 0x80, 0x00FF0000, 0x000000FF},
  };
  for (const auto& c : cases) {
    // Offering a single format leaves the choice no alternative, but the depth and flags must
    // still be ones that accept it; the format assertion below catches a row where they do not.
    SetupTextures({c.format}, c.depth);
    TextureHandle handle;
    ASSERT_TRUE(handle.Create("key", c.flags, 8, 4, 4, 0, 0));
    ASSERT_EQ(handle.surface->Desc().format, c.format);
    const std::vector<uint8_t> texels(16, 0);
    // This handle has no palette; the test looks at the key that Load stores, not at its result or
    // at the pixels.
    handle.Load(c.key, texels.data());
    EXPECT_EQ(handle.chromaKey, c.stored) << std::hex << c.key;
  }
}

// Entries and key are in palette order, pixels in the surface's own layout, so red and blue trade
// places: entry 0xFF3060C0 becomes pixel 0xFFC06030 in 8888.
struct ConvertCase {
  const char* name;
  PixelFormat format;
  int depth;
  uint32_t flags;
  uint32_t entry0, entry1;  // palette entries 0 and 1, red in the low byte
  uint32_t key;
  uint32_t pixel0, pixel1;  // what indices 0 and 1 become
};

class TextureHandleConversion : public TextureFixture, public testing::WithParamInterface<ConvertCase> {};

TEST_P(TextureHandleConversion, EachIndexBecomesItsEntryInTheSurfaceFormat) {
  const ConvertCase& c = GetParam();
  SetupTextures({c.format}, c.depth);
  // Declared before the handle, so the handle is destroyed first and can detach from a palette
  // that still exists. The tests below keep the same order.
  const auto palette = MakePalette({c.entry0, c.entry1});
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create(c.name, c.flags, 8, 4, 2, 0, 0));
  ASSERT_EQ(handle.surface->Desc().format, c.format) << c.name;
  // Two rows of four, the second the inverse of the first, so a row read from the wrong place
  // shows up.
  const std::vector<uint8_t> texels = {0, 1, 1, 0, 1, 0, 0, 1};
  ASSERT_TRUE(handle.Load(c.key, texels.data()));
  const std::vector<uint32_t> pixels = SurfacePixels(*handle.surface);
  for (size_t i = 0; i < texels.size(); ++i) EXPECT_EQ(pixels[i], texels[i] == 0 ? c.pixel0 : c.pixel1) << c.name << " " << i;
}

// The keyed rows replace the key by grey 0x808080 with alpha 0: in 4444 that is 0x0888, and in
// 1555 each channel is 128 >> 3 = 16, giving 0x4210. An ordinary entry such as 0x40123456 is alpha
// 40, blue 12, green 34, red 56, so 4444 stores 0x4531.
INSTANTIATE_TEST_SUITE_P(
    Table, TextureHandleConversion,
    testing::Values(
        // Keyed textures show transparent grey where the key colour was.
        ConvertCase{"8888 keyed", kFormat8888, 2, 0xA0, 0xFF00FF00, 0xFF3060C0, 0xFF00FF00, 0x00808080, 0xFFC06030},
        ConvertCase{"1555 keyed", kFormat1555, 0, 0xA0, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0x4210, 0x83E0},
        ConvertCase{"4444 keyed", kFormat4444, 0, 0xE0, 0x80FFFFFF, 0x40123456, 0x80FFFFFF, 0x0888, 0x4531},
        // 5-6-5 is a base format: keyless, nothing replaced.
        ConvertCase{"565", kFormat565, 0, 0x80, 0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF, 0xF800, 0xFFFF},
        // Without the key flag the key colour is a colour like any other: black terrain stays black.
        ConvertCase{"X888 unkeyed", kFormatX888, 1, 0x80, 0x00000000, 0x00102030, 0x00000000, 0x00000000, 0x00302010},
        ConvertCase{"4444 unkeyed", kFormat4444, 0, 0xC0, 0xFF0000FF, 0x00000000, 0xFF0000FF, 0xFF00, 0x0000}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(TextureHandleTest, APalettisedSurfaceTakesTheIndicesAndTheDevicePalette) {
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create("indices", 0x80, 8, 4, 2, 0, 0));
  ASSERT_EQ(handle.formatCode, TextureHandle::kPalette8);
  // The surface uses the palette's own device palette, not one made for it.
  EXPECT_EQ(handle.surface->DevicePalette(), palette->DevicePalette());
  const std::vector<uint8_t> texels = {9, 8, 7, 6, 5, 4, 3, 250};
  // The last argument asks the handle to keep the caller's buffer, yet it keeps no pointer here,
  // since the surface already holds the indices.
  ASSERT_TRUE(handle.Load(0, texels.data(), false, true));
  EXPECT_EQ(SurfacePixels(*handle.surface), std::vector<uint32_t>(texels.begin(), texels.end()));
  EXPECT_EQ(handle.texels, nullptr) << "an 8-bit surface keeps its indices itself";
  // The palette keeps its entries in palette order; no red and blue swap takes place as it does
  // for converted pixels.
  EXPECT_EQ(handle.surface->Palette()[3], Ramp()[3]);
}

TEST_F(TextureHandleTest, AHandleWithoutThePalettisedFlagIsNeverWritten) {
  SetupTextures({kFormatX888}, 1);
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  // Flags 0 lack the 0x80 bit that marks palettised texels. Load and Reload then report success
  // without touching the surface, so callers can treat such handles like the others.
  ASSERT_TRUE(handle.Create("owner filled", 0, 32, 2, 2, 0, 0));
  const std::vector<uint8_t> texels = {1, 2, 3, 4};
  EXPECT_TRUE(handle.Load(0, texels.data()));
  EXPECT_TRUE(handle.Reload());
  EXPECT_EQ(SurfacePixels(*handle.surface), std::vector<uint32_t>(4, 0));
}

TEST_F(TextureHandleTest, TexelsAreKeptCopiedOrDeferred) {
  SetupTextures({kFormatX888}, 1);
  const auto palette = MakePalette(Ramp());
  std::vector<uint8_t> texels = Indices(4, 4);
  TextureHandle kept, copied, deferred;
  for (TextureHandle* handle : {&kept, &copied, &deferred}) {
    palette->AttachToTexture(handle);
    ASSERT_TRUE(handle->Create("texels", 0x80, 8, 4, 4, 0, 0));
  }
  // With the fourth argument true the handle holds the caller's pointer and does not free it, so
  // the buffer must live as long as the handle may reload.
  ASSERT_TRUE(kept.Load(0, texels.data(), false, true));
  EXPECT_EQ(kept.texels, texels.data());
  EXPECT_FALSE(kept.OwnsTexels());
  ASSERT_TRUE(copied.Load(0, texels.data()));
  EXPECT_TRUE(copied.OwnsTexels());
  EXPECT_NE(copied.texels, texels.data());
  // The third argument puts off the conversion but still takes the texels: the reload below shows
  // the old values although the caller's buffer has changed by then.
  ASSERT_TRUE(deferred.Load(0, texels.data(), true));
  EXPECT_EQ(SurfacePixels(*deferred.surface), std::vector<uint32_t>(16, 0)) << "nothing converted yet";

  // A reload converts what the handle holds: the caller's buffer as it is now, or the copy.
  texels.assign(16, 5);
  // Assigning 16 elements to a vector of 16 does not reallocate, so the pointer that `kept` holds
  // is still good.
  ASSERT_TRUE(kept.Reload());
  ASSERT_TRUE(copied.Reload());
  ASSERT_TRUE(deferred.Reload());
  const uint32_t five = palette->ConvertedEntries()[5];
  EXPECT_EQ(SurfacePixels(*kept.surface), std::vector<uint32_t>(16, five));
  // Texel 1 was 1 * 7 = 7 when it was copied; the buffer's new value 5 must not appear here.
  EXPECT_EQ(SurfacePixels(*copied.surface)[1], palette->ConvertedEntries()[7]);
  EXPECT_EQ(SurfacePixels(*deferred.surface)[1], palette->ConvertedEntries()[7]);
}

TEST_F(TextureHandleTest, RowsComeAPitchApart) {
  SetupTextures({kFormatX888}, 1);
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create("pitch", 0x80, 8, 3, 2, 0, 0));
  // Each row is 3 texels and one padding value. With a pitch of 4 the second row starts at element
  // 4; stepping by the width instead would put the first 99 into the picture.
  const std::vector<uint8_t> texels = {1, 2, 3, 99, 4, 5, 6, 99};
  ASSERT_TRUE(handle.Load(0, texels.data(), false, false, 4));
  const uint32_t* e = palette->ConvertedEntries();
  EXPECT_EQ(SurfacePixels(*handle.surface), (std::vector<uint32_t>{e[1], e[2], e[3], e[4], e[5], e[6]}));
}

TEST_F(TextureHandleTest, LoadingNothingFailsWithALogLine) {
  LogCapture log("graphics");
  TextureHandle handle;
  // Create needs no texels, so the failure below comes from Load alone.
  ASSERT_TRUE(handle.Create("empty", 0x80, 8, 4, 4, 0, 0));
  EXPECT_FALSE(handle.Load(0, nullptr));
  EXPECT_EQ(log.Count("TextureHandle::Load - Can't load texture - no TexBuffer"), 1);
}

TEST_F(TextureHandleTest, WithoutADeviceNothingIsMade) {
  // Takes the device away from the texture module while the display itself stays up.
  Texture::CleanupForDevice();
  TextureHandle handle;
  EXPECT_FALSE(handle.Create("no device", 0x80, 8, 4, 4, 0, 0));
  EXPECT_EQ(handle.surface, nullptr);
}

TEST_F(TextureHandleTest, OutOfVideoMemoryEvictsManagedTexturesAndTriesOnce) {
  Display& display = *device_.Context()->DirectDraw();
  // The count is compared with its value at the start, because the display may already have
  // evicted before.
  const int evictions = display.EvictionCount();
  {
    DebugCapture debug;
    // The failure applies to one creation, so the attempt after the eviction succeeds.
    display.FailNextCreate(Result::outOfVideoMemory);
    TextureHandle handle;
    EXPECT_TRUE(handle.Create("evicted", 0x80, 8, 4, 4, 0, 0));
    EXPECT_NE(handle.surface, nullptr);
    EXPECT_NE(debug.Text().find("TextureHandle::Create - EVICTING MANAGED TEXTURES !!"), std::string::npos);
  }
  EXPECT_EQ(display.EvictionCount(), evictions + 1);
  LogCapture log("graphics");
  // A different failure from the one above. As just the next creation fails, a second attempt
  // would have succeeded; the false result therefore also shows that none was made.
  display.FailNextCreate(Result::outOfMemory);
  TextureHandle failed;
  EXPECT_FALSE(failed.Create("failed", 0x80, 8, 4, 4, 0, 0));
  EXPECT_EQ(display.EvictionCount(), evictions + 1) << "no eviction for other failures";
  EXPECT_EQ(log.Count("TextureHandle::Create - failed: CreateSurface failed (out of memory)"), 1);
}

TEST_F(TextureHandleTest, TheMipChainIsFilledFromTheLevelAbove) {
  SetupTextures({kFormatX888}, 1);
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create("mips", 0x81, 8, 8, 8, 0, 0));
  const std::vector<uint8_t> texels = Indices(8, 8);
  ASSERT_TRUE(handle.Load(0, texels.data()));
  const std::vector<uint32_t> top = SurfacePixels(*handle.surface);
  const auto levels = MipLevels(*handle.surface);
  // 8 x 8 halves to 4, 2 and 1: three levels below the top.
  ASSERT_EQ(levels.size(), 3u);
  std::vector<uint32_t> above = top;
  int side = 8;
  for (const auto& level : levels) {
    const std::vector<uint32_t> pixels = SurfacePixels(*level);
    const int half = side / 2;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(half * half));
    for (int y = 0; y < half; ++y) {
      for (int x = 0; x < half; ++x) {
        // Each pixel is the top left one of its 2 x 2 block above, with no averaging. In the 4 x 4
        // level, pixel x 3, y 2 is element 11 and must equal element 4 * 8 + 6 = 38 of the top
        // level.
        EXPECT_EQ(pixels[static_cast<size_t>(y * half + x)], above[static_cast<size_t>(2 * y * side + 2 * x)]);
      }
    }
    // The level just checked becomes the source for the next, so an error is reported at the level
    // where it first occurs.
    above = pixels;
    side = half;
  }
}

TEST_F(TextureHandleTest, ShowingMipUsageFillsEveryLevelWithItsColour) {
  SetupTextures({kFormat565}, 0);
  // A global setting, set before Load because that is where the levels are filled; the fixture's
  // TearDown puts it back.
  g_bShowMipUsage = true;
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create("usage", 0x81, 8, 8, 8, 0, 0));
  const std::vector<uint8_t> texels = Indices(8, 8);
  ASSERT_TRUE(handle.Load(0, texels.data()));
  // The palette and the texels no longer matter: every pixel takes the level's colour, which is in
  // palette order and converted to the surface format.
  EXPECT_EQ(SurfacePixels(*handle.surface), std::vector<uint32_t>(64, 0xFFFF)) << "level 0 white";
  const auto levels = MipLevels(*handle.surface);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(SurfacePixels(*levels[0])[0], 0x001Fu) << "level 1: 0xFFFF0000 is blue";
  EXPECT_EQ(SurfacePixels(*levels[1])[0], 0x07E0u) << "level 2 green";
  EXPECT_EQ(SurfacePixels(*levels[2])[0], 0xF800u) << "level 3 red";
}

// The GPU draws a 64-texel texture shrunk to 4 pixels from its fifth level (64 / 4 = 2^4).
TEST_F(TextureHandleTest, TheGpuSamplesTheLevelsOfTheChain) {
  SetupTextures({kFormatX888}, 1);
  // Gives each level one flat colour, so the colour on screen tells which level the GPU sampled.
  g_bShowMipUsage = true;
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create("gpu", 0x81, 8, 64, 64, 0, 0));
  const std::vector<uint8_t> texels = Indices(64, 64);
  ASSERT_TRUE(handle.Load(0, texels.data()));

  Device3D& d3d = *device_.Context()->Device();
  // Depth testing and culling are switched off so that neither old depth values nor the winding of
  // the quad can hide it.
  d3d.SetRenderState(RenderState::zEnable, 0);
  d3d.SetRenderState(RenderState::cullMode, Cull::none);
  d3d.SetTexture(0, handle.surface);
  // Shows the texture's colour alone, without the vertex colour mixed in.
  d3d.SetTextureStageState(0, StageState::colorOp, TextureOp::selectArg1);
  // Point filtering picks one level instead of blending two, which would mix their colours.
  d3d.SetTextureStageState(0, StageState::mipFilter, MipFilter::point);
  std::unique_ptr<VertexBuffer> buffer;
  ASSERT_EQ(d3d.CreateVertexBuffer(VertexBufferDesc{0, kTLVertexFormat, 4}, &buffer), Result::ok);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(buffer->Lock(0, &data, &size), Result::ok);
  const float corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (int i = 0; i < 4; ++i) {
    // Position, depth and reciprocal w, two colour slots, then texture coordinates: eight values
    // of 4 bytes. The half pixel shift lines the quad up with Direct3D's pixel centres, which lie
    // on whole coordinates. Coordinates run from 0 to 1 over 4 pixels, so one pixel step crosses
    // 16 texels.
    const float record[8] = {corners[i][0] - 0.5f, corners[i][1] - 0.5f, 0.5f, 1.0f, 0, 0, corners[i][0] / 4, corners[i][1] / 4};
    std::memcpy(data + 32 * i, record, sizeof record);
    // The colours are packed integers, not floats, so they are copied over bytes 16 to 23 after
    // the record is in place.
    const uint32_t white = 0xFFFFFFFF;
    std::memcpy(data + 32 * i + 16, &white, 4);
    std::memcpy(data + 32 * i + 20, &white, 4);
  }
  buffer->Unlock();
  ASSERT_EQ(d3d.BeginScene(), Result::ok);
  ASSERT_EQ(d3d.DrawPrimitiveVB(Primitive::triangleFan, *buffer, 0, 4), Result::ok);
  ASSERT_EQ(d3d.EndScene(), Result::ok);
  d3d.SetTexture(0, nullptr);
  const std::vector<uint32_t> screen = SurfacePixels(*d3d.RenderTarget());
  const int width = d3d.RenderTarget()->Desc().width;
  // Element width + 1 is the pixel at 1, 1, inside the 4 x 4 quad and off its border. The colour
  // has green and blue full and red 0: 0x07E0 | 0x001F = 0x07FF.
  EXPECT_EQ(screen[static_cast<size_t>(width + 1)], 0x07FFu) << "level 4: 0xFFFFFF00 is cyan, in 5-6-5";
}

TEST_F(TextureHandleTest, ALostSurfaceIsRestoredAndReloaded) {
  SetupTextures({kFormatX888}, 1);
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  ASSERT_TRUE(handle.Create("lost", 0x80, 8, 4, 4, 0, 0));
  const std::vector<uint8_t> texels = Indices(4, 4);
  ASSERT_TRUE(handle.Load(0, texels.data()));
  const std::vector<uint32_t> filled = SurfacePixels(*handle.surface);
  // Clear wipes the pixels without marking the surface lost, which separates the two cases:
  // RestoreLost goes by the lost mark, not by the contents.
  handle.Clear();
  EXPECT_EQ(SurfacePixels(*handle.surface), std::vector<uint32_t>(16, 0));
  handle.RestoreLost();
  EXPECT_EQ(SurfacePixels(*handle.surface), std::vector<uint32_t>(16, 0)) << "not lost: nothing to do";
  handle.surface->MarkLost();
  handle.RestoreLost();
  EXPECT_EQ(handle.surface->IsLost(), Result::ok);
  // The pixels come back from the copy of the texels that Load made, so no new Load is needed
  // after a loss.
  EXPECT_EQ(SurfacePixels(*handle.surface), filled);
}

TEST_F(TextureHandleTest, AReloadOfALostSurfaceRestoresItFirst) {
  SetupTextures({kFormatX888}, 1);
  const auto palette = MakePalette(Ramp());
  TextureHandle handle;
  palette->AttachToTexture(&handle);
  // Mip levels are asked for so that the loss strikes a whole chain and not a single surface.
  ASSERT_TRUE(handle.Create("lost lock", 0x81, 8, 4, 4, 0, 0));
  const std::vector<uint8_t> texels = Indices(4, 4);
  ASSERT_TRUE(handle.Load(0, texels.data()));
  device_.Context()->DirectDraw()->LoseAllSurfaces();
  // Reload copes with the loss on its own; no RestoreLost call has to come first.
  EXPECT_TRUE(handle.Reload());
  EXPECT_EQ(handle.surface->IsLost(), Result::ok);
  for (const auto& level : MipLevels(*handle.surface)) EXPECT_EQ(level->IsLost(), Result::ok) << "with its levels";
}

TEST_F(TextureHandleTest, DestructionLeavesThePalette) {
  const auto palette = MakePalette(Ramp());
  {
    TextureHandle handle;
    palette->AttachToTexture(&handle);
    // Attaching the same handle again must not add a second entry.
    palette->AttachToTexture(&handle);
    EXPECT_EQ(palette->Attached().size(), 1u) << "each handle once";
    EXPECT_EQ(handle.palette, palette.get());
  }
  // The handle's destructor took it off the palette's list; otherwise the palette would hold a
  // pointer to a handle that is gone.
  EXPECT_TRUE(palette->Attached().empty());
}

}  // namespace

// Palette handles (the device palette, the converted entries, the textures they refill) and
// palettes (reference counts, the device palette made on demand, the four relights).
#include <gtest/gtest.h>

#include <vector>

#include "TextureFixture.h"
#include "graphics/device/Palette.h"
#include "graphics/device/TimeOfDayLight.h"
#include "platform/video/VideoPalette.h"

using namespace platform::video;

namespace {

using PaletteTest = TextureFixture;

// Every byte varies with the index, so a misplaced entry or channel shows up. Entry 200 is
// 0xE43764C8: alpha 0x80 + 100, blue 55, green 100, red 200. Alpha reaches 0xFF at entry 255, so
// nothing overflows.
std::vector<uint32_t> Entries() {
  std::vector<uint32_t> entries(256);
  for (uint32_t i = 0; i < 256; ++i) entries[i] = (0x80u + i / 2) << 24 | (255 - i) << 16 | (i / 2) << 8 | i;
  return entries;
}

// Exchanges red and blue and leaves alpha and green: 0xE43764C8 becomes 0xE4C86437. Applied twice,
// it gives the entry back.
uint32_t Swapped(uint32_t e) { return (e & 0xFF00FF00u) | (e & 0xFF) << 16 | ((e >> 16) & 0xFF); }

TEST_F(PaletteTest, LoadingKeepsTheEntriesForTheDeviceAndSwappedForConversion) {
  const std::vector<uint32_t> entries = Entries();
  PaletteHandle handle(device_.Context()->DirectDraw().get(), 256);
  ASSERT_NE(handle.DevicePalette(), nullptr);
  EXPECT_EQ(handle.EntryCount(), 256);
  EXPECT_EQ(handle.DevicePalette()->Entries()[7], 0u) << "made from zero entries";
  // The second load shows that the swap starts from the given entries each time, not from the
  // already converted ones.
  for (int twice = 0; twice < 2; ++twice) {
    handle.Load(0, 256, entries.data());
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(handle.DevicePalette()->Entries()[i], entries[static_cast<size_t>(i)]);
      ASSERT_EQ(handle.ConvertedEntries()[i], Swapped(entries[static_cast<size_t>(i)])) << "load " << twice;
    }
  }
  // A refill from its own converted entries gives the device the same palette.
  const uint32_t generation = handle.DevicePalette()->Generation();
  // The source is the handle's own swapped array. Copied as it stands, it would give the device
  // entry 9 with red 0xF6 and blue 0x09 instead of red 0x09 and blue 0xF6.
  handle.Load(0, 256, handle.ConvertedEntries());
  EXPECT_EQ(handle.DevicePalette()->Entries()[9], entries[9]);
  EXPECT_EQ(handle.ConvertedEntries()[9], Swapped(entries[9]));
  // The generation moves on even though the entries are equal.
  EXPECT_NE(handle.DevicePalette()->Generation(), generation);
}

TEST_F(PaletteTest, WithoutADisplayThereIsNoDevicePaletteAndLoadsChangeNothing) {
  PaletteHandle handle(nullptr, 256);
  EXPECT_EQ(handle.DevicePalette(), nullptr);
  EXPECT_EQ(handle.EntryCount(), 256);
  const std::vector<uint32_t> entries = Entries();
  handle.Load(0, 256, entries.data());
  // Entry 5 is 0x82FA0205, so a 0 here means the load was skipped.
  EXPECT_EQ(handle.ConvertedEntries()[5], 0u);
}

TEST_F(PaletteTest, ALoadRefillsEveryAttachedTextureAndDetachingStopsIt) {
  SetupTextures({kFormatX888}, 1);
  PaletteHandle palette(device_.Context()->DirectDraw().get(), 256);
  std::vector<uint32_t> entries(256, 0xFF000000);
  palette.Load(0, 256, entries.data());
  TextureHandle first, second;
  const std::vector<uint8_t> texels(4, 3);
  for (TextureHandle* handle : {&first, &second}) {
    // Attached before Create and Load, so the texels are converted through this palette from the
    // start.
    palette.AttachToTexture(handle);
    ASSERT_TRUE(handle->Create("refill", 0x80, 8, 2, 2, 0, 0));
    ASSERT_TRUE(handle->Load(0, texels.data()));
  }
  EXPECT_EQ(palette.Attached(), (std::vector<TextureHandle*>{&first, &second}));
  entries[3] = 0xFF112233;
  palette.DetachFromTexture(&second);
  EXPECT_EQ(second.palette, nullptr);
  palette.Load(0, 256, entries.data());
  // Red and blue change places on the way to an X888 surface, where red is the highest colour
  // byte: 0x112233 turns into 0x332211.
  EXPECT_EQ(SurfacePixels(*first.surface), std::vector<uint32_t>(4, 0xFF332211));
  EXPECT_EQ(SurfacePixels(*second.surface), std::vector<uint32_t>(4, 0xFF000000));
}

TEST_F(PaletteTest, ThePaletteHandleComesWithTheFirstActivationAndGoesWithTheLastRelease) {
  const std::vector<uint32_t> entries = Entries();
  ::Palette palette;
  palette.Setup(entries.data());
  EXPECT_EQ(palette.RefCount(), 1);
  EXPECT_EQ(palette.Handle(), nullptr);
  palette.Activate(palette.Entries());
  ASSERT_NE(palette.Handle(), nullptr);
  EXPECT_EQ(palette.Handle()->DevicePalette()->Entries()[200], entries[200]);
  TextureHandle texture;
  palette.Handle()->AttachToTexture(&texture);
  palette.AddRef();
  // Setup left one reference and AddRef made two, so this release must not destroy the handle.
  EXPECT_EQ(palette.Release(), 1);
  EXPECT_NE(palette.Handle(), nullptr);
  // The last release destroys the handle but not the palette object, a local that can still be
  // asked.
  EXPECT_EQ(palette.Release(), 0);
  EXPECT_EQ(palette.Handle(), nullptr);
  EXPECT_EQ(texture.palette, nullptr) << "the texture forgot the destroyed handle";
}

TEST_F(PaletteTest, NoPaletteDeviceNoDevicePalette) {
  // Must run before Activate, which would otherwise make a handle as in the test above.
  Texture::CleanupForDevice();
  ::Palette palette;
  const std::vector<uint32_t> entries = Entries();
  palette.Setup(entries.data());
  palette.Activate(palette.Entries());
  EXPECT_EQ(palette.Handle(), nullptr);
}

// Works out the expected relit entry. Products are cut to whole numbers, 201 * 0.5 giving 100, and
// are not clamped, so use it only with factors up to 1: a larger one could spill into the next
// byte. Alpha is passed in because the relights treat it differently.
uint32_t Lit(uint32_t entry, float r, float g, float b, uint32_t alpha) {
  const auto scale = [](uint32_t c, float f) { return static_cast<uint32_t>(static_cast<float>(c) * f); };
  return scale(entry & 0xFF, r) | scale((entry >> 8) & 0xFF, g) << 8 | scale((entry >> 16) & 0xFF, b) << 16 | alpha << 24;
}

class PaletteRelight : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    entries_ = Entries();
    palette_.Setup(entries_.data());
  }
  void TearDown() override {
    // The reader would outlive the test, so one set here must not reach the next.
    SetTimeOfDayReader(nullptr);
    TextureFixture::TearDown();
  }
  // Call only after a relight: Setup alone leaves the handle null.
  const uint32_t* Device() const { return palette_.Handle()->DevicePalette()->Entries(); }

  std::vector<uint32_t> entries_;
  ::Palette palette_;
};

TEST_F(PaletteRelight, RelightKeepsEntryZeroAndEveryAlpha) {
  palette_.Relight(LightColor{0.5f, 0.25f, 1.0f});
  EXPECT_EQ(Device()[0], entries_[0]);
  for (int i = 1; i < 256; ++i) ASSERT_EQ(Device()[i], Lit(entries_[static_cast<size_t>(i)], 0.5f, 0.25f, 1.0f, entries_[static_cast<size_t>(i)] >> 24)) << i;
  // Relights start from the stored entries, so repeated ones don't darken the palette step by
  // step.
  EXPECT_EQ(palette_.Entries()[9], entries_[9]) << "the stored entries never change";
}

TEST_F(PaletteRelight, RelightRangeTouchesOnlyTheRange) {
  palette_.RelightRange(LightColor{0.0f, 0.0f, 0.0f}, 151, 160);
  EXPECT_EQ(Device()[150], entries_[150]);
  // Both ends belong to the range. A black light leaves just the alpha, 0xCB000000 for entry 151.
  EXPECT_EQ(Device()[151], entries_[151] & 0xFF000000);
  EXPECT_EQ(Device()[160], entries_[160] & 0xFF000000);
  EXPECT_EQ(Device()[161], entries_[161]);
}

TEST_F(PaletteRelight, LightsShineAtDuskAndNightUnlessTheDayIsBright) {
  const uint32_t lights[8] = {0xFF0000FF, 0xFF0F30BE, 0xFFFF0000, 0xFFAD0000,
                              0xFFABD34C, 0xFF9BB432, 0xFF87C5F0, 0xFF61B2EA};
  // Green 0.4 is not above 0.5, so the last eight entries, 248 to 255, take fixed colours instead
  // of being lit.
  palette_.RelightWithLights(LightColor{0.4f, 0.4f, 0.4f});
  EXPECT_EQ(Device()[247], Lit(entries_[247], 0.4f, 0.4f, 0.4f, entries_[247] >> 24));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Device()[248 + i], lights[i]) << i;
  palette_.RelightWithLights(LightColor{0.6f, 0.6f, 0.6f});
  EXPECT_EQ(Device()[250], Lit(entries_[250], 0.6f, 0.6f, 0.6f, entries_[250] >> 24)) << "green above 0.5";

  SetTimeOfDayReader([] {
    TimeOfDayLight light;
    light.nightVision = true;
    return light;
  });
  palette_.RelightWithLights(LightColor{0.4f, 0.4f, 0.4f});
  // Night vision replaces the light with green 0.703125 alone: entry 100 has green 50, which gives
  // 35, so the result is 0xB2002300.
  EXPECT_EQ(Device()[100], Lit(entries_[100], 0.0f, 0.703125f, 0.0f, entries_[100] >> 24));
  // The fixed colours turn plain green too; without night vision this entry is 0xFFABD34C.
  EXPECT_EQ(Device()[252], 0xFF00FF00u);
  palette_.RelightWithLights(LightColor{1.0f, 1.0f, 1.0f});
  EXPECT_EQ(Device()[252], Lit(entries_[252], 0.0f, 0.703125f, 0.0f, entries_[252] >> 24))
      << "the given light's green decides, before night vision replaces it";
}

TEST_F(PaletteRelight, RelightWithAlphaMakesEveryEntryButTheFirstTranslucent) {
  palette_.RelightWithAlpha(LightColor{1.0f, 0.5f, 0.5f});
  EXPECT_EQ(Device()[0], entries_[0]);
  // 0x26 replaces the entry's own alpha, which is 0xA6 for entry 77.
  EXPECT_EQ(Device()[77], Lit(entries_[77], 1.0f, 0.5f, 0.5f, 0x26));
}

TEST_F(PaletteRelight, ABrighterLightSaturatesInsteadOfSpilling) {
  palette_.Relight(LightColor{2.0f, 1.0f, 1.0f});
  // 200 * 2 = 400 = 0x190. Unclamped, its low byte would be 0x90 and its ninth bit would turn
  // green from 0x64 to 0x65.
  EXPECT_EQ(Device()[200] & 0xFF, 0xFFu);
  EXPECT_EQ((Device()[200] >> 8) & 0xFF, (entries_[200] >> 8) & 0xFF);
}

}  // namespace

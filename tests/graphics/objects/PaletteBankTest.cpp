// The palette bank: its palettes read from the header section with the bank's own reference,
// relit by number, and their device palettes given back when the 3D device goes.
#include <gtest/gtest.h>

#include "graphics/TextureFixture.h"
#include "graphics/device/Palette.h"
#include "graphics/objects/PaletteBank.h"
#include "platform/video/VideoPalette.h"

namespace {

// Fills the bank the way a header section does: two palettes are encoded to bytes and read back
// through a ByteReader, which must end up with nothing left. The tests then reach the palettes by
// number through the bank's static functions.
class PaletteBank : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    std::vector<uint32_t> first(256), second(256);
    for (uint32_t i = 0; i < 256; ++i) {
      // The lowest byte is red, so this is an opaque red ramp; the second palette is a green ramp
      // with alpha 0x80.
      first[i] = 0xFF000000u | i;
      second[i] = 0x80000000u | i << 8;
    }
    bytes_ = PaletteBankClass::EncodeBank({first, second});
    platform::ByteReader in(bytes_.data(), bytes_.size());
    PaletteBankClass::ReadBank(in);
    EXPECT_EQ(in.Left(), 0u);
  }
  void TearDown() override {
    // The bank is static and outlives a test, so it is emptied here, while the texture fixture is
    // still up.
    PaletteBankClass::Cleanup();
    TextureFixture::TearDown();
  }
  std::vector<uint8_t> bytes_;
};

TEST_F(PaletteBank, PalettesStartWithTheBanksReferenceAndNoDevicePalette) {
  // A count of 4 bytes, then 1032 for each palette, of which 256 entries of 4 bytes make 1024.
  EXPECT_EQ(bytes_.size(), 4u + 2 * 1032);
  ASSERT_EQ(PaletteBankClass::PaletteCount(), 2);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(PaletteBankClass::Get(n)->RefCount(), 1);
    EXPECT_EQ(PaletteBankClass::Get(n)->Handle(), nullptr);
  }
  EXPECT_EQ(PaletteBankClass::Get(1)->Entries()[3], 0x80000300u);
  const struct {
    int number;
    bool valid;
  } ids[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
  for (const auto& id : ids) EXPECT_EQ(PaletteBankClass::IsValidID(id.number), id.valid) << id.number;
}

TEST_F(PaletteBank, LightingByNumberGoesThroughTheRelights) {
  PaletteBankClass::LightPalette(0, LightColor{0.5f, 1, 1});
  ASSERT_NE(PaletteBankClass::Get(0)->Handle(), nullptr);
  // Entry 200 is 0xFF0000C8; half the red light takes 200 to 100, which is 0x64.
  EXPECT_EQ(PaletteBankClass::Get(0)->Handle()->DevicePalette()->Entries()[200], 0xFF000064u);
  PaletteBankClass::LightPaletteWithAlpha(1, LightColor{1, 1, 1});
  EXPECT_EQ(PaletteBankClass::Get(1)->Handle()->DevicePalette()->Entries()[5], 0x26000500u);
  PaletteBankClass::LightPaletteWithLights(1, LightColor{1, 1, 1});
  // The alpha is back at 0x80 after the 0x26 above, so a relight starts from the stored entries
  // and not from the last lit ones.
  EXPECT_EQ(PaletteBankClass::Get(1)->Handle()->DevicePalette()->Entries()[5], 0x80000500u);
  PaletteBankClass::LightPalette(2, LightColor{});  // no such palette: nothing
  PaletteBankClass::LightPalette(-1, LightColor{});
}

TEST_F(PaletteBank, ReleasingDevicePalettesSparesThoseTexturesStillHold) {
  PaletteBankClass::LightPalette(0, LightColor{});
  PaletteBankClass::LightPalette(1, LightColor{});
  // With a count of 2 the palette is held by more than the bank, and that is what keeps its device
  // palette below.
  PaletteBankClass::Get(1)->AddRef();  // a texture's reference
  PaletteBankClass::ReleaseDevicePalettes();
  EXPECT_EQ(PaletteBankClass::Get(0)->Handle(), nullptr);
  EXPECT_EQ(PaletteBankClass::Get(0)->RefCount(), 1);
  EXPECT_NE(PaletteBankClass::Get(1)->Handle(), nullptr);
  EXPECT_EQ(PaletteBankClass::Get(1)->RefCount(), 2);
  // Gives back the reference taken above, so that the bank's own is the last one at teardown.
  PaletteBankClass::Get(1)->Release();
}

TEST_F(PaletteBank, ASectionTheHeaderCannotHoldEndsTheProgram) {
  std::vector<uint8_t> bytes = PaletteBankClass::EncodeBank({std::vector<uint32_t>(256)});
  // 1036 bytes become 1028: the count of 1 is still readable, but fewer than the 1032 bytes of a
  // palette follow it.
  bytes.resize(bytes.size() - 8);
  // The statement runs in a child process, so the exit does not end the test program.
  EXPECT_EXIT(
      {
        platform::ByteReader in(bytes.data(), bytes.size());
        PaletteBankClass::ReadBank(in);
      },
      testing::ExitedWithCode(255), "Reading object palette bank:  a count of 1 is more than the header holds");
}

}  // namespace

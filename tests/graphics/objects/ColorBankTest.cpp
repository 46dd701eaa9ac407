// The colour bank: its four tables read from the header section, relit and switched.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "graphics/objects/ColorBank.h"

namespace {

// Feeds encoded colour sections to the bank's static functions and checks the tables that come
// out: stored, lit, green unlit and green lit. Read encodes the colours, decodes them again and
// fills the bank; SetLight then works out the lit tables anew and SetColorMode picks the table
// Current returns. The bank is static and outlives a test, so TearDown empties it before the next
// one.
class ColorBank : public testing::Test {
 protected:
  void Read(const std::vector<BankColor>& colors, int litCount) {
    bytes_ = ColorBankClass::EncodeBank(colors, litCount);
    platform::ByteReader in(bytes_.data(), bytes_.size());
    ColorBankClass::ReadBank(in);
    // The reader has to stop exactly at the section's end, since the next section of a header
    // starts there.
    EXPECT_EQ(in.Left(), 0u);
  }
  void TearDown() override { ColorBankClass::Cleanup(); }
  std::vector<uint8_t> bytes_;
};

const std::vector<BankColor> kColors = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.8f, 0.6f, 0.4f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.5f}};

TEST_F(ColorBank, TheFirstLitColoursFollowTheLight) {
  Read(kColors, 2);
  EXPECT_EQ(ColorBankClass::ColorCount(), 3);
  EXPECT_EQ(ColorBankClass::LitColorCount(), 2);
  ColorBankClass::SetLight(0.5f, 0.5f, 0.5f);
  const BankColor& lit = ColorBankClass::Lit()[1];
  // Each channel is the stored one times its light: 0.8, 0.6 and 0.4 at half light give 0.4, 0.3
  // and 0.2, while alpha stays 1.
  EXPECT_FLOAT_EQ(lit.r, 0.4f);
  EXPECT_FLOAT_EQ(lit.g, 0.3f);
  EXPECT_FLOAT_EQ(lit.b, 0.2f);
  EXPECT_FLOAT_EQ(lit.a, 1.0f);
  EXPECT_FLOAT_EQ(ColorBankClass::LitGreen()[1].g, 0.3f);
  EXPECT_EQ(ColorBankClass::Lit()[2], kColors[2]) << "past the lit-colour count";
  // A green entry keeps just the green and alpha of its colour; index 2 is past the lit count of
  // 2, so its 0.5 is not halved.
  EXPECT_EQ(ColorBankClass::LitGreen()[2], (BankColor{0, 0.5f, 0, 0.5f}));
  EXPECT_EQ(ColorBankClass::UnlitGreen()[1], (BankColor{0, 0.6f, 0, 1.0f}));
  EXPECT_EQ(ColorBankClass::Stored()[1], kColors[1]) << "the stored colours never change";
}

TEST_F(ColorBank, ModesChooseTheTableAndABadOneIsLogged) {
  Read(kColors, 3);
  const struct {
    int mode;
    const BankColor* table;
  } cases[] = {{0, ColorBankClass::Lit()}, {1, ColorBankClass::Stored()}, {2, ColorBankClass::LitGreen()},
               {3, ColorBankClass::UnlitGreen()}};
  for (const auto& c : cases) {
    ColorBankClass::SetColorMode(c.mode);
    EXPECT_EQ(ColorBankClass::Current(), c.table) << c.mode;
  }
  LogCapture log;
  ColorBankClass::SetColorMode(4);
  EXPECT_EQ(log.Count("ColorBank on "), 1);
  EXPECT_EQ(log.Count("Bad color mode!"), 1);
  EXPECT_EQ(ColorBankClass::Current(), ColorBankClass::UnlitGreen()) << "as it was";
}

TEST_F(ColorBank, EachTableHas44SpareEntriesAfterTheColours) {
  Read(kColors, 1);
  // Subtracting the pointers counts entries, so one table begins right after the other's three
  // colours and spare entries.
  EXPECT_EQ(ColorBankClass::Lit() - ColorBankClass::Stored(), 3 + ColorBankClass::kSpareColors);
  EXPECT_EQ(ColorBankClass::LitGreen() - ColorBankClass::UnlitGreen(), 3 + ColorBankClass::kSpareColors);
  ColorBankClass::Stored()[3 + 43] = BankColor{1, 1, 1, 1};  // the last spare entry exists
}

TEST_F(ColorBank, ALitCountBeyondTheColoursIsHeldToThem) {
  Read(kColors, 1000);
  EXPECT_EQ(ColorBankClass::LitColorCount(), 3);
  ColorBankClass::SetLight(0, 0, 0);
  EXPECT_EQ(ColorBankClass::Lit()[3], BankColor{}) << "the spare entries are not lit";
}

TEST_F(ColorBank, ASectionTheHeaderCannotHoldEndsTheProgram) {
  std::vector<uint8_t> bytes = ColorBankClass::EncodeBank(kColors, 2);
  // One byte less leaves 47 for three colours of 16 bytes each, though the count still says 3.
  bytes.resize(bytes.size() - 1);
  EXPECT_EXIT(
      {
        platform::ByteReader in(bytes.data(), bytes.size());
        ColorBankClass::ReadBank(in);
      },
      testing::ExitedWithCode(255), "Reading object color bank:  the colour count is more than the header holds");
  // Two bytes cannot fill even the first four-byte count, which gives the other message.
  const std::vector<uint8_t> none = {3, 0};
  EXPECT_EXIT(
      {
        platform::ByteReader in(none.data(), none.size());
        ColorBankClass::ReadBank(in);
      },
      testing::ExitedWithCode(255), "Reading object color bank:  the header ends early");
}

TEST_F(ColorBank, CleanupEmptiesEverything) {
  Read(kColors, 2);
  ColorBankClass::Cleanup();
  EXPECT_EQ(ColorBankClass::ColorCount(), 0);
  EXPECT_EQ(ColorBankClass::LitColorCount(), 0);
  EXPECT_EQ(ColorBankClass::Current(), nullptr);
  // With the tables gone, a change of light must still return normally.
  ColorBankClass::SetLight(1, 1, 1);
}

}  // namespace

// The theater's ownership picture: an empty palette image of the size asked (refused beyond 256
// colours), painted from the campaign's ownership grid with the bottom row as grid row 0, enlarged
// by whole multiples for a larger client area; and the ordinal numbers the screens show.
#include "ui/screens/shared/TheaterPicture.h"

#include <gtest/gtest.h>

#include "campaign/Campaign.h"
#include "campaign/map/MapGrids.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ColorTables.h"
#include "ui/screens/shared/OrdinalText.h"
#include "ui/text/C_StringTable.h"

namespace {

// The tests create palette images, paint one from the campaign's ownership grid and enlarge
// another, comparing pixels and palette entries directly. Colours are checked through UI_RGBTo16,
// so the screen masks and colour tables are set up before each test. TheCampaign is shared by the
// whole program, and the fixture resets it after each test because painting reads its theater size
// and grid. The ordinal number test at the end stands apart and uses only a string table.
class TheaterPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UI_SetScreenMasks(0xF800, 0x07E0, 0x001F);
    UI_BuildColorTables();
  }
  void TearDown() override { TheCampaign.Reset(); }
};

TEST_F(TheaterPictureTest, AnEmptyImageHasItsSizeAndPaletteAndRefusesTooManyColours) {
  // A pixel is a one-byte palette index, so 256 colours is the most it can address and 257 is
  // refused. A width or height of zero is refused too.
  const struct {
    int32_t w, h, colours;
    bool made;
  } cases[] = {{21, 21, 16, true}, {1, 1, 256, true}, {7, 3, 257, false}, {0, 5, 16, false}, {5, 0, 16, false}};
  for (const auto& c : cases) {
    const std::unique_ptr<MenuImage> image = CreateEmptyImage(1, c.w, c.h, c.colours);
    ASSERT_EQ(image != nullptr, c.made) << c.w << "x" << c.h << " " << c.colours;
    // A refused image is a null pointer, so the checks below apply only to images that were made.
    if (image == nullptr) continue;
    EXPECT_EQ(image->Width(), c.w);
    EXPECT_EQ(image->Height(), c.h);
    EXPECT_EQ(image->image->GetKind(), ResKind::kImage);
    EXPECT_TRUE(image->image->GetRecord()->IsPaletteImage());
    EXPECT_EQ(image->image->GetRecord()->paletteCount, static_cast<uint32_t>(c.colours));
    ASSERT_NE(image->Pixels(), nullptr);
    ASSERT_NE(image->Palette(), nullptr);
    for (int32_t i = 0; i < c.w * c.h; ++i) EXPECT_EQ(image->Pixels()[i], 0);
    EXPECT_EQ(image->file->GetTransparentColor(), UI_RGBTo16(0xFF00FF));
  }
}

// Each pixel shows its block's owner; the picture's bottom row is the grid's first row.
TEST_F(TheaterPictureTest, PaintingShowsTheOwnersWithTheBottomRowFirst) {
  TheCampaign.TheaterSizeX = 24;
  TheCampaign.TheaterSizeY = 12;
  // Blocks 4 x 2: row 0 owned by 1, 2, 3, 4; row 1 by 5, 6, 7, 15 (no owner).
  TheCampaign.OwnershipGrid = {0x21, 0x43, 0x65, 0xF7};
  // A byte holds two blocks with the first in its low half, so 0x21 means owner 1 and then owner
  // 2, and eight blocks fill four bytes.
  TheCampaign.MapGridBytes = 4;
  const std::unique_ptr<MenuImage> picture = CreateEmptyImage(1, 4, 2, 16);
  ASSERT_NE(picture, nullptr);
  PaintTheaterPicture(*picture);
  // The grid's row 0 comes last here, because pixel rows count from the top and grid rows from the
  // bottom.
  const uint8_t expected[2][4] = {{5, 6, 7, 15}, {1, 2, 3, 4}};  // rows from the top
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(picture->Pixels()[y * 4 + x], expected[y][x]) << x << "," << y;
  }
  // Entry 0 stays 0, while entries 1 to 7 hold the owners' colours.
  EXPECT_EQ(picture->Palette()[0], 0);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(picture->Palette()[i], UI_RGBTo16(TheaterPictureColour(i))) << i;
}

TEST_F(TheaterPictureTest, ALargerAreaTakesTheLargestWholeMultipleAllowed) {
  const std::unique_ptr<MenuImage> picture = CreateEmptyImage(1, 3, 2, 16);
  ASSERT_NE(picture, nullptr);
  // Six different values let the check below tell which source pixel each enlarged one came from.
  for (int i = 0; i < 6; ++i) picture->Pixels()[i] = static_cast<uint8_t>(i + 1);
  std::unique_ptr<MenuImage> larger;
  const struct {
    int32_t areaW, areaH;
    int largest, multiple;
  } cases[] = {{2, 2, 3, 1}, {9, 100, 3, 3}, {100, 5, 3, 2}, {100, 100, 3, 3}, {100, 100, 1, 1}};
  for (const auto& c : cases) {
    // The multiple is the smallest of the whole multiples that fit across, those that fit down,
    // and the limit, but at least 1. For an area of 100 by 5, the height allows 5 / 2 = 2. An area
    // of 2 by 2 is smaller than the picture and still gives 1.
    C_ResEntry* chosen = ChooseMapPicture(*picture, larger, c.areaW, c.areaH, c.largest);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetW(), 3 * c.multiple) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(chosen->GetH(), 2 * c.multiple) << c.areaW << "x" << c.areaH;
    if (c.multiple == 1) {
      // At multiple 1 the original entry itself is returned, not a copy.
      EXPECT_EQ(chosen, picture->image);
      continue;
    }
    const uint8_t* pixels = chosen->GetPixels();
    const int w = 3 * c.multiple;
    for (int y = 0; y < 2 * c.multiple; ++y) {
      // Each source pixel becomes a square block. At multiple 2, the pixel at x 4, y 3 comes from
      // column 2 of row 1, which holds 1 * 3 + 2 + 1 = 6.
      for (int x = 0; x < w; ++x) EXPECT_EQ(pixels[y * w + x], (y / c.multiple) * 3 + x / c.multiple + 1);
    }
  }
}

TEST(OrdinalText, TheSuffixFollowsTheLastDigitsAndTheTeensTakeTheFirst) {
  C_StringTable strings;
  strings.Setup(2000);
  const char* const suffixes[] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th"};
  // Strings 162 to 171 hold the suffixes for the last digits 0 to 9.
  for (int i = 0; i < 10; ++i) strings.SetString(162 + i, suffixes[i]);
  gStringTable = &strings;
  // For 11, 12, 13 and 111 the last two digits decide, and they take the suffix of digit 0. 21 and
  // 102 go by their last digit again, and -1 is treated like 1 with its sign kept.
  const struct {
    long number;
    const char* text;
  } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
               {21, "21st"}, {102, "102nd"}, {111, "111th"}, {0, "0th"}, {-1, "-1st"}};
  for (const auto& c : cases) EXPECT_EQ(OrdinalText(c.number), c.text) << c.number;
  // Cleared while the local table still exists; the next check then needs it to be null, and only
  // the plain digits remain.
  gStringTable = nullptr;
  EXPECT_EQ(OrdinalText(7), "7") << "no suffix without the string table";
  strings.Cleanup();
}

}  // namespace

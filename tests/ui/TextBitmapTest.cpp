// The text and bitmap controls: set-up before colours, fixed widths, word wrap, texts given at
// run time and released, background images, scrolling out of the client area; images by ID,
// missing ones, and translucent weights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "TestFont.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/O_Output.h"

namespace {

// The values are passed to C_Text::ApplyKeyword as keyword numbers counted from 1, so reordering
// the names would send other keywords.
enum TextKeyword : int16_t { kSetup = 1, kFgColor, kBgColor, kBgImage, kSetText, kFixedWidth };

// Each test gets its own font, string and image lists, reached by the controls through the
// globals. The window is declared last and so destroyed first, while those lists still exist,
// though TearDown has already cleared the globals.
class Controls : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(100);
    strings.SetString(3, "From the table");
    gStringTable = &strings;
    images.Setup();
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    // 0x001F is full blue in the file's 15-bit colour. The tests rely on the 16 x 8 size and on
    // image ID 20.
    art.Write("blue.tga", EncodeTargaFile(16, 8, std::vector<uint16_t>(16 * 8, 0x001F), false));
    images.LoadFile(20, art.Path("blue.tga").c_str(), 0, 0, false);
  }
  void TearDown() override {
    gFontList = nullptr;
    gStringTable = nullptr;
    gImageList = nullptr;
  }

  ArtFolder art;
  C_FontList fonts;
  C_StringTable strings;
  C_ImageList images;
  ListedWindow window{200, 100};
};

// Red and blue have 5 bits and green has 6, so Pixel(31, 0, 0) is 0xF800 and Pixel(0, 0, 31) is
// 0x001F.
constexpr uint16_t Pixel(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }

}  // namespace

TEST_F(Controls, ATextNeedsItsSetupBeforeColoursAndTexts) {
  C_Text text;
  // Before the setup keyword there is no output object to hold a colour or a text, so both
  // keywords must pass without effect and leave the control not ready.
  text.ApplyKeyword(kFgColor, KeywordValues{255, 0, 0}.values, nullptr, nullptr);
  text.ApplyKeyword(kSetText, KeywordValues{3}.values, nullptr, nullptr);
  EXPECT_EQ(text.GetTextOutput(), nullptr);
  EXPECT_EQ(text.GetReady(), 0);
  text.ApplyKeyword(kSetup, KeywordValues{44, C_TYPE_NORMAL}.values, nullptr, nullptr);
  EXPECT_EQ(text.GetID(), 44);
  EXPECT_EQ(text.GetFlags(), C_Text::kDefaultFlags);
  text.ApplyKeyword(kFgColor, KeywordValues{255, 128, 1}.values, nullptr, nullptr);
  text.ApplyKeyword(kBgColor, KeywordValues{1, 2, 3}.values, nullptr, nullptr);
  // The keyword gives red, green, blue, while the colour is kept as 0x00BBGGRR: 255, 128, 1
  // becomes 0x0180FF.
  EXPECT_EQ(text.GetTextOutput()->GetFgColor(), 0x0180FFu);
  EXPECT_EQ(text.GetTextOutput()->GetBgColor(), 0x030201u);
  text.ApplyKeyword(kSetText, KeywordValues{3}.values, nullptr, nullptr);
  EXPECT_STREQ(text.GetText(), "From the table");
  // Comparing the pointers, not the characters, is what shows that no copy was made.
  EXPECT_EQ(text.GetText(), strings.GetString(3)) << "a text by ID is the table's, not a copy";
  EXPECT_EQ(text.GetReady(), 1);
  // The text has 14 characters, each advancing 10, and the width adds 1: 141.
  EXPECT_EQ(text.GetW(), 1 + 14 * 10);
  EXPECT_EQ(text.GetH(), kTestFontHeight);
}

TEST_F(Controls, AFixedWidthKeepsAtMostItsCharacters) {
  C_Text text;
  text.Setup(1, C_TYPE_NORMAL);
  text.ApplyKeyword(kFixedWidth, KeywordValues{10}.values, nullptr, nullptr);
  EXPECT_NE(text.GetFlags() & C_BIT_FIXEDSIZE, 0u);
  // The stored width is one more than the keyword's 10, yet the text keeps 10 characters.
  EXPECT_EQ(text.GetFixedWidth(), 11);
  std::string longer = "ABCDEFGHIJKLMNOP";
  text.SetText(longer.c_str());
  // Changing the caller's string after the call would show through if the control had kept the
  // pointer.
  longer[0] = 'X';
  EXPECT_STREQ(text.GetText(), "ABCDEFGHIJ") << "copied into the output's own buffer";
  text.SetTextID(3);
  // A text by ID is cut to the fixed width as well, so here it cannot be the table's own string.
  EXPECT_STREQ(text.GetText(), "From the t");
  // kIdMask is what FindString answers when the table holds no such text.
  EXPECT_EQ(strings.FindString("ABCDEFGHIJKLMNOP"), C_StringTable::kIdMask) << "nothing was stored";
}

TEST_F(Controls, AWrappedTextKeepsItsWidthAndTakesTheLinesHeight) {
  auto* text = new C_Text();
  text->Setup(5, C_TYPE_NORMAL);
  text->SetFlagBitOn(C_BIT_WORDWRAP);
  text->SetW(100);
  window.window->AddControl(text);
  // The wrap flag and the width are set before the text, as the lines are broken to them. "AAAA
  // BBBB" takes 91 of the 100, and adding " CCCC" would take 141, so the third word starts a
  // second line.
  text->SetText("AAAA BBBB CCCC");
  EXPECT_EQ(text->GetW(), 100);
  EXPECT_EQ(text->GetH(), 2 * kTestFontHeight);
  EXPECT_EQ(text->GetTextOutput()->GetLineCount(), 2);
  text->SetFlagBitOff(C_BIT_WORDWRAP);
  // The same text is given again so that the size is worked out without the wrap flag.
  text->SetText("AAAA BBBB CCCC");
  EXPECT_EQ(text->GetW(), 141) << "unwrapped, it takes the text's width";
  EXPECT_EQ(text->GetH(), kTestFontHeight);
}

TEST_F(Controls, TextsGivenAtRunTimeAreReleasedWhenReplaced) {
  auto* text = new C_Text();
  text->Setup(6, C_TYPE_NORMAL);
  window.window->AddControl(text);
  std::string given = "Flight 1";
  text->SetText(given.c_str());
  given[0] = 'X';
  EXPECT_STREQ(text->GetText(), "Flight 1") << "a copy in the string table";
  // An equal text is added by another owner before the loop, whose first pass sets "Flight 2" and
  // whose second replaces it. Releasing the control's text must not take the shared one with it.
  const int32_t shared = strings.AddString("Flight 2");
  for (int i = 2; i < 50; ++i) text->SetText(("Flight " + std::to_string(i)).c_str());
  EXPECT_STREQ(text->GetText(), "Flight 49");
  EXPECT_EQ(strings.FindString("Flight 1"), C_StringTable::kIdMask);
  EXPECT_EQ(strings.FindString("Flight 30"), C_StringTable::kIdMask);
  EXPECT_STREQ(strings.GetString(shared), "Flight 2") << "another's equal text stays";
  // Changing to a table text also releases the last text given at run time.
  text->SetTextID(3);
  EXPECT_EQ(strings.FindString("Flight 49"), C_StringTable::kIdMask);
  text->SetText("Last");
  window.window->RemoveControl(6);
  EXPECT_EQ(strings.FindString("Last"), C_StringTable::kIdMask) << "released with the control";
}

TEST_F(Controls, ATextDrawsItsBackgroundImageAndIsSkippedWhenScrolledOut) {
  // Client area 1 starts at y 50, so the text at (10, 0) in it is drawn at (10, 50) on the
  // surface.
  window.window->SetClientArea(0, 50, 200, 50, 1);
  auto* text = new C_Text();
  text->Setup(7, C_TYPE_NORMAL);
  text->SetClient(1);
  text->SetXY(10, 0);
  text->ApplyKeyword(kBgImage, KeywordValues{20, -2, 1}.values, nullptr, nullptr);
  text->SetFGColor(0xFFFFFF);
  window.window->AddControl(text);
  text->SetText("A");
  EXPECT_NE(text->GetFlags() & C_BIT_USEBGIMAGE, 0u);
  const platform::Rect clip{0, 0, 200, 100};
  const auto draw = [&] {
    // Every draw gets a blank surface, so pixels left by an earlier scroll position cannot satisfy
    // a check.
    MemorySurface surface(200, 100, 0);
    text->Draw(surface.get(), &clip);
    return surface;
  };
  MemorySurface shown = draw();
  // The anchor is the text's place plus the keyword's offsets: 10 - 2 = 8 and 50 + 1 = 51.
  EXPECT_EQ(shown.At(8, 51), Pixel(0, 0, 31)) << "the background image at its anchor";
  EXPECT_EQ(shown.At(10, 50), UI_RGBTo16(0xFFFFFF)) << "the text over it";
  window.window->SetClientScrollY(-46, 1);  // the text's bottom row at 52: still in the area
  EXPECT_EQ(draw().At(10, 50), UI_RGBTo16(0xFFFFFF));
  window.window->SetClientScrollY(60, 1);
  // Count includes the 3 padding pixels of each of the 100 rows, so an untouched surface has
  // 20,300 zeros.
  EXPECT_EQ(draw().Count(0), 200 * 100 + 3 * 100) << "scrolled out above its area: nothing";
}

TEST_F(Controls, ABitmapTakesItsImagesSize) {
  auto* bitmap = new C_Bitmap();
  bitmap->ApplyKeyword(1, KeywordValues{30, C_TYPE_NORMAL, 20}.values, nullptr, nullptr);
  bitmap->SetXY(5, 5);
  window.window->AddControl(bitmap);
  EXPECT_EQ(bitmap->GetFlags(), C_Bitmap::kDefaultFlags);
  EXPECT_EQ(bitmap->GetW(), 16);
  EXPECT_EQ(bitmap->GetH(), 8);
  const platform::Rect clip{0, 0, 200, 100};
  MemorySurface surface(200, 100, Pixel(31, 0, 0));
  bitmap->Draw(surface.get(), &clip);
  EXPECT_EQ(surface.At(5, 5), Pixel(0, 0, 31));
  // The image covers x 5 to 20, so 21 is the first column that keeps the red ground.
  EXPECT_EQ(surface.At(21, 5), Pixel(31, 0, 0));

  // Translucent at 30: 30 of the image and 70 of what lay under it.
  bitmap->SetFlagBitOn(C_BIT_TRANSLUCENT);
  bitmap->SetFlags(bitmap->GetFlags());
  bitmap->ApplyKeyword(3, KeywordValues{30}.values, nullptr, nullptr);
  MemorySurface under(200, 100, Pixel(31, 0, 0));
  bitmap->Draw(under.get(), &clip);
  // The weights are applied with integer division: red 31 * 70 / 100 gives 21 and blue 31 * 30 /
  // 100 gives 9.
  EXPECT_EQ(under.At(6, 6), Pixel(31 * 70 / 100, 0, 31 * 30 / 100));

  // No image has ID 777. The control must accept this without keeping the old picture drawable,
  // yet its size is not reset; a control that never had an image stays 0 x 0.
  bitmap->SetImageID(777);
  EXPECT_EQ(bitmap->GetReady(), 1) << "ready, with nothing to draw";
  EXPECT_EQ(bitmap->GetW(), 16) << "the earlier size stays";
  C_Bitmap fresh;
  fresh.Setup(31, C_TYPE_NORMAL, 777);
  EXPECT_EQ(fresh.GetReady(), 1);
  EXPECT_EQ(fresh.GetW(), 0);
  EXPECT_EQ(fresh.GetH(), 0);
  MemorySurface empty(200, 100, 0);
  fresh.Draw(empty.get(), &clip);
  EXPECT_EQ(empty.Count(0), 200 * 100 + 3 * 100);
  fresh.SetImage(nullptr);
  EXPECT_EQ(fresh.GetReady(), 1) << "a null handle changes nothing";
}

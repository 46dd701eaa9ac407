/*
 * Draws LCD pages in memory and compares them with pictures written as text, then checks the panel
 * with no display manager, the fitting of data entry lines and the timing of a scrolling text. A
 * test makes its items, hands them to a page or output, draws, and turns the surface into rows
 * with Picture. Pages made directly get their size and surface before anything is drawn. For
 * moving text, OnUpdate is given the time in milliseconds and the following Draw shows the result.
 */
#include "app/lcd/LcdPanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// The page as text: '#' for a white pixel, '.' for a black one.
std::vector<std::string> Picture(LcdSurface& surface) {
  const std::vector<uint8_t>& screen = surface.GetScreen();
  std::vector<std::string> rows;
  for (int y = 0; y < surface.Height(); ++y) {
    std::string row;
    // The pixels follow four leading bytes, one byte each, row after row. On a page 160 wide the
    // pixel at (10, 1) is byte 4 + 160 + 10 = 174. Values up to 128 count as black.
    for (int x = 0; x < surface.Width(); ++x) row += screen[4 + y * surface.Width() + x] > 128 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// A 160 x 43 page: a 4 x 3 checker bitmap at (1, 1); "HI" in the 5 x 7 font, inverted, in an opaque
// 22 x 9 box at (10, 1) whose logical origin is one pixel in and down.
constexpr const char* kFixture[] = {
    "................................................................................................................................................................",
    ".#.#......######################................................................................................................................................",
    "..#.#.....#.###.##...###########................................................................................................................................",
    ".#.#......#.###.###.############................................................................................................................................",
    "..........#.###.###.############................................................................................................................................",
    "..........#.....###.############................................................................................................................................",
    "..........#.###.###.############................................................................................................................................",
    "..........#.###.###.############................................................................................................................................",
    "..........#.###.##...###########................................................................................................................................",
    "..........######################................................................................................................................................",
    "................................................................................................................................................................",
};

TEST(LcdPanelTest, APageDrawsAsTheFixtureShows) {
  LcdPage page;
  page.SetSize(LcdSize{160, 43});
  page.CreateSurface();
  // The pixels run row by row: 1 0 1 0 is the top row, seen as "#.#." from column 1 of the page's
  // row 1.
  const LcdPicture checker{4, 3, {1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0}};
  auto bitmap = std::make_unique<LcdBitmap>();
  bitmap->SetBitmap(&checker);
  bitmap->SetSize(LcdSize{4, 3});
  bitmap->SetOrigin(1, 1);
  page.Add(std::move(bitmap));
  auto text = std::make_unique<LcdText>();
  text->SetText("HI");
  text->SetSize(LcdSize{22, 9});
  text->SetOrigin(10, 1);
  // The letters therefore start at column 11, row 2. Inverted, the box is white and the letters
  // are black, which leaves a white edge above and to the left of them.
  text->SetLogicalOrigin(1, 1);
  text->SetBackgroundMode(LcdBackground::opaque);
  text->SetInverted(true);
  page.Add(std::move(text));
  page.Draw();
  const std::vector<std::string> rows = Picture(*page.Surface());
  ASSERT_EQ(rows.size(), 43u);
  for (size_t y = 0; y < std::size(kFixture); ++y) EXPECT_EQ(rows[y], kFixture[y]) << "row " << y;
  // The fixture covers the first 11 rows; the other 32 must be black.
  for (size_t y = std::size(kFixture); y < rows.size(); ++y) EXPECT_EQ(rows[y], std::string(160, '.')) << "row " << y;
  const std::vector<uint8_t>& screen = page.Surface()->GetScreen();
  // Four leading bytes and 160 * 43 = 6880 pixels.
  ASSERT_EQ(screen.size(), 6884u);
  EXPECT_EQ(std::vector<uint8_t>(screen.begin(), screen.begin() + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(LcdPanelTest, WithoutAManagerThePanelStaysUnconnectedAndEveryCallReturns) {
  TempFolder home;
  LcdPanel panel(&home, "Calix", 160, 43);
  EXPECT_FALSE(panel.Connected());
  EXPECT_FALSE(LcdManagerInitialised());
  // A failed start leaves the manager uninitialised, so the two calls after it report
  // notInitialised.
  EXPECT_EQ(LcdManagerInit(), LcdError::noManager);
  EXPECT_EQ(LcdManagerOpen(nullptr), LcdError::notInitialised);
  EXPECT_EQ(LcdManagerUpdateBitmap(0, nullptr, 128), LcdError::notInitialised);
  char lines[5][26];
  // Fills all 26 characters of each line and leaves no terminating zero: the lines have a fixed
  // width.
  std::memset(lines, 'A', sizeof lines);
  EXPECT_EQ(panel.ShowDed(lines), 0u);
  EXPECT_EQ(panel.ShowLogo(), 0u);
  EXPECT_TRUE(panel.Logo()->IsVisible());
  // This item was never added to the panel's page, unlike Line(0) below, and so gets the special
  // result.
  LcdText stranger;
  EXPECT_EQ(panel.SetText(&stranger, "x"), LcdPanel::kNotOnPage);
  EXPECT_EQ(panel.SetText(panel.Line(0), "x"), 0u);
}

TEST(LcdPanelTest, AnOutputWithoutAnActivePageDrawsItsOwn) {
  // No size is set and no surface is created here; the output brings its own, 160 pixels wide.
  LcdOutput output;
  const LcdPicture white{2, 2, {1, 1, 1, 1}};
  auto bitmap = std::make_unique<LcdBitmap>();
  bitmap->SetBitmap(&white);
  bitmap->SetSize(LcdSize{2, 2});
  bitmap->SetOrigin(3, 4);
  output.Add(std::move(bitmap));
  output.Draw();
  const std::vector<std::string> rows = Picture(*output.Surface());
  // The 2 x 2 bitmap at (3, 4) covers columns 3 and 4 of rows 4 and 5, so row 6 is black again.
  EXPECT_EQ(rows[4].substr(0, 6), "...##.");
  EXPECT_EQ(rows[6], std::string(160, '.'));
}

struct DedCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> shown;
};

// Copies each text into a line of 26 blanks, cutting what is longer, and returns the lines after
// squeezing. There must be at least five texts, since all five rows are read.
std::vector<std::string> Squeezed(const std::vector<std::string>& lines) {
  char ded[5][26];
  for (int r = 0; r < 5; ++r) {
    std::memset(ded[r], ' ', 26);
    std::memcpy(ded[r], lines[r].data(), std::min<size_t>(26, lines[r].size()));
  }
  SqueezeDedLines(ded);
  std::vector<std::string> shown;
  // The length is given because the lines have no terminating zero.
  for (auto& line : ded) shown.emplace_back(line, 26);
  return shown;
}

TEST(LcdPanelTest, TheDataEntryLinesAreFittedToThePanel) {
  // Columns 2, 9 and 15 blank in every line, text to column 25: the text then ends in column 22,
  // and column 25 keeps its character as the columns move left.
  const std::string full = "AB" " " "CDEFGH" " " "IJKLM" " " "NOPQRSTUVW";
  // The 23 letters end in column 22. Each of the three moves to the left leaves the W in column 25
  // where it was, so columns 23 to 25 are all W.
  const std::string fitted = "ABCDEFGHIJKLMNOPQRSTUVW";
  // In the second case the text is short enough already, so its blank columns stay. The control
  // code is written as two literals because "\x01B" would be read as one longer escape.
  const std::vector<DedCase> cases = {
      {"three blank columns taken out", {full, full, full, full, full},
       std::vector<std::string>(5, fitted + "WWW")},
      {"lines that end by column 22 stay", {"UHF  242.00  STPT 1", "", " 1 2 3", "", "ALT 22000"},
       {"UHF  242.00  STPT 1       ", "                          ", " 1 2 3                    ",
        "                          ", "ALT 22000                 "}},
      {"control codes become blanks", {std::string("A\x01" "B"), "", "", "", ""},
       {"A B                       ", std::string(26, ' '), std::string(26, ' '), std::string(26, ' '),
        std::string(26, ' ')}},
  };
  for (const DedCase& c : cases) EXPECT_EQ(Squeezed(c.lines), c.shown) << c.name;
  // The waypoint page keeps its column 4.
  std::vector<std::string> waypoint = {"U" + std::string(24, 'x') + "y", "", "", "", "   3 C" + std::string(20, 'z')};
  // Columns 4 and 7 are now blank in all five lines, so both could be taken out.
  waypoint[0][4] = ' ';
  waypoint[0][7] = ' ';
  waypoint[4][7] = ' ';
  const std::vector<std::string> shown = Squeezed(waypoint);
  // Column 7 has gone, which brings an x into its place, but the blank in column 4 is still there.
  // Had that been removed too, the text would start "Uxxxx".
  EXPECT_EQ(shown[0].substr(0, 8), "Uxxx xxx");
  EXPECT_EQ(shown[0][25], 'y');
}

TEST(LcdPanelTest, AScrollingTextMovesAfterItsDelay) {
  LcdPage page;
  page.SetSize(LcdSize{60, 10});
  page.CreateSurface();
  auto owned = std::make_unique<LcdStreamingText>();
  // The page takes over the text below, so this pointer is kept to ask it about scrolling; it is
  // good for as long as the page holds the text.
  LcdStreamingText* text = owned.get();
  text->SetSize(LcdSize{60, 8});
  text->SetText("A LONG LINE THAT DOES NOT FIT");
  page.Add(std::move(owned));
  // The first update sets the starting time; the picture taken after it shows the text at rest.
  page.OnUpdate(0);
  page.Draw();
  const std::vector<std::string> before = Picture(*page.Surface());
  // By 2.5 s the delay is over and the text starts to move. The 14 pixels expected at 4500 are
  // counted from this update.
  page.OnUpdate(2500);
  page.Draw();
  EXPECT_TRUE(text->Scrolling());
  page.OnUpdate(4500);  // 2 s at 7 pixels a second: 14 pixels
  page.Draw();
  const std::vector<std::string> after = Picture(*page.Surface());
  // After a shift of 14 pixels, 60 - 14 = 46 columns of the old picture are still in view, now
  // starting at column 0.
  EXPECT_EQ(after[1].substr(0, 46), before[1].substr(14, 46));
}

}  // namespace

// The output primitive: its size and alignment, word wrap, refresh, drawing of every kind (text
// with its opaque range, shadow, underline and password mask; images, translucent images, scaled
// images through their maps, run-length animation frames, fills) and the edit box's services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ResourceFixture.h"
#include "TestFont.h"
#include "TestImage.h"
#include "ui/resources/C_AnimList.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/O_Output.h"

using platform::Rect;

namespace {

// Checks O_Output by its numbers and by its pixels. A test gives the output an owner, flags and a
// position, then a text, image, animation or fill; the size and real position follow from these,
// and Draw paints into a surface in memory. The owner stands at (20, 10) in a 400 x 200 window, so
// an output at (0, 0) starts at pixel (20, 10). Setting the content measures it at once, while
// flags, position or owner changed afterwards count after UpdateSize. Failures are looked for in
// the "gui" log.
constexpr uint16_t kGround = 0x1111;
constexpr uint32_t kWhite = 0xFFFFFF;
// Not 0xFFFF: green's lowest bit stays clear, as a colour is converted with five bits per channel.
// Image pixels are copied as they are and can be 0xFFFF.
constexpr uint16_t kInk = 0xFFDF;  // white in 5-6-5
constexpr int kHeight = kTestFontHeight;

// A font list with the test font as font 1, the program's while the test runs.
class Output : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    // The window takes the owner over through C_BIT_REMOVE; the pointer is kept just for the
    // tests' use.
    window.window->AddControl(owner = new BoxControl(1, 20, 10, 300, 40, 0, C_BIT_ENABLED | C_BIT_REMOVE));
    output.SetOwner(owner);
    output.SetFgColor(kWhite);
  }
  void TearDown() override { gFontList = nullptr; }

  // The whole window as the clip.
  void Draw(MemorySurface& surface) {
    const Rect clip{0, 0, 400, 200};
    output.Draw(surface.get(), &clip);
  }
  // One string per pixel row, with x1 and y1 left out: '.' is untouched ground, '#' is the white
  // ink and 'o' stands for any other colour, such as an opaque background.
  static std::vector<std::string> Picture(const MemorySurface& s, int x0, int x1, int y0, int y1) {
    std::vector<std::string> rows;
    for (int y = y0; y < y1; ++y) {
      std::string row;
      for (int x = x0; x < x1; ++x) row += s.At(x, y) == kGround ? '.' : s.At(x, y) == kInk ? '#' : 'o';
      rows.push_back(row);
    }
    return rows;
  }

  C_FontList fonts;
  ListedWindow window{400, 200};
  BoxControl* owner = nullptr;
  // Declared last, so it is destroyed first, while the owner it points to still exists.
  O_Output output;
};

// A control of the edit box's class, w wide.
class EditBoxLike : public BoxControl {
 public:
  // The class code is what makes an output treat its owner as an edit box, so a plain box with
  // that code will do.
  EditBoxLike(int32_t id, int32_t w) : BoxControl(id, 0, 0, w, 10, 0, C_BIT_ENABLED | C_BIT_REMOVE) { SetClassCode(C_CLASS_EDITBOX); }
};

std::vector<std::pair<int, int>> LinesOf(const O_Output& output) {
  std::vector<std::pair<int, int>> lines;
  for (const O_Output::Line& line : output.Lines()) lines.emplace_back(line.start, line.length);
  return lines;
}

}  // namespace

TEST_F(Output, WrappingCases) {
  struct Case {
    const char* name;
    std::string text;
    int16_t wrapWidth;
    std::vector<std::pair<int, int>> lines;  // start, length; none when not wrapped
    int w, h;
  };
  // A text of n characters is 10n + 1 pixels wide. At width 35 three characters (31) fit and four
  // (41) do not, which gives 3, 3, 3, 1. At the owner's 300 pixels 29 characters (291) fit and 30
  // (301) do not. A newline is counted as the first character of the line it begins, so "\nxyz"
  // has length 4.
  const std::vector<Case> cases = {
      {"50 pixels or less never wrap", "abcd", 5, {}, 41, kHeight},
      // Six characters are 61 pixels wide, seven 71: the line ends after the space that follows
      // the letters, the second space is skipped.
      {"words", "abc  def", 71, {{0, 4}, {5, 3}}, 41, 2 * kHeight},
      {"a word wider than the line is cut", "abcdefghij", 35, {{0, 3}, {3, 3}, {6, 3}, {9, 1}}, 31, 4 * kHeight},
      {"never fewer than one character", "abcdefgh", 5, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
       11, 8 * kHeight},
      {"a newline ends its line and begins the next", "abcdef\nxyz", 200, {{0, 6}, {6, 4}}, 61, 2 * kHeight},
      {"two newlines make a line of their own", "abcdef\n\nxyz", 200, {{0, 6}, {6, 1}, {7, 4}}, 61, 3 * kHeight},
      {"the whole text on one line", "abcdefgh", 200, {}, 81, kHeight},
      {"the owner's width when no wrap width is given", "abcdefghijklmnopqrstuvwxyzabcdefghij", 0,
       {{0, 29}, {29, 7}}, 291, 2 * kHeight},
  };
  for (const Case& c : cases) {
    // A new output per case, so no lines or flags are left over from the one before.
    O_Output o;
    o.SetOwner(owner);
    o.SetFlags(C_BIT_WORDWRAP);
    o.SetWordWrapWidth(c.wrapWidth);
    // The text comes last because setting it does the measuring and wrapping with the flags and
    // width given by then.
    o.SetText(c.text.c_str());
    EXPECT_EQ(LinesOf(o), c.lines) << c.name;
    EXPECT_EQ(o.GetW(), c.w) << c.name;
    EXPECT_EQ(o.GetH(), c.h) << c.name;
    for (size_t i = 0; i < o.Lines().size(); ++i) EXPECT_EQ(o.Lines()[i].y, static_cast<int>(i) * kHeight) << c.name;
  }
}

TEST_F(Output, AlignmentOfTextImagesAndFills) {
  struct Case {
    const char* name;
    uint32_t flags;
    int realX, realY;
  };
  // "abcd" is 41 x 6.
  const std::vector<Case> text = {
      {"left", 0, 100, 50},
      {"right", C_BIT_RIGHT, 59, 50},
      {"centred wins over right", C_BIT_HCENTER | C_BIT_RIGHT, 80, 50},
      {"centred down", C_BIT_VCENTER, 100, 47},
  };
  // The position is the anchor, not the left edge: right alignment gives 100 - 41 = 59, centring
  // 100 - 41 / 2 = 80 with the half cut to 20, and centring down 50 - 3 = 47.
  for (const Case& c : text) {
    output.SetFlags(c.flags);
    output.SetXY(100, 50);
    output.SetText("abcd");
    EXPECT_EQ(output.GetRealX(), c.realX) << c.name;
    EXPECT_EQ(output.GetRealY(), c.realY) << c.name;
  }
  TestImage image(10, 8, std::vector<uint16_t>(80, 0), false);
  image.Record().centerX = 3;
  image.Record().centerY = 2;
  output.SetFlags(C_BIT_HCENTER | C_BIT_VCENTER);
  output.SetImage(image.get());
  EXPECT_EQ(output.GetKind(), O_Output::kImage);
  // 100 - 3 and 50 - 2, from the record's centre point; half the size would give 95 and 46.
  EXPECT_EQ(output.GetRealX(), 97) << "an image centres on its centre point";
  EXPECT_EQ(output.GetRealY(), 48);
  output.SetFlags(C_BIT_RIGHT);
  // The image is already set, so the new flags need an explicit update: 100 - 10 = 90.
  output.UpdateSize();
  EXPECT_EQ(output.GetRealX(), 90);
  output.SetFlags(C_BIT_HCENTER);
  output.SetFill();
  output.SetWH(30, 4);
  output.UpdateSize();
  // A fill has no centre point and uses half its width: 100 - 15.
  EXPECT_EQ(output.GetRealX(), 85);
  EXPECT_TRUE(output.Ready());
}

TEST_F(Output, TextsAndTheirOwnBuffers) {
  LogCapture log("gui");
  const std::string caller = "borrowed";
  output.SetText(caller.c_str());
  // Compares addresses, not characters: the output points at the caller's string, which must
  // therefore stay alive while it is in use.
  EXPECT_EQ(output.GetText(), caller.c_str()) << "kept, not copied";
  EXPECT_EQ(output.GetW(), 81);
  output.SetText(nullptr);
  EXPECT_EQ(output.GetText(), caller.c_str()) << "a null text leaves a borrowed one";
  // From here on the output has a buffer of its own, 5 characters with the terminator. It starts
  // empty even though a text was borrowed before, and later texts are copied into it.
  output.SetFixedWidth(5);
  EXPECT_NE(log.Text().find("ERROR:Calling SetFixedWidth() when a string has already been assigned"), std::string::npos);
  EXPECT_NE(output.GetText(), caller.c_str());
  EXPECT_STREQ(output.GetText(), "");
  output.SetText("abcdefgh");
  EXPECT_STREQ(output.GetText(), "abcd") << "at most the fixed length less 1";
  output.SetText(nullptr);
  EXPECT_STREQ(output.GetText(), "") << "a null text clears the own buffer";
  // An empty text in the own buffer still counts as content; the output below, which has had no
  // text at all, is not ready.
  EXPECT_TRUE(output.Ready());
  O_Output empty;
  empty.SetOwner(owner);
  empty.SetText(nullptr);
  EXPECT_FALSE(empty.Ready());
  // The password mask: as wide as three "*", and three of them drawn.
  O_Output password;
  password.SetOwner(owner);
  password.SetFgColor(kWhite);
  password.SetFlags(O_Output::kPassword);
  password.SetText("abc");
  // The mask is measured star by star at 11 pixels each, giving 33, where the plain text "abc"
  // would be 31.
  EXPECT_EQ(password.GetW(), 3 * 11);
  MemorySurface surface(400, 200, kGround);
  const Rect clip{0, 0, 400, 200};
  password.Draw(surface.get(), &clip);
  EXPECT_EQ(surface.Count(kInk), 3 * 8) << "only the stars' one row each";
  // The star's single row is its third, so it shows at 10 + 2 = 12; when drawn, the stars advance
  // by 10 like other characters.
  EXPECT_EQ(Picture(surface, 20, 50, 12, 13), (std::vector<std::string>{"########..########..########.."}));
  // An edit box holds the text to its width.
  auto* box = new EditBoxLike(2, 30);
  window.window->AddControl(box);
  O_Output inBox;
  inBox.SetOwner(box);
  inBox.SetText("abcdefgh");
  // The eight characters would need 81 pixels; the box's 30 caps the width.
  EXPECT_EQ(inBox.GetW(), 30);
  inBox.SetOwner(owner);
  // A new owner alone does not measure the text again.
  inBox.UpdateSize();
  EXPECT_EQ(inBox.GetW(), 81) << "not an edit box";
}

TEST_F(Output, TextDrawing) {
  output.SetXY(1, 2);
  output.SetText("ab c");
  MemorySurface plain(400, 200, kGround);
  Draw(plain);
  // At owner (20, 10) + (1, 2): "a" 21..28, "b" 31..38, the space, "c" 51..58, rows 12..17.
  EXPECT_EQ(Picture(plain, 20, 60, 12, 13), (std::vector<std::string>{".########..########............########."}));
  EXPECT_EQ(plain.At(21, 17), kInk);
  EXPECT_EQ(plain.At(21, 18), kGround);

  // The opaque range: characters 1 and 2 in cells of the background colour.
  output.SetFlags(C_BIT_OPAQUE | C_BIT_USELINE);
  output.SetBgColor(0x0000FF);
  // The end is left out: 1 to 3 means characters 1 and 2.
  output.SetOpaqueRange(1, 3);
  output.UpdateSize();
  MemorySurface opaque(400, 200, kGround);
  Draw(opaque);
  // A cell is as wide as the advance of 10 pixels. The cell of "b" runs from 31 to 40, so two
  // background pixels follow its ink, and the space fills 41 to 50 entirely.
  EXPECT_EQ(Picture(opaque, 20, 60, 12, 13), (std::vector<std::string>{".########..########oooooooooooo########."}));
  // The underline runs along the font's last row as long as the text.
  EXPECT_EQ(Picture(opaque, 20, 62, 17, 18), (std::vector<std::string>{".########################################."}));

  // The shadow: black at +2, +2 and +1, +1 under the text, inside the output's rectangle
  // (21..31 x 12..17).
  output.SetFlags(O_Output::kShadow);
  output.SetText("a");
  MemorySurface shadow(400, 200, kGround);
  Draw(shadow);
  // The letter's ink spans x 21 to 28 from row 12. The copy at +2 reaches x 30 and starts at row
  // 14, while the copy at +1 reaches x 29 and starts at row 13. Each of the two black points is
  // thus touched by one copy alone, and (30, 13) by neither.
  EXPECT_EQ(shadow.At(30, 14), 0) << "+2, +2";
  EXPECT_EQ(shadow.At(29, 13), 0) << "+1, +1";
  EXPECT_EQ(shadow.At(30, 13), kGround);
  EXPECT_EQ(shadow.At(21, 12), kInk);
  // The copy at +2 would run down to row 19, but the output's rectangle ends with row 17.
  EXPECT_EQ(shadow.At(30, 18), kGround) << "cut at the output's rectangle";

  // Wrapped lines each at their own y; the opaque range counts in the whole text.
  O_Output wrapped;
  wrapped.SetOwner(owner);
  wrapped.SetFgColor(kWhite);
  wrapped.SetBgColor(0x0000FF);
  wrapped.SetFlags(C_BIT_WORDWRAP | C_BIT_OPAQUE);
  wrapped.SetWordWrapWidth(45);
  // Character 5 is the "e" that begins the second line. If the range were counted per line, it
  // would fall outside both.
  wrapped.SetOpaqueRange(5, 6);
  wrapped.SetText("abcd efgh");
  ASSERT_EQ(wrapped.GetLineCount(), 2);
  MemorySurface lines(400, 200, kGround);
  const Rect clip{0, 0, 400, 200};
  wrapped.Draw(lines.get(), &clip);
  EXPECT_EQ(Picture(lines, 20, 62, 10, 11), (std::vector<std::string>{"########..########..########..########...."}));
  // The second line starts at 10 + 6 = 16, and just the cell of "e" has the background after its
  // ink.
  EXPECT_EQ(Picture(lines, 20, 62, 16, 17), (std::vector<std::string>{"########oo########..########..########...."}));
}

TEST_F(Output, TheFirstDrawnCharacterIsTheOutputsOwn) {
  output.SetText("abcd");
  output.SetFirstChar(2);
  O_Output other;
  other.SetOwner(owner);
  other.SetFgColor(kWhite);
  other.SetXY(0, 20);
  other.SetText("abcd");
  MemorySurface surface(400, 200, kGround);
  // The scrolled output is drawn first on purpose: had it left its first character in the shared
  // font, the next output would come out cut.
  Draw(surface);
  const Rect clip{0, 0, 400, 200};
  other.Draw(surface.get(), &clip);
  EXPECT_EQ(Picture(surface, 20, 60, 10, 11), (std::vector<std::string>{"########..########......................"}))
      << "the scrolled output draws from its third character at its x";
  EXPECT_EQ(Picture(surface, 20, 60, 30, 31), (std::vector<std::string>{"########..########..########..########.."}))
      << "another output of the font is whole";
}

TEST_F(Output, TheEditBoxsTextServices) {
  output.SetText("abcd");
  struct Case {
    int x, y, index;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {4, 0, 0}, {5, 0, 1}, {24, 3, 2}, {35, 0, 4}, {200, 0, 4},
                                         {0, -1, 0}, {0, kHeight + 1, 4}}) {
    // The index goes to the nearest gap between characters: with cells of 10, x 4 gives 0, x 5
    // already gives 1, and x 35 gives 4. Points above the text give its start, points below or to
    // the right of it its end.
    EXPECT_EQ(output.GetCharIndex(c.x, c.y), c.index) << c.x << "," << c.y;
  }
  int32_t x = 0, y = 0;
  output.GetCharPos(2, &x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 0);
  // Wrapped: lines "abcd " and "efgh".
  O_Output wrapped;
  wrapped.SetOwner(owner);
  wrapped.SetFlags(C_BIT_WORDWRAP);
  wrapped.SetWordWrapWidth(45);
  wrapped.SetText("abcd efgh");
  // The space at index 4 still belongs to the first line, so the second starts at 5.
  EXPECT_EQ(wrapped.GetCharIndex(0, kHeight + 2), 5) << "the second line's start";
  EXPECT_EQ(wrapped.GetCharIndex(300, kHeight + 2), 9) << "its end";
  EXPECT_EQ(wrapped.GetCharIndex(0, 3 * kHeight), 9) << "below the last line";
  // Character 7 is the third of its line: (7 - 5) x 10 = 20.
  wrapped.GetCharPos(7, &x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, kHeight);

  LogCapture log("gui");
  output.SetXY(0, 0);
  output.UpdateSize();
  // The clip is in window coordinates: with the owner at x 20, 25 pixels remain. Two characters
  // need 21 and three would need 31.
  const Rect narrow{0, 0, 20 + 25, 100};
  EXPECT_EQ(output.FindScrollPosition(nullptr, &narrow), 2) << "two characters fit 25 pixels";
  // Refused for a wrapped text: the answer is 0 and both messages checked below are logged.
  EXPECT_EQ(wrapped.FindScrollPosition(nullptr, &narrow), 0);
  EXPECT_NE(log.Text().find("WORDWRAP illegally used on FindScrollPosition item"), std::string::npos);
  EXPECT_NE(log.Text().find("Bad usage of FindScrollPosition on non-text element"), std::string::npos);
}

TEST_F(Output, RefreshCoversTheLastAndTheCurrentRectangle) {
  output.SetXY(30, 5);
  output.SetText("ab");  // 21 x 6
  // Throws away what setting up has marked, so that what is pending afterwards comes from Refresh
  // alone.
  window.window->ClearUpdates();
  output.Refresh();
  // The first refresh reaches from the client area's origin (the last rectangle starts empty).
  EXPECT_EQ(window.Pending(), (std::vector<Rect>{{0, 0, 71, 21}}));
  EXPECT_EQ(output.GetLastRect(), (Rect{50, 15, 71, 21}));
  window.window->ClearUpdates();
  output.SetXY(40, 5);
  output.UpdateSize();
  output.Refresh();
  // The old place ends at 71 and the new one, from 60, ends at 81. Covering both repaints the
  // ground the text has left as well as the text.
  EXPECT_EQ(window.Pending(), (std::vector<Rect>{{50, 15, 81, 21}}));
  O_Output unready;
  unready.SetOwner(owner);
  window.window->ClearUpdates();
  unready.Refresh();
  EXPECT_TRUE(window.Pending().empty());
}

TEST_F(Output, ImagesPlainAndTranslucent) {
  TestImage image(4, 2, std::vector<uint16_t>(8, 0xFFFF), false);
  output.SetImage(image.get());
  output.SetXY(2, 3);
  output.UpdateSize();
  MemorySurface plain(400, 200, 0);
  Draw(plain);
  EXPECT_EQ(plain.Count(0xFFFF), 8);
  // 20 + 2 and 10 + 3, the owner's corner plus the output's own position.
  EXPECT_EQ(plain.At(22, 13), 0xFFFF);
  output.SetFlags(C_BIT_TRANSLUCENT);
  output.SetPercent(100);
  MemorySurface full(400, 200, 0);
  Draw(full);
  EXPECT_EQ(full.Count(0xFFFF), 8) << "100 percent draws as the plain blit";
  output.SetPercent(50);
  MemorySurface half(400, 200, 0);
  Draw(half);
  // Half of 31 is cut to 15 in each channel; green is handled as five bits shifted by 6. The
  // surface is black, so it adds nothing to the mix.
  EXPECT_EQ(half.At(22, 13), static_cast<uint16_t>(15 << 11 | 15 << 6 | 15));
  // Clipped by the clip rectangle.
  MemorySurface clipped(400, 200, 0);
  const Rect clip{23, 0, 400, 14};
  output.SetFlags(0);
  output.Draw(clipped.get(), &clip);
  // The image covers x 22 to 25 and y 13 to 14. The clip starts at x 23 and ends before y 14,
  // leaving 3 columns x 1 row.
  EXPECT_EQ(clipped.Count(0xFFFF), 3);

  LogCapture log("gui");
  output.SetImage(nullptr);
  // A failed SetImage also drops the image that was set before.
  EXPECT_FALSE(output.Ready());
  EXPECT_NE(log.Text().find("Image Pointer is NULL in O_Output::SetImage(image*) Control=(1)"), std::string::npos);
  output.SetImage(77);
  EXPECT_NE(log.Text().find("Image [77] Not found in O_Output::SetImage(ID) Control=(1)"), std::string::npos);
}

TEST_F(Output, ScaleMaps) {
  // An image of 8-bit indices with a palette, unlike the 16-bit ones above.
  TestImage image(4, 3, std::vector<uint8_t>(12, 0), {0}, false);
  output.SetScaledImage(image.get());
  EXPECT_FALSE(output.Ready()) << "not ready before a scale";
  output.SetScale(2000);
  // A map has one entry per drawn row or column, naming the source row or column to take. The
  // scale is in thousandths of a source pixel per drawn pixel: 2000 shrinks to about half, 500
  // enlarges to about double.
  EXPECT_EQ(std::vector<int32_t>(output.RowMap().begin(), output.RowMap().end()), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(std::vector<int32_t>(output.ColumnMap().begin(), output.ColumnMap().end()), (std::vector<int32_t>{0, 1, 3}));
  EXPECT_TRUE(output.Ready());
  // Right and bottom are included: columns 1 to 2 and rows 0 to 1, as the maps below show.
  output.SetViewRect({1, 0, 2, 1});
  output.SetScale(500);
  EXPECT_EQ(std::vector<int32_t>(output.RowMap().begin(), output.RowMap().end()), (std::vector<int32_t>{0, 0, 0, 1, 1}));
  EXPECT_EQ(std::vector<int32_t>(output.ColumnMap().begin(), output.ColumnMap().end()),
            (std::vector<int32_t>{1, 1, 1, 2, 2}));
  output.SetScale(0);
  EXPECT_FALSE(output.Ready()) << "scale 0 draws nothing";
  MemorySurface surface(400, 200, kGround);
  Draw(surface);
  // Counted by pitch and not by 400, so that padding at the end of the rows is covered too.
  EXPECT_EQ(surface.Count(kGround), surface.get()->pitch * 200);
}

TEST_F(Output, AScaledImageDrawsItsMapsIntoTheClip) {
  std::vector<uint8_t> indices;
  std::vector<uint16_t> colours;
  for (int i = 0; i < 16; ++i) {
    indices.push_back(static_cast<uint8_t>(i));
    // Every source pixel gets a colour of its own, 0x100 + 4 x row + column, so a drawn colour
    // tells where it was taken from.
    colours.push_back(static_cast<uint16_t>(0x100 + i));
  }
  TestImage image(4, 4, indices, colours, false);
  output.SetScaledImage(image.get());
  output.SetViewRect({0, 0, 3, 3});
  output.SetDestRect({20, 10, 0, 0});  // map entry 0 lands on the owner's corner
  output.SetScale(500);
  MemorySurface zoomed(400, 200, kGround);
  Draw(zoomed);
  // Entries 0, 0, 0, 1, 1, 2, 2, ... from (20, 10): (26, 13) shows source (2, 1).
  EXPECT_EQ(zoomed.At(20, 10), 0x100);
  // Across, entry 6 is column 2; down, entry 3 is row 1: 0x100 + 4 + 2.
  EXPECT_EQ(zoomed.At(26, 13), 0x100 + 4 + 2);
  EXPECT_EQ(zoomed.At(19, 10), kGround) << "the entries before the origin are not drawn";
  output.SetScale(2000);
  output.SetViewRect({2, 0, 3, 3});
  MemorySurface shrunk(400, 200, kGround);
  Draw(shrunk);
  // From the view's left (2 x 1000 / 2000 = entry 1): columns 1, 3.
  EXPECT_EQ(shrunk.At(20, 10), 0x101);
  // The second drawn column is entry 2, source column 3; the second drawn row is source row 1. The
  // map ends there, so x 22 stays ground.
  EXPECT_EQ(shrunk.At(21, 11), 0x100 + 4 + 3);
  EXPECT_EQ(shrunk.At(22, 10), kGround);
  const std::vector<uint16_t> tint(16, 0x7777);
  // The overlay's value picks the palette and the image's index picks the colour in it. The
  // overlay holds 1 throughout, so shades[1] is used and the fourteen null entries are not
  // reached.
  const uint16_t* shades[16] = {colours.data(), tint.data()};
  const std::vector<uint8_t> overlay(16, 1);
  MemorySurface tinted(400, 200, kGround);
  const Rect clip{0, 0, 400, 200};
  output.DrawScaledOverlay(tinted.get(), overlay.data(), shades, &clip);
  EXPECT_EQ(tinted.At(20, 10), 0x7777);
}

TEST_F(Output, RunLengthAnimationFrames) {
  // Frame 0: nothing; frame 1: 2 pixels, a run of 3, skip 1, next row, a run of 2, end.
  const std::vector<uint8_t> frame1 =
      JoinBytes({U16s({0x0002, 0xAAAA, 0xBBBB, 0x1003, 0xCCCC, 0x2001, 0x4001, 0x1002, 0xDDDD, 0x8000})});
  ANIM_RES anim;
  // Each frame's data follows its length in bytes: 2 for frame 0, a lone end mark, and the true
  // size for frame 1. The byte at offset 20 holds the coding, which is changed further down.
  anim.data = JoinBytes({std::vector<uint8_t>(8, 0), U32s({8, 2, 2}), U16s({1, 2}), U32s({0}), U32s({2}),
                         U16s({0x8000}), U32s({static_cast<uint32_t>(frame1.size())}), frame1});
  output.SetAnim(&anim);
  ASSERT_TRUE(output.Ready());
  EXPECT_EQ(output.GetW(), 8);
  output.SetFrame(1);
  MemorySurface surface(400, 200, kGround);
  Draw(surface);
  EXPECT_EQ(surface.At(20, 10), 0xAAAA);
  EXPECT_EQ(surface.At(21, 10), 0xBBBB);
  // Two copied pixels at 20 and 21, then the run from 22 to 24; the skip leaves 25 as it was.
  EXPECT_EQ(surface.At(24, 10), 0xCCCC);
  EXPECT_EQ(surface.At(25, 10), kGround) << "skipped";
  EXPECT_EQ(surface.At(21, 11), 0xDDDD);
  EXPECT_EQ(surface.At(22, 11), kGround);
  // Clipped: only the clip's columns and rows are written.
  MemorySurface clipped(400, 200, kGround);
  const Rect clip{21, 11, 400, 200};
  output.Draw(clipped.get(), &clip);
  EXPECT_EQ(clipped.At(21, 10), kGround);
  EXPECT_EQ(clipped.At(20, 11), kGround);
  // The run in the second row covers x 20 and 21; the clip starts at 21 and lets one pixel
  // through.
  EXPECT_EQ(clipped.At(21, 11), 0xDDDD);
  // A frame past the count, a raw animation, runs longer than their frame: nothing past the data.
  for (const auto& [frame, coding] : std::vector<std::pair<int16_t, uint16_t>>{{2, 1}, {1, 0}}) {
    // Changed inside the data the output already points at, so SetAnim need not be called again.
    anim.data[20] = static_cast<uint8_t>(coding);
    output.SetFrame(frame);
    MemorySurface none(400, 200, kGround);
    Draw(none);
    EXPECT_EQ(none.Count(kGround), none.get()->pitch * 200) << frame << " " << coding;
  }
  // The coding goes back to 1 first; otherwise the raw coding would stop the drawing and the cut
  // would prove nothing.
  anim.data[20] = 1;
  // The stored length still says 20 bytes while 14 are left. The first row's codes are intact, yet
  // not even they are drawn.
  anim.data.resize(anim.data.size() - 6);  // frame 1 is cut inside its run of 2
  output.SetFrame(1);
  MemorySurface cut(400, 200, kGround);
  Draw(cut);
  EXPECT_EQ(cut.Count(kGround), cut.get()->pitch * 200) << "a frame longer than the data is not drawn";
}

TEST_F(Output, FillsAndMissingAnimations) {
  output.SetFill();
  output.SetWH(5, 2);
  output.UpdateSize();
  MemorySurface surface(400, 200, kGround);
  Draw(surface);
  // 5 x 2 pixels in the foreground colour set by the fixture.
  EXPECT_EQ(surface.Count(kInk), 10);
  EXPECT_EQ(surface.At(20, 10), kInk);
  LogCapture log("gui");
  output.SetAnim(static_cast<ANIM_RES*>(nullptr));
  EXPECT_FALSE(output.Ready());
  // The number in the message is the ID of the owner, which tells which control the failure
  // belongs to.
  EXPECT_NE(log.Text().find("Anim Pointer is NULL in O_Output::SetAnim(image*) Control=(1)"), std::string::npos);
}

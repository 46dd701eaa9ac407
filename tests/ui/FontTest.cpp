// Font files and their glyphs: a small font written by hand, its widths and its three ways of
// drawing, the checks of the file and its round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugCapture.h"
#include "LogCapture.h"
#include "ResourceFixture.h"
#include "ui/text/C_Font.h"

using platform::Rect;

namespace {

// Picture tells pixels apart by these exact values, so the three must differ. Glyphs gives the
// shapes, FontFile turns them into the bytes of a font file, and HandFont decodes those bytes for
// the drawing and width tests.
constexpr uint16_t kInk = 0xFFFF, kPaper = 0x2222, kGround = 0x1111;

// A glyph moves the pen by before + width + after: 4 for A, 4 for B (-1 + 3 + 2), 1 for C, 10 for
// D and 3 for E. The pixels start at the pen plus before, so a negative value reaches back over
// the previous character.
struct Glyph {
  uint8_t width;
  int8_t before, after;
  std::vector<uint8_t> rows;  // height rows of one byte
};

// "A".."E", 3 rows high, 1 byte a row:
//   A  width 2, +1, +1   X.   B  width 3, -1, +2  XXX   C  width 1, 0, 0  X   D  width 8, 1, 1   E  width 0, 0, 3
//                        .X                       X.X                    .                               (a space)
//                        XX                       XXX                    X
std::vector<Glyph> Glyphs() {
  // The lowest bit is the leftmost pixel: 0b01 shows as "X.". E has no pixels but still carries
  // three rows, since every glyph takes the same room in the bitmap.
  return {{2, 1, 1, {0b01, 0b10, 0b11}},
          {3, -1, 2, {0b111, 0b101, 0b111}},
          {1, 0, 0, {1, 0, 1}},
          {8, 1, 1, {0xFF, 0x81, 0xFF}},
          {0, 0, 3, {0, 0, 0}}};
}

// The defaults describe a file that agrees with itself: 5 metrics for A to E, and 5 glyphs x 3
// rows x 1 byte = 15 bitmap bytes. The metric count, bitmap size and row size change only the
// header, so a test can make it contradict the data that follows.
std::vector<uint8_t> FontFile(const std::vector<Glyph>& glyphs, int32_t metricCount = 5, int32_t bitmapSize = 15,
                              int32_t bytesPerRow = 1, int32_t kerning = 0, size_t cut = 0) {
  // The header takes 56 bytes: the name 32, the height 4, the first and last character 2 each,
  // then four 4-byte numbers.
  std::vector<uint8_t> file = JoinBytes({Name32("Hand"), U32s({3}), U16s({'A', 'E'}),
                                         U32s({static_cast<uint32_t>(bytesPerRow), static_cast<uint32_t>(metricCount),
                                               static_cast<uint32_t>(kerning), static_cast<uint32_t>(bitmapSize)})});
  for (const Glyph& g : glyphs) {
    file.insert(file.end(), {0, g.width, static_cast<uint8_t>(g.before), static_cast<uint8_t>(g.after)});
  }
  // A pair is 6 bytes, and its amount 0xFFFF reads back as -1.
  for (int32_t k = 0; k < kerning; ++k) file = JoinBytes({file, U16s({'A', 'B', 0xFFFF})});
  for (const Glyph& g : glyphs) file.insert(file.end(), g.rows.begin(), g.rows.end());
  // Bytes are cut from the end only after the header is written, so it still promises the full
  // length.
  file.erase(file.end() - static_cast<ptrdiff_t>(cut), file.end());
  return file;
}

C_Font HandFont() {
  C_Font font;
  const std::vector<uint8_t> bytes = FontFile(Glyphs());
  // ASSERT cannot be used here, because it returns without a value and this function has to return
  // a font.
  EXPECT_TRUE(font.Decode(bytes.data(), bytes.size(), "hand"));
  return font;
}

// The rows of a surface from x0 on, '#' for ink, '.' for the ground, 'o' for paper.
std::vector<std::string> Picture(const MemorySurface& s, int x0, int x1, int y0, int y1) {
  std::vector<std::string> rows;
  for (int y = y0; y < y1; ++y) {
    std::string row;
    // Whatever is neither ink nor paper shows as '.', so a stray colour would look like ground.
    for (int x = x0; x < x1; ++x) row += s.At(x, y) == kInk ? '#' : s.At(x, y) == kPaper ? 'o' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(Font, Widths) {
  const C_Font font = HandFont();
  EXPECT_EQ(font.GetHeight(), 3);
  EXPECT_EQ(font.StrWidth(nullptr), 0);
  // The width is 1 plus the advances, so even an empty string measures 1, whereas a null one
  // measures 0.
  EXPECT_EQ(font.StrWidth(""), 1);
  EXPECT_EQ(font.StrWidth("xyz"), 1) << "characters outside the font add nothing";
  EXPECT_EQ(font.StrWidth("AB"), 1 + 4 + 4);
  EXPECT_EQ(font.StrWidth("AxE"), 1 + 4 + 3);
  EXPECT_EQ(font.StrNWidth("ABCD", 0), 1);
  EXPECT_EQ(font.StrNWidth("ABCD", 2), 9);
  EXPECT_EQ(font.StrNWidth("AB", 10), 9) << "stops at the end";
  EXPECT_EQ(font.StrNWidth(nullptr, 3), 0);
  ASSERT_NE(font.GetChar('B'), nullptr);
  EXPECT_EQ(font.GetChar('B')->before, -1);
  // F and @ are the neighbours of the range A to E, one past each end.
  EXPECT_EQ(font.GetChar('F'), nullptr);
  EXPECT_EQ(font.GetChar('@'), nullptr);
}

TEST(Font, SkipToFit) {
  // Five characters of advance 10 ("D").
  const C_Font font = HandFont();
  // The result is the number of leading characters to leave out. All five measure 51; a box 31
  // wide has room for three (3 x 10 + 1), so two are skipped. At 50, one pixel short, one has to
  // go.
  EXPECT_EQ(font.SkipToFit("DDDDD", {0, 0, 31, 10}), 2);
  EXPECT_EQ(font.SkipToFit("DDDDD", {0, 0, 51, 10}), 0) << "a text that fits";
  EXPECT_EQ(font.SkipToFit("DDDDD", {0, 0, 50, 10}), 1);
  EXPECT_EQ(font.SkipToFit("xxDD", {5, 0, 26, 10}), 0) << "characters outside the font add nothing";
}

TEST(Font, TransparentDrawing) {
  const C_Font font = HandFont();
  MemorySurface s(20, 5, kGround);
  font.DrawString(s.get(), "ABxC", kInk, 2, 1, {0, 0, 20, 5});
  // A at 2 + 1; B one pixel left of the pen at 6; the unknown x moves nothing; C at 6 + 4.
  EXPECT_EQ(Picture(s, 0, 12, 0, 5), (std::vector<std::string>{"............",  //
                                                                 "...#.###..#.",  //
                                                                 "....##.#....",  //
                                                                 "...#####..#.",  //
                                                                 "............"}));
  // Rows in memory are longer than the visible width. A glyph that ran past the right edge would
  // leave its colour in that padding, where Picture does not look.
  EXPECT_TRUE(s.PaddingIs(kGround));

  MemorySurface first(20, 3, kGround);
  // The last argument is the index of the first character to draw. Those skipped do not move the
  // pen, so C lands at x 0.
  font.DrawString(first.get(), "DDDC", kInk, 0, 0, {0, 0, 20, 3}, 3);
  EXPECT_EQ(Picture(first, 0, 3, 0, 3), (std::vector<std::string>{"#..", "...", "#.."}))
      << "the fourth character at the given x";

  MemorySurface clipped(20, 3, kGround);
  // The first D covers x -2 to 5 and the second 8 to 15; the clip leaves 1 to 5 and 8. With y at
  // -1 only the glyph's bottom row falls inside the clip, on row 1.
  font.Draw(clipped.get(), "DD", 2, kInk, -3, -1, {1, 1, 9, 3});
  EXPECT_EQ(Picture(clipped, 0, 12, 0, 3), (std::vector<std::string>{"............",  //
                                                                       ".#####..#...",  //
                                                                       "............"}));
  // A clip that ends at the surface's bottom draws; one below it draws nothing.
  MemorySurface edge(10, 3, kGround);
  font.DrawString(edge.get(), "C", kInk, 0, 0, {0, 0, 10, 3});
  EXPECT_EQ(edge.At(0, 2), kInk);
  MemorySurface below(10, 3, kGround);
  font.DrawString(below.get(), "C", kInk, 0, 0, {0, 0, 10, 4});
  // The count takes in the padding too, hence pitch x 3 and not width x 3.
  EXPECT_EQ(below.Count(kGround), below.get()->pitch * 3);
  // Far off the surface, whatever the clip says.
  MemorySurface off(4, 3, kGround);
  // The first two D's end left of the surface, the third starts at x 1 and is cut at the right
  // edge, and the fourth lies beyond it. The second call shows only a bottom row, on row 0 from x
  // 3. The clip is far larger than the surface, so the surface's own bounds must limit the
  // drawing.
  font.DrawString(off.get(), "DDDD", kInk, -20, 1, {-100, -100, 100, 3});
  font.DrawString(off.get(), "DDDD", kInk, 2, -2, {-100, -100, 100, 3});
  EXPECT_EQ(Picture(off, 0, 4, 0, 3), (std::vector<std::string>{"...#", ".###", ".#.."}));
  EXPECT_TRUE(off.PaddingIs(kGround));
}

TEST(Font, OpaqueCells) {
  const C_Font font = HandFont();
  MemorySurface s(14, 3, kGround);
  // B still advances by 4, to 9, though its cell of 3 + 2 pixels reaches through x 9. E's space
  // therefore paints x 9 again and ends at 11.
  font.DrawOpaque(s.get(), "ABE", 3, kInk, kPaper, 1, 0, {0, 0, 14, 3});
  // A: space 1, glyph 2, space 1 from x 1; B (space before -1 not drawn) from the pen at 5: glyph
  // 3, space 2; E: space after 3 from 9.
  EXPECT_EQ(Picture(s, 0, 14, 0, 3), (std::vector<std::string>{".o#oo###oooo..",  //
                                                                ".oo#o#o#oooo..",  //
                                                                ".o##o###oooo.."}));
  MemorySurface clipped(14, 3, kGround);
  // The clip leaves x 3 to 5 of the middle row: A's right pixel, the space after A and B's left
  // pixel.
  font.DrawOpaque(clipped.get(), "ABE", 2, kInk, kPaper, 1, 0, {3, 1, 6, 2});
  EXPECT_EQ(Picture(clipped, 0, 14, 0, 3), (std::vector<std::string>{"..............",  //
                                                                      "...#o#........",  //
                                                                      ".............."}));
}

TEST(Font, DrawingIntoABuffer) {
  const C_Font font = HandFont();
  MemorySurface s(6, 2, kGround);
  // The result is the pen's x after the last character, without the extra 1 that StrWidth adds: -1
  // + 4 + 4 = 7.
  EXPECT_EQ(font.DrawStringToBuffer(s.get(), "AB", kInk, -1, 0), -1 + 8);
  EXPECT_EQ(Picture(s, 0, 6, 0, 2), (std::vector<std::string>{"#.###.", ".##.#."})) << "cut to the buffer";
  EXPECT_TRUE(s.PaddingIs(kGround));
  EXPECT_EQ(font.DrawStringToBuffer(s.get(), "", kInk, 7, 0), 7);
  EXPECT_EQ(font.DrawStringToBuffer(s.get(), nullptr, kInk, 7, 0), 0);
  EXPECT_EQ(C_Font().DrawStringToBuffer(s.get(), "A", kInk, 7, 0), 0) << "no glyphs";
  // The number limits the characters drawn, so only A moves the pen.
  EXPECT_EQ(font.DrawToBuffer(s.get(), "ABC", 1, kInk, 0, 0), 4);
}

TEST(Font, FilesThatDoNotAgreeGiveNoFont) {
  LogCapture log("gui");
  const std::vector<Glyph> glyphs = Glyphs();
  std::vector<Glyph> wide = glyphs;
  // A row of one byte holds 8 pixels, so a width of 9 would read into the next row.
  wide[1].width = 9;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"a metric count that is not last - first + 1", FontFile(glyphs, 4)},
      {"a bitmap smaller than the glyphs need", FontFile(glyphs, 5, 14)},
      {"a glyph wider than its rows", FontFile(wide)},
      {"kerning pairs beyond the file", [&] {
         std::vector<uint8_t> file = FontFile(glyphs, 5, 15, 1, 1);
         // Offset 48 is the low byte of the kerning count, after 32 + 4 + 4 + 4 + 4 bytes. The
         // header now claims 100 pairs where the file holds one.
         file[48] = 100;
         return file;
       }()},
      {"a cut bitmap", FontFile(glyphs, 5, 15, 1, 0, 1)},
      {"a cut header", std::vector<uint8_t>(40, 0)},
      {"a negative size", FontFile(glyphs, 5, -1)},
      {"rows of no bytes", FontFile(glyphs, 5, 15, 0)},
  };
  for (const Case& c : cases) {
    C_Font font;
    EXPECT_FALSE(font.Decode(c.bytes.data(), c.bytes.size(), "bad.fnt")) << c.name;
    // A refused file must leave an empty font and not a half-filled one: no height, and no
    // character that adds to a width.
    EXPECT_EQ(font.GetHeight(), 0) << c.name;
    EXPECT_EQ(font.StrWidth("ABC"), 1) << c.name;
  }
  EXPECT_NE(log.Text().find("font bad.fnt"), std::string::npos);
  // A file with a kerning pair and more bitmap than needed is fine.
  C_Font kerned;
  const std::vector<uint8_t> bytes = FontFile(glyphs, 5, 15, 1, 1);
  ASSERT_TRUE(kerned.Decode(bytes.data(), bytes.size(), "kerned.fnt"));
  ASSERT_EQ(kerned.GetKerning().size(), 1u);
  EXPECT_EQ(kerned.GetKerning()[0].amount, -1);
}

TEST(Font, LoadAndSave) {
  ArtFolder art;
  art.Write("hand.fnt", FontFile(Glyphs()));
  C_Font font;
  // The ID is given by the caller; the file holds only the name, the measures and the glyphs.
  font.Load(17, art.Path("hand.fnt").c_str());
  EXPECT_EQ(font.GetID(), 17);
  EXPECT_EQ(font.GetHeight(), 3);
  EXPECT_STREQ(font.GetName(), "Hand");
  EXPECT_TRUE(font.GetKerning().empty());
  ASSERT_EQ(font.Save(art.Path("copy.fnt").c_str()), 1);
  const std::vector<uint8_t> copy = testsupport::ReadBytes(art.Path("copy.fnt"));
  // Saving gives back the same bytes: 56 of header, 4 for each of the five metrics and 15 of
  // bitmap, 91 in all.
  EXPECT_EQ(copy, FontFile(Glyphs())) << "no kerning bytes";
  EXPECT_EQ(copy.size(), 56u + 4 * 5 + 15);

  DebugCapture debug;
  C_Font kept = HandFont();
  // A file that cannot be opened still changes the ID to 20, while the glyphs and height of the
  // earlier font remain.
  kept.Load(20, art.Path("missing.fnt").c_str());
  EXPECT_NE(debug.Text().find("FONT error: " + art.Path("missing.fnt") + " not opened"), std::string::npos);
  EXPECT_EQ(kept.GetID(), 20);
  EXPECT_EQ(kept.GetHeight(), 3) << "the record stays as it was";
  // Save does not create folders, so a path through a missing one fails and returns 0.
  EXPECT_EQ(kept.Save((art.Path("no/such/folder") + "/x.fnt").c_str()), 0);
  EXPECT_NE(debug.Text().find("FONT error: can't create"), std::string::npos);
  kept.Cleanup();
  EXPECT_EQ(kept.GetID(), 0);
  EXPECT_EQ(kept.GetChar('A'), nullptr);
  EXPECT_EQ(kept.StrWidth("AB"), 1);
}

// A file is read only as far as its header says the font goes: bytes after it change nothing,
// and a device that never ends gives no font instead of taking the memory.
TEST(Font, LoadReadsNoFurtherThanTheFont) {
  ArtFolder art;
  std::vector<uint8_t> longer = FontFile(Glyphs());
  // The extra bytes follow a complete font. Encoding it afterwards must give the short file, which
  // shows that none of them were kept.
  longer.resize(longer.size() + 200000, 0xA5);
  art.Write("long.fnt", longer);
  C_Font font;
  font.Load(3, art.Path("long.fnt").c_str());
  EXPECT_EQ(font.GetHeight(), 3);
  EXPECT_EQ(font.Encode(), FontFile(Glyphs()));

  LogCapture log("gui");
  C_Font device;
  // The device yields zeros without end, so the header can be read but does not agree with itself:
  // it states 0 metrics where last - first + 1 is 1, and rows of no bytes.
  device.Load(4, "/dev/zero");
  EXPECT_EQ(device.GetHeight(), 0);
  EXPECT_NE(log.Text().find("font /dev/zero"), std::string::npos);
}

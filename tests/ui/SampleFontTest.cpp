// The sample installation's menu fonts against FreeType itself: a text drawn with a sample font
// is the text FreeType renders from the same face (one bit deep, whole-pixel advances), pixel for
// pixel, and its width is FreeType's advances plus 1.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>

#include "RunProgram.h"
#include "TempFolder.h"
#include "ToolkitFixture.h"
#include "ui/text/C_Font.h"

namespace {

// The text is drawn in kInk on surfaces filled with kGround, so counting kInk pixels counts what
// the text set.
constexpr uint16_t kInk = 0xFFFF, kGround = 0x0841;

class SampleFonts : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + folder_->Path() + "/data'", folder_->Path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    ASSERT_EQ(FT_Init_FreeType(&library_), 0);
  }
  static void TearDownTestSuite() {
    // If the set-up stopped before FT_Init_FreeType, library_ is still null; FT_Done_FreeType then
    // returns an error code, which is ignored here.
    FT_Done_FreeType(library_);
    delete folder_;
  }
  static std::string FontFile(const char* name) { return folder_->Path() + "/data/Art/fonts/" + name; }

  static TempFolder* folder_;
  static FT_Library library_;
};

TempFolder* SampleFonts::folder_ = nullptr;
FT_Library SampleFonts::library_ = nullptr;

// What FreeType draws of the text with its cell's top-left at (x, y), the cell cut at the
// font's height; the pen's end.
int RenderWithFreeType(FT_Face face, const std::string& text, MemorySurface& surface, int x, int y, int height) {
  // FreeType's size metrics and advances are 26.6 fixed point, so the shift by 6 gives whole
  // pixels: 640 becomes 10.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  int pen = x;
  for (const char c : text) {
    // The cast keeps a character above 127 from turning negative and being looked up as a huge
    // character code.
    EXPECT_EQ(FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    const FT_GlyphSlot glyph = face->glyph;
    for (unsigned j = 0; j < glyph->bitmap.rows; ++j) {
      // bitmap_top counts upwards from the baseline to the glyph's top row. With y 4, ascent 10
      // and bitmap_top 8, row 0 lands on 4 + 10 - 8 = 6.
      const int row = y + ascent - glyph->bitmap_top + static_cast<int>(j);
      if (row < y || row >= y + height) continue;
      // Rows are pitch bytes apart, which can be more than the width needs, so the offset cannot
      // be worked out from the width.
      const unsigned char* bits = glyph->bitmap.buffer + static_cast<ptrdiff_t>(j) * glyph->bitmap.pitch;
      for (unsigned i = 0; i < glyph->bitmap.width; ++i) {
        // The leftmost pixel is the highest bit of each byte: for i = 10 the test reads byte 1
        // with mask 0x80 >> 2 = 0x20.
        if ((bits[i >> 3] & (0x80 >> (i & 7))) != 0) surface.Set(pen + glyph->bitmap_left + static_cast<int>(i), row, kInk);
      }
    }
    // The pen moves by the advance and not by the bitmap's width, so a space, which has no pixels,
    // still takes its room.
    pen += static_cast<int>(glyph->advance.x >> 6);
  }
  return pen;
}

}  // namespace

TEST_F(SampleFonts, TextIsWhatFreeTypeDrawsOfTheFace) {
  struct Case {
    const char* file;
    const char* face;
    int pixels;
  };
  const Case cases[] = {
      {"sans10.fnt", CALIX_FACE_SANS, 10},
      {"sans12.fnt", CALIX_FACE_SANS, 12},
      {"sansbold16.fnt", CALIX_FACE_SANS_BOLD, 16},
      {"sans24.fnt", CALIX_FACE_SANS, 24},
  };
  const std::string text = "Calix: Flight 1024 (Wg) jumps over QUAY/jet _|$@!";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    C_Font font;
    font.Load(1, FontFile(c.file).c_str());
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library_, c.face, 0, &face), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(c.pixels)), 0);
    // The descender is negative below the baseline, and the minus applies before the shift: -200
    // gives 200 >> 6 = 3, where shifting first would give 4.
    const int height = static_cast<int>(face->size->metrics.ascender >> 6) +
                       static_cast<int>(-face->size->metrics.descender >> 6);
    EXPECT_EQ(font.GetHeight(), height);
    EXPECT_EQ(font.GetFirst(), 32);
    EXPECT_EQ(font.GetLast(), 255);

    // With the text at (6, 4), the extra 20 columns and 8 rows leave a border on every side, so
    // ink that strays outside the cell is compared too.
    MemorySurface ours(font.StrWidth(text.c_str()) + 20, height + 8, kGround);
    // Copied before anything is drawn, so both pictures start with the same size and ground.
    MemorySurface theirs = ours;
    font.DrawString(ours.get(), text.c_str(), kInk, 6, 4, {0, 0, ours.get()->width, ours.get()->height});
    const int end = RenderWithFreeType(face, text, theirs, 6, 4, height);
    EXPECT_EQ(font.StrWidth(text.c_str()), end - 6 + 1);
    int differ = 0;
    for (int y = 0; y < ours.get()->height; ++y) {
      for (int x = 0; x < ours.get()->width; ++x) differ += ours.At(x, y) != theirs.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    // Two blank pictures would also have no differences, so this check is what gives the
    // comparison its meaning.
    EXPECT_GT(ours.Count(kInk), 100) << "something was drawn";
    FT_Done_Face(face);
  }
}

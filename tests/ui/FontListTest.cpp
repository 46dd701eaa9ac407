// The font list: fonts by ID with font 1 as the fall-back, and the font scripts' keywords.
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "ui/text/C_FontList.h"

namespace {

// A font of one character "A" (width w, no spacing) and the given height.
std::vector<uint8_t> OneCharFont(int32_t height, uint8_t width) {
  // The header gives one byte a row, one metric, no kerning pairs and a bitmap of height bytes,
  // one for each row of the single glyph. With no space before or after, the character advances by
  // exactly its width.
  return JoinBytes({Name32("One"), U32s({static_cast<uint32_t>(height)}), U16s({'A', 'A'}), U32s({1, 1, 0,
                    static_cast<uint32_t>(height)}), {0, width, 0, 0}, std::vector<uint8_t>(static_cast<size_t>(height), 1)});
}

void Apply(C_FontList& list, const char* keyword, std::initializer_list<int32_t> values, const char* text = nullptr,
           FontDescription* description = nullptr, int32_t* current = nullptr) {
  const int16_t index = C_FontList::FindKeyword(keyword);
  // FindKeyword answers 0 for an unknown word. A failed ASSERT leaves only this helper, not the
  // test that called it.
  ASSERT_GT(index, 0) << keyword;
  list.ApplyKeyword(index, KeywordValues(values).values, text, description, current);
}

}  // namespace

TEST(FontList, FontOneAnswersForWhatTheListLacks) {
  ArtFolder art;
  art.Write("one.fnt", OneCharFont(12, 5));
  art.Write("two.fnt", OneCharFont(20, 8));
  C_FontList list;
  EXPECT_EQ(list.GetFont(1), nullptr) << "not set up";
  EXPECT_EQ(list.FontHeight(1), 0);
  list.Setup(nullptr);
  // Font 7 goes in first, so that the list holds a font and still has no fall-back.
  list.LoadFont(7, art.Path("two.fnt").c_str());
  EXPECT_EQ(list.GetFont(99), nullptr) << "no font 1 yet";
  EXPECT_EQ(list.StrWidth(99, "AA"), 0);
  EXPECT_EQ(list.StrNWidth(99, "AA", 1), 0);
  EXPECT_EQ(list.FontHeight(99), 0);
  list.LoadFont(1, art.Path("one.fnt").c_str());
  EXPECT_EQ(list.FontHeight(7), 20);
  EXPECT_EQ(list.FontHeight(99), 12);
  // A string's width is its advances plus 1: 5 + 5 + 1 = 11 in font 1, and 8 + 1 = 9 for one
  // character of font 7.
  EXPECT_EQ(list.StrWidth(99, "AA"), 11);
  EXPECT_EQ(list.StrNWidth(7, "AA", 1), 9);
  EXPECT_EQ(list.GetFont(99), list.GetFont(1));

  list.LoadFont(7, art.Path("one.fnt").c_str());
  EXPECT_EQ(list.FontHeight(7), 20) << "the first font under an ID stays";
  list.LoadFont(8, art.Path("missing.fnt").c_str());
  // The table is asked directly, because GetFont would hide the gap by answering with font 1.
  EXPECT_EQ(list.GetTable()->Find(8), nullptr) << "a missing file leaves the ID free";
  art.Write("bad.fnt", std::vector<uint8_t>(20, 0));
  list.LoadFont(9, art.Path("bad.fnt").c_str());
  EXPECT_EQ(list.GetTable()->Find(9), nullptr);
  list.Cleanup();
  EXPECT_EQ(list.GetFont(1), nullptr);
  // Cleaning up a list that is already empty must do no harm.
  list.Cleanup();
}

TEST(FontList, TheFontScriptsKeywords) {
  ArtFolder art;
  art.Write("one.fnt", OneCharFont(12, 5));
  C_FontList list;
  list.Setup(nullptr);
  FontDescription d;
  int32_t current = 0;
  // [ID] reports through the last argument and leaves the description alone.
  Apply(list, "[ID]", {5}, nullptr, &d, &current);
  EXPECT_EQ(current, 5);
  Apply(list, "[lfWeight]", {400}, nullptr, &d);
  Apply(list, "[lfweight]", {300}, nullptr, &d);
  // 400 is 0x190 and 300 is 0x12C; their OR is 0x1BC, or 444.
  EXPECT_EQ(d.weight, 0x1BC) << "a field given twice holds the OR";
  Apply(list, "[lfHeight]", {-12}, nullptr, &d);
  Apply(list, "[lfItalic]", {0x101}, nullptr, &d);
  Apply(list, "[lfPitchAndFamily]", {0x22}, nullptr, &d);
  Apply(list, "[lfFaceName]", {}, "A face name that goes on beyond thirty-two bytes", &d);
  EXPECT_EQ(d.height, -12);
  EXPECT_EQ(d.italic, 1) << "the low byte";
  EXPECT_EQ(d.pitchAndFamily, 0x22);
  // The field holds 32 bytes, so 31 characters and the terminator remain.
  EXPECT_STREQ(d.faceName, "A face name that goes on beyond");
  Apply(list, "[SPACING]", {3});
  EXPECT_EQ(list.GetSpacing(), 3);
  Apply(list, "[lfWidth]", {7});
  EXPECT_EQ(d.width, 0) << "without a description nothing changes";
  // [ADDFONT] ends a description: the record and the spacing of 3 both go back to zero for the
  // next font.
  Apply(list, "[ADDFONT]", {}, nullptr, &d);
  EXPECT_EQ(list.GetSpacing(), 0);
  EXPECT_EQ(d.weight, 0);
  EXPECT_EQ(d.faceName[0], '\0');
  Apply(list, "[FONT]", {});
  Apply(list, "[LOADFONT]", {1}, art.Path("one.fnt").c_str());
  EXPECT_EQ(list.FontHeight(1), 12);
  EXPECT_EQ(C_FontList::FindKeyword("[NOTHING]"), 0);
  // ApplyKeyword works by these indexes, so a word's place in the table matters, and 0 is kept for
  // "not found".
  EXPECT_EQ(C_FontList::FindKeyword("[lfFaceName]"), 15);
  EXPECT_EQ(C_FontList::FindKeyword("[LOADFONT]"), 19);
}

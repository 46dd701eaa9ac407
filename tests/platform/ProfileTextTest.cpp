// Profile files read the way the Windows profile functions read them.
#include <gtest/gtest.h>

#include "platform/files/ProfileText.h"

namespace {

const platform::ProfileText kProfile(
    "; comment\r\n"
    "Orphan=1\n"
    "[First]\r\n"
    "  Number = 42  \r\n"
    "Negative=-7\n"
    "Trailing=12abc\n"
    "Words=abc\n"
    "Empty=\n"
    "Quoted=\"  with blanks  \"\n"
    "Wrapping=4294967297\n"
    "Number=99\n"
    "[ second ]\n"
    "Text=a long value that is cut\n"
    "[first]\n"
    "Late=5\n");

TEST(ProfileTextTest, IntegersAsTheProfileFunctionsReadThem) {
  const struct {
    const char* section;
    const char* key;
    int32_t expected;
  } cases[] = {
      {"First", "Number", 42},       // blanks dropped; the first of two keys counts
      {"FIRST", "number", 42},       // sections and keys ignore case
      {"First", "Negative", -7},     {"First", "Trailing", 12}, {"First", "Words", 0},
      {"First", "Empty", -1},        // an empty value gives the fallback
      {"First", "Missing", -1},      {"Nowhere", "Number", -1},
      {"First", "Wrapping", 1},      // 32 bits
      {"First", "Late", -1},         // only the first section of a name counts
      {"", "Orphan", -1},            // outside any section
      {"Second", "Text", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(kProfile.GetInt(c.section, c.key, -1), c.expected) << c.section << "/" << c.key;
}

TEST(ProfileTextTest, TextIsCutToItsBuffer) {
  EXPECT_EQ(kProfile.GetString("second", "Text", "", 40), "a long value that is cut");
  EXPECT_EQ(kProfile.GetString("Second", "Text", "", 7), "a long");
  EXPECT_EQ(kProfile.GetString("First", "Quoted", "", 40), "  with blanks  ");
  EXPECT_EQ(kProfile.GetString("First", "Missing", "fallback", 5), "fall");
  EXPECT_TRUE(kProfile.Has("first", "EMPTY"));
  EXPECT_FALSE(kProfile.Has("First", "Late"));
}

TEST(ProfileTextTest, SettingReplacesInPlaceOrAddsAtTheEndAndTheTextReadsBack) {
  platform::ProfileText file("[Hud]\r\nScales=1\r\n; a comment\r\n[EWS]\r\nJammer=0\r\n");
  file.Set("hud", "SCALES", "3");
  file.Set("Hud", "FPM", "2");
  file.Set("Laser", "LaserST", "8");
  EXPECT_EQ(file.Text(), "[Hud]\r\nScales=3\r\nFPM=2\r\n[EWS]\r\nJammer=0\r\n[Laser]\r\nLaserST=8\r\n");
  const platform::ProfileText again(file.Text());
  EXPECT_EQ(again.GetInt("Hud", "FPM", -1), 2);
  EXPECT_EQ(again.GetInt("Laser", "LaserST", -1), 8);
}

}  // namespace

// visid.map: the lines it takes and those it skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LogCapture.h"
#include "vortlib/classtable/VisIdMap.h"

// Feeds mapping text to VisIdMap through in-memory and temporary files, then checks both the
// resulting map and the captured log. An id without a mapping answers itself, and a refused line
// is logged by its number without stopping the lines after it.
TEST(VisIdMap, MapsTheLinesItTakesAndPassesEverythingElse) {
  const std::string text =
      "// comment 5 => 6\n"
      "/5 => 6\n"
      "\n"
      "\r\n"
      "10 => 20\n"
      "11 =>\n"
      "1399 => 3\n"
      "1400 => 3\n"
      "1500 => 3\n"
      "-1 => 3\n"
      "12 => -4\n";
  // The const_cast holds because mode "r" never writes to the buffer. The size leaves out the
  // string's terminating zero, so the file ends at the last line end.
  FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  VisIdMap map;
  const LogCapture log;
  map.Read(file);
  std::fclose(file);
  // The lines that map nothing are named.
  EXPECT_EQ(log.Count("<general/warn>:visid.map, line "), 4) << log.Text();
  EXPECT_EQ(log.Count("visid.map, line 6: \"11 =>\" is not \"<from> => <to>\"; the line is skipped"), 1);
  for (const char* line : {"line 8: \"1400 => 3\"", "line 9: \"1500 => 3\"", "line 10: \"-1 => 3\""}) {
    EXPECT_EQ(log.Count(std::string(line) + " maps a visual id outside 0 to 1399"), 1) << line;
  }
  EXPECT_EQ(map.Map(5), 5);
  EXPECT_EQ(map.Map(10), 20);
  EXPECT_EQ(map.Map(11), 11);
  EXPECT_EQ(map.Map(1399), 3);
  EXPECT_EQ(map.Map(1400), 1400);
  EXPECT_EQ(map.Map(1500), 1500);
  EXPECT_EQ(map.Map(-1), -1);
  EXPECT_EQ(map.Map(12), -4);
  map.Reset();
  EXPECT_EQ(map.Map(10), 10);
}

TEST(VisIdMap, FormatWritesWhatReadReads) {
  const std::string text = VisIdMap::Format({{3, 4}, {7, 1}});
  FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  VisIdMap map;
  map.Read(file);
  std::fclose(file);
  EXPECT_EQ(map.Map(3), 4);
  EXPECT_EQ(map.Map(7), 1);
}

TEST(VisIdMap, AnEmptyOrCutFileIsNamed) {
  // A last line without a line end may have been cut: "11 => 2" could be the start of "11 => 20".
  for (const auto& [text, told] : {std::pair<std::string, std::string>{"", "visid.map: the file is empty"},
                                   {"10 => 20\n11 => 2", "visid.map, line 2: the last line has no line end"}}) {
    // fmemopen may refuse a buffer of size zero, which the empty case would need; a temporary file
    // can be empty.
    FILE* file = std::tmpfile();
    std::fputs(text.c_str(), file);
    // The stream was just written, so it must be repositioned before it can be read, here to the
    // start.
    std::rewind(file);
    VisIdMap map;
    const LogCapture log;
    map.Read(file);
    std::fclose(file);
    EXPECT_EQ(log.Count(told), 1) << log.Text();
  }
}

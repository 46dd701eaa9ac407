// visid.map: the lines it takes and those it skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "vortlib/classtable/VisIdMap.h"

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
  FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  VisIdMap map;
  map.Read(file);
  std::fclose(file);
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

// Rack.dat: its parse, its logged errors, its data errors and the common-rack search.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LogCapture.h"
#include "vortlib/classtable/RackTable.h"

namespace {

// Reads the text through a temporary file.
bool ReadText(RackTable& table, const std::string& text, std::string* error = nullptr) {
  // Read gets a valid place for its error in both cases; a caller that passes none simply drops
  // the text.
  std::string ignored;
  FILE* file = std::tmpfile();
  std::fputs(text.c_str(), file);
  // The rewind goes back to the start and also makes the switch from writing to reading, which a C
  // stream requires between the two.
  std::rewind(file);
  const bool read = table.Read(file, "Rack.dat", error != nullptr ? error : &ignored);
  std::fclose(file);
  return read;
}

// A group line holds a count and then its racks; a rack line holds class index, capacity and an
// optional launch mode. Rack 0 has no line here, and group 2 lists only rack 0, which the search
// test needs. The comments, the blank line and the line that is no rack line must not stop the
// parse.
const char* const kRacks =
    "# groups first\n"
    "NumGroups 3\n"
    "Group0 3 1 2 3\n"
    "\n"
    "Group1 2 3 2\n"
    "Group2 1 0\n"
    "NumRacks 4\n"
    "# racks\n"
    "Rack1 120 1 2\n"
    "Rack2 121 2\n"
    "not a rack line\n"
    "Rack3 122 4 1\n";

TEST(RackTable, ReadsGroupsAndRacks) {
  RackTable table;
  ASSERT_TRUE(ReadText(table, kRacks));
  ASSERT_EQ(table.NumGroups(), 3);
  EXPECT_EQ(table.Group(0)->count, 3);
  // The racks stay in the order of the line, not sorted, because the common-rack search answers
  // with the first match in that order.
  EXPECT_EQ(table.Group(1)->racks, (std::vector<int32_t>{3, 2}));
  ASSERT_EQ(table.NumRacks(), 4);
  EXPECT_EQ(table.GetRack(1)->classIndex, 120);
  EXPECT_EQ(table.GetRack(1)->launchMode, 2);
  // Three numbers: the third value is 0.
  EXPECT_EQ(table.GetRack(2)->capacity, 2);
  EXPECT_EQ(table.GetRack(2)->launchMode, 0);
  EXPECT_EQ(table.GetRack(3)->capacity, 4);
  // NumRacks sizes the table, so rack 0 exists with zero values although no line describes it.
  EXPECT_EQ(table.GetRack(0)->classIndex, 0);
  // Four racks have the indexes 0 to 3, so 4 is the first that gives null.
  EXPECT_EQ(table.GetRack(4), nullptr);
}

TEST(RackTable, FindsTheFirstCommonRackThatHoldsEnough) {
  RackTable table;
  ASSERT_TRUE(ReadText(table, kRacks));
  EXPECT_EQ(table.FindCommonRack(0, 1, 1), 2);  // group 0's order: 1 is not in group 1, 2 is
  // The first argument sets the order: group 1 lists 3 before 2, and 3 is also in group 0, so the
  // swapped call answers 3 where the one above answers 2.
  EXPECT_EQ(table.FindCommonRack(1, 0, 1), 3);
  EXPECT_EQ(table.FindCommonRack(0, 1, 3), 3);  // rack 2 holds only 2
  // The largest common rack, rack 3, holds 4, so a need of 5 finds nothing.
  EXPECT_EQ(table.FindCommonRack(0, 1, 5), -1);
  EXPECT_EQ(table.FindCommonRack(2, 2, 0), -1);  // rack 0 is never an answer
  EXPECT_EQ(table.FindCommonRack(3, 0, 1), -1);
  EXPECT_EQ(table.FindCommonRack(0, -1, 1), -1);
}

// Lines hold at most 260 characters: a longer group line keeps the racks of its first 260, and
// the rest of the line is not read as a line of its own.
TEST(RackTable, AGroupLineLongerThanALineKeepsWhatFits) {
  // "Group0 200" takes 10 characters and each " 1" takes 2, so the line is 410 long. Its first 260
  // leave 250 characters for racks, which is 125 of them.
  std::string text = "NumGroups 1\nGroup0 200";
  for (int i = 0; i < 200; ++i) text += " 1";
  text += "\nNumRacks 2\nRack1 5 1\n";
  RackTable table;
  ASSERT_TRUE(ReadText(table, text));
  // The count follows the racks really read, 125, and not the 200 that the line declares.
  EXPECT_EQ(table.Group(0)->count, (260 - 10) / 2);
  EXPECT_EQ(table.NumRacks(), 2);
  EXPECT_EQ(table.FindCommonRack(0, 0, 1), 1);
}

TEST(RackTable, GroupLineErrorsAreLoggedAndWhatWasReadIsKept) {
  TheLogFile.Configure("weapon warn");
  const LogCapture log;
  RackTable table;
  // Group 0 declares three racks and lists two; group 1 has text after its last rack. NumRacks 7
  // keeps racks 4, 5 and 6 in range, so no range message mixes in.
  ASSERT_TRUE(ReadText(table, "NumGroups 2\nGroup0 3 4 5\nGroup1 1 6 extra\nNumRacks 7\n"));
  EXPECT_EQ(table.Group(0)->racks, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(table.Group(1)->racks, (std::vector<int32_t>{6}));
  EXPECT_EQ(log.Count("Error in rack group 0 - wrong rack count (should be 2)"), 1) << log.Text();
  EXPECT_EQ(log.Count("Error in rack group line Group1 1 6 extra"), 1) << log.Text();
  // The log file is shared by the tests, so the weapon level set at the start is turned off again.
  TheLogFile.Configure("weapon none");
}

TEST(RackTable, AFileThatEndsEarlyLeavesTheLaterPartsEmpty) {
  RackTable table;
  ASSERT_TRUE(ReadText(table, "NumGroups 2\nGroup0 1 1\n"));
  EXPECT_EQ(table.NumGroups(), 2);
  EXPECT_EQ(table.NumRacks(), 0);
  // A second read into the same table replaces the first: the two groups are gone.
  ASSERT_TRUE(ReadText(table, "# nothing\n"));
  EXPECT_EQ(table.NumGroups(), 0);
}

// Faults that the file survives are named with the file, the line and what is wrong.
TEST(RackTable, DamagedFilesAreNamedWithTheLine) {
  const struct {
    const char* text;
    const char* told;
  } cases[] = {
      {"", "Rack.dat: the file ends before its NumGroups line (it is empty or cut short)"},
      {"NumGroups 1\nGroup0 1 1\n", "Rack.dat: the file ends before its NumRacks line"},
      {"NumGroups 1\nGroup0 1 5\nNumRacks 2\n", "Rack.dat: rack group 0 lists rack 5, outside the 2 racks"},
      {"xx\nNumGroups 0\nNumRacks 1\n", "Rack.dat, line 1: \"xx\" comes before the NumGroups line"},
      {"NumGroups 0\nNumRacks 2\nRack1 5\n", "Rack.dat, line 3: \"Rack1 5\" is not a rack line"},
      {"NumGroups 0\nNumRacks 2\nRack1 5 1", "Rack.dat, line 3: the last line has no line end"},
      {"NumGroups 2\nGroup0 1 1\nNumRacks 2\n", "Rack.dat, line 3: NumRacks comes after 1 of the 2 groups"},
      {"NumGroups 1\nGroup0 2 1\nNumRacks 2\n", "Rack.dat, line 2: Error in rack group 0 - wrong rack count"},
  };
  for (const auto& c : cases) {
    const LogCapture log("weapon");
    RackTable table;
    EXPECT_TRUE(ReadText(table, c.text)) << c.text;
    EXPECT_EQ(log.Count(c.told), 1) << c.text << "\n" << log.Text();
  }
  const LogCapture log("weapon");
  RackTable table;
  // The counterpart to the cases above: a table written by Format, with rack 1 inside its two
  // racks, gives no warning at all.
  ASSERT_TRUE(ReadText(table, RackTable::Format({{1, {1}}}, {{}, {7, 1, 0}})));
  EXPECT_EQ(log.Count("warn"), 0) << log.Text();
}

TEST(RackTable, NumbersOutsideTheirCountsAreDataErrors) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"NumGroups 1\nGroup1 1 1\n", "Rack.dat: rack group 1 lies outside the 1 groups of NumGroups"},
      {"NumGroups 1\nGroup-1 1 1\n", "Rack.dat: rack group -1 lies outside the 1 groups of NumGroups"},
      {"NumGroups 0\nNumRacks 2\nRack2 1 1\n", "Rack.dat: rack 2 lies outside the 2 racks of NumRacks"},
      {"NumGroups -3\n", "Rack.dat: NumGroups -3 is not a number of groups"},
      {"NumGroups 0\nNumRacks 99999999\n", "Rack.dat: NumRacks 99999999 is not a number of racks"},
  };
  for (const auto& c : cases) {
    RackTable table;
    std::string error;
    EXPECT_FALSE(ReadText(table, c.text, &error)) << c.text;
    // Here the read itself fails, and the error must match in full, where the survivable faults
    // above only have to appear in the log.
    EXPECT_EQ(error, c.error);
  }
}

TEST(RackTable, FormatWritesWhatReadReads) {
  // A group is its count and its racks, a rack its class index, capacity and launch mode. The
  // empty first entry is rack 0, so the written racks are 1 and 2.
  const std::vector<RackGroup> groups = {{2, {1, 2}}, {1, {2}}};
  const std::vector<Rack> racks = {{}, {7, 1, 0}, {8, 3, 1}};
  RackTable table;
  ASSERT_TRUE(ReadText(table, RackTable::Format(groups, racks)));
  EXPECT_EQ(table.Group(0)->racks, groups[0].racks);
  EXPECT_EQ(table.GetRack(2)->classIndex, 8);
  EXPECT_EQ(table.GetRack(2)->launchMode, 1);
}

}  // namespace

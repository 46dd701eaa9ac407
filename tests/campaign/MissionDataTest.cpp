/*
 * Checks the mission data table in both directions: written to a file and compared with a
 * reference tool's output, and parsed back from files and from single lines. Saving, loading,
 * formatting and parsing all work on one global table and one global file name, so the fixture
 * restores both after each test. Rows are looked up by mission number, and a bad line is logged
 * and leaves the table as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "CampaignTestFolders.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"

namespace {

class MissionDataTest : public ::testing::Test {
 protected:
  void TearDown() override {
    MissionDataTable = BuiltInMissionData();
    SetMissionDataName("mission");
  }
  // Binary mode keeps line ends as they are on disk, so the comparison is byte for byte. A file
  // that can't be opened gives an empty string.
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(MissionDataTest, TheWrittenFileIsThePrintedTableAndReadsBack) {
  const CampaignFolders folders;
  ASSERT_TRUE(SaveMissionData());
  const std::string path = CampFileFolder("dat") + "/mission.dat";
  const std::string written = ReadText(path);
  EXPECT_EQ(written, testsupport::RunTool("python3 '" MISSION_TABLE_REFERENCE "'"));

  // Read back over a changed table, every row returns.
  MissionDataTable.fill(MissionDataEntry{});
  // The table holds only default rows at this point, so text equal to the first file proves that
  // each printed value came back from disk.
  EXPECT_EQ(LoadMissionData(), 1);
  EXPECT_EQ(FormatMissionData(), written);
  EXPECT_EQ(MissionDataSkill(28), 14);
  EXPECT_EQ(GetMissionData(7)->Flags, 0x02080001u);
  EXPECT_EQ(GetMissionData(3)->Separation, -60);

  // Another name is read when a campaign names it; a missing file leaves the table.
  SetMissionDataName("other");
  EXPECT_EQ(LoadMissionData(), 0);
  EXPECT_EQ(FormatMissionData(), written);
}

TEST_F(MissionDataTest, LinesAreCommentsRowsOrLoggedAsBad) {
  struct Case {
    const char* text;
    int taken;
    bool logged;
  };
  // A good row has 22 numbers, the 15th being Str. The ignored rows carry 9 there, so one stored
  // in row 7 by mistake would show. A number outside the table is skipped without a log line,
  // unlike a malformed row.
  const Case cases[] = {
      {"// a comment\n/ also one\n\r\n\n", 0, false},
      {"41 41 3 1 2 6 1 11 11 100 400 200 0 0 9 5 30 0 1 30 0 0x1\n", 0, false},  // row 41: ignored
      {"-1 7 3 1 2 6 1 11 11 100 400 200 0 0 9 5 30 0 1 30 0 0x1\n", 0, false},
      {"7 7 3 1 2 6 1 11 11 100 400 200 0 0 4 5 30 0 1 30 0 0x1\n7 7 3 1 2 6 1 11 11 100 400 200 0 0 9 5 30 0 1 30 0 "
       "0x02080001\r\n",
       2, false},                                                                        // twice: the last wins
      {"7 7 3 1 2 6 1 11 11 100 400 200 0 0 4 5 30 0 1 30 0\n", 0, true},               // 21 numbers
      {"7 7 3 1 2 6 1 11 11 100 400 200 0 0 4 5 30 0 1 30 0 0x1 5\n", 0, true},         // 23 numbers
      {"7 7 3 1 2 6 1 eleven 11 100 400 200 0 0 4 5 30 0 1 30 0 0x1\n", 0, true},       // not a number
  };
  for (const Case& c : cases) {
    // Row 7 starts each case with a Str of 4, so 9 afterwards means the second of two good lines
    // was stored last. Both lines count, hence 2 taken.
    MissionDataTable = BuiltInMissionData();
    LogCapture log("campaign");
    EXPECT_EQ(ParseMissionData(c.text, "test.dat"), c.taken) << c.text;
    EXPECT_EQ(log.Text().find("LoadMissionData: Bad line in test.dat: ") != std::string::npos, c.logged) << c.text;
    EXPECT_EQ(GetMissionData(7)->Str, c.taken == 2 ? 9 : 4) << c.text;
  }
  EXPECT_EQ(GetMissionData(41), nullptr);

  // Byte columns keep their low 8 bits, word columns their low 16.
  ParseMissionData("9 9 2 1 2 4 3 0 13 65636 -2 200 0 0 258 0 20 0 0 0 0 0x26010000\n", "test.dat");
  // 65636 - 65536 = 100 in a word column and 258 - 256 = 2 in a byte column, while -2 fits a
  // signed word and stays.
  EXPECT_EQ(GetMissionData(9)->MinAlt, 100);
  EXPECT_EQ(GetMissionData(9)->MaxAlt, -2);
  EXPECT_EQ(GetMissionData(9)->Str, 2);
}

}  // namespace

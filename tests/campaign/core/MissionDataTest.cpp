/*
 * Checks the mission data table and the mission request record against output that Python produces
 * independently. One test saves the table, wipes it and loads it back; another feeds text lines
 * straight to the parser. The last packs a request into bytes, compares them with a struct layout
 * and decodes them again. The table and its file name are global, so the fixture restores both
 * after a test and no changed row reaches the next one.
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
#include "platform/ByteFields.h"

namespace {

class MissionDataTest : public ::testing::Test {
 protected:
  void TearDown() override {
    MissionDataTable = BuiltInMissionData();
    SetMissionDataName("mission");
  }
  static std::string ReadText(const std::string& path) {
    // Binary mode keeps the line ends as they are on disk, so the comparison is byte for byte. A
    // file that cannot be opened gives an empty string.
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
  EXPECT_EQ(LoadMissionData(), 1);
  EXPECT_EQ(FormatMissionData(), written);
  // Single cells are also read through the accessors, because the text comparison passes through
  // the formatter alone.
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
  // A row has 22 numbers: the first is the row index and the fifteenth lands in Str. The ignored
  // rows carry 9 there, so a row stored by mistake under index 7 would show.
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
    // Starting from the built-in table keeps a row taken in one case from deciding the next.
    MissionDataTable = BuiltInMissionData();
    LogCapture log("campaign");
    EXPECT_EQ(ParseMissionData(c.text, "test.dat"), c.taken) << c.text;
    EXPECT_EQ(log.Text().find("LoadMissionData: Bad line in test.dat: ") != std::string::npos, c.logged) << c.text;
    // Built-in row 7 has Str 4. Just the case with two rows changes it, first to 4 and then to 9.
    EXPECT_EQ(GetMissionData(7)->Str, c.taken == 2 ? 9 : 4) << c.text;
  }
  EXPECT_EQ(GetMissionData(41), nullptr);

  // Byte columns keep their low 8 bits, word columns their low 16.
  ParseMissionData("9 9 2 1 2 4 3 0 13 65636 -2 200 0 0 258 0 20 0 0 0 0 0x26010000\n", "test.dat");
  // 65636 is 65536 + 100, so the low 16 bits leave 100. 258 is 256 + 2, so the low 8 bits leave 2.
  EXPECT_EQ(GetMissionData(9)->MinAlt, 100);
  EXPECT_EQ(GetMissionData(9)->MaxAlt, -2);
  EXPECT_EQ(GetMissionData(9)->Str, 2);
}

// The request record, field by field, against Python's struct packing of the same values.
TEST_F(MissionDataTest, TheRequestRecordIsLaidOutAsItsTableSays) {
  MissionRequestClass request;
  request.requester = VU_ID(0x01020304, 0x05060708);
  request.target = VU_ID(0x11121314, 0x15161718);
  request.secondary = VU_ID(0x21, 0x22);
  request.objective = VU_ID(0x31, 0x32);
  request.team = 3;
  request.enemyTeam = 5;
  request.timeOnTarget = 0xA1B2C3D4;
  request.gridX = -12;
  request.gridY = 300;
  request.flags = 0x40010401;
  request.caps = 0xF00F;
  request.targetFeature = 255;
  request.speed = -450;
  request.threatStrength = 1234;
  request.priority = -1;
  request.context = 3;
  request.prioritySet = 2;
  request.mission = 40;
  request.aircraft = 4;
  request.contextCode = 57;
  request.roeRole = 8;
  request.retries = 9;
  request.firstSlot = 1;
  request.lastSlot = 32;
  request.slots[0] = 7;
  request.slots[3] = 0;
  request.approach = -127;
  request.replan = 127;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::AppendFields(request, bytes));
  // Four ids take 32 bytes, two teams and two pad bytes 4, and the fields from timeOnTarget to
  // priority 22. Nine single bytes, four slots, two signed bytes and three pad bytes make up the
  // last 18.
  ASSERT_EQ(bytes.size(), 76u);
  std::string hex;
  for (const uint8_t b : bytes) {
    static const char kDigits[] = "0123456789abcdef";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  // The '<' turns off struct's own alignment, so the padding has to be spelled out as 2x and 3x.
  // The slots the test leaves unset are expected as 255.
  const char* script =
      "import struct, sys\n"
      "def vid(n, c): return struct.pack('<II', n, c)\n"
      "r = struct.pack('<8s8s8s8sBB2xIhhIHhhhhBBBBBBBBB4sbb3x', vid(0x01020304, 0x05060708),"
      " vid(0x11121314, 0x15161718), vid(0x21, 0x22), vid(0x31, 0x32), 3, 5, 0xA1B2C3D4, -12, 300, 0x40010401,"
      " 0xF00F, 255, -450, 1234, -1, 3, 2, 40, 4, 57, 8, 9, 1, 32, bytes([7, 255, 255, 0]), -127, 127)\n"
      "assert struct.calcsize('<8s8s8s8sBB2xIhhIHhhhhBBBBBBBBB4sbb3x') == 76\n"
      "sys.stdout.write(r.hex())\n";
  EXPECT_EQ(hex, testsupport::RunTool(std::string("python3 -c \"") + script + "\""));

  MissionRequestClass back;
  ASSERT_TRUE(platform::DecodeFields(back, bytes.data(), bytes.size()));
  EXPECT_EQ(back, request);
}

}  // namespace

// The tactics table read from the campaign folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "campaign/units/base/UnitTactics.h"

namespace {

// Encodes a small tactics table, writes it into a temporary campaign folder and reads it back,
// then tries a shortened file and a missing one. Each failed read must return false, leave the
// global table empty and log one line.
TEST(TacticsFileTest, TheTableIsReadFromTheCampaignFolderAndABadOneLeavesNone) {
  const CampaignFolders folders;
  TacticsTable table;
  // The counts cover 1 + 0 + 1 = 2 entries, so the last of the three, at index 2, falls to the
  // spare group.
  table.counts[0] = 1;
  table.counts[2] = 1;
  table.entries.resize(3);
  std::snprintf(table.entries[2].name, sizeof table.entries[2].name, "Spare");
  const std::vector<uint8_t> bytes = EncodeTacticsTable(table);
  WriteFile(folders / "save/Vortan4.tt", std::string(bytes.begin(), bytes.end()));

  EXPECT_TRUE(ReadTacticsTable("Vortan4"));
  EXPECT_EQ(GetTacticsTable().Total(), 3);
  EXPECT_EQ(GetTacticsTable().First(TacticGroup::spare), 2);
  EXPECT_STREQ(TacticName(2), "Spare");

  {
    const LogCapture log("campaign");
    // The full encoding is 210 bytes; cutting 10 leaves 200.
    WriteFile(folders / "save/Cut.tt", std::string(bytes.begin(), bytes.end() - 10));
    EXPECT_FALSE(ReadTacticsTable("Cut"));
    EXPECT_EQ(GetTacticsTable().Total(), 0);
    EXPECT_EQ(log.Count("Tactics table " + folders / "save" + "\\Cut.tt: its counts 1, 0 and 1 need 210 bytes, the file has 200"), 1)
        << log.Text();
  }
  {
    const LogCapture log("campaign");
    // Loaded again first, because the cut file left the table empty.
    EXPECT_TRUE(ReadTacticsTable("Vortan4"));
    EXPECT_FALSE(ReadTacticsTable("Missing"));
    EXPECT_EQ(GetTacticsTable().Total(), 0) << "the table read before is replaced";
    EXPECT_EQ(log.Count("Tactics table " + folders / "save" + "\\Missing.tt is missing"), 1) << log.Text();
  }
}

}  // namespace

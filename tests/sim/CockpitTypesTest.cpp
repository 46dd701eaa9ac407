// The cockpit types file: skipped and bad lines, the sort by screen size, the pieces of long
// lines, a missing file, and the sample installation's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

// Feeds text to the reader through the resource manager, as a file in a temporary data folder. The
// manager and gCockpitTypes are global, so both are cleared after each test to keep its entries
// out of the next.
class CockpitTypes : public testing::Test {
 protected:
  void TearDown() override {
    ResExit();
    gCockpitTypes.clear();
  }
  // Reads the text as the data folder's ckpittypes.dat (none: no file).
  void Read(const std::string* text) {
    ResExit();
    if (text != nullptr) WriteFile(root_ / "art/ckptart/Common/ckpittypes.dat", *text);
    ResInit(nullptr);
    // A failed ASSERT leaves just this helper, not the test that called it, so the test would go
    // on with the list as it stood.
    ASSERT_EQ(ResCreatePath(root_.Path().c_str(), false), 1);
    if (text != nullptr) {
      ASSERT_EQ(ResAddPath((root_ / "art").c_str(), true), 1);
    }
    ResSetDirectory(root_.Path().c_str());
    ReadCockpitTypes();
  }
  void Read(const std::string& text) { Read(&text); }
  // Turns the list into lines such as "800x600 Default V16A50", in list order, so that one
  // comparison checks both contents and sorting. The present field is left out.
  static std::vector<std::string> Listed() {
    std::vector<std::string> listed;
    for (const CockpitTypeEntry& e : gCockpitTypes) {
      listed.push_back(std::to_string(e.width) + "x" + std::to_string(e.height) + " " + e.variant + " " + e.cockpit);
    }
    return listed;
  }

  TempFolder root_;
};

TEST_F(CockpitTypes, CommentsAndBlankLinesGiveAnEmptyListWithoutMessages) {
  LogCapture log("cockpit");
  // The last line would be a valid entry without its comment mark. A file that is there but lists
  // nothing is not reported as missing.
  Read("# the cockpits\n/ another comment\n\n\r\n#1024 768 Default V16A50\n");
  EXPECT_TRUE(gCockpitTypes.empty());
  EXPECT_EQ(log.Count("Bad line"), 0);
  EXPECT_EQ(log.Count("NO COCKPIT TYPES"), 0);
}

TEST_F(CockpitTypes, EntriesAreSortedByWidthThenHeight) {
  Read("1024 768 Default V16A50\n"
       "800 600 Default V16A50\n"
       "1024 1024 Square V16A50\r\n"
       "1600 1200 Default F4 with more words\n"
       "640 480 Default V16A50\n");
  // Width decides first, and height orders the two entries 1024 wide. Words after the fourth are
  // dropped, and the carriage return does not end up in the cockpit's name.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"640x480 Default V16A50", "800x600 Default V16A50",
                                                "1024x768 Default V16A50", "1024x1024 Square V16A50",
                                                "1600x1200 Default F4"}));
  for (const CockpitTypeEntry& e : gCockpitTypes) EXPECT_EQ(e.present, 0);
}

TEST_F(CockpitTypes, BadLinesAreReportedAndSkipped) {
  LogCapture log("cockpit");
  const std::string word127(127, 'w'), word128(128, 'w');
  // 4294968320 is 2^32 + 1024 and -4294966528 is -2^32 + 768, so a conversion that kept just the
  // low 32 bits would accept both lines.
  Read("800 600 Default\n"                        // three items
       "  1024 768 Default V16A50\n"              // leading blanks: parsed
       "wide 768 Default V16A50\n"                // not a number
       "4294968320 768 Default V16A50\n"          // beyond an int (its low bits make 1024)
       "1024 -4294966528 Default V16A50\n"        // beyond an int (its low bits make 768)
       "1280 1024 " + word128 + " V16A50\n"       // a word too long
       "1280 1024 " + word127 + " V16A50\n");
  ASSERT_EQ(gCockpitTypes.size(), 2u);
  EXPECT_EQ(gCockpitTypes[0].cockpit, "V16A50");
  // The longest word accepted has 127 characters; one more makes the whole line bad instead of
  // being cut to fit.
  EXPECT_EQ(gCockpitTypes[1].variant, word127);
  EXPECT_EQ(log.Count("Bad line in file art\\ckptart\\Common\\ckpittypes.dat: 800 600 Default"), 1);
  EXPECT_EQ(log.Count("Bad line in file art\\ckptart\\Common\\ckpittypes.dat: 4294968320 768"), 1);
  // Of the seven lines two are kept, so the other five must each give one message.
  EXPECT_EQ(log.Count("Bad line in file"), 5);
}

TEST_F(CockpitTypes, ALineLongerThanAPieceContinuesAsTheNextPiece) {
  LogCapture log("cockpit");
  // The line has 22 + 520 + 14 = 556 characters. Its first piece holds the complete entry; what is
  // left holds two words where four items are needed, and is reported. The newline ends it, so the
  // next entry is read normally.
  Read("800 600 Default V16A50" + std::string(520, ' ') + "trailing words\n1024 768 Default V16A50\n");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"800x600 Default V16A50", "1024x768 Default V16A50"}));
  EXPECT_EQ(log.Count("Bad line in file"), 1) << "the rest of the long line";
}

TEST_F(CockpitTypes, AMissingFileLeavesTheListEmpty) {
  // A leftover entry, to show that the list is emptied even when there is no file to fill it from.
  gCockpitTypes.push_back({1, 2, "a", "b", 0});
  LogCapture log("cockpit");
  Read(nullptr);
  EXPECT_TRUE(gCockpitTypes.empty());
  EXPECT_EQ(log.Count("NO COCKPIT TYPES DATAFILE PRESENT !!!"), 1);
}

TEST_F(CockpitTypes, TheEncoderWritesWhatTheReaderReads) {
  // Already in order of width and with present at 0, so the list read back can equal this one
  // without rearranging.
  const std::vector<CockpitTypeEntry> entries = {{800, 600, "Default", "V16A50", 0}, {1024, 768, "Wide", "F16", 0}};
  Read(EncodeCockpitTypes(entries));
  EXPECT_EQ(gCockpitTypes, entries);
}

TEST_F(CockpitTypes, TheSampleInstallationListsTheSampleFightersArt) {
  // The installation is opened directly, because Read would set up the temporary folder instead.
  // TearDown closes it like the others.
  const std::string data = CALIX_SAMPLE_DATA;
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
  ASSERT_EQ(ResAddPath((data + "/Art").c_str(), true), 1);
  ResSetDirectory(data.c_str());
  ReadCockpitTypes();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"800x600 Default V16A50", "1024x768 Default V16A50"}));
}

}  // namespace

// tacrefdb.bin as an independent Python writer lays it out, the walks' limits on bad lengths, the
// encoder the sample data goes through, and tacref.lst.
#include "ui/screens/tacref/TacticalReferenceDB.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunProgram.h"
#include "TempFolder.h"
#include "resmgr/ResMgr.h"
#include "ui/screens/tacref/TacRefList.h"
#include "ui/screens/tacref/TacRefScreen.h"

namespace {

// Checks the database reader, its encoder and the tab list parser, from raw bytes and text to
// parsed values. One run of a Python script writes the .bin files for the whole suite into a
// shared folder, and each fixture test loads from there into a db_ of its own. Entries come from
// GetFirstEntry, GetNextEntry or FindEntry, and are then passed back to Statistics, Description
// and Variants, which walk their sections. The encoder test skips the files and hands its bytes
// straight to LoadBytes, while the list and picture name tests need no fixture.
class TacRefFixtures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    // The arguments travel as one string, so both paths are quoted to stay whole if they contain
    // spaces.
    const ProgramRun run = RunProgram(SYSTEM_PYTHON, "'" CALIX_TEST_SOURCE "/tacref/make_tacrefdb.py' '" + folder_->Path() + "'",
                                      folder_->Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
  }
  static void TearDownTestSuite() { delete folder_; }
  void SetUp() override { ASSERT_EQ(ResInit(nullptr), 1); }
  // The database is emptied while the resource manager is still running, and ResExit then pairs
  // with the ResInit of SetUp.
  void TearDown() override {
    db_.Cleanup();
    ResExit();
  }
  bool Load(const std::string& name) { return db_.Load((*folder_ / name).c_str()); }

  static TempFolder* folder_;
  TacticalReferenceDB db_;
};
TempFolder* TacRefFixtures::folder_ = nullptr;

TEST_F(TacRefFixtures, ReadsEveryFieldOfTwoEntries) {
  ASSERT_TRUE(Load("two.bin"));
  ASSERT_EQ(db_.EntryCount(), 2u);
  const TacRefEntry* first = db_.GetFirstEntry();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->head.category, 8200);
  EXPECT_EQ(first->head.subCategory, 10001);
  EXPECT_EQ(first->head.id, 17);
  EXPECT_STREQ(first->head.name, "Alpha");
  EXPECT_STREQ(first->head.picture, "alpha");
  const std::vector<TacRefStatGroup> stats = db_.Statistics(*first);
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].title, "Performance");
  EXPECT_EQ(stats[0].lines, (std::vector<std::string>{"Speed: Mach 2", "Ceiling: 50000 ft"}));
  EXPECT_EQ(stats[1].lines, (std::vector<std::string>{"Span: 33 ft"}));
  EXPECT_EQ(db_.Description(*first), (std::vector<std::string>{"First paragraph.", "Second paragraph."}));
  const std::vector<TacRefVariant> variants = db_.Variants(*first);
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_STREQ(variants[0].name, "Block 40");
  EXPECT_EQ(variants[0].value0, 7);
  EXPECT_EQ(variants[0].value1, 1);
  EXPECT_EQ(variants[0].value2, 9);
  EXPECT_EQ(variants[0].value3, 12);
  EXPECT_EQ(variants[1].value3, -1);
  const TacRefEntry* second = db_.GetNextEntry(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->head.id, 20);
  EXPECT_EQ(db_.GetNextEntry(second), nullptr);
  // Comparing pointers shows that FindEntry returns the very entry the walk reached, not a copy.
  EXPECT_EQ(db_.FindEntry(20), second);
  EXPECT_EQ(db_.FindEntry(99), nullptr);
}

TEST_F(TacRefFixtures, ARecordOfAnotherTypeEndsTheEntries) {
  ASSERT_TRUE(Load("second_type3.bin"));
  // The walk stops at the record of the other type, so an entry behind it is neither counted nor
  // found by id.
  EXPECT_EQ(db_.EntryCount(), 1u);
  EXPECT_EQ(db_.FindEntry(20), nullptr);
}

TEST_F(TacRefFixtures, VariantsAreOptionalAndASectionOfType1EndsTheSearch) {
  ASSERT_TRUE(Load("no_variants.bin"));
  ASSERT_EQ(db_.EntryCount(), 2u);
  EXPECT_TRUE(db_.Variants(*db_.FindEntry(20)).empty());
  EXPECT_EQ(db_.Description(*db_.FindEntry(20)), (std::vector<std::string>{"Armour."}));
  EXPECT_TRUE(db_.Statistics(*db_.FindEntry(20)).empty());
  // In entry 21 the search meets a section of type 1 before any variants and gives up, so the
  // result is an empty optional.
  EXPECT_FALSE(db_.FindSection(*db_.FindEntry(21), TacticalReferenceDB::kVariants).has_value());
}

TEST_F(TacRefFixtures, ZeroLengthParagraphEndsTheDescription) {
  ASSERT_TRUE(Load("zero_paragraph.bin"));
  // One paragraph comes back: the zero length ends the walk, and nothing after it is read.
  EXPECT_EQ(db_.Description(*db_.GetFirstEntry()), (std::vector<std::string>{"Kept."}));
}

TEST_F(TacRefFixtures, NegativeAndOverrunningLengthsEndTheirWalks) {
  ASSERT_TRUE(Load("negative.bin"));
  // The record of negative length after the first entry ends the entries.
  ASSERT_EQ(db_.EntryCount(), 1u);
  const TacRefEntry& entry = *db_.GetFirstEntry();
  const std::vector<TacRefStatGroup> stats = db_.Statistics(entry);
  ASSERT_EQ(stats.size(), 3u) << "the group of negative length ends the groups";
  // The three groups before the bad one keep their titles, but their line walks end before giving
  // a single line.
  for (const TacRefStatGroup& group : stats) EXPECT_TRUE(group.lines.empty()) << group.title;
  EXPECT_EQ(db_.Description(entry), (std::vector<std::string>{"Good."}));
  EXPECT_FALSE(SafeTacRefPictureName(entry.head.picture));
}

TEST_F(TacRefFixtures, FilesWithoutOneWholeEntryGiveAnEmptyDatabase) {
  // The same db_ takes all three loads in turn. Each must return false and leave the entry count,
  // the byte count and the first entry empty.
  for (const char* name : {"short.bin", "overrun.bin", "missing.bin"}) {
    EXPECT_FALSE(Load(name)) << name;
    EXPECT_EQ(db_.EntryCount(), 0u) << name;
    EXPECT_EQ(db_.GetFirstEntry(), nullptr) << name;
    EXPECT_EQ(db_.ByteCount(), 0u) << name;
  }
}

TEST(TacticalReferenceDB, EncoderWritesWhatTheReaderReads) {
  TacRefSourceEntry source;
  source.head.category = 8300;
  source.head.subCategory = 10003;
  source.head.id = 20;
  source.head.cameraDistance = 120;
  source.head.heightOffset = 4;
  source.head.xOffset = -3;
  source.head.attachedVisual = 202;
  std::snprintf(source.head.name, sizeof source.head.name, "M1A1");
  std::snprintf(source.head.picture, sizeof source.head.picture, "m1a1");
  // A group with no lines has to survive the round trip as a group of its own, so two groups are
  // expected back and the second is empty.
  source.statistics = {{"Armament", {"Main gun: 120 mm", "Machine guns: 3"}}, {"Empty", {}}};
  source.description = {"One.", "Two."};
  TacRefVariant variant;
  variant.value1 = 1;
  variant.value3 = 4;
  std::snprintf(variant.name, sizeof variant.name, "Base");
  source.variants = {variant};
  // The copy is taken after source is complete, so the two entries differ only in id and variants.
  // Finding id 21 after id 20 also shows that the first entry's written length leads to the start
  // of the second.
  TacRefSourceEntry bare = source;
  bare.head.id = 21;
  bare.variants.clear();
  TacticalReferenceDB db;
  ASSERT_TRUE(db.LoadBytes(EncodeTacRefDatabase({source, bare})));
  ASSERT_EQ(db.EntryCount(), 2u);
  const TacRefEntry& e = *db.FindEntry(20);
  EXPECT_EQ(e.head.cameraDistance, 120);
  EXPECT_EQ(e.head.heightOffset, 4);
  EXPECT_EQ(e.head.xOffset, -3);
  EXPECT_EQ(e.head.attachedVisual, 202);
  const auto stats = db.Statistics(e);
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].lines, source.statistics[0].lines);
  EXPECT_TRUE(stats[1].lines.empty());
  EXPECT_EQ(db.Description(e), source.description);
  ASSERT_EQ(db.Variants(e).size(), 1u);
  EXPECT_EQ(db.Variants(e)[0].value3, 4);
  // Entry 20 has a variant and 21 has none, so a search that ran over into another entry would
  // show here.
  EXPECT_TRUE(db.Variants(*db.FindEntry(21)).empty());
}

TEST(TacRefList, TakesBothListsOrNone) {
  const struct {
    const char* what;
    const char* text;
    size_t tabs, subTabs;
  } cases[] = {
      {"pairs and singles", "# tabs\n8200 10001\n8300 10003\n10001\n10003\n10004\n", 2, 3},
      {"pairs without single numbers", "8200 10001\n8300 10003\n", 0, 0},
      {"single numbers without pairs", "10001\n10002\n", 0, 0},
      {"comments and other lines ignored", "#8200 10001\nhello\n8200 10001\r\n\n10001\r\n", 1, 1},
      {"empty", "", 0, 0},
  };
  // Success needs at least one pair and one single number; with one kind missing, both lists stay
  // empty. In the fourth case the comment, the word and the blank line are skipped and "\r\n"
  // endings are accepted, which leaves one pair and one single number.
  for (const auto& c : cases) {
    TacRefLists lists;
    EXPECT_EQ(ParseTacRefList(c.text, lists), c.tabs != 0) << c.what;
    EXPECT_EQ(lists.tabs.size(), c.tabs) << c.what;
    EXPECT_EQ(lists.subTabs.size(), c.subTabs) << c.what;
  }
  TacRefLists lists;
  ASSERT_TRUE(ParseTacRefList("8200 10001\n10001\n", lists));
  EXPECT_EQ(lists.tabs[0].tab, 8200);
  EXPECT_EQ(lists.tabs[0].defaultSubTab, 10001);
  // What the sample data is written with reads back the same.
  TacRefLists again;
  ASSERT_TRUE(ParseTacRefList(FormatTacRefList(lists), again));
  EXPECT_EQ(again.tabs[0].defaultSubTab, 10001);
  // The list still holds the tab parsed just above, so this shows that a failed load clears it.
  EXPECT_FALSE(LoadTacRefList("/nonexistent/tacref.lst", again));
  EXPECT_TRUE(again.tabs.empty());
}

TEST(TacRefList, LongLinesAreReadAsTheirFirst127Characters) {
  TacRefLists lists;
  // The pair takes 10 characters and the spaces 200, so "77" starts at character 211, well past
  // the 127 that are read. If the remainder were taken as a new line, 77 would turn up as a
  // sub-tab.
  const std::string padded = "8200 10001" + std::string(200, ' ') + "77\n10001\n";
  ASSERT_TRUE(ParseTacRefList(padded, lists));
  EXPECT_EQ(lists.subTabs, (std::vector<int32_t>{10001})) << "the rest of a long line is no line of its own";
}

TEST(TacRefScreen, PictureNamesWithFoldersAreRefused) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {{"f16c", true}, {"m1a1_desert", true}, {"..", false}, {"a..b", false}, {"..\\x", false},
               {"art/x", false}, {"c:x", false}, {"", false}, {"dir\\x", false}};
  // Refused are the empty name and names with a slash, a backslash, a colon or two dots in a row.
  // The dots count anywhere, so "a..b" is refused although it names no folder.
  for (const auto& c : cases) EXPECT_EQ(SafeTacRefPictureName(c.name), c.safe) << c.name;
}

}  // namespace

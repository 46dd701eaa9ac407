/*
 * Writes small text tables to the test's campaign folders, loads them as the string and objective
 * name tables, and checks what the campaign's text functions build from them. The fixture's
 * strings hold both plain words and templates with # codes, so the expected results follow from
 * the entries set in SetUp. Objective names also draw on the class tables, the parent links and
 * the current language number. A last group, outside the fixture, feeds raw index bytes straight
 * to a TextTable.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CampaignTestFolders.h"
#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/ObjectiveNames.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"

namespace {

class CampaignTextTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // Entries not assigned below stay empty, so their neighbouring offsets are equal; index 20 is
    // read later as such an entry.
    std::vector<std::string> strings(600);
    strings[15] = "st";
    strings[16] = "nd";
    strings[17] = "rd";
    strings[18] = "th";
    strings[30] = "north";
    strings[32] = "east";
    // A template's placeholders are numbered by argument, not by position: "#1, #0" below puts the
    // place before the direction and gives "Brant, north".
    strings[50] = "#0:#1:#2";
    strings[57] = "#0h#1";
    strings[51] = "#0 cells #1 of #2";
    strings[52] = "#0 nm #1 of #2";
    strings[53] = "#1, #0";
    strings[54] = "at #0";
    strings[56] = "in #0";
    strings[100] = "#DD0 took #LX";
    strings[101] = "#9 and #5 of #0";
    strings[168] = "nothing";
    strings[503] = "Depot";
    strings[541] = "Fighter";
    // The two tables differ in what their leading count means: here it counts offsets, including
    // the closing one, while the names file counts entries.
    WriteCampaignTextTable(folders_, "Strings", strings, TextTable::Count::offsets);
    WriteCampaignTextTable(folders_, "Names", {"Nowhere", "Brant", "Ebbe", "Dorn"}, TextTable::Count::entries);
    gClassTables.highestObjectiveType = 30;
    LoadStringTable("Strings");
    LoadObjectiveNames("Names");
  }
  void TearDown() override {
    FreeStringTable();
    FreeObjectiveNames();
    // Some tests switch the language, so it is put back to 1 for whichever test runs next.
    SetLanguageNumber(1);
    ObjectiveWorldTest::TearDown();
  }
  // The returned string is a copy, so the result outlives the local buffer.
  std::string Name(ObjectiveClass* objective) {
    char buffer[80];
    return objective->GetName(buffer, sizeof buffer, 0);
  }
  CampaignFolders folders_;
};

TEST_F(CampaignTextTest, EntriesAreReadCutAndCheckedAgainstTheTable) {
  char small[4];
  // Four bytes leave room for three characters and the terminator, so "Depot" is cut to "Dep".
  EXPECT_STREQ(ReadIndexedString(503, small, sizeof small), "Dep");
  EXPECT_EQ(IndexedString(20), "");       // equal offsets: empty
  EXPECT_EQ(IndexedString(9999), "");     // beyond the table
  EXPECT_EQ(IndexedString(-3), "");
  EXPECT_EQ(GetKindName(2, 1), "Fighter");
  EXPECT_EQ(GetKindName(9, 5), "");
  EXPECT_EQ(NameTables().objectiveTypes[3], "Depot");
}

TEST_F(CampaignTextTest, TheHelpersFormatAsTheTableSays) {
  struct Case {
    std::string got, expected;
  };
  // Each string starts with a prefix to show that the helpers append and keep what is already
  // there.
  std::string number = "n=", real = "x=", time = "t=";
  AppendNumber(-42, number);
  AppendFloat(2.345f, 2, real);
  // The time is 25 hours, 1 minute and 1 second in milliseconds; whole days drop out, leaving
  // 01:01:01.
  AppendTime(25 * 3600000u + 61000, time, true);
  SetLanguageNumber(0);
  std::string upper = "abc\xE9";
  UpperCaseText(upper);
  // 11, 12 and 13 take "th" despite their last digit, while 103 takes "rd". In the substitutions a
  // missing argument becomes nothing, an unknown code such as #x stays, and a lone # at the end
  // disappears. With a limit of 8 the third "abc" would make 9 characters, so it is left out
  // whole.
  const Case cases[] = {
      {FormatOrdinal(1), "1st"},    {FormatOrdinal(11), "11th"}, {FormatOrdinal(12), "12th"},
      {FormatOrdinal(13), "13th"},  {FormatOrdinal(21), "21st"}, {FormatOrdinal(22), "22nd"},
      {FormatOrdinal(103), "103rd"}, {number, "n=-42"},          {real, "x=2.35"},
      {time, "t=01:01:01"},          {GetTimeString(3600000u * 7 + 60000 * 5, false), "07h05"},
      {SubstituteText(40, "#1 #0 #", {"a", "b"}), "b a "},
      {SubstituteText(40, "#7 and %s%n #x", {"a"}), " and %s%n #x"},
      {SubstituteText(8, "#0#0#0", {"abc"}), "abcabc"},
      {upper, "ABC\xC9"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(CampaignTextTest, ObjectivesAreNamedByTheirOwnNameOrAfterTheirParentInBothOrders) {
  // Class table entries are indexed by class number minus 100. Type 3 leads to string 503,
  // "Depot", which the composed names use.
  gClassTables.entries[kDepotObjective - 100].vuClassData.classInfo[VU_TYPE] = 3;
  ObjectiveClass* city = MakeObjective(0xA0, kTownObjective, 10, 10, 1, 90);
  city->SetNameIndex(1);
  ObjectiveClass* depot = MakeObjective(0xA1, kDepotObjective, 12, 10, 1, 10, {}, 0xA0);
  ObjectiveClass* other = MakeObjective(0xA2, kDepotObjective, 14, 10, 1, 10, {}, 0xA3);
  ObjectiveClass* vowel = MakeObjective(0xA3, kTownObjective, 16, 10, 1, 90);
  vowel->SetNameIndex(2);
  // The parent was created after this objective, so the link is set again from the parent's actual
  // id.
  other->SetParentId(vowel->Id());
  EXPECT_EQ(Name(city), "Brant");
  EXPECT_EQ(Name(depot), "Brant Depot");
  // Language 4 puts the type first and joins it with "de", shortened to "d'" before the vowel of
  // "Ebbe".
  SetLanguageNumber(4);
  EXPECT_EQ(Name(depot), "Depot de Brant");
  EXPECT_EQ(Name(other), "Depot d'Ebbe");
  SetLanguageNumber(6);
  EXPECT_EQ(Name(depot), "Depot Brant");
  depot->SetNameIndex(3);  // its own name wins over its parent
  EXPECT_EQ(Name(depot), "Dorn");
  char tiny[4];
  EXPECT_STREQ(city->GetName(tiny, sizeof tiny, 0), "Bra");
  depot->SetNameIndex(0);
  // With name index 0 and no parent, nothing is left to compose from, and the name falls back to
  // entry 0 of the table.
  depot->SetParentId(vuNullId);
  EXPECT_EQ(Name(depot), "Nowhere");
  Calls();
}

// With no name table loaded there is no name to give, and the caller's buffer stays as it was,
// whether the objective has a name of its own, a parent or neither.
TEST_F(CampaignTextTest, WithoutANameTableTheCallersBufferStaysAsItWas) {
  gClassTables.entries[kDepotObjective - 100].vuClassData.classInfo[VU_TYPE] = 3;
  ObjectiveClass* city = MakeObjective(0xC0, kTownObjective, 10, 10, 1, 90);
  city->SetNameIndex(1);
  ObjectiveClass* depot = MakeObjective(0xC1, kDepotObjective, 12, 10, 1, 10, {}, 0xC0);
  ObjectiveClass* lone = MakeObjective(0xC2, kDepotObjective, 14, 10, 1, 10);
  // The objectives keep their name indexes and parents; just the table they point into goes away.
  FreeObjectiveNames();
  for (ObjectiveClass* objective : {city, depot, lone}) {
    char buffer[16] = "as it was";
    EXPECT_STREQ(objective->GetName(buffer, sizeof buffer, 1), "as it was");
    EXPECT_STREQ(objective->GetFullName(buffer, sizeof buffer, 0), "as it was");
  }
  Calls();
}

TEST_F(CampaignTextTest, LocationPhrasesAndEventTextsExpandTheirCodes) {
  ObjectiveClass* city = MakeObjective(0xB0, kTownObjective, 10, 10, 1, 90);
  city->SetNameIndex(1);
  SOList->LooseInsert(city);
  std::string text;
  // The letter picks the phrase: E gives the place alone, N adds the direction, and X adds the
  // distance in cells as well.
  AppendLocationText('E', 10, 14, text);
  EXPECT_EQ(text, "Brant");
  text.clear();
  AppendLocationText('N', 10, 14, text);
  EXPECT_EQ(text, "Brant, north");
  text.clear();
  AppendLocationText('X', 14, 10, text);
  EXPECT_EQ(text, "4 cells east of Brant");
  CampaignEventData event;
  event.textEntry = 100;
  event.x = 14;
  event.y = 10;
  // An id takes two slots, number then creator, and #DD0 in entry 100 resolves the first pair to
  // the city.
  event.ids = {city->Id().num, city->Id().creator, 0, 0};
  EXPECT_EQ(ExpandEventText(200, event, {}), "Brant took 4 cells east of Brant");
  event.textEntry = 101;
  EXPECT_EQ(ExpandEventText(200, event, {"zero"}), " and  of zero");
  // Fixed text is cut at the limit: the six characters kept are " and " and the space that begins
  // " of ".
  EXPECT_EQ(ExpandEventText(6, event, {"zero"}), " and  ");
}

TEST(TextTableTest, MalformedIndexesAreRefused) {
  TextTable table;
  // Little-endian 16-bit values: a count of 3, then offsets 0, 5 and 2, which run backwards.
  const uint8_t backwards[] = {3, 0, 0, 0, 5, 0, 2, 0};
  EXPECT_FALSE(table.SetIndex(backwards, sizeof backwards, TextTable::Count::offsets, "x.idx"));
  // The count promises 9 offsets, but the bytes hold one.
  const uint8_t shortIndex[] = {9, 0, 0, 0};
  EXPECT_FALSE(table.SetIndex(shortIndex, sizeof shortIndex, TextTable::Count::offsets, "x.idx"));
  // Two offsets, 0 and 4, describe a single text of four bytes.
  const uint8_t good[] = {2, 0, 0, 0, 4, 0};
  ASSERT_TRUE(table.SetIndex(good, sizeof good, TextTable::Count::offsets, "x.idx"));
  table.SetText("abc");
  const LogCapture log("campaign");
  EXPECT_FALSE(table.Fits("x.wch", "x.idx"));
  // The text file that ends early is the one blamed, with the index that says so.
  EXPECT_EQ(log.Count("Text table \"x.wch\": 3 bytes, but x.idx says its texts end at 4 (the text file is cut short)"),
            1)
      << log.Text();
  table.SetText("abcd");
  EXPECT_EQ(table.Entry(0), "abcd");
}

}  // namespace

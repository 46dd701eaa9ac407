// The unit tactics table: its file, the condition tests, and how battalions and brigades choose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "UnitWorld.h"
#include "app/log/LogFile.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/UnitTactics.h"
#include "campaign/units/ground/GroundTactics.h"
#include "platform/Rand.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as the table's file stores its numbers. The caller makes sure that at
// + 1 still lies inside the bytes.
void Put16(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A file of counts 1, 2 and 0 laid out by offset: entry 1 an air tactic, 2 and 3 ground ones.
Bytes HandWrittenFile() {
  // Three 16-bit counts take 6 bytes and each entry takes 68. The counts add up to 3, yet four
  // entries follow, because entry 0 belongs to no group; that makes 278 bytes.
  Bytes file(6 + 4 * 68, 0);
  Put16(file, 0, 1);
  Put16(file, 2, 2);
  Put16(file, 4, 0);
  for (size_t e = 1; e < 4; ++e) {
    const size_t at = 6 + e * 68;
    // 255 stands for any, so these fills open the team, class, list, condition, minimum and match
    // columns. The range is 16 bits wide and gets its 255 through Put16. Entry 0 stays all zero.
    std::memset(&file[at + 32], 255, 3);
    std::memset(&file[at + 42], 255, 10 + 8 + 3);
    Put16(file, at + 36, 255);
  }
  size_t at = 6 + 1 * 68;
  std::memcpy(&file[at + 2], "Sweep", 5);
  file[at + 33] = 2;
  file[at + 34] = 1;
  file[at + 64] = 2;
  at = 6 + 2 * 68;
  std::memcpy(&file[at + 2], "Dig in", 6);
  file[at + 32] = 1;
  file[at + 33] = 3;
  file[at + 34] = 1;
  // The range limits are signed 16-bit numbers, and 300 would not fit a single byte, so this pair
  // shows up a wrong width or sign.
  Put16(file, at + 36, 0xFFFE);  // -2
  Put16(file, at + 38, 300);
  file[at + 42] = 6;
  file[at + 43] = 9;
  file[at + 44] = 255;
  file[at + 52] = 0;  // not broken
  file[at + 53] = 1;  // engaged
  file[at + 60] = 40;
  file[at + 61] = 4;
  file[at + 63] = 1;
  file[at + 64] = 3;
  file[at + 65] = 5;
  file[at + 66] = 2;
  at = 6 + 3 * 68;
  // All 30 bytes of the name field are filled, which leaves no room for a terminator and makes the
  // reader supply one.
  std::memset(&file[at + 2], 'x', 30);  // no terminator
  return file;
}

TEST(TacticsFile, AHandWrittenFileReadsByItsOffsetsAndWritesBackTheSame) {
  const Bytes file = HandWrittenFile();
  TacticsTable table;
  ASSERT_TRUE(DecodeTacticsTable(file.data(), file.size(), "fixture.tt", &table));
  ASSERT_EQ(table.Total(), 4);
  EXPECT_EQ(table.First(TacticGroup::air), 1);
  EXPECT_EQ(table.Count(TacticGroup::air), 1);
  EXPECT_EQ(table.First(TacticGroup::ground), 2);
  EXPECT_EQ(table.Count(TacticGroup::ground), 2);
  // An empty group still has a start, the place right after the last entry.
  EXPECT_EQ(table.First(TacticGroup::spare), 4);
  EXPECT_EQ(table.Count(TacticGroup::spare), 0);

  const TacticData& dig = table.entries[2];
  EXPECT_STREQ(dig.name, "Dig in");
  EXPECT_EQ(dig.team, 1);
  EXPECT_EQ(dig.domain, 3);
  EXPECT_EQ(dig.type, 1);
  EXPECT_EQ(dig.rangeMin, -2);
  EXPECT_EQ(dig.rangeMax, 300);
  EXPECT_EQ(dig.list[0], 6);
  EXPECT_EQ(dig.list[1], 9);
  EXPECT_EQ(dig.list[2], 255);
  EXPECT_EQ(dig.conditions[0], 0);
  EXPECT_EQ(dig.conditions[1], 1);
  EXPECT_EQ(dig.conditions[2], 255);
  EXPECT_EQ(dig.minimum1, 40);
  EXPECT_EQ(dig.match, 4);
  EXPECT_EQ(dig.minimum2, 255);
  EXPECT_EQ(dig.supplyRule, 1);
  EXPECT_EQ(dig.score, 3);
  EXPECT_EQ(dig.movementStyle, 5);
  EXPECT_EQ(dig.extraRule, 2);
  EXPECT_EQ(std::string(table.entries[3].name), std::string(29, 'x')) << "a name filling its field still ends";

  Bytes expected = file;
  // The one byte that does not come back as read is the last of the unterminated name, at offset 6
  // + 3 * 68 + 31 = 241. It is 0 because the table keeps 29 characters and a terminator.
  expected[6 + 3 * 68 + 31] = 0;  // the name as the table holds it
  EXPECT_EQ(EncodeTacticsTable(table), expected);

  // GetTactic reads the global table. Index 0 answers null like the indexes outside the table, so
  // 0 can serve as no tactic.
  SetTacticsTable(table);
  EXPECT_EQ(GetTactic(0), nullptr);
  ASSERT_NE(GetTactic(2), nullptr);
  EXPECT_STREQ(GetTactic(2)->name, "Dig in");
  EXPECT_EQ(GetTactic(4), nullptr);
  EXPECT_EQ(GetTactic(-1), nullptr);
  // The table is shared by the whole program, so an empty one is left behind for the tests that
  // follow.
  SetTacticsTable({});
}

TEST(TacticsFile, CountsThatDisagreeWithTheLengthLeaveNoTable) {
  const Bytes good = HandWrittenFile();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes longer = good;
  longer.push_back(0);
  Bytes bigCounts = good;
  // A spare count of 65535 brings the sum to 65538, more than 16 bits hold, so a length check in
  // too narrow a type could wrap round.
  Put16(bigCounts, 4, 65535);
  const std::vector<Case> cases = {
      {"no counts", Bytes(good.begin(), good.begin() + 5)},
      {"an entry short", Bytes(good.begin(), good.end() - 68)},
      {"a byte short", Bytes(good.begin(), good.end() - 1)},
      {"a byte over", longer},
      {"counts far beyond the file", bigCounts},
  };
  for (const Case& c : cases) {
    LogCapture log("campaign");
    TacticsTable table;
    // The table starts with entries in it, so the total of 0 shows that a failed read empties the
    // table and does not just leave it alone.
    table.entries.resize(3);
    EXPECT_FALSE(DecodeTacticsTable(c.bytes.data(), c.bytes.size(), "bad.tt", &table)) << c.what;
    EXPECT_EQ(table.Total(), 0) << c.what;
    // The name passed to the decoder has to appear in the message, exactly once for each rejected
    // file.
    EXPECT_EQ(log.Count("Tactics table bad.tt"), 1) << c.what << ": " << log.Text();
  }
}

TEST(TacticsFile, TheSampleTableHasTheGroupsTheGroundUnitsUse) {
  std::ifstream in(std::string(CALIX_SAMPLE_DATA) + "/Campaign/Save/Vortan4.tt", std::ios::binary);
  ASSERT_TRUE(in) << "calix-mkdata writes the sample tactics table";
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TacticsTable table;
  ASSERT_TRUE(DecodeTacticsTable(file.data(), file.size(), "Vortan4.tt", &table));
  const int first = table.First(TacticGroup::ground);
  const int end = first + table.Count(TacticGroup::ground);
  EXPECT_GT(table.Count(TacticGroup::air), 0);
  // The choosing code works with fixed numbers: 30 is the battalions' hold, brigades start at 31
  // and 34 gives up the objective. The ground group must therefore cover them all.
  EXPECT_LE(first, 30);
  EXPECT_GT(end, 34) << "a brigade chooses from 31, 34 gives up the objective";
  // Starts at 1 because entry 0 belongs to no group. Air entries carry domain 2 and ground ones 3,
  // and among the ground entries type 1 up to 30 marks battalions and type 2 brigades.
  for (int i = 1; i < table.Total(); ++i) {
    const TacticData& entry = table.entries[static_cast<size_t>(i)];
    EXPECT_NE(entry.name[0], 0) << i;
    EXPECT_EQ(entry.domain, i < first ? 2 : 3) << i;
    if (i >= first) {
      EXPECT_EQ(entry.type, i <= 30 ? 1 : 2) << i;
    }
  }
  EXPECT_EQ(table.entries[30].score, 2) << "a battalion holds when nothing else fits";
  EXPECT_EQ(table.entries[34].conditions[0], 1) << "a broken brigade gives up";
}

// A table whose ground group is 1..n (no air group); every column passes unless set.
TacticData Entry(uint8_t score) {
  TacticData entry;
  entry.score = score;
  // The name is derived from the score so that a table's entries can be told apart by their text.
  std::snprintf(entry.name, sizeof entry.name, "score %d", score);
  return entry;
}

// Installs the entries as the ground group, so ground[i] becomes tactic i + 1: ground[29] is
// tactic 30 and ground[30] is tactic 31. This replaces the global table, and the caller has to
// clear it.
void UseGroundTable(std::vector<TacticData> ground) {
  TacticsTable table;
  table.counts[1] = static_cast<uint16_t>(ground.size());
  // The unused entry 0, without which each tactic number would be one too low.
  table.entries.emplace_back();
  for (TacticData& entry : ground) table.entries.push_back(std::move(entry));
  SetTacticsTable(std::move(table));
}

TEST(TacticTests, EachColumnPassesOnItsRule) {
  // Becomes entry 2, with a limit in each column under test; entry 1 is a default entry in which
  // any value passes. Each rule is thus tried both open and set.
  TacticData e = Entry(1);
  e.team = 2;
  e.domain = 3;
  e.type = 1;
  e.rangeMin = 4;
  e.rangeMax = 9;
  e.list[0] = 1;
  e.list[1] = 3;
  e.conditions[0] = 0;
  e.conditions[1] = 1;
  // Any value but 0 and 255 asks for true, so 7 behaves like 1.
  e.conditions[2] = 7;
  e.minimum1 = 50;
  // A minimum of 0 is a real limit that everything from 0 up reaches, unlike 255, which turns the
  // column off.
  e.minimum2 = 0;
  e.match = 4;
  // Must come before the cases, because the calls in them run while the array is being filled.
  UseGroundTable({TacticData{}, e});
  struct Case {
    const char* what;
    int got, want;
  };
  // Both range limits belong to the range, so 4 and 9 pass while 3 and 10 fail. A 255 in a list is
  // filler: looking for 255 in a list of 1 and 3 finds nothing. An index outside the table, or a
  // condition beyond the eight, answers 0 and never reads past the end.
  const Case cases[] = {
      {"team 255 any", TacticTeamMatches(1, 6), 1},
      {"team equal", TacticTeamMatches(2, 2), 1},
      {"team other", TacticTeamMatches(2, 1), 0},
      {"class any", TacticClassMatches(1, 4, 9), 1},
      {"class both", TacticClassMatches(2, 3, 1), 1},
      {"class type differs", TacticClassMatches(2, 3, 2), 0},
      {"class domain differs", TacticClassMatches(2, 2, 1), 0},
      {"range 255 any", TacticRangeMatches(1, 30000), 1},
      {"range 255 negative", TacticRangeMatches(1, -5), 1},
      {"range below", TacticRangeMatches(2, 3), 0},
      {"range minimum", TacticRangeMatches(2, 4), 1},
      {"range maximum", TacticRangeMatches(2, 9), 1},
      {"range above", TacticRangeMatches(2, 10), 0},
      {"list 255 any", TacticListMatches(1, 11), 1},
      {"list 1", TacticListMatches(2, 1), 1},
      {"list 3", TacticListMatches(2, 3), 1},
      {"list 2", TacticListMatches(2, 2), 0},
      {"list 255 itself", TacticListMatches(2, 255), 0},
      {"list 0", TacticListMatches(2, 0), 0},
      {"tri-state any, true", TacticCondition(1, 0, true), 1},
      {"tri-state any, false", TacticCondition(1, 0, false), 1},
      {"tri-state 0 rejects true", TacticCondition(2, 0, true), 0},
      {"tri-state 0 takes false", TacticCondition(2, 0, false), 1},
      {"tri-state 1 takes true", TacticCondition(2, 1, true), 1},
      {"tri-state 1 rejects false", TacticCondition(2, 1, false), 0},
      {"tri-state 7 is true", TacticCondition(2, 2, true), 1},
      {"condition beyond H", TacticCondition(2, 8, true), 0},
      {"minimum 255 any", TacticMinimum(1, 0, 0), 1},
      {"minimum reached", TacticMinimum(2, 0, 50), 1},
      {"minimum missed", TacticMinimum(2, 0, 49), 0},
      {"second minimum 0", TacticMinimum(2, 1, 0), 1},
      {"match any", TacticMatch(1, 3), 1},
      {"match equal", TacticMatch(2, 4), 1},
      {"match other", TacticMatch(2, 3), 0},
      {"an index beyond the table", TacticTeamMatches(3, 1), 0},
      {"a negative index", TacticListMatches(-1, 1), 0},
      {"the score", TacticScore(2), 1},
      {"no score beyond", TacticScore(3), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  SetTacticsTable({});
}

// A ground unit whose objective, orders, parent and fallback objective a test sets.
class TacticUnit : public TestGroundUnit {
 public:
  using TestGroundUnit::TestGroundUnit;
  CampBaseClass* GetUnitObjective() const override { return objective; }
  int GetUnitOrders() const override { return orders; }
  UnitClass* GetUnitParent() const override { return parent; }
  // Derived from the same pointer as GetUnitParent, so the two answers agree.
  VU_ID GetUnitParentId() const override { return parent != nullptr ? parent->Id() : vuNullId; }
  // Records what was asked for before answering, so a test can check both that a search took place
  // and with which arguments. With no fallback set it finds nothing.
  CampBaseClass* FindFriendlyObjective(int kind, int flags) override {
    searches.emplace_back(kind, flags);
    return fallback;
  }
  // The new orders replace the field that GetUnitOrders reads, so a tactic that changes them is
  // visible to the next choice.
  void SetUnitOrders(int newOrders, VU_ID target) override {
    orders = newOrders;
    ordersObjective = target;
  }
  CampBaseClass* objective = nullptr;
  CampBaseClass* fallback = nullptr;
  UnitClass* parent = nullptr;
  int orders = 0;
  VU_ID ordersObjective;
  std::vector<std::pair<int, int>> searches;
};

class GroundTacticsTest : public UnitWorldTest {
 protected:
  void TearDown() override {
    // Both the table and the facts worked out for a unit are kept outside the fixture; they are
    // dropped before the units go.
    SetTacticsTable({});
    InvalidateTacticFacts();
    UnitWorldTest::TearDown();
  }
  TacticUnit* Battalion(int16_t x = 10, int16_t y = 10) { return AddUnit<TacticUnit>(kArmorBattalion, x, y, 1); }
  TacticUnit* Brigade() { return AddUnit<TacticUnit>(kBrigade, 10, 10, 1); }
  // The battalion's score for entry 1, the facts worked out afresh.
  static int Check(UnitClass* unit) {
    // Facts are kept between checks, so without this a case could be judged by the state of the
    // one before it.
    InvalidateTacticFacts();
    return BattalionCheckTactic(*unit, 1);
  }
};

TEST_F(GroundTacticsTest, AnEntryThatPassesEverythingWithScoreTwoIsTakenFirst) {
  // Tactic 1 scores 0 and is passed over, tactic 2 is taken, and tactic 3 is not reached although
  // its score is higher: order in the table comes before score.
  UseGroundTable({Entry(0), Entry(2), Entry(3)});
  TacticUnit* unit = Battalion();
  EXPECT_EQ(BattalionChooseTactic(*unit), 2);
  EXPECT_EQ(unit->GetTactic(), 2);
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::replan, 0u) << "a new tactic re-plans the route";

  // Drops the mark left by the first choice, so that the second one would have to set it again to
  // be noticed.
  unit->SetFlag8(false);
  EXPECT_EQ(BattalionChooseTactic(*unit), 2);
  EXPECT_EQ(unit->GetUnitFlags() & UnitFlag::replan, 0u) << "the same tactic keeps the route";
}

TEST_F(GroundTacticsTest, AScoreOfOneIsTakenOnHalfTheDraws) {
  // The second entry takes every draw that the first one loses, so each try ends with tactic 1 or
  // 2.
  UseGroundTable({Entry(1), Entry(2)});
  TacticUnit* unit = Battalion();
  platform::Srand(1);
  int first = 0;
  constexpr int kTries = 400;
  for (int n = 0; n < kTries; ++n) first += BattalionChooseTactic(*unit) == 1 ? 1 : 0;
  // Out of 400 draws about 200 should pick tactic 1; the limits of 160 and 240 leave room for
  // chance, and the fixed seed repeats the same draws.
  EXPECT_GT(first, kTries * 4 / 10);
  EXPECT_LT(first, kTries * 6 / 10);
}

TEST_F(GroundTacticsTest, WithNothingQualifyingTheTacticIsOnePastTheGroup) {
  UseGroundTable({Entry(0), Entry(0)});
  TacticUnit* unit = Battalion();
  // The group holds 1 and 2, so 3 says that the search ran through. It is stored as the unit's
  // tactic although no entry has that number.
  EXPECT_EQ(BattalionChooseTactic(*unit), 3);
  EXPECT_EQ(unit->GetTactic(), 3);
}

TEST_F(GroundTacticsTest, APlayersBattalionKeepsItsTactic) {
  UseGroundTable({Entry(2)});
  TacticUnit* unit = Battalion();
  unit->SetTactic(7);
  // This flag marks the battalion as a player's. Entry 1 would pass with score 2, so the kept 7
  // and the answer 0 show that the table is not consulted.
  unit->SetFlag10(true);
  EXPECT_EQ(BattalionChooseTactic(*unit), 0);
  EXPECT_EQ(unit->GetTactic(), 7);
}

TEST_F(GroundTacticsTest, BattalionColumnsCompareWithTheUnitsState) {
  // Team 3 is allied with the battalion's team 1 and team 2 is its enemy. Both objectives lie
  // three cells from the battalion at 10, 10, the distance the range cases use.
  TestCampEntity* friendly = Add(kTownObjective, 10, 13, 3);
  TestCampEntity* hostile = Add(kTownObjective, 10, 13, 2);
  TacticUnit* brigade = Brigade();
  // One column is set on an otherwise open entry and one thing is changed on a fresh battalion, so
  // a 0 can only come from that pair. The functions capture nothing, as plain function pointers
  // require, and get the objectives and the brigade as arguments.
  struct Case {
    const char* what;
    void (*column)(TacticData&);
    void (*state)(TacticUnit&, TestCampEntity* friendly, TestCampEntity* hostile, UnitClass* brigade);
    int want;
  };
  const auto none = [](TacticUnit&, TestCampEntity*, TestCampEntity*, UnitClass*) {};
  // Some limits to keep: supply must be above 30, so 31 passes and 30 fails; a unit without a
  // target has odds of 50, which reach a minimum of 50 but not 60. The range is measured to the
  // objective, then to the destination, and is 0 with neither. Conditions 6 and 7 test flag 0x800
  // the other way round, true meaning clear.
  const Case cases[] = {
      {"broken 0 rejects a broken unit", [](TacticData& e) { e.conditions[0] = 0; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.SetBrokenQuiet(true); }, 0},
      {"broken 0 takes a sound unit", [](TacticData& e) { e.conditions[0] = 0; }, none, 2},
      {"broken 1 rejects a sound unit", [](TacticData& e) { e.conditions[0] = 1; }, none, 0},
      {"broken 1 takes a broken unit", [](TacticData& e) { e.conditions[0] = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.SetBrokenQuiet(true); }, 2},
      {"the wrong class", [](TacticData& e) { e.domain = 3, e.type = 2; }, none, 0},
      {"the battalion's class", [](TacticData& e) { e.domain = 3, e.type = 1; }, none, 2},
      {"another team", [](TacticData& e) { e.team = 2; }, none, 0},
      {"the unit's team", [](TacticData& e) { e.team = 1; }, none, 2},
      {"orders 6 in a list of 6", [](TacticData& e) { e.list[0] = 6; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.orders = 6; }, 2},
      {"orders 0 in a list of 6", [](TacticData& e) { e.list[0] = 6; }, none, 0},
      {"a friendly objective wanted, none", [](TacticData& e) { e.conditions[5] = 1; }, none, 0},
      {"a friendly objective wanted, an ally's", [](TacticData& e) { e.conditions[5] = 1; },
       [](TacticUnit& u, TestCampEntity* f, TestCampEntity*, UnitClass*) { u.objective = f; }, 2},
      {"a friendly objective wanted, the enemy's", [](TacticData& e) { e.conditions[5] = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity* h, UnitClass*) { u.objective = h; }, 0},
      {"range 3 to 3, objective 3 away", [](TacticData& e) { e.rangeMin = 3, e.rangeMax = 3; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity* h, UnitClass*) { u.objective = h; }, 2},
      {"range 4 to 9, objective 3 away", [](TacticData& e) { e.rangeMin = 4, e.rangeMax = 9; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity* h, UnitClass*) { u.objective = h; }, 0},
      {"range 4 to 9, destination 4 away, no objective", [](TacticData& e) { e.rangeMin = 4, e.rangeMax = 9; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.SetUnitDestination(13, 14); }, 2},
      {"range 0 to 0, no objective or destination", [](TacticData& e) { e.rangeMin = 0, e.rangeMax = 0; }, none, 2},
      {"odds at least 60, odds 50", [](TacticData& e) { e.minimum1 = 60; }, none, 0},
      {"odds at least 50, odds 50", [](TacticData& e) { e.minimum1 = 50; }, none, 2},
      {"supply needed, 31", [](TacticData& e) { e.supplyRule = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.supply = 31; }, 2},
      {"supply needed, 30", [](TacticData& e) { e.supplyRule = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.supply = 30; }, 0},
      {"no supply rule, 0", [](TacticData&) {},
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.supply = 0; }, 2},
      {"normal role 4 matched", [](TacticData& e) { e.match = 4; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.normalRole = 4; }, 2},
      {"normal role 2 against 4", [](TacticData& e) { e.match = 4; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.normalRole = 2; }, 0},
      {"a brigade needed, none", [](TacticData& e) { e.extraRule = 1; }, none, 0},
      {"a brigade needed, one", [](TacticData& e) { e.extraRule = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass* b) { u.parent = b; }, 2},
      {"a full offensive needed, none", [](TacticData& e) { e.extraRule = 2; }, none, 0},
      {"a full offensive needed, on", [](TacticData& e) { e.extraRule = 2; },
       [](TacticUnit&, TestCampEntity*, TestCampEntity*, UnitClass*) {
         // Changes the team and not the unit, so the loop has to undo it after the case.
         TeamInfo[1]->Data().groundAction.type = GroundAction::fullOffensive;
       },
       2},
      {"G 1 wants flag 0x800 clear", [](TacticData& e) { e.conditions[6] = 1; }, none, 2},
      {"G 1 with flag 0x800 set", [](TacticData& e) { e.conditions[6] = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.SetFlag800(true); }, 0},
      {"H 0 with flag 0x800 set", [](TacticData& e) { e.conditions[7] = 0; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.SetFlag800(true); }, 2},
      {"engaged 1, engaged with a target", [](TacticData& e) { e.conditions[1] = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity* h, UnitClass*) {
         // Both calls are needed: being engaged counts only together with a target, as the case
         // after this one shows.
         u.SetEngaged(true);
         u.SetTarget(h);
       },
       2},
      {"engaged 1, engaged without a target", [](TacticData& e) { e.conditions[1] = 1; },
       [](TacticUnit& u, TestCampEntity*, TestCampEntity*, UnitClass*) { u.SetEngaged(true); }, 0},
  };
  for (const Case& c : cases) {
    // A score of 2 makes the result plain: 2 if every column passes and 0 if one fails.
    TacticData entry = Entry(2);
    c.column(entry);
    UseGroundTable({entry});
    TacticUnit* unit = Battalion();
    c.state(*unit, friendly, hostile, brigade);
    EXPECT_EQ(Check(unit), c.want) << c.what;
    // Team data is shared by all cases; a full offensive left on would reach the later ones.
    TeamInfo[1]->Data().groundAction.type = 0;
  }
}

TEST_F(GroundTacticsTest, EngagedWithoutATargetIsNoLongerEngaged) {
  UseGroundTable({Entry(2)});
  TacticUnit* unit = Battalion();
  unit->SetEngaged(true);
  // Called for its side effect. Checking a tactic looks up the target and, finding none, clears
  // the engaged flag on the unit itself.
  Check(unit);
  EXPECT_FALSE(unit->IsEngaged());
}

TEST_F(GroundTacticsTest, NewlyHoldingADefendedObjectiveCloseByMarksItsArrival) {
  std::vector<TacticData> ground(29, Entry(0));
  // Tactic 30 is the one that holds the position; the 29 entries before it score 0, so every
  // battalion here ends up with it.
  ground.push_back(Entry(2));  // tactic 30
  UseGroundTable(ground);
  struct Case {
    int orders;
    int16_t distance;
    bool arrival;
  };
  // Only orders 6 mark the objective, and only up to a distance of 4; 5 is too far. Orders 1 at
  // distance 3 show that being close is not enough.
  for (const Case c : {Case{6, 3, true}, Case{6, 4, true}, Case{6, 5, false}, Case{1, 3, false}}) {
    TestCampEntity* objective = Add(kTownObjective, 10, static_cast<int16_t>(10 + c.distance), 1);
    objective->arrival = false;
    TacticUnit* unit = Battalion();
    unit->objective = objective;
    unit->orders = c.orders;
    // Set beforehand so that the check below can see the choice clear the ordered flag.
    unit->SetFlag4(true);
    EXPECT_EQ(BattalionChooseTactic(*unit), 30);
    EXPECT_EQ(objective->arrival, c.arrival) << "orders " << c.orders << " at " << c.distance;
    EXPECT_EQ(unit->GetUnitFlags() & UnitFlag::ordered, 0u);
    EXPECT_NE(unit->GetUnitFlags() & UnitFlag::holdingPosition, 0u);
    EXPECT_EQ(unit->searches, (std::vector<std::pair<int, int>>{{3, 0}})) << "without a brigade it looks for a reserve";

    // Undoes the effects of the first choice. The second one picks 30 again, which is no new
    // tactic, so neither the arrival nor the holding flag may come back.
    objective->arrival = false;
    unit->SetFlag200000(false);
    EXPECT_EQ(BattalionChooseTactic(*unit), 30);
    EXPECT_FALSE(objective->arrival) << "only a new hold marks it";
    EXPECT_EQ(unit->GetUnitFlags() & UnitFlag::holdingPosition, 0u);
  }

  TacticUnit* unit = Battalion();
  TestCampEntity* reserve = Add(kTownObjective, 20, 20, 1);
  // Now the search finds something: the battalion's orders 3 are replaced by orders 0 with the
  // reserve as their objective.
  unit->fallback = reserve;
  unit->orders = 3;
  EXPECT_EQ(BattalionChooseTactic(*unit), 30);
  EXPECT_EQ(unit->orders, 0) << "the reserve's orders";
  EXPECT_EQ(unit->ordersObjective, reserve->Id());

  TacticUnit* element = Battalion();
  TacticUnit* parent = Brigade();
  // Any time other than 0 will do, so that the reset is visible. A battalion with a brigade leaves
  // the new plan to it and makes no search of its own.
  parent->SetLastCheck(5000);
  element->parent = parent;
  EXPECT_EQ(BattalionChooseTactic(*element), 30);
  EXPECT_EQ(parent->GetLastCheck(), 0) << "the brigade re-plans soon";
  EXPECT_TRUE(element->searches.empty());
}

TEST_F(GroundTacticsTest, ABrigadeTakesTheFirstScoringEntryFrom31) {
  // Tactics 33 and 36 both score 1, and the lower number wins. No seed is set because a brigade
  // takes a score of 1 without a draw, unlike a battalion.
  std::vector<TacticData> ground(36, Entry(0));
  ground[0] = Entry(5);  // below 31: never tested
  ground[32] = Entry(1);  // 33
  ground[35] = Entry(1);  // 36
  UseGroundTable(ground);
  TacticUnit* unit = Brigade();
  EXPECT_EQ(BrigadeChooseTactic(*unit), 33);
  EXPECT_EQ(unit->GetTactic(), 33);
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::replan, 0u);

  // The group ends at 20, before the brigade's starting point, so the starting number 31 comes
  // back although no such entry exists.
  UseGroundTable(std::vector<TacticData>(20, Entry(3)));
  EXPECT_EQ(BrigadeChooseTactic(*unit), 31) << "a group ending before 31 leaves 31 untested";
  UseGroundTable(std::vector<TacticData>(36, Entry(0)));
  EXPECT_EQ(BrigadeChooseTactic(*unit), 37) << "one past the group";
}

TEST_F(GroundTacticsTest, BrigadeColumns) {
  TestCampEntity* hostile = Add(kTownObjective, 10, 13, 2);
  struct Case {
    const char* what;
    void (*column)(TacticData&);
    bool fullOffensive, broken, withObjective;
    int want;
  };
  // Match is read differently for a brigade than for a battalion: 0 passes freely, while 4 asks
  // for a full offensive. The last two cases set limits that would matter to a battalion and still
  // pass, because a brigade's check leaves out odds and supply.
  const Case cases[] = {
      {"any", [](TacticData&) {}, false, false, false, 1},
      {"match 0", [](TacticData& e) { e.match = 0; }, false, false, false, 1},
      {"match 4 outside a full offensive", [](TacticData& e) { e.match = 4; }, false, false, false, 0},
      {"match 4 in a full offensive", [](TacticData& e) { e.match = 4; }, true, false, false, 1},
      {"broken 0 on a broken brigade", [](TacticData& e) { e.conditions[0] = 0; }, false, true, false, 0},
      {"range 3 to 3", [](TacticData& e) { e.rangeMin = 3, e.rangeMax = 3; }, false, false, true, 1},
      {"range 4 to 5", [](TacticData& e) { e.rangeMin = 4, e.rangeMax = 5; }, false, false, true, 0},
      {"the battalion's class", [](TacticData& e) { e.domain = 3, e.type = 1; }, false, false, false, 0},
      {"odds are not tested", [](TacticData& e) { e.minimum1 = 200; }, false, false, false, 1},
      {"supply is not tested", [](TacticData& e) { e.supplyRule = 1; }, false, false, false, 1},
  };
  for (const Case& c : cases) {
    // Thirty closed entries put the one under test at tactic 31, where a brigade's choice begins.
    std::vector<TacticData> ground(31, Entry(0));
    ground[30] = Entry(1);
    c.column(ground[30]);
    UseGroundTable(ground);
    TacticUnit* unit = Brigade();
    if (c.withObjective) unit->objective = hostile;
    unit->SetBrokenQuiet(c.broken);
    TeamInfo[1]->Data().groundAction.type = c.fullOffensive ? GroundAction::fullOffensive : 0;
    // The broken state, the objective and the team's action have just changed, so facts from the
    // previous case must not be used.
    InvalidateTacticFacts();
    EXPECT_EQ(BrigadeCheckTactic(*unit, 31), c.want) << c.what;
    // Tactic 0 is no tactic and scores 0 whatever the unit's state.
    EXPECT_EQ(BrigadeCheckTactic(*unit, 0), 0) << c.what;
  }
  TeamInfo[1]->Data().groundAction.type = 0;
}

TEST_F(GroundTacticsTest, ABrigadeGivingUpFallsBackUnlessItHoldsASecondaryObjective) {
  std::vector<TacticData> ground(34, Entry(0));
  // The only entry that scores is tactic 34, the one by which a brigade gives up its objective.
  ground[33] = Entry(1);  // 34
  UseGroundTable(ground);
  TestCampEntity* reserve = Add(kTownObjective, 20, 20, 1);
  for (const bool secondary : {false, true}) {
    TestCampEntity* objective = Add(kTownObjective, 12, 12, 1);
    objective->secondary = secondary;
    TacticUnit* unit = Brigade();
    unit->objective = objective;
    unit->fallback = reserve;
    unit->orders = 6;
    // The unit already has tactic 34, so choosing it again is no change; the route is re-planned
    // nevertheless.
    unit->SetTactic(34);
    EXPECT_EQ(BrigadeChooseTactic(*unit), 34);
    EXPECT_NE(unit->GetUnitFlags() & UnitFlag::replan, 0u) << "giving up re-plans even when kept";
    // A secondary objective is kept: no search and the orders stay 6. Otherwise the brigade
    // searches with kind 3 and flag 0x200, and takes orders 0 for the objective found.
    if (secondary) {
      EXPECT_TRUE(unit->searches.empty());
      EXPECT_EQ(unit->orders, 6);
    } else {
      EXPECT_EQ(unit->searches, (std::vector<std::pair<int, int>>{{3, 0x200}}));
      EXPECT_EQ(unit->orders, 0);
      EXPECT_EQ(unit->ordersObjective, reserve->Id());
    }
  }
}

TEST_F(GroundTacticsTest, ChoicesAreLoggedWithOrdersAndTheEntrysName) {
  std::vector<TacticData> ground(31, Entry(0));
  // Tactic 30 for the battalion, whose search starts at the front, and tactic 31 for the brigade,
  // which starts there. One table serves both, and the names tell which entry was logged.
  ground[29] = Entry(2);
  std::snprintf(ground[29].name, sizeof ground[29].name, "Hold");
  ground[30] = Entry(1);
  std::snprintf(ground[30].name, sizeof ground[30].name, "Stand");
  UseGroundTable(ground);
  LogCapture log("campaign");
  // The choices are logged at trace level, so without this the counts below would be 0.
  TheLogFile.Configure("campaign trace");
  TacticUnit* battalion = Battalion();
  battalion->orders = 6;
  BattalionChooseTactic(*battalion);
  TacticUnit* brigade = Brigade();
  brigade->orders = 1;
  BrigadeChooseTactic(*brigade);
  // Orders are written as words, 6 as Defend and 1 as Capture. The 0 after vs stands for a
  // battalion without a target, a part that the brigade's message does not have.
  EXPECT_EQ(log.Count("Battalion " + std::to_string(battalion->GetCampID()) + " (Defend) chose tactic Hold vs 0."), 1)
      << log.Text();
  EXPECT_EQ(log.Count("Brigade " + std::to_string(brigade->GetCampID()) + " (Capture) chose tactic Stand."), 1);
}

}  // namespace

// Instant action's scores: the number format, the high-score table's order, voice lines and its
// scrambled block in the global settings, the recording of shots and kills, and the clock arrows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TempFolder.h"
#include "app/FileScrambler.h"
#include "app/GlobalSettings.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/screens/data/InstantActionScores.h"
#include "ui/screens/shared/ClockArrows.h"

namespace {

// The minus sign is not counted as a digit: "-100000" has seven characters but six digits, so it
// becomes "-100,000" with no separator right behind the sign.
TEST(FormatThousandsTest, GroupsOfThreeFromTheRight) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"1234567", "1,234,567"}, {"-1234567", "-1,234,567"}, {"123", "123"}, {"1000", "1,000"},
               {"-12", "-12"},           {"0", "0"},                  {"", ""},       {"-100000", "-100,000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // A named copy is passed, so the second check can see whether the call changed its caller's
    // text.
    const std::string in = c.in;
    EXPECT_EQ(FormatThousands(in, ','), c.out);
    EXPECT_EQ(in, c.in) << "the text given stays as it was";
  }
  EXPECT_EQ(FormatThousands("1234567", '.'), "1.234.567");
}

// Fills the entries from index 0 in the order given and does not sort them, so a caller passes the
// scores highest first and no more than the table's twelve. The name carries the starting index,
// which lets a test see which entry moved where.
HighScoreTable TableOf(std::initializer_list<int32_t> scores) {
  HighScoreTable table;
  int i = 0;
  for (int32_t score : scores) {
    std::snprintf(table.entries[i].name, sizeof table.entries[i].name, "Pilot %d", i);
    table.entries[i++].score = score;
  }
  return table;
}

TEST(HighScoreTest, ANewScoreGoesBehindEqualOnesAndTheLastDropsOut) {
  HighScoreTable table = TableOf({900, 500, 500, 100});
  EXPECT_EQ(table.Position(500), 3) << "behind both entries of 500";
  EXPECT_EQ(table.Enter(500, "Newcomer"), 3);
  EXPECT_STREQ(table.entries[3].name, "Newcomer");
  EXPECT_STREQ(table.entries[4].name, "Pilot 3");
  EXPECT_EQ(table.entries[4].score, 100);
  // Indexes 0 to 4 are taken by now, so the score lands on 5. The empty name is stored as one
  // blank, which keeps the entry distinct from an unused one, whose name has no characters.
  EXPECT_EQ(table.Enter(-20, ""), 5) << "a negative score enters while entries are free";
  EXPECT_STREQ(table.entries[5].name, " ");

  // Index 11 is the last place, so a result of 12 means the score was not entered. The new 6 goes
  // behind the old 6 at index 6; then 5, 4, 3 and 2 move down one place and the 1 is lost.
  HighScoreTable full = TableOf({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(full.Enter(1, "Late"), 12) << "not better than the twelfth";
  EXPECT_EQ(full.Enter(6, std::string(40, 'x')), 7);
  // The name field holds 32 bytes, so 40 characters are cut to 31 and the terminator.
  EXPECT_EQ(std::strlen(full.entries[7].name), 31u);
  EXPECT_EQ(full.entries[11].score, 2) << "the old twelfth dropped out";
}

// Below 500000 the score picks the line, with steps at 0 and 250000. From 500000 on the place
// picks it: 0, 1, 2 to 6, 7 to 11, and 12 for a score that missed the table.
TEST(HighScoreTest, VoiceLinesFollowTheScoreAndPlace) {
  const struct {
    int32_t score;
    int position;
    int line;
  } cases[] = {{-1, 0, 450000},     {0, 0, 450003},      {249999, 0, 450003}, {250000, 0, 450005},
               {499999, 3, 450005}, {500000, 0, 450013}, {600000, 1, 450012}, {600000, 2, 450009},
               {600000, 6, 450009}, {600000, 7, 450008}, {600000, 11, 450008}, {600000, 12, 450007}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    SCOPED_TRACE(c.position);
    EXPECT_EQ(HighScoreVoiceLine(c.score, c.position), c.line);
  }
}

// Saves and restores the two pieces of process-wide state these tests touch, the configuration
// folder's variable and the settings' score block, so that the tests leave nothing behind for
// later ones.
class HighScoreStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because the pointer from getenv may become invalid at the setenv below.
    // The flag tells an unset variable from an empty one, and TearDown restores the two
    // differently.
    saved_ = config != nullptr ? config : "";
    hadConfig_ = config != nullptr;
    setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    std::memcpy(before_, gGlobalSettings.initData, sizeof before_);
  }
  void TearDown() override {
    std::memcpy(gGlobalSettings.initData, before_, sizeof before_);
    if (hadConfig_) {
      setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  TempFolder folder_;
  std::string saved_;
  bool hadConfig_ = false;
  uint8_t before_[GlobalSettings::kInitDataSize] = {};
};

TEST_F(HighScoreStoreTest, TheTableIsKeptScrambledWithSelector56) {
  HighScoreTable table = TableOf({1500, 700});
  SaveHighScores(table);
  const std::string stored(reinterpret_cast<const char*>(gGlobalSettings.initData), GlobalSettings::kInitDataSize);
  EXPECT_EQ(stored.find("Pilot"), std::string::npos) << "not in the clear";
  uint8_t plain[GlobalSettings::kInitDataSize];
  // DecryptBuffer works in place, so a copy is descrambled and the settings keep the scrambled
  // block that LoadHighScores reads next.
  std::memcpy(plain, gGlobalSettings.initData, sizeof plain);
  DecryptBuffer(56, plain, sizeof plain);
  EXPECT_STREQ(reinterpret_cast<const char*>(plain), "Pilot 0");
  int32_t score = 0;
  std::memcpy(&score, plain + 32, 4);
  EXPECT_EQ(score, 1500) << "entry 0's score at offset 32";

  const HighScoreTable loaded = LoadHighScores();
  EXPECT_STREQ(loaded.entries[1].name, "Pilot 1");
  EXPECT_EQ(loaded.entries[1].score, 700);
  EXPECT_EQ(loaded.entries[2].name[0], '\0');

  table.reset = 1;
  SaveHighScores(table);
  const HighScoreTable cleared = LoadHighScores();
  EXPECT_EQ(cleared.entries[0].name[0], '\0') << "a set reset word clears the table";
  EXPECT_EQ(cleared.reset, 0);
}

TEST(ScoreRecordingTest, AShotCostsAQuarterAndKillsAddUp) {
  // The lists outlive a test, so they are emptied first; a shot left over from elsewhere would
  // spoil the counts below.
  for (int list = 0; list < ScoreList::count; ++list) TakeScoreList(list);
  // Without a class table every class is worth 500.
  EXPECT_EQ(RecordWeaponFired(7), -125);
  // Each call returns the points of that one shot, -500 / 4 = -125. The list merges shots of the
  // same class into one node, here with count 2 and points -250.
  EXPECT_EQ(RecordWeaponFired(7), -125);
  EXPECT_EQ(RecordAircraftKill(9), 500);
  EXPECT_EQ(RecordGroundKill(3), 500);
  EXPECT_EQ(RecordEmptyScoreEvent(), 0);
  const std::vector<ScoreNode> shots = TakeScoreList(ScoreList::weaponsFired);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].count, 2);
  EXPECT_EQ(shots[0].points, -250);
  EXPECT_EQ(TakeScoreList(ScoreList::aircraftKilled).size(), 1u);
  EXPECT_EQ(TakeScoreList(ScoreList::empty).size(), 1u);
  EXPECT_TRUE(TakeScoreList(ScoreList::weaponsFired).empty()) << "taken lists are empty";
}

TEST(ClockArrowTest, FieldsWrapAndCarryIntoTheNextOne) {
  C_Clock clock;
  clock.Setup(5001, 0);
  clock.SetTime(12 * 3600 + 59 * 60 + 59);
  StepClockField(&clock, C_Clock::kSeconds, 1);
  EXPECT_EQ(clock.GetTime(), 13 * 3600) << "59 s + 1 carries into the minutes and the hours";
  StepClockField(&clock, C_Clock::kSeconds, -1);
  EXPECT_EQ(clock.GetTime(), 12 * 3600 + 59 * 60 + 59) << "and back";
  clock.SetTime(23 * 3600);
  StepClockField(&clock, C_Clock::kHours, 1);
  EXPECT_EQ(clock.GetTime(), 0) << "without a day field the hours wrap alone";
  // Minute 0 steps back to 59 and borrows from hour 0, which wraps to 23, giving 23:59:00.
  StepClockField(&clock, C_Clock::kMinutes, -1);
  EXPECT_EQ(clock.GetTime(), 23 * 3600 + 59 * 60);
}

}  // namespace

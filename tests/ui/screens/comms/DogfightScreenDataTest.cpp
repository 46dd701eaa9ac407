// The dogfight screen's data: the saved settings files with the protected "New Game" and the
// names a player may type, and the score board's orders and the player's standing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/modes/Dogfight.h"
#include "ui/screens/comms/DogfightSettingsFiles.h"
#include "ui/screens/data/DogfightScoreBoard.h"

namespace {

// Gives each test its own data folder with a save folder inside. The file functions take no folder
// argument, so the fixture redirects the global gFolders before a test and resets it afterwards.
// The chosen file also outlives a test, so it is cleared at both ends and no test starts with
// another's choice.
class DogfightFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.data = folder_.Path();
    gFolders.campaignSave = folder_ / "save";
    std::filesystem::create_directories(folder_ / "save");
    ClearDogfightFile();
  }
  void TearDown() override {
    ClearDogfightFile();
    gFolders = ProgramFolders{};
  }
  // The temporary stream closes at the end of the statement, so the file is on disk when this
  // returns. Its one byte is no valid settings record, which suffices where only names count.
  void Touch(const std::string& name) const { std::ofstream(folder_ / ("save/" + name)) << "x"; }
  TempFolder folder_;
};

TEST_F(DogfightFilesTest, TheListLeavesOutNewGameAndOtherFiles) {
  DogfightClass game;
  ASSERT_TRUE(game.SaveSettings(NewGameDogfightPath()));
  Touch("Dawn Patrol.dfs");
  Touch("evening.DFS");
  Touch("notes.txt");
  // Where file names ignore case this overwrites the file saved above; elsewhere it is a second
  // file. The list must leave it out either way.
  Touch("new game.DFS");
  EXPECT_EQ(ListDogfightFiles(), (std::vector<std::string>{"Dawn Patrol", "evening"}));
  EXPECT_TRUE(IsProtectedDogfightFile(DogfightSaveFolder() + "/NEW GAME.dfs"));
  // Nothing has been chosen yet, so the current file falls back to New Game.
  EXPECT_EQ(CurrentDogfightFile(), NewGameDogfightPath());
}

TEST_F(DogfightFilesTest, TypedNamesArePlainFileNames) {
  Touch("Existing.dfs");
  const struct {
    const char* name;
    DogfightNameCheck check;
  } cases[] = {{"Dawn", DogfightNameCheck::ok},
               {"", DogfightNameCheck::empty},
               {"..", DogfightNameCheck::badName},
               {"..\\..\\config", DogfightNameCheck::badName},
               {"sub/file", DogfightNameCheck::badName},
               {"c:evil", DogfightNameCheck::badName},
               {"New Game", DogfightNameCheck::protectedName},
               {"new game", DogfightNameCheck::protectedName},
               {"Existing", DogfightNameCheck::exists}};
  DogfightClass game;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDogfightSaveName(c.name), c.check);
    // A name already in use is reported but still saves, replacing the file. A caller who wants a
    // confirmation must act on the check before saving.
    const bool saves = c.check == DogfightNameCheck::ok || c.check == DogfightNameCheck::exists;
    EXPECT_EQ(SaveDogfightFile(c.name, game), saves);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "config.dfs"));
  EXPECT_EQ(std::filesystem::file_size(folder_ / "save/Dawn.dfs"), DogfightSettings::kSize);
}

TEST_F(DogfightFilesTest, DeletingTheChosenFileMakesNewGameCurrent) {
  DogfightClass game;
  game.settings.pointsToWin = 9;
  ASSERT_TRUE(SaveDogfightFile("Dawn", game));
  // Written through the game object because SaveDogfightFile refuses the protected name.
  ASSERT_TRUE(game.SaveSettings(NewGameDogfightPath()));
  // A separate object, so the 9 below has to come from the file and not from the game that saved
  // it.
  DogfightClass chooser;
  ASSERT_TRUE(ChooseDogfightFile("Dawn", chooser));
  EXPECT_EQ(chooser.settings.pointsToWin, 9);
  EXPECT_EQ(CurrentDogfightFile(), DogfightFilePath("Dawn"));
  EXPECT_FALSE(DeleteDogfightFile(NewGameDogfightPath())) << "protected";
  EXPECT_TRUE(std::filesystem::exists(folder_ / "save/New Game.dfs"));
  EXPECT_TRUE(DeleteDogfightFile(CurrentDogfightFile()));
  EXPECT_EQ(CurrentDogfightFile(), NewGameDogfightPath());
  // New Game.dfs is still on disk here; an empty list means only that there is nothing else to
  // offer.
  EXPECT_TRUE(ListDogfightFiles().empty());
}

TEST(DogfightScoreBoardTest, EqualTeamsFollowTheExchangeRule) {
  std::vector<DogfightPilotRecord> pilots = {{"Four", 4, 1, 0, 1}};
  const DogfightScoreBoard board = BuildDogfightScoreBoard(pilots, false, {});
  // Team 4 trades places with team 0, which lands last, while 1, 2 and 3 stay put. A stable sort
  // would give 4, 0, 1, 2, 3 instead.
  EXPECT_EQ(board.order, (std::array<int, 5>{4, 1, 2, 3, 0})) << "scores 0, 0, 0, 0, 1";

  std::array<int16_t, 8> rounds{};
  // Indexed by team number: team 2 has won three rounds and team 1 one, so team 2 leads although
  // its score is 0 against 50.
  rounds[2] = 3;
  rounds[1] = 1;
  const DogfightScoreBoard match = BuildDogfightScoreBoard({{"A", 1, 5, 0, 50}, {"B", 2, 0, 4, 0}}, true, rounds);
  EXPECT_EQ(match.order[0], 2) << "match play orders by rounds won";
  EXPECT_EQ(match.order[1], 1);
  EXPECT_EQ(match.teams[1].kills, 5);
  EXPECT_EQ(match.teams[2].deaths, 4);
}

TEST(DogfightScoreBoardTest, TeamsAboveFourAreCollectedAndPilotsWithEqualScoresKeepTheLaterFirst) {
  const std::vector<DogfightPilotRecord> pilots = {
      {"Early", 7, 2, 1, 30}, {"Top", 1, 4, 0, 90}, {"Late", 7, 1, 1, 30}, {"Low", 2, 0, 3, -10}};
  const DogfightScoreBoard board = BuildDogfightScoreBoard(pilots, false, {});
  EXPECT_TRUE(board.present[7]);
  // Both team 7 pilots count: 30 + 30 points, and 2 + 1 kills below. The order array has just five
  // places, so such a team is found through present and teams.
  EXPECT_EQ(board.teams[7].score, 60);
  EXPECT_EQ(board.teams[7].kills, 3);
  ASSERT_EQ(board.pilots.size(), 4u);
  EXPECT_EQ(board.pilots[0]->name, "Top");
  EXPECT_EQ(board.pilots[1]->name, "Late");
  EXPECT_EQ(board.pilots[2]->name, "Early");
  EXPECT_EQ(board.pilots[3]->name, "Low");
}

TEST(DogfightScoreBoardTest, ThePlayersStandingChoosesTheVoiceLine) {
  DogfightPilotRecord top{"Top", 1, 5, 0, 90}, mid{"Mid", 2, 2, 1, 40}, last{"Last", 1, 0, 4, 0};
  struct Case {
    const char* name;
    int playerIndex;  // -1 none
    bool team;
    int bits;
    int line;
  };
  const Case cases[] = {
      {"furball winner", 0, false, Standing::first | Standing::mostKills, 450015},
      {"furball second", 1, false, Standing::second, 450019},
      {"furball last: no place bit", 2, false, Standing::fewestKills | Standing::mostDeaths, 450029},
      {"furball absent", -1, false, Standing::absent | Standing::first, 450015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied afresh for each row, so the player mark of an earlier row does not carry over.
    std::vector<DogfightPilotRecord> pilots = {top, mid, last};
    // The test for -1 must come first, since the cast would turn it into a huge index.
    if (c.playerIndex >= 0) pilots[static_cast<size_t>(c.playerIndex)].isPlayer = true;
    const DogfightScoreBoard board = BuildDogfightScoreBoard(pilots, false, {});
    const int bits = GetPlayerStanding(board, 1, c.team);
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(StandingVoiceLine(bits, c.team), c.line);
  }
  // A team game: team 1 (90 + 0) leads team 2 (40) and the player flies for team 1.
  std::vector<DogfightPilotRecord> pilots = {top, mid, last};
  // The player is now Last, with 0 points of his own in the leading team, so first and behind are
  // set together.
  pilots[2].isPlayer = true;
  const DogfightScoreBoard board = BuildDogfightScoreBoard(pilots, false, {});
  const int bits = GetPlayerStanding(board, 1, true);
  EXPECT_NE(bits & Standing::first, 0);
  EXPECT_NE(bits & Standing::behind, 0);
  EXPECT_EQ(StandingVoiceLine(bits, true), 450025);
  // Masked to these four bits, so the check says nothing about the place bits of an empty board.
  EXPECT_EQ(GetPlayerStanding(BuildDogfightScoreBoard({}, false, {}), 1, false) &
                (Standing::mostKills | Standing::fewestKills | Standing::absent | Standing::mostDeaths),
            Standing::mostKills | Standing::fewestKills | Standing::absent | Standing::mostDeaths)
      << "an empty board sets all four";
  EXPECT_EQ(StandingVoiceLine(0, false), 0);
  EXPECT_EQ(DogfightTeamColour(2), 0x918316u);
  EXPECT_EQ(DogfightTeamColour(7), 0xFFFFFFu);
}

}  // namespace

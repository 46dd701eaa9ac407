// The dogfight screen's settings files through its windows on the sample installation: the saved
// settings tree, choosing a file, saving under a typed name with its refusals and question, and
// deleting; the score board and the mission's events after a fight.
#include "ui/screens/comms/DogfightFileWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SampleScreens.h"
#include "campaign/modes/Dogfight.h"
#include "platform/files/FileSystem.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/comms/DogfightSettingsFiles.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/shared/MissionEvents.h"

namespace {

constexpr int32_t kFiles = 20050, kResults = 21070;

class DogfightFileWindowTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    std::filesystem::create_directories(platform::fs::NativePath(gFolders.campaignSave));
    LoadDogfightScreen();
    ClearDogfightFile();
  }
  void TearDown() override {
    FreeDogfightScreenData();
    TheDogfight.settings = DogfightSettings{};
    TheDogfight.sessionFlags = 0;
    ClearDogfightFile();
    for (const std::string& name : ListDogfightFiles()) platform::fs::RemoveFile(DogfightFilePath(name));
    SampleScreens::TearDown();
  }

  static void SaveWithRange(const std::string& name, float range) {
    DogfightClass game;
    game.settings.startRange = range;
    ASSERT_TRUE(game.SaveSettings(DogfightFilePath(name)));
  }
  std::vector<std::string> Listed() {
    C_TreeList* tree = Get<C_TreeList>(kFiles, 506);
    return tree != nullptr ? Labels(tree) : std::vector<std::string>{};
  }
  void OpenSavedTab() { Press(kFiles, 20320); }
  void TypeName(const char* name) { Type(kFileWindowID, 501, name); }
  // The OK of the file window, as the player presses it.
  void PressSave() { VerifySaveDogfightNameCB(503, C_TYPE_LMOUSEUP, Control(kFileWindowID, 503)); }
  // The message window's text lines.
  std::string MessageText() {
    std::string text;
    C_Window* window = Window(kMessageWindowID);
    for (auto* entry = window != nullptr ? window->GetControlList() : nullptr; entry != nullptr; entry = entry->next) {
      const auto* line = dynamic_cast<const C_Text*>(entry->control);
      if (line != nullptr && line->GetUserNumber(kDynamicTagIndex) == DynamicControlTag && line->GetText() != nullptr) {
        text += line->GetText();
      }
    }
    return text;
  }
  // The texts of the window's tagged rows in the client area, top to bottom, left to right.
  std::vector<std::string> Rows(int32_t windowId, int area) {
    struct Cell {
      int32_t y, x;
      std::string text;
    };
    std::vector<Cell> cells;
    C_Window* window = Window(windowId);
    for (auto* entry = window != nullptr ? window->GetControlList() : nullptr; entry != nullptr; entry = entry->next) {
      const auto* text = dynamic_cast<const C_Text*>(entry->control);
      if (text == nullptr || text->GetClient() != area || text->GetUserNumber(kDynamicTagIndex) != DynamicControlTag) continue;
      cells.push_back({text->GetY(), text->GetX(), text->GetText() != nullptr ? text->GetText() : ""});
    }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<std::string> rows;
    int32_t y = -1;
    for (const Cell& cell : cells) {
      if (cell.y != y || rows.empty()) {
        rows.emplace_back();
        y = cell.y;
      } else {
        rows.back() += "|";
      }
      rows.back() += cell.text;
    }
    return rows;
  }
};

// The tree lists the folder's settings files without "New Game", in name order; choosing one
// loads it, choosing it again goes back to "New Game".
TEST_F(DogfightFileWindowTest, TheSavedSettingsTreeListsChoosesAndClears) {
  SaveWithRange("New Game", 1000.0f);
  SaveWithRange("bravo", 2000.0f);
  SaveWithRange("Alpha", 3000.0f);
  OpenSavedTab();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "bravo"}));
  C_TreeList* tree = Get<C_TreeList>(kFiles, 506);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetCallback(), SavedGamesTreeCB);

  Hit(tree, "bravo");
  SavedGamesTreeCB(506, C_TYPE_LMOUSEUP, tree);
  EXPECT_FLOAT_EQ(TheDogfight.settings.startRange, 2000.0f);
  EXPECT_EQ(CurrentDogfightFile(), DogfightFilePath("bravo"));
  EXPECT_EQ(tree->GetLastItem()->control->GetState(), 1);
  SavedGamesTreeCB(506, C_TYPE_LMOUSEUP, tree);
  EXPECT_EQ(tree->GetLastItem()->control->GetState(), 0);
  EXPECT_EQ(CurrentDogfightFile(), NewGameDogfightPath());
}

// A typed name: empty or with a folder in it is refused (text 514), "New Game" is protected
// (text 249), an existing file is overwritten only after the question (text 241), a new one is
// written and listed at once.
TEST_F(DogfightFileWindowTest, SavingRefusesBadAndProtectedNamesAndAsksBeforeOverwriting) {
  SaveWithRange("Alpha", 3000.0f);
  OpenSavedTab();
  TheDogfight.settings.startRange = 5000.0f;
  Press(kFiles, 21889);
  ASSERT_TRUE(Shown(kFileWindowID));
  const struct {
    const char* name;
    const char* message;  // empty: no message
  } refused[] = {{"", "514"}, {"..\\up", "514"}, {"a/b", "514"}, {"c:x", "514"}, {"new game", "249"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    handler_.HideWindow(Window(kMessageWindowID));
    TypeName(c.name);
    PressSave();
    EXPECT_TRUE(Shown(kMessageWindowID));
    EXPECT_EQ(MessageText(), std::string(strings_.GetString(std::stoi(c.message))));
  }
  EXPECT_EQ(Listed(), std::vector<std::string>{"Alpha"});

  handler_.HideWindow(Window(kMessageWindowID));
  TypeName("Alpha");
  PressSave();
  EXPECT_EQ(MessageText(), std::string(strings_.GetString(241)));
  EXPECT_EQ(Control(kMessageWindowID, 19501)->GetCallback(), SaveDogfightFileCB);
  DogfightClass read;
  read.SetSettingsFile(DogfightFilePath("Alpha"));
  read.LoadSettings();
  EXPECT_FLOAT_EQ(read.settings.startRange, 3000.0f);  // not yet
  Press(kMessageWindowID, 19501);
  read.LoadSettings();
  EXPECT_FLOAT_EQ(read.settings.startRange, 5000.0f);
  EXPECT_FALSE(Shown(kFileWindowID));

  handler_.HideWindow(Window(kMessageWindowID));
  Press(kFiles, 21889);
  TypeName("Charlie");
  PressSave();
  EXPECT_FALSE(Shown(kMessageWindowID));
  EXPECT_TRUE(platform::fs::FileExists(DogfightFilePath("Charlie")));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Charlie"}));
}

// Deleting asks first; the chosen file goes, "New Game" becomes current, and the protected file
// is never deleted.
TEST_F(DogfightFileWindowTest, DeletingTheChosenFileAsksAndMakesNewGameCurrent) {
  SaveWithRange("New Game", 1000.0f);
  SaveWithRange("Alpha", 3000.0f);
  OpenSavedTab();
  Press(kFiles, 21931);  // "New Game" is current: nothing
  EXPECT_FALSE(Shown(kMessageWindowID));
  C_TreeList* tree = Get<C_TreeList>(kFiles, 506);
  Hit(tree, "Alpha");
  SavedGamesTreeCB(506, C_TYPE_LMOUSEUP, tree);
  Press(kFiles, 21931);
  ASSERT_TRUE(Shown(kMessageWindowID));
  EXPECT_EQ(MessageText(), std::string(strings_.GetString(248)));
  Press(kMessageWindowID, 19501);
  EXPECT_FALSE(Shown(kMessageWindowID));
  EXPECT_FALSE(platform::fs::FileExists(DogfightFilePath("Alpha")));
  EXPECT_TRUE(platform::fs::FileExists(NewGameDogfightPath()));
  EXPECT_EQ(CurrentDogfightFile(), NewGameDogfightPath());
  EXPECT_EQ(Listed(), std::vector<std::string>{});
}

EvaluationRecords Fight() {
  EvaluationRecords r;
  EvaluationFlightRecord red{1, {{3000, "Red lead takes off"}, {9000, "Red lead fires"}}, {}};
  red.pilots.push_back({"Able", 2, 0, 1, 30, true, {{{5000, "Able kills Baker"}}}});
  EvaluationFlightRecord blue{2, {{4000, "Blue lead takes off"}, {9000, "Blue lead fires"}}, {}};
  blue.pilots.push_back({"Baker", 1, 1, 0, 40, false, {}});
  blue.pilots.push_back({"Cole", 0, 0, 0, 10, false, {}});
  r.flights = {red, blue};
  r.roundsWon[1] = 1;
  r.roundsWon[2] = 3;
  return r;
}

// Events of the flights and the pilots' entries interleave by time; at equal times the one merged
// later comes first; no records give no rows.
TEST_F(DogfightFileWindowTest, TheMissionEventsComeOutInTimeOrder) {
  std::vector<std::string> texts;
  for (const EvaluationEvent& e : CollectMissionEvents(Fight())) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Red lead takes off", "Blue lead takes off", "Able kills Baker", "Blue lead fires",
                                             "Red lead fires"}));
  C_Window* results = Window(kResults);
  ASSERT_NE(results, nullptr);
  ShowMissionEvents(results, 1, Fight());
  const std::vector<std::string> rows = Rows(kResults, 1);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_NE(rows[0].find("Red lead takes off"), std::string::npos);
  DeleteDynamicControls(results);
  ShowMissionEvents(results, 1, EvaluationRecords{});
  EXPECT_EQ(Rows(kResults, 1), std::vector<std::string>{});
}

// The score board: teams by score (rounds in match play) in area 2, pilots by score in area 3 of a
// team game or area 4 of a free-for-all; the results are marked shown.
TEST_F(DogfightFileWindowTest, TheScoreBoardListsTeamsAndPilotsByScore) {
  const std::string red = strings_.GetString(12), blue = strings_.GetString(29);
  const struct {
    int type;
    int area;
    std::vector<std::string> teams;
  } cases[] = {
      {DogfightGameType::teamFurball, 3, {blue + "|50|1/1", red + "|30|2/1"}},
      {DogfightGameType::matchPlay, 3, {blue + "|3|1/1", red + "|1|2/1"}},
      {DogfightGameType::furball, 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TheDogfight.settings.gameType = static_cast<uint8_t>(c.type);
    TheDogfight.sessionFlags = 0;
    DeleteDynamicControls(Window(kResults));
    ShowDogfightScoreBoard(Fight());
    EXPECT_EQ(Rows(kResults, 2), c.teams);
    EXPECT_EQ(Rows(kResults, c.area), (std::vector<std::string>{"Baker|40|1/1", "Able|30|2/1", "Cole|10|0/0"}));
    EXPECT_NE(TheDogfight.sessionFlags & DogfightSessionFlag::restart, 0);
  }
}

}  // namespace

// The tactical engagement screens loaded from the sample installation's lists: the engagement and
// training lists (te_new never shown, the training folder searched only when the campaign folder
// has no training file), choosing the sample engagement and its teams, the summary without a
// mission, the clocks, the tabs, saving (protected and unsafe names refused), deleting, the way
// out of a training mission, the other-theater question, the reports of the game's master, and the
// flow New, Edit, Commit (1035, type 3) and the end of the engagement (1071, type 3); online, the
// engagements offered by other machines, choosing one (1036 preload) and one that left meanwhile.
// The unit windows the editor's tools open place ground units, task forces and squadrons.
#include "ui/screens/tactical/TacticalScreens.h"

#include <set>

#include "sim/core/environment/Weather.h"
#include "ui/controls/C_Slider.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/SquadronCreation.h"
#include "ui/screens/editing/UnitWindows.h"
#include "vortlib/classtable/ClassData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleScreens.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "campaign/files/CampaignText.h"
#include "campaign/PlanningHooks.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/files/CampArchive.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "resmgr/CampFile.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_Custom.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/screens/MainScreen.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/screens/shared/MessageWindows.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/base/VuEntityType.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace tactical;

struct Received {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};
std::vector<Received> gReceived;
intptr_t Record(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == GameFlow::kStartLocalGame || message == GameFlow::kTacticalRefresh || message == GameFlow::kJoinRemoteGame) {
    gReceived.push_back({message, wParam, lParam});
  }
  return 0;
}

class TacticalScreensTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    save_ = saveFolder_.Path();
    std::filesystem::copy(Data() + "/Campaign/Save", save_, std::filesystem::copy_options::recursive);
    gFolders.campaignSave = gFolders.tacticalSave = save_;
    gFolders.training = training_.Path();
    gFolders.object = Data() + "\\terrdata\\objects";
    RegisterCampArchive();
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message;
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "Korea");
    platform::WindowOptions options;
    options.visible = false;
    gDisplayConfig.TakeWindow(platform::Window::Create(options, Record));
    gReceived.clear();
    gCurrentWindowGroup = 0;
  }
  void TearDownScreen() override {
    // The screens' registrations outlive their windows: forgotten here as the menus' clean-up does.
    CleanupCampaignMap();
    SetGameList(CommsGameList::tactical, nullptr);
    SetTacticalFileItemCallback(nullptr);
    DestroyMission();
    TacticalScreens() = TacticalState{};
    gScreenLoaded[kTacticalEngagementLoaded] = 0;
    gScreenLoaded[kPlannerLoaded] = 0;
    gScreenLoaded[kCommonScreensLoaded] = 0;
    g_bEmptyFilenameFix = true;
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
    EndReadCampArchive();
    SetCampArchiveHooks({});
    gClassTables.Clear();
    gGlobalSettings.curTheater[0] = '\0';
    gDisplayConfig.TakeWindow(nullptr);
  }

  // The messages the game window was sent or posted so far.
  void Dispatch() {
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) platform::DispatchMessage(message);
  }
  std::vector<std::string> Tree(int32_t window, int32_t id) {
    auto* tree = Get<C_TreeList>(window, id);
    return tree != nullptr ? Labels(tree) : std::vector<std::string>{};
  }
  void Choose(int32_t window, int32_t id, const std::string& label) {
    auto* tree = Get<C_TreeList>(window, id);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(Hit(tree, label), nullptr);
    Press(window, id);
  }
  std::string SavePath(const std::string& file) const { return save_ + "/" + file; }
  std::string ButtonLabel(int32_t window, int32_t id) {
    const auto* button = dynamic_cast<const C_Button*>(Control(window, id));
    return button != nullptr && button->GetText(0) != nullptr ? button->GetText(0) : "";
  }
  void SaveAs(const char* name) {
    Press(kEditorTabWindow, 40020);
    ASSERT_TRUE(Shown(kFileWindowID));
    Type(kFileWindowID, kNameBox, name);
    Press(kFileWindowID, 503);
  }

  TempFolder saveFolder_, training_;
  std::string save_;
};

// Online, with the entity library started on the sample's class tables: a game another machine
// hosts carries the tables' game class as its entity type, as every game a peer sends does.
class TacticalOnlineTest : public TacticalScreensTest {
 protected:
  void SetUpScreen() override {
    TacticalScreensTest::SetUpScreen();
    RegisterEntityLibraryHooks();
    InitVU();
    comms_.CommsUp(1);
    gCommsMgr = &comms_;
  }
  void TearDownScreen() override {
    gCommsMgr = nullptr;
    comms_.CommsUp(0);
    ExitVU();
    TacticalScreensTest::TearDownScreen();
  }
  // An engagement offered by another machine, as the database holds it.
  VortanGameEntity* OfferEngagement(const char* name) {
    auto* game = new VortanGameEntity(GameType::tacticalEngagement, name);
    game->SetGameType(GameType::tacticalEngagement);
    EXPECT_EQ(vuDatabase->SilentInsert(game), 1);
    return game;
  }
  bool PreloadAsked() const {
    return std::any_of(gReceived.begin(), gReceived.end(), [](const Received& r) {
      return r.message == static_cast<uint32_t>(GameFlow::kJoinRemoteGame) && r.wParam == 1 &&
             r.lParam == GameType::tacticalEngagement;
    });
  }

  UIComms comms_;
};

TEST(TacticalNames, ProtectedPathsAndPlainNames) {
  const struct {
    const char* path;
    bool isProtected;
  } kPaths[] = {{"C:\\x\\te_new.tac", true}, {"/save/TE_NEW.TAC", true}, {"te_new.tac", true},
                {"sub\\..\\te_new.tac", true}, {"te_new2.tac", false}, {"save\\sample.tac", false}, {"te_new", false}};
  for (const auto& c : kPaths) EXPECT_EQ(IsProtectedTacticalPath(c.path), c.isProtected) << c.path;
  const struct {
    const char* name;
    bool plain;
  } kNames[] = {{"mine", true}, {"", true}, {"my mission 2", true}, {"..", false}, {"../x", false}, {"a\\b", false},
                {"a/b", false}, {"c:x", false}, {"x..y", false}};
  for (const auto& c : kNames) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

// The selection screens hook up again on each load; the editor's screens are built once, with one
// blinking-chat timer in window 40017.
TEST_F(TacticalScreensTest, EditorScreensLoadOnceAndTheSelectionScreensCountTheirLoads) {
  LoadTacticalSelectScreens();
  LoadTacticalSelectScreens();
  EXPECT_EQ(TacticalScreens().selectLoaded, 2);
  LoadTacticalEditorScreens();
  LoadTacticalEditorScreens();
  C_Window* game = Window(kGameTabWindow);
  ASSERT_NE(game, nullptr);
  int timers = 0;
  for (C_Window::ControlEntry* e = game->GetControlList(); e != nullptr; e = e->next) {
    if (dynamic_cast<C_Custom*>(e->control) != nullptr) ++timers;
  }
  EXPECT_EQ(timers, 1);
  ASSERT_NE(Window(kEventWindow), nullptr);
  EXPECT_NE(Window(kEventWindow)->FindControl(9000000), nullptr);
  EXPECT_EQ(Control(kEditorTabWindow, 40106)->GetCallback(), &StartTimeClockCB);
  EXPECT_EQ(Control(kSelectWindow, 30208)->GetCallback(), &NewTacticalEngagementCB);
  EXPECT_FALSE(Visible(Control(kSelectWindow, 30207)));
  EXPECT_FALSE(Enabled(Control(kSelectWindow, kOnlineTab)));
}

// The engagement list shows the sample and never the new engagement's start file.
TEST_F(TacticalScreensTest, TheEngagementListShowsSampleAndNeverTeNew) {
  ASSERT_TRUE(std::filesystem::exists(SavePath("te_new.tac")));
  OpenTacticalEngagementSelect();
  EXPECT_EQ(Tree(kSelectWindow, kEngagementTree), std::vector<std::string>{"sample"});
}

// The training folder is searched only when the campaign folder holds no training file at all.
TEST_F(TacticalScreensTest, TheTrainingFolderIsSearchedOnlyWithoutTrainingFilesInTheCampaignFolder) {
  std::filesystem::copy_file(SavePath("1.trn"), training_.Path() + "/7.trn");
  OpenTrainingSelect();
  EXPECT_EQ(Tree(kTrainingWindow, kTrainingTree), std::vector<std::string>{"1"});
  std::filesystem::remove(SavePath("1.trn"));
  OpenTrainingSelect();
  EXPECT_EQ(Tree(kTrainingWindow, kTrainingTree), std::vector<std::string>{"7"});
}

// Choosing the sample: the edit and delete buttons show, its teams get their buttons, the
// summary names it; choosing the second team shows that team.
TEST_F(TacticalScreensTest, ChoosingTheSampleShowsItsTeamsAndSummary) {
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "sample");
  EXPECT_EQ(TacticalScreens().selectedName, "sample");
  ASSERT_NE(CurrentMission(), nullptr);
  EXPECT_TRUE(Visible(Control(kSelectWindow, kEditButton)));
  EXPECT_TRUE(Visible(Control(kSelectWindow, kDeleteButton)));
  std::vector<std::string> teams;
  for (int row = 0; row < 8; ++row) {
    const auto* button = dynamic_cast<const C_Button*>(Control(kTeamChoiceWindow, kTeamButtons[row]));
    if (Visible(button) && button->GetLabel(0) != nullptr) teams.push_back(button->GetLabel(0));
  }
  ASSERT_GE(teams.size(), 2u);
  EXPECT_EQ(Text(kInfoWindow, 30307), "sample");
  EXPECT_EQ(Text(kInfoWindow, 30301), teams[0]);
  Press(kTeamChoiceWindow, kTeamButtons[1]);
  EXPECT_EQ(Text(kInfoWindow, 30301), teams[1]);
  EXPECT_EQ(CurrentMission()->GetPlayerTeam(), TacticalScreens().currentTeam);
}

TEST_F(TacticalScreensTest, WithoutAMissionTheSummaryShowsNoMissionAndZeros) {
  LoadTacticalSelectScreens();
  FillMissionInfo();
  EXPECT_EQ(Text(kInfoWindow, 30307), "No Mission");
  for (const int32_t id : {30306, 30304, 30305, 30303}) EXPECT_EQ(Text(kInfoWindow, id), "0") << id;
  EXPECT_EQ(Text(kInfoWindow, 30301), " ");
}

// The time limit never lies at or before the start time: the clock jumps back to the start.
TEST_F(TacticalScreensTest, TheTimeLimitNeverPrecedesTheStart) {
  LoadTacticalSelectScreens();
  LoadTacticalEditorScreens();
  auto* limit = Get<C_Clock>(kEditorTabWindow, 40102);
  ASSERT_NE(limit, nullptr);
  TheCampaign.TEStartTime = 3600 * 1000;
  TheCampaign.TETimeLimit = 5 * 3600 * 1000;
  const struct {
    int32_t clock;
    int32_t arrow;
    int32_t shown;
    int32_t limitMs;
  } kCases[] = {{3600, 40104, 3600, 5 * 3600 * 1000},  // a second before the start
                {3601, 40104, 3600, 5 * 3600 * 1000},  // down onto the start
                {3600, 40103, 3601, 3601 * 1000},      // a second after it
                {7200, 40104, 7199, 7199 * 1000}};
  for (const auto& c : kCases) {
    limit->SetTime(c.clock);
    Press(kEditorTabWindow, c.arrow);
    EXPECT_EQ(limit->GetTime(), c.shown) << c.clock << " " << c.arrow;
    EXPECT_EQ(TheCampaign.TETimeLimit, c.limitMs) << c.clock << " " << c.arrow;
  }
  auto* start = Get<C_Clock>(kEditorTabWindow, 40105);
  start->SetTime(1800);
  Press(kEditorTabWindow, 40106);
  EXPECT_EQ(TheCampaign.TEStartTime, 1801 * 1000);
}

// The first tab press hides nothing; the next hides the group of the one before.
TEST_F(TacticalScreensTest, ATabPressWithNoPreviousTabHidesNothing) {
  LoadTacticalSelectScreens();
  LoadTacticalEditorScreens();
  handler_.ShowGroup(3120);
  handler_.ShowGroup(3100);
  Press(kEditorTabWindow, 40022);
  EXPECT_EQ(TacticalScreens().currentTabGroup, 3110);
  EXPECT_TRUE(Shown(30516));
  EXPECT_TRUE(Shown(kEditorTabWindow));
  // The victory window's group is the score group the game's scores button shows too.
  Press(kEditorTabWindow, 40019);
  EXPECT_EQ(TacticalScreens().currentTabGroup, 3400);
  EXPECT_FALSE(Shown(30516));
  EXPECT_TRUE(Shown(40025));
}

// Saving: a new name is written at once and listed; "te_new" in any spelling, a folder or ".." is
// refused with a message and nothing is written; an empty name is never saved.
TEST_F(TacticalScreensTest, SavingWritesNewNamesAndRefusesProtectedAndUnsafeOnes) {
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "sample");
  Press(kSelectWindow, kEditButton);
  ASSERT_TRUE(TheCampaign.HasFlags(kEditBit));
  // The game window's answer to the editor's 1035 loads the game; its loop is not running here.
  TheCampaign.SetFlags(CampFlag::loaded);
  SaveAs("mine");
  EXPECT_TRUE(std::filesystem::exists(SavePath("mine.tac")));
  EXPECT_EQ(TacticalScreens().selectedName, "mine");
  const std::vector<std::string> listed = Tree(kSelectWindow, kEngagementTree);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "mine"), listed.end());

  const auto teNewSize = std::filesystem::file_size(SavePath("te_new.tac"));
  for (const char* refused : {"te_new", "TE_NEW", "../escaped", "sub\\x", "a/b"}) {
    handler_.HideWindow(Window(kMessageWindowID));
    SaveAs(refused);
    EXPECT_TRUE(Shown(kMessageWindowID)) << refused;
  }
  EXPECT_EQ(std::filesystem::file_size(SavePath("te_new.tac")), teNewSize);
  EXPECT_FALSE(std::filesystem::exists(saveFolder_.Path() + "/../escaped.tac"));

  g_bEmptyFilenameFix = true;
  handler_.HideWindow(Window(kMessageWindowID));
  SaveAs("");
  EXPECT_TRUE(Shown(kMessageWindowID));
  EXPECT_FALSE(std::filesystem::exists(SavePath(".tac")));
  // Without the check the empty name goes on to the campaign, which saves under plain names only:
  // nothing is written and the player is told.
  g_bEmptyFilenameFix = false;
  handler_.HideWindow(Window(kMessageWindowID));
  SaveAs("");
  EXPECT_FALSE(std::filesystem::exists(SavePath(".tac")));
  EXPECT_TRUE(Shown(kMessageWindowID));
  EXPECT_EQ(TacticalScreens().selectedName, "mine");
}

// Deleting removes the chosen file; the new engagement's start file is never deleted, in whatever
// folder it was chosen.
TEST_F(TacticalScreensTest, DeletingNeverRemovesTeNew) {
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "sample");
  Press(kSelectWindow, kDeleteButton);
  ASSERT_TRUE(Shown(kMessageWindowID));
  DeleteFileOK(0, kRelease, nullptr);
  EXPECT_FALSE(std::filesystem::exists(SavePath("sample.tac")));
  EXPECT_EQ(CurrentMission(), nullptr);
  EXPECT_TRUE(TacticalScreens().selectedPath.empty());
  EXPECT_TRUE(Tree(kSelectWindow, kEngagementTree).empty());
  for (const std::string& path : {SavePath("te_new.tac"), save_ + "\\TE_NEW.TAC"}) {
    TacticalScreens().selectedPath = path;
    DeleteFileOK(0, kRelease, nullptr);
    EXPECT_TRUE(std::filesystem::exists(SavePath("te_new.tac"))) << path;
  }
}

// A training mission left offline asks nothing: the selection comes back at once.
TEST_F(TacticalScreensTest, LeavingATrainingMissionOfflineAsksNothing) {
  OpenTrainingSelect();
  Choose(kTrainingWindow, kTrainingTree, "1");
  ASSERT_NE(CurrentMission(), nullptr);
  EXPECT_EQ(CurrentMission()->GetType(), TEType::training);
  ExitTacticalEngagementCB(30701, kRelease, nullptr);
  EXPECT_FALSE(Shown(kMessageWindowID));
  EXPECT_EQ(CurrentMission(), nullptr);
  // An engagement asks first.
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "sample");
  ExitTacticalEngagementCB(30701, kRelease, nullptr);
  EXPECT_TRUE(Shown(kMessageWindowID));
  EXPECT_NE(CurrentMission(), nullptr);
}

// An engagement made for another theater offers the move and shows nothing else; the theater's
// name is shown as it is, never read as a format.
TEST_F(TacticalScreensTest, AnEngagementOfAnotherTheaterOffersTheMoveOnly) {
  ASSERT_EQ(TheCampaign.LoadCampaign(GameType::tacticalEngagement, "sample"), 1);
  TheCampaign.TheaterName = "far%s%n away";
  ASSERT_TRUE(StartWriteCampArchive(GameType::tacticalEngagement, "elsewhere"));
  FILE* file = OpenCampFile("elsewhere", "cmp", "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_GT(TheCampaign.WriteState(file), 0);
  CloseCampFile(file);
  ASSERT_TRUE(WriteCampVersion("elsewhere"));
  ASSERT_TRUE(EndWriteCampArchive());
  TheCampaign.Reset();
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "elsewhere");
  EXPECT_TRUE(Shown(kMessageWindowID));
  EXPECT_FALSE(Visible(Control(kSelectWindow, kEditButton)));
  EXPECT_FALSE(Visible(Control(kTeamChoiceWindow, kTeamButtons[0])));
}

// Only the game's master may report a condition or the end; anyone else is refused by name.
TEST_F(TacticalScreensTest, ReportsFromAnotherMachineThanTheMasterAreRefused) {
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "sample");
  const LogCapture log("gui");
  VictoryConditionReported(VU_ID(9, 77), 1, 1);
  TacticalGameOverReceived(VU_ID(9, 77));
  Dispatch();
  EXPECT_NE(log.Text().find("77:9"), std::string::npos) << log.Text();
  EXPECT_FALSE(TacticalScreens().gameOver);
  for (VictoryConditionClass* c = CurrentMission()->GetFirstVictoryCondition(); c != nullptr;
       c = CurrentMission()->GetNextVictoryCondition()) {
    EXPECT_EQ(c->IsAchieved(), 0);
  }
}

// The flow through the window messages and the flags: New opens the editor on te_new, Edit on the
// chosen file, Commit loads it (1035, type 3) and clears nothing of the mission; the end time
// reached ends the engagement (1071, type 3) and leaving clears edit mode and the mission.
TEST_F(TacticalScreensTest, NewEditCommitAndTheEndOfTheEngagement) {
  OpenTacticalEngagementSelect();
  Press(kSelectWindow, 30208);
  ASSERT_NE(CurrentMission(), nullptr);
  EXPECT_EQ(std::string(CurrentMission()->GetMissionName()), "te_new");
  EXPECT_TRUE(TheCampaign.HasFlags(kEditBit));
  EXPECT_TRUE(TheCampaign.HasFlags(kTEGameBit));
  EXPECT_TRUE(TheCampaign.HasFlags(kEditorOpenBit));
  EXPECT_EQ(TacticalScreens().currentTabGroup, 3110);
  Dispatch();
  ASSERT_FALSE(gReceived.empty());
  EXPECT_EQ(gReceived.back().message, static_cast<uint32_t>(GameFlow::kStartLocalGame));
  EXPECT_EQ(gReceived.back().lParam, GameType::tacticalEngagement);

  LeaveTacticalEngagement();
  EXPECT_FALSE(TheCampaign.HasFlags(kEditBit));
  EXPECT_EQ(CurrentMission(), nullptr);

  Choose(kSelectWindow, kEngagementTree, "sample");
  gReceived.clear();
  Press(30100, 2000002);
  Dispatch();
  ASSERT_EQ(gReceived.size(), 1u);
  EXPECT_EQ(gReceived[0].message, static_cast<uint32_t>(GameFlow::kStartLocalGame));
  EXPECT_EQ(gReceived[0].lParam, GameType::tacticalEngagement);

  EnterTacticalGame();
  EXPECT_TRUE(TheCampaign.HasFlags(kTEGameBit));
  EXPECT_EQ(Text(kGameSummaryWindow, 30501), "sample");
  gReceived.clear();
  TheCampaign.TETimeLimit = static_cast<int32_t>(TheCampaign.CurrentTime.load());
  CheckTacticalGameOver();
  Dispatch();
  EXPECT_TRUE(TacticalScreens().gameOver);
  ASSERT_EQ(gReceived.size(), 1u);
  EXPECT_EQ(gReceived[0].message, static_cast<uint32_t>(GameFlow::kTacticalRefresh));
  EXPECT_EQ(gReceived[0].wParam, static_cast<uintptr_t>(GameType::tacticalEngagement));
  // Over once: the next cycle posts nothing more.
  gReceived.clear();
  CheckTacticalGameOver();
  Dispatch();
  EXPECT_TRUE(gReceived.empty());
}

// The campaign screen's windows are set up for the engagement on both roads in: Edit puts the
// map into the editor's map window with every team's units in view, entering the game puts it
// into the game's map window; leaving takes the map and the unit views away again.
TEST_F(TacticalScreensTest, EditAndTheGameSetUpTheMissionScreen) {
  SetNotBuiltYetTrace(true);
  OpenTacticalEngagementSelect();
  Choose(kSelectWindow, kEngagementTree, "sample");
  Press(kSelectWindow, kEditButton);
  ASSERT_NE(CampaignMap(), nullptr);
  EXPECT_EQ(CampaignMap()->GetWindow(), Window(30516));
  ASSERT_NE(gUnitViewManager, nullptr);
  EXPECT_EQ(gUnitViewManager->ViewingTeam(), -1);
  LeaveTacticalEngagement();
  EXPECT_EQ(CampaignMap(), nullptr);
  EXPECT_EQ(gUnitViewManager, nullptr);

  Choose(kSelectWindow, kEngagementTree, "sample");
  Press(30100, 2000002);
  EnterTacticalGame();
  ASSERT_NE(CampaignMap(), nullptr);
  EXPECT_EQ(CampaignMap()->GetWindow(), Window(30800));
  TacticalScreens().gameOver = true;
  LeaveTacticalEngagement();
  EXPECT_EQ(CampaignMap(), nullptr);
  EXPECT_FALSE(TacticalScreens().gameOver);
  const std::vector<std::string> trace = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "SetupTacticalMissionScreen"), 0);
}

// The online tab lists the engagements already offered; choosing one makes it the game to join
// and asks for its preload (1036, 1, type 3).
TEST_F(TacticalOnlineTest, TheOnlineTabListsTheOfferedEngagementAndChoosingItAsksForThePreload) {
  VortanGameEntity* game = OfferEngagement("Viper");
  ASSERT_NE(game->Type(), VU_GAME_ENTITY_TYPE) << "the fixture must type the game as a peer's game is typed";
  OpenTacticalEngagementSelect();
  Press(kSelectWindow, kOnlineTab);
  EXPECT_EQ(Tree(kSelectWindow, kOnlineTree), std::vector<std::string>{"Viper"});
  gReceived.clear();
  Choose(kSelectWindow, kOnlineTree, "Viper");
  EXPECT_EQ(comms_.GetTargetGame(), game);
  EXPECT_TRUE(PreloadAsked());
}

// A game that left after the list was filled: choosing its row clears the game to join, removes
// the row and asks nothing.
TEST_F(TacticalOnlineTest, ChoosingAnEngagementThatLeftClearsTheTargetAndItsRow) {
  VortanGameEntity* game = OfferEngagement("Viper");
  OpenTacticalEngagementSelect();
  Press(kSelectWindow, kOnlineTab);
  ASSERT_EQ(Tree(kSelectWindow, kOnlineTree), std::vector<std::string>{"Viper"});
  comms_.SetTargetGame(game);
  ASSERT_TRUE(comms_.HasTargetGame());
  auto* tree = Get<C_TreeList>(kSelectWindow, kOnlineTree);
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(Hit(tree, "Viper"), nullptr);
  ASSERT_EQ(vuDatabase->Remove(game), 1);
  gReceived.clear();
  Press(kSelectWindow, kOnlineTree);
  EXPECT_FALSE(comms_.HasTargetGame());
  EXPECT_TRUE(Tree(kSelectWindow, kOnlineTree).empty());
  EXPECT_FALSE(PreloadAsked());
}

}  // namespace

// ---- The editor's team window ----

class TeamEditorTest : public TacticalScreensTest {
 protected:
  void SetUpScreen() override {
    TacticalScreensTest::SetUpScreen();
    RegisterEntityLibraryHooks();
    InitVU();
    // The loaded game takes the local session out of the database; the library's stop still
    // makes it join the player pool.
    session_ = LocalSession();
    VuReferenceEntity(session_);
    InitBaseLists();
    OpenTacticalEngagementSelect();
    Choose(kSelectWindow, kEngagementTree, "sample");
    Press(kSelectWindow, kEditButton);
    ASSERT_TRUE(TheCampaign.HasFlags(kEditBit));
    // The game window's answer to the editor's 1035 loads the game; its loop is not running here.
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::tacticalEngagement, "sample"), 1);
    TheCampaign.SetFlags(kEditBit | kTEGameBit);
    // Two playing teams, as the player starts a new engagement with.
    for (int slot = 3; slot < 8; ++slot) RemoveTeam(slot);
    for (int slot = 1; slot < 3; ++slot) GetTeamObject(slot)->SetFlags(kTeamActive);
    PrepareTeamSlots(false);
    OpenEditorFirstTab();
    Press(kEditorTabWindow, 40023);
  }
  void TearDownScreen() override {
    EndCampaign();
    for (TeamClass* team : TeamInfo) {
      if (team != nullptr) RemoveTeamManagers(team);
    }
    RemoveTeams();
    DisposeBaseLists();
    ExitVU();
    VuDeReferenceEntity(session_);
    TacticalScreensTest::TearDownScreen();
  }
  VuEntity* session_ = nullptr;
  std::vector<int> ActiveSlots() {
    std::vector<int> slots;
    for (int slot = 0; slot < 8; ++slot) {
      const TeamClass* team = GetTeamObject(slot);
      if (team != nullptr && (team->GetFlags() & kTeamActive) != 0) slots.push_back(slot);
    }
    return slots;
  }
  int VisibleRows() {
    int rows = 0;
    for (int row = 0; row < 8; ++row) rows += Visible(Control(kTeamWindow, 18311 + 2 * row)) ? 1 : 0;
    return rows;
  }
  void AddTeams(size_t upTo) {
    for (int tries = 0; tries < 8 && ActiveSlots().size() < upTo; ++tries) Press(kTeamWindow, 30210);
  }
};

TEST_F(TeamEditorTest, TheTeamsTabFillsTheRowsAndAddingNamesTheNewTeam) {
  ASSERT_TRUE(Shown(kTeamWindow));
  const size_t before = ActiveSlots().size();
  ASSERT_GE(before, 1u);
  EXPECT_EQ(VisibleRows(), static_cast<int>(before));
  Press(kTeamWindow, 30210);
  ASSERT_EQ(ActiveSlots().size(), before + 1);
  const int slot = TacticalScreens().currentTeam;
  const TeamClass* team = GetTeamObject(slot);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(TacticalScreens().paintTeam, slot);
  EXPECT_EQ(team->GetFlags() & (kTeamActive | kTeamAddedByEditor), kTeamActive | kTeamAddedByEditor);
  EXPECT_EQ(std::string(team->GetName()), IndexedString(94, 19) + " #" + std::to_string(slot));
  EXPECT_EQ(EditText(kTeamWindow, 40028), team->GetName());
  for (int other = 0; other < 8; ++other) EXPECT_EQ(team->RelationTo(other), other == slot ? 1 : 5) << other;
  EXPECT_EQ(VisibleRows(), static_cast<int>(before + 1));
  std::set<int> flags, colours;
  for (const int s : ActiveSlots()) {
    flags.insert(GetTeamObject(s)->Data().flag);
    colours.insert(GetTeamObject(s)->Data().colour);
  }
  EXPECT_EQ(flags.size(), before + 1) << "every team its own flag";
  EXPECT_EQ(colours.size(), before + 1) << "every team its own colour";
}

// The team window's edge cases, each from the sample's teams.
TEST_F(TeamEditorTest, AddDeleteAndTheFlagAndColourConflicts) {
  // Seven teams: the add button only tells.
  AddTeams(7);
  ASSERT_EQ(ActiveSlots().size(), 7u);
  handler_.HideWindow(Window(kMessageWindowID));
  const uint8_t current = TacticalScreens().currentTeam;
  Press(kTeamWindow, 30210);
  EXPECT_TRUE(Shown(kMessageWindowID));
  EXPECT_EQ(ActiveSlots().size(), 7u);
  EXPECT_EQ(TacticalScreens().currentTeam, current);

  // Down to one active team: delete does nothing more.
  for (int tries = 0; tries < 8 && ActiveSlots().size() > 1; ++tries) Press(kTeamWindow, 30218);
  ASSERT_EQ(ActiveSlots().size(), 1u);
  const std::vector<int> alone = ActiveSlots();
  Press(kTeamWindow, 30218);
  EXPECT_EQ(ActiveSlots(), alone);

  // Two teams that came with one flag and one colour get different ones.
  AddTeams(2);
  ASSERT_EQ(ActiveSlots().size(), 2u);
  TeamClass* a = GetTeamObject(ActiveSlots()[0]);
  TeamClass* b = GetTeamObject(ActiveSlots()[1]);
  a->Data().flag = b->Data().flag = 3;
  a->Data().colour = b->Data().colour = 4;
  FillTeamButtons();
  EXPECT_NE(a->Data().flag, b->Data().flag);
  EXPECT_NE(a->Data().colour, b->Data().colour);

  // "Previous" from flag 1 gives flag 0, in use or not; the first team in slot order keeps it.
  TacticalScreens().currentTeam = static_cast<uint8_t>(ActiveSlots()[0]);
  a->Data().flag = 1;
  b->Data().flag = 0;
  FillTeamButtons();
  ASSERT_EQ(a->Data().flag, 1);
  Press(kTeamWindow, 40030);
  EXPECT_EQ(a->Data().flag, 0);
  EXPECT_NE(b->Data().flag, 0) << "the other team gets a free flag when the buttons are filled";
}

TEST(TeamSkills, ItemsAndValuesBothWays) {
  const struct {
    int skill;
    int32_t item;
    int back;
  } cases[] = {{100, 40328, 100}, {90, 40329, 90}, {80, 40330, 80}, {70, 40331, 70},
               {60, 40332, 60},   {50, 40332, 60}, {120, 40332, 60}, {95, 40329, 90}};
  for (const auto& c : cases) {
    EXPECT_EQ(SkillItem(c.skill), c.item) << c.skill;
    EXPECT_EQ(SkillOfItem(SkillItem(c.skill)), c.back) << c.skill;
  }
}

// ---- The editor map's tools and the weather window ----

TEST_F(TeamEditorTest, AToolShowsItsCursorAndHelpAndPressedAgainIsPutAway) {
  ASSERT_EQ(Control(30516, 40003)->GetCallback(), &SetEditorTool) << "the editor's hook-up sets the tools";
  ASSERT_EQ(Control(30516, 40002)->GetCallback(), &NextTeamCB);
  const struct {
    int32_t tool;
    uint8_t cursor;
    const char* help;
  } cases[] = {{40003, 22, "Click the map or a unit to add or open a flight."},
               {40004, 23, "Click the map or a unit to plan a package."},
               {40005, 21, "Click the map or a battalion to add or open a ground unit."},
               {40006, 25, "Click the map to add a naval unit."},
               {40007, 24, "Click an airbase or a squadron to open the squadron."}};
  for (const auto& c : cases) {
    Press(30516, c.tool);
    EXPECT_EQ(tactical::CurrentToolId(), c.tool);
    EXPECT_EQ(tactical::EditorTool().cursor, c.cursor) << c.tool;
    EXPECT_EQ(tactical::EditorTool().toolWindow, 30516);
    EXPECT_EQ(Text(30516, 40014), c.help) << c.tool;
  }
  Press(30516, 40007);
  EXPECT_EQ(tactical::CurrentToolId(), 0) << "the same tool again puts it away";
  EXPECT_EQ(tactical::EditorTool().cursor, 0);
  EXPECT_EQ(Text(30516, 40014), "");
  // Outside edit mode a tool of the editor only takes its cursor.
  TheCampaign.ClearFlags(kEditBit);
  Press(30516, 40005);
  EXPECT_EQ(tactical::EditorTool().cursor, 21);
  EXPECT_EQ(Text(30516, 40014), "");
  // A tab puts the tool away.
  Press(kEditorTabWindow, 40022);
  EXPECT_EQ(tactical::CurrentToolId(), 0);
}

TEST(WeatherBoxes, TheHazeDistanceOnTheBoxScaleAndBack) {
  EXPECT_FLOAT_EQ(HazeFromBox(100, 100, 5.0f), 8000.0f) << "the box at its maximum: the nearest haze";
  EXPECT_FLOAT_EQ(HazeFromBox(0, 100, 5.0f), 223038.65625f);
  EXPECT_FLOAT_EQ(HazeFromBox(40, 0, 12345.0f), 12345.0f) << "a box without a range leaves the haze";
  EXPECT_EQ(HazeBoxValue(8000.0f, 100), 100);
  EXPECT_EQ(HazeBoxValue(223038.65625f, 100), 0);
  EXPECT_EQ(HazeBoxValue(115519.328125f, 100), 50);
}

TEST_F(TeamEditorTest, TheWeatherWindowsSlidersDriveTheirBoxesOnly) {
  ASSERT_EQ(Control(30516, 40129)->GetCallback(), &OpenWeatherWindowCB);
  auto* slider = Get<C_Slider>(40126, 40124);
  auto* box = Get<C_EditBox>(40126, 40125);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(box, nullptr);
  slider->SetSliderPos(slider->GetSliderMax());
  Press(40126, 40124);
  EXPECT_GT(box->GetInteger(), 90);
  const int32_t end = box->GetInteger(), top = Get<C_EditBox>(40126, 40121)->GetInteger();
  Press(40126, 40122);
  EXPECT_EQ(box->GetInteger(), end);
  EXPECT_EQ(Get<C_EditBox>(40126, 40121)->GetInteger(), top) << "slider 40122 has no box";
}

// Apply writes the boxes into the weather; opening the window shows the weather again.
TEST_F(TeamEditorTest, ApplyTakesTheBoxesAndOpeningShowsTheWeather) {
  CreateCampaignWeather();
  ASSERT_NE(TheWeather, nullptr);
  Get<C_EditBox>(40126, 40125)->SetInteger(100);
  Get<C_EditBox>(40126, 40121)->SetInteger(12000);
  Press(40126, 16027);
  EXPECT_FLOAT_EQ(TheWeather->HazeEnd(), 8000.0f);
  EXPECT_FLOAT_EQ(TheWeather->HazeTop(), 12000.0f);
  Get<C_EditBox>(40126, 40125)->SetInteger(0);
  Press(40126, 16027);
  EXPECT_FLOAT_EQ(TheWeather->HazeEnd(), 223038.65625f);
  TheWeather->SetHaze(TheWeather->HazeStart(), 115519.328125f, 3000.0f);
  Press(30516, 40129);
  EXPECT_EQ(Get<C_EditBox>(40126, 40125)->GetInteger(), 50);
  EXPECT_EQ(Get<C_EditBox>(40126, 40121)->GetInteger(), 3000);
  FreeCampaignWeather();
}

// The unit windows on the sample engagement in edit mode, opened by the editor's own tools: the
// palette's units of the team's first category and of another, their vehicles, and the units
// placed; a squadron made at the sample airbase with its pilots.
class UnitWindowsTest : public TeamEditorTest {
 protected:
  void SetUpScreen() override {
    // The loaded entities take their class-table types, as the program's class-table load makes
    // them, so that the campaign's lists hold them.
    VuxSetClassEntryHook([](uint16_t type) -> const VuEntityType* {
      const ClassTableEntry* entry = GetClassEntry(type);
      return entry != nullptr ? &entry->vuClassData : nullptr;
    });
    // What the theater's load and the program's start-up give the editor: the campaign's texts and
    // the ground tasking manager's order of a unit.
    LoadStringTable("Strings");
    TeamEditorTest::SetUpScreen();
    RegisterCampaignPlanningHooks();
    LocalSession()->SetCountry(1);
    editing::Placement() = editing::UnitPlacementState{};
    editing::Editing() = editing::EditingState{};
    Press(kEditorTabWindow, 40022);
    ForEachCampEntityIn(AllObjList, [this](CampBaseClass* objective) {
      if (airbase_ == nullptr && objective->GetClassType() == 1) airbase_ = objective;
    });
    ASSERT_NE(airbase_, nullptr);
    team_ = GetTeamObject(editing::CurrentTeam());
    ASSERT_NE(team_, nullptr);
  }
  void ClickWithTool(int32_t tool, GridIndex x, GridIndex y) {
    Press(30516, tool);
    ASSERT_EQ(tactical::CurrentToolId(), tool);
    tactical::EditorTool().cellX = x;
    tactical::EditorTool().cellY = y;
    RunToolAtClick();
  }
  std::vector<std::string> Items(int32_t window, int32_t id) {
    std::vector<std::string> labels;
    auto* list = Get<C_ListBox>(window, id);
    for (const C_ListBox::Node* node = list != nullptr ? list->GetItemList() : nullptr; node != nullptr; node = node->next) {
      labels.push_back(node->item->GetText(0) != nullptr ? node->item->GetText(0) : "?");
    }
    return labels;
  }
  std::vector<std::string> Lines(int32_t window, int32_t first) {
    std::vector<std::string> lines;
    for (int32_t id = first; id < first + 8; ++id) lines.push_back(Text(window, id));
    return lines;
  }
  void ChooseCategory(int32_t window, int32_t category) {
    Get<C_ListBox>(window, editing::kUnitCategoryList)->SetValue(category);
    Press(window, editing::kUnitCategoryList, C_TYPE_SELECT);
  }
  template <class Unit>
  std::vector<Unit*> UnitsOfType(uint16_t type) {
    std::vector<Unit*> found;
    ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* unit) {
      if (unit->Type() == type) {
        if (auto* typed = dynamic_cast<Unit*>(unit)) found.push_back(typed);
      }
    });
    return found;
  }
  void TearDownScreen() override {
    tactical::EditorTool() = tactical::EditorToolState{};
    FreeStringTable();
    SetCampaignPlanningHooks({});
    TeamEditorTest::TearDownScreen();
    VuxSetClassEntryHook(nullptr);
  }
  // The units of the type that were not there before.
  template <class Unit>
  std::vector<Unit*> NewUnits(uint16_t type, const std::vector<Unit*>& before) {
    std::vector<Unit*> added;
    for (Unit* unit : UnitsOfType<Unit>(type)) {
      if (std::find(before.begin(), before.end(), unit) == before.end()) added.push_back(unit);
    }
    return added;
  }
  CampBaseClass* airbase_ = nullptr;
  TeamClass* team_ = nullptr;
};

TEST_F(UnitWindowsTest, TheGroundToolPlacesAPaletteUnitOfTheChosenCategory) {
  team_->Data().flag = 5;  // starts in category 1
  GridIndex x = 0, y = 0;
  airbase_->GetLocation(&x, &y);
  ClickWithTool(40005, static_cast<GridIndex>(x + 2), y);
  ASSERT_TRUE(Shown(editing::kGroundUnitWindow));
  EXPECT_EQ(Text(editing::kGroundUnitWindow, 31016), "Ground unit");
  EXPECT_EQ(Get<C_ListBox>(editing::kGroundUnitWindow, editing::kUnitCategoryList)->GetValue(), 1);
  EXPECT_EQ(Items(editing::kGroundUnitWindow, editing::kUnitCategoryList),
            (std::vector<std::string>{"Air defence", "Support", "Armour", "Infantry", "Mechanised"}));
  EXPECT_EQ(Items(editing::kGroundUnitWindow, editing::kUnitTypeList), std::vector<std::string>{"Mechanised battalion - M1A1"});
  EXPECT_EQ(Lines(editing::kGroundUnitWindow, 31007),
            (std::vector<std::string>{"4 x M1A1", "2 x M109", "3 x Infantry squad", "", "", "", "", ""}));

  ChooseCategory(editing::kGroundUnitWindow, 5);
  EXPECT_EQ(Items(editing::kGroundUnitWindow, editing::kUnitTypeList), std::vector<std::string>{"SAM battalion - SA-6 launcher"});
  EXPECT_EQ(Lines(editing::kGroundUnitWindow, 31007),
            (std::vector<std::string>{"4 x SA-6 launcher", "1 x SA-6 radar", "", "", "", "", "", ""}));

  const int samType = FindClassIndex(3, 6, 1, 1, 7, 0, 0, 0) + 100;
  const std::vector<UnitClass*> before = UnitsOfType<UnitClass>(static_cast<uint16_t>(samType));
  Press(editing::kGroundUnitWindow, editing::kPlaceUnitButton);
  const std::vector<UnitClass*> sams = NewUnits<UnitClass>(static_cast<uint16_t>(samType), before);
  ASSERT_EQ(sams.size(), 1u);
  UnitClass* placed = sams.back();
  EXPECT_FALSE(Shown(editing::kGroundUnitWindow));
  EXPECT_EQ(placed->GetTeam(), team_->GetTeam());
  EXPECT_TRUE(placed->IsBattalion());
  EXPECT_EQ(placed->GetSpotted() & 0xFF, 0xFF) << "every team sees it";
  EXPECT_EQ(placed->GetSpotTime(), 0u);
  EXPECT_NE(placed->GetUnitFlags() & 0x100000u, 0u);
  EXPECT_EQ(placed->GetUnitObjectiveID(), airbase_->Id()) << "ordered to the objective nearest the place";
}

TEST_F(UnitWindowsTest, TheNavalToolPlacesATaskForceSpottedAtTheCampaignTime) {
  team_->Data().flag = 5;
  TheCampaign.SetCurrentTime(7200000);
  ClickWithTool(40006, 3, 4);
  ASSERT_TRUE(Shown(editing::kNavalUnitWindow));
  EXPECT_EQ(Items(editing::kNavalUnitWindow, editing::kUnitTypeList), std::vector<std::string>{"Patrol task force - Frigate"});
  EXPECT_EQ(Lines(editing::kNavalUnitWindow, 31042)[0], "1 x Frigate");
  ChooseCategory(editing::kNavalUnitWindow, 2);
  EXPECT_EQ(Items(editing::kNavalUnitWindow, editing::kUnitTypeList), std::vector<std::string>{"Escort task force - Frigate"});
  EXPECT_EQ(Lines(editing::kNavalUnitWindow, 31042)[0], "6 x Frigate");
  const auto type = static_cast<uint16_t>(FindClassIndex(4, 6, 1, 7, 1, 0, 0, 0) + 100);
  Press(editing::kNavalUnitWindow, editing::kPlaceUnitButton);
  const std::vector<UnitClass*> placed = NewUnits<UnitClass>(type, {});
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(placed[0]->IsTaskForce());
  GridIndex x = 0, y = 0;
  placed[0]->GetLocation(&x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(placed[0]->GetSpotTime(), 7200000u);
  EXPECT_EQ(placed[0]->GetUnitOrders(), 0) << "a task force is given no order";
  EXPECT_FALSE(Shown(editing::kNavalUnitWindow));
}

TEST_F(UnitWindowsTest, TheSquadronToolMakesASquadronAtTheAirbaseWithItsPilots) {
  Press(30516, 40007);
  MapIconToolCB(airbase_->GetCampID(), C_TYPE_LMOUSEUP, nullptr);
  ASSERT_TRUE(Shown(editing::kSquadronWindow));
  EXPECT_EQ(Get<C_ListBox>(editing::kSquadronWindow, 40048)->GetValue(), airbase_->GetCampID());
  EXPECT_GT(Get<C_ListBox>(editing::kSquadronWindow, 40046)->GetItemCount(), 0);
  const uint8_t skill = team_->Data().skill[0];
  auto* aircraft = Get<C_ListBox>(editing::kSquadronWindow, 40046);
  ASSERT_NE(aircraft->GetItemList(), nullptr);
  aircraft->SetValue(aircraft->GetItemList()->item->GetID());
  Press(editing::kSquadronWindow, 40046, C_TYPE_SELECT);
  EXPECT_EQ(editing::Editing().aircraftType, aircraft->GetItemList()->item->GetID());
  Get<C_ListBox>(editing::kSquadronWindow, 40905)->SetValue(5);
  Press(editing::kSquadronWindow, 40905, C_TYPE_SELECT);
  EXPECT_EQ(editing::Editing().skill, 5);
  const auto type = static_cast<uint16_t>(editing::Editing().aircraftType);
  const std::vector<SquadronClass*> before = UnitsOfType<SquadronClass>(type);
  Press(editing::kSquadronWindow, 31001);
  const std::vector<SquadronClass*> squadrons = NewUnits<SquadronClass>(type, before);
  ASSERT_EQ(squadrons.size(), 1u);
  SquadronClass* made = squadrons.back();
  EXPECT_EQ(made->GetUnitAirbaseId(), airbase_->Id());
  EXPECT_EQ(made->GetOwner(), airbase_->GetOwner());
  GridIndex x = 0, y = 0, ax = 0, ay = 0;
  made->GetLocation(&x, &y);
  airbase_->GetLocation(&ax, &ay);
  EXPECT_EQ(x, ax);
  EXPECT_EQ(y, ay);
  ASSERT_NE(made->GetPilotData(47), nullptr);
  for (int pilot = 0; pilot < 16; ++pilot) {
    EXPECT_EQ(made->GetPilotData(pilot)->skillAndRating, '4') << "pilot " << pilot << " drawn at the chosen skill";
  }
  EXPECT_EQ(team_->Data().skill[0], skill) << "the team's skill is restored";
  EXPECT_FALSE(Shown(editing::kSquadronWindow));
}

// The map's pop-up menus as the main screen's loading hooks them: over the editor's map, the
// background menu's 86113 and 86114 open the ground and naval unit windows, and the objective
// menu's 18114 with the sample airbase opens the squadron window for that airbase.
TEST_F(UnitWindowsTest, TheMapMenusPlacementItemsOpenTheUnitAndSquadronWindows) {
  gScreenLoaded[kMainScreenLoaded] = 0;
  LoadMainWindow();
  // The editor's mission screen as the game window's answer sets it up: the map's views and the
  // menus' edit mode.
  SetupTacticalMissionScreen(1);
  const auto choose = [](int32_t menuId, int32_t item, C_Base* control) {
    ASSERT_EQ(gPopupMgr->OpenMenu(menuId, 200, 200, control), 1) << menuId;
    C_PopupMenu* menu = gPopupMgr->GetOpenMenu();
    const C_PopupMenu::Item* entry = menu->FindItem(item);
    ASSERT_NE(entry, nullptr) << item;
    EXPECT_NE(entry->flags & C_BIT_ENABLED, 0u) << item;
    ASSERT_NE(entry->callback, nullptr) << item;
    entry->callback(item, C_TYPE_LMOUSEUP, menu);
  };
  team_->Data().flag = 5;
  choose(kMapBackgroundMenu, 86113, nullptr);
  EXPECT_TRUE(Shown(editing::kGroundUnitWindow));
  Press(editing::kGroundUnitWindow, editing::kCloseUnitButton);
  choose(kMapBackgroundMenu, 86114, nullptr);
  EXPECT_TRUE(Shown(editing::kNavalUnitWindow));
  Press(editing::kNavalUnitWindow, editing::kCloseUnitButton);

  // The objective menu's 18114 goes the same way with the clicked airbase: the squadron window for
  // that airbase.
  C_PopupMenu* objectives = gPopupMgr->FindMenu(kObjectiveMenu);
  ASSERT_NE(objectives, nullptr);
  ASSERT_NE(objectives->FindItem(18114), nullptr);
  EXPECT_EQ(objectives->FindItem(18114)->callback, OnEditorItem);
  ASSERT_TRUE(GetMapMenuHooks().editorCommand);
  GetMapMenuHooks().editorCommand(18114, airbase_->Id());
  ASSERT_TRUE(Shown(editing::kSquadronWindow));
  EXPECT_EQ(Get<C_ListBox>(editing::kSquadronWindow, 40048)->GetValue(), airbase_->GetCampID());
}

// The window has eight composition lines: a unit of ten vehicle kinds shows the first eight.
TEST_F(UnitWindowsTest, AUnitOfMoreThanEightVehicleKindsShowsItsFirstEight) {
  team_->Data().flag = 5;
  const ClassTableEntry* entry = GetClassEntry(FindClassIndex(3, 6, 1, 1, 2, 0, 0, 0) + 100);
  ASSERT_NE(entry, nullptr);
  auto* unit = static_cast<UnitClassData*>(const_cast<void*>(entry->dataPtr));
  const UnitClassData saved = *unit;
  const int vehicles[] = {17, 20, 22, 23, 522, 536, 539, 460, 53, 543};
  for (int k = 0; k < 10; ++k) {
    unit->VehicleType[k] = static_cast<int16_t>(vehicles[k]);
    unit->NumElements[k] = static_cast<uint8_t>(k + 1);
  }
  ClickWithTool(40005, 10, 10);
  std::vector<std::string> expected;
  for (int k = 0; k < 8; ++k) {
    const auto* vehicle = static_cast<const VehicleClassData*>(GetClassEntry(vehicles[k] + 100)->dataPtr);
    expected.push_back(std::to_string(k + 1) + " x " + vehicle->NameText);
  }
  EXPECT_EQ(Lines(editing::kGroundUnitWindow, 31007), expected);
  EXPECT_EQ(Control(editing::kGroundUnitWindow, 31015), nullptr) << "no ninth line";
  *unit = saved;
}

// The engagement's victory conditions on the sample installation's editor: rows made for new
// conditions (no target: text 224, type and argument hidden), targets picked on the map and the
// kind rules, unique numbers, the sort columns, the option buttons' bits, the results window, the
// mission screen's debriefing rules and objective operations, and the campaign screen's result
// dialogs with seeded draws. The result of an engagement and the score order as tables.
#include "ui/screens/tactical/VictoryEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SampleScreens.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampArchive.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/logbook/FileWindows.h"
#include "resmgr/CampFile.h"
#include "vu/core/VuLinkedList.h"
#include "ui/screens/editing/MissionResultDialogs.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/MissionButtons.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryRow.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/base/VuxHooks.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "campaign/teams/CampManager.h"

namespace {

using namespace tactical;

// Checks the rules that decide a tactical engagement's result, then drives the editor's victory
// tab and the neighbouring result dialogs as a user would, through presses and callbacks. The
// first two tests are plain tables and need no screen; the others share a fixture and each starts
// by opening the sample engagement. The path runs from a control or callback to the condition
// behind a row, and from there to team scores, the result id and the results window. Much of the
// state is global (campaign, folders, class tables, screen flags), so the fixture sets it up and
// puts it back around each test, and random draws are seeded.
constexpr int32_t kSelect = 30200, kEngagements = 506, kEdit = 30205, kVictoryWindow = 40025;

// Each case gives scores by team slot, the slots in play, the points required and the player's
// slot. Reaching the requirement exactly is enough: 50 of 50 wins for a lone team. With two teams
// and 50 required, 40 against 30 means nobody got there, while 40 against 60 means the player
// alone fell short; 80 against 60 is a win shared with another team that also reached 50, and 80
// against 80 is a tie.
TEST(EngagementResult, TheResultFollowsScoresRequirementAndTeams) {
  const std::array<bool, 8> two = {false, true, true, false, false, false, false, false};
  const std::array<bool, 8> three = {false, true, true, true, false, false, false, false};
  const std::array<bool, 8> one = {false, true, false, false, false, false, false, false};
  const struct {
    std::array<int, 8> scores;
    std::array<bool, 8> active;
    int required, player;
    int32_t result;
  } kCases[] = {
      {{0, 50, 0}, one, 50, 1, kResultOnlyTeamWon},        {{0, 40, 0}, one, 50, 1, kResultOnlyTeamLost},
      {{0, 40, 30}, two, 50, 1, kResultNobody},             {{0, 40, 60}, two, 50, 1, kResultBelowRequired},
      {{0, 60, 80, 0}, three, 50, 1, kResultBelowTop},      {{0, 80, 30}, two, 50, 1, kResultWonAlone},
      {{0, 80, 60}, two, 50, 1, kResultWonWithOthers},      {{0, 80, 80}, two, 50, 1, kResultTie},
      // An inactive team's score counts as 0: team 4's 90 does not beat the player.
      {{0, 80, 30, 0, 90}, two, 50, 1, kResultWonAlone},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ResultIdOf(c.scores, c.active, c.required, c.player), c.result)
        << c.scores[1] << " " << c.scores[2] << " required " << c.required;
  }
}

// Rows go from the lowest score to the highest, and equal scores must stay in slot order. Scores
// 5, 3, 5, 3 for teams 0 to 3 therefore give 1, 3, 0, 2: the two threes first, then the two fives,
// each pair as it stood.
TEST(EngagementResult, EqualScoresKeepTheirSlotOrder) {
  // Pairwise swapping of every later pair with each earlier one would put team 2 before team 0.
  TeamScoreRow rows[] = {{0, 5}, {1, 3}, {2, 5}, {3, 3}};
  OrderTeamScores(rows, 4);
  const int teams[] = {1, 3, 0, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].team, teams[i]) << i;
}

// The fixture works in two stages. SetUpScreen prepares folders, class tables and a hidden window;
// OpenEditor, called first in each test, brings up the entity library, the campaign and the
// editor. TearDownScreen undoes both, with CloseCampaign handling the second stage.
class VictoryEditorTest : public SampleScreens {
 protected:
  // The sample's save folder is copied to a temporary one and both save paths point at the copy,
  // so whatever a test saves there leaves the sample untouched. The object folder still points
  // into the sample data.
  void SetUpScreen() override {
    std::filesystem::copy(Data() + "/Campaign/Save", save_.Path(), std::filesystem::copy_options::recursive);
    gFolders.campaignSave = gFolders.tacticalSave = save_.Path();
    gFolders.training = training_.Path();
    gFolders.object = Data() + "\\terrdata\\objects";
    RegisterCampArchive();
    ClassTablesProblem problem;
    // A failed read ends the set-up here, with the reader's own message in the output, as the
    // editor cannot be opened without the class tables.
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message;
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "Korea");
    platform::WindowOptions options;
    options.visible = false;
    gDisplayConfig.TakeWindow(platform::Window::Create(options, Ignore));
    gCurrentWindowGroup = 0;
  }
  // Takes things down from the users to what they use: the map and the campaign go first, then the
  // mission and the screen state, and the archive and class tables last. The loaded flags return
  // to 0 so that the next test loads its screens again instead of counting on windows that are
  // gone.
  void TearDownScreen() override {
    CleanupCampaignMap();
    CloseCampaign();
    SetGameList(CommsGameList::tactical, nullptr);
    SetTacticalFileItemCallback(nullptr);
    DestroyMission();
    TacticalScreens() = TacticalState{};
    gScreenLoaded[kTacticalEngagementLoaded] = 0;
    gScreenLoaded[kPlannerLoaded] = 0;
    gScreenLoaded[kCommonScreensLoaded] = 0;
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
    EndReadCampArchive();
    SetCampArchiveHooks({});
    // Must come after CloseCampaign. The hook set in OpenEditor hands out pointers into class
    // table entries, and CloseCampaign has by now shut the entity library down and removed that
    // hook.
    gClassTables.Clear();
    gGlobalSettings.curTheater[0] = '\0';
    gDisplayConfig.TakeWindow(nullptr);
  }

  // The sample engagement opened in the editor and loaded as the game window's answer would, two
  // playing teams, on the victory tab.
  void OpenEditor() {
    RegisterEntityLibraryHooks();
    // Installed before InitVU so that the entity library can look up classes from its start. A
    // type without a table entry yields null instead of an address computed from a null entry.
    VuxSetClassEntryHook([](uint16_t type) -> const VuEntityType* {
      const ClassTableEntry* entry = GetClassEntry(type);
      return entry != nullptr ? &entry->vuClassData : nullptr;
    });
    InitVU();
    session_ = LocalSession();
    // Takes a reference on the session for the whole test; CloseCampaign gives it back after
    // ExitVU, so the pointer in session_ stays valid through the shutdown.
    VuReferenceEntity(session_);
    InitBaseLists();
    // Set as soon as the library and base lists exist, ahead of the assertions below. If one of
    // those fails, CloseCampaign still takes down what was built up to here.
    loaded_ = true;
    OpenTacticalEngagementSelect();
    auto* tree = Get<C_TreeList>(kSelect, kEngagements);
    ASSERT_NE(tree, nullptr);
    // Picks the entry named "sample" in the engagement tree; the presses that follow act on this
    // choice, first on the tree and then on its edit button.
    ASSERT_NE(Hit(tree, "sample"), nullptr);
    Press(kSelect, kEngagements);
    Press(kSelect, kEdit);
    ASSERT_NE(TheTacticalMission, nullptr);
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::tacticalEngagement, "sample"), 1);
    TheCampaign.SetFlags(kEditBit | kTEGameBit);
    // Slots 3 to 7 are emptied and slots 1 and 2 marked active before the team slots and the team
    // list are built from them. The tests rely on exactly these two teams, for example when the
    // results window must show two rows.
    for (int slot = 3; slot < 8; ++slot) RemoveTeam(slot);
    for (int slot = 1; slot < 3; ++slot) GetTeamObject(slot)->SetFlags(kTeamActive);
    PrepareTeamSlots(false);
    SetupTacticalMissionScreen(1);
    RebuildTeamItemList();
    ASSERT_NE(VictoryTree(), nullptr);
    Press(40016, 40019);
    // Counted before a test adds anything. The sample's conditions are taken to be numbered from 1
    // up to this count, so a number above initial_ marks a condition made by the test.
    initial_ = static_cast<int>(Rows().size());

  }
  // Returns at once when OpenEditor never got as far as building the lists. Otherwise the order
  // matters: the campaign ends first, managers are removed while their teams still exist, then the
  // teams, the lists and the library go, and the session reference and class hook are released
  // last.
  void CloseCampaign() {
    if (!loaded_) return;
    EndCampaign();
    for (TeamClass* team : TeamInfo) {
      if (team != nullptr) RemoveTeamManagers(team);
    }
    RemoveTeams();
    DisposeBaseLists();
    ExitVU();
    VuDeReferenceEntity(session_);
    VuxSetClassEntryHook(nullptr);
  }
  // Walks the root items of the tree in display order, so the result also shows how the rows are
  // sorted. Pointers taken from it do not outlast a deletion or a rebuild of the tree.
  std::vector<C_VictoryRow*> Rows() {
    std::vector<C_VictoryRow*> rows;
    for (C_TreeList::Item* item = VictoryTree()->GetRoot(); item != nullptr; item = item->next) {
      rows.push_back(dynamic_cast<C_VictoryRow*>(item->control));
    }
    return rows;
  }
  // A new condition from the add button, its row made current.
  C_VictoryRow* Add() {
    Press(kVictoryWindow, kAddConditionButton);
    C_VictoryRow* row = Rows().back();
    VictoryTree()->SetAllControlStates(0, VictoryTree()->GetRoot());
    row->SetState(1);
    return row;
  }
  // A button without text gives an empty string, since building a std::string from a null pointer
  // is undefined.
  static std::string Label(const C_VictoryRow* row) {
    const C_Button* button = row->GetButton();
    return button->GetText(0) != nullptr ? button->GetText(0) : "";
  }
  // Searches the objectives before the units and returns the first entity that passes the test, or
  // null if none does. The walk is not cut short after a match; the check on found keeps later
  // entities from replacing it.
  template <class Test>
  static CampBaseClass* FirstOf(Test test) {
    CampBaseClass* found = nullptr;
    // The casts give both lists one common pointer type, which the braced list needs for its
    // element type to be deduced.
    for (VuLinkedList* list : {static_cast<VuLinkedList*>(AllObjList), static_cast<VuLinkedList*>(AllUnitList)}) {
      ForEachCampEntityIn(list, [&](CampBaseClass* e) {
        if (found == nullptr && test(*e)) found = e;
      });
    }
    return found;
  }
  // Takes the first objective with at least two features; the kind of objective is not asked for.
  // The second feature matters to the smash test, which must find another one when feature 0 is
  // already destroyed.
  static ObjectiveClass* Airbase() {
    return dynamic_cast<ObjectiveClass*>(FirstOf([](CampBaseClass& e) {
      auto* o = dynamic_cast<ObjectiveClass*>(&e);
      return o != nullptr && o->GetFeatureCount() > 1;
    }));
  }

  TempFolder save_, training_;
  // Holds a counted reference between OpenEditor and CloseCampaign; null before that.
  VuEntity* session_ = nullptr;
  bool loaded_ = false;
  int initial_ = 0;  // the sample's own conditions
};

// Without a target the row shows just its prompt, with the type and argument lists hidden. Adding
// the row already counts as an edit of the victory list, and the new condition belongs to team 1,
// which the results window test builds on.
TEST_F(VictoryEditorTest, ANewConditionWithoutATargetShowsTheNoTargetTextAndAnUpdateChangesNothing) {
  OpenEditor();
  C_VictoryRow* row = Add();
  VictoryConditionClass* condition = row->Condition();
  EXPECT_EQ(Label(row), "Click to pick a target");
  EXPECT_FALSE(Visible(row->GetListBox(C_VictoryRow::type)));
  EXPECT_FALSE(Visible(row->GetListBox(C_VictoryRow::argument)));
  EXPECT_EQ(condition->GetTeam(), 1);
  EXPECT_TRUE(TheTacticalMission->IsVictoryListEdited());
  // Both values are read before the update so that they can be compared afterwards: refreshing a
  // row that has no target must not slip a default type or argument into its condition.
  const int type = condition->GetType(), argument = condition->GetArgument();
  UpdateVictoryRow(condition);
  EXPECT_EQ(condition->GetType(), type);
  EXPECT_EQ(condition->GetArgument(), argument);
  EXPECT_EQ(Label(row), "Click to pick a target");
}

TEST_F(VictoryEditorTest, TargetsPickedOnTheMapFollowTheKindRules) {
  OpenEditor();
  ObjectiveClass* airbase = Airbase();
  ASSERT_NE(airbase, nullptr);
  C_VictoryRow* row = Add();
  // The target button starts the pick tool, whose icon callback takes the clicked entity.
  VictoryTargetCB(C_VictoryRow::target, C_TYPE_LMOUSEUP, row->GetButton());
  EXPECT_EQ(CurrentToolId(), kVictoryTargetButton);
  // The pick is delivered by calling the map's callback with the entity's campaign id. It lands on
  // the current row and sets label, type and argument together: an objective starts as damage with
  // argument 10.
  ChooseVictoryTargetFromMap(airbase->GetCampID(), C_TYPE_LMOUSEUP, nullptr);
  char name[40] = {};
  airbase->GetName(name, sizeof name, 0);
  EXPECT_EQ(Label(row), name);
  EXPECT_EQ(row->Condition()->GetType(), VictoryType::damageObjective);
  EXPECT_EQ(row->Condition()->GetArgument(), 10);
  EXPECT_TRUE(Visible(row->GetListBox(C_VictoryRow::type)));
  C_ListBox* types = row->GetListBox(C_VictoryRow::type);
  // For an objective the list offers types 1, 2 and 5 and hides 3 and 4.
  for (const auto& [item, shown] : {std::pair{1, true}, std::pair{2, true}, std::pair{3, false}, std::pair{4, false},
                                    std::pair{5, true}}) {
    EXPECT_EQ(Visible(types->GetItem(item)), shown) << item;
  }

  // A flight: the argument never above its aircraft count nor 4.
  auto* flight = FirstOf([](CampBaseClass& e) { return e.IsFlight() && e.UnitObject()->CountVehicles() > 0; });
  ASSERT_NE(flight, nullptr);
  const int aircraft = flight->UnitObject()->CountVehicles();
  // Picking again on the same row replaces the airbase, and type and argument must change with it.
  // The argument is the smaller of the aircraft count and 4, so a flight of 2 gives 2 and a flight
  // of 6 gives 4.
  ChooseVictoryTargetFromMap(flight->GetCampID(), C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(row->Condition()->GetType(), VictoryType::destroyVehicles);
  EXPECT_EQ(row->Condition()->GetArgument(), std::min(aircraft, 4));
  C_ListBox* arguments = row->GetListBox(C_VictoryRow::argument);
  // The filter is run by hand before the items are read, as it sets which of them are visible.
  // With 2 aircraft, items 1 and 2 show and 3 and 4 are hidden.
  VictoryArgumentFilter(arguments);
  for (int item = 1; item <= 4; ++item) EXPECT_EQ(Visible(arguments->GetItem(item)), item <= aircraft) << item;

  // A task force's condition never offers capture.
  row->Condition()->SetType(VictoryType::destroyFeature);
  // The bit on the condition is what marks a task force, so the rule can be checked without one in
  // the sample. The same list now hides type 1 and still offers 2 and 5.
  row->Condition()->SetFlagBits(kTaskForceBit);
  VictoryTypeFilter(types);
  for (const auto& [item, shown] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, false}, std::pair{4, false},
                                    std::pair{5, true}}) {
    EXPECT_EQ(Visible(types->GetItem(item)), shown) << item;
  }
}

TEST_F(VictoryEditorTest, NumbersStayUniqueAfterDeletingAndTheColumnsSortWithTiesByNumber) {
  OpenEditor();
  const struct {
    int team, type, points;
  } kConditions[] = {{2, 3, 10}, {1, 5, 30}, {2, 1, 30}, {1, 5, 20}};
  // The values are chosen so that each column gives a different order and has ties. By number the
  // new rows are team 2, type 3, 10 points; team 1, type 5, 30 points; team 2, type 1, 30 points;
  // team 1, type 5, 20 points.
  for (const auto& c : kConditions) {
    VictoryConditionClass* condition = Add()->Condition();
    condition->SetTeam(c.team);
    condition->SetType(c.type);
    condition->SetPoints(c.points);
  }
  // The four new rows, by number (the sample's own conditions come first).
  const auto numbers = [&] {
    // Lists the test's own conditions in their current tree order, renumbered from 1 so that the
    // expectations do not depend on how many conditions the sample brings.
    std::vector<int> n;
    for (const C_VictoryRow* row : Rows()) {
      if (row->Condition()->GetNumber() > initial_) n.push_back(row->Condition()->GetNumber() - initial_);
    }
    return n;
  };
  ASSERT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
  for (C_VictoryRow* row : Rows()) {
    if (row->Condition()->GetNumber() <= initial_) row->Condition()->SetTeam(9);  // sorted after the new ones by team
  }
  // Sorting by team puts team 1's rows 2 and 4 before team 2's rows 1 and 3. The second press, by
  // number, restores the order in which the rows were made.
  const struct {
    int32_t column;
    std::vector<int> order;
  } kSorts[] = {{kSortByTeam, {2, 4, 1, 3}}, {kSortByNumber, {1, 2, 3, 4}}};
  for (const auto& s : kSorts) {
    Press(kVictoryWindow, s.column);
    EXPECT_EQ(numbers(), s.order) << s.column;
  }
  // The comparator alone, per column, on the new rows: lower team, lower type, higher points first,
  // ties by the lower number.
  std::vector<C_TreeList::Item*> items;
  for (C_TreeList::Item* item = VictoryTree()->GetRoot(); item != nullptr; item = item->next) {
    if (dynamic_cast<C_VictoryRow*>(item->control)->Condition()->GetNumber() > initial_) items.push_back(item);
  }
  ASSERT_EQ(items.size(), 4u);
  // Points run downwards: 30 for rows 2 and 3, then 20 for row 4, then 10 for row 1, hence 2, 3,
  // 4, 1. Types run upwards: type 1 is row 3, type 3 is row 1, and type 5 is shared by rows 2 and
  // 4, hence 3, 1, 2, 4.
  const struct {
    int32_t column;
    std::vector<int> order;
  } kOrders[] = {{kSortByTeam, {2, 4, 1, 3}}, {kSortByType, {3, 1, 2, 4}}, {kSortByPoints, {2, 3, 4, 1}},
                 {kSortByNumber, {1, 2, 3, 4}}};
  for (const auto& o : kOrders) {
    // The comparator takes its column from this shared editor state, not from an argument, so it
    // has to be set before each sort. The last round leaves it at the number column, which keeps a
    // newly added row at the end.
    VictoryEditor().sortColumn = o.column;
    std::vector<C_TreeList::Item*> sorted = items;
    // CompareVictoryRows answers nonzero when its first row belongs after its second. Passing the
    // two rows swapped turns that into the "comes before" test the standard sort expects.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](C_TreeList::Item* a, C_TreeList::Item* b) { return CompareVictoryRows(b, a) != 0; });
    std::vector<int> order;
    for (C_TreeList::Item* item : sorted) order.push_back(dynamic_cast<C_VictoryRow*>(item->control)->Condition()->GetNumber() - initial_);
    EXPECT_EQ(order, o.order) << o.column;
  }
  // New condition 2 deleted, then another: it takes one above the highest.
  VictoryTree()->SetAllControlStates(0, VictoryTree()->GetRoot());
  for (C_VictoryRow* row : Rows()) {
    if (row->Condition()->GetNumber() == initial_ + 2) row->SetState(1);
  }
  // The button removes the row whose state is 1. Afterwards 1, 3 and 4 remain, so a number taken
  // from the row count would be 4 and clash with an existing one; highest plus one gives 5, and
  // the freed 2 is not used again.
  Press(kVictoryWindow, kDeleteConditionButton);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4}));
  Add();
  std::vector<int> after = numbers();
  // Compared as sets, because the numbers matter here and not the place of the new row.
  EXPECT_EQ(std::set<int>(after.begin(), after.end()), (std::set<int>{1, 3, 4, 5}));
}

// The four buttons stand for the bits 1, 2, 4 and 8 of the engagement's flags. The state is set
// before each press, and the bit must follow it: 1 sets it, 0 clears it. Masking with the bit
// leaves the other options out of the comparison.
TEST_F(VictoryEditorTest, TheOptionButtonsSetAndClearTheirBits) {
  OpenEditor();
  for (const auto& [id, bit] : {std::pair{30705, 1}, std::pair{30706, 2}, std::pair{30707, 4}, std::pair{30712, 8}}) {
    C_Base* button = Control(kVictoryWindow, id);
    ASSERT_NE(button, nullptr);
    button->SetState(1);
    Press(kVictoryWindow, id);
    EXPECT_EQ(TheCampaign.TEFlags & bit, bit) << id;
    button->SetState(0);
    Press(kVictoryWindow, id);
    EXPECT_EQ(TheCampaign.TEFlags & bit, 0) << id;
  }
}

TEST_F(VictoryEditorTest, TheResultsWindowShowsTheScoresAndTheResultOfThePlayersTeam) {
  OpenEditor();
  // With the sample's conditions gone, the scores come from one condition alone. The tree is
  // rebuilt right away because its rows refer to the conditions just deleted.
  TheTacticalMission->DeleteAllVictoryConditions();
  RebuildVictoryTree();
  VictoryConditionClass* condition = Add()->Condition();
  condition->SetPoints(100);
  // Marks the condition as met by hand, so team 1 has 100 of a possible 100 without the engagement
  // being played. Team 2 has no condition and stays at 0, which makes the result a win alone.
  condition->SetAchieved(1);
  TheTacticalMission->SetPointsRequired(100);
  TheTacticalMission->SetPlayerTeam(1);
  EXPECT_EQ(TeamScore(1), 100);
  EXPECT_EQ(TeamMaxScore(1), 100);
  ShowTacticalResultsMsg();
  ASSERT_TRUE(Shown(kResultsWindow));
  auto* list = Get<C_ListBox>(kResultsWindow, kResultsList);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 8);
  EXPECT_EQ(list->GetValue(), ComputeResultId());
  EXPECT_EQ(list->GetValue(), kResultWonAlone);
  // The player's team (100) is the last of the rows, lowest first.
  int rows = 0;
  while (rows < 8 && !Text(kResultsWindow, 30721 + rows).empty()) ++rows;
  ASSERT_EQ(rows, 2);
  EXPECT_EQ(Text(kResultsWindow, 30721), "0");
  EXPECT_EQ(Text(kResultsWindow, 30721 + rows - 1), "100");
  EXPECT_EQ(Text(kResultsWindow, 30633 + rows - 1), GetTeamObject(1)->GetName());
}

TEST_F(VictoryEditorTest, NoDebriefingAfterATrainingEngagementAndTheAutomaticOneClosesAfterThirtySeconds) {
  OpenEditor();
  MissionEvaluationClass::Init();
  TheTacticalMission->SetType(TEType::training);
  EXPECT_FALSE(ShowDebriefingWindow());
  ASSERT_NE(Window(17000), nullptr);
  handler_.ShowWindow(Window(17000));
  // The opening time is kept in whole seconds while the campaign clock runs in milliseconds, hence
  // the division. Exactly 30 seconds later the window must still be open; at 31 the tick closes it
  // and returns true.
  gCampaignScreen.debriefingOpened = static_cast<uint32_t>(TheCampaign.CurrentTime.load() / 1000);
  TheCampaign.SetCurrentTime(TheCampaign.CurrentTime.load() + 30000);
  EXPECT_FALSE(DebriefingAutoCloseTick());
  EXPECT_TRUE(Shown(17000));
  TheCampaign.SetCurrentTime(TheCampaign.CurrentTime.load() + 1000);
  EXPECT_TRUE(DebriefingAutoCloseTick());
  EXPECT_FALSE(Shown(17000));
}

// Status 3 is a destroyed feature and 0 an intact one. Repair passes over features whose class
// index is 0, so these keep their 3, and the objective's stored status must agree with a fresh
// computation afterwards.
TEST_F(VictoryEditorTest, DestroyingAndRepairingEveryFeatureOfTheAirbase) {
  OpenEditor();
  ObjectiveClass* airbase = Airbase();
  ASSERT_NE(airbase, nullptr);
  DestroyAllFeatures(airbase->Id());
  for (int i = 0; i < airbase->GetFeatureCount(); ++i) EXPECT_EQ(airbase->GetFeatureStatus(i), 3) << i;
  EXPECT_LT(airbase->GetStatus(), 100);
  RepairAllFeatures(airbase->Id());
  for (int i = 0; i < airbase->GetFeatureCount(); ++i) {
    EXPECT_EQ(airbase->GetFeatureStatus(i), airbase->GetFeatureClassIndex(i) != 0 ? 0 : 3) << i;
  }
  EXPECT_EQ(airbase->GetStatus(), airbase->ComputeStatus());
  // Nothing for an entity that is not an objective.
  auto* unit = FirstOf([](CampBaseClass& e) { return e.IsUnit(); });
  ASSERT_NE(unit, nullptr);
  // Has no expectation after it: the call must simply return when the id belongs to a unit.
  DestroyAllFeatures(unit->Id());
}

TEST_F(VictoryEditorTest, SmashingAnEmptyRosterChangesNothingAndADestroyedChosenFeatureMakesItPickAnother) {
  OpenEditor();
  auto* unit = FirstOf([](CampBaseClass& e) { return e.IsBattalion(); });
  ASSERT_NE(unit, nullptr);
  UnitClass* battalion = unit->UnitObject();
  // The roster is saved so that the same battalion can first be tried with no vehicles and then
  // with its own. Empty, SmashUnit returns false and leaves the roster at 0; refilled, it returns
  // true and the vehicle count drops.
  const uint32_t roster = battalion->GetRoster();
  battalion->SetRoster(0);
  platform::Srand(7);
  EXPECT_FALSE(editing::SmashUnit(*battalion));
  EXPECT_EQ(battalion->GetRoster(), 0u);
  battalion->SetRoster(roster);
  const int before = battalion->CountVehicles();
  platform::Srand(7);
  EXPECT_TRUE(editing::SmashUnit(*battalion));
  EXPECT_LT(battalion->CountVehicles(), before);

  ObjectiveClass* airbase = Airbase();
  ASSERT_NE(airbase, nullptr);
  airbase->SetFeatureStatus(0, 3);
  for (const uint32_t seed : {1u, 2u, 3u}) {
    platform::Srand(seed);
    // Feature 0 is asked for although it is already destroyed, so another must be drawn: one with
    // a value other than 0, which then has status 3 itself. A negative result would mean that
    // nothing was picked.
    const int picked = editing::SmashObjective(*airbase, 0);
    ASSERT_GE(picked, 0);
    EXPECT_NE(picked, 0) << seed;
    EXPECT_NE(airbase->GetFeatureValue(picked), 0) << seed;
    EXPECT_EQ(airbase->GetFeatureStatus(picked), 3);
    // Puts the airbase back to the starting point for the next seed. Repairing also restores
    // feature 0, so it has to be destroyed again, or the next round would no longer test the
    // replacement.
    RepairAllFeatures(airbase->Id());
    airbase->SetFeatureStatus(0, 3);
  }
}

TEST_F(VictoryEditorTest, TheSmashDialogsOkWithoutAPlayerFlightOnlyRecordsTheResult) {
  OpenEditor();
  C_Window* dialog = gMainParser->ParseWindow("art\\campaign\\smash.scf");
  ASSERT_NE(dialog, nullptr);
  handler_.AddWindow(dialog, dialog->GetFlags() | C_BIT_REMOVE);
  MissionEvaluationClass::Init();
  ObjectiveClass* airbase = Airbase();
  ASSERT_NE(airbase, nullptr);
  // The evaluation's target point is placed on the airbase, yet the dialog must still show "None":
  // with no player flight the position alone does not provide a target.
  TheMissionEvaluation()->targetX = static_cast<uint16_t>(airbase->XPos());
  TheMissionEvaluation()->targetY = static_cast<uint16_t>(airbase->YPos());
  TeamClass* team = GetTeamObject(LocalSession()->GetTeam());
  ASSERT_NE(team, nullptr);
  // Read before the dialog is confirmed, since OK changes it. The new value is the mean of 20 and
  // the old one, so 0 would become 10 and 10 would become 15.
  const float ratingBefore = team->Data().playerRating;
  editing::OpenSmashTargetDialogCB(86141, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_TRUE(Shown(editing::kSmashDialog));
  EXPECT_EQ(Text(editing::kSmashDialog, editing::kTargetText), "None");
  auto* ratings = Get<C_ListBox>(editing::kSmashDialog, editing::kRatingList);
  ASSERT_NE(ratings, nullptr);
  EXPECT_EQ(ratings->GetItemCount(), 5);
  EXPECT_EQ(ratings->GetValue(), 5);
  // Without a target the smash button says so and changes nothing.
  editing::MissionResultDialogCB(editing::kSmashButton, C_TYPE_LMOUSEUP, Control(editing::kSmashDialog, editing::kSmashButton));
  EXPECT_STREQ(Get<C_Button>(editing::kSmashDialog, editing::kSmashButton)->GetText(0), "No target found.  No smashing done.");
  editing::MissionResultDialogCB(editing::kDialogOk, C_TYPE_LMOUSEUP, Control(editing::kSmashDialog, editing::kDialogOk));
  // "Excellent" (index 4) is the result 20 for the player's team: its running mission-result
  // value moves halfway towards it.
  EXPECT_FLOAT_EQ(team->Data().playerRating, (20.0f + ratingBefore) / 2.0f);
  EXPECT_FALSE(Shown(editing::kSmashDialog));
}

// The campaign screen's windows as the sample installs and the screen's loading hooks them: the
// tab area's two buttons open the result dialogs.
TEST_F(VictoryEditorTest, TheCampaignScreensResultButtonsOpenTheTwoDialogs) {
  OpenEditor();
  MissionEvaluationClass::Init();
  // Cleared so that LoadCampaignScreens really loads the windows and hooks their buttons. The test
  // clears it again at its end because TearDownScreen does not reset this flag.
  gScreenLoaded[kCampaignScreensLoaded] = 0;
  LoadCampaignScreens();
  constexpr int32_t kTabArea = 6013;
  ASSERT_NE(Control(kTabArea, 86141), nullptr);
  Press(kTabArea, 86141);
  EXPECT_TRUE(Shown(editing::kSmashDialog));
  editing::MissionResultDialogCB(editing::kDialogCancel, C_TYPE_LMOUSEUP, Control(editing::kSmashDialog, editing::kDialogCancel));
  EXPECT_FALSE(Shown(editing::kSmashDialog));
  Press(kTabArea, 86142);
  EXPECT_TRUE(Shown(editing::kCheatDialog));
  EXPECT_EQ(EditText(editing::kCheatDialog, editing::kFrequencyBox), "30");
  gScreenLoaded[kCampaignScreensLoaded] = 0;
}

TEST_F(VictoryEditorTest, TheCheatToolKeepsItsSettingsAndTheCheckBoxFlipsTheFlag) {
  OpenEditor();
  C_Window* dialog = gMainParser->ParseWindow("art\\campaign\\cheat.scf");
  ASSERT_NE(dialog, nullptr);
  handler_.AddWindow(dialog, dialog->GetFlags() | C_BIT_REMOVE);
  // The tool's settings outlive the dialog, so they are reset here; otherwise values from an
  // earlier use could show up in place of the default frequency of 30.
  editing::CheatTool() = {};
  editing::OpenCheatToolDialogCB(86142, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(EditText(editing::kCheatDialog, editing::kFrequencyBox), "30");
  C_Base* check = Control(editing::kCheatDialog, editing::kCheatingBox);
  editing::MissionResultDialogCB(editing::kCheatingBox, C_TYPE_LMOUSEUP, check);
  EXPECT_TRUE(editing::CheatTool().cheating);
  EXPECT_STREQ(Get<C_Button>(editing::kCheatDialog, editing::kCheatingBox)->GetText(0), "Cheating ON");
  editing::MissionResultDialogCB(editing::kCheatingBox, C_TYPE_LMOUSEUP, check);
  EXPECT_FALSE(editing::CheatTool().cheating);
  EXPECT_STREQ(Get<C_Button>(editing::kCheatDialog, editing::kCheatingBox)->GetText(0), "Cheating OFF");
  Get<C_ListBox>(editing::kCheatDialog, editing::kResultList)->SetValue(2);
  Get<C_ListBox>(editing::kCheatDialog, editing::kPriorityList)->SetValue(3);
  // OK turns cheating on even though the box was just switched off, and stores the lists' choices
  // in converted form: result item 2 becomes -10, priority item 3 becomes 2, and 30 minutes become
  // 1,800,000 milliseconds.
  editing::MissionResultDialogCB(editing::kDialogOk, C_TYPE_LMOUSEUP, Control(editing::kCheatDialog, editing::kDialogOk));
  EXPECT_TRUE(editing::CheatTool().cheating);
  EXPECT_EQ(editing::CheatTool().result, -10);
  EXPECT_EQ(editing::CheatTool().priority, 2);
  EXPECT_EQ(editing::CheatTool().frequencyMs, 30u * 60000u);
  EXPECT_FALSE(Shown(editing::kCheatDialog));
}

}  // namespace

namespace {

// The player's way through the victory tab: a condition on the sample airbase picked on the map,
// made a capture worth 100 for the airbase's owner, 100 points required; the owner already holds
// it, so the engagement's first check ends the game and the results window shows the player's
// team alone on top. The briefing's print button writes the briefing file.
TEST_F(VictoryEditorTest, ACaptureOfAnOwnedAirbaseEndsTheEngagementAndTheResultsShow) {
  OpenEditor();
  TheTacticalMission->DeleteAllVictoryConditions();
  RebuildVictoryTree();
  ObjectiveClass* airbase = Airbase();
  ASSERT_NE(airbase, nullptr);
  const int owner = airbase->GetOwner();
  ASSERT_NE(GetTeamObject(owner), nullptr);
  // The airbase's owner depends on the sample, so its team is marked active here; a team that is
  // not in play would have its score counted as 0.
  GetTeamObject(owner)->SetFlags(kTeamActive);
  C_VictoryRow* row = Add();
  VictoryTargetCB(C_VictoryRow::target, C_TYPE_LMOUSEUP, row->GetButton());
  ChooseVictoryTargetFromMap(airbase->GetCampID(), C_TYPE_LMOUSEUP, nullptr);
  char name[40] = {};
  airbase->GetName(name, sizeof name, 0);
  EXPECT_EQ(Label(row), name);

  C_ListBox* types = row->GetListBox(C_VictoryRow::type);
  types->SetValue(VictoryType::capture);
  // The value is set on the list and the callback then called by hand, as a user's selection would
  // do. The team and points below follow the same pattern: control first, callback second, then
  // the condition is checked.
  VictoryTypeCB(C_VictoryRow::type, C_TYPE_SELECT, types);
  EXPECT_EQ(row->Condition()->GetType(), VictoryType::capture);
  EXPECT_FALSE(Visible(row->GetListBox(C_VictoryRow::argument)));
  C_ListBox* teams = row->GetListBox(C_VictoryRow::team);
  teams->SetValue(owner);
  VictoryTeamCB(C_VictoryRow::team, C_TYPE_SELECT, teams);
  EXPECT_EQ(row->Condition()->GetTeam(), owner);
  row->GetEditBox()->SetInteger(100);
  VictoryPointsCB(C_VictoryRow::points, C_EditBox::kTyped, row->GetEditBox());
  EXPECT_EQ(row->Condition()->GetPoints(), 100);
  auto* required = Get<C_EditBox>(kVictoryWindow, kPointsRequiredBox);
  ASSERT_NE(required, nullptr);
  required->SetInteger(100);
  Press(kVictoryWindow, kPointsRequiredBox, C_EditBox::kTyped);
  EXPECT_EQ(TheTacticalMission->GetPointsRequired(), 100);
  // The editor's score table shows the maximum each team can reach.
  EXPECT_EQ(Text(kVictoryWindow, 30721 + (owner == 1 ? 0 : 1)), "100");

  TheTacticalMission->SetPlayerTeam(owner);
  // Editing ends before the check, which is to judge the engagement as a running game. The owner
  // already holds the airbase, so the capture counts at once and its 100 points meet the 100
  // required.
  TheCampaign.ClearFlags(kEditBit);
  CheckTacticalGameOver();
  EXPECT_NE(TheTacticalMission->IsGameOver(), 0);
  ShowTacticalResultsMsg();
  ASSERT_TRUE(Shown(kResultsWindow));
  EXPECT_EQ(Get<C_ListBox>(kResultsWindow, kResultsList)->GetValue(), kResultWonAlone);

  g_nPrintToFile = 1;
  const std::string file = Data() + "/Briefing.txt";
  // Any earlier briefing file is removed first, so finding one afterwards proves that this
  // callback wrote it. The print switch is a global that TearDownScreen leaves alone, so the test
  // sets it back to 0 itself.
  std::filesystem::remove(file);
  tactical::PrintBriefingCB(15003, C_TYPE_LMOUSEUP, nullptr);
  g_nPrintToFile = 0;
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}

}  // namespace

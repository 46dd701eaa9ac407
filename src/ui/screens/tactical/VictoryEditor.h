#pragma once
// The engagement's victory conditions on the mission screen: in the editor a tree of rows (one per
// condition) in window 40025 with the map to pick targets on, the team score tables, the mission
// type and options, and the results window at the end. Files by concern:
//   VictoryItemLists.cpp  the items the rows' list boxes share
//   VictoryRow.cpp        making and updating a condition's row, the rows' callbacks
//   VictoryEditor.cpp     the tree: adding, deleting, sorting, the points required
//   VictoryTargets.cpp    a condition's target picked on the map or in the reconnaissance window
//   TeamScores.cpp        team scores, their tables and the result of the engagement
//   TacticalResults.cpp   the results window (40109)
//   MissionSettings.cpp   the mission type list and the option buttons
// Main (menu) thread; the condition list is walked under "vc_critical" (VictoryLock), which the
// campaign thread's evaluation holds while it marks conditions achieved.
#include <array>
#include <cstdint>

#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_TreeList.h"
#include "vu/base/VU_ID.h"

class C_Base;
class C_Button;
class C_VictoryRow;
class C_Window;
class CampBaseClass;
class VictoryConditionClass;

namespace tactical {

inline constexpr int32_t kVictoryTree = 31040, kPointsRequiredBox = 30746;
inline constexpr int32_t kSortByNumber = 31035, kSortByTeam = 31036, kSortByType = 31037, kSortByPoints = 31038;
inline constexpr int32_t kAddConditionButton = 31023, kDeleteConditionButton = 30217;
inline constexpr int32_t kResultsWindow = 40109, kResultsList = 40108;
// The results: one team alone (reached, not reached), the player alone on top, on top with others
// reaching the requirement, a tie on top, below the top, below the requirement, nobody reaching it.
inline constexpr int32_t kResultOnlyTeamWon = 40110, kResultWonAlone = 40111, kResultWonWithOthers = 40112,
                         kResultTie = 40113, kResultBelowTop = 40114, kResultBelowRequired = 40115,
                         kResultNobody = 40116, kResultOnlyTeamLost = 40117;
// Texts: the kinds of result 219..223, the tenths 205..214, the aircraft counts 215..218, no target.
inline constexpr int32_t kFirstTenthsText = 205, kFirstAircraftText = 215, kFirstTypeText = 219, kNoTargetText = 224;
inline constexpr int32_t kTargetHelpText = 252;
inline constexpr int kVictoryTeams = 8, kMaxTenths = 10, kMaxAircraft = 4, kTypes = 5;
inline constexpr int kTaskForceBit = 2;
inline constexpr int32_t kMaxPoints = 999999;

// The items of the rows' list boxes, each list built once and shared by every row.
struct VictoryItemLists {
  C_ListBox::Node* teams = nullptr;
  C_ListBox::Node* types = nullptr;
  C_ListBox::Node* tenths = nullptr;
  C_ListBox::Node* aircraft = nullptr;
};
VictoryItemLists& VictoryItems();
// A list item (radio button, the label in both states) that list boxes never free.
C_Button* MakeTextIdListItem(int32_t id, int32_t textId);
C_Button* MakeTextListItem(int32_t id, const char* text);

// The sort column of the victory tree, and whether the reconnaissance window's buttons are the
// victory editor's.
struct VictoryEditorState {
  int32_t sortColumn = kSortByNumber;
  bool reconHooked = false;
};
VictoryEditorState& VictoryEditor();
// The victory tree of window 40025 (looked up each time: the window goes with the menus).
C_TreeList* VictoryTree();

// The result of the engagement from the teams' scores, the active teams, the points required and
// the player's team (ComputeResultId reads them from the mission).
int32_t ResultIdOf(const std::array<int, kVictoryTeams>& scores, const std::array<bool, kVictoryTeams>& active,
                   int required, int playerTeam);

struct TeamScoreRow {
  int team = 0;
  int score = 0;
};
// Slot order, then by score lowest first with equal scores in slot order.
void OrderTeamScores(TeamScoreRow* rows, int count);

// The condition of the tree's current row (the row in state 1), null when none is.
VictoryConditionClass* CurrentVictoryCondition();

}  // namespace tactical

// ---- VictoryItemLists.cpp ----
void BuildVictoryItemLists();
void RebuildTeamItemList();
void FreeVictoryItemLists();

// ---- VictoryRow.cpp ----
C_VictoryRow* MakeVictoryRow(VictoryConditionClass* condition);
void UpdateVictoryRow(VictoryConditionClass* condition);
void VictoryRowCB(int32_t id, int16_t event, C_Base* control);
void VictoryTeamCB(int32_t id, int16_t event, C_Base* control);
void VictoryTypeCB(int32_t id, int16_t event, C_Base* control);
void VictoryTypeFilter(C_ListBox* list);
void VictoryTargetCB(int32_t id, int16_t event, C_Base* control);
void VictoryArgumentCB(int32_t id, int16_t event, C_Base* control);
void VictoryArgumentFilter(C_ListBox* list);
void VictoryPointsCB(int32_t id, int16_t event, C_Base* control);

// ---- VictoryEditor.cpp ----
// Every row of the tree deleted (the target-pick tool put away first when a row's button holds it).
void DeleteVictoryRows();
void RebuildVictoryTree();
void RefreshVictoryIcons();
void AddVictoryConditionCB(int32_t id, int16_t event, C_Base* control);
void AddVictoryConditionForEntity(VU_ID id);
void DeleteVictoryConditionCB(int32_t id, int16_t event, C_Base* control);
void SortVictoryTreeCB(int32_t id, int16_t event, C_Base* control);
int CompareVictoryRows(C_TreeList::Item* chainItem, C_TreeList::Item* newItem);
void PointsRequiredCB(int32_t id, int16_t event, C_Base* control);
void HookupVictoryButtons(C_Window* window);

// ---- VictoryTargets.cpp ----
// ChooseVictoryTargetFromMap is declared with the editor's tools (EditorMap.h).
void SetVictoryTargetEntity(CampBaseClass* entity);
void FeaturePickedCB(int32_t id, int16_t event, C_Base* control);
// Opens the reconnaissance window on the condition's target, with the pick button.
void OpenVictoryRecon(VictoryConditionClass* condition);

// ---- TeamScores.cpp ----
int TeamScore(int team);
int TeamMaxScore(int team);
void ShowTeamScores(int32_t windowId, bool maximum);
// RefreshScores is declared with the screens (TacticalScreens.h).
int32_t ComputeResultId();

// ---- TacticalResults.cpp ----
void ShowTacticalResults();

// ---- MissionSettings.cpp ----
void MissionTypeListCB(int32_t id, int16_t event, C_Base* control);
void MissionOptionCB(int32_t id, int16_t event, C_Base* control);
void HookupMissionSettings(C_Window* window);

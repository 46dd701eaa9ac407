#pragma once
// The tactical engagement screens: the selection screens (lists "ts_*.lst": pick an engagement or
// a training file, see its teams and summary, delete or load files, join an online engagement)
// and the editor and game screens (lists "te_*.lst": the mission opened in the campaign engine,
// in edit mode or in play). One hook-up serves every window of both sets. Files by concern:
//   TacticalScreens.cpp  loaders, the hook-up, the event icon strip of window 40024
//   TacticalFlow.cpp     new, edit, restart, commit, join, enter the game, leave
//   TacticalTabs.cpp     the editor's and the selection screens' tabs
//   TacticalClocks.cpp   the game time, start time and time limit clocks
//   TacticalGameOver.cpp the end of the engagement and the reports of the game's master
//   TacticalFiles.cpp    file lists, choosing a file, save, load and delete
//   TacticalSummary.cpp  the team choice and the mission summaries
// Everything runs on the main (menu) thread unless said otherwise; screen changes that load or
// free screens hold the handler's lock.
#include <cstdint>
#include <string>

#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class TacticalMissionClass;

namespace tactical {

inline constexpr int16_t kRelease = 82;  // C_TYPE_LMOUSEUP
// Windows.
inline constexpr int32_t kResetWindowA = 30100, kResetWindowB = 30102, kSelectWindow = 30200, kTrainingWindow = 30220,
                         kInfoWindow = 30300, kGameSummaryWindow = 30305, kTeamChoiceWindow = 30400,
                         kTabClusterWindowA = 30402, kTabClusterWindowB = 30406, kTeamWindow = 30600,
                         kStartTimeWindow = 40015, kEditorTabWindow = 40016, kGameTabWindow = 40017,
                         kEventWindow = 40024, kVictoryMapWindow = 40025, kCompressionWindow = 6015;
// Controls of the selection screens.
inline constexpr int32_t kEngagementTree = 506, kTrainingTree = 30216, kOnlineTree = 30215, kEngagementTab = 30201,
                         kOnlineTab = 30202, kEditButton = 30205, kDeleteButton = 30211, kNameBox = 501;
// Window groups and sections.
inline constexpr int32_t kMainGroup = 100, kSelectSection = 100, kEditorSection = 200, kGameGroup = 3025,
                         kTeamChoiceGroup = 3050, kCommsGroup = 6001;
inline constexpr int32_t kTrainingClusters[] = {3001, 3002}, kTrainingShownCluster = 3004;
// The team choice's rows: team buttons and their colour boxes.
inline constexpr int32_t kTeamButtons[8] = {30410, 30411, 30412, 30413, 30414, 30415, 30416, 30417};
inline constexpr int32_t kTeamColourBoxes[8] = {30420, 30421, 30422, 30423, 30424, 30425, 30426, 30427};
// Campaign flags the screens set: the loaded game is an engagement, edit mode, the editor's hold.
inline constexpr uint32_t kTEGameBit = 0x400, kEditBit = 0x80000, kEditorOpenBit = 0x40000;
inline constexpr uint16_t kTeamActive = 0x1, kTeamAddedByEditor = 0x8;
inline constexpr size_t kPathSize = 260;
inline constexpr const char* kNewEngagementName = "te_new";

// The screens' state (main thread).
struct TacticalState {
  uint8_t currentTeam = 1;   // the team played or edited, 1..7
  uint8_t paintTeam = 1;     // the ownership map's team
  int32_t currentTabGroup = 0;
  int selectLoaded = 0;      // times the selection screens were loaded
  bool editorLoaded = false;
  bool gameOver = false;
  std::string selectedPath;  // empty: nothing selected; at most kPathSize - 1 characters
  std::string selectedName;
};
TacticalState& TacticalScreens();

// The names the lists never show, save over or delete, and whether a path is one of them (the
// file's base name compared without regard to case, in any folder).
extern const char* const ProtectedTacticalNames[];
bool IsProtectedTacticalPath(const std::string& path);
// A name typed for a save is a plain file name: not empty unless allowed, no folder separator, no
// "..", no drive.
bool IsPlainFileName(const std::string& name);

// The current mission (TheTacticalMission): replaced, destroyed.
TacticalMissionClass* CurrentMission();
void ReplaceMission(TacticalMissionClass* mission);
void DestroyMission();
bool IsTrainingSelected();

// Small helpers of the screens' files.
C_Window* Window(int32_t id);
C_Base* Control(int32_t window, int32_t id);
const char* MenuText(int32_t id);
void HideGroup(int32_t group);
void ShowGroup(int32_t group);

}  // namespace tactical

// ---- Loaders and hook-up (TacticalScreens.cpp) ----
void LoadTacticalSelectScreens();
void LoadTacticalEditorScreens();
void HookupTacticalWindow(int32_t windowId);
void OpenTacticalEngagementSelect();
void OpenTrainingSelect();
// The sub-hook-ups of the editor's and the game's windows: editor map, victory conditions, mission
// buttons, seat buttons, mission settings, the team window (the unit windows log once that they
// are not built yet).
void HookupTacticalLaterControls(C_Window* window);

// The score table of the victory window (maximum scores while editing) and the victory rows' team
// items made again after team changes (VictoryEditor.h).
void RefreshScores();
void RebuildTeamItemList();

// ---- Tabs (TacticalTabs.cpp) ----
void SelectEditorTab(C_Base* control);
void TeamsTabCB(int32_t id, int16_t event, C_Base* control);
void VictoryConditionsTabCB(int32_t id, int16_t event, C_Base* control);
void EditorMapTabCB(int32_t id, int16_t event, C_Base* control);
void GameMapTabCB(int32_t id, int16_t event, C_Base* control);
void OpenEditorFirstTab();
void OpenGameFirstTab();
void HookupEditorTabs(C_Window* window);
void HookupSelectTabs(C_Window* window);
void SelectEngagementTabCB(int32_t id, int16_t event, C_Base* control);
void SelectOnlineTabCB(int32_t id, int16_t event, C_Base* control);
void SelectTrainingTabCB(int32_t id, int16_t event, C_Base* control);

// ---- Clocks (TacticalClocks.cpp) ----
void GameTimeClockCB(int32_t id, int16_t event, C_Base* control);
void StartTimeClockCB(int32_t id, int16_t event, C_Base* control);
void TimeLimitClockCB(int32_t id, int16_t event, C_Base* control);
void ShowMissionStartTime();

// ---- Flow (TacticalFlow.cpp) ----
void StartTacticalEditor(TacticalMissionClass* mission);
void StartTacticalEditorCB(int32_t id, int16_t event, C_Base* control);
void EditTacticalEngagementCB(int32_t id, int16_t event, C_Base* control);
void NewTacticalEngagementCB(int32_t id, int16_t event, C_Base* control);
void StartNewTacticalEngagement();
void RestartTacticalEditor();
void CommitTacticalEngagementCB(int32_t id, int16_t event, C_Base* control);
void CommitTacticalEngagement(int32_t id, int16_t event, C_Base* control);
void RestartMissionAfterJoin();
void EnterTacticalGame();
void ReturnToTacticalGame();
void SelectOnlineTacticalGameCB(int32_t id, int16_t event, C_Base* control);
void ExitTacticalEngagementCB(int32_t id, int16_t event, C_Base* control);
void LeaveTacticalEngagement();
// Prepares the team slots for the editor or the game: flag and colour 0 become the slot number,
// slots 1..7 not active become active and marked as added by the editor (when asked).
void PrepareTeamSlots(bool activate);

// ---- Game over (TacticalGameOver.cpp) ----
// Campaign thread, each engagement cycle.
void CheckTacticalGameOver();
void TacticalGameOver();
// The reports of the game's campaign master (UI messages of kind 2 and 1); a report from any
// other machine is refused and logged with the sender.
void TacticalGameOverReceived(VU_ID sender);
void VictoryConditionReported(VU_ID sender, int condition, int achieved);
void ShowTacticalResultsMsg();
// The flight view's engagement score display, turned on once the engagement is over (the shell
// registers it; nothing happens until then).
void SetEngagementScoreDisplay(void (*turnOn)());

// ---- Files (TacticalFiles.cpp) ----
void ListEngagementFiles(bool clearSelection);
void ListTrainingFiles();
void ChooseEngagementFileCB(int32_t id, int16_t event, C_Base* control);
void ChooseTrainingFileCB(int32_t id, int16_t event, C_Base* control);
void SaveTacticalFileCB(int32_t id, int16_t event, C_Base* control);
void SaveFileOKCB(int32_t id, int16_t event, C_Base* control);
void SaveOverwriteOK(int32_t id, int16_t event, C_Base* control);
void LoadTacticalFileCB(int32_t id, int16_t event, C_Base* control);
void LoadFileOKCB(int32_t id, int16_t event, C_Base* control);
void DeleteTacticalFileCB(int32_t id, int16_t event, C_Base* control);
void DeleteFileOK(int32_t id, int16_t event, C_Base* control);

// ---- Summary (TacticalSummary.cpp) ----
void MissionChosen(bool training);
void FillTeamChoice();
void ChooseTeamCB(int32_t id, int16_t event, C_Base* control);
void FillMissionInfo();
void FillGameMissionSummary(int32_t windowId);

// The tactical engagement screens' loaders, the hook-up every window of both screen sets shares,
// the event icon strip of window 40024 and the screens' small shared helpers.
#include "ui/screens/tactical/TacticalScreens.h"

#include "ui/screens/editing/SquadronCreation.h"
#include "ui/screens/editing/SquadronWindow.h"
#include "ui/screens/editing/UnitWindows.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/MissionButtons.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "ui/screens/tactical/VictoryEditor.h"

#include "app/CommandLine.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/modes/TacticalMission.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_IconList.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using screens::AddTimer;

using namespace tactical;

// Timer controls made by code carry the toolkit's "no ID".
constexpr int32_t kChatBlinkPeriod = 10;
constexpr int16_t kIconClientArea = 2;
constexpr int32_t kNewQuestionTitle = 243, kNewQuestionText = 626;

// One row of a hook-up table. A row without flags leaves the control's flags as they are, and
// flags are only turned on here, not cleared.
struct Hook {
  int32_t control;
  C_CallbackFunction callback;
  uint32_t flags = 0;  // flags turned on as the callback is set
};

// An empty callback, so that a control can have a row in the table and still do nothing when it is
// used.
void Nothing(int32_t, int16_t, C_Base*) {}

// The game windows are reset first, then the group is closed by the ordinary close callback.
// HookupTacticalWindow puts this on the close buttons of the two reset windows in place of the
// plain close.
void ResetAndCloseCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  ResetGameWindows();
  CloseWindowGroupCB(id, event, control);
}

void OpenRulesCB(int32_t, int16_t event, C_Base*) {
  if (event == kRelease) OpenRulesWindow(nullptr, nullptr);
}

void RestartEditorCB(int32_t, int16_t event, C_Base*) {
  if (event == kRelease) RestartTacticalEditor();
}

// The OK answer to the question below. It closes the question's own group before the new
// engagement is started.
void NewEngagementOK(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  CloseWindowGroupCB(id, event, control);
  StartNewTacticalEngagement();
}

// The release only asks. The engagement is replaced from NewEngagementOK, and the other answer
// just closes the question.
void NewEngagementQuestionCB(int32_t, int16_t event, C_Base*) {
  if (event == kRelease) UIMessageWindowById(kNewQuestionTitle, kNewQuestionText, NewEngagementOK, CloseWindowGroupCB);
}

void AddFlightButtonCB(int32_t, int16_t, C_Base*) { NotBuiltYet("AddFlightButtonCB"); }
void DeleteFlightCB(int32_t, int16_t, C_Base*) { NotBuiltYet("DeleteFlightCB"); }
void CancelPackageCB(int32_t, int16_t, C_Base*) { NotBuiltYet("CancelPackageCB"); }
void AcceptPackageCB(int32_t, int16_t, C_Base*) { NotBuiltYet("AcceptPackageCB"); }

// SetHooks tries every row on each window, so one table serves both screen sets and an ID found in
// several windows gets the same callback in each. Row 5001 is the only one with a flag, which
// makes its control a timer. The plain close set here for 80001 and 80004 is replaced later for
// the reset windows.
const Hook kHooks[] = {
    {5001, CampaignClockTimer, C_BIT_TIMER}, {10054, GameTimeClockCB}, {10055, GameTimeClockCB},
    {5002, TimeCompressionListCB}, {80001, CloseWindowGroupCB}, {80004, CloseWindowGroupCB},
    {40076, AddFlightButtonCB}, {40077, Nothing}, {40078, DeleteFlightCB}, {40079, CancelPackageCB},
    {40080, AcceptPackageCB}, {40106, StartTimeClockCB}, {40107, StartTimeClockCB}, {40103, TimeLimitClockCB},
    {40104, TimeLimitClockCB}, {30219, LoadTacticalFileCB}, {6131, FlightListSortCB}, {6132, FlightListSortCB},
    {6133, FlightListSortCB}, {6134, FlightListSortCB}, {6135, FlightListSortCB}, {2501, ShowControlGroupCB},
    {kOnlineTree, SelectOnlineTacticalGameCB}, {31035, SortVictoryTreeCB}, {31036, SortVictoryTreeCB},
    {31037, SortVictoryTreeCB}, {31038, SortVictoryTreeCB}, {kDeleteButton, DeleteTacticalFileCB},
};

// The file and flow buttons.
const Hook kFlowHooks[] = {
    {30208, NewTacticalEngagementCB}, {kEditButton, EditTacticalEngagementCB},
    {2000002, CommitTacticalEngagementCB}, {2000003, CommitTacticalEngagementCB}, {40133, CommitTacticalEngagementCB},
    {30207, StartTacticalEditorCB}, {30206, OpenRulesCB}, {30701, ExitTacticalEngagementCB},
    {40021, RestartEditorCB}, {40119, NewEngagementQuestionCB}, {40020, SaveTacticalFileCB},
};

// Looks up each row's control in the window and skips those it doesn't have, so a table may name
// controls of many windows. If a table names an ID twice, the later callback stays.
void SetHooks(C_Window& window, const Hook* hooks, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    C_Base* control = window.FindControl(hooks[i].control);
    if (control == nullptr) continue;
    control->SetCallback(hooks[i].callback);
    if (hooks[i].flags != 0) control->SetFlagBitOn(hooks[i].flags);
  }
}

void HookupFileButtons(C_Window& window) {
  SetHooks(window, kFlowHooks, std::size(kFlowHooks));
  // Button 30207 gets its callback from the table above and is then hidden in whichever window
  // holds it.
  if (C_Base* editor = window.FindControl(30207)) editor->SetFlagBitOn(C_BIT_INVISIBLE);
}

// Loads one screen set: pictures, then sounds, then windows, and hooks up each window of the list.
// Only the picture list depends on the command line; the sound and window lists are the same
// either way.
void LoadLists(const char* resources, const char* art, const char* sounds, const char* windows) {
  if (gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? resources : art);
  gMainParser->LoadSoundList(sounds);
  if (gMainParser->LoadWindowList(windows) == 0) return;
  // The hook-up starts once the whole window list is loaded. An ID of 0 ends the walk, so 0 can't
  // be used as a window's ID in these lists.
  for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
    HookupTacticalWindow(id);
  }
}

}  // namespace

namespace tactical {

// The state is built at the first call, and each later call returns the same object, so changes
// made through the reference are seen by all the screens' files.
TacticalState& TacticalScreens() {
  static TacticalState state;
  return state;
}

// Null both when there is no handler yet and when the window isn't found, so callers need a single
// test.
C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

// Null when either the window or the control is missing.
C_Base* Control(int32_t window, int32_t id) {
  C_Window* w = Window(window);
  return w != nullptr ? w->FindControl(id) : nullptr;
}

// Returns an empty text in place of null, so the result can go straight into a string or a text
// control.
const char* MenuText(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

void HideGroup(int32_t group) {
  if (gMainHandler != nullptr) gMainHandler->HideGroup(group);
}
void ShowGroup(int32_t group) {
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(group);
}

}  // namespace tactical

// The order matters: the shared table goes first, and the steps after it may replace a callback it
// has set. A window that isn't found is left out without a message.
void HookupTacticalWindow(int32_t windowId) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  SetHooks(*window, kHooks, std::size(kHooks));
  // The window with the online tree hands that tree to the comms screens as the list of tactical
  // games.
  if (auto* games = dynamic_cast<C_TreeList*>(window->FindControl(kOnlineTree))) {
    SetGameList(CommsGameList::tactical, games);
  }
  // Has to follow the shared table, which gives the same two buttons the plain close; done
  // earlier, the reset would be overwritten.
  if (windowId == kResetWindowA || windowId == kResetWindowB) {
    for (const int32_t close : {80001, 80004}) {
      if (C_Base* control = window->FindControl(close)) control->SetCallback(ResetAndCloseCB);
    }
  }
  if (windowId == kEventWindow) AddEventIcons(*window, kIconClientArea);
  HookupSelectTabs(window);
  HookupFileButtons(*window);
  HookupTacticalLaterControls(window);
  HookupEditorTabs(window);
}

void HookupTacticalLaterControls(C_Window* window) {
  if (window == nullptr) return;
  HookupEditorMapButtons(window);
  HookupVictoryButtons(window);
  tactical::HookupMissionButtons(window);
  tactical::HookupPackageListButtons(window);
  HookupMissionSettings(window);
  HookupTeamWindow(window);
  // The three unit windows are recognised by their ID. For any other window these hook-ups get
  // null, so they are called on every pass.
  editing::HookupSquadronWindow(window->GetID() == editing::kSquadronWindow ? window : nullptr);
  editing::HookupGroundUnitWindow(window->GetID() == editing::kGroundUnitWindow ? window : nullptr);
  editing::HookupNavalUnitWindow(window->GetID() == editing::kNavalUnitWindow ? window : nullptr);
}

// Doesn't test whether the set is loaded already: the openers below do, by the count raised here.
// Another caller has to make the same test or the lists are loaded again.
void LoadTacticalSelectScreens() {
  // The planner screens are loaded first, and only if their own count is still 0.
  if (gScreenLoaded[kPlannerLoaded] == 0) LoadPlannerScreens();
  LoadCommonScreens();
  LoadLists("ts_res.lst", "ts_art.lst", "ts_snd.lst", "ts_scf.lst");
  SetTacticalFileItemCallback(ChooseEngagementFileCB);
  ++TacticalScreens().selectLoaded;
  ++gScreenLoaded[kTacticalEngagementLoaded];
}

// Loads the editor's set once; further calls return at the flag.
void LoadTacticalEditorScreens() {
  TacticalState& state = TacticalScreens();
  if (state.editorLoaded) return;
  // The editor's and the game's windows belong to the editor's section, whichever is current now,
  // so that leaving hides them with it.
  const int32_t section = gMainHandler != nullptr ? gMainHandler->GetSection() : 0;
  if (gMainHandler != nullptr) gMainHandler->SetSection(kEditorSection);
  LoadLists("te_res.lst", "te_art.lst", "te_snd.lst", "te_scf.lst");
  // The section is put back right after the load, so windows loaded later by other screens go to
  // the section that was current before.
  if (gMainHandler != nullptr) gMainHandler->SetSection(section);
  // The timer needs the game tab window, which exists only after the list above is loaded.
  if (C_Window* game = Window(kGameTabWindow)) AddTimer(*game, BlinkTimer, kChatBlinkPeriod, 0);
  state.editorLoaded = true;
}

// Opens the engagement tab by calling its callback with a release, the one event it accepts, so
// the file list is filled just as by a click.
void OpenTacticalEngagementSelect() {
  if (TacticalScreens().selectLoaded == 0) LoadTacticalSelectScreens();
  if (C_Base* tab = Control(kSelectWindow, kEngagementTab)) SelectEngagementTabCB(kEngagementTab, kRelease, tab);
  UpdateOnlineControls();
}

void OpenTrainingSelect() {
  if (TacticalScreens().selectLoaded == 0) LoadTacticalSelectScreens();
  // The training callback doesn't use its control, so null is enough here; the test is for the
  // window it fills.
  if (Window(kTrainingWindow) != nullptr) SelectTrainingTabCB(0, kRelease, nullptr);
  UpdateOnlineControls();
}

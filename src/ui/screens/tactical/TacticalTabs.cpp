// The editor's and the game's tabs, and the selection screens' tabs.
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/screens/map/C_Map.h"
#include "ui/controls/C_TreeList.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

constexpr int32_t kTeamsTab = 40023, kVictoryTab = 40019, kEditorMapTab = 40022, kGameMapTab = 40018;
constexpr int32_t kEditorMapWindow = 30516, kGameMapWindow = 30800, kVictoryGroup = 3300;
// A tab button names the clusters to show in user numbers 100 to 199 and those to hide in 200 to
// 299.
constexpr int32_t kHiddenClusterNumbers = 200, kShownClusterNumbers = 100, kClusterNumberCount = 100;

// The clusters of windows 30402 and 30406 named by the button's user numbers from `first` on,
// until one reads 0.
void SwitchClusters(C_Base& button, int32_t first, bool show) {
  for (const int32_t id : {kTabClusterWindowA, kTabClusterWindowB}) {
    C_Window* window = Window(id);
    if (window == nullptr) continue;
    // The bound keeps the shown range from running into the hidden one at 200. Numbers 100 = 5,
    // 101 = 8, 102 = 0 switch clusters 5 and 8 and stop there, so a gap hides whatever comes after
    // it.
    for (int32_t n = first; n < first + kClusterNumberCount; ++n) {
      const int32_t cluster = static_cast<int32_t>(button.GetUserNumber(n));
      if (cluster == 0) break;
      show ? window->ShowCluster(cluster) : window->HideCluster(cluster);
    }
  }
}

// The map moves to the tab's window; the route of the unit it shows is drawn there or not.
void AttachMap(int32_t windowId, bool route) {
  // The tabs share one map, so attaching it to a window takes it from the tab before. If the map
  // or the window is missing, it stays where it was.
  C_Map* map = CampaignMap();
  C_Window* window = Window(windowId);
  if (map == nullptr || window == nullptr) return;
  map->SetWindow(window);
  if (C_Waypoint* waypoints = map->CurrentWaypoints()) {
    // The flag means invisible, so showing the route turns it off.
    route ? waypoints->SetFlagBitOff(C_BIT_INVISIBLE) : waypoints->SetFlagBitOn(C_BIT_INVISIBLE);
  }
  map->Refresh();
}

void LogbookButtonCB(int32_t id, int16_t event, C_Base* control) { LogbookCB(id, event, control); }
void CommsButtonCB(int32_t id, int16_t event, C_Base* control) {
  // The hook is looked up at each click and not when the button is hooked up, so it may be
  // registered later. Until it is set, the button does nothing.
  if (C_CallbackFunction open = GetMenuScreenHooks().commsButton) open(id, event, control);
}
void SetupButtonCB(int32_t id, int16_t event, C_Base* control) {
  if (C_CallbackFunction open = GetMenuScreenHooks().setupButton) open(id, event, control);
}
void ChatButtonCB(int32_t id, int16_t event, C_Base* control) {
  if (C_CallbackFunction open = GetMenuScreenHooks().chatWindowButton) open(id, event, control);
}

// Runs a tab's callback as if its button had been released. If the window or the button is
// missing, nothing is run.
void RunTab(int32_t window, int32_t button, C_CallbackFunction callback) {
  if (C_Base* control = Control(window, button)) callback(button, kRelease, control);
}

void AfterFirstTab() {
  RefreshTeamPanels();
  UpdateOwnershipImages();
}

// The selection tabs' clusters: user number 0 shown, 1 and 2 hidden.
void SwitchSelectClusters(C_Base& tab) {
  // The clusters belong to the window that holds the tab, so the same code serves any window with
  // such tabs.
  C_Window* window = tab.GetParent();
  if (window == nullptr) return;
  // Hiding goes before showing, so a cluster named in both places ends up shown. A user number of
  // 0 means no cluster.
  for (const int n : {1, 2}) {
    if (const auto cluster = static_cast<int32_t>(tab.GetUserNumber(n)); cluster != 0) window->HideCluster(cluster);
  }
  if (const auto cluster = static_cast<int32_t>(tab.GetUserNumber(0)); cluster != 0) window->ShowCluster(cluster);
}

void ShowTrainingClusters() {
  C_Window* window = Window(kTrainingWindow);
  if (window == nullptr) return;
  for (const int32_t cluster : kTrainingClusters) window->HideCluster(cluster);
  window->ShowCluster(kTrainingShownCluster);
}

}  // namespace

// The last step of each editor and game tab. It swaps the window group of the tab before for that
// of this button and then switches the clusters the button names.
void SelectEditorTab(C_Base* control) {
  if (control == nullptr) return;
  TacticalState& state = TacticalScreens();
  // The old group is hidden before the new one is shown, so choosing the same tab again leaves its
  // group on show. Group 0 means none.
  if (state.currentTabGroup != 0) HideGroup(state.currentTabGroup);
  state.currentTabGroup = control->GetGroup();
  if (state.currentTabGroup != 0) ShowGroup(state.currentTabGroup);
  // Hidden first, then shown, so a cluster in both ranges stays visible.
  SwitchClusters(*control, kHiddenClusterNumbers, false);
  SwitchClusters(*control, kShownClusterNumbers, true);
}

// Pending ownership is applied before the team editor is filled, and the windows are switched
// last, when their contents are ready.
void TeamsTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  ApplyPendingOwnership();
  FillTeamEditor(TacticalScreens().currentTeam);
  FillTeamButtons();
  SelectEditorTab(control);
}

void VictoryConditionsTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  ApplyPendingOwnership();
  HideGroup(kVictoryGroup);
  // The victory tab uses the shared map without the unit's route; the two map tabs below turn the
  // route on again.
  AttachMap(kVictoryMapWindow, false);
  ClearEditorTool();
  // The mission screen is set up before the engagement's entities and teams are loaded: the rows
  // and team items are made again now that the targets and teams exist.
  RebuildTeamItemList();
  // The rows are rebuilt after the team items and before the scores, and the tab is shown only
  // when all three are done.
  RebuildVictoryTree();
  RefreshScores();
  SelectEditorTab(control);
}

// Moves the shared map to the editor's map window with the route drawn. GameMapTabCB takes the
// same steps for the game's window.
void EditorMapTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  ApplyPendingOwnership();
  AttachMap(kEditorMapWindow, true);
  ClearEditorTool();
  SelectEditorTab(control);
}

void GameMapTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  ApplyPendingOwnership();
  AttachMap(kGameMapWindow, true);
  ClearEditorTool();
  SelectEditorTab(control);
}

// Opens the editor on its map tab. The team panels and ownership images are brought up to date
// afterwards, even if the tab's button wasn't found.
void OpenEditorFirstTab() {
  RunTab(kEditorTabWindow, kEditorMapTab, EditorMapTabCB);
  AfterFirstTab();
}

void OpenGameFirstTab() {
  RunTab(kGameTabWindow, kGameMapTab, GameMapTabCB);
  AfterFirstTab();
}

void HookupEditorTabs(C_Window* window) {
  if (window == nullptr) return;
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } kTabs[] = {{kEditorMapTab, EditorMapTabCB}, {kGameMapTab, GameMapTabCB}, {kVictoryTab, VictoryConditionsTabCB},
               {kTeamsTab, TeamsTabCB},        {50003, LogbookButtonCB},   {60003, CommsButtonCB},
               {70003, SetupButtonCB},         {60225, ChatButtonCB},      {10047, OpenTapeViewer}};
  // Called for every window of both sets; IDs the window doesn't have are skipped, so editor and
  // game tabs can share the table.
  for (const auto& tab : kTabs) {
    if (C_Base* control = window->FindControl(tab.id)) control->SetCallback(tab.callback);
  }
}

void HookupSelectTabs(C_Window* window) {
  if (window == nullptr) return;
  if (C_Base* engagement = window->FindControl(kEngagementTab)) {
    engagement->SetCallback(SelectEngagementTabCB);
    // The engagement tab starts out selected, matching OpenTacticalEngagementSelect, which runs
    // its callback first.
    engagement->SetState(1);
  }
  if (C_Base* online = window->FindControl(kOnlineTab)) {
    online->SetCallback(SelectOnlineTabCB);
    online->SetFlagBitOff(C_BIT_ENABLED);
  }
}

// Needs the control as well as the release, because the clusters to switch are read from the
// button.
void SelectEngagementTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  SwitchSelectClusters(*control);
  ResetGameWindows();
  // The list is filled with the earlier selection cleared, so no file of another tab stays chosen.
  ListEngagementFiles(true);
}

void SelectOnlineTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  // Offline, the comms windows are shown as well; the tab's clusters are switched in either case.
  if (!screens::Online()) ShowGroup(kCommsGroup);
  SwitchSelectClusters(*control);
  // The online tree lists the games offered already, not only those the comms events bring later.
  if (screens::Online()) {
    RefreshCommsLists();
    if (auto* games = dynamic_cast<C_TreeList*>(Control(kSelectWindow, kOnlineTree))) {
      // The tree may have grown or shrunk with the refreshed lists, so its size is worked out
      // before it is drawn.
      games->RecalcSize();
      games->Refresh();
    }
  }
  ResetGameWindows();
  // An empty path means nothing is selected, so a file picked on another tab doesn't stay chosen
  // while online games are shown.
  TacticalScreens().selectedPath.clear();
  TacticalScreens().selectedName.clear();
}

// The control isn't used, because the training window's clusters are fixed numbers and not read
// from a button. OpenTrainingSelect relies on this and passes null.
void SelectTrainingTabCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  ShowTrainingClusters();
  ResetGameWindows();
  ListTrainingFiles();
}

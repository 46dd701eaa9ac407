/*
 * Loads the main and help windows, ties their controls to callbacks and carries out what the main
 * buttons do. A game button resets the game windows, leaves the current game, sets gMenuGameMode,
 * prepares its screen and ends in SwitchScreen, which swaps the window group on show and records
 * it in gCurrentWindowGroup. The reference and setup buttons show their group without changing
 * that record, while the comms button clears it. Each loader does its work once, counted in
 * gScreenLoaded, and needs gMainParser to exist by then.
 */
#include "ui/screens/setup/KeyMappingRows.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/tapeviewer/TapeViewerScreen.h"

#include "app/log/NotBuiltYet.h"
#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_ListBox.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/TheaterWindow.h"
#include "ui/screens/campaign/CampaignInfoWindows.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/editing/EditingHooks.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int32_t kMainWindow = 5000;
constexpr int32_t kCommsButton = 60003;
constexpr int32_t kChatButton = 60225;
constexpr int32_t kTwoButtonClient = 1;
constexpr int32_t kExitQuestion = 244;
constexpr int32_t kDisconnectTitle = 243;
constexpr int32_t kDisconnectQuestion = 605;
constexpr uint32_t kCommsFlag = 2;  // the comms button's "connected" face
constexpr int kDogfightGame = 2;
constexpr int kCampaignGame = 4;

using screens::Released;
using screens::Online;
using screens::Hosting;
using screens::Client;
using screens::Find;
using screens::Show;
using screens::Enable;
using screens::ShowAndEnable;
using screens::Press;

// The screen switch of the game buttons: the pressed button's group replaces the one showing. A
// group without windows (its screen is not there) leaves the current screen up.
void SwitchScreen(C_Base* control, bool showAlways) {
  C_Handler* handler = gMainHandler;
  if (handler == nullptr || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  const int32_t group = control->GetGroup();
  // Tested before anything is hidden; otherwise a group without windows would replace the current
  // screen with nothing.
  if (!GroupHasWindows(group)) {
    LogPrint(LogCat::gui, LogLevel::notice, "Button %d: window group %d has no windows; the screen stays", control->GetID(),
             group);
    ShowCursorID(kArrowCursor);
    return;
  }
  // Hiding is skipped when the group is already current. With showAlways the group is still shown
  // again, so a second press of the campaign button calls ShowGroup without a HideGroup before it.
  if (gCurrentWindowGroup != kNoGroup && gCurrentWindowGroup != group) handler->HideGroup(gCurrentWindowGroup);
  if (showAlways || group != gCurrentWindowGroup) handler->ShowGroup(group);
  gCurrentWindowGroup = group;
  ShowCursorID(kArrowCursor);
}

// A control the window lacks is skipped, which lets HookupMainWindow try its whole list of ids on
// every window. The window itself must not be null.
void Hook(C_Window* window, int32_t control, C_CallbackFunction callback) {
  if (C_Base* c = window->FindControl(control)) c->SetCallback(callback);
}

void NothingCB(int32_t, int16_t, C_Base*) {}

// Presses the tab that a client of another host starts on.
void PressClientTab(int32_t window, int32_t control) {
  // A host or an offline player keeps the tab already chosen.
  if (!Client()) return;
  C_Base* tab = Find(window, control);
  if (tab == nullptr) return;
  // Back to state 0 (up) first, so the press starts from the same state whatever the tab showed
  // before.
  tab->SetState(0);
  Press(tab);
}

// The comms screen's connection window set up for the stored connection type.
void PrepareConnectionWindow() {
  C_Window* window = Find(60200);
  if (window == nullptr) return;
  // Type 1 is LAN and 2 is internet. For another value, such as 0, both buttons go up, both
  // clusters are hidden and neither the server query nor the history rebuild below runs.
  const bool lan = StoredConnectionType() == 1;
  const bool internet = StoredConnectionType() == 2;
  if (C_Base* c = window->FindControl(60201)) c->SetState(lan ? 1 : 0);
  if (C_Base* c = window->FindControl(60202)) c->SetState(internet ? 1 : 0);
  if (lan) {
    window->ShowCluster(6011);
  } else {
    window->HideCluster(6011);
  }
  if (internet) {
    window->ShowCluster(6012);
  } else {
    window->HideCluster(6012);
  }
  Enable(window->FindControl(60215), true);
  Show(window->FindControl(60232), false);
  ShowAndEnable(window->FindControl(60233), false);
  // Read once so that both password controls get the same state.
  const int16_t askPassword = HostAsksForPassword() ? 1 : 0;
  if (C_Base* c = window->FindControl(60221)) c->SetState(askPassword);
  if (C_Base* c = window->FindControl(60222)) c->SetState(askPassword);
  if (lan) {
    QueryLANServers();
  } else if (internet) {
    // The internet path leaves any game the comms manager is in before the history list is
    // rebuilt; the LAN path only asks for servers.
    if (gCommsMgr != nullptr) gCommsMgr->LeaveGame();
    RebuildHistoryList();
  }
  window->HideCluster(6013);
  window->RefreshWindow();
}

// The map menus' items open the campaign's reconnaissance, squadron and ground unit windows (x
// is north, y east).
void HookupMapMenuWindows() {
  // Starts from the hooks already set and replaces four, so the others survive SetMapMenuHooks.
  MapMenuHooks hooks = GetMapMenuHooks();
  hooks.openReconAt = [](float north, float east, float radius) { ShowReconArea(north, east, radius); };
  hooks.openReconOn = [](VU_ID entity) { ShowReconEntity(entity); };
  // Despite the hook's name, it opens the squadron window with the unit's id.
  hooks.showFlightInfo = [](VU_ID unit) { OpenSquadronInfoWindow(unit); };
  hooks.showGroundUnitInfo = [](VU_ID unit) { OpenUnitInfoWindow(unit); };
  SetMapMenuHooks(hooks);
}

}  // namespace

void RegisterMainScreenHooks() {
  // Hands this file's callbacks to other menu code through a table of hooks.
  SetMenuScreenHooks({.commsButton = CommsCB,
                      .setupButton = SetupCB,
                      .tacticalReferenceButton = TacticalReferenceCB,
                      .chatWindowButton = ChatWindowCB,
                      .reloadKeyMapping = ReloadSetupKeyMapping});
  RegisterTapeViewer();
  // The lambda reads currentTeam each time it is called, so package editing gets the team of that
  // moment and not the one at registration.
  editing::RegisterPackageEditing(RefreshMapIcons, [] { return static_cast<int>(tactical::TacticalScreens().currentTeam); });
}

// ---- Loaders ----

void LoadMainWindow() {
  // The count is tested before it is raised: the first call sees 0 and loads, later ones see 1 or
  // more and return. It rises even when gMainParser is null, so the parser must be set up before
  // the first call.
  if (gScreenLoaded[kMainScreenLoaded]++ != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "main_res.lst" : "main_art.lst");
  gMainParser->LoadSoundList("main_snd.lst");
  if (gMainParser->LoadWindowList("main_scf.lst") != 0) {
    // An id of 0 ends the walk over the windows just loaded.
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) HookupMainWindow(id);
  }
  // Keep the popup menus' loading ahead of the menu hookups below.
  gMainParser->LoadPopupMenuList("art\\pop_scf.lst");
  HookupDogfightMenus();
  HookupMapMenuWindows();
  HookupMapMenus();
  SetupCreditsResources();
}

// Runs once for each window in the list, so most ids below are absent from a given window and Hook
// passes over them. A button added to the scripts does nothing of this file's until its id is
// listed here.
void HookupMainWindow(int32_t windowId) {
  C_Window* window = Find(windowId);
  if (window == nullptr) return;
  Hook(window, 10003, InstantActionCB);
  Hook(window, 20003, DogfightCB);
  Hook(window, 30002, TrainingCB);
  Hook(window, 30003, TacticalEngagementCB);
  Hook(window, 40003, CampaignCB);
  Hook(window, 10052, TacticalReferenceCB);
  Hook(window, 50003, LogbookCB);
  Hook(window, kCommsButton, CommsCB);
  Hook(window, 70003, SetupCB);
  Hook(window, 10047, OpenTapeViewer);
  Hook(window, 300001, TheaterCB);
  Hook(window, kChatButton, ChatWindowCB);
  Hook(window, 80001, CloseWindowGroupCB);
  Hook(window, 80004, CloseWindowGroupCB);
  Hook(window, 80000, ExitCB);
  Hook(window, 21873, CancelDogfightCB);
  Hook(window, 988776601, FontToolCB);
  // These ten controls share one callback, which can tell them apart by the id it is given.
  for (const int32_t id : {988776600, 988776637, 988776612, 988776638, 988776614, 988776613, 988776618, 988776617,
                           988776616, 988776615}) {
    Hook(window, id, FontToolControlCB);
  }
  Hook(window, 988776620, NothingCB);
  Hook(window, 988776619, NothingCB);
  Hook(window, 2501, ShowControlGroupCB);
}

// Same once-only count as LoadMainWindow, with the same need for gMainParser on the first call.
void LoadHelpWindow() {
  if (gScreenLoaded[kHelpScreenLoaded]++ != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "help_res.lst" : "help_art.lst");
  gMainParser->LoadSoundList("help_snd.lst");
  if (gMainParser->LoadWindowList("help_scf.lst") != 0) {
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) HookupHelpWindow(id);
  }
}

void HookupHelpWindow(int32_t windowId) {
  C_Window* window = Find(windowId);
  if (window == nullptr) return;
  Hook(window, 80001, CloseWindowGroupCB);
  Hook(window, 80004, CloseWindowGroupCB);
  // Six sound buttons, 1324001 to 1324006 with both ends included.
  for (int32_t id = 1324001; id <= 1324006; ++id) Hook(window, id, HelpSoundCB);
}

// ---- Game buttons ----

void InstantActionCB(int32_t, int16_t event, C_Base* control) {
  // Callbacks also receive events other than a release; without this test one click could run the
  // switch more than once.
  if (!Released(event)) return;
  ResetGameWindows();
  LeaveCurrentGame();
  gMenuGameMode = kModeInstantAction;
  LoadInstantActionScreen();
  SwitchScreen(control, false);
}

void DogfightCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  LoadDogfightScreen();
  ResetGameWindows();
  LeaveCurrentGame();
  gMenuGameMode = kModeDogfight;
  OpenDogfightScreen();
  // Comes after OpenDogfightScreen, so the screen is set up before the client's tab is pressed,
  // and before SwitchScreen, so the right tab is chosen when the group appears.
  PressClientTab(20050, 20310);
  UpdateCommsControls();
  SwitchScreen(control, false);
}

void TrainingCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  OpenTrainingSelect();
  ResetGameWindows();
  LeaveCurrentGame();
  // Must follow LeaveCurrentGame, which clears this flag unless the game being left is a dogfight
  // or a campaign.
  TheCampaign.SetFlags(CampFlag::tacticalEngagement);
  gMenuGameMode = kModeTactical;
  SwitchScreen(control, false);
}

void TacticalEngagementCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  OpenTacticalEngagementSelect();
  ResetGameWindows();
  LeaveCurrentGame();
  // Set after LeaveCurrentGame for the same reason as in TrainingCB.
  TheCampaign.SetFlags(CampFlag::tacticalEngagement);
  gMenuGameMode = kModeTactical;
  PressClientTab(30200, 30202);
  UpdateCommsControls();
  SwitchScreen(control, false);
}

void CampaignCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  ResetGameWindows();
  LeaveCurrentGame();
  gMenuGameMode = kModeCampaign;
  LoadCampaignSelectionScreens();
  PressClientTab(40200, 40205);
  UpdateCommsControls();
  if (!Client()) {
    // When the saved-game tab is already down it is pressed again, so its callback runs for the
    // freshly loaded screen, and then control 40900 is pressed. Clients skip this, having had
    // their own tab pressed above.
    if (C_Base* saved = Find(40200, 40203); saved != nullptr && saved->GetState() != 0) {
      Press(saved);
      Press(Find(40200, 40900));
    }
  }
  // Passes true so the group is shown again even when it is the current one.
  SwitchScreen(control, true);
}

// ---- Other buttons ----

void TacticalReferenceCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  LoadTacRefScreen();
  CloseRenderWindows(8000);
  // The group is shown only when the reference opened. gCurrentWindowGroup keeps its value, so the
  // screen beneath still counts as the current one.
  if (OpenTacticalReference() && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
  ShowCursorID(kArrowCursor);
}

void SetupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  LoadSetupScreen();
  CloseRenderWindows(70002);
  // Rules are checked only while online, and before the setup windows are shown.
  if (Online()) CheckRulesCompliance();
  if (gMainHandler != nullptr && GroupHasWindows(control->GetGroup())) gMainHandler->ShowGroup(control->GetGroup());
  ShowCursorID(kArrowCursor);
}

void CommsCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || gMainHandler == nullptr) return;
  if (!Online()) {
    if (C_Base* tree = Find(60226, 60050)) tree->SetFlagBitOn(kCommsFlag);
    // The group to show is the button's user number 1, not its own group as in SwitchScreen.
    const int32_t comms = control->GetUserNumber(1);
    if (!GroupHasWindows(comms)) {
      LogPrint(LogCat::gui, LogLevel::notice, "Button %d: window group %d has no windows; the screen stays",
               control->GetID(), comms);
      return;
    }
    if (gCurrentWindowGroup != kNoGroup) gMainHandler->HideGroup(gCurrentWindowGroup);
    // With no current group, the next game button hides nothing and always shows its group. For
    // example, going from dogfight to comms and back shows the dogfight group again, which
    // SwitchScreen would skip if the old value were kept.
    gCurrentWindowGroup = kNoGroup;
    control->SetFlagBitOff(C_BIT_FORCEMOUSEOVER);
    gMainHandler->ShowGroup(comms);
    // Cleared before PrepareConnectionWindow, which may start a LAN query; the other order could
    // wipe servers just found.
    ClearServerList();
    PrepareConnectionWindow();
  } else if (control->GetParent() != nullptr && control->GetParent()->GetID() == kMainWindow) {
    // While online, only the button in the main window asks about disconnecting; a press from
    // another window does nothing.
    UIMessageWindowById(kDisconnectTitle, kDisconnectQuestion, DisconnectCB, CloseWindowGroupCB);
  }
}

void ExitCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  // The two-button window is shared, so its text is scrolled back to the top before the exit
  // question uses it.
  if (C_Window* question = Find(kTwoButtonWindowID)) question->SetClientScrollY(0, kTwoButtonClient);
  UITwoButtonWindow(kExitQuestion, ExitConfirmCB, CancelExitCB);
}

void ExitConfirmCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  // Passes its own release event on, and disconnects before the close message is posted.
  if (Online()) DisconnectCB(id, event, control);
  FreeTodWeatherLists();
  CallHook(GetMenuSimHooks().signalExitToTactile, "the tactile-feedback exit signal");
  LogPrint(LogCat::general, LogLevel::notice, "ExitConfirmCB: the menus close and the program ends");
  // Posted rather than sent, so this callback returns before the menus are torn down around it.
  platform::PostMessage(gDisplayConfig.Window(), GameFlow::kCloseMenus);
}

// ---- Shared routines ----

void LeaveCurrentGame() {
  // The type is read before kEndGame is sent, because handling that message may change the
  // session's game. Without a local session the type is asked of a null game.
  const int type = VortanGameEntity::GetGameType(vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr);
  platform::SendMessage(gDisplayConfig.Window(), GameFlow::kEndGame);
  if (type == kDogfightGame) {
    LeaveDogfightGame();
  } else if (type != kCampaignGame) {
    // Reached for any type but dogfight (2) and campaign (4), so leaving a campaign keeps both
    // flags as they are.
    TheCampaign.ClearFlags(CampFlag::tacticalEngagement | CampFlag::teEdit);
  }
}

void ChatWindowCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || gMainHandler == nullptr) return;
  // Happens before the chat window is looked up, so the comms window goes away even when there is
  // no chat window.
  if (C_Window* comms = Find(60226)) gMainHandler->HideWindow(comms);
  C_Window* chat = Find(60014);
  if (chat == nullptr) return;
  // Opened from window 6015, the chat window hides control 60224; opened from elsewhere, or with a
  // null control, it shows it.
  const bool inCampaign = control != nullptr && control->GetParent() != nullptr && control->GetParent()->GetID() == 6015;
  Show(chat->FindControl(60224), !inCampaign);
  // True only for a non-host off the LAN whose address was typed in; a null comms manager gives
  // false. Controls 19605 and 19606 are then shown and enabled, otherwise both are hidden and
  // disabled.
  const bool typedAddress = gCommsMgr != nullptr && !gCommsMgr->IsLan() && !gCommsMgr->IsHost() && AddressWasTyped();
  for (const int32_t id : {19605, 19606}) ShowAndEnable(chat->FindControl(id), typedAddress);
  gMainHandler->ShowWindow(chat);
  gMainHandler->WindowToFront(chat);
  chat->ShowGroup(0x70000000);
  ClearUnreadChat();
}


#include "ui/screens/MainScreen.h"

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
#include "ui/screens/ScreenLoaders.h"
#include "ui/screens/Screens.h"
#include "ui/screens/TheaterWindow.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuSessionEntity.h"

int gMenuGameMode = kModeInstantAction;
bool gMoviePlaying = false;

namespace {

constexpr int32_t kMainWindow = 5000;
constexpr int32_t kCommsButton = 60003;
constexpr int32_t kChatButton = 60225;
constexpr int32_t kTwoButtonClient = 1;
constexpr int32_t kExitQuestion = 244;
constexpr int32_t kDisconnectTitle = 243;
constexpr int32_t kDisconnectQuestion = 605;
constexpr int32_t kFontToolGroup = -100;
constexpr int32_t kMovieWindow = 19300;
constexpr uint32_t kCommsFlag = 2;  // the comms button's "connected" face
constexpr int kDogfightGame = 2;
constexpr int kCampaignGame = 4;

bool Released(int16_t event) { return event == C_TYPE_LMOUSEUP; }
bool Online() { return gCommsMgr != nullptr && gCommsMgr->Online(); }
bool Hosting() { return gCommsMgr != nullptr && gCommsMgr->IsHost(); }
bool Client() { return Online() && !Hosting(); }

C_Window* Find(int32_t window) { return gMainHandler != nullptr ? gMainHandler->FindWindow(window) : nullptr; }
C_Base* Find(int32_t window, int32_t control) {
  C_Window* w = Find(window);
  return w != nullptr ? w->FindControl(control) : nullptr;
}

void Show(C_Base* control, bool shown) {
  if (control == nullptr) return;
  if (shown) {
    control->SetFlagBitOff(C_BIT_INVISIBLE);
  } else {
    control->SetFlagBitOn(C_BIT_INVISIBLE);
  }
  control->Refresh();
}
void Enable(C_Base* control, bool enabled) {
  if (control == nullptr) return;
  if (enabled) {
    control->SetFlagBitOn(C_BIT_ENABLED);
  } else {
    control->SetFlagBitOff(C_BIT_ENABLED);
  }
}
void ShowAndEnable(C_Base* control, bool on) {
  Enable(control, on);
  Show(control, on);
}
void RefreshWindow(int32_t window) {
  if (C_Window* w = Find(window)) w->RefreshWindow();
}

// Presses a control through its own callback, as a release over it would.
void Press(C_Base* control) {
  if (control != nullptr && control->GetCallback() != nullptr) {
    control->GetCallback()(control->GetID(), C_TYPE_LMOUSEUP, control);
  }
}

bool IsVisible(int32_t window) {
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(window) & C_BIT_ENABLED) != 0;
}

// The screen switch of the game buttons: the pressed button's group replaces the one showing. A
// group without windows (its screen is not there) leaves the current screen up.
void SwitchScreen(C_Base* control, bool showAlways) {
  C_Handler* handler = gMainHandler;
  if (handler == nullptr || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  const int32_t group = control->GetGroup();
  if (!GroupHasWindows(group)) {
    LogPrint(LogCat::gui, LogLevel::notice, "Button %d: window group %d has no windows; the screen stays", control->GetID(),
             group);
    ShowCursorID(kArrowCursor);
    return;
  }
  if (gCurrentWindowGroup != kNoGroup && gCurrentWindowGroup != group) handler->HideGroup(gCurrentWindowGroup);
  if (showAlways || group != gCurrentWindowGroup) handler->ShowGroup(group);
  gCurrentWindowGroup = group;
  ShowCursorID(kArrowCursor);
}

void Hook(C_Window* window, int32_t control, C_CallbackFunction callback) {
  if (C_Base* c = window->FindControl(control)) c->SetCallback(callback);
}

void NothingCB(int32_t, int16_t, C_Base*) {}

// Presses the tab that a client of another host starts on.
void PressClientTab(int32_t window, int32_t control) {
  if (!Client()) return;
  C_Base* tab = Find(window, control);
  if (tab == nullptr) return;
  tab->SetState(0);
  Press(tab);
}

// The comms screen's connection window set up for the stored connection type.
void PrepareConnectionWindow() {
  C_Window* window = Find(60200);
  if (window == nullptr) return;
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
  const int16_t askPassword = HostAsksForPassword() ? 1 : 0;
  if (C_Base* c = window->FindControl(60221)) c->SetState(askPassword);
  if (C_Base* c = window->FindControl(60222)) c->SetState(askPassword);
  if (lan) {
    QueryLANServers();
  } else if (internet) {
    if (gCommsMgr != nullptr) gCommsMgr->LeaveGame();
    RebuildHistoryList();
  }
  window->HideCluster(6013);
  window->RefreshWindow();
}

}  // namespace

bool GroupHasWindows(int32_t group) {
  if (gMainHandler == nullptr) return false;
  for (C_Window* window : gMainHandler->Windows()) {
    if (window->GetGroup() == group) return true;
  }
  return false;
}

// ---- Loaders ----

void LoadMainWindow() {
  if (gScreenLoaded[kMainScreenLoaded]++ != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "main_res.lst" : "main_art.lst");
  gMainParser->LoadSoundList("main_snd.lst");
  if (gMainParser->LoadWindowList("main_scf.lst") != 0) {
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) HookupMainWindow(id);
  }
  gMainParser->LoadPopupMenuList("art\\pop_scf.lst");
  HookupDogfightMenus();
  HookupCampaignMapMenu();
  SetupCreditsResources();
}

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
  for (const int32_t id : {988776600, 988776637, 988776612, 988776638, 988776614, 988776613, 988776618, 988776617,
                           988776616, 988776615}) {
    Hook(window, id, FontToolControlCB);
  }
  Hook(window, 988776620, NothingCB);
  Hook(window, 988776619, NothingCB);
  Hook(window, 2501, ShowControlGroupCB);
}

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
  for (int32_t id = 1324001; id <= 1324006; ++id) Hook(window, id, HelpSoundCB);
}

// ---- Game buttons ----

void InstantActionCB(int32_t, int16_t event, C_Base* control) {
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
  PressClientTab(20050, 20310);
  UpdateCommsControls();
  SwitchScreen(control, false);
}

void TrainingCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  OpenTrainingSelect();
  ResetGameWindows();
  LeaveCurrentGame();
  TheCampaign.SetFlags(CampFlag::tacticalEngagement);
  gMenuGameMode = kModeTactical;
  SwitchScreen(control, false);
}

void TacticalEngagementCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  OpenTacticalEngagementSelect();
  ResetGameWindows();
  LeaveCurrentGame();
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
    if (C_Base* saved = Find(40200, 40203); saved != nullptr && saved->GetState() != 0) {
      Press(saved);
      Press(Find(40200, 40900));
    }
  }
  SwitchScreen(control, true);
}

// ---- Other buttons ----

void TacticalReferenceCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  LoadTacRefScreen();
  CloseRenderWindows(8000);
  if (OpenTacticalReference() && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
  ShowCursorID(kArrowCursor);
}

void SetupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  LoadSetupScreen();
  CloseRenderWindows(70002);
  if (Online()) CheckRulesCompliance();
  if (gMainHandler != nullptr && GroupHasWindows(control->GetGroup())) gMainHandler->ShowGroup(control->GetGroup());
  ShowCursorID(kArrowCursor);
}

void CommsCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || gMainHandler == nullptr) return;
  if (!Online()) {
    if (C_Base* tree = Find(60226, 60050)) tree->SetFlagBitOn(kCommsFlag);
    const int32_t comms = control->GetUserNumber(1);
    if (!GroupHasWindows(comms)) {
      LogPrint(LogCat::gui, LogLevel::notice, "Button %d: window group %d has no windows; the screen stays",
               control->GetID(), comms);
      return;
    }
    if (gCurrentWindowGroup != kNoGroup) gMainHandler->HideGroup(gCurrentWindowGroup);
    gCurrentWindowGroup = kNoGroup;
    control->SetFlagBitOff(C_BIT_FORCEMOUSEOVER);
    gMainHandler->ShowGroup(comms);
    ClearServerList();
    PrepareConnectionWindow();
  } else if (control->GetParent() != nullptr && control->GetParent()->GetID() == kMainWindow) {
    UIMessageWindowById(kDisconnectTitle, kDisconnectQuestion, DisconnectCB, CloseWindowGroupCB);
  }
}

void ExitCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  if (C_Window* question = Find(kTwoButtonWindowID)) question->SetClientScrollY(0, kTwoButtonClient);
  UITwoButtonWindow(kExitQuestion, ExitConfirmCB, CancelExitCB);
}

void ExitConfirmCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  if (Online()) DisconnectCB(id, event, control);
  FreeTodWeatherLists();
  if (GetMenuSimHooks().signalExitToTactile != nullptr) GetMenuSimHooks().signalExitToTactile();
  LogPrint(LogCat::general, LogLevel::notice, "ExitConfirmCB: the menus close and the program ends");
  platform::PostMessage(gDisplayConfig.Window(), GameFlow::kCloseMenus);
}

// ---- Shared routines ----

void CloseWindowGroupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || control->GetGroup() == 0 || gMainHandler == nullptr) return;
  gMainHandler->HideGroup(control->GetGroup());
  if (control->GetGroup() == gCurrentWindowGroup) gCurrentWindowGroup = kNoGroup;
}

void CancelExitCB(int32_t id, int16_t event, C_Base* control) { CloseWindowGroupCB(id, event, control); }

void ToggleWindowSizeCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  control->GetParent()->Reduce();
}

void ClosePairedWindowGroupCB(int32_t id, int16_t event, C_Base* control) {
  CloseWindowGroupCB(id, event, control);
  if (!Released(event) || control == nullptr || control->GetParent() == nullptr || gMainHandler == nullptr) return;
  const int32_t other = control->GetParent()->GetID() == 60014 ? 60226 : 60014;
  if (C_Window* window = Find(other)) gMainHandler->HideGroup(window->GetGroup());
}

void ShowControlGroupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || gMainHandler == nullptr) return;
  if (control->GetGroup() != 0) {
    gMainHandler->ShowGroup(control->GetGroup());
    return;
  }
  int32_t key = 0;
  if (gCurrentWindowGroup == kCampaignGroup) {
    key = gCampaignSubWindowGroup;
  } else if (gCurrentWindowGroup == kTacticalGroup) {
    key = gTacticalSubWindowGroup;
  } else {
    return;
  }
  const int32_t group = control->GetUserNumber(key);
  if (group != 0) gMainHandler->ShowGroup(group);
}

void HelpSoundCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || gSoundList == nullptr) return;
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (list == nullptr) return;
  if (SOUND_RES* sound = gSoundList->GetSound(list->GetValue())) gSoundList->PlaySound(sound);
}

void CountdownTimerCallback(C_Base* control) {
  if (control == nullptr) return;
  const int32_t left = control->GetUserNumber(5);
  control->SetUserNumber(5, left - 1);
  if (left < 1) {
    control->SetUserNumber(5, control->GetUserNumber(4));
    control->SetReady(1);
  }
}

void CloseRenderWindows(int32_t windowId) {
  if (gMainHandler == nullptr || IsVisible(windowId)) return;
  gMainHandler->EnterCritical();
  if (windowId != 18000 && windowId != 18351) {
    for (const int32_t view : {18000, 18351}) {
      if (IsVisible(view)) Press(Find(view, 80001));
    }
  }
  if (IsVisible(16000)) Press(Find(16000, 80001));
  for (const int32_t view : {70002, 8000}) Press(Find(view, 80001));
  gMainHandler->LeaveCritical();
  CloseTapeViewerIfOpen();
}

void LeaveCurrentGame() {
  const int type = VortanGameEntity::GetGameType(vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr);
  platform::SendMessage(gDisplayConfig.Window(), GameFlow::kEndGame);
  if (type == kDogfightGame) {
    LeaveDogfightGame();
  } else if (type != kCampaignGame) {
    TheCampaign.ClearFlags(CampFlag::tacticalEngagement | CampFlag::teEdit);
  }
}

void ResetGameWindows() {
  if (gMainHandler == nullptr) return;
  gMainHandler->HideGroup(3050);
  gMainHandler->HideGroup(4050);
  const struct {
    int32_t window;
    std::initializer_list<int32_t> controls;
  } reset[] = {{21050, {21930, 20323}}, {40500, {2000002, 2000003}}, {30209, {2000002, 2000003, 40133}},
               {30221, {2000002}}, {30200, {30205}}};
  for (const auto& r : reset) {
    C_Window* window = Find(r.window);
    if (window == nullptr) continue;
    for (const int32_t id : r.controls) ShowAndEnable(window->FindControl(id), false);
    if (r.window == 30200) Show(window->FindControl(30211), false);
    window->RefreshWindow();
  }
}

void OpenGameWindows(int32_t group) {
  if (gMainHandler == nullptr) return;
  gMainHandler->ShowGroup(group);
  const struct {
    int32_t window;
    std::initializer_list<int32_t> controls;
  } open[] = {{40500, {2000002, 2000003}}, {30209, {2000002, 2000003, 40133}}, {30221, {2000002}}};
  for (const auto& o : open) {
    C_Window* window = Find(o.window);
    if (window == nullptr) continue;
    for (const int32_t id : o.controls) ShowAndEnable(window->FindControl(id), true);
    window->RefreshWindow();
  }
}

void UpdateCommsControls() {
  if (gMainHandler == nullptr) return;
  const bool online = Online();
  const bool client = Client();
  const auto commsButton = [&](C_Base* button) {
    if (button == nullptr) return;
    if (online) {
      button->SetFlagBitOn(kCommsFlag);
    } else {
      button->SetFlagBitOff(kCommsFlag);
      button->SetState(0);
    }
    button->Refresh();
  };
  if (C_Window* main = Find(kMainWindow)) {
    commsButton(main->FindControl(kCommsButton));
    for (const int32_t id : {300001, 10003, 30002}) Show(main->FindControl(id), !online);
    Show(main->FindControl(kChatButton), online);
    if (!online && gCommandLineGameFlags != 0) {
      for (const int32_t id : {30003, 40003, 20003}) Show(main->FindControl(id), true);
    }
  }
  for (const int32_t id : {20002, 40016, 40017, 6000}) {
    C_Window* window = Find(id);
    if (window == nullptr) continue;
    commsButton(window->FindControl(kCommsButton));
    Show(window->FindControl(kChatButton), online);
  }
  if (C_Window* window = Find(6015)) {
    C_Base* comms = window->FindControl(kCommsButton);
    Show(comms, online);
    if (online && comms != nullptr) comms->SetFlagBitOn(kCommsFlag);
    Show(window->FindControl(kChatButton), online);
  }
  const struct {
    int32_t window, control;
    bool shownForClient;
  } clientControls[] = {{20050, 20320, false}, {20050, 20310, true}, {30200, 30201, false}, {30200, 30202, true},
                        {40200, 40205, true},  {40200, 40204, false}, {40200, 40203, false}};
  for (const auto& c : clientControls) Show(Find(c.window, c.control), client == c.shownForClient);
  if (C_Window* campaign = Find(6013)) {
    ShowAndEnable(campaign->FindControl(86122), false);
    if (client) {
      ShowAndEnable(campaign->FindControl(86119), false);
    } else if (gCampaignSubWindowGroup == 6200) {
      ShowAndEnable(campaign->FindControl(86119), true);
    }
  }
  for (const int32_t id : {kMainWindow, 20002, 40016, 40017, 6000, 6015, 20050, 30200, 40200, 6013}) RefreshWindow(id);
}

int PlayMovieInWindow(int32_t movieId) {
  C_Window* window = Find(kMovieWindow);
  if (window == nullptr || gMovieList == nullptr || gMovieList->Find(movieId) == nullptr) return 0;
  gMoviePlaying = true;
  PauseMenuMusic();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
  if (const platform::Rect* area = window->ClientRect(0)) {
    gMovieList->SetDestination({window->GetX() + area->left, window->GetY() + area->top,
                                window->GetX() + area->right, window->GetY() + area->bottom});
  }
  gMovieList->Play(movieId);
  gMainHandler->HideWindow(window);
  const int resumed = ResumeMenuMusic();
  gMoviePlaying = false;
  return resumed;
}

void ChatWindowCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || gMainHandler == nullptr) return;
  if (C_Window* comms = Find(60226)) gMainHandler->HideWindow(comms);
  C_Window* chat = Find(60014);
  if (chat == nullptr) return;
  const bool inCampaign = control != nullptr && control->GetParent() != nullptr && control->GetParent()->GetID() == 6015;
  Show(chat->FindControl(60224), !inCampaign);
  const bool typedAddress = gCommsMgr != nullptr && !gCommsMgr->IsLan() && !gCommsMgr->IsHost() && AddressWasTyped();
  for (const int32_t id : {19605, 19606}) ShowAndEnable(chat->FindControl(id), typedAddress);
  gMainHandler->ShowWindow(chat);
  gMainHandler->WindowToFront(chat);
  chat->ShowGroup(0x70000000);
  ClearUnreadChat();
}

void ShowCommsWindowCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event) || gMainHandler == nullptr) return;
  if (C_Window* comms = Find(60226)) {
    gMainHandler->ShowWindow(comms);
    gMainHandler->WindowToFront(comms);
    comms->ShowGroup(0x70000001);
  }
  if (C_Window* chat = Find(60014)) chat->HideGroup(0x70000000);
}

// The comms screens' loader and hook-up, the tabs and the speed lists.
#include "ui/screens/comms/CommsScreens.h"

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/ConnectionHistoryScreens.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"

// Loads the comms windows once per menu session and connects their controls, by numeric ID, to
// callbacks here and in the neighbouring comms sources. One hook-up pass runs over every window in
// the list, and an ID that a window does not hold is skipped. The tab and speed callbacks then
// write the player's choices into gPlayerOptions, which the hook-up reads to set the speed lists.
// The game hooks work the other way, bringing servers, hosts and chat lines from the game layer to
// the screens.
CommsScreenState gCommsScreen;

namespace {

// Must stay in ascending order, and an entry's index is its item's offset from 19611: SpeedItem
// and ItemSpeed both rely on this, so a new speed needs a matching list item.
constexpr int32_t kSpeeds[] = {3300,  5600,   9600,   12800,  19200,  25600,  38400,  51200,
                               76800, 102400, 150000, 204800, 307200, 409600, 614400, 819200};
constexpr int32_t kFirstSpeedItem = 19611;
constexpr int kSpeedCount = static_cast<int>(sizeof kSpeeds / sizeof kSpeeds[0]);
constexpr int32_t kUploadList = 19607, kDownloadList = 19608;
constexpr int32_t kLobbyPlayerList = 60050;
constexpr int32_t kLanTab = 60201, kInternetTab = 60202;
constexpr int32_t kLanPasswordBox = 60221, kInternetPasswordBox = 60222;
constexpr int32_t kDeleteHistoryButton = 60233;
constexpr uint32_t kTabFace = 0x2;
constexpr int32_t kExpiryTicks = 50;

using screens::Released;

// A missing control is passed over, which lets the same hook-up run on windows with different
// contents. The window itself must not be null.
void Hook(C_Window* window, int32_t id, C_CallbackFunction callback) {
  if (C_Base* control = window->FindControl(id)) control->SetCallback(callback);
}

void NothingCB(int32_t, int16_t, C_Base*) {}

void SaveOptions() { gPlayerOptions.SaveOptions(LogBook.Callsign); }

void ShowSpeed(C_Base* control, int32_t speed) {
  if (auto* list = dynamic_cast<C_ListBox*>(control)) {
    list->SetValue(SpeedItem(speed));
    list->Refresh();
  }
}

// Keeps the old speed when the control is not a list box or its item is outside the speed range,
// so an unknown item never stores 0.
int32_t ListSpeed(C_Base* control, int32_t old) {
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  const int32_t speed = list != nullptr ? ItemSpeed(list->GetValue()) : 0;
  return speed != 0 ? speed : old;
}

// A C_Custom whose refresh callback runs every `ticks` timer ticks of its window.
void AddTimerAction(C_Window* window, int32_t ticks, C_CallbackFunction action) {
  auto* timer = new C_Custom();
  timer->Setup(-2, C_TYPE_TIMER);
  timer->SetUserNumber(4, ticks);
  timer->SetUserNumber(5, ticks);
  timer->SetTimerCallback([](int32_t, int16_t, C_Base* control) { CountdownTimerCallback(control); });
  timer->SetRefreshCallback(action);
  timer->SetReady(0);
  // The window takes the timer over only when it accepts it; otherwise it is still owned here and
  // must be deleted.
  if (!window->AddControl(timer)) delete timer;
}

void HookupPlayerPopup() {
  if (gPopupMgr == nullptr) return;
  C_PopupMenu* menu = gPopupMgr->FindMenu(kPlayerPopupMenu);
  if (menu == nullptr) return;
  HookupPlayerPopupMenu(menu);
}

}  // namespace

// The last entry not above the speed wins: 10000 passes 3300, 5600 and 9600, so index 2 gives item
// 19613. A speed below 3300 keeps index 0, and one above 819200 gives the last item, 19626.
int32_t SpeedItem(int32_t speed) {
  int index = 0;
  for (int i = 0; i < kSpeedCount; ++i) {
    if (kSpeeds[i] <= speed) index = i;
  }
  return kFirstSpeedItem + index;
}

int32_t ItemSpeed(int32_t item) {
  const int32_t index = item - kFirstSpeedItem;
  // The range check comes before the table is read: item 19613 gives index 2 and 9600, while 19610
  // gives index -1 and so 0.
  return index >= 0 && index < kSpeedCount ? kSpeeds[index] : 0;
}

// 1 for the LAN tab and 2 for the Internet tab, as CommsTabCB stores them.
int StoredConnectionType() { return gPlayerOptions.CommsTab; }
bool HostAsksForPassword() { return gPlayerOptions.HostWithPassword != 0; }
bool AddressWasTyped() { return gCommsScreen.addressTyped; }

void LoadCommsScreens() {
  // Without a parser the loaded count stays untouched, so a later call can still load the screens.
  if (gScreenLoaded[kCommsLoaded] != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "comm_res.lst" : "comm_art.lst");
  gMainParser->LoadSoundList("comm_snd.lst");
  if (gMainParser->LoadWindowList("comm_scf.lst") != 0) {
    // ID 0 ends the walk, so it can't serve as a window's ID here.
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupCommsWindow(id);
    }
  }
  // Must follow the window list, because the connection window is looked up in the handler by its
  // ID.
  if (C_Window* connection = gMainHandler != nullptr ? gMainHandler->FindWindow(kConnectionWindow) : nullptr) {
    AddTimerAction(connection, kExpiryTicks, ExpireServerItemsAction);
  }
  ++gScreenLoaded[kCommsLoaded];
  AddChatBlinker();
  HookupPlayerPopup();
}

// The window ID matters where one control ID has different jobs: 80001 and 80004 close a paired
// group in the two chat windows but a plain group elsewhere, and 16027 adds an entry in 19610 but
// saves one in 60235.
void HookupCommsWindow(int32_t windowId) {
  C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(windowId) : nullptr;
  if (window == nullptr) return;
  for (const int32_t id : {60051, 60052, 60053, 60054}) Hook(window, id, PlayerListFilterCB);
  Hook(window, 60027, ShowCommsGroupCB);
  const bool chat = windowId == 60014 || windowId == 60226;
  for (const int32_t id : {80001, 80004}) Hook(window, id, chat ? ClosePairedWindowGroupCB : CloseWindowGroupCB);
  Hook(window, 60015, SendChatCB);
  Hook(window, 19605, windowId == kConnectionWindow ? OpenAddHistoryCB : OpenAddHistoryFromListCB);
  if (windowId == 19610) Hook(window, 16027, AddHistoryEntryCB);
  if (windowId == 60235) Hook(window, 16027, SaveHistoryEntryCB);
  Hook(window, kDeleteHistoryButton, DeleteHistoryEntryCB);
  if (auto* tree = dynamic_cast<C_TreeList*>(window->FindControl(kLobbyPlayerList))) {
    // A tree is handed over as the lobby's player list only while there is no shared tree yet;
    // later ones just get the shared flag and the click callback.
    if (SharedCommsTree == nullptr) SetLobbyPlayerList(tree);
    tree->SetFlagBitOn(C_TreeList::kSharedTree);
    tree->SetCallback(PlayerItemClickCB);
  }
  Hook(window, 2501, ShowControlGroupCB);
  HookupCommsControls(window);
}

void HookupCommsControls(C_Window* window) {
  if (window == nullptr) return;
  Hook(window, 60003, GetMenuScreenHooks().commsButton);
  Hook(window, kLanTab, CommsTabCB);
  Hook(window, kInternetTab, CommsTabCB);
  Hook(window, 60204, HostLANGameCB);
  Hook(window, 60203, JoinLANServerCB);
  Hook(window, 60205, RefreshLANServersCB);
  Hook(window, 60214, NothingCB);
  for (const int32_t id : {60227, 60228, 60229, 60230}) Hook(window, id, ServerListSortCB);
  if (auto* list = dynamic_cast<C_TreeList*>(window->FindControl(kServerListID))) SetServerList(list, ServerItemActivateCB);
  for (const int32_t id : {60216, 60218, 60219, 60231}) Hook(window, id, HistoryListSortCB);
  if (auto* list = dynamic_cast<C_TreeList*>(window->FindControl(kHistoryListID))) SetHistoryList(list);
  if (C_Base* upload = window->FindControl(kUploadList)) {
    upload->SetCallback(UploadSpeedCB);
    ShowSpeed(upload, gPlayerOptions.UploadSpeed);
    // The rate comes from the stored option, not from the list. A stored 10000 shows as 9600 but
    // is used as 10000 until the player selects an item.
    g_nUploadRate = gPlayerOptions.UploadSpeed;
  }
  if (C_Base* download = window->FindControl(kDownloadList)) {
    download->SetCallback(DownloadSpeedCB);
    ShowSpeed(download, gPlayerOptions.DownloadSpeed);
    g_nDownloadRate = gPlayerOptions.DownloadSpeed;
  }
  Hook(window, 60212, ConnectInternetCB);
  Hook(window, 60213, HostInternetGameCB);
  Hook(window, 60245, CancelConnectionCB);
  Hook(window, 60246, CancelConnectionCB);
  Hook(window, 60224, ShowCommsWindowCB);
  Hook(window, 60223, GetMenuScreenHooks().chatWindowButton);
}

// The tab button carries its own layout: user number 0 is the cluster to show, and the numbers
// from 1 up are the clusters to hide.
void CommsTabCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr) return;
  C_Window* window = control->GetParent();
  if (window == nullptr) return;
  window->ClearClusterHidden(control->GetUserNumber(0));
  control->SetFlagBitOn(kTabFace);
  const bool lan = id == kLanTab;
  // The tabs don't release each other here, so the other one's face flag and state are cleared by
  // hand.
  if (C_Base* other = window->FindControl(lan ? kInternetTab : kLanTab)) {
    other->SetFlagBitOff(kTabFace);
    other->SetState(0);
  }
  if (!lan) {
    if (C_Base* erase = window->FindControl(kDeleteHistoryButton)) {
      erase->SetFlagBitOn(C_BIT_INVISIBLE);
      erase->SetFlagBitOff(C_BIT_ENABLED);
    }
  }
  // Both tabs have their own password box but share one option, so the box of the tab being opened
  // is brought up to date.
  if (C_Base* box = window->FindControl(lan ? kLanPasswordBox : kInternetPasswordBox)) {
    box->SetState(HostAsksForPassword() ? 1 : 0);
  }
  gPlayerOptions.CommsTab = control->GetUserNumber(0) == 6011 ? 1 : 2;
  // The first 0 ends the list: with 6012 in number 1 and 0 in number 2, only 6012 is hidden.
  // Hiding comes after showing, so a cluster named in both places ends up hidden.
  for (int32_t n = 1;; ++n) {
    const int32_t cluster = control->GetUserNumber(n);
    if (cluster == 0) break;
    window->HideCluster(cluster);
  }
  window->RefreshWindow();
  if (lan) {
    QueryLANServers();
  } else {
    // Opening the Internet tab leaves the current game before the history list is rebuilt; the LAN
    // tab sends a new query instead.
    if (gCommsMgr != nullptr) gCommsMgr->LeaveGame();
    RebuildHistoryList();
  }
}

void UploadSpeedCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT) return;
  gPlayerOptions.UploadSpeed = ListSpeed(control, gPlayerOptions.UploadSpeed);
  // Both speeds are passed together, so changing one hands over the other as stored. The option
  // has to be updated first, since the call reads it.
  SetLocalBandwidth(gPlayerOptions.UploadSpeed, gPlayerOptions.DownloadSpeed);
  SaveOptions();
}

void DownloadSpeedCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT) return;
  gPlayerOptions.DownloadSpeed = ListSpeed(control, gPlayerOptions.DownloadSpeed);
  SetLocalBandwidth(gPlayerOptions.UploadSpeed, gPlayerOptions.DownloadSpeed);
  SaveOptions();
}

void ShowCommsGroupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || gMainHandler == nullptr) return;
  gMainHandler->ShowGroup(control->GetGroup());
  // Raised after the group is shown, so that the group's other windows don't end up covering it.
  if (C_Window* window = gMainHandler->FindWindow(60004)) gMainHandler->WindowToFront(window);
}

void AddCommsScreenGameHooks(VortanGameHooks& hooks) {
  hooks.serverListEntry = [](const LobbyServerEntry& entry) { AddLANServer(entry); };
  hooks.addCommsHistory = &AddConnectedHost;
  // The hook delivers only text, so the null ID stands in for the sender.
  hooks.postChatLine = [](const char* text) { PostChatLine(vuNullId, text); };
  // The host accepted the joiner's password: the password window goes when it is open.
  hooks.hidePasswordWindow = [] {
    // The handler and window are looked up at each call, not when the hook is set, so the hook
    // does nothing while either is absent.
    if (gMainHandler == nullptr) return;
    if (C_Window* window = gMainHandler->FindWindow(kPasswordWindowID)) gMainHandler->HideWindow(window);
  };
}

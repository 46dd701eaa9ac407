// The comms screens' connect, host, join and disconnect actions and the command-line start.
// Every action leaves the current game first: the comms manager connects only while offline.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "platform/net/Socket.h"
#include "ui/controls/C_EditBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/comms/DogfightRoster.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/data/ConnectionHistory.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/LobbyHandshake.h"
#include "vortlib/connection/UIComms.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The ids fall into two families: windows and controls that FindWindow and FindControl look up,
// and text ids handed to the message and password windows as titles or bodies.
constexpr int32_t kPasswordWindow = 140000, kPasswordBox = 140001;
constexpr int32_t kLanPasswordBox = 60221, kInternetPasswordBox = 60222;
constexpr int32_t kAddressBox = 60215, kSearchIndicator = 60232;
constexpr int32_t kWarningTitle = 242, kDisconnectTitle = 243;
constexpr int32_t kPasswordTitle = 600, kHostPasswordText = 601, kJoinPasswordText = 602;
constexpr int32_t kNoHostPassword = 614, kNoJoinPassword = 615, kNoServerSelected = 617;
constexpr int32_t kUnresolved = 619, kOwnAddress = 145, kServerTheater = 637;
constexpr int32_t kComms6010 = 6010;
constexpr int32_t kMainWindow = 5000, kTheaterButton = 300001;
// Internet joins need more than this many characters in the address box; the add-history
// button takes this many.
constexpr size_t kShortestAddress = 4;

using screens::Released;
using screens::Online;
using screens::Press;

// Yields null when there is no handler, so callers need one null check for both a missing toolkit
// and a window that isn't loaded.
C_Window* FindWindow(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }
C_Base* FindControl(int32_t window, int32_t control) {
  C_Window* w = FindWindow(window);
  return w != nullptr ? w->FindControl(control) : nullptr;
}

// A missing window, a missing control, a control that is no edit box and a null text all come back
// as an empty string. Callers therefore treat an absent box exactly like one with nothing typed in
// it.
std::string BoxText(int32_t window, int32_t control) {
  const auto* box = dynamic_cast<const C_EditBox*>(FindControl(window, control));
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

// Does nothing when the box is missing or is of another type, so callers need not check that the
// window is loaded.
void SetBoxText(int32_t window, int32_t control, const char* text) {
  if (auto* box = dynamic_cast<C_EditBox*>(FindControl(window, control))) {
    box->SetText(text);
    box->Refresh();
  }
}

// A missing control reads as 0, which the password tick box tests take as not ticked.
int16_t StateOf(int32_t window, int32_t control) {
  const C_Base* c = FindControl(window, control);
  return c != nullptr ? c->GetState() : 0;
}

void SaveOptions() { gPlayerOptions.SaveOptions(LogBook.Callsign); }

const char* LocalTheater() { return gGlobalSettings.curTheater; }

// The connection's start: the user-started flag says whether the status window follows it.
void Connect(const ComConnectionRecord& record, bool host, bool lan, bool userStarted) {
  if (gCommsMgr == nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "The comms screens have no comms manager: no connection");
    return;
  }
  // The progress flag goes in before Connect is called, so the attempt runs with the right setting
  // from its start. Only QueryLANServers passes false here.
  gCommsMgr->SetProgressDisplay(userStarted);
  ClearLobbyAnnounced();
  gCommsMgr->Connect(record, host, lan);
}

// What every host and join action does once the connection was asked for.
void CommonTail(C_Base* control, bool quickenAnnouncements) {
  ResetGameWindows();
  // Online is tested again after the connection attempt: when there is no connection, the window
  // group stays open and the user can try again from it. A null control, or one in group 0, also
  // leaves the windows alone.
  if (Online() && control != nullptr && control->GetGroup() != 0 && gMainHandler != nullptr) {
    // Group 6010 is hidden here only when the control belongs to another group, because the next
    // line hides the control's own group anyway.
    if (control->GetGroup() != kComms6010) gMainHandler->HideGroup(kComms6010);
    gMainHandler->HideGroup(control->GetGroup());
    if (gCurrentWindowGroup == kComms6010) gCurrentWindowGroup = kNoGroup;
  }
  UpdateOnlineControls();
  UpdateCommsControls();
  // Only Host passes true, and only for a LAN game; joins and Internet hosting keep the normal
  // heartbeat.
  if (quickenAnnouncements && gMainThread != nullptr) gMainThread->QuickenHeartbeat();
  LeaveDogfightGame();
  UpdateCommitButtons();
}

// Fills in only the role that matches the kind and leaves the other at its default: an Internet
// join gets internetRole 5 and an untouched lanRole, and a kConnectLanQuery record gets neither.
// Callers that have no peer to reach, the hosts and the LAN query, pass address 0.
ComConnectionRecord Record(int32_t kind, bool host, uint32_t address) {
  ComConnectionRecord record;
  record.kind = kind;
  if (kind == kConnectLanGame) record.lanRole = host ? 9 : 8;
  if (kind == kConnectInternetGame) record.internetRole = host ? 6 : 5;
  record.address = address;
  return record;
}

// The host actions of both tabs: with the tab's password box ticked the password window asks
// first and hosts from its OK.
void AskOrHost(int32_t passwordBox, C_CallbackFunction host, C_Base* control) {
  // The old game is left before the password is asked for, so cancelling the password window
  // doesn't bring it back.
  if (Online()) gCommsMgr->LeaveGame();
  // The tick box is read here and stored in the player options, but TakeHostPassword reads the box
  // itself again when hosting really starts.
  const bool ask = StateOf(kConnectionWindow, passwordBox) == 1;
  gPlayerOptions.HostWithPassword = ask ? 1 : 0;
  SaveOptions();
  if (ask) {
    OpenPasswordWindow(kPasswordTitle, kHostPasswordText, host, CloseWindowGroupCB, 1);
  } else {
    // The host callback is called as if its button had been released, because it ignores events
    // that fail Released. It also returns without hosting when the control is null, so the id of 0
    // passed in that case is never used.
    host(control != nullptr ? control->GetID() : 0, C_TYPE_LMOUSEUP, control);
  }
}

// The password a host's game asks for, from the password window; false (and the message shown)
// when it is empty.
bool TakeHostPassword(int32_t passwordBox) {
  // An unticked box means an open game: hosting goes ahead and the password window isn't read.
  if (StateOf(kConnectionWindow, passwordBox) != 1) return true;
  const std::string typed = BoxText(kPasswordWindow, kPasswordBox);
  if (typed.empty()) {
    UIMessageWindowById(kDisconnectTitle, kNoHostPassword, nullptr, CloseWindowGroupCB);
    return false;
  }
  if (gCommsMgr != nullptr) gCommsMgr->SetPassword(typed.c_str());
  return true;
}

// Shared end of both host callbacks. The password has to reach the comms manager before Connect,
// so an empty one stops everything here with no connection started. The lan flag also decides
// whether CommonTail quickens the heartbeat.
void Host(int32_t passwordBox, int32_t kind, bool lan, C_Base* control) {
  if (!TakeHostPassword(passwordBox)) return;
  Connect(Record(kind, true, 0), true, lan, true);
  CommonTail(control, lan);
}

// Common last step of the joins with and without a password. It needs a selected server item,
// whose address goes into the record, and it leaves a running game first because the manager
// connects only while offline.
void JoinSelectedLANServer(C_Base* control) {
  if (gSelectedServerItem == nullptr) return;
  if (Online()) gCommsMgr->LeaveGame();
  Connect(Record(kConnectLanGame, false, gSelectedServerItem->Address()), false, true, true);
  CommonTail(control, false);
}

}  // namespace

// Returns 0 for null, for blank text and for a name that can't be resolved, so 0 serves all
// callers as "no address". The text is trimmed in a local copy, which leaves the caller's string
// alone and cuts anything beyond 255 characters.
uint32_t ResolveHostAddress(const char* text) {
  if (text == nullptr) return 0;
  char copy[256];
  std::snprintf(copy, sizeof copy, "%s", text);
  const char* name = TrimWhitespace(copy);
  uint32_t address = 0;
  if (*name == '\0' || !platform::net::ResolveAddress(name, "2934", &address)) {
    std::fputs("getaddrinfo() failed.\n", stdout);
    return 0;
  }
  return address;
}

void HostLANGameCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  AskOrHost(kLanPasswordBox, HostLANGame, control);
}

// Reached in two ways: straight from AskOrHost when no password is wanted, or as the OK callback
// of the password window. In the second case the control comes from that window, and CommonTail
// then hides that control's group.
void HostLANGame(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  Host(kLanPasswordBox, kConnectLanGame, true, control);
}

void HostInternetGameCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  AskOrHost(kInternetPasswordBox, HostInternetGame, control);
}

void HostInternetGame(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  Host(kInternetPasswordBox, kConnectInternetGame, false, control);
}

// Checks run in a fixed order: a server must be selected, its theater must match the local one,
// and only then is a password asked for. No password is requested for a server this machine
// couldn't join with its current theater.
void JoinLANServerCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) && event != C_TYPE_LMOUSEDBLCLK) return;
  if (gSelectedServerItem == nullptr) {
    UIMessageWindowById(kWarningTitle, kNoServerSelected, CloseWindowGroupCB, nullptr);
    return;
  }
  // Letter case doesn't count, so "Alps" and "ALPS" are the same theater.
  if (!platform::fs::EqualsIgnoreCase(gSelectedServerItem->Theater(), LocalTheater())) {
    // The name is copied before the disconnect, so the message below doesn't depend on the
    // selected item still being there after the lists are refreshed.
    const std::string theater = gSelectedServerItem->Theater();
    DisconnectCB(0, C_TYPE_LMOUSEUP, control);
    CloseWindowGroupCB(0, C_TYPE_LMOUSEUP, control);
    UIMessageWindow(kWarningTitle, TextWithName(kServerTheater, theater).c_str(), CloseWindowGroupCB, nullptr);
    // Presses the theater button of the main window for the user, so the theater choice comes up
    // along with the message.
    Press(FindControl(kMainWindow, kTheaterButton));
    return;
  }
  if (gSelectedServerItem->PasswordProtected()) {
    OpenPasswordWindow(kPasswordTitle, kJoinPasswordText, JoinPasswordedLANServer, CloseWindowGroupCB, 1);
    return;
  }
  JoinSelectedLANServer(control);
}

// Whatever event activated the list item, it is passed on as a button release so that
// JoinLANServerCB accepts it.
void ServerItemActivateCB(int32_t id, int16_t, C_Base* control) { JoinLANServerCB(id, C_TYPE_LMOUSEUP, control); }

// The typed password goes to the comms manager, which proves it to the host: the host alone
// knows its game's password and decides.
void JoinPasswordedLANServer(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || gSelectedServerItem == nullptr || control == nullptr || control->GetParent() == nullptr) {
    return;
  }
  const std::string typed = BoxText(kPasswordWindow, kPasswordBox);
  if (typed.empty()) {
    UIMessageWindowById(kDisconnectTitle, kNoJoinPassword, nullptr, CloseWindowGroupCB);
    return;
  }
  // The password must be with the comms manager before JoinSelectedLANServer starts the
  // connection. The box is then emptied so the typed text doesn't stay in it.
  if (gCommsMgr != nullptr) gCommsMgr->SetPassword(typed.c_str());
  SetBoxText(kPasswordWindow, kPasswordBox, "");
  JoinSelectedLANServer(control);
}

// Tries three sources in turn: the typed address, the text of the selected history entry, then
// that entry's numeric address. With a limit of 4, a typed "a.io" is too short and falls through
// to the history, while "ab.io" is resolved. If no source fits, nothing happens and no message
// appears.
void ConnectInternetCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) && event != C_TYPE_LMOUSEDBLCLK) return;
  // The results of an earlier attempt are cleared first, including the password confirmation that
  // JoinPasswordOKCB raises; left set, it would count as an answer for this new connection.
  gCommsScreen.resolvedAddress = 0;
  gCommsScreen.fromHistory = false;
  gConnection.passwordEntered.store(false);
  const std::string typed = BoxText(kConnectionWindow, kAddressBox);
  if (typed.size() > kShortestAddress) {
    gCommsScreen.addressTyped = true;
    std::snprintf(gCommsScreen.addressText, sizeof gCommsScreen.addressText, "%s", typed.c_str());
    ResolveAndJoin(gCommsScreen.addressText, control);
    return;
  }
  if (gSelectedHistoryItem == nullptr) return;
  std::snprintf(gCommsScreen.addressText, sizeof gCommsScreen.addressText, "%s",
                gSelectedHistoryItem->AddressText().c_str());
  if (std::strlen(gCommsScreen.addressText) > kShortestAddress) {
    gCommsScreen.fromHistory = true;
    ResolveAndJoin(gCommsScreen.addressText, control);
    return;
  }
  // Reached only when the entry's text has at most 4 characters. Its stored address is used
  // directly, with no name lookup, and 0 means the entry has none.
  gCommsScreen.resolvedAddress = gSelectedHistoryItem->Address();
  if (gCommsScreen.resolvedAddress != 0) {
    gCommsScreen.fromHistory = true;
    JoinInternetGame(control);
  }
}

// Resolves the text into gCommsScreen.resolvedAddress, which JoinInternetGame reads instead of
// taking a parameter. The join starts only if the lookup gave an address and it isn't this
// machine's own.
void ResolveAndJoin(const char* text, C_Base* control) {
  gCommsScreen.resolvedAddress = ResolveHostAddress(text);
  if (gCommsScreen.resolvedAddress == 0) {
    UIMessageWindowById(kWarningTitle, kUnresolved, CloseWindowGroupCB, nullptr);
    return;
  }
  // The creator part of the local session's id is compared as this machine's address, so a join to
  // oneself ends in a message instead of a connection.
  if (vuLocalSessionEntity != nullptr && gCommsScreen.resolvedAddress == vuLocalSessionEntity->Id().creator) {
    UIMessageWindowById(kWarningTitle, kOwnAddress, CloseWindowGroupCB, nullptr);
    return;
  }
  JoinInternetGame(control);
}

void JoinInternetGame(C_Base* control) {
  // Guards callers that come here without a resolved address; the game in progress is left only
  // after this check.
  if (gCommsScreen.resolvedAddress == 0) return;
  if (Online()) gCommsMgr->LeaveGame();
  Connect(Record(kConnectInternetGame, false, gCommsScreen.resolvedAddress), false, false, true);
  CommonTail(control, false);
}

// Answers a host's request for a password while the join is already under way, so no new
// connection is started, unlike in JoinPasswordedLANServer. An empty entry shows a message and
// leaves the confirmation unset.
void JoinPasswordOKCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  const std::string typed = BoxText(kPasswordWindow, kPasswordBox);
  if (typed.empty()) {
    UIMessageWindowById(kDisconnectTitle, kNoJoinPassword, nullptr, CloseWindowGroupCB);
    return;
  }
  // The password is handed over before the confirmation is raised, so whatever acts on the
  // confirmation finds the password in place.
  if (gCommsMgr != nullptr) gCommsMgr->SetPassword(typed.c_str());
  SetBoxText(kPasswordWindow, kPasswordBox, "");
  SetConnectionPasswordEntered();
}

// Declining to give a password ends the join: the client disconnects instead of staying in a
// connection that waits for an answer.
void JoinPasswordCancelCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  ShowConnectStatus(23, 0);
  DisconnectClient();
  CloseWindowGroupCB(id, event, control);
}

// The joining machine gives up before the host let it in: it tells the host it leaves, as any
// joining machine that leaves does, and the status window goes.
void CancelJoinCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  DisconnectClient();
  CloseParentWindowCB(id, event, control);
}

void RefreshLANServersCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  QueryLANServers();
}

// Replaces the current connection with a LAN query connection, then asks for servers over it. Any
// game in progress is left, so refreshing the server list also takes the player offline from it.
void QueryLANServers() {
  if (gCommsMgr != nullptr) gCommsMgr->LeaveGame();
  ShowCursorID(kWaitCursor);
  C_Base* searching = FindControl(kConnectionWindow, kSearchIndicator);
  // The indicator and the wait cursor are shown just for the length of the Connect call and are
  // taken back right after it.
  if (searching != nullptr) {
    searching->SetFlagBitOff(C_BIT_INVISIBLE);
    searching->Refresh();
  }
  // The last argument is false because the search isn't a connection the user asked for, so the
  // status window doesn't follow it.
  Connect(Record(kConnectLanQuery, false, 0), false, true, false);
  ShowCursorID(kArrowCursor);
  if (searching != nullptr) {
    searching->SetFlagBitOn(C_BIT_INVISIBLE);
    searching->Refresh();
  }
  LeaveDogfightGame();
  UpdateCommitButtons();
  // The list is emptied before the query goes out; clearing it afterwards could drop servers that
  // had already answered. Without a global UDP connection the list stays empty and no query is
  // sent.
  ClearServerList();
  if (gConnection.globalUdp != nullptr) SendLobbyEvent(VU_LAN_QUERY);
}

// Leaves the game and brings the screens back to the main menu. It doesn't test the event, so
// other actions can call it directly, and it does nothing at all when already offline.
void DisconnectCB(int32_t id, int16_t event, C_Base* control) {
  if (!Online()) return;
  gCommsMgr->LeaveGame();
  ClearLobbyAnnounced();
  // The flags must be cleared before AutoStartGame runs: with no game type chosen it shows all
  // three game buttons again, and false keeps it from pressing one.
  gCommandLineGameFlags = 0;
  AutoStartGame(false);
  UpdateCommsControls();
  ResetGameWindows();
  CloseWindowGroupCB(id, event, control);
  if (C_Handler* handler = gMainHandler) {
    for (const int32_t chat : {60014, 60226}) {
      if (C_Window* window = handler->FindWindow(chat)) handler->HideGroup(window->GetGroup());
    }
    EmptyLobbyWindowList();
    // The switch from section 200 to the main menu in section 100 is made inside the handler's
    // critical section, so others that take it don't see the windows half changed.
    handler->EnterCritical();
    handler->HideGroup(200);
    // Hiding group 200 isn't enough, since windows of other groups can belong to section 200 as
    // well; this loop hides those too.
    for (C_Window* window : handler->Windows()) {
      if (window->GetSection() == 200) handler->HideWindow(window);
    }
    handler->SetSection(100);
    handler->ShowGroup(kMainMenuGroup);
    // The current group is hidden while gCurrentWindowGroup still names it; the variable is reset
    // only after the critical section.
    if (gCurrentWindowGroup != kNoGroup) handler->HideGroup(gCurrentWindowGroup);
    handler->LeaveCritical();
  }
  gCurrentWindowGroup = kNoGroup;
  RefreshCommsLists();
  PostGameScreenRefresh();
  UpdateOnlineControls();
  UpdateCommitButtons();
  ClearRulesEditable();
}

void CancelConnectionCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  DisconnectCB(id, event, control);
  // DisconnectCB returns at once when offline, so the reset and the hiding of the control's group
  // are done here as well. Cancelling then closes the window even if no connection was ever made.
  ResetGameWindows();
  if (control != nullptr && control->GetGroup() != 0 && gMainHandler != nullptr) {
    gMainHandler->HideGroup(control->GetGroup());
    if (gCurrentWindowGroup == control->GetGroup()) gCurrentWindowGroup = kNoGroup;
  }
}

void OpenAddHistoryCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  // When the address box exists, its text must have at least 4 characters and is kept in
  // addressText. When it doesn't exist, the window opens with addressText as it was.
  if (FindControl(kConnectionWindow, kAddressBox) != nullptr) {
    const std::string typed = BoxText(kConnectionWindow, kAddressBox);
    if (typed.size() < kShortestAddress) return;
    std::snprintf(gCommsScreen.addressText, sizeof gCommsScreen.addressText, "%s", typed.c_str());
  }
  if (C_Window* window = FindWindow(19610); window != nullptr && gMainHandler != nullptr) {
    gMainHandler->ShowWindow(window);
    gMainHandler->WindowToFront(window);
  }
}

// Opens the same window as OpenAddHistoryCB but leaves addressText untouched, then hides the
// window the button sits in.
void OpenAddHistoryFromListCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  if (gHistoryList != nullptr && gConnectionHistory != nullptr && gMainHandler != nullptr) {
    if (C_Window* window = FindWindow(19610)) gMainHandler->ShowWindow(window);
  }
  if (control != nullptr && control->GetParent() != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideWindow(control->GetParent());
  }
}

// ---- The command-line start ----

void AutoStartGame(bool press) {
  C_Window* main = FindWindow(kMainWindow);
  if (main == nullptr) return;
  constexpr int32_t kButtons[] = {20003, 30003, 40003};
  const bool chosen = (gCommandLineGameFlags & CommandLineGameFlag::gameType) != 0;
  for (int n = 0; n < 3; ++n) {
    C_Base* button = main->FindControl(kButtons[n]);
    if (button == nullptr) continue;
    const bool shown = !chosen || gCommandLineGameType == n;
    if (shown) {
      button->SetFlagBitOff(C_BIT_INVISIBLE);
    } else {
      button->SetFlagBitOn(C_BIT_INVISIBLE);
    }
    button->Refresh();
    if (chosen && shown && press) Press(button);
  }
  main->RefreshWindow();
}

void SelectGameButton(bool press) { AutoStartGame(press); }

void PressHostButton() {
  C_Base* host = FindControl(kConnectionWindow, 60213);
  if (host == nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "The command line asks to host, but window %d has no host button",
             kConnectionWindow);
    return;
  }
  // Calls HostInternetGame directly and not through HostInternetGameCB, so the password window
  // isn't opened first. The release event is needed to get past its Released test.
  HostInternetGame(host->GetID(), C_TYPE_LMOUSEUP, host);
}

void JoinAddress(const char* address) {
  gCommsScreen.addressTyped = true;
  // A null address is stored as an empty string, which ResolveHostAddress later reports as
  // unresolved.
  std::snprintf(gCommsScreen.addressText, sizeof gCommsScreen.addressText, "%s", address != nullptr ? address : "");
  if (FindWindow(kConnectionWindow) == nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "The command line asks to join %s, but window %d is not loaded",
             gCommsScreen.addressText, kConnectionWindow);
    return;
  }
  // The address box stands in for a pressed button: CommonTail uses its group to hide the
  // connection windows once online.
  ResolveAndJoin(gCommsScreen.addressText, FindControl(kConnectionWindow, kAddressBox));
}

// 1061 with code 11: the host asks the joining machine for its game's password.
void LogbookDialog(int titleId, int textId) {
  // OK passes the typed password to the join that is waiting for it, while Cancel disconnects the
  // client.
  OpenPasswordWindow(titleId, textId, JoinPasswordOKCB, JoinPasswordCancelCB, 1);
}

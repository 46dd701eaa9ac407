#pragma once
// The comms screens: going online before a game is chosen. On the LAN tab the player hosts or
// picks a server that answered the LAN query; on the Internet tab he hosts, or types an address
// (or picks one from the connection history) and joins. Connecting only opens the channels and
// joins the player pool; the game screens then list the pool's games. The status window (19600)
// shows how a connection goes.
//
// Windows (from "comm_scf.lst"): 60200 the connection window (LAN tab cluster 6011, Internet tab
// cluster 6012), 60004, the chat windows 60014 and 60226, 19600 the status window, 19610 and
// 60235 the history entry windows, 5004 the rules window. Callbacks act on a release unless
// said otherwise; the speed lists on a selection. Main thread only.
#include <cstdint>
#include <string>

#include "ui/toolkit/C_Base.h"

class C_Window;

inline constexpr int32_t kConnectionWindow = 60200;
inline constexpr int32_t kStatusWindow = 19600;

// The comms screens' state.
struct CommsScreenState {
  char addressText[40] = {};  // the address an Internet join dials, as typed or from the history
  uint32_t resolvedAddress = 0;  // IPv4, host order; 0 none
  bool addressTyped = false;
  bool fromHistory = false;
};
extern CommsScreenState gCommsScreen;

// Loads "comm_art.lst" (or "comm_res.lst"), "comm_snd.lst" and "comm_scf.lst" once per menu
// session and hooks their windows up.
void LoadCommsScreens();
void HookupCommsWindow(int32_t windowId);
void HookupCommsControls(C_Window* window);

// The speed lists: items 19611 to 19626 stand for 3300 to 819200 bytes per second. A speed
// shows as the item of the largest speed not above it (below 5600: 19611); an unknown item 0.
int32_t SpeedItem(int32_t speed);
int32_t ItemSpeed(int32_t item);

// The name's IPv4 address (host order) for the game port, white space around it ignored; 0 when
// it does not resolve.
uint32_t ResolveHostAddress(const char* text);

// Host and join actions.
void HostLANGameCB(int32_t id, int16_t event, C_Base* control);
void HostLANGame(int32_t id, int16_t event, C_Base* control);
void HostInternetGameCB(int32_t id, int16_t event, C_Base* control);
void HostInternetGame(int32_t id, int16_t event, C_Base* control);
void JoinLANServerCB(int32_t id, int16_t event, C_Base* control);
// A server row's double click: the join above.
void ServerItemActivateCB(int32_t id, int16_t event, C_Base* control);
void JoinPasswordedLANServer(int32_t id, int16_t event, C_Base* control);
void ConnectInternetCB(int32_t id, int16_t event, C_Base* control);
void ResolveAndJoin(const char* text, C_Base* control);
void JoinInternetGame(C_Base* control);
void JoinPasswordOKCB(int32_t id, int16_t event, C_Base* control);
void JoinPasswordCancelCB(int32_t id, int16_t event, C_Base* control);
void RefreshLANServersCB(int32_t id, int16_t event, C_Base* control);
void QueryLANServers();
void CommsTabCB(int32_t id, int16_t event, C_Base* control);
void UploadSpeedCB(int32_t id, int16_t event, C_Base* control);
void DownloadSpeedCB(int32_t id, int16_t event, C_Base* control);
void DisconnectCB(int32_t id, int16_t event, C_Base* control);
void CancelConnectionCB(int32_t id, int16_t event, C_Base* control);
// The cancel of a joining machine's progress: it leaves the host it asked.
void CancelJoinCB(int32_t id, int16_t event, C_Base* control);
void ShowCommsGroupCB(int32_t id, int16_t event, C_Base* control);
void OpenAddHistoryCB(int32_t id, int16_t event, C_Base* control);
void OpenAddHistoryFromListCB(int32_t id, int16_t event, C_Base* control);

// The status window: the bar shows the fraction; a negative status writes its message (table in
// CommsStatus.cpp) and drops the command-line start.
void ShowStatusWindow(int32_t title, int32_t status, C_CallbackFunction closeCB, C_CallbackFunction otherCB,
                      float fraction);
void ShowProgressWindow(const char* text, C_CallbackFunction callback, float fraction);
// The menu text of the ID with its first "%s" replaced by the name (the text is never a format).
std::string TextWithName(int32_t textID, const std::string& name);
// 1061: a connection's progress or failure.
void ShowConnectStatus(int code, int percent);
// Window 5000's game buttons for the "-g" switch; with press, the chosen one is pressed.
void AutoStartGame(bool press);

// What the game layer hands the comms screens: the LAN servers' announcements, the hosts an
// Internet join reached, the chat lines it posts, the password window closed once the host
// accepted the password.
struct VortanGameHooks;
void AddCommsScreenGameHooks(VortanGameHooks& hooks);

// The stored choices of the comms screen (player options).
int StoredConnectionType();
bool HostAsksForPassword();
bool AddressWasTyped();

// The game window's messages to the comms screens.
// Selects the main screen's button for the "-g" game type, pressing it when asked.
void SelectGameButton(bool press);
// The command-line network start's actions on the comms screen's window 60200; nothing when that
// window is not loaded. PressHostButton hosts through the host button 60213; JoinAddress sets the
// address-typed flag, copies the address into the address text and joins it through 60215.
void PressHostButton();
void JoinAddress(const char* address);
void ShowConnectionStatus(int code, intptr_t value);
void LogbookDialog(int titleId, int textId);  // 1061 code 11

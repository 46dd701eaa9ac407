#pragma once
// The loaders of the screens the menus' start-up and the main screen's buttons reach. Each screen's
// library defines its own and only the main screen and the start-up above them call them; a screen
// not built yet has its loader in ScreenStubs.cpp, which logs once that it is not built yet and
// loads nothing.

void LoadCommsScreens();
void FillRulesWindow();
void LoadLogbookWindow();
void LoadInstantActionScreen();
void LoadDogfightScreen();
void OpenDogfightScreen();
// Campaign selection and campaign screens.
void LoadCampaignSelectionScreens();
void LoadCampaignScreens();
void OpenCampaignScreen();
void SelectDefaultCampaignTab();
// The planner's windows, loaded once.
void LoadPlannerScreens();
void ReturnToTacticalGame();
// The campaign screens' flight list of a window (1066 and the comms events).
void RefreshFlightList(int windowId);
// Set-up screen.
void LoadSetupScreen();
void CleanupSetupScreen();
void FreeKeyNames();

// ---- What the main screen and the menus' start and shut-down reach in the later screens ----
#include <cstdint>

class C_Base;

// Logbook screen: its button and the password window in login mode.
void LogbookCB(int32_t id, int16_t event, C_Base* control);
void OpenLoginWindow();
// The set-up screen's reload of a key file into the key map and its key list: with the flag 0
// config\keystrokes.key, else config\<name>.key. 0 when window 70002 is not there (the next
// opening of the screen reads it) or the file does not open, else 1.
int ReloadKeyMapping(const char* name, int nameFlag = 1);
// Training and tactical engagement selection.
void OpenTrainingSelect();
void OpenTacticalEngagementSelect();
// Dogfight: its pop-up menus, the leave button, leaving a dogfight game.
void HookupDogfightMenus();
void CancelDogfightCB(int32_t id, int16_t event, C_Base* control);
void LeaveDogfightGame();
// Campaign screens: the map's pop-up menu, the credits, the theater map images, the
// trees the campaign screen keeps.
void HookupCampaignMapMenu();
void CleanupCampaignMap();
void SetupCreditsResources();
void FreeTheaterMapImages();
void ForgetCampaignTreeLists();
// Tactical reference, tape viewer, font tool.
void LoadTacRefScreen();
bool OpenTacticalReference();
void OpenTapeViewer(int32_t id, int16_t event, C_Base* control);
void CloseTapeViewerIfOpen();
void FontToolCB(int32_t id, int16_t event, C_Base* control);
void FontToolControlCB(int32_t id, int16_t event, C_Base* control);
// Set-up: the rules check of an online game.
void CheckRulesCompliance();
// Comms screens: the connection history, the event queue, the lists, the server list, the
// connection window's stored choices, chat.
void ReadConnectionHistory();
void WriteConnectionHistory();
void RebuildHistoryList();
void CreateCommsEventQueue();
void DeleteCommsEventQueue();
void RefreshCommsLists();
void ForgetCommsLists();
void ClearServerList();
void QueryLANServers();
void DisconnectCB(int32_t id, int16_t event, C_Base* control);
// The stored connection type: 1 LAN, 2 Internet, 0 none.
int StoredConnectionType();
bool HostAsksForPassword();
bool AddressWasTyped();
void ClearUnreadChat();
// The instant action and dogfight screens' own control sets.
void FreeScreenControlSets();

#pragma once
// The campaign screen: the menu screen of a running campaign, a tab bar (6000) over the main
// panel with the theater picture and time compression (6012), the tab area (6013) with the commit
// buttons, the flight panel (6100), the small and the large map (6400, 6500) and the windows the
// buttons open (briefing 15000, debriefing 17000, the start window 6015, the mission offer 18600).
// Loaded once per run, opened for each campaign started or joined, left through its exit button
// or the sim. Everything runs on the menu (main) thread; the campaign thread's notices arrive as
// game window messages (CampaignNotifications.h).
#include <cstdint>

#include "vu/base/VU_ID.h"

class C_Base;
class C_Clock;
class C_Map;
class C_Window;

inline constexpr int32_t kTabBarWindow = 6000, kMainPanelWindow = 6012, kTabAreaWindow = 6013,
                         kFlightsWindow = 6100, kFlightsExtraWindow = 6125, kSmallMapWindow = 6400,
                         kLargeMapWindow = 6500, kAltitudeWindow = 13010, kWaypointWindow = 13000,
                         kMissionOfferWindow = 18600;
inline constexpr int32_t kFirstTab = 6002, kTheaterBitmap = 6012, kEventIconList = 9000000,
                         kScreenCommsButton = 60003, kScreenChatButton = 60225, kSmallMapGroup = 6401;
inline constexpr int32_t kMapMenu = 86000;
// The tactical engagement's mission screen: its flights panel (the campaign's control IDs), the
// extra lists, the window of the theater picture and the event strip, its game map.
inline constexpr int32_t kTacticalFlightsWindow = 30305, kTacticalExtraWindow = 31034, kTacticalEventWindow = 40024,
                         kTacticalTheaterBitmap = 40082, kTacticalMapWindow = 30800;

// The screen's state (menu thread).
struct CampaignScreenState {
  int32_t currentTab = 0;       // the window group of the tab shown (0: none)
  bool specialSquadron = false;  // the player's squadron has role code 12
  VU_ID selectedWaypointUnit;
  bool active = false;           // the campaign's event queue is worked while set
  bool left = false;
  int32_t pendingSound = 0;      // played once by the next screen timer run
  int statusCounter = 0, listCounter = 0;
  int32_t altitudeCode = 0;
  uint32_t debriefingOpened = 0;  // campaign seconds when the debriefing opened
};
extern CampaignScreenState gCampaignScreen;

// Loading and hook-up.
void LoadCampaignScreens();
void HookupCampaignWindow(int32_t windowId);
// Opening and leaving.
void OpenCampaignScreen();
// A campaign just started or joined (message 1040): the campaign select screen gives way to this
// screen (section and group 200), opened on its first tab.
void ShowCampaignScreen();
// The campaign screen's windows set up for the tactical engagement just loaded: mode 1 in the
// editor, 0 in play (the map's pop-up menus then leave the editor's items off). The engagement's
// times are editable while the campaign is in edit mode; the unit views show every team in edit
// mode and in a training mission, else the player's team.
void SetupTacticalMissionScreen(int mode);
void CleanupCampaignScreen();
// Leaving the tactical engagement's mission screen (the same clean-up; the game-over flag clears).
void CleanupCampaignUI();
// The map: made once (the team image sets from TeamIconImages), attached to a window.
void CreateCampaignMap();
// The screens' map while they are open (null otherwise).
C_Map* CampaignMap();
// The map's icons of each team in the team's colour, applied again where a colour changed.
void FollowTeamColours();
// Theater picture into bitmap 6012 of the main panel.
void RefreshTheaterPictures();
// Any thread (the campaign's grid map rebuild): the map's front line and the theater picture are
// rebuilt by the screen's next refresh and timer run on the menu thread.
void RequestCampaignScreenMaps();
// Tabs.
void SelectDefaultCampaignTab();
void CampaignTabCB(int32_t id, int16_t event, C_Base* control);
void CloseCampaignTabCB(int32_t id, int16_t event, C_Base* control);
// Map views.
void ShowSmallMapCB(int32_t id, int16_t event, C_Base* control);
void ShowFullMapCB(int32_t id, int16_t event, C_Base* control);
void ResetMapViewCB(int32_t id, int16_t event, C_Base* control);
void AltitudeProfileCB(int32_t id, int16_t event, C_Base* control);
void MapZoomCB(int32_t id, int16_t event, C_Base* control);
// Periodic work (the handler's user callbacks and timer controls).
void CampaignScreenTimer();
void TacticalScreenTimer();
void PlayPendingUISound();
void PlayUISound(int32_t sound);
void CampaignClockTimer(int32_t id, int16_t event, C_Base* control);
// The clock's timer run: the campaign's time in whole seconds; 1 when it changed.
int CampaignClockTick(C_Clock* clock);
void IconListTimer(int32_t id, int16_t event, C_Base* control);
// The map's event icon strip 9000000 (8 rows of the fixed set's 8 images) in the client area,
// with its ageing timer; once a window.
void AddEventIcons(C_Window& window, int16_t client);
void BlinkTimer(int32_t id, int16_t event, C_Base* control);
// Buttons.
void ShowBriefingCB(int32_t id, int16_t event, C_Base* control);
void PrintBriefingCB(int32_t id, int16_t event, C_Base* control);
void PrintDebriefingCB(int32_t id, int16_t event, C_Base* control);
void DebriefingAutoCloseTimer(int32_t id, int16_t event, C_Base* control);
void ShowWaypointWindowCB(int32_t id, int16_t event, C_Base* control);
void ShowOwnGroupCB(int32_t id, int16_t event, C_Base* control);
void HideOwnGroupCB(int32_t id, int16_t event, C_Base* control);
// The unit list tracker's buttons: the order of battle (with the time its update took logged),
// the player's squadron picked in it, the tracker reset; each shows the control's group.
void ShowOOBCB(int32_t id, int16_t event, C_Base* control);
void ShowOOBTimedCB(int32_t id, int16_t event, C_Base* control);
void ShowPlayerSquadronCB(int32_t id, int16_t event, C_Base* control);
void ResetOOBCB(int32_t id, int16_t event, C_Base* control);
void ExitCampaignCB(int32_t id, int16_t event, C_Base* control);
void LeaveCampaignCB(int32_t id, int16_t event, C_Base* control);

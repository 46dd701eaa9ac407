#pragma once
// The main screen (window 5000, group 100) and the help screen, and the window routines the other
// screens share: closing window groups, the game buttons' reset, the controls that follow the
// network state. Every screen is a window group; a button carries the group it opens. Callbacks
// act on a button's release (C_TYPE_LMOUSEUP) unless said otherwise. Main thread only.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Window;

// The game the main screen's buttons chose: 0 instant action, 1 dogfight, 2 training or tactical
// engagement, 3 campaign.
enum : int { kModeInstantAction = 0, kModeDogfight = 1, kModeTactical = 2, kModeCampaign = 3 };
extern int gMenuGameMode;
extern bool gMoviePlaying;

// Loaders: once per menu session.
void LoadMainWindow();
void HookupMainWindow(int32_t windowId);
void LoadHelpWindow();
void HookupHelpWindow(int32_t windowId);

// The main screen's buttons.
void InstantActionCB(int32_t id, int16_t event, C_Base* control);
void DogfightCB(int32_t id, int16_t event, C_Base* control);
void TrainingCB(int32_t id, int16_t event, C_Base* control);
void TacticalEngagementCB(int32_t id, int16_t event, C_Base* control);
void CampaignCB(int32_t id, int16_t event, C_Base* control);
void TacticalReferenceCB(int32_t id, int16_t event, C_Base* control);
void CommsCB(int32_t id, int16_t event, C_Base* control);
void SetupCB(int32_t id, int16_t event, C_Base* control);
void ExitCB(int32_t id, int16_t event, C_Base* control);
void ExitConfirmCB(int32_t id, int16_t event, C_Base* control);

// A screen exists when some window of the handler belongs to its group.
bool GroupHasWindows(int32_t group);

// Shared window routines.
void CloseWindowGroupCB(int32_t id, int16_t event, C_Base* control);
void CancelExitCB(int32_t id, int16_t event, C_Base* control);
void ClosePairedWindowGroupCB(int32_t id, int16_t event, C_Base* control);
void ShowControlGroupCB(int32_t id, int16_t event, C_Base* control);
// Toggles the control's window between its two sizes (its largest and its smallest).
void ToggleWindowSizeCB(int32_t id, int16_t event, C_Base* control);
void HelpSoundCB(int32_t id, int16_t event, C_Base* control);
void ChatWindowCB(int32_t id, int16_t event, C_Base* control);
void ShowCommsWindowCB(int32_t id, int16_t event, C_Base* control);
// The timer controls' routine: the action runs once every N ticks, N = user number 4.
void CountdownTimerCallback(C_Base* control);
// Closes the other 3D views unless the window given is showing already.
void CloseRenderWindows(int32_t windowId);
// Ends the game this machine is in: 1042 sent to the game window and waited for.
void LeaveCurrentGame();
void OpenGameWindows(int32_t group);
// Shows a movie in window 19300 with the music paused: 0 when the window or the movie is missing.
int PlayMovieInWindow(int32_t movieId);

#pragma once
// The window routines every screen shares: showing and closing window groups, the game buttons'
// reset, the controls that follow the network state, the countdown timers, the movie window.
// Callbacks act on a button's release (C_TYPE_LMOUSEUP) unless said otherwise. Main thread only.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// The game the main screen's buttons chose: 0 instant action, 1 dogfight, 2 training or tactical
// engagement, 3 campaign.
enum : int { kModeInstantAction = 0, kModeDogfight = 1, kModeTactical = 2, kModeCampaign = 3 };
extern int gMenuGameMode;
extern bool gMoviePlaying;

// A screen exists when some window of the handler belongs to its group.
bool GroupHasWindows(int32_t group);

// Whether a window of the group shows.
bool GroupShown(int32_t group);
// A screen left by its way back, with no other screen current and the main screen hidden, gives
// way to the main screen (group 100), which becomes the current one: no way out leaves the player
// before a picture that answers nothing.
void ShowMainScreenWhenLeft();

// Shared window routines; closing a group shows the main screen when it was the screen shown.
void CloseWindowGroupCB(int32_t id, int16_t event, C_Base* control);
void CancelExitCB(int32_t id, int16_t event, C_Base* control);
void ClosePairedWindowGroupCB(int32_t id, int16_t event, C_Base* control);
void ShowControlGroupCB(int32_t id, int16_t event, C_Base* control);
// Toggles the control's window between its two sizes (its largest and its smallest).
void ToggleWindowSizeCB(int32_t id, int16_t event, C_Base* control);
void HelpSoundCB(int32_t id, int16_t event, C_Base* control);
void ShowCommsWindowCB(int32_t id, int16_t event, C_Base* control);
// The timer controls' routine: the action runs once every N ticks, N = user number 4.
void CountdownTimerCallback(C_Base* control);
// Closes the other 3D views unless the window given is showing already.
void CloseRenderWindows(int32_t windowId);
void OpenGameWindows(int32_t group);
// Shows a movie in window 19300 with the music paused: 0 when the window or the movie is missing.
int PlayMovieInWindow(int32_t movieId);
void ResetGameWindows();
void UpdateCommsControls();

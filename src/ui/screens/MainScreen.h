#pragma once
// The main screen (window 5000, group 100) and the help screen; the window routines every screen
// shares are in WindowGroups.h. Every screen is a window group; a button carries the group it
// opens. Callbacks act on a button's release (C_TYPE_LMOUSEUP) unless said otherwise. Main thread
// only.
#include <cstdint>

#include "ui/screens/core/WindowGroups.h"
#include "ui/toolkit/C_Base.h"

class C_Window;

// Registers the main screen's buttons that the other screens carry (ScreenHooks.h); the menus'
// start does it before any screen loads.
void RegisterMainScreenHooks();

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

// Shared window routines.
void ChatWindowCB(int32_t id, int16_t event, C_Base* control);
// Ends the game this machine is in: 1042 sent to the game window and waited for.
void LeaveCurrentGame();

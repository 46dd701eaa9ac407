#pragma once
// The main screen's shared window routines as the award, common and theater windows reach them:
// closing a window group, showing a control's group, the message window by text IDs, leaving the
// current game, and the current window group. Each is one small function here, so the routines of
// the main screen can take their place without touching the windows that call them.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// On a release: hides the window group of the control and forgets it as the current group.
void MenuCloseWindowGroup(int32_t id, int16_t event, C_Base* control);
// On a release: shows the group of the control's window and brings its windows to the front.
void MenuShowControlGroup(int32_t id, int16_t event, C_Base* control);
// The message window with the title and text of the string table and an OK button that runs the
// callback; logged when no such window can be shown.
void MenuMessageWindow(int32_t titleId, int32_t textId, C_CallbackFunction callback);
// Leaves the game the local session takes part in.
void MenuLeaveCurrentGame();
// The window group the menus show now (0 none).
int32_t& MenuCurrentGroup();
// A callback that does nothing (controls that must not fall through to another routine).
void MenuNoActionCB(int32_t id, int16_t event, C_Base* control);

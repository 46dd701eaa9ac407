#pragma once
// The game window's procedure: the switchboard of the game flow. Every change between start-up,
// menus, loading or joining a game and entering or leaving the sim is a user message
// (GameFlowMessages.h) that some thread posts here; the work then runs on the main thread.
// Every other message goes to the menus' handler when the menus exist, else to the default.
#include <cstdint>

#include "platform/desktop/GameWindow.h"

intptr_t GameWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Saves the running game when it is hosted here; with the time flag the save's name carries the
// campaign day and clock time.
void AutoSaveCampaign(int gameType, bool withTime);
// Ends the running game: stops the sim loop (at most 2 s), ends the campaign, resets the menus.
void EndCurrentGame();
// Runs the network start that the command-line switches asked for.
void CommandLineNetworkStart();

#pragma once
// The menus' start and shut-down: what every menu screen shares (the toolkit's window handler,
// its lists of images, fonts, animations, sounds, strings, pop-up menus and movies, the script
// parser with its ID tables, the 25 cursors the program draws), the screens that are always
// loaded (main, help, logbook, comms), the menu music, the 1000 ms timer and the menus' own
// entity-library thread. Main thread only; the caller keeps the campaign thread suspended.
//
// Cost: a start reads every list, script and art file of the always-loaded screens once; the
// clean-up frees all of it, so the next start reads them again.
#include <cstdint>

#include "ui/screens/core/MenuState.h"

// What the menus' start and shut-down ask of the sim side, registered by the program; a step
// without a hook does nothing and reports what answers it as not built yet.
struct MenuSimHooks {
  void (*resetFireControlRecord)() = nullptr;  // the player's remembered master and sub mode: none
  void (*clearSimInput)() = nullptr;           // the sim's input state cleared on the way in
  bool (*missionResultsPending)() = nullptr;   // the mission evaluation holds unapplied results
  void (*postMissionEvaluation)() = nullptr;   // applies them
  void (*releaseOutTheWindow)() = nullptr;     // the out-the-window driver lets its renderer go
  void (*signalExitToTactile)() = nullptr;     // the tactile-feedback block told the program ends
  void (*freeRemoteViewpoints)() = nullptr;    // the other sessions' terrain viewpoints free their blocks
};
void SetMenuSimHooks(const MenuSimHooks& hooks);
const MenuSimHooks& GetMenuSimHooks();

// 0 when the menus run; 1 when a window runs on a desktop whose colour masks are not 15 or 16 bits.
int UI_Startup();
// The lists, the parser, its six ID tables, the fonts and the cursors (UI_Startup only).
void UI_SetupLists();
// Takes the menus down in order: threads before lists; the player options and logbook saved.
void UI_Cleanup();
// One update of the menus' entity-library thread (the 1000 ms timer tick).
void UpdateMenuVuThread();
// Without a display nothing shows that the menus run: the terminal says so, and how to end them.
void TellTheTerminalWhenHeadless();
// Whether the menus are up (a handler exists).
bool MenusRunning();

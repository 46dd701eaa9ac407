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

// Screens the menus load once per menu session: each loader loads its lists only while its
// counter is 0 and then counts it up; the clean-up sets every counter back to 0.
enum ScreenCounter : int {
  kMainScreenLoaded, kHelpScreenLoaded, kLogbookScreenLoaded, kCommonScreensLoaded, kInstantActionLoaded,
  kDogfightLoaded, kCampaignSelectionLoaded, kCampaignScreensLoaded, kTacticalReferenceLoaded, kSetupLoaded,
  kCommsLoaded, kTacticalEngagementLoaded, kPlannerLoaded, kTheaterLoaded, kTapeViewerLoaded, kFontToolLoaded,
  kScreenCounterCount,
};
extern int gScreenLoaded[kScreenCounterCount];

// The window groups of the screens (0 none). The current group and the campaign's sub-window
// group survive the clean-up, so the next start returns to the same screen.
enum : int32_t {
  kNoGroup = 0, kMainMenuGroup = 100, kInstantActionGroup = 1000, kDogfightGroup = 2000, kTacticalGroup = 3000,
  kTacticalGroupB = 3004, kCampaignGroup = 4000,
};
extern int32_t gCurrentWindowGroup;
extern int32_t gCampaignSubWindowGroup;
extern int32_t gTacticalSubWindowGroup;

// The cursors: IDs 1 to 25, 1 the arrow (the default), 19 the wait cursor.
inline constexpr int32_t kCursorCount = 25;
inline constexpr int32_t kArrowCursor = 1;
inline constexpr int32_t kWaitCursor = 19;
void ShowCursorID(int32_t id);

// Set by the login window once the active pilot's password was given in this run.
extern bool gPasswordEnteredThisRun;

// The login name: the system's user name, as the comms manager holds it.
extern char gLoginName[65];
// Copies the comms manager's user name into the login name (empty without a comms manager).
void CopyLoginName();

// The prefix the campaign's automatic saves put in front of their names (text 400).
extern char gAutoSavePrefix[64];

// What the menus' start and shut-down ask of the sim side, registered by the program; a step
// without a hook is skipped (the sim side not being there, as in the toolkit's tests).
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
// Whether the menus are up (a handler exists).
bool MenusRunning();

#pragma once
// The menus' state that every screen reads: which screens are loaded, the current window group,
// the cursors, the login name and the automatic saves' prefix. Main thread only.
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

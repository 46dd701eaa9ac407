#pragma once
// The set-up screen: window 70002 of "st_scf.lst", one window whose five pages (simulation,
// graphics, sound, controllers, key mapping) are clusters of its controls. The page buttons 70004,
// 70005, 70029, 70028 and 70215 carry the page's cluster in user number 0 and the clusters they
// hide in user numbers 1, 2, ... up to the first 0.
//
// Opening fills every control from the player's options; apply (70033) and OK (16027) read them
// back and write the player's options file, the display options and the key file; cancel (80001,
// 80004, 502) reloads the options from the file and so throws the changes away. The lists are
// loaded once for the program's life; later openings only refill the controls.
//
// Everything runs on the main thread inside the toolkit's callbacks, except the graphics
// preview's draw (the output thread, serialised by the lock "SetupCrit") and the pages' timer
// controls (the control thread).
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Window;
struct NamedCriticalSection;

inline constexpr int32_t kSetupWindowID = 70002;

// The page buttons, in page order: simulation, graphics, sound, controllers, key mapping.
inline constexpr int32_t kSetupPageButtons[] = {70004, 70005, 70029, 70028, 70215};
inline constexpr int kSetupPageCount = 5;

// What lives for the program between openings of the screen (whether the lists were loaded is
// gScreenLoaded[kSetupLoaded], cleared by the menus' clean-up).
struct SetupScreenState {
  bool keyReloadPending = false;   // the key file waits for window 70002
  int32_t pages[kSetupPageCount] = {};  // the pages' clusters, from the page buttons
  int32_t currentPage = 0;         // the cluster shown
};
SetupScreenState& SetupState();
// The lock of the preview: made on the first filling, kept for the program (null before).
NamedCriticalSection* SetupCrit();
void EnsureSetupCrit();

// The main screen's set-up button loads (first time) or refreshes the screen. LoadSetupScreen
// (ScreenLoaders.h) is this.
void LoadSetupWindows();
// 0 when the window does not exist.
int HookupSetupControls(int32_t windowId);
void SetupControlsFromOptions();
void SaveSetupOptions();
// CleanupSetupScreen is in ScreenLoaders.h.

// Shows the head-tracking toggle on the controllers page when a head tracker is there, else its
// explanation.
void ShowHeadTrackerControls(C_Window* window, bool controllersPage);

void SetupPageCB(int32_t id, int16_t event, C_Base* control);
void SetupApplyCB(int32_t id, int16_t event, C_Base* control);
void SetupOkCB(int32_t id, int16_t event, C_Base* control);
void SetupCancelCB(int32_t id, int16_t event, C_Base* control);
void SetupLogbookCB(int32_t id, int16_t event, C_Base* control);

// The program's version line shown in text 70220.
const char* SetupVersionText();

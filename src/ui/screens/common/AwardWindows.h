#pragma once
// The award windows shown on return to the campaign screen, and the common windows several
// screens share.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// Shows the court-martial window, or the medal window and then the promotion window, for the
// logbook's award flag word, and clears it.
void ShowAwardWindows();
// The sound of the award window shown last (0 at start), stopped when the window closes.
extern int32_t gAwardSoundID;
void ShowMedalWindow();
void ShowPromotionWindow();
void ShowCourtMartialWindow();
// The award windows' close buttons: hide the group, stop the award sounds, resume the radio
// voices; the medal window's then shows the promotion window.
void CloseAwardWindowCB(int32_t id, int16_t event, C_Base* control);
void CloseMedalWindowCB(int32_t id, int16_t event, C_Base* control);

// Loads the common lists (cmn_*.lst) and the common control set once per menu session (until
// FreeCommonScreens), hooking up each common window.
void LoadCommonScreens();
// Sets the callbacks of the common windows' controls: close buttons, the save windows, the group
// button, the package window's buttons.
void HookupCommonWindow(int32_t windowId);
// The package window's buttons (40076 add flight, 40078 delete flight, 40079 cancel, 40080
// accept) run the routines the package editing registers at the menus' start.
struct PackageWindowButtons {
  C_CallbackFunction addFlight = nullptr;
  C_CallbackFunction deleteFlight = nullptr;
  C_CallbackFunction cancelPackage = nullptr;
  C_CallbackFunction acceptPackage = nullptr;
};
void SetPackageWindowButtons(const PackageWindowButtons& buttons);
// The common control set parsed from art\common\uidcp.scf, null before LoadCommonScreens.
class C_Window;
C_Window* CommonControls();
// Frees what LoadCommonScreens loaded (the menus' clean-up).
void FreeCommonScreens();
// Skips leading white space and cuts trailing white space off in place; returns the first
// non-space character.
char* TrimWhitespace(char* text);
// A callback that does nothing: for controls that must not fall through to another routine.
void NoActionCB(int32_t id, int16_t event, C_Base* control);

#pragma once
// The award windows shown on return to the campaign screen, and the common windows several
// screens share.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// Shows the court-martial window, or the medal window and then the promotion window, for the
// logbook's award flag word, and clears it.
void ShowAwardWindows();
// Loads the common lists (cmn_*.lst) and the common control set once per menu session.
void LoadCommonScreens();
void HookupCommonWindow(int32_t windowId);
// Frees what LoadCommonScreens loaded (the menus' clean-up).
void FreeCommonScreens();
// Skips leading white space and cuts trailing white space off in place; returns the first
// non-space character.
char* TrimWhitespace(char* text);

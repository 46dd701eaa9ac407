/*
 * Holds the menus' shared globals, which start out zero, empty or false, and copies the login
 * name.
 */
#include "ui/screens/core/MenuState.h"

#include <cstdio>

#include "platform/desktop/InputState.h"
#include "vortlib/connection/UIComms.h"

int gScreenLoaded[kScreenCounterCount] = {};
int32_t gCurrentWindowGroup = kNoGroup;
int32_t gCampaignSubWindowGroup = kNoGroup;
int32_t gTacticalSubWindowGroup = kNoGroup;
char gAutoSavePrefix[64] = {};
char gLoginName[65] = {};

void CopyLoginName() {
  // snprintf cuts a longer name to 64 characters and keeps the terminator.
  std::snprintf(gLoginName, sizeof gLoginName, "%s", gCommsMgr != nullptr ? gCommsMgr->UserName().c_str() : "");
}

bool gPasswordEnteredThisRun = false;

void ShowCursorID(int32_t id) { platform::ShowMenuCursor(id); }

#include "sim/cockpit/RadioMenuManager.h"

#include "app/log/NotBuiltYet.h"

bool RadioMenuIsOpen() {
  NotBuiltYet("RadioMenuManager::IsOpen");
  return false;
}

void RadioMenuOpeningKey(int& key, int& modifiers) {
  NotBuiltYet("RadioMenuManager::OpeningKey");
  key = 0;
  modifiers = 0;
}

void RadioMenuClose() { NotBuiltYet("RadioMenuManager::Close"); }

#pragma once
// When a menu item is enabled: conditions 0 to 4 are the table's (called with the player's slot
// in his flight, the flight's size, the menu's extent, the evaluation mode and the target);
// entries 5 to 9 give false. Conditions 5 to 13 are decided by the menu (MenuManager).
#include "vu/base/VU_ID.h"

using MenuItemCondition = bool (*)(int slot, int flightSize, int extent, int mode, VU_ID target);
extern const MenuItemCondition ItemConditionTable[10];

// The player commands someone at the extent (condition 3).
bool CanCommandExtent(int slot, int flightSize, int extent, int mode, VU_ID target);

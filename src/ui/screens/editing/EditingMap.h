#pragma once
// What the editing windows do to the map they were opened from: rebuild its icons (the engagement
// editor's refresh, which the program registers; nothing before), and show a just-ordered unit's
// new route when the map shows that unit's route.
#include <cstdint>

class CampBaseClass;

namespace editing {

void SetMapIconsRefresh(void (*refresh)());
void RefreshEditingMapIcons();
using MapIconsRefresh = void (*)();
MapIconsRefresh CurrentMapIconsRefresh();

// Checks the item of the map's filter menu 86000 and applies it to the map as a click on it
// would (nothing without the menu or the item).
void ShowMapMenuItem(int32_t item);

// The campaign's notice of an ordered unit (SetUnitOrderedNotice). Only the menu thread touches
// the map: an order given on another thread shows at the map's next refresh.
void UnitOrderedOnMap(CampBaseClass* unit);

}  // namespace editing

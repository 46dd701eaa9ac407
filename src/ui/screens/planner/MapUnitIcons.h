#pragma once
// What the campaign and tactical engagement screens do with a unit's icon on the map: a click
// selects the unit (a flight becomes the planner's and the screens' current flight), a drag moves
// it and the waypoint it stands on along, a drop leaves it there, a double click sends a
// battalion without orders to where it stands. The icon's ID is the unit's campaign id. Menu
// thread.
#include <cstdint>

class C_Base;

class C_Map;

void MapUnitIconCB(int32_t campId, int16_t event, C_Base* icon);
// The map's unit icons answer through MapUnitIconCB and its route and altitude profile through
// WaypointCB (the lists the map holds now; called whenever the map is attached to a window).
void HookupPlannerMap(C_Map& map);

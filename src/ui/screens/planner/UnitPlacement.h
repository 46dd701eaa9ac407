#pragma once
// Units put back onto their routes for the campaign's current time: the tactical engagement
// editor's clock and the route edits of the campaign screens call these. A unit stands on the
// leg it flies or drives at that time, between the waypoint it left and the one it makes for,
// facing along the leg; cargo picked up or dropped off before that time is carried or stands
// where it was dropped. Menu thread; one pass over each unit's waypoints.
class UnitClass;
class WayPointClass;

// The first waypoint on the unit's own cell; *number gets its 1-based position (the route point's
// key). Null when none.
WayPointClass* FindWaypointAtUnit(UnitClass* unit, int* number = nullptr);
// The unit placed for the current campaign time.
void PlaceUnitAtTime(UnitClass* unit);
// Every unit of the campaign, then the map's victory condition icons follow their targets.
void PlaceAllUnitsAtTime();
// The engagement screen's move of its victory condition icons (none until it registers one).
void SetVictoryIconMover(void (*mover)());

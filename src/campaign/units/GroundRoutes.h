#pragma once
// What ground units plan with beyond their own cell: defensive positions near an objective and
// calls for support against an enemy. Until route planning and contact handling are built they do
// the least their callers need: the position is the cell asked about, no route
// is built (the unit heads for its destination directly) and a support unit keeps its place.
#include "vortlib/entities/GridCell.h"

class UnitClass;
class CampBaseClass;

// The cell near (x, y) toward the direction that offers a defender the most (cover only, or roads
// counted too).
void FindDefensivePosition(GridIndex x, GridIndex y, int direction, GridIndex* outX, GridIndex* outY, bool coverOnly);
// The requester asks for help against the enemy (GroundContact.cpp): one close air support request
// when a friendly CAS flight is near, and the nearest friendly artillery that reaches the enemy (a
// warship when no artillery can) is given the enemy as its target. 1 when help was asked for.
int CallForSupport(UnitClass* requester, CampBaseClass* enemy);
// Its choice: whether CAS was asked for (the request is made) and the unit to be sent the enemy.
struct SupportChoice {
  bool casAsked = false;
  UnitClass* helper = nullptr;
};
SupportChoice ChooseSupport(UnitClass* requester, CampBaseClass* enemy);
// The unit's route of waypoints to its destination: below 0 when it has none to give.
int BuildGroundWaypoints(UnitClass* unit);
// A support unit moves toward the unit it supports: below 1 when it has nowhere to go.
int MoveToSupportPosition(UnitClass* unit);

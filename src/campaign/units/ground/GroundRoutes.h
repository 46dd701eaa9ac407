#pragma once
// What ground units plan with beyond their own cell: the route of waypoints to a destination along
// the objective network (and the air missions the movement invites: close air support at the
// front, interdiction on the way, air interdiction ahead, airlift for airborne units), a friendly
// objective to fall back on, defensive positions near an objective, a support unit's firing
// position and calls for support against an enemy.
//
// Costs: a route is one objective-network search and one grid search; FindFriendlyObjective walks
// the objective links best first from the nearest friendly objective; the position searches look
// at a handful of cells.
//
// Threads: the campaign thread. Every search keeps its own state, so they may nest.
#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/GridCell.h"

class UnitClass;
class CampBaseClass;

// Waypoint actions of ground routes.
inline constexpr int kRouteActionEnemy = 40;     // to an objective of a team the unit may fight
inline constexpr int kRouteActionLeg = 41;       // any other leg; a unit at its destination
inline constexpr int kRouteActionAirborne = 42;  // a leg of an airborne unit
inline constexpr int kRouteActionFerry = 43;     // a leg from or to a ferry objective

// Mission types ground units ask for.
inline constexpr int kOnCallCASMission = 20, kBAIMission = 25, kAirCavMission = 32;

// The unit's waypoints to its destination, one per objective passed, with arrival times: 1 a
// route was made (or nothing was to be done), -1 no route could be found (the unit held or
// surrendered), 0 no start or end objective.
int BuildGroundWaypoints(UnitClass* unit);
// The action of the leg from one objective to the next along the link; *cost (when given) is
// replaced by the link's cost for the movement the leg is flown or shipped with.
int GetRouteLegAction(UnitClass* unit, CampBaseClass* from, CampBaseClass* to, int link, int team, float* cost);
// The nearest friendly objective through the links from the friendly objective nearest the unit
// (itself never) that lies off the front: kind 3 and above off all three lines, kind 2 off the
// first two, other kinds off the first; flag 0x200 asks for a secondary objective. Null for none,
// or when the nearest friendly objective is more than 20 cells away.
CampBaseClass* FindFriendlyObjective(UnitClass* unit, int kind, int flags);
// The cover a cell offers (roads count as little cover unless only the cover is asked for),
// scaled by its relief.
float GetCellCoverValue(GridIndex x, GridIndex y, bool coverOnly);
// The cell near (x, y) toward the direction (compass octant) that offers a defender the most;
// (x, y) itself when none offers anything or the direction is none.
void FindDefensivePosition(GridIndex x, GridIndex y, int direction, GridIndex* outX, GridIndex* outY, bool coverOnly);
// A support unit's firing position: a cell within its weapon range of the objective of its
// brigade's leading element, neither too far nor too close. 1 when chosen (the destination set),
// else 0 (or HoldOrSurrender's answer when it stands too close with nowhere to go back to).
int MoveToSupportPosition(UnitClass* unit);
// The teams hostile to the unit are asked for close air support (on call) or air interdiction
// against it at the cell and time, when the time lies in the mission's warning window.
void RequestOnCallCAS(UnitClass* unit, GridIndex x, GridIndex y, CampaignTime time);
void RequestBAI(UnitClass* unit, GridIndex x, GridIndex y, CampaignTime time);
// The unit's team is asked to fly it to its destination: once, until the reply names the carrier.
void RequestAirlift(UnitClass* unit);
// Hours along the objective network from the objective nearest (x, y) to the target for the unit
// under the orders: 0 without a start or target or when they are one, -1 for a unit that cannot
// move, "ObjGroundPathMaxCost" when no route is found within the search's limits.
float ObjectiveTravelTime(UnitClass* unit, int orders, GridIndex x, GridIndex y, CampBaseClass* target);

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

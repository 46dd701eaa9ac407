#pragma once
// Flight route building: the route a flight flies for its mission, from the take-off at its
// airbase through the package's assembly, an ingress around the air defences, the target part
// the mission's profile shapes, the egress to the rejoin point, to the landing; every waypoint's
// altitude and speed from the route profile (RouteProfile.h), the times from the route timing.
// The first flight of a package plans the shared legs, the others copy them.
//
// Costs: a route asks the threat grid along its legs every few cells and makes at most three grid
// path searches per avoided leg, each bounded by the AI input "AirPathMax".
#include "vu/base/VU_ID.h"

class FlightClass;
struct MissionRequestClass;

struct CampaignPlanningHooks;

// The flight's mission answers (route building, route timing), for the planning hooks' registrar.
void AddRouteBuildingHooks(CampaignPlanningHooks& hooks);

// Deletes every waypoint of the flight's route a diversion inserted (flag 0x200).
void RemoveDivertWaypoints(FlightClass* flight);
// A refuelling stop for a flight short of fuel at the waypoint nearest a tanker on station, on the
// way home first, on the way in too when that is not enough: 1 when planned or not needed, 0 when
// no tanker is near enough.
int AddTankerWaypoint(FlightClass* flight);
// What threatens the flight's route: bit 1 a point of it lies in reach of an enemy air defence,
// bit 2 one is seen by an enemy radar (legs sampled every 5 cells).
int RouteThreatCheck(FlightClass* flight);

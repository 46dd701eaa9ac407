#pragma once
// Flight route building: the route a flight flies for its mission, from the take-off at its
// airbase through the package's assembly, an ingress around the air defences, the target part
// the mission's profile shapes, the egress to the rejoin point, to the landing; every waypoint's
// altitude and speed from the route profile (RouteProfile.h), the times from the route timing.
// The first flight of a package plans the shared legs, the others copy them.
//
// Costs: a route asks the threat grid along its legs every few cells and makes at most three grid
// path searches per avoided leg, each bounded by the AI input "AirPathMax".
#include "vu/VU_ID.h"

class FlightClass;
struct MissionRequestClass;

// Makes the flight's mission answers (route building, route timing) the planning's from now on.
void RegisterRouteBuilding();

#pragma once
// Route building's own steps, shared by its files (RouteBuild.cpp the whole route, RouteTargets.cpp
// the target part, RouteLegs.cpp the ingress and egress, RouteThreats.cpp the threat sums and the
// ways around threats, RouteSupport.cpp tankers, alternates and diversions). One RouteBuild
// travels through one route's build and holds everything the steps share.
#include <cstdint>

#include "campaign/core/MissionData.h"
#include "campaign/planning/RouteProfile.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/base/MissionRequest.h"

class CampBaseClass;
class CampPath;
class FlightClass;
class UnitClass;
class WayPointClass;

namespace MissionFlagBit {
enum : uint32_t {
  noLegs = 0x40000,
  noBreakpoint = 0x80000,
  clearedCopies = 0x100000,
  rejoinRoute = 0x4000000,
};
}

struct RouteBuild {
  FlightClass* flight = nullptr;
  const MissionRequestClass* request = nullptr;
  const MissionDataEntry* mission = nullptr;  // never null while building
  UnitClass* package = nullptr;                // null for a flight on its own
  int team = 0;
  RouteProfile profile;
  WayPointClass* first = nullptr;  // the route's first waypoint
  GridIndex homeX = 0, homeY = 0;  // the airbase's cell

  uint32_t MissionFlags() const { return mission->Flags; }
  bool PlansForPackage() const;  // package position 0: plans the shared legs
  void FlightCell(GridIndex* x, GridIndex* y) const;
};

// A new waypoint at the cell, inserted after `after` (the route's first when after is null), given
// the profile unless told not to.
WayPointClass* AddRouteWaypoint(RouteBuild& build, WayPointClass* after, GridIndex x, GridIndex y, int feet,
                                uint8_t action, uint32_t flags, bool profiled = true);
// The registered answers of the campaign's planning hooks (CampaignPlanningHooks.h).
void BuildFlightDivertRoute(FlightClass* flight, MissionRequestClass* request);
void AddFlightSupportWaypoints(FlightClass* flight, MissionRequestClass* request);

// Deletes every waypoint after `point`.
void DeleteAfter(WayPointClass* point);
// The cell `cells` from (x, y) in the octant, diagonals shortened to 0.707 of it (rounded).
void OctantPoint(GridIndex x, GridIndex y, int octant, int cells, GridIndex* px, GridIndex* py);

// The target part, by the mission's target profile; the last waypoint of it (null on failure), and
// whether the egress needs a turn point.
WayPointClass* BuildTargetPart(RouteBuild& build, WayPointClass* last, bool* needsTurnPoint);
// A waypoint on the legs from `from` toward the route's waypoint `target`, the first sample within
// `distance` cells of the target (the leg's start when that lies within 2 cells of it); the target
// itself when no sample does.
WayPointClass* BreakpointToward(RouteBuild& build, WayPointClass* from, WayPointClass* target, int distance);

// The ingress from `last` to the package's breakpoint (or assembly point); null on failure.
WayPointClass* BuildIngress(RouteBuild& build, WayPointClass* last);
// The egress from `last` to the rejoin point; null on failure.
WayPointClass* BuildEgress(RouteBuild& build, WayPointClass* last);
// The point to turn to after the target waypoint, away from the threats; inserted after it.
WayPointClass* EgressTurnPoint(RouteBuild& build, WayPointClass* targetWaypoint);
// Copies of the package's shared leg after `last`; the last copy (last itself when none).
WayPointClass* CopyPackageLeg(RouteBuild& build, WayPointClass* last, const WayPointClass* leg);
// Where the package splits (assembles or rejoins): walking the route from start toward end, the
// last point of it clear of enemy ground, threats and hostiles, at least `minimum` cells from end.
WayPointClass* FindSplitPoint(RouteBuild& build, WayPointClass* start, WayPointClass* end, bool backward, int minimum);

// The threat met along the leg a-b at b's altitude band (a's when b keeps the previous altitude),
// sampled every 6 cells: mode 0 average, 1 sum, 2 highest.
int LegThreat(const WayPointClass& a, const WayPointClass& b, int team, int mode);
// The leg from `from` to `to` laid around the threats when it meets more than "MinAvoidThreat"
// (only by the package's planner); false when no way around reaches `to`.
bool AvoidThreats(RouteBuild& build, WayPointClass* from, WayPointClass* to);
// Up to three grid searches from `from` toward `to`, their paths laid as waypoints; true when the
// searches reached `to`.
bool PathAroundThreats(RouteBuild& build, WayPointClass* from, WayPointClass* to);
// A grid path's steps (12 cells each) laid out from (x, y) as waypoints after `last` where the
// direction settles into a new one; (x, y) moves to the path's end, the target's cell when within a
// step of it. The last waypoint placed (last itself when none).
WayPointClass* PathToWaypoints(RouteBuild& build, const CampPath& path, GridIndex* x, GridIndex* y, GridIndex tx,
                               GridIndex ty, WayPointClass* last);
// Removes the path points that neither turn enough nor save threat, from first to last.
void SmoothRoute(WayPointClass* first, const WayPointClass* last, int team);

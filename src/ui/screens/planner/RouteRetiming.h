#pragma once
// The planner's timing of an edited route: after the player moved a waypoint, changed a speed or
// fixed an arrival, the times or speeds of the legs around it are worked out again. Waypoints with
// the time lock keep their arrivals; legs with the speed lock keep their speeds; the other legs
// between two time locks share the time left at one speed, and outside the locks the route moves
// with the waypoint at its own leg speeds.
//
// Speeds are km/h, distances grid cells (WayPointClass::DistanceTo). The leg times, the one speed
// of a span and the walks at the legs' own speeds are the campaign's (RouteLegTime,
// RouteSpanSpeed, FollowRouteForward/Backward in RouteProfile.h), so a route the campaign timed and
// one the player retimed agree to the millisecond. Only the span between two locks is the
// planner's own: the player's speed locks keep their legs, the speeds are not held to the
// aircraft's limits, no holding waypoint waits, and locks that leave no time keep the speeds
// rather than stopping the flight. Time differences are taken in 64 bits, so a route across the
// 32-bit clock's wrap or a lock before its predecessor never divides by a wrapped value. One pass
// over the legs between the locks; menu thread.
#include <cstdint>

class WayPointClass;

// Waypoint flag bits the planner reads and sets.
namespace PlannerFlag {
enum : uint32_t {
  target = 0x1,
  pairFirst = 0x20,
  pairSecond = 0x40,
  departureBase = 0x80,
  arrivalBase = 0x100,
  actionBits = 0x7FF,
  exempt = 0x400,
  keepAltitude = 0x800,
  timeLock = 0x4000,
  speedLock = 0x8000,
};
}  // namespace PlannerFlag

// The leg speed of `to` from the previous waypoint `from`'s departure to its arrival.
void SetLegSpeedFromTimes(const WayPointClass& from, WayPointClass& to);

// The road after an edit of w: between w and a time-locked neighbour only the speed changes;
// otherwise the route is retimed around it (RetimeRoute).
void RecalcAroundWaypoint(WayPointClass* w);
// Lays the times or speeds of the legs from the nearest time lock before w (else the first
// waypoint) to the nearest after it (else the last). Between two locks the free legs share the
// time the speed-locked ones leave at one speed; when the locks leave no time (or less), the
// speeds stay, the legs are flown at them and the overrun shows on the leg into the later lock
// (problem 0x4 of GetWaypointProblems). With a lock only after w the route leads up to it; with
// none it follows from the earlier end.
void RetimeRoute(WayPointClass* w);

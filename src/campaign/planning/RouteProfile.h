#pragma once
// A flight route's profile and timing: the altitude, speed and en-route action of every waypoint
// the route builders make, from a small state machine of flight phases fed by altitudes and speeds
// worked out once per route (the mission data table, the aircraft's class data and the threat
// around the target); climbs and descents held to the configured gradient ("ClimbRatio"); and the
// arrival times and leg speeds laid along a finished route around the waypoint fixed to the time
// on target.
//
// The profile state travels with one route build (RouteProfile), so routes built at the same
// time (the planners, the mission screens, the editor) never share it. Costs: SetRouteProfile asks
// the threat grid at a handful of cells and walks the front line once; the per-waypoint steps are
// constant; SetRouteTimes and RecomputeWaypointSpeeds walk the route once.
//
// Waypoint flags the profile reads and sets (the route builders own their meaning): 0x1 target,
// 0x2 package split point, 0x4 breakpoint, 0x8 attack-run start, 0x10 post-target turn point,
// 0x20 orbit start, 0x80 take-off, 0x800 keeps the previous altitude, 0x2000 combat speed, 0x4000
// time-locked, 0x8000 cleared by timing. Actions: 1 take-off, 4 refuel, 7 landing.
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/GridCell.h"

class FlightClass;
class WayPointClass;
struct MissionRequestClass;

namespace RouteFlag {
enum : uint32_t {
  target = 0x1,
  split = 0x2,
  breakpoint = 0x4,
  attackRun = 0x8,
  turnPoint = 0x10,
  orbitStart = 0x20,
  orbitRepeat = 0x40,
  takeoff = 0x80,
  pickup = 0x100,
  divert = 0x200,
  keepAltitude = 0x800,
  combatSpeed = 0x2000,
  timeLocked = 0x4000,
  retimed = 0x8000,
  refuel = 0x10000,
};
}  // namespace RouteFlag

namespace RouteAction {
enum : uint8_t { takeoff = 1, assemble = 2, rejoin = 3, refuel = 4, pickup = 6, land = 7, hold = 8 };
}

// The flight phases of the profile, in route order.
namespace RoutePhase {
enum : int {
  takeoff = 0,
  outbound = 1,
  assembly = 2,
  refuel = 3,
  ingress = 4,
  breakpoint = 5,
  target = 6,
  turnPoint = 7,
  egress = 8,
  rejoin = 9,
  homebound = 10,
  landing = 11,
};
}

struct RouteProfile {
  int phase = RoutePhase::takeoff;
  int pendingPhase = -1;  // forced on the next waypoint; -1 none
  int currentAltitude = 0;  // feet, the last assigned
  int routeAltitude = 0, targetAltitude = 0, homeAltitude = 0;  // feet
  float cruiseSpeed = 0.0f, combatSpeed = 0.0f;  // km/h (a cell counts as a kilometre)
  int routeReach = 0;   // the mission's TargetDesc: how much of the route flies routeAction
  int routeAction = 0;  // the mission's RouteWP
  int profile = 0;      // 1 low, 2 high, else the mission's altitude
};

// The profile of the flight's route for the request: speeds, altitudes and the route action, with
// the phase at the start. A request with no mission row gives a profile at the aircraft's cruise.
void SetRouteProfile(RouteProfile& profile, FlightClass* flight, const MissionRequestClass& request);
// The altitude to fly at (x, y) between floor and ceiling (feet) that meets the least threat at the
// cell and 10 cells around it, the preferred altitude's band favoured; mode 0 averages, 1 sums,
// 2 takes the highest threat of the five cells.
int PickRouteAltitude(GridIndex x, GridIndex y, int team, int floor, int ceiling, int preferred, int mode);
// The next waypoint of a route in order: its phase, speed, en-route action and altitude (the climb
// limited, which may insert a waypoint before it). reset forgets a pending phase.
void UpdateWaypointProfile(RouteProfile& profile, WayPointClass* waypoint, bool reset);
// A path point inside a leg: the current phase's speed and route action at the current altitude,
// the climb only cut.
void ApplyPhaseProfile(const RouteProfile& profile, WayPointClass* waypoint);
// The current altitude back to the route's (20,000 ft while refuelling) before a path is laid.
void ResetRouteProfile(RouteProfile& profile);
// Holds the climb or descent from the previous waypoint to "ClimbRatio" of the distance (at least
// one cell's height): a waypoint on the previous one's cell first gets an intermediate waypoint
// half way up, the distance of the climb away in x; a steeper change is cut, rounded down to 100
// feet. Nothing without a previous waypoint or below 10 feet.
void LimitClimb(WayPointClass* waypoint);
// The same without the intermediate waypoint.
void CutClimb(WayPointClass* waypoint);

// What SetRouteTimes (CampaignPlanningHooks.h) does once route building is registered. Times the
// flight's finished route for the request: the reference waypoint (the first target
// waypoint, or by the request's context) arrives at the time on target, times and leg speeds are
// laid forward and backward from it, the take-off a minute earlier still. The route's slack in ms:
// negative (take-off minus now) when the take-off lies in the past, 0 when the take-off is not
// before the route's end, else the end minus the take-off (with request flag 0x1000 always that).
int64_t LayRouteTimes(FlightClass* flight, MissionRequestClass* request);
// The leg arithmetic every retiming of a route shares (this one, RecomputeWaypointSpeeds and the
// planner's RetimeRoute), so a route laid by the campaign and one edited by the player agree to
// the millisecond. A leg's flying time in ms: the cells (a cell counts as a kilometre) at the
// speed (km/h), rounded to the nearest ms; 0 for no distance or no speed.
int64_t RouteLegTime(float cells, float speed);
// The one speed (km/h) that flies the cells in the time (ms); 0 without time or distance.
float RouteSpanSpeed(double cells, int64_t time);
// The arrivals after `from` up to the route's end (or up to `until`, which keeps its own), each
// leg flown at its own speed from the previous waypoint's departure.
void FollowRouteForward(const WayPointClass* from, const WayPointClass* until = nullptr);
// The arrivals before `from` back to the route's start, each waypoint leading up to the next at
// the next one's leg speed, its own station time before it; never before the epoch.
void FollowRouteBackward(const WayPointClass* from);

// The speeds a recomputed leg may take (km/h); highest 0 sets no upper limit.
struct LegSpeedLimits {
  float lowest = 0.0f;
  float highest = 0.0f;
  float Clamp(float speed) const;
};
// After the waypoint's time changed: the legs between it and the time-locked waypoints (flag
// 0x4000) before and after it are flown at one speed each, so those keep their times; the
// waypoints between take the arrivals that speed gives (station times kept). Beyond the last
// (before the first) time-locked waypoint the route moves with it at its own leg speeds. A speed
// held up to the limits' lowest reaches the locked waypoint early: the last holding waypoint
// (action 8) between waits the spare time. One held down to their highest reaches it late; the
// locked waypoint keeps its time.
void RecomputeWaypointSpeeds(WayPointClass* waypoint, LegSpeedLimits limits = {});

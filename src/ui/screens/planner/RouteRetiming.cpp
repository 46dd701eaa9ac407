/*
 * Works out leg speeds and times again after a route edit. RecalcAroundWaypoint handles the legs
 * beside a time-locked waypoint and leaves the rest to RetimeRoute, which finds the span around a
 * waypoint and picks how to lay it. The waypoints are changed in place.
 */
#include "ui/screens/planner/RouteRetiming.h"

#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"

namespace {

bool TimeLocked(const WayPointClass& w) { return (w.GetWPFlags() & PlannerFlag::timeLock) != 0; }
bool SpeedLocked(const WayPointClass& w) { return (w.GetWPFlags() & PlannerFlag::speedLock) != 0; }
// Widened to 64 bits before any subtraction: an arrival at 1000 after a departure at 4000 gives
// -3000, not a huge unsigned number.
int64_t Arrival(const WayPointClass& w) { return static_cast<int64_t>(w.GetWPArrivalTime()); }
int64_t Departure(const WayPointClass& w) { return static_cast<int64_t>(w.GetWPDepartureTime()); }
float Distance(const WayPointClass& w) { return w.GetPrevWP() != nullptr ? w.DistanceTo(*w.GetPrevWP()) : 0.0f; }

// Starts at the predecessor, so a lock on w itself isn't seen. RecalcAroundWaypoint therefore
// passes an unlocked neighbour when it can, which makes w an end of the span.
WayPointClass* LockBefore(WayPointClass* w) {
  WayPointClass* a = w;
  for (WayPointClass* p = w->GetPrevWP(); p != nullptr; p = p->GetPrevWP()) {
    a = p;
    if (TimeLocked(*p)) break;
  }
  return a;
}

WayPointClass* LockAfter(WayPointClass* w) {
  WayPointClass* b = w;
  for (WayPointClass* n = w->GetNextWP(); n != nullptr; n = n->GetNextWP()) {
    b = n;
    if (TimeLocked(*n)) break;
  }
  return b;
}

// The free legs between the locks share the time the speed-locked ones and the stations leave at
// one speed; the waypoints between then follow from a. When no time is left the player's speeds
// stay and the overrun shows on the leg into b.
void ShareBetweenLocks(WayPointClass* a, WayPointClass* b) {
  int64_t lockedTime = 0;
  double freeDistance = 0.0;
  int64_t stations = 0;
  for (WayPointClass* w = a->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    if (SpeedLocked(*w)) {
      lockedTime += RouteLegTime(Distance(*w), w->GetWPSpeed());
    } else {
      freeDistance += Distance(*w);
    }
    // Leaves before b's station time is added, since the span ends at b's arrival.
    if (w == b) break;
    stations += w->GetWPStationTime();
  }
  // With 30 minutes from a's departure to b's arrival, 10 on speed-locked legs and 5 on station,
  // 15 remain for the free legs.
  const int64_t available = Arrival(*b) - lockedTime - Departure(*a) - stations;
  if (available > 0) {
    const float speed = RouteSpanSpeed(freeDistance, available);
    for (WayPointClass* w = a->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
      if (!SpeedLocked(*w)) w->SetWPSpeed(speed);
      if (w == b) break;
    }
  }
  FollowRouteForward(a, b);
}

}  // namespace

void SetLegSpeedFromTimes(const WayPointClass& from, WayPointClass& to) {
  to.SetWPSpeed(RouteSpanSpeed(to.DistanceTo(from), Arrival(to) - Departure(from)));
}

void RecalcAroundWaypoint(WayPointClass* w) {
  if (w == nullptr) return;
  if (TimeLocked(*w)) {
    if (WayPointClass* p = w->GetPrevWP(); p != nullptr) {
      if (TimeLocked(*p)) {
        SetLegSpeedFromTimes(*p, *w);
      } else {
        RetimeRoute(p);
      }
    }
    if (WayPointClass* n = w->GetNextWP(); n != nullptr) {
      if (TimeLocked(*n)) {
        SetLegSpeedFromTimes(*w, *n);
        return;
      }
      // The legs before w are done; going on from n lays the span that starts at w.
      w = n;
    }
  }
  RetimeRoute(w);
}

void RetimeRoute(WayPointClass* w) {
  if (w == nullptr) return;
  WayPointClass* a = LockBefore(w);
  WayPointClass* b = LockAfter(w);
  // Both ends are the same only for a route of one waypoint, which has no leg to time.
  if (a == b) return;
  if (TimeLocked(*a) && TimeLocked(*b)) {
    ShareBetweenLocks(a, b);
  } else if (TimeLocked(*b)) {
    FollowRouteBackward(b);
  } else {
    FollowRouteForward(a);
  }
}

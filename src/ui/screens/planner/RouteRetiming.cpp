#include "ui/screens/planner/RouteRetiming.h"

#include <cmath>

#include "campaign/map/WayPoint.h"

namespace {

constexpr double kMsPerHour = 3600000.0;

bool TimeLocked(const WayPointClass& w) { return (w.GetWPFlags() & PlannerFlag::timeLock) != 0; }
bool SpeedLocked(const WayPointClass& w) { return (w.GetWPFlags() & PlannerFlag::speedLock) != 0; }
int64_t Arrival(const WayPointClass& w) { return static_cast<int64_t>(w.GetWPArrivalTime()); }
int64_t Departure(const WayPointClass& w) { return static_cast<int64_t>(w.GetWPDepartureTime()); }
double Distance(const WayPointClass& w) { return w.GetPrevWP() != nullptr ? w.DistanceTo(*w.GetPrevWP()) : 0.0; }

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

// Arrivals from a's departure on at each leg's own speed (or the free speed), b keeping its own.
void LayForward(WayPointClass* a, WayPointClass* b, float freeSpeed, bool assignFree) {
  int64_t time = Departure(*a);
  for (WayPointClass* w = a->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    if (assignFree && !SpeedLocked(*w)) w->SetWPSpeed(freeSpeed);
    time += PlannerLegTime(Distance(*w), w->GetWPSpeed());
    if (w == b) break;
    w->SetArrival(static_cast<CampaignTime>(time));
    time = Departure(*w);
  }
}

void ShareBetweenLocks(WayPointClass* a, WayPointClass* b) {
  int64_t lockedTime = 0;
  double freeDistance = 0.0;
  for (WayPointClass* w = a->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    if (SpeedLocked(*w)) {
      lockedTime += PlannerLegTime(Distance(*w), w->GetWPSpeed());
    } else {
      freeDistance += Distance(*w);
    }
    if (w == b) break;
  }
  // The stations between the locks are part of the time the locks leave; each waypoint's station
  // time is added as the walk passes it, so the free legs share only the flying time.
  int64_t stations = 0;
  for (WayPointClass* w = a->GetNextWP(); w != nullptr && w != b; w = w->GetNextWP()) stations += w->GetWPStationTime();
  const int64_t available = Arrival(*b) - lockedTime - Departure(*a) - stations;
  if (available <= 0) {
    LayForward(a, b, 0.0f, false);
    return;
  }
  LayForward(a, b, PlannerLegSpeed(freeDistance, available), true);
}

void LeadUpTo(WayPointClass* a, WayPointClass* b) {
  for (WayPointClass* later = b; later != a && later->GetPrevWP() != nullptr; later = later->GetPrevWP()) {
    WayPointClass* r = later->GetPrevWP();
    const int64_t arrival = Arrival(*later) - PlannerLegTime(Distance(*later), later->GetWPSpeed()) - r->GetWPStationTime();
    r->SetArrival(static_cast<CampaignTime>(arrival));
  }
}

}  // namespace

int64_t PlannerLegTime(double distance, float speed) {
  if (speed <= 0.0f) return 0;
  return static_cast<int64_t>(std::rint(distance * kMsPerHour / static_cast<double>(speed)));
}

float PlannerLegSpeed(double distance, int64_t time) {
  if (time <= 0) return 0.0f;
  return static_cast<float>(distance * kMsPerHour / static_cast<double>(time));
}

void SetLegSpeedFromTimes(const WayPointClass& from, WayPointClass& to) {
  to.SetWPSpeed(PlannerLegSpeed(to.DistanceTo(from), Arrival(to) - Departure(from)));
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
      w = n;
    }
  }
  RetimeRoute(w);
}

void RetimeRoute(WayPointClass* w) {
  if (w == nullptr) return;
  WayPointClass* a = LockBefore(w);
  WayPointClass* b = LockAfter(w);
  if (a == b) return;
  if (TimeLocked(*a) && TimeLocked(*b)) {
    ShareBetweenLocks(a, b);
  } else if (TimeLocked(*b)) {
    LeadUpTo(a, b);
  } else {
    LayForward(a, nullptr, 0.0f, false);
  }
}

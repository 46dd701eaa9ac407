// Route timing: the times and leg speeds of a finished route around its reference waypoint, and
// the leg speeds around time-locked waypoints after a time changed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "campaign/core/MissionData.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RoutePackageLinks.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/messages/base/MissionRequest.h"

namespace {

constexpr CampaignTime kTakeoffMargin = 60000;
constexpr uint32_t kRawSlackFlag = 0x1000;
constexpr uint8_t kFac = 19;
// The flags a route builder gives a plain post-target point; the profile's speed and lock bits
// come on top.
constexpr uint32_t kProfileBits = RouteFlag::combatSpeed | RouteFlag::timeLocked;

// Either mark is enough, so a waypoint with another action still counts as a take-off when it has
// the flag.
bool IsTakeoff(const WayPointClass& waypoint) {
  return waypoint.GetWPAction() == RouteAction::takeoff || (waypoint.GetWPFlags() & RouteFlag::takeoff) != 0;
}

// The route's speeds: the leg speed that meets a time, held between half the cruise speed and the
// maximum speed.
struct LegSpeeds {
  float cruise = 0.0f, maximum = 0.0f;
  // The upper bound is raised to half the cruise speed when the maximum lies below it, since
  // std::clamp needs its bounds in order.
  float Clamp(float speed) const { return std::clamp(speed, cruise / 2.0f, std::max(maximum, cruise / 2.0f)); }
  // The leg's own speed, or cruise when it has none.
  float Own(const WayPointClass& waypoint) const { return waypoint.GetWPSpeed() > 0.0f ? waypoint.GetWPSpeed() : cruise; }
};

// Picks the waypoint whose time is fixed first; the rest of the route is timed outward from it.
// atTimeOnTarget tells the caller whether to give it the request's time on target or to leave the
// time it has.
WayPointClass* FindReference(WayPointClass* first, const MissionRequestClass& request, bool* atTimeOnTarget) {
  *atTimeOnTarget = true;
  if (request.context == 10 || request.context == 11) return first;
  // Without a combatSpeed waypoint this context goes on to the common search below.
  if (request.context == 12) {
    for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
      if ((w->GetWPFlags() & RouteFlag::combatSpeed) != 0) return w;
    }
  }
  for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    const uint32_t flags = w->GetWPFlags();
    // Whichever comes first in the route is taken. A turn point found before any target keeps its
    // own time, as the flag then becomes false.
    if ((flags & (RouteFlag::target | RouteFlag::turnPoint)) != 0) {
      *atTimeOnTarget = (flags & RouteFlag::target) != 0;
      return w;
    }
  }
  // A route without a target waypoint keeps the first waypoint's time when it has one.
  *atTimeOnTarget = first->GetWPArrivalTime() == 0;
  return first;
}

// Clamped into the map, set times moved by the separation, locks set.
void PrepareWaypoints(WayPointClass* first, int32_t separationMs) {
  for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    if (GridWidth() > 0 && GridHeight() > 0) {
      w->SetWPLocation(std::clamp<GridIndex>(w->GetWPX(), 0, static_cast<GridIndex>(GridWidth() - 1)),
                       std::clamp<GridIndex>(w->GetWPY(), 0, static_cast<GridIndex>(GridHeight() - 1)));
    }
    // An arrival of 0 means not set, so it isn't moved; the separation would make it look like a
    // set time.
    if (w->GetWPArrivalTime() != 0) w->SetArrival(w->GetWPArrivalTime() + static_cast<CampaignTime>(separationMs));
    w->UnSetWPFlag(RouteFlag::retimed);
    // These locks are what RecomputeWaypointSpeeds later looks for as the fixed ends of its spans.
    if (IsTakeoff(*w) || (w->GetWPFlags() & (RouteFlag::target | RouteFlag::split)) != 0) {
      w->SetWPFlag(RouteFlag::timeLocked);
    }
  }
}

// Each arrival is the departure before it plus the leg's time, so the walk has to run from the
// reference outward. A set time only shapes the leg's speed and is then replaced by the arrival
// that speed gives.
void TimeForward(WayPointClass* reference, const LegSpeeds& speeds, UnitClass* package) {
  for (WayPointClass* w = reference->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    const WayPointClass& prev = *w->GetPrevWP();
    const float cells = w->DistanceTo(prev);
    const CampaignTime leave = prev.GetWPDepartureTime();
    float speed = speeds.Own(*w);
    if (w->GetWPArrivalTime() != 0) {
      if (w->GetWPArrivalTime() < leave) {
        // The set time is already past when the leg begins, so the leg is flown as fast as
        // possible.
        speed = speeds.maximum;
      } else if (w->GetWPArrivalTime() > leave) {
        // Cells per hour from milliseconds. 50 cells in 600000 ms need 300; given 1800000 ms they
        // need 100, which a cruise speed of 400 raises to 200, so the flight arrives before the
        // set time.
        speed = speeds.Clamp(static_cast<float>(cells * 3600000.0 / (w->GetWPArrivalTime() - leave)));
      }
      w->SetWPSpeed(speed);
    }
    w->SetArrival(leave + static_cast<CampaignTime>(RouteLegTime(cells, speed)));
    // With the speed and lock bits masked out, only a plain turn point matches. The first one
    // timed gives the package its reference time, and a time other than 0 isn't overwritten.
    if (package != nullptr && (w->GetWPFlags() & ~kProfileBits) == RouteFlag::turnPoint &&
        GetPackageReferenceTime(package) == 0) {
      SetPackageReferenceTime(package, w->GetWPArrivalTime());
    }
  }
}

// Backward from the reference; the take-off's arrival (which may lie before the campaign's epoch,
// then held at 0) is returned unclamped.
int64_t TimeBackward(WayPointClass* reference, const LegSpeeds& speeds, bool keepSetTimes) {
  // Kept in 64 bits with a sign so that it can drop below 0. The waypoints store 0 then, but the
  // walk goes on from the true value, and the returned take-off tells how early it would have to
  // be.
  int64_t nextArrival = reference->GetWPArrivalTime();
  int64_t takeoff = nextArrival;
  for (WayPointClass* w = reference->GetPrevWP(); w != nullptr; w = w->GetPrevWP()) {
    WayPointClass& next = *w->GetNextWP();
    const float cells = w->DistanceTo(next);
    // A waypoint's speed belongs to the leg that leads to it, so the leg from w to next takes the
    // speed of next.
    float speed = speeds.Own(next);
    if (keepSetTimes && w->GetWPArrivalTime() != 0) {
      const int64_t leave = w->GetWPDepartureTime();
      if (leave > nextArrival) {
        speed = speeds.maximum;
      } else if (leave < nextArrival) {
        speed = speeds.Clamp(static_cast<float>(cells * 3600000.0 / static_cast<double>(nextArrival - leave)));
      }
      next.SetWPSpeed(speed);
    }
    int64_t arrival = nextArrival - RouteLegTime(cells, speed) - w->GetWPStationTime();
    // A route that begins with a take-off starts one minute earlier than its first leg needs.
    if (w->GetPrevWP() == nullptr && IsTakeoff(*w)) arrival -= kTakeoffMargin;
    w->SetArrival(static_cast<CampaignTime>(std::max<int64_t>(arrival, 0)));
    nextArrival = arrival;
    takeoff = arrival;
  }
  return takeoff;
}

}  // namespace

// Times the whole route and returns its slack in milliseconds: from take-off to the last departure
// when the take-off is still ahead, or a negative value for how late it already is. A missing
// flight, request or route gives 0.
int64_t LayRouteTimes(FlightClass* flight, MissionRequestClass* request) {
  if (flight == nullptr || request == nullptr) return 0;
  WayPointClass* first = flight->GetFirstUnitWP();
  if (first == nullptr) return 0;
  const MissionDataEntry* mission = GetMissionData(request->mission);
  bool atTimeOnTarget = true;
  WayPointClass* reference = FindReference(first, *request, &atTimeOnTarget);
  // Set before PrepareWaypoints, so that the separation moves the time on target along with the
  // other set times. Separation is in seconds and is turned into milliseconds there.
  if (atTimeOnTarget) reference->SetArrival(request->timeOnTarget);
  PrepareWaypoints(first, mission != nullptr ? mission->Separation * 1000 : 0);

  const LegSpeeds speeds{static_cast<float>(flight->GetCruiseSpeed()), static_cast<float>(flight->GetMaxSpeed())};
  TimeForward(reference, speeds, flight->FindPackage());
  // Legs before the reference are timed back from it. For kFac the set times on that side are
  // ignored.
  const int64_t takeoff =
      reference == first ? first->GetWPArrivalTime() : TimeBackward(reference, speeds, request->mission != kFac);

  const WayPointClass* last = first;
  while (last->GetNextWP() != nullptr) last = last->GetNextWP();
  const int64_t end = last->GetWPDepartureTime();
  // This flag asks for the plain span, so the checks against the current time are skipped.
  if ((request->flags & kRawSlackFlag) != 0) return end - takeoff;
  const int64_t now = GetCampaignTime();
  // With the time at 1000000 and a take-off at 700000 the result is -300000.
  if (takeoff < now) return takeoff - now;
  if (takeoff >= end) return 0;
  return end - takeoff;
}

namespace {

bool IsLocked(const WayPointClass& waypoint) { return (waypoint.GetWPFlags() & RouteFlag::timeLocked) != 0; }

// The legs from a's departure to b's arrival flown at one speed, held to the limits: the waypoints
// between take the arrivals it gives, and a holding waypoint among them waits what is left. A span
// with no time left gives its waypoints a's departure and no speed.
void SpreadLegs(const WayPointClass* a, WayPointClass* b, const LegSpeedLimits& limits) {
  // a must come before b in the same route. Only a's departure and b's arrival are fixed; b's
  // station time isn't part of the span.
  double cells = 0.0;
  int64_t stations = 0;
  for (const WayPointClass* w = a->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    cells += w->DistanceTo(*w->GetPrevWP());
    if (w == b) break;
    stations += w->GetWPStationTime();
  }
  // Time on station isn't flying time. With 25 minutes between a and b and a stay of 5, 100 cells
  // are flown in 20 minutes, at speed 300.
  const int64_t time = static_cast<int64_t>(b->GetWPArrivalTime()) - a->GetWPDepartureTime() - stations;
  float speed = RouteSpanSpeed(cells, time);
  // A speed of 0 marks a span without time and must stay 0, so the lower limit isn't applied to
  // it.
  if (speed > 0.0f) speed = limits.Clamp(speed);
  CampaignTime t = a->GetWPDepartureTime();
  WayPointClass* hold = nullptr;
  for (WayPointClass* w = a->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    w->SetWPSpeed(speed);
    // b takes the speed of its leg but keeps its arrival.
    if (w == b) break;
    if (speed > 0.0f) t += static_cast<CampaignTime>(RouteLegTime(w->DistanceTo(*w->GetPrevWP()), speed));
    w->SetArrival(t);
    t = w->GetWPDepartureTime();
    // With several holding waypoints the last one takes the wait.
    if (w->GetWPAction() == RouteAction::hold) hold = w;
  }
  if (hold == nullptr || speed <= 0.0f) return;
  // Time is left over when the lower limit raised the speed. Take two legs of 50 cells with an
  // hour to fill and a lowest speed of 200: the flight would arrive after 30 minutes, so a hold
  // midway leaves at 45 instead of 15 and b is met on time.
  const int64_t spare = static_cast<int64_t>(b->GetWPArrivalTime()) - static_cast<int64_t>(t) -
                        RouteLegTime(b->DistanceTo(*b->GetPrevWP()), speed);
  if (spare <= 0) return;
  hold->SetWPDepartTime(hold->GetWPDepartureTime() + static_cast<CampaignTime>(spare));
  // The waypoints behind the hold were timed from its old departure and have to move with it.
  for (WayPointClass* w = hold->GetNextWP(); w != b; w = w->GetNextWP()) {
    w->SetArrival(w->GetPrevWP()->GetWPDepartureTime() + static_cast<CampaignTime>(RouteLegTime(w->DistanceTo(*w->GetPrevWP()), speed)));
  }
}

}  // namespace

// Never negative, so a leg can't put an arrival before the departure it starts from.
int64_t RouteLegTime(float cells, float speed) {
  const int32_t time = TimeToArrive(cells, speed);
  return time > 0 ? time : 0;
}

// Cells per hour, with 3600000 ms to the hour: 60 cells in 720000 ms give 300. A span without time
// or length gives 0, which SpreadLegs treats as no speed.
float RouteSpanSpeed(double cells, int64_t time) {
  return time > 0 && cells > 0.0 ? static_cast<float>(cells * 3600000.0 / static_cast<double>(time)) : 0.0f;
}

// Keeps the speeds and moves the times. The waypoint `until` is left untouched, and null runs to
// the end of the route.
void FollowRouteForward(const WayPointClass* from, const WayPointClass* until) {
  for (WayPointClass* w = from->GetNextWP(); w != nullptr && w != until; w = w->GetNextWP()) {
    const WayPointClass& prev = *w->GetPrevWP();
    w->SetArrival(prev.GetWPDepartureTime() + static_cast<CampaignTime>(RouteLegTime(w->DistanceTo(prev), w->GetWPSpeed())));
  }
}

void FollowRouteBackward(const WayPointClass* from) {
  for (WayPointClass* w = from->GetPrevWP(); w != nullptr; w = w->GetPrevWP()) {
    const WayPointClass& next = *w->GetNextWP();
    const int64_t arrival = static_cast<int64_t>(next.GetWPArrivalTime()) -
                            RouteLegTime(next.DistanceTo(*w), next.GetWPSpeed()) - w->GetWPStationTime();
    // The next step reads this stored value, so once it is held at 0 the waypoints before it are
    // held there too.
    w->SetArrival(static_cast<CampaignTime>(std::max<int64_t>(arrival, 0)));
  }
}

float LegSpeedLimits::Clamp(float speed) const {
  speed = std::max(speed, lowest);
  // A highest of 0 or less means no upper limit. If the limits cross, the lowest wins: 200 and 150
  // give 200.
  return highest > 0.0f ? std::min(speed, std::max(highest, lowest)) : speed;
}

// Call this after the waypoint's time has changed: that time is taken as fixed and the legs on
// either side are fitted to it, up to the nearest locked waypoint each way. Waypoints past those
// locks aren't touched.
void RecomputeWaypointSpeeds(WayPointClass* waypoint, LegSpeedLimits limits) {
  if (waypoint == nullptr) return;
  WayPointClass* before = waypoint->GetPrevWP();
  while (before != nullptr && !IsLocked(*before)) before = before->GetPrevWP();
  if (before != nullptr) {
    SpreadLegs(before, waypoint, limits);
  } else {
    // With no lock in front nothing limits the start, so the earlier waypoints keep their speeds
    // and shift in time.
    FollowRouteBackward(waypoint);
  }
  WayPointClass* after = waypoint->GetNextWP();
  while (after != nullptr && !IsLocked(*after)) after = after->GetNextWP();
  if (after != nullptr) {
    SpreadLegs(waypoint, after, limits);
  } else {
    // With no lock behind, the rest of the route likewise shifts at the speeds it has.
    FollowRouteForward(waypoint);
  }
}

// Copying and timing whole routes.
#include <algorithm>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"

namespace {

// A leg that cannot be timed (no speed) takes no time rather than running the clock back.
CampaignTime LegTime(GridIndex x1, GridIndex y1, const WayPointClass& to, float speed) {
  const int32_t time = TimeToArrive(GridDistance(x1, y1, to.GetWPX(), to.GetWPY()), speed);
  return time > 0 ? static_cast<CampaignTime>(time) : 0;
}

// A waypoint kept relative keeps only its station time.
void MakeRelative(WayPointClass* waypoint, int flags) {
  if ((waypoint->GetWPFlags() & WPFlag::relativeTimes) == 0 || (flags & WPTiming::keepRelative) != 0) return;
  // The departure is rewritten first because the station time is worked out from the arrival,
  // which the next line clears. An arrival of 5000 and a departure of 8000 become 0 and 3000.
  waypoint->SetWPDepartTime(waypoint->GetWPStationTime());
  waypoint->SetWPArrive(0);
}

int TimingFlags(const WayPointClass* first, int flags) {
  // When the first waypoint is itself relative, keepRelative is added for the whole route, so
  // MakeRelative leaves every waypoint's times alone.
  return (first->GetWPFlags() & WPFlag::relativeTimes) != 0 ? flags | WPTiming::keepRelative : flags;
}

// The new arrival; the departure rises to it or moves with it.
void MoveArrival(WayPointClass* waypoint, CampaignTime arrival, int flags) {
  if ((flags & WPTiming::keepDepartures) != 0) {
    waypoint->SetWPArrive(arrival);
    // A departure of 9000 stays for an arrival of 7000, leaving 2000 on station; an arrival of
    // 10000 pushes it to 10000, with no station time left.
    if (waypoint->GetWPDepartureTime() < arrival) waypoint->SetWPDepartTime(arrival);
  } else {
    waypoint->SetArrival(arrival);
  }
}

}  // namespace

// The caller owns the returned chain. The stop is matched by address, so a stop that is not in the
// chain copies everything, and a stop equal to first gives null.
WayPointClass* CopyRouteUntil(const WayPointClass* first, const WayPointClass* stop) {
  WayPointClass* head = nullptr;
  WayPointClass* tail = nullptr;
  for (const WayPointClass* source = first; source != nullptr && source != stop; source = source->GetNextWP()) {
    auto* copy = new WayPointClass;
    copy->CloneWP(*source);
    if (tail == nullptr) {
      head = copy;
    } else {
      tail->InsertAfter(copy);
    }
    tail = copy;
  }
  return head;
}

WayPointClass* CopyRoute(const WayPointClass* first) { return CopyRouteUntil(first, nullptr); }

CampaignTime SetWPTimes(WayPointClass* first, CampaignTime start, float speed, int flags) {
  if (first == nullptr) return 0;
  flags = TimingFlags(first, flags);
  CampaignTime t = start;
  // The first leg is measured from the waypoint's own cell, so it covers no distance;
  // SetWPTimesFrom adds the way there itself.
  GridIndex px = first->GetWPX(), py = first->GetWPY();
  for (WayPointClass* waypoint = first; waypoint != nullptr; waypoint = waypoint->GetNextWP()) {
    t += LegTime(px, py, *waypoint, speed);
    MoveArrival(waypoint, t, flags);
    // The clock takes the departure before MakeRelative can reduce it to a station time. From
    // 1000, a leg of 5000 and a station time of 2000 put the clock at 8000.
    t = waypoint->GetWPDepartureTime();
    MakeRelative(waypoint, flags);
    px = waypoint->GetWPX();
    py = waypoint->GetWPY();
  }
  return t - start;
}

int32_t ShiftWPTimes(WayPointClass* first, int32_t delta, int flags) {
  if (first == nullptr) return 0;
  flags = TimingFlags(first, flags);
  // Read before the loop, which moves this arrival.
  const CampaignTime before = first->GetWPArrivalTime();
  CampaignTime latest = 0;
  for (WayPointClass* waypoint = first; waypoint != nullptr; waypoint = waypoint->GetNextWP()) {
    MoveArrival(waypoint, waypoint->GetWPArrivalTime() + static_cast<CampaignTime>(delta), flags);
    // The real departure counts, as the route's clock does in SetWPTimes.
    if ((waypoint->GetWPFlags() & WPFlag::reportDeparture) != 0)
      latest = std::max(latest, waypoint->GetWPDepartureTime());
    MakeRelative(waypoint, flags);
  }
  // With a first arrival of 1000, a latest departure of 9000 and a delta of 500, this is 9500 -
  // 500 - 1000 = 8000.
  return static_cast<int32_t>(latest - static_cast<CampaignTime>(delta) - before);
}

CampaignTime SetWPTimesFrom(WayPointClass* first, GridIndex x, GridIndex y, float speed, int flags) {
  if (first == nullptr) return 0;
  const CampaignTime t = LegTime(x, y, *first, speed);
  // SetWPTimes counts from the start it is given, so the travel time goes into both the start and
  // the result.
  return t + SetWPTimes(first, GetCampaignTime() + t, speed, flags);
}

void SetLegSpeed(WayPointClass* waypoint) {
  const WayPointClass* prev = waypoint->GetPrevWP();
  float speed = 0.0f;
  // Equal times would divide by zero below.
  if (prev != nullptr && waypoint->GetWPArrivalTime() != prev->GetWPDepartureTime()) {
    const float cells = waypoint->DistanceTo(*prev);
    // Signed: an arrival before the previous departure is a negative leg, never a wrapped one.
    const auto time = static_cast<int32_t>(waypoint->GetWPArrivalTime() - prev->GetWPDepartureTime());
    speed = static_cast<float>(cells * 3600000.0 / time);
  }
  waypoint->SetWPSpeed(speed);
}

float AdjustForMEA(float north, float east, float z) {
  // Up is negative, so subtracting raises the position: z -1000 over an MEA of 500 gives -1500.
  return z < 0.0f ? z - TerrainMEA(north, east) : z;
}

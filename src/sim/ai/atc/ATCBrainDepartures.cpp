// The departure order: take-off times and slots, who has the runway next, how many are ahead,
// and the separation a departure keeps from landing traffic.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassData.h"
#include "campaign/units/base/Unit.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr VU_TIME kDepartureStep = 15000;
constexpr float kFiftyKnots = 84.3918f;
constexpr float kStandingStill = 5.0f;
constexpr float kStopped = 1.0f;
constexpr float kHalfNm = 3038.1055f;
constexpr float kTenNm = 60762.11f;
constexpr float kTouching = 1.0f;

// Signed difference a - b of two readings of the millisecond clock.
int64_t Since(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b); }
VU_TIME Later(VU_TIME a, VU_TIME b) { return Since(a, b) >= 0 ? a : b; }

bool Departing(ATCStatus s) { return s > AtcStatus::lCrashed; }
bool InDepartureOrder(ATCStatus s) { return s >= AtcStatus::tReqTaxi && s <= AtcStatus::tTakeRunway; }

float Speed(VU_ID id) {
  const VortanEntity* plane = FindTraffic(id);
  return plane != nullptr ? plane->GetSpeed() : 0.0f;
}

float DistanceBetween(const VuEntity* a, const VuEntity* b) {
  return static_cast<float>(std::hypot(a->XPos() - b->XPos(), a->YPos() - b->YPos()));
}

// The entry among those picked that a status-0 entry (a flight's reservation) comes before.
const ATCQueueEntry* ReservationFirst(const ATCQueueEntry* head, const ATCQueueEntry* chosen) {
  for (const ATCQueueEntry* e = head; e != nullptr && e != chosen; e = e->next) {
    if (e->status == AtcStatus::noATC) return e;
  }
  return chosen;
}

}  // namespace

bool ATCBrain::FlightWaypointTime(const CampBaseClass* flight, VU_TIME* time) {
  const auto* unit = dynamic_cast<const UnitClass*>(flight);
  const WayPointClass* waypoint = unit != nullptr ? unit->GetCurrentUnitWP() : nullptr;
  if (waypoint == nullptr) return false;
  *time = waypoint->GetWPArrivalTime();
  return true;
}

bool ATCBrain::IsFast(const VuEntity* aircraft) {
  const VuEntityType* type = aircraft != nullptr ? aircraft->EntityType() : nullptr;
  const int subtype = type != nullptr ? type->classInfo[VU_STYPE] : 0;
  return subtype == 2 || subtype == 5 || subtype == 6 || subtype == 7;
}

VU_TIME ATCBrain::NextTakeoffTime(const CampBaseClass* flight, int runway) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const VU_TIME now = Now();
  const ATCQueueEntry* head = runway >= 0 && runway < runwayCount_ ? queues_[static_cast<size_t>(runway)] : nullptr;
  VU_TIME t = 0;
  if (flight == nullptr || !FlightWaypointTime(flight, &t)) {
    const ATCQueueEntry* last = head;
    while (last != nullptr && last->next != nullptr) last = last->next;
    return last == nullptr ? now : last->runwayTime + kDepartureStep;
  }
  std::vector<VU_TIME> times;
  for (const ATCQueueEntry* e = head; e != nullptr; e = e->next) times.push_back(e->runwayTime);
  return TakeoffTimeAmong(times, Later(t, now), static_cast<VU_TIME>(flight->CountVehicles() + 1) * kDepartureStep);
}

bool ATCBrain::ReserveTakeoff(const CampBaseClass* flight) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (flight == nullptr) return false;
  ATCQueueEntry* entry = FindQueueEntry(flight->Id());
  if (entry == nullptr) {
    const int end = FindTakeoffRunway(true);
    if (end == 0) return false;
    entry = AddToQueue(flight->Id(), AtcStatus::noATC, end, NextTakeoffTime(flight, RunwayIndexOf(end)));
    if (entry == nullptr) return false;
  }
  // Asked again as the flight deaggregates, the reservation follows the time left.
  const auto* unit = dynamic_cast<const UnitClass*>(flight);
  if (entry->status == AtcStatus::noATC && unit != nullptr) {
    entry->taxiPoint = std::max(unit->FindTakeoffPoint(airbase_, true), 0);
  }
  return true;
}

int ATCBrain::TakeoffStartPoint(const CampBaseClass* flight, int steps, bool deaggregating) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const ATCQueueEntry* entry = flight != nullptr && deaggregating ? FindQueueEntry(flight->Id()) : nullptr;
  const int end = entry != nullptr && entry->runwayEnd != 0 ? entry->runwayEnd : FindTakeoffRunway(true);
  if (end == 0) return -2;
  int start = GetPointHeaderFirstPoint(end);
  if (GetPointType(GetNextPoint(start, 0)) == PointType::takeoff) start = GetNextPoint(start, 0);
  int taxiPoints = 0;
  for (int p = start, n = 0; p != 0 && n < kMaxPointSteps; p = GetNextPoint(p, 0), ++n) {
    if (GetPointType(p) == PointType::taxi) ++taxiPoints;
  }
  if (taxiPoints < steps) {
    if (!deaggregating) return 0;
    steps = taxiPoints;
  }
  int point = start;
  for (int i = 0; i < steps; ++i) {
    const int next = GetNextStopPoint(point, 0);
    if (next == 0) break;
    if (GetPointType(next) == PointType::criticalTaxi) return 0;
    point = next;
  }
  return point;
}

VU_TIME ATCBrain::TakeoffTimeAmong(const std::vector<VU_TIME>& times, VU_TIME t, VU_TIME span) {
  const auto n = static_cast<int64_t>(span);
  size_t i = 0;
  for (; i < times.size(); ++i) {
    if (Since(t, times[i]) < 0 && Since(times[i], t) >= n) break;
    t = Later(t, times[i] + kDepartureStep);
  }
  if (i == 0) return t;
  for (size_t r = i - 1; r < times.size(); ++r) {
    t = Later(t, times[r] + kDepartureStep);
    if (r + 1 == times.size() || (Since(times[r + 1], t) >= n && Since(t, times[r]) >= n)) break;
  }
  return t;
}

VU_TIME ATCBrain::NextTakeoffSlot(int runway, VU_TIME earliest, VU_TIME spacing) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return earliest;
  VU_TIME a = earliest;
  const auto raise = [&](const ATCQueueEntry* e) {
    if (Departing(e->status)) a = Later(a, e->runwayTime + spacing);
  };
  const ATCQueueEntry* passed = nullptr;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(runway)]; e != nullptr; e = e->next) {
    if (e->runwayTime == a || Since(e->runwayTime, a) >= static_cast<int64_t>(spacing)) break;
    raise(e);
    passed = e;
  }
  for (const ATCQueueEntry* r = passed; r != nullptr; r = r->next) {
    raise(r);
    const ATCQueueEntry* next = r->next;
    if (next == nullptr) break;
    if (Since(next->runwayTime, r->runwayTime) >= static_cast<int64_t>(spacing + kDepartureStep) &&
        Since(next->runwayTime, a) > static_cast<int64_t>(spacing)) {
      break;
    }
  }
  return a;
}

ATCQueueEntry* ATCBrain::FindNextDeparture(int runway) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return nullptr;
  ATCQueueEntry* head = queues_[static_cast<size_t>(runway)];
  ATCQueueEntry *slowTakeoff = nullptr, *takeRunway = nullptr, *request = nullptr, *taxi = nullptr;
  for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    switch (e->status) {
      case AtcStatus::tHoldShort: return e;
      case AtcStatus::tTakeoff:
        if (Speed(e->aircraft) < kFiftyKnots) slowTakeoff = e;
        break;
      case AtcStatus::tTakeRunway:
        if (takeRunway == nullptr) takeRunway = e;
        break;
      case AtcStatus::tReqTakeRunway:
        if (request == nullptr) request = e;
        break;
      case AtcStatus::tTaxi:
        if (taxi == nullptr) taxi = e;
        break;
      default: break;
    }
  }
  const ATCQueueEntry* chosen = slowTakeoff != nullptr ? slowTakeoff : takeRunway;
  if (chosen == nullptr) chosen = request != nullptr ? request : taxi;
  return const_cast<ATCQueueEntry*>(ReservationFirst(head, chosen));
}

ATCQueueEntry* ATCBrain::FindNextToTakeRunway(int runway, bool allowPairs, int count) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return nullptr;
  ATCQueueEntry* head = queues_[static_cast<size_t>(runway)];
  ATCQueueEntry *holding = nullptr, *request = nullptr, *taxi = nullptr, *lastTakeRunway = nullptr;
  int lining = 0;
  for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    if (e->status >= AtcStatus::tGiveWayToTaxiing && e->status <= AtcStatus::tHoldShort &&
        IsOnRunwayOnGround(FindTraffic(e->aircraft)) != 0) {
      return e;
    }
    if (e->status == AtcStatus::tHoldShort && holding == nullptr) holding = e;
    if (e->status == AtcStatus::tReqTakeRunway && request == nullptr) request = e;
    if (e->status == AtcStatus::tTaxi && taxi == nullptr) taxi = e;
    if (e->status == AtcStatus::tTakeRunway) {
      lastTakeRunway = e;
      ++lining;
    }
    if (e->status == AtcStatus::tTakeoff && Speed(e->aircraft) < kStandingStill) ++lining;
  }
  if (allowPairs && lining > count && lastTakeRunway != nullptr) return lastTakeRunway;
  const ATCQueueEntry* chosen = holding != nullptr ? holding : (request != nullptr ? request : taxi);
  return const_cast<ATCQueueEntry*>(ReservationFirst(head, chosen));
}

int ATCBrain::CountDeparturesAhead(const ATCQueueEntry* entry) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr || entry->status <= AtcStatus::lCrashed) return -1;
  if (entry->runwayEnd == 0) return 0;
  int ahead = 0;
  for (const ATCQueueEntry* e = entry->prev; e != nullptr; e = e->prev) {
    if (InDepartureOrder(e->status)) ++ahead;
  }
  return ahead;
}

int ATCBrain::CountParkedAhead(const ATCQueueEntry* entry) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr || entry->status <= AtcStatus::lCrashed) return -1;
  const VortanEntity* plane = EntryPlane(entry);
  const AtcPilot* pilot = EntryPilot(entry);
  if (plane == nullptr || !plane->IsAirplane() || pilot == nullptr) return -1;
  const int current = pilot->GetCurrentTaxiPoint();
  if (entry->runwayEnd == 0 || current == 0) return 0;
  int ahead = 0;
  for (const ATCQueueEntry* head : queues_) {
    for (const ATCQueueEntry* e = head; e != nullptr; e = e->next) {
      if (e == entry || (!InDepartureOrder(e->status) && e->status != AtcStatus::noATC)) continue;
      const AtcPilot* other = EntryPilot(e);
      const int point = other != nullptr ? other->GetCurrentTaxiPoint() : 0;
      const int type = GetPointType(point);
      if (point != 0 && point < current && type != PointType::smallPark && type != PointType::largePark) ++ahead;
    }
  }
  return ahead;
}

float ATCBrain::TakeoffSeparation(const VuEntity* departing, const VuEntity* landing, int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  int takeRunwayPoints = 0;
  int point = GetPointHeaderFirstPoint(runwayEnd);
  for (int steps = 0; steps < kMaxPointSteps && point != 0; ++steps) {
    if (GetPointType(point) == PointType::takeRunway) {
      ++takeRunwayPoints;
    } else if (takeRunwayPoints > 0) {
      break;
    }
    const PointData* data = GetPointData(point);
    if (data == nullptr || (data->flags & PointData::kLast) != 0) break;
    point = GetNextPoint(point, 0);
  }
  float d = DistanceToNearestLanded(departing, RunwayIndexOf(runwayEnd));
  if (d != 0.0f) d = kHalfNm - d;
  const bool fastOut = IsFast(departing), fastIn = IsFast(landing);
  const float f = fastOut ? (fastIn ? g_fATC_tfast_lfast : g_fATC_tfast_lslow)
                          : (fastIn ? g_fATC_tslow_lfast : g_fATC_tslow_lslow);
  return g_fATCrwPtScalingFactor * kFeetPerNm * static_cast<float>(takeRunwayPoints) + f * kFeetPerNm + std::max(d, 0.0f);
}

float ATCBrain::DistanceToNearestLanded(const VuEntity* aircraft, int runway) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (aircraft == nullptr || runway < 0 || runway >= runwayCount_) return 0.0f;
  float nearest = 0.0f;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(runway)]; e != nullptr; e = e->next) {
    if (e->status != AtcStatus::lLanded && e->status != AtcStatus::lTaxiOff) continue;
    const VortanEntity* other = FindTraffic(e->aircraft);
    if (other == nullptr || IsOnRunwayOnGround(other) == 0) continue;
    const float d = other->GetSpeed() < kStopped ? 0.0f : DistanceBetween(aircraft, other);
    if (d < nearest || nearest == 0.0f) nearest = d;
  }
  return nearest;
}

float ATCBrain::DistanceToNearestRolling(const VuEntity* aircraft, int runway, int runwayEnd) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (aircraft == nullptr || runway < 0 || runway >= runwayCount_) return 0.0f;
  int rolling = 0;
  float nearest = kTenNm;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(runway)]; e != nullptr; e = e->next) {
    if (e->status != AtcStatus::tTakeoff) continue;
    const VortanEntity* other = FindTraffic(e->aircraft);
    if (other == nullptr || IsOnRunwayOnGround(other) == 0) continue;
    ++rolling;
    nearest = std::min(nearest, DistanceBetween(aircraft, other));
  }
  const auto* plane = dynamic_cast<const VortanEntity*>(aircraft);
  const bool pairs = plane != nullptr && IsPairTakeoff(FlightOf(plane), runwayEnd) != 0;
  // 0 says the runway is free: a roller standing right at the aircraft still counts.
  return rolling > (pairs ? 1 : 0) ? std::max(nearest, kTouching) : 0.0f;
}

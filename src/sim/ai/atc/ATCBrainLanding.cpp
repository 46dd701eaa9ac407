// The landing sequence: runway slots, the landing leader, the count of landings ahead, the
// estimate of when an aircraft can be over the runway, and the holding stack.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/core/base/SimMath.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Clock times here are in milliseconds, so this is one minute between landings behind an
// emergency.
constexpr VU_TIME kEmergencySpacing = 60000;
constexpr VU_TIME kBusySpacing = 120000;
constexpr VU_TIME kSlotGap = 90000;
// NextLandingSlot uses this both as the limit for an earliest time already past and as the
// look-ahead that makes a waiting departure due.
constexpr int64_t kStaleEarliest = 30000;
constexpr float kRootTwo = 1.4142f;
constexpr float kBaseStretch = 1.8793852f;

// These range tests rest on the order of the AtcStatus enumerators, so a status inserted or moved
// there changes what counts as landing or as an emergency.
bool Landing(ATCStatus s) { return s >= AtcStatus::lToStackPt && s <= AtcStatus::lEmergencyOnFinal; }
bool Emergency(ATCStatus s) { return s >= AtcStatus::lEmergencyToBase && s <= AtcStatus::lEmergencyOnFinal; }
bool WaitingDeparture(ATCStatus s) {
  return s == AtcStatus::tTaxi || s == AtcStatus::tReqTakeRunway || s == AtcStatus::tHoldShort;
}

// Signed difference a - b of two readings of the millisecond clock.
int64_t Since(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b); }

// Rounds to whole seconds before scaling to milliseconds, and turns a negative time into 0: 12.6 s
// gives 13000.
VU_TIME Seconds(float s) { return static_cast<VU_TIME>(std::max(0L, std::lround(s))) * 1000u; }

float Dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// Earliest and latest over a point d feet away: slowing down over D feet in t s, then at u ft/s
// with the path stretched by the factor, plus the fixed seconds of the pattern still to fly.
void OverPoint(float d, float D, float t, float u, float stretch, float fixed, bool baseForm, VU_TIME* earliest,
               VU_TIME* latest) {
  const VU_TIME add = static_cast<VU_TIME>(fixed) * 1000u;
  // Without a forward speed the divisions by u below have no meaning, so both times fall back to
  // the fixed part.
  if (u <= 0.0f) {
    *earliest = *latest = add;
    return;
  }
  // The point lies inside the slowing-down distance, so the earliest time is the whole
  // deceleration time rather than a shorter one.
  if (d <= D) {
    *earliest = Seconds(t) + add;
    // When even the path stretched by 1.4142 fits into D, latest rests on t as well. The base form
    // keeps its milliseconds: t = 12.4 gives 12400 there and 12000 otherwise.
    if (d * kRootTwo <= D) {
      *latest = baseForm ? static_cast<VU_TIME>(std::lround(t * 1000.0f)) + add : Seconds(t) + add;
    } else {
      *latest = Seconds((d * stretch - D) / u + t) + add;
    }
    return;
  }
  // With d = 20000 ft, D = 2000 ft, t = 4 s and u = 200 ft/s, T is 94 s. A stretch of 1.4142 and
  // 120 fixed seconds then give 214000 for earliest and 253000 for latest.
  const float T = (d - D) / u + t;
  *earliest = Seconds(T) + add;
  *latest = Seconds(T * stretch) + add;
}

}  // namespace

// Starts from the wished time and only ever moves it later, past each landing that is too close,
// until a hole in the queue is wide enough or the queue ends. An unknown runway gives the wished
// time back unchanged.
VU_TIME ATCBrain::NextLandingSlot(int runway, VU_TIME earliest, VU_TIME spacing) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return earliest;
  const ATCQueueEntry* head = queues_[static_cast<size_t>(runway)];
  VU_TIME b = earliest;
  // With an empty queue a time up to 30 s in the past is still accepted; an older one becomes the
  // present.
  if (head == nullptr) return Since(Now(), b) > kStaleEarliest ? Now() : b;
  int departures = 0;
  bool departureDue = false;
  for (const ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    if (!WaitingDeparture(e->status)) continue;
    ++departures;
    // The difference is signed, so a departure whose time has already passed counts as due too.
    if (Since(e->runwayTime, Now()) < kStaleEarliest) departureDue = true;
  }
  // Three waiting departures, or a single one that is due, replace the caller's spacing with two
  // minutes, which leaves room to let them go between landings.
  if (departures > 2 || departureDue) spacing = kBusySpacing;
  const VU_ID emergency = runways_[static_cast<size_t>(runway)].emergencyAircraft;
  // An emergency keeps its one minute even when the runway is busy. The null check stops a runway
  // without an emergency from matching an entry that has a null id.
  const auto gap = [&](const ATCQueueEntry* e) {
    return (e->aircraft == emergency && emergency != vuNullId) || Emergency(e->status) ? kEmergencySpacing : spacing;
  };
  // Entries that are not landing never push the slot back; they count only through the spacing.
  const auto raise = [&](const ATCQueueEntry* e) {
    if (Landing(e->status) && Since(e->runwayTime + gap(e), b) > 0) b = e->runwayTime + gap(e);
  };
  const ATCQueueEntry* passed = nullptr;
  // Stopping at the first entry far enough behind b relies on the queue running in time order.
  // With 90 s spacing, b = 100 s and landings at 80, 150 and 400 s, b rises to 170, then 240, and
  // the walk stops before 400.
  for (const ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    const VU_TIME need = gap(passed != nullptr ? passed : e);
    if (Since(e->runwayTime, b) >= static_cast<int64_t>(need)) break;
    raise(e);
    passed = e;
  }
  // Asks more of the hole: it must be 90 s wider than the gap. With a 60 s gap, landings at 0 and
  // 130 s stop the first walk at b = 60, but 130 is less than 150, so b moves behind the second
  // one. If the first walk passed nothing, the wished time stands.
  for (const ATCQueueEntry* r = passed; r != nullptr; r = r->next) {
    raise(r);
    const ATCQueueEntry* n = r->next;
    if (n == nullptr) break;
    if (Since(n->runwayTime, r->runwayTime) >= static_cast<int64_t>(gap(r) + kSlotGap) &&
        Since(n->runwayTime, b) > static_cast<int64_t>(gap(r))) {
      break;
    }
  }
  return b;
}

// Picks in a fixed order: an aircraft already cleared to land, the runway's emergency, the one on
// final nearest the airbase, then the first in the queue that is between requesting clearance and
// being cleared.
ATCQueueEntry* ATCBrain::FindLandingLeader(int runway) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return nullptr;
  ATCQueueEntry* head = queues_[static_cast<size_t>(runway)];
  for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    if (e->status == AtcStatus::lClearToLand) return e;
  }
  const VU_ID emergency = runways_[static_cast<size_t>(runway)].emergencyAircraft;
  ATCQueueEntry* nearest = nullptr;
  float best = 0.0f;
  for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    // The nearest candidate is returned only after the loop, so the emergency wins wherever it
    // stands in the queue.
    if (emergency != vuNullId && e->aircraft == emergency) return e;
    if (e->status != AtcStatus::lOnFinal) continue;
    const VortanEntity* plane = FindTraffic(e->aircraft);
    if (plane == nullptr) continue;
    const float d = static_cast<float>(std::hypot(plane->XPos() - airbase_->XPos(), plane->YPos() - airbase_->YPos()));
    if (nearest == nullptr || d < best) {
      nearest = e;
      best = d;
    }
  }
  if (nearest != nullptr) return nearest;
  for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
    if (e->status >= AtcStatus::lReqClearance && e->status <= AtcStatus::lClearToLand) return e;
  }
  return nullptr;
}

// Walks towards the head from the entry, so only entries queued before it can count. No entry or
// no runway end gives 0.
int ATCBrain::CountLandingAhead(const ATCQueueEntry* entry) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr || entry->runwayEnd == 0) return 0;
  const auto fromBase = [&](VU_ID id) {
    const VortanEntity* plane = FindTraffic(id);
    // An aircraft that can't be found is placed immensely far away, so it never counts as closer
    // to the field than this one.
    return plane == nullptr ? 1e30f
                            : static_cast<float>(std::hypot(plane->XPos() - airbase_->XPos(), plane->YPos() - airbase_->YPos()));
  };
  const float own = fromBase(entry->aircraft);
  int count = 0;
  for (const ATCQueueEntry* e = entry->prev; e != nullptr; e = e->prev) {
    if (e->status < AtcStatus::lReqClearance || e->status > AtcStatus::lCrashed) continue;
    // Among aircraft on final, distance decides instead of queue order, and only when this entry
    // is on final itself.
    if (e->status == AtcStatus::lOnFinal) {
      if (entry->status == AtcStatus::lOnFinal && fromBase(e->aircraft) < own) ++count;
      continue;
    }
    ++count;
  }
  return count;
}

// Both results are durations in milliseconds from now, not clock times. The status decides which
// part of the pattern still has to be flown and so which point the distance is measured to.
void ATCBrain::EstimateArrival(const AtcTraffic& plane, int runwayEnd, ATCStatus status, VU_TIME* earliest,
                               VU_TIME* latest, float approachSide) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const float u = plane.minSpeed * kFeetPerSecondPerKnot;
  // Speed changes at 5 ft/s each second: from 350 to 250 ft/s takes 20 s and, at the average of
  // 300 ft/s, covers D = 6000 ft. PlanApproach uses the same rule, so change both together.
  const float t = std::fabs(plane.vt - u) * 0.2f;
  const float D = (u + plane.vt) / 2.0f * t;
  float fx = 0, fy = 0;
  float rx = 0, ry = 0;
  FirstPointOf(runwayEnd, &rx, &ry);
  const float dr = Dist(plane.x, plane.y, rx, ry);
  const PointHeader* h = GetPointHeader(runwayEnd);
  const float ex = h != nullptr ? h->directionX : 0.0f, ey = h != nullptr ? h->directionY : 0.0f;
  const auto viaFinal = [&](float stretch) {
    FindFinalPt(plane, runwayEnd, &fx, &fy);
    // The 120 fixed seconds for final, and the 180 by way of base, match the lead times
    // PlanApproach subtracts from a slot.
    OverPoint(Dist(plane.x, plane.y, fx, fy), D, t, u, stretch, 120.0f, false, earliest, latest);
  };
  const auto viaBase = [&]() {
    FindFinalPt(plane, runwayEnd, &fx, &fy);
    float bx = 0, by = 0;
    FindBasePt(plane, runwayEnd, fx, fy, &bx, &by);
    OverPoint(Dist(plane.x, plane.y, bx, by), D, t, u, kRootTwo, 180.0f, true, earliest, latest);
  };
  const auto pattern = [&](float side) {
    if (side >= 0.0f) {
      viaFinal(kBaseStretch);
    } else {
      viaBase();
    }
  };
  switch (status) {
    case AtcStatus::lToStackPt:
    case AtcStatus::lAtStackPt:
    case AtcStatus::lToFinal:
    case AtcStatus::lEmergencyToFinal: viaFinal(kRootTwo); return;
    case AtcStatus::lReqClearance:
    case AtcStatus::lReqEmerClearance: {
      // Cosine of the angle between the approach direction and the line from the runway to the
      // aircraft; above 0.707 means within 45 degrees of the approach.
      const float along = dr > 0.0f ? ((plane.x - rx) * ex + (plane.y - ry) * ey) / dr : 0.0f;
      // Heights grow downwards, so the larger z is the lower one. At 20000 ft out the aircraft has
      // to be less than about 2102 ft above the field.
      const bool onPath = FieldElevation(plane) - dr * 0.10510424f < plane.z;
      if (u > 0.0f && dr < 96.0f * u && onPath && along > 0.707f) {
        *latest = Seconds(dr / (0.65f * u));
        *earliest = Seconds(dr / ((0.4f * dr / (96.0f * u) + 0.6f) * 0.7f * u));
        return;
      }
      pattern(approachSide);
      return;
    }
    case AtcStatus::lRequestInject:
    case AtcStatus::lOnFinal:
    case AtcStatus::lClearToLand:
    case AtcStatus::lLanded:
    case AtcStatus::lEmergencyOnFinal:
      if (approachSide <= 0.707f) {
        *earliest = 180000;
        *latest = 0;
      } else if (u <= 0.0f) {
        *earliest = *latest = 0;
      } else {
        *latest = Seconds(dr / (0.67f * u));
        *earliest = Seconds(dr / ((0.4f * dr / (96.0f * u) + 0.6f) * u));
      }
      return;
    case AtcStatus::noATC:
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition:
    case AtcStatus::lAborted:
    case AtcStatus::lEmerHold:
    case AtcStatus::lHolding:
    case AtcStatus::lFirstLeg: pattern(approachSide); return;
    case AtcStatus::lToBase:
    case AtcStatus::lEmergencyToBase: viaBase(); return;
    default:
      if (status >= AtcStatus::lTaxiOff && status <= AtcStatus::tTaxiBack) {
        *earliest = *latest = 0;
        return;
      }
      // The outputs are left as they were, so a caller must set them beforehand, as
      // EarliestArrival does with zeros.
      LogError("We are in an undefined state, we shouldn't be here", __LINE__, "atcBrain", __DATE__);
      return;
  }
}

VU_TIME ATCBrain::EarliestArrival(const AtcTraffic& plane, int runwayEnd, ATCStatus status) const {
  VU_TIME earliest = 0, latest = 0;
  EstimateArrival(plane, runwayEnd, status, &earliest, &latest, GetApproachSide(plane, runwayEnd, status));
  return earliest;
}

void ATCBrain::StackIt(ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int runway = RunwayIndexOf(entry->runwayEnd);
  if (runway < 0) return;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  // The newcomer takes the level above the present count: with two stacked it gets level 3, which
  // GetPatternAltitude turns into 5000 ft above the field.
  entry->stackLevel = ++r.stackCount;
  // The entry leaves the queue before its time changes and goes back in afterwards, so
  // InsertByTime places it by the new time.
  Head(runway) = Unlink(Head(runway), entry);
  entry->runwayTime = 0;
  Head(runway) = InsertByTime(Head(runway), entry);
  VortanEntity* plane = FindTraffic(entry->aircraft);
  const AtcTraffic view = ViewOf(plane);
  float ex = 0, ey = 0, sx = 0, sy = 0;
  FindEntryPt(view, entry->runwayEnd, &ex, &ey);
  // The level, the queue place and the status must all be set before the altitude is asked for,
  // because GetPatternAltitude looks up this entry to read its level.
  entry->status = FindStackPt(view, entry->runwayEnd, ex, ey, &sx, &sy);
  if (AtcPilot* pilot = AtcPilotOf(plane)) {
    pilot->SetTrackPoint(sx, sy, GetPatternAltitude(view, entry->status));
    pilot->SetRunway(entry->runwayEnd, 0);
    pilot->SetATCStatus(entry->status);
  }
  SendCmd(entry->aircraft, entry);
}

void ATCBrain::CompactStack(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr) return;
  const int runway = RunwayIndexOf(entry->runwayEnd);
  if (runway < 0) return;
  const auto occupied = [&](int level) {
    for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
      if (e != entry && e->stackLevel == level) return true;
    }
    return false;
  };
  const int level = entry->stackLevel;
  // Moves down only when the level directly below is free, then through all the free levels under
  // it. With levels 1 and 4 taken, the entry at 4 goes to 2; with nothing below, it goes to 1.
  if (level > 1 && !occupied(level - 1)) {
    int k = level - 2;
    while (k >= 1 && !occupied(k)) --k;
    entry->stackLevel = k + 1;
    SendCmd(aircraft, entry);
    SendVectors(aircraft);
    // The command time is renewed only for an aircraft that was really moved.
    entry->commandTime = Now();
  }
  // Recounted from the queue rather than adjusted, because StackIt derives the next level from
  // this number.
  int stacked = 0;
  for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    if (e->stackLevel > 0) ++stacked;
  }
  runways_[static_cast<size_t>(runway)].stackCount = stacked;
}

// Which runway end an aircraft lands on or takes off from: the end most into the wind, weighed
// against the traffic each runway already has, then turned to match the traffic flow.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr int kNoDifference = 91;  // only ends within 90 degrees of the wind count
constexpr int kOtherHeadingTerm = 7;
constexpr int kEmergencyTerm = 6;

int FoldHeading(long w) { return w > 360 ? static_cast<int>((w - 361) % 360 + 1) : static_cast<int>(w); }

int WindDegrees(float radians, float add) {
  return FoldHeading(std::lround(radians * 180.0f / std::numbers::pi_v<float> + add));
}

int HeadingOf(int runwayEnd) {
  const PointHeader* h = GetPointHeader(runwayEnd);
  return h != nullptr ? h->heading : 0;
}

// |a - b| folded to 0..180.
int HeadingDifference(int a, int b) {
  const int d = std::abs(a - b);
  return d > 180 ? 360 - d : d;
}

// The traffic flow an entry stands for: below tReqTaxi landing, from it on departing.
bool IsLanding(ATCStatus s) { return s < AtcStatus::tReqTaxi; }
bool IsDeparting(ATCStatus s) { return !IsLanding(s); }

float CurrentWindHeading() { return TheWeather != nullptr ? TheWeather->GetWindHeading() : 0.0f; }

const ATCQueueEntry* FirstWithStatus(const ATCQueueEntry* head) {
  while (head != nullptr && head->status == AtcStatus::noATC) head = head->next;
  return head;
}

}  // namespace

int ATCBrain::FindBestRunway(const VuEntity* aircraft, bool followTraffic) const {
  return FindBestRunway(ViewOf(aircraft), followTraffic, CurrentWindHeading());
}

// Each end of each open runway, in order, with its heading's difference from the wind's.
template <class Visit>
void ATCBrain::ForEachOpenEnd(int windDegrees, Visit visit) const {
  for (const ATCRunway& runway : runways_) {
    if (!runway.IsOpen()) continue;
    for (const int end : {runway.endA, runway.endB}) {
      if (end == 0) break;
      visit(end, HeadingDifference(HeadingOf(end), windDegrees));
    }
  }
}

int ATCBrain::FindBestRunway(const AtcTraffic& aircraft, bool followTraffic, float windHeading) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int w = WindDegrees(windHeading, 0.0f);
  int best = 0, second = 0, bestDiff = kNoDifference, secondDiff = kNoDifference;
  ForEachOpenEnd(w, [&](int end, int diff) {
    if (diff < bestDiff) {
      second = best;
      secondDiff = bestDiff;
      best = end;
      bestDiff = diff;
    } else if (diff < secondDiff) {
      second = end;
      secondDiff = diff;
    }
  });
  if (best == 0) return 0;
  int chosen = best;
  if (second != 0 && RunwayIndexOf(second) != RunwayIndexOf(best)) chosen = ChooseBetween(aircraft, best, second);
  return followTraffic ? FollowLanding(chosen) : chosen;
}

// The second end wins when its runway is the better bet by traffic, heading, emergencies and
// nearness.
int ATCBrain::ChooseBetween(const AtcTraffic& aircraft, int best, int second) const {
  const ATCRunway& b = runways_[static_cast<size_t>(RunwayIndexOf(best))];
  const ATCRunway& s = runways_[static_cast<size_t>(RunwayIndexOf(second))];
  float bx = 0, by = 0, sx = 0, sy = 0;
  FirstPointOf(best, &bx, &by);
  FirstPointOf(second, &sx, &sy);
  const bool fartherFromBest = std::hypot(aircraft.x - bx, aircraft.y - by) > std::hypot(aircraft.x - sx, aircraft.y - sy);
  int scoreB = b.EntryCount() - s.EntryCount();
  if (HeadingOf(best) != HeadingOf(second)) scoreB += kOtherHeadingTerm;
  if (s.emergencyAircraft != vuNullId) scoreB -= kEmergencyTerm;
  if (fartherFromBest) scoreB += 1;
  int scoreA = s.EntryCount() - b.EntryCount();
  if (b.emergencyAircraft != vuNullId) scoreA -= kEmergencyTerm;
  if (!fartherFromBest) scoreA += 1;
  return scoreB > scoreA ? second : best;
}

// Landing traffic on the runway gives its own end, departing traffic the end it rolls towards;
// with two runways and none, the other runway's head entry keeps the flows apart.
int ATCBrain::FollowLanding(int chosen) const {
  const int runway = RunwayIndexOf(chosen);
  if (const ATCQueueEntry* e = FirstWithStatus(queues_[static_cast<size_t>(runway)])) {
    if (IsLanding(e->status)) return e->runwayEnd;
    const int opposite = GetOppositeRunway(e->runwayEnd);
    return opposite != 0 ? opposite : e->runwayEnd;
  }
  if (runwayCount_ != 2) return chosen;
  const ATCQueueEntry* head = queues_[static_cast<size_t>(1 - runway)];
  const int opposite = GetOppositeRunway(chosen);
  if (head == nullptr || opposite == 0) return chosen;
  const int c = HeadingDifference(HeadingOf(chosen), HeadingOf(head->runwayEnd));
  if ((c < 91 && IsDeparting(head->status)) || (c >= 91 && IsLanding(head->status))) return opposite;
  return chosen;
}

int ATCBrain::FindTakeoffRunway(bool followTraffic) const { return FindTakeoffRunway(followTraffic, CurrentWindHeading()); }

int ATCBrain::FindTakeoffRunway(bool followTraffic, float windHeading) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int w = WindDegrees(windHeading, 180.0f);
  int chosen = 0, bestDiff = kNoDifference;
  ForEachOpenEnd(w, [&](int end, int diff) {
    if (diff < bestDiff) {
      chosen = end;
      bestDiff = diff;
    }
  });
  if (chosen == 0 || !followTraffic) return chosen;
  return FollowTakeoff(chosen);
}

// Take-offs use the end opposite to that of a landing in the same direction of travel.
int ATCBrain::FollowTakeoff(int chosen) const {
  const int runway = RunwayIndexOf(chosen);
  if (const ATCQueueEntry* e = FirstWithStatus(queues_[static_cast<size_t>(runway)])) {
    if (IsLanding(e->status)) {
      const int opposite = GetOppositeRunway(e->runwayEnd);
      return opposite != 0 ? opposite : chosen;
    }
    return e->runwayEnd;
  }
  if (runwayCount_ != 2) return chosen;
  const ATCQueueEntry* e = FirstWithStatus(queues_[static_cast<size_t>(1 - runway)]);
  const int opposite = GetOppositeRunway(chosen);
  if (e == nullptr || opposite == 0) return chosen;
  const int c = HeadingDifference(HeadingOf(chosen), HeadingOf(e->runwayEnd));
  if ((c > 90 && IsDeparting(e->status)) || (c <= 90 && IsLanding(e->status))) return opposite;
  return chosen;
}

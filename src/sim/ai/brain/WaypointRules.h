#pragma once
// The small rules the route flying shares: a waypoint's action, its loop partner, game-time
// comparisons, the planned speed of a leg and the terrain clearance by ground type.
#include <cstdint>

#include "campaign/map/WayPoint.h"
#include "vu/base/VuTime.h"

namespace waypointrules {

// Waypoint actions the route flying acts on.
inline constexpr int kTakeoffAction = 1;
inline constexpr int kRefuelAction = 4;
inline constexpr int kPickupAction = 6;
inline constexpr int kLandAction = 7;
inline constexpr int kAreaCallAction = 20;
inline constexpr int kDropoffAction = 25;
inline constexpr int kFacAreaAction = 30;
// Flag bits of the waypoint's flags word.
inline constexpr uint32_t kBit0 = 0x1;
inline constexpr uint32_t kNotCas = 0x2;
inline constexpr uint32_t kBit3 = 0x8;
inline constexpr uint32_t kLoop = 0x40;
inline constexpr uint32_t kLinkedAltitude = 0x800;
inline constexpr uint32_t kTimedLoop = 0x1000;
// Distances (feet, squared feet).
inline constexpr float kNmFeet = 6076.21f;
inline constexpr float kNm2 = 36920340.0f;
inline constexpr float kNearArrival2 = 1519.05f;
inline constexpr float kKnotsPerFps = 0.592474f;

// The action flown: the action byte, or the route action byte when it is 0.
inline int ActionOf(const WayPointClass* waypoint) {
  if (waypoint == nullptr) return 0;
  return waypoint->GetWPAction() != 0 ? waypoint->GetWPAction() : waypoint->GetWPRouteAction();
}

// The close-air-support and attack actions.
inline bool IsCasAction(int action) { return action == 9 || (action >= 14 && action <= 18); }
inline bool IsAttackAction(int action) { return IsCasAction(action) || action == 19 || action == 21; }

// The other end of a loop: a route's loop is its waypoint and the one before it.
inline WayPointClass* LinkedWaypoint(const WayPointClass* waypoint) {
  return waypoint != nullptr ? waypoint->GetPrevWP() : nullptr;
}

// Game times are compared as a signed difference, so a time just behind now counts as passed.
inline int32_t Until(VU_TIME time, VU_TIME now) { return static_cast<int32_t>(time - now); }
inline bool Passed(VU_TIME time, VU_TIME now) { return Until(time, now) <= 0; }

// The speed (knots) that brings the aircraft over the distance (feet) at the arrive time; 0 when
// the arrive time is not later than now (late).
inline float PlannedKnots(float distance, VU_TIME arrive, VU_TIME now) {
  const int32_t left = Until(arrive, now);
  if (left <= 0) return 0.0f;
  return distance / (static_cast<float>(left) / 1000.0f) * kKnotsPerFps;
}

// The height the aircraft keeps over terrain of the ground type.
inline float TerrainClearance(int type) {
  switch (type) {
    case 1: return 1500.0f;
    case 2: return 2000.0f;
    case 3: return 3000.0f;
    case 4: return 4000.0f;
    default: return 1000.0f;
  }
}

// A loop goes round once more: with A this waypoint's arrive time and d = A - the linked one's
// depart time (signed), the linked waypoint arrives and departs at A + d, this one arrives at
// A + 2d and, for a timed loop, departs at A + 4d.
inline void ShiftLoopTimes(WayPointClass* waypoint, WayPointClass* linked) {
  const CampaignTime a = waypoint->GetWPArrivalTime();
  const int32_t d = static_cast<int32_t>(a - linked->GetWPDepartureTime());
  const auto at = [a](int32_t k) { return static_cast<CampaignTime>(static_cast<int64_t>(a) + k); };
  linked->SetWPArrive(at(d));
  linked->SetWPDepartTime(at(d));
  waypoint->SetWPArrive(at(2 * d));
  if ((waypoint->GetWPFlags() & kTimedLoop) != 0) waypoint->SetWPDepartTime(at(4 * d));
}

}  // namespace waypointrules

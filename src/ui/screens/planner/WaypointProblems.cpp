/*
 * Turns a waypoint's action, target, speed and leg time into problem bits; the unit's speed range
 * and fuel state are read in one function and judged in another that needs no unit.
 */
#include "ui/screens/planner/WaypointProblems.h"

#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/base/Unit.h"
#include "ui/screens/planner/RouteRetiming.h"

namespace {

constexpr uint8_t kRefuelAction = 4;

bool NeedsTarget(uint8_t action) {
  switch (action) {
    case 1: case 7: case 13: case 15: case 17: case 18: case 21: return true;
    default: return false;
  }
}

bool Outside(float speed, const LegSpeedRange& range) { return speed < range.minimum || speed > range.maximum; }

}  // namespace

LegSpeedRange LegSpeedRangeOf(const UnitClass& unit) {
  // A cruise speed of 800 and a maximum of 1500 give a range of 380 to 1520.
  return {static_cast<float>(unit.GetCruiseSpeed()) / 2.0f - 20.0f, static_cast<float>(unit.GetMaxSpeed()) + 20.0f};
}

uint32_t WaypointProblemBits(const WayPointClass& w, const LegSpeedRange& range, bool outOfFuel) {
  uint32_t bits = 0;
  if (NeedsTarget(w.GetWPAction()) && w.GetWPTargetID() == VU_ID{}) bits |= WaypointProblem::noTarget;
  if (outOfFuel) bits |= WaypointProblem::noFuel;
  // These waypoints skip only the speed and time rules; a missing target or lack of fuel is
  // already in the bits.
  if ((w.GetWPFlags() & PlannerFlag::exempt) != 0 || w.GetWPAction() == kRefuelAction ||
      w.GetWPRouteAction() == kRefuelAction) {
    return bits;
  }
  const WayPointClass* previous = w.GetPrevWP();
  const float speed = w.GetWPSpeed();
  // Without a previous waypoint a low speed, even 0, is accepted, but one above the maximum still
  // counts.
  if ((speed < range.minimum && previous != nullptr) || speed > range.maximum) bits |= WaypointProblem::badSpeed;
  if (previous == nullptr) return bits;
  // Both times are widened before subtracting, so an arrival before the departure comes out
  // negative and sets noTime.
  const int64_t time = static_cast<int64_t>(w.GetWPArrivalTime()) - static_cast<int64_t>(previous->GetWPDepartureTime());
  if (time <= 1) bits |= WaypointProblem::noTime;
  const float flown = RouteSpanSpeed(w.DistanceTo(*previous), time);
  if (Outside(flown, range)) bits |= WaypointProblem::badSpeed;
  return bits;
}

uint32_t GetWaypointProblems(const WayPointClass* w, const UnitClass* unit) {
  if (w == nullptr || unit == nullptr) return 0;
  const bool outOfFuel = unit->IsFlight() && unit->GetFuelMargin(256) == 0;
  return WaypointProblemBits(*w, LegSpeedRangeOf(*unit), outOfFuel);
}

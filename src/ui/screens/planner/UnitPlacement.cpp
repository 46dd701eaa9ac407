/*
 * Replays a unit's route from its first waypoint up to the campaign's current time and puts the
 * unit where it would then be. Waypoints already left have their cargo actions applied in order,
 * the first one not yet left becomes the current waypoint, and the unit is placed on the leg
 * leading to it or at the start of the route. Cargo of later pick-ups is then set down at its
 * waypoint, so the result also holds when the clock has been moved back.
 */
#include "ui/screens/planner/UnitPlacement.h"

#include <algorithm>
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "vortlib/entities/GameThreads.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "ui/screens/planner/RouteRetiming.h"

namespace {

constexpr uint8_t kPickUp = 6, kLanding = 7, kDropOff = 25;

void (*gVictoryIconMover)() = nullptr;

UnitClass* TargetUnit(const WayPointClass& w) { return dynamic_cast<UnitClass*>(w.GetWPTarget()); }

void PickUp(UnitClass& unit, const WayPointClass& w) {
  // The cargo is the waypoint's target; with no unit as target nothing is loaded. Both units get
  // each other's id, so the link can be followed from either side.
  UnitClass* cargo = TargetUnit(w);
  if (cargo == nullptr) return;
  cargo->SetCargoId(unit.Id());
  unit.SetCargoId(cargo->Id());
  cargo->SetCargo(true);
  unit.LoadCargo();
}

void DropOff(UnitClass& unit, const WayPointClass& w) {
  // The carrier is unloaded even when the waypoint has no target unit to set down.
  unit.UnloadCargo();
  UnitClass* cargo = TargetUnit(w);
  if (cargo == nullptr) return;
  cargo->SetCargoId(VU_ID{});
  cargo->SetCargo(false);
  cargo->SetGridLocation(w.GetWPX(), w.GetWPY());
}

// The cargo of the pick-ups still ahead waits on its waypoint's cell.
void WaitingCargo(UnitClass& unit, const WayPointClass* from) {
  for (const WayPointClass* w = from; w != nullptr; w = w->GetNextWP()) {
    if (w->GetWPAction() != kPickUp) continue;
    UnitClass* cargo = TargetUnit(*w);
    if (cargo == nullptr) continue;
    unit.SetCargoId(cargo->Id());
    cargo->SetCargoId(unit.Id());
    cargo->SetGridLocation(w->GetWPX(), w->GetWPY());
    cargo->SetCargo(false);
  }
}

int AltitudeOnLeg(const WayPointClass& from, const WayPointClass& to) {
  // With keepAltitude the leg is travelled at the altitude of the waypoint behind; without it the
  // altitude of the waypoint ahead holds for the whole leg.
  const WayPointClass& source = (to.GetWPFlags() & PlannerFlag::keepAltitude) != 0 ? from : to;
  return source.GetWPAltitude();
}

GridIndex Between(GridIndex a, GridIndex b, double f) {
  return static_cast<GridIndex>(std::lround(static_cast<double>(a) + f * (static_cast<double>(b) - a)));
}

void PlaceOnLeg(UnitClass& unit, const WayPointClass& p, const WayPointClass& w, CampaignTime now) {
  unit.SetYPR(AngleTo(p.GetWPX(), p.GetWPY(), w.GetWPX(), w.GetWPY()), 0.0f, 0.0f);
  // Signed 64-bit differences let departure times that run backwards give a negative span, handled
  // below like a zero one.
  const int64_t span = static_cast<int64_t>(w.GetWPDepartureTime()) - static_cast<int64_t>(p.GetWPDepartureTime());
  const int64_t gone = static_cast<int64_t>(now) - static_cast<int64_t>(p.GetWPDepartureTime());
  // Two waypoints left at the same time: the unit is already at the later one.
  const double f = span > 0 ? static_cast<double>(std::min(span, gone)) / static_cast<double>(span) : 1.0;
  // With departures at 1000 and 5000 and now at 2000, f is 0.25, so a leg from x 100 to x 108 puts
  // the unit at 102. The cap at span matters at a landing, where now may lie past the departure.
  unit.SetGridLocation(Between(p.GetWPX(), w.GetWPX(), f), Between(p.GetWPY(), w.GetWPY(), f));
  if (auto* flight = dynamic_cast<FlightClass*>(&unit)) {
    flight->SetHeading(static_cast<uint8_t>(DirectionTo(p.GetWPX(), p.GetWPY(), w.GetWPX(), w.GetWPY())));
    flight->SetLastCheck(now);
  }
  unit.SetUnitAltitude(AltitudeOnLeg(p, w));
}

void PlaceAtStart(UnitClass& unit, const WayPointClass& w) {
  unit.SetGridLocation(w.GetWPX(), w.GetWPY());
  unit.SetUnitAltitude(w.GetWPAltitude());
  if (const WayPointClass* next = w.GetNextWP()) {
    unit.SetYPR(AngleTo(w.GetWPX(), w.GetWPY(), next->GetWPX(), next->GetWPY()), 0.0f, 0.0f);
  }
}

}  // namespace

WayPointClass* FindWaypointAtUnit(UnitClass* unit, int* number) {
  if (unit == nullptr) return nullptr;
  int16_t x = 0, y = 0;
  unit->GetLocation(&x, &y);
  int n = 1;
  for (WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP(), ++n) {
    if (w->GetWPX() == x && w->GetWPY() == y) {
      if (number != nullptr) *number = n;
      return w;
    }
  }
  return nullptr;
}

void PlaceUnitAtTime(UnitClass* unit) {
  if (unit == nullptr) return;
  const CampaignTime now = GetCampaignTime();
  WayPointClass* w = unit->GetFirstUnitWP();
  // The replay stops at a landing even when its departure time has passed, so a unit that has
  // finished its route stays there.
  while (w != nullptr && w->GetWPDepartureTime() < now && w->GetWPAction() != kLanding) {
    if (w->GetWPAction() == kPickUp) PickUp(*unit, *w);
    if (w->GetWPAction() == kDropOff) DropOff(*unit, *w);
    w = w->GetNextWP();
  }
  // Past a route without a landing, the unit's position and current waypoint are left as they
  // were.
  if (w == nullptr) return;
  unit->SetCurrentWaypoint(w);
  if (const WayPointClass* p = w->GetPrevWP()) {
    PlaceOnLeg(*unit, *p, *w, now);
  } else {
    PlaceAtStart(*unit, *w);
  }
  // Starts at the waypoint ahead, which may itself be a pick-up not yet made.
  WaitingCargo(*unit, w);
}

void PlaceAllUnitsAtTime() {
  {
    // The lock covers the whole walk of the unit list and is released before the icon mover runs.
    const NamedLockGuard hold(campCritical);
    ForEachCampEntityIn(AllUnitList, [](CampBaseClass* entity) {
      if (auto* unit = dynamic_cast<UnitClass*>(entity)) PlaceUnitAtTime(unit);
    });
  }
  if (gVictoryIconMover != nullptr) gVictoryIconMover();
}

void SetVictoryIconMover(void (*mover)()) { gVictoryIconMover = mover; }

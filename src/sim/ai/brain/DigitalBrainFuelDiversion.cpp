// The answer to a fuel-state order (joker, bingo, fumes, flameout) on the combat autopilot: the
// aircraft turns to its package tanker's refuelling waypoint when the tanker is near enough for
// the fuel left, else to the alternate field when that is.
#include <cmath>

#include "app/log/MonoPrint.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"

namespace {

constexpr uint32_t kAlternateField = 1024;  // waypoint flag

// The reach (feet) on each axis that the fuel state leaves.
float DiversionReach(uint32_t order) {
  switch (order) {
    case DigitalBrain::kJoker: return 607621.125f;      // 100 nm
    case DigitalBrain::kBingo: return 394953.71875f;    // 65 nm
    case DigitalBrain::kFumes: return 151905.28125f;    // 25 nm
    case DigitalBrain::kFlameoutCalled: return 0.0f;
    default: return 303810.5625f;                      // 50 nm
  }
}

bool WithinOnBothAxes(double x, double y, double ax, double ay, float reach) {
  return std::fabs(x - ax) <= reach && std::fabs(y - ay) <= reach;
}

}  // namespace

void DigitalBrain::FuelDiversion(uint32_t order) {
  if (self->autopilotType != AircraftClass::kCombatAP) return;
  const float reach = DiversionReach(order);
  const double ax = self->XPos(), ay = self->YPos();
  FlightClass* flight = Flight();
  UnitClass* tanker = flight != nullptr ? flight->FindPackageTanker() : nullptr;
  if (tanker != nullptr && self->firstWaypoint != nullptr) {
    WayPointClass* refuel = self->firstWaypoint;
    while (refuel != nullptr && waypointrules::ActionOf(refuel) != waypointrules::kRefuelAction) refuel = refuel->GetNextWP();
    if (refuel != nullptr && WithinOnBothAxes(tanker->XPos(), tanker->YPos(), ax, ay, reach)) {
      TakeDiversionWaypoint(refuel);
      return;
    }
  }
  // Out of the tanker's reach (or without one) the alternate field is the way out.
  WayPointClass* alternate = self->firstWaypoint;
  while (alternate != nullptr && (alternate->GetWPFlags() & kAlternateField) == 0) alternate = alternate->GetNextWP();
  if (alternate == nullptr) return;
  float north = 0.0f, east = 0.0f, z = 0.0f;
  alternate->GetLocation(&north, &east, &z);
  if (!WithinOnBothAxes(north, east, ax, ay, reach)) return;
  TakeDiversionWaypoint(alternate);
  MonoPrint("Heading for alternate\n");
}

// The waypoint becomes current and the route is flown on from it.
void DigitalBrain::TakeDiversionWaypoint(WayPointClass* waypoint) {
  self->curWaypoint = waypoint;
  lastWaypointDist2 = kNoDistance;
  groundAttackPhase = 0;
  groundAttack = false;
}

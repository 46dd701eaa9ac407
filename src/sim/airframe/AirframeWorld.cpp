/*
 * Answers the airframe's questions about wind, airbases, runways and the home waypoint. Wind and
 * airbase queries go straight to the weather and the campaign, while the runway and waypoint
 * queries pass through a shared set of hooks that other layers register. Until a hook is set, its
 * query returns a fallback.
 */
#include "sim/airframe/AirframeWorld.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/entities/GridCell.h"

namespace {

AirframeWorldHooks gHooks;
constexpr uint8_t kAirstripType = 2;

}  // namespace

void SetAirframeWorldHooks(const AirframeWorldHooks& hooks) { gHooks = hooks; }
AirframeWorldHooks CurrentAirframeWorldHooks() { return gHooks; }

namespace airframeworld {

void Wind(float x, float y, float z, float* heading, float* speed) {
  if (TheWeather != nullptr) {
    *heading = TheWeather->WindHeading(x, y, z);
    *speed = TheWeather->WindSpeed(x, y, z);
  } else {
    *heading = *speed = 0.0f;  // no weather: calm air
  }
}

VuEntity* NearestAirbase(float x, float y) {
  // The grid's x runs east (the sim's y), its y north.
  return FindNearestAirbase(FeetToGrid(y), FeetToGrid(x));
}

bool OnRunway(VuEntity* airbase, float x, float y) {
  return CallHookOr(false, gHooks.onRunway, "ATCBrain::IsOnRunway", airbase, x, y);
}

int HomeWaypoint(const SimMoverClass* aircraft) { return CallHookOr(-1, gHooks.homeWaypoint, "ICPClass home waypoint", aircraft); }

bool IsAirstrip(VuEntity* airbase) {
  // The cast gives null for a null airbase or for an entity of another class, and both count as no
  // airstrip.
  const auto* objective = dynamic_cast<const CampBaseClass*>(airbase);
  return objective != nullptr && objective->GetClassType() == kAirstripType;
}

}  // namespace airframeworld

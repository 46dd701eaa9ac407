#include "sim/airframe/AirframeWorld.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "sim/core/Weather.h"
#include "vortlib/entities/GridCell.h"

namespace {

AirframeWorldHooks gHooks;
constexpr uint8_t kAirstripType = 2;

}  // namespace

void SetAirframeWorldHooks(const AirframeWorldHooks& hooks) { gHooks = hooks; }

namespace airframeworld {

void Wind(float x, float y, float z, float* heading, float* speed) {
  if (gHooks.wind != nullptr) {
    gHooks.wind(x, y, z, heading, speed);
  } else if (TheWeather != nullptr) {
    *heading = TheWeather->WindHeading(x, y, z);
    *speed = TheWeather->WindSpeed(x, y, z);
  } else {
    *heading = *speed = 0.0f;  // no weather: calm air
  }
}

VuEntity* NearestAirbase(float x, float y) {
  if (gHooks.nearestAirbase != nullptr) return gHooks.nearestAirbase(x, y);
  // The grid's x runs east (the sim's y), its y north.
  return FindNearestAirbase(FeetToGrid(y), FeetToGrid(x));
}

bool OnRunway(VuEntity* airbase, float x, float y) {
  if (gHooks.onRunway == nullptr) {
    NotBuiltYet("ATCBrain::IsOnRunway");
    return false;
  }
  return gHooks.onRunway(airbase, x, y);
}

int HomeWaypoint(const SimMoverClass* aircraft) {
  if (gHooks.homeWaypoint == nullptr) {
    NotBuiltYet("ICPClass home waypoint");
    return -1;
  }
  return gHooks.homeWaypoint(aircraft);
}

bool IsAirstrip(VuEntity* airbase) {
  const auto* objective = dynamic_cast<const CampBaseClass*>(airbase);
  return objective != nullptr && objective->GetClassType() == kAirstripType;
}

}  // namespace airframeworld

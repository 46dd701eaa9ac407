#pragma once
// The sample theater's flights as the tests find them, and the west's request for a tanker over
// its own ground.
#include "campaign/planning/MissionRequests.h"
#include "campaign/units/air/Flight.h"
#include "vu/core/VuIterator.h"

namespace sampletest {

constexpr int kTankerMission = 28, kTankerRole = 14;

// The last live flight in the database (the only one where a test built one).
inline FlightClass* OnlyFlight() {
  FlightClass* found = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* flight = dynamic_cast<FlightClass*>(entity); flight != nullptr && !flight->IsDead()) found = flight;
  }
  return found;
}

// A tanker behind the west's front at 11:00.
inline MissionRequestClass TankerRequest() {
  MissionRequestClass request;
  request.mission = kTankerMission;
  request.team = 1;
  request.enemyTeam = 2;
  request.gridX = 34, request.gridY = 58;
  request.timeOnTarget = 11 * 3600000;
  request.priority = 255;
  return request;
}

}  // namespace sampletest

#pragma once
// The sample's fighter as the campaign makes it for the start-up tests of the airbase's traffic:
// an aircraft of the sample's air unit at a given place, with a take-off waypoint there and its
// route 5 nm east at 3000 ft, flown by the program's brain.
#include <cstdint>

#include "SampleEntities.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "sim/aircraft/Aircraft.h"

namespace samplefighters {

constexpr int kSampleFighter = 117;  // the F-16C's class index + 100
constexpr uint8_t kTakeoffAction = 1;

struct FighterStart {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float heading = 0.0f;  // radians
  int slot = 0;
  int takeoffPoint = 0;  // the airbase point it starts on (0 in the air)
};

// The fighter of the airbase's owner, or null when the campaign makes none.
inline AircraftClass* MakeFighter(ObjectiveClass* airbase, const FighterStart& start) {
  CampaignVehicleRecord record;
  record.unit = sampleentities::AirUnit();
  record.entityType = kSampleFighter;
  record.country = airbase->GetOwner();
  record.pilotSlot = static_cast<uint8_t>(start.slot);
  record.x = start.x, record.y = start.y, record.z = start.z;
  record.heading = start.heading;
  record.fuel = 3000;
  record.takeoffPoint = start.takeoffPoint;
  auto* takeoff = new WayPointClass;
  takeoff->SetLocation(start.x, start.y, 0.0f);
  takeoff->SetWPAction(kTakeoffAction);
  auto* first = new WayPointClass;
  first->SetLocation(start.x, start.y + 30000.0f, -3000.0f);
  takeoff->SetNextWP(first);
  record.waypoints = takeoff;
  record.waypointCount = 2;
  return dynamic_cast<AircraftClass*>(CreateCampaignVehicle(record));
}

}  // namespace samplefighters

/*
 * Prepares the world the aircraft tests run in and makes the aircraft they fly. SetUp writes one
 * aero type to a folder, mounts it and loads it, which has to happen before an aircraft is
 * initialised. StartData fills the record that NewAircraft passes to Init, and Airborne joins the
 * two; MakePlayer then turns a finished aircraft into the player's.
 */
#include "AircraftTestSupport.h"

#include "campaign/map/WayPoint.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {

void AircraftTest::SetUp() {
  VehicleTest::SetUp();
  aerotest::WriteSet(aero_.PathOf("small.dat"), *aerotest::SmallType(), false);
  // The list holds the number of types and then their names; the name matches the small.dat
  // written above.
  aero_.Write("actypes.lst", "1\nsmall\n");
  aero_.Mount();
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 1);
  gClassTables.vehicles[1].AirframeIndex = 0;
  gHookLog.ground = 0.0f;
  gPlayerHasBeenAirborne = false;
}

void AircraftTest::TearDown() {
  // Done first, so the driver holds no pointer to an aircraft while the rest is taken down.
  SimDriver.SetPlayerEntity(nullptr);
  FreeAeroData();
  VehicleTest::TearDown();
}

SimInitData AircraftTest::StartData(float x, float y, float z, WayPointClass* waypoints, int skill) {
  SimInitData data;
  data.kind = SimInitData::vehicle;
  data.entityType = TypeOf(fighter);
  data.x = x, data.y = y, data.z = z;
  data.waypoints = waypoints;
  // The count is taken from the chain itself, so waypoints must be linked before this call.
  for (WayPointClass* w = waypoints; w != nullptr; w = w->GetNextWP()) ++data.waypointCount;
  data.shortValue = static_cast<int16_t>(skill);
  data.country = 1;
  return data;
}

AircraftClass* AircraftTest::NewAircraft(int flag, const SimInitData* data) {
  auto* aircraft = new AircraftClass(flag, TypeOf(fighter));
  EXPECT_EQ(vuDatabase->SilentInsert(aircraft), 1);
  if (data != nullptr) aircraft->Init(data);
  return aircraft;
}

AircraftClass* AircraftTest::Airborne(int flag) {
  const SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f);
  AircraftClass* aircraft = NewAircraft(flag, &data);
  aircraft->SetCountry(1);
  return aircraft;
}

WayPointClass* AircraftTest::Waypoint(float x, float y, float z, uint32_t arrival, uint32_t departure, uint8_t action) {
  auto* point = new WayPointClass;
  point->SetLocation(x, y, z);
  point->SetWPArrive(arrival);
  point->SetWPDepartTime(departure);
  point->SetWPAction(action);
  return point;
}

void AircraftTest::MakePlayer(AircraftClass* aircraft) {
  aircraft->SetEntityFlag(LocalFlag::flownByPlayer);
  aircraft->isDigital = 0;
  SimDriver.SetPlayerEntity(aircraft);
}

}  // namespace simtest

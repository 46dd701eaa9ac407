#pragma once
// The aircraft tests' world: the vehicle tests' class data with the fighter flying the small aero
// type of the airframe's tests (airframe index 0), and aircraft made and started as the factory
// makes them.
#include <memory>
#include <string>
#include <vector>

#include "AeroTestSupport.h"
#include "SimVehicleTestSupport.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimInitData.h"

namespace simtest {

class AircraftTest : public VehicleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A start record at the point (z negative up) with the waypoints (handed over) and the skill.
  SimInitData StartData(float x, float y, float z, WayPointClass* waypoints = nullptr, int skill = 2);
  // An aircraft of the fighter's class in the database, constructed with the flag (1 brain-flown)
  // and, with a record, initialised from it.
  AircraftClass* NewAircraft(int flag, const SimInitData* data);
  // A brain-flown or player aircraft started in the air at 10000 ft.
  AircraftClass* Airborne(int flag = 1);
  // A waypoint at the point (z negative up) with arrival and departure times (ms) and an action.
  static WayPointClass* Waypoint(float x, float y, float z, uint32_t arrival, uint32_t departure, uint8_t action = 0);
  // Makes the aircraft the player's of this machine.
  void MakePlayer(AircraftClass* aircraft);

  aerotest::AeroFolder aero_;
};

}  // namespace simtest

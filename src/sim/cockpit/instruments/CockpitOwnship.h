#pragma once
// What the instruments read of the player's vehicle (the sim driver's player entity): its main
// power switch, its lamp-test switch and its avionics status word. Read fresh at every call.
#include <cstdint>

class AircraftClass;
class SimMoverClass;

struct CockpitVehicleState {
  bool present = false;  // a player vehicle exists
  int mainPower = 2;     // 0 OFF, 1 BATT, 2 MAIN
  bool lampTest = false;
  uint32_t avionicsStatus = kAttitudeValid | kStandbyAttitude;

  static constexpr uint32_t kAttitudeValid = 1u << 7, kStandbyAttitude = 1u << 13;
};

// The player vehicle of the sim driver, or none.
SimMoverClass* CockpitPlayerVehicle();
// The player vehicle when it is an aircraft, else null; worked out once while the player stays.
AircraftClass* CockpitPlayerAircraft();
// Its state; a vehicle that is no aircraft has main power and good attitude sources.
CockpitVehicleState ReadCockpitVehicle(SimMoverClass* vehicle);

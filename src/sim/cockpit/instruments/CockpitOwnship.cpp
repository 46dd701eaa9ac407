#include "sim/cockpit/instruments/CockpitOwnship.h"

#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/PlayerGeneration.h"
#include "sim/core/objects/SimDriver.h"

SimMoverClass* CockpitPlayerVehicle() { return SimDriver.PlayerEntity(); }

AircraftClass* CockpitPlayerAircraft() {
  struct Seen {
    uint32_t generation = 0;
    SimMoverClass* vehicle = nullptr;
    AircraftClass* aircraft = nullptr;
    bool valid = false;
  };
  thread_local Seen seen;
  const uint32_t generation = PlayerGeneration();
  SimMoverClass* vehicle = SimDriver.PlayerEntity();
  if (!seen.valid || seen.generation != generation || seen.vehicle != vehicle) {
    seen = Seen{generation, vehicle, dynamic_cast<AircraftClass*>(vehicle), true};
  }
  return seen.aircraft;
}

CockpitVehicleState ReadCockpitVehicle(SimMoverClass* vehicle) {
  CockpitVehicleState state;
  if (vehicle == nullptr) return state;
  state.present = true;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(vehicle);
  if (aircraft == nullptr) return state;
  state.mainPower = aircraft->mainPower;
  // The lamp-test switch and the avionics status word come with the cockpit's switches; until
  // then the lamps are not tested and both attitude sources are good.
  NotBuiltYet("AircraftClass lamp-test switch and avionics status word");
  return state;
}

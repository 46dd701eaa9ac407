/*
 * Copies the current vehicle factory table, replaces its aircraft entry and writes the table back;
 * a failed allocation yields null.
 */
#include "sim/aircraft/AircraftFactory.h"

#include <new>

#include "sim/aircraft/Aircraft.h"
#include "sim/core/SimObjectFactory.h"

void RegisterAircraftFactory() {
  SimVehicleFactories factories = CurrentSimVehicleFactories();
  factories.aircraft = [](int flag, uint16_t type) -> SimVehicleClass* {
    return new (std::nothrow) AircraftClass(flag, type);
  };
  SetSimVehicleFactories(factories);
}

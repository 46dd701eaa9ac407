#include "sim/weapons/WeaponsRegistration.h"

#include <memory>

#include "sim/airframe/AirframeStores.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"

namespace {

// Aircraft and helicopters carry the full system, ground vehicles the plain one.
std::unique_ptr<SimStores> MakeStores(SimVehicleClass* vehicle, const SimInitData* data) {
  const uint16_t* ids = data != nullptr ? data->weaponIds : nullptr;
  const uint8_t* counts = data != nullptr ? data->weaponCounts : nullptr;
  if (vehicle != nullptr && vehicle->IsGroundVehicle()) return std::make_unique<SMSBaseClass>(vehicle, ids, counts, false);
  return MakeAircraftStores(vehicle, ids, counts);
}

int StationCountOf(const SimMoverClass* aircraft) {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(aircraft);
  const SimStores* stores = vehicle != nullptr ? vehicle->GetSMS() : nullptr;
  return stores != nullptr ? stores->NumHardpoints() : 0;
}

}  // namespace

void AddWeaponsVehicleHooks(SimVehicleHooks& hooks) { hooks.makeStores = &MakeStores; }

void AddWeaponsSimHooks(SimHooks& hooks) {
  hooks.loadMissileData = &LoadMissileData;
  hooks.freeMissileData = &FreeMissileData;
}

void RegisterWeaponsHooks() {
  AirframeStoresHooks stores;
  stores.stationCount = &StationCountOf;
  SetAirframeStoresHooks(stores);
}

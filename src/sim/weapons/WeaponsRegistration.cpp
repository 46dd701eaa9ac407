/*
 * Plugs the weapons code into other layers through hook tables. The Add functions fill fields of
 * tables the caller owns, while RegisterWeaponsHooks needs no table and installs the airframe's
 * station count and the decoy release itself. Through these pointers a vehicle gets its stores and
 * a campaign unit's shot becomes a missile in the VU database.
 */
#include "sim/weapons/WeaponsRegistration.h"

#include <cmath>
#include <memory>

#include "campaign/core/CampaignSimHooks.h"
#include "sim/airframe/AirframeStores.h"
#include "sim/core/base/SimHooks.h"
#include "vu/core/VuDatabase.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/core/base/SimTarget.h"
#include "sim/weapons/DecoyRelease.h"
#include "sim/weapons/EjectedPilot.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"

namespace {

// Aircraft and helicopters carry the full system, ground vehicles the plain one.
std::unique_ptr<SimStores> MakeStores(SimVehicleClass* vehicle, const SimInitData* data) {
  const uint16_t* ids = data != nullptr ? data->weaponIds : nullptr;
  const uint8_t* counts = data != nullptr ? data->weaponCounts : nullptr;
  // A null vehicle fails this test and takes the aircraft path.
  if (vehicle != nullptr && vehicle->IsGroundVehicle()) return std::make_unique<SMSBaseClass>(vehicle, ids, counts, false);
  return MakeAircraftStores(vehicle, ids, counts);
}

int StationCountOf(const SimMoverClass* aircraft) {
  // A null mover, one that is not a sim vehicle and a vehicle without stores all count as 0
  // stations.
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(aircraft);
  const SimStores* stores = vehicle != nullptr ? vehicle->GetSMS() : nullptr;
  return stores != nullptr ? stores->NumHardpoints() : 0;
}

// A campaign unit's missile: from the unit's place (on the ground under it when it stands there),
// along the aim the campaign gives, at the unit's speed, guided at the target.
VuEntity* LaunchCampaignMissile(const CampaignMissileLaunch& launch) {
  if (launch.shooter == nullptr) return nullptr;
  // The shooter is a campaign entity, not a sim vehicle, so no vehicle is passed; country, place,
  // speed and aim are filled in below.
  auto* missile = dynamic_cast<MissileClass*>(CreateMissile(nullptr, launch.weapon, -1));
  if (missile == nullptr) return nullptr;
  if (const auto* unit = dynamic_cast<const VortanEntity*>(launch.shooter)) missile->SetCountry(unit->GetCountry());
  const float x = static_cast<float>(launch.shooter->XPos());
  const float y = static_cast<float>(launch.shooter->YPos());
  missile->SetPosition(x, y, simhook::GroundLevel(x, y) + static_cast<float>(launch.shooter->ZPos()));
  // Only the length of the velocity is used, so (300, 400, 0) gives 500; the direction comes from
  // azimuth and elevation.
  missile->SetVt(std::sqrt(launch.dx * launch.dx + launch.dy * launch.dy + launch.dz * launch.dz));
  missile->initYaw = launch.azimuth;
  missile->initPitch = launch.elevation;
  missile->shooterPilotSlot = launch.pilotSlot;
  SimTargetEntry* entry = launch.target != nullptr ? new SimTargetEntry(launch.target) : nullptr;
  // This reference covers the Launch call and is dropped right after it, so the entry lives on
  // only if something else references it.
  if (entry != nullptr) entry->Reference();
  missile->SetIlluminator(launch.shooter);
  missile->Launch(entry);
  if (entry != nullptr) entry->Release();
  // A missile that did not get into the database still belongs to this function, so it is deleted
  // and the caller gets null.
  if (vuDatabase == nullptr || vuDatabase->Insert(missile) == 0) {
    delete missile;
    return nullptr;
  }
  return missile;
}

}  // namespace

void AddWeaponsCampaignHooks(CampaignSimHooks& hooks) { hooks.launchMissile = &LaunchCampaignMissile; }

void AddWeaponsVehicleHooks(SimVehicleHooks& hooks) {
  hooks.makeStores = &MakeStores;
  hooks.makeEjectedPilot = &::MakeEjectedPilot;
}

void AddWeaponsSimHooks(SimHooks& hooks) {
  hooks.loadMissileData = &LoadMissileData;
  hooks.freeMissileData = &FreeMissileData;
}

void RegisterWeaponsHooks() {
  AirframeStoresHooks stores;
  stores.stationCount = &StationCountOf;
  SetAirframeStoresHooks(stores);
  RegisterDecoyRelease();
}

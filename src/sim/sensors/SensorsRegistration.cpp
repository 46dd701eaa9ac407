#include "sim/sensors/SensorsRegistration.h"

#include <memory>

#include "app/PlayerOptions.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/Irst.h"
#include "sim/sensors/Radar360.h"
#include "sim/sensors/RadarSuper.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RadarGroundTrack.h"
#include "sim/sensors/PlayerRwr.h"
#include "sim/sensors/Rwr.h"
#include "sim/sensors/Visual.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

constexpr int32_t kPlayerControlled = 0x10000;

bool IsRadarKind(SensorKind kind) {
  return kind == SensorKind::radar || kind == SensorKind::radarAlternate || kind == SensorKind::defaultRadar;
}

bool IsPlayersAircraft(const SimVehicleClass* vehicle) {
  return vehicle != nullptr && vehicle->IsAirplane() && (IsPlayerVehicle(vehicle) || vehicle->IsSetFlag(kPlayerControlled));
}

// The player's radar by the avionics level: the 360-degree radar (type 3) at 0, the B-scope radar
// (type 2) at 1, the fire-control radar of the aircraft's own radar type at 2 and 3, none above.
std::unique_ptr<SimSensor> MakePlayersRadar(SimVehicleClass* vehicle) {
  switch (gPlayerOptions.AvionicsLevel) {
    case 0: return std::make_unique<Radar360Class>(Radar360Class::kRadarType, vehicle);
    case 1: return std::make_unique<RadarSuperClass>(RadarSuperClass::kRadarType, vehicle);
    case 2:
    case 3: return std::make_unique<FireControlRadarClass>(vehicle->GetRadarType(), vehicle);
    default: return nullptr;
  }
}

// A vehicle that is not an aircraft, and an AI aircraft whose radar's clutter factor is not
// negative, gets the simple radar of the type it passes; the other AI aircraft, and those that
// list no radar (type 1), the ground-tracking one.
std::unique_ptr<SimSensor> MakeRadar(SimVehicleClass* vehicle, SensorKind kind, int radarType) {
  if (IsPlayersAircraft(vehicle)) return MakePlayersRadar(vehicle);
  if (vehicle == nullptr || !vehicle->IsAirplane() || kind == SensorKind::radar) {
    return std::make_unique<RadarSimpleClass>(radarType, vehicle);
  }
  return std::make_unique<RadarGroundTrackClass>(kind == SensorKind::defaultRadar ? 1 : radarType, vehicle);
}

// The player's receiver by the avionics level: the scope receiver at 0, the MFD receiver at 1 to
// 3, none above; the other vehicles get the plain receiver.
std::unique_ptr<SimSensor> MakeRwr(SimVehicleClass* vehicle, int dataIndex) {
  if (!IsPlayersAircraft(vehicle)) return std::make_unique<RwrClass>(dataIndex, vehicle);
  switch (gPlayerOptions.AvionicsLevel) {
    case 0: return std::make_unique<PlayerRwrClass>(dataIndex, vehicle);
    case 1:
    case 2:
    case 3: return std::make_unique<MfdRwrClass>(dataIndex, vehicle);
    default: return nullptr;
  }
}

std::unique_ptr<SimSensor> MakeSensor(SimVehicleClass* vehicle, SensorKind kind, int dataIndex) {
  if (IsRadarKind(kind)) return MakeRadar(vehicle, kind, dataIndex);
  if (kind == SensorKind::rwr) return MakeRwr(vehicle, dataIndex);
  // The HARM targeting sensor always reads data index 5.
  if (kind == SensorKind::hts) return std::make_unique<HtsColourClass>(5, vehicle);
  switch (kind) {
    case SensorKind::irst: return std::make_unique<IrstClass>(dataIndex, vehicle);
    case SensorKind::visual: return std::make_unique<VisualClass>(dataIndex, vehicle);
    // Every pod reads the pod's own visual record, whatever index the aircraft passes.
    case SensorKind::laserPod: return std::make_unique<LaserPodClass>(LaserPodClass::kPodRecord, vehicle);
    default: return nullptr;
  }
}

// The remote airplane's second sensor is given the target (none: its lock is dropped). The entry is
// the sensor's to keep: the test's own reference goes again, so an entry it refuses is freed.
void LockSensor(VuEntity* platform, VuEntity* target) {
  auto* mover = dynamic_cast<SimMoverClass*>(platform);
  SimSensor* sensor = mover != nullptr && mover->SensorCount() > 1 ? mover->Sensor(1) : nullptr;
  if (sensor == nullptr) return;
  if (target == nullptr) {
    sensor->SetDesiredTarget(nullptr);
    return;
  }
  auto* entry = new SimTargetEntry(target);
  entry->Reference();
  sensor->SetDesiredTarget(entry);
  entry->Release();
}

// Track codes 6 and 7 switch the object's smoke on and off: the eyes see a smoking aircraft far.
void SetSmoke(VuEntity* object, int state) {
  auto* base = dynamic_cast<SimBaseClass*>(object);
  if (base != nullptr) base->SetSmokeOn(state != 0);
}

// A track event about the aircraft reaches each of its warning receivers. An aircraft gone to
// sleep (or out of the database) hears nothing: its receivers would take references that nothing
// releases any more.
void WarningReceivers(VuEntity* airplane, VuEntity* emitter, int event, int value) {
  auto* mover = dynamic_cast<SimMoverClass*>(airplane);
  if (mover == nullptr || !mover->IsAwake()) return;
  for (int i = 0; i < mover->SensorCount(); ++i) {
    if (auto* receiver = dynamic_cast<RwrBaseClass*>(mover->Sensor(i))) receiver->ObjectDetected(emitter, event, value);
  }
}

}  // namespace

void AddSensorMessageHooks(SimMessageHooks& hooks) {
  hooks.lockSensor = &LockSensor;
  hooks.warningReceivers = &WarningReceivers;
  hooks.setMissileWarning = &SetSmoke;
}

void AddSensorsVehicleHooks(SimVehicleHooks& hooks) { hooks.makeSensor = &MakeSensor; }

void AddSensorsSimHooks(SimHooks& hooks) {
  hooks.loadRadarData = &InitRadarData;
  hooks.freeRadarData = &FreeRadarData;
}

void AddSensorsFeatureHooks(SimFeatureHooks& hooks) { hooks.radarRange = &RadarTypeRange; }

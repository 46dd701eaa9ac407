#include "sim/sensors/SensorsRegistration.h"

#include <memory>

#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

constexpr int32_t kPlayerControlled = 0x10000;

bool IsRadarKind(SensorKind kind) {
  return kind == SensorKind::radar || kind == SensorKind::radarAlternate || kind == SensorKind::defaultRadar;
}

bool IsPlayersAircraft(const SimVehicleClass* vehicle) {
  return vehicle != nullptr && vehicle->IsAirplane() && (IsPlayerVehicle(vehicle) || vehicle->IsSetFlag(kPlayerControlled));
}

// The player's aircraft at avionics levels 2 and 3 carries the fire-control radar of its own
// radar type; the other sensors and radars are not built yet.
std::unique_ptr<SimSensor> MakeSensor(SimVehicleClass* vehicle, SensorKind kind, int) {
  const int level = gPlayerOptions.AvionicsLevel;
  if (IsRadarKind(kind) && IsPlayersAircraft(vehicle) && (level == 2 || level == 3)) {
    return std::make_unique<FireControlRadarClass>(vehicle->GetRadarType(), vehicle);
  }
  switch (kind) {
    case SensorKind::irst: NotBuiltYet("IrstClass"); break;
    case SensorKind::rwr: NotBuiltYet("RwrClass"); break;
    case SensorKind::visual: NotBuiltYet("VisualClass"); break;
    case SensorKind::hts: NotBuiltYet("HtsClass"); break;
    case SensorKind::laserPod: NotBuiltYet("LaserPodClass"); break;
    default: NotBuiltYet(IsPlayersAircraft(vehicle) ? "Radar360Class" : "RadarSimpleClass"); break;
  }
  return nullptr;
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

}  // namespace

void AddSensorMessageHooks(SimMessageHooks& hooks) { hooks.lockSensor = &LockSensor; }

void AddSensorsVehicleHooks(SimVehicleHooks& hooks) { hooks.makeSensor = &MakeSensor; }

void AddSensorsSimHooks(SimHooks& hooks) {
  hooks.loadRadarData = &InitRadarData;
  hooks.freeRadarData = &FreeRadarData;
}

void AddSensorsFeatureHooks(SimFeatureHooks& hooks) { hooks.radarRange = &RadarTypeRange; }

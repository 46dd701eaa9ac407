/*
 * One table of function pointers decides which implementations a vehicle gets for its parts and
 * cockpit services. Each factory tries its hook first and otherwise falls back to a base object or
 * null, while the void services go through CallHook with a name for the report. The table is a
 * plain global without a lock.
 */
#include "sim/core/base/SimVehicleHooks.h"

#include "app/log/NotBuiltYet.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"

namespace {

// Registered at start-up, before any vehicle is made.
SimVehicleHooks gHooks;

const char* SensorClassName(SensorKind kind) {
  switch (kind) {
    case SensorKind::irst: return "IrstClass";
    case SensorKind::radar: return "FireControlRadarClass";
    case SensorKind::radarAlternate: return "RadarSuperClass";
    case SensorKind::rwr: return "RwrClass";
    case SensorKind::visual: return "VisualClass";
    case SensorKind::defaultRadar: return "RadarClass";
    case SensorKind::hts: return "HtsClass";
    case SensorKind::laserPod: return "LaserPodClass";
  }
  // Reached by a kind outside the listed ones, so the report still has a name.
  return "SensorClass";
}

}  // namespace

// Replaces the whole table: to change one hook, take CurrentSimVehicleHooks, alter that copy and
// set it again, or the other hooks are lost.
void SetSimVehicleHooks(const SimVehicleHooks& hooks) { gHooks = hooks; }
SimVehicleHooks CurrentSimVehicleHooks() { return gHooks; }

namespace vehiclehook {

// Without a hook the result is null, so callers must check it: kind radar reports
// "FireControlRadarClass" and yields no sensor.
std::unique_ptr<SimSensor> MakeSensor(SimVehicleClass* vehicle, SensorKind kind, int dataIndex) {
  if (gHooks.makeSensor != nullptr) return gHooks.makeSensor(vehicle, kind, dataIndex);
  NotBuiltYet(SensorClassName(kind));
  return nullptr;
}

std::unique_ptr<SimBrain> MakeBrain(SimVehicleClass* vehicle, int kind) {
  if (gHooks.makeBrain != nullptr) return gHooks.makeBrain(vehicle, kind);
  // The base brain serves as the default here, with no report; MakeFaults does the same.
  return std::make_unique<SimBrain>(vehicle, kind);
}

std::unique_ptr<SimStores> MakeStores(SimVehicleClass* vehicle, const SimInitData* data) {
  if (gHooks.makeStores != nullptr) return gHooks.makeStores(vehicle, data);
  NotBuiltYet("SMSClass");
  // The base system has no stations, but gives the vehicle an object to call.
  return std::make_unique<SimStores>(vehicle);
}

std::unique_ptr<SimFireControl> MakeFireControl(SimVehicleClass* vehicle, int hardpoints) {
  if (gHooks.makeFireControl != nullptr) return gHooks.makeFireControl(vehicle, hardpoints);
  NotBuiltYet("FireControlComputer");
  return std::make_unique<SimFireControl>(vehicle, hardpoints);
}

std::unique_ptr<SimFaults> MakeFaults(SimVehicleClass* vehicle) {
  if (gHooks.makeFaults != nullptr) return gHooks.makeFaults(vehicle);
  return std::make_unique<SimFaults>();
}

// Returns a raw pointer, unlike the other factories, and null without a hook.
SimBaseClass* MakeEjectedPilot(SimVehicleClass* aircraft, int dataSet, int crewIndex) {
  if (gHooks.makeEjectedPilot != nullptr) return gHooks.makeEjectedPilot(aircraft, dataSet, crewIndex);
  NotBuiltYet("EjectedPilotClass");
  return nullptr;
}

void HudFullBrightness(SimVehicleClass* aircraft) { CallHook(gHooks.hudFullBrightness, "HudClass::SetBrightness", aircraft); }
void HudSetSOI(bool on) { CallHook(gHooks.hudSetSOI, "HudClass SOI", on); }
void HudGunSight(SimVehicleClass* aircraft) { CallHook(gHooks.hudGunSight, "HudClass::RecordGunHistory", aircraft); }

int TfrMode() {
  if (gHooks.tfrMode != nullptr) return gHooks.tfrMode();
  NotBuiltYet("NavPodClass");
  // Without a hook the mode reads -1.
  return -1;
}

void TfrSetMode(int mode) { CallHook(gHooks.tfrSetMode, "NavPodClass mode", mode); }
void TfrClearSteering() { CallHook(gHooks.tfrClearSteering, "NavPodClass steering"); }
void TfrStep(SimVehicleClass* aircraft) { CallHook(gHooks.tfrStep, "NavPodClass::Exec", aircraft); }
bool InsAlignmentStep(SimVehicleClass* aircraft) {
  CallHook(gHooks.insAlignmentStep, "INS alignment", aircraft);
  // Tells whether a step is registered, not how the alignment went: the hook's own outcome is not
  // passed on.
  return gHooks.insAlignmentStep != nullptr;
}

void BuildPresetList(SimVehicleClass* aircraft) {
  CallHook(gHooks.buildPresetList, "NavigationSystem::BuildPresetList", aircraft);
}

}  // namespace vehiclehook

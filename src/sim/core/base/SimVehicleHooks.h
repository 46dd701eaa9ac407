#pragma once
// What the sim's vehicles ask of the subsystems built on them: the brains, the sensors, the stores
// and the avionics. Those register their factories and steps once at start-up
// (SetSimVehicleHooks); the sim core never includes them.
//
// Without a registered factory a vehicle gets the base object of each interface (SimBrain.h,
// SimStores.h, SimFireControl.h, SimFaults.h), whose operations report their owner's function as
// not built yet, and empty sensor slots (each kind reported once). An unset step does nothing and
// reports itself the same way.
#include <cstdint>
#include <memory>

class SimBaseClass;
class SimBrain;
class SimFaults;
class SimFireControl;
class SimSensor;
class SimStores;
class SimVehicleClass;
struct SimInitData;

// The sensors a vehicle's class data ask for, with what the factory makes of each.
enum class SensorKind : int {
  irst,            // IrstClass
  radar,           // the radar of the vehicle's radar type
  radarAlternate,  // the other radar class (its radar data ask for it)
  rwr,             // RwrClass
  visual,          // VisualClass
  defaultRadar,    // a radar of radar type 1 for a vehicle that lists none
  hts,             // HtsClass
  laserPod,        // LaserPodClass
};

struct SimVehicleHooks {
  std::unique_ptr<SimSensor> (*makeSensor)(SimVehicleClass* vehicle, SensorKind kind, int dataIndex) = nullptr;
  std::unique_ptr<SimBrain> (*makeBrain)(SimVehicleClass* vehicle, int kind) = nullptr;
  std::unique_ptr<SimStores> (*makeStores)(SimVehicleClass* vehicle, const SimInitData* data) = nullptr;
  std::unique_ptr<SimFireControl> (*makeFireControl)(SimVehicleClass* vehicle, int hardpoints) = nullptr;
  std::unique_ptr<SimFaults> (*makeFaults)(SimVehicleClass* vehicle) = nullptr;
  // The ejected pilot of a seat, in the database and awake (null when none could be made).
  SimBaseClass* (*makeEjectedPilot)(SimVehicleClass* aircraft, int dataSet, int crewIndex) = nullptr;

  // The avionics of the player's aircraft: the HUD's brightness to full and its sensor-of-interest
  // mark, its gun-sight step; the terrain-following radar's mode (-1 without one) and its
  // steering values cleared, its step; the INS alignment step.
  void (*hudFullBrightness)(SimVehicleClass* aircraft) = nullptr;
  void (*hudSetSOI)(bool on) = nullptr;
  void (*hudGunSight)(SimVehicleClass* aircraft) = nullptr;
  int (*tfrMode)() = nullptr;
  void (*tfrSetMode)(int mode) = nullptr;
  void (*tfrClearSteering)() = nullptr;
  void (*tfrStep)(SimVehicleClass* aircraft) = nullptr;
  void (*insAlignmentStep)(SimVehicleClass* aircraft) = nullptr;
  // The navigation's mission presets from the flight of the aircraft the player takes over.
  void (*buildPresetList)(SimVehicleClass* aircraft) = nullptr;
};

void SetSimVehicleHooks(const SimVehicleHooks& hooks);
SimVehicleHooks CurrentSimVehicleHooks();

namespace vehiclehook {
// Null when the kind is not built (reported once per kind).
std::unique_ptr<SimSensor> MakeSensor(SimVehicleClass* vehicle, SensorKind kind, int dataIndex);
std::unique_ptr<SimBrain> MakeBrain(SimVehicleClass* vehicle, int kind);
std::unique_ptr<SimStores> MakeStores(SimVehicleClass* vehicle, const SimInitData* data);
std::unique_ptr<SimFireControl> MakeFireControl(SimVehicleClass* vehicle, int hardpoints);
std::unique_ptr<SimFaults> MakeFaults(SimVehicleClass* vehicle);
SimBaseClass* MakeEjectedPilot(SimVehicleClass* aircraft, int dataSet, int crewIndex);
void HudFullBrightness(SimVehicleClass* aircraft);
void HudSetSOI(bool on);
void HudGunSight(SimVehicleClass* aircraft);
int TfrMode();
void TfrSetMode(int mode);
void TfrClearSteering();
void TfrStep(SimVehicleClass* aircraft);
// False when no alignment step is registered (the INS alignment is not built yet).
bool InsAlignmentStep(SimVehicleClass* aircraft);
void BuildPresetList(SimVehicleClass* aircraft);
}  // namespace vehiclehook

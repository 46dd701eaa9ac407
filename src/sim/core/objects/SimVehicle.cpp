// SimVehicleClass: construction, the class data, the sensors, the waypoints and the sensor of
// interest.
#include "sim/core/objects/SimVehicle.h"

#include <algorithm>

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/input/SimInputs.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

constexpr int kFullRealism = 3;

// Returns the first pod in slot order. Slots can be empty, hence the null test.
SimSensor* FindLaserPod(const SimVehicleClass& vehicle) {
  for (int i = 0; i < vehicle.SensorCount(); ++i) {
    if (SimSensor* sensor = vehicle.Sensor(i); sensor != nullptr && sensor->IsLaserPod()) return sensor;
  }
  return nullptr;
}

void Mark(SimSensor* sensor, bool on) {
  if (sensor != nullptr) sensor->MarkSOI(on);
}

bool Marked(const SimSensor* sensor) { return sensor != nullptr && (sensor->flags & SimSensor::kSOI) != 0; }

// Whether the vehicle's radar data ask for the second radar class.
bool AlternateRadar(const VehicleClassData& data) {
  const auto index = static_cast<size_t>(data.RadarData);
  // Index 0 is refused along with negative ones and those past the table; a negative ClutterFactor
  // is what selects the second class.
  if (data.RadarData <= 0 || index >= gClassTables.radars.size()) return false;
  return gClassTables.radars[index].ClutterFactor < 0.0f;
}

}  // namespace

// A derived class's InitData does not run from here, so it has to initialise its own state.
SimVehicleClass::SimVehicleClass(uint16_t typeId) : SimMoverClass(typeId) { SimVehicleClass::InitData(); }

// Cleanup leaves the route alone, so the waypoints are freed separately.
SimVehicleClass::~SimVehicleClass() {
  SimVehicleClass::Cleanup();
  FreeWaypoints();
}

// The entry's kind is checked before dataPtr is cast, as the pointer's type depends on it. Null is
// a normal answer, and the readers of this data each supply a default.
const VehicleClassData* SimVehicleClass::VehicleData() const {
  const ClassTableEntry* entry = GetClassEntry(Type());
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

// Drops the brain, the inputs and the death message and restores full strength. Without vehicle
// data the strength is 0 while the ratio is still 1. Sensors and waypoints are not touched.
void SimVehicleClass::InitData() {
  theBrain.reset();
  theInputs.reset();
  deathMessage.reset();
  const VehicleClassData* data = VehicleData();
  const float hitPoints = data != nullptr ? static_cast<float>(data->HitPoints) : 0.0f;
  strength_ = maxStrength_ = hitPoints;
  strengthRatio_ = 1.0f;
  deathTimer_ = -1.0f;
  lifeTimer_ = 0.0f;
  shakeMagnitude = 0.0f;
  irFilter_ = 0.0f;
  std::fill(std::begin(shakeOffset), std::end(shakeOffset), 0.0f);
}

void SimVehicleClass::Init(const SimInitData* data) {
  SimMoverClass::Init(data);
  // Aircraft build their sensors themselves.
  if (IsAirplane()) return;
  BuildSensors(0, false);
}

// Lays out the slots as the listed sensors, then an added radar, then extraSlots left for the
// caller, and returns the index of the first of those. An aircraft listing only an RWR with two
// extra slots gets four slots: RWR in 0, radar in 1, and 2 is returned. The listed types must be
// packed at the front of SensorType, because the count of non-zero entries serves as the loop
// limit.
int SimVehicleClass::BuildSensors(int extraSlots, bool aircraft) {
  const VehicleClassData* data = VehicleData();
  int listed = 0;
  bool radarListed = false;
  if (data != nullptr) {
    for (const uint8_t kind : data->SensorType) {
      if (kind > 0) ++listed;
      if (kind == SimSensor::kRadar) radarListed = true;
    }
  }
  // A vehicle with a radar type that lists no radar gets one; an aircraft always has one.
  const bool addRadar = !radarListed && (aircraft || GetRadarType() != 0);
  SetSensorSlots(listed + (addRadar ? 1 : 0) + extraSlots);
  // Without data listed is 0, so the loop does not reach the null pointer.
  for (int slot = 0; slot < listed; ++slot) {
    const int index = data->SensorIndex[slot];
    switch (data->SensorType[slot]) {
      case SimSensor::kIRST: SetSensor(slot, vehiclehook::MakeSensor(this, SensorKind::irst, index)); break;
      case SimSensor::kRadar: {
        // A radar ignores its SensorIndex: an aircraft takes the number from RadarData, other
        // vehicles from GetRadarType.
        const bool alternate = aircraft && AlternateRadar(*data);
        SetSensor(slot, vehiclehook::MakeSensor(this, alternate ? SensorKind::radarAlternate : SensorKind::radar,
                                                aircraft ? data->RadarData : GetRadarType()));
        break;
      }
      case SimSensor::kRWR: SetSensor(slot, vehiclehook::MakeSensor(this, SensorKind::rwr, index)); break;
      case SimSensor::kVisual: SetSensor(slot, vehiclehook::MakeSensor(this, SensorKind::visual, index)); break;
      // An unknown type is only logged. Its slot number stays used, so the sensors after it keep
      // their places.
      default:
        if (aircraft) {
          LogError("Unhandled sensor type during Init", 840, "Aircraft", kBuildDate);
        } else {
          LogError("Unhandled sensor type during Init", 180, "simveh", kBuildDate);
        }
        break;
    }
  }
  int next = listed;
  if (addRadar) {
    // An aircraft that lists no radar gets the default kind with the fixed index 1, whatever its
    // RadarData says.
    const SensorKind kind = aircraft ? SensorKind::defaultRadar : SensorKind::radar;
    SetSensor(next, vehiclehook::MakeSensor(this, kind, aircraft ? 1 : GetRadarType()));
    ++next;
  }
  return next;
}

void SimVehicleClass::Cleanup() {
  theBrain.reset();
  theInputs.reset();
  SetSensorSlots(0);
}

void SimVehicleClass::Sleep() {
  // The guard keeps the brain's hook from running again for a vehicle already asleep.
  if (!IsAwake()) return;
  SimMoverClass::Sleep();
  if (theBrain) theBrain->SleepHook();
}

int SimVehicleClass::InsertionCallback() {
  // The brain is told before the base inserts the vehicle; the base's result is what the caller
  // gets.
  if (theBrain) theBrain->InsertionHook();
  return SimMoverClass::InsertionCallback();
}

float SimVehicleClass::GetRCSFactor() const {
  const VehicleClassData* data = VehicleData();
  return data != nullptr ? data->RCSfactor : 0.0f;
}

// Below full realism the radar factor stands in and the filter is left as it is. Otherwise the
// call is const but moves irFilter_ on by one frame step, so the result depends on earlier calls
// as well as on the power level.
float SimVehicleClass::GetIRFactor() const {
  if (gPlayerOptions.SimulationLevel != kFullRealism) return GetRCSFactor();
  const VehicleClassData* data = VehicleData();
  // A signature of 128 scales by 1.0, and so does a missing or zero one.
  const float s = data != nullptr && data->IRSignature != 0 ? static_cast<float>(data->IRSignature) / 128.0f : 1.0f;
  const float p = GetPowerLevel();
  if (p > 1.0f) {
    // Above full power the filter jumps at once: 1.1 gives 2.4 and 1.5 gives 6.4. Only the
    // returned value is capped at 5; the stored filter keeps 6.4 until a call at lower power
    // clamps it to 0.6.
    irFilter_ = (p - 1.0f) * 10.0f + 1.4f;
    return std::min(5.0f, irFilter_ * s);
  }
  // The filter is divided by: a filter that has not run yet starts at its floor.
  const float filter = std::max(irFilter_, 0.05f);
  // The filter settles where it equals twice the power above 0.7. At power 0.9 that is 0.4,
  // because 0.4 / 0.4 - 1 is 0, and with a scale of 1 the result is 0.75. At full power it is 0.6,
  // the upper clamp.
  irFilter_ = filter + ((p - 0.7f) * 2.0f / filter - 1.0f) * gMajorFrameSec * 0.04f;
  irFilter_ = std::clamp(irFilter_, 0.05f, 0.6f);
  // At the filter's floor with a scale of 1 the product is about 0.094, so 0.15 is returned.
  return std::max(0.15f, irFilter_ * s * 1.875f);
}

int SimVehicleClass::GetRadarType() const {
  const VehicleClassData* data = VehicleData();
  return data != nullptr ? data->RadarType : 0;
}

const uint8_t* SimVehicleClass::GetDamageModifiers() const {
  const VehicleClassData* data = VehicleData();
  return data != nullptr ? data->DamageMod : SimMoverClass::GetDamageModifiers();
}

// Waypoints.

WayPointClass* SimVehicleClass::GetWaypoint(int n) const {
  // Numbers start at 1 for the first waypoint; one past the end of the list gives null.
  if (n <= 0) return nullptr;
  WayPointClass* point = firstWaypoint;
  for (int i = 1; i < n && point != nullptr; ++i) point = point->GetNextWP();
  return point;
}

void SimVehicleClass::SetWaypoints(WayPointClass* first) {
  // Setting the same list again must return here, or FreeWaypoints would delete the list just
  // handed in. The vehicle owns the list from now on and frees it when another is set or on
  // destruction.
  if (first == firstWaypoint) return;
  FreeWaypoints();
  firstWaypoint = curWaypoint = first;
}

void SimVehicleClass::FreeWaypoints() {
  DeleteWPList(firstWaypoint);
  // curWaypoint points into the deleted list, so both pointers are cleared together.
  firstWaypoint = curWaypoint = nullptr;
}

// The sensor of interest.

void SimVehicleClass::SetSOI(int kind) {
  // The kind is stored even when it is out of range, but then no marks change.
  sensorOfInterest = kind;
  if (kind < kHudSOI || kind > kFccSOI) return;
  const bool player = IsPlayerVehicle(this);
  SimSensor* radar = FindSensor(SimSensor::kRadar);
  SimSensor* seeker = GetSMS() != nullptr ? GetSMS()->CurrentSeeker() : nullptr;
  SimSensor* pod = player ? FindLaserPod(*this) : nullptr;
  Mark(radar, kind == kRadarSOI);
  Mark(seeker, kind == kWeaponSOI);
  // The seeker and the pod share one kind and are marked together; the pod is looked up only for a
  // player's vehicle.
  Mark(pod, kind == kWeaponSOI);
  if (player) vehiclehook::HudSetSOI(kind == kHudSOI);
  SimFireControl* fcc = GetFCC();
  if (fcc == nullptr) return;
  if (kind == kFccSOI) {
    fcc->isSOI = true;
    fcc->cursorX = fcc->cursorY = 0.0f;
    return;
  }
  fcc->isSOI = false;
  // Clearing displayShown means StepSOI does not choose the fire control again until something
  // sets it.
  fcc->displayShown = false;
  fcc->soiValue = 0;
}

// Up leads only to the HUD. Down goes from the fire control to the radar, from elsewhere to the
// fire control if its display is shown, and otherwise between weapon and radar. Nothing happens
// without a radar, a fire control, stores and a player entity.
void SimVehicleClass::StepSOI(int direction) {
  SimFireControl* fcc = GetFCC();
  SimStores* stores = GetSMS();
  if (FindSensor(SimSensor::kRadar) == nullptr || fcc == nullptr || stores == nullptr ||
      SimDriver.PlayerEntity() == nullptr) {
    return;
  }
  const int subMode = fcc->GetSubMode();
  if (direction == kSOIUp) {
    // The range test relies on the order of the submode values from kCCIP to kSTRAF.
    if (subMode >= SimFireControl::kCCIP && subMode <= SimFireControl::kSTRAF) SetSOI(kHudSOI);
    return;
  }
  if (direction != kSOIDown) {
    LogError("Wrong SOI Direction!", 1590, "simveh", kBuildDate);
    return;
  }
  if (fcc->isSOI) {
    const bool bombing = subMode == SimFireControl::kCCIP || subMode == SimFireControl::kDTOSS;
    // In master mode group 0 these two bombing submodes keep the fire control as the sensor of
    // interest.
    if (fcc->GetMasterModeGroup() == 0 && bombing) return;
    SetSOI(kRadarSOI);
  } else if (fcc->displayShown) {
    SetSOI(kFccSOI);
  } else {
    SimSensor* seeker = stores->CurrentSeeker();
    SimSensor* pod = FindLaserPod(*this);
    // With a seeker or pod present but unmarked the step goes to the weapon, which marks it, so
    // the next step down goes to the radar. With neither present it goes to the radar directly.
    const bool unmarked = (seeker != nullptr && !Marked(seeker)) || (pod != nullptr && !Marked(pod));
    SetSOI(unmarked ? kWeaponSOI : kRadarSOI);
  }
}

void SimVehicleClass::MakePlayerVehicle() { NotBuiltYet("AircraftClass::MakePlayerVehicle"); }
void SimVehicleClass::MakeNonPlayerVehicle() { NotBuiltYet("AircraftClass::MakeNonPlayerVehicle"); }
void SimVehicleClass::SetupInitialMasterMode() { NotBuiltYet("AircraftClass initial master mode"); }
void SimVehicleClass::SetAutopilotType(int) { NotBuiltYet("AircraftClass::SetAutopilot"); }

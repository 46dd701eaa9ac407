/*
 * Carries the campaign's calls on weather, navigation stations, airbase traffic, simulated
 * vehicles and map markers to function pointers in one mutex-guarded table. A forwarder works on
 * its own copy of the table, so the hook runs after the mutex is released. With a null pointer
 * some calls report through NotBuiltYet and others quietly do nothing; the caller then gets a
 * fixed fallback, or finds its output arguments as it left them. Creating and removing calls come
 * in pairs that rely on both hooks being registered.
 */
#include "campaign/core/CampaignSimHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

std::mutex gHooksLock;
CampaignSimHooks gHooks;

// The return value is copied while the guard still holds, so no caller sees a table halfway
// through an assignment. Since the mutex is free when the hook runs, a hook can call other
// functions here without deadlocking.
CampaignSimHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetCampaignSimHooks(const CampaignSimHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  // Overwrites the whole table, null fields included. Registering a single hook therefore starts
  // from CurrentCampaignSimHooks, with no other thread setting hooks in between.
  gHooks = hooks;
}

CampaignSimHooks CurrentCampaignSimHooks() { return Hooks(); }

void FreeWeather() {
  if (const CampaignSimHooks hooks = Hooks(); hooks.freeWeather != nullptr) return hooks.freeWeather();
  NotBuiltYet("WeatherClass::~WeatherClass");
}

void UpdateCampaignWeather() {
  if (const CampaignSimHooks hooks = Hooks(); hooks.updateWeather != nullptr) return hooks.updateWeather();
  NotBuiltYet("WeatherClass::UpdateWeather");
}

void ResetCampaignWeather() {
  if (const CampaignSimHooks hooks = Hooks(); hooks.resetWeather != nullptr) return hooks.resetWeather();
  NotBuiltYet("WeatherClass::Reset");
}

int LoadCampaignWeather(const char* name, int value) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.loadWeather != nullptr) return hooks.loadWeather(name, value);
  NotBuiltYet("WeatherClass::Load");
  return 0;
}

bool SaveCampaignWeather(const char* name) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.saveWeather != nullptr) return hooks.saveWeather(name);
  NotBuiltYet("WeatherClass::Save");
  // No weather to save is not a failed save.
  return true;
}

// The pointer goes to CallHook untested, so the null case is dealt with there and not in this
// function.
std::string RawWeatherFileFault(const std::vector<uint8_t>& bytes) {
  return CallHook(Hooks().rawWeatherFault, "WeatherClass::LoadBytes", bytes);
}

uint32_t WeatherCellValue(int16_t x, int16_t y) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.weatherCellValue != nullptr) return hooks.weatherCellValue(x, y);
  NotBuiltYet("WeatherClass::GetWeatherMapValue");
  return 0;
}

void ApplyFormationOffset(CampaignVehicleRecord* record) {
  // Without a hook the record keeps the position the caller gave it.
  if (const CampaignSimHooks hooks = Hooks(); hooks.applyFormationOffset != nullptr) return hooks.applyFormationOffset(record);
  NotBuiltYet("ApplyFormationOffset");
}

CampaignWeatherReport WeatherReportAt(int16_t x, int16_t y) {
  // Built before the hook is looked up, so the caller gets a default report when nothing fills it
  // in. The hook writes into this local and must not keep its address.
  CampaignWeatherReport report;
  if (const CampaignSimHooks hooks = Hooks(); hooks.weatherReport != nullptr) {
    hooks.weatherReport(x, y, &report);
  } else {
    NotBuiltYet("WeatherClass (briefing report)");
  }
  return report;
}

float CalibratedAirspeed(float trueKnots, int altitudeFeet) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.calibratedAirspeed != nullptr) return hooks.calibratedAirspeed(trueKnots, altitudeFeet);
  NotBuiltYet("TrueToCalibratedAirspeed");
  // True airspeed stands in unchanged: 400 knots comes back as 400 at any altitude. The two speeds
  // agree near sea level in standard air and drift apart with height.
  return trueKnots;
}

float TerrainMEA(float north, float east) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.terrainMEA != nullptr) return hooks.terrainMEA(north, east);
  NotBuiltYet("TMap::GetMEA");
  return 0.0f;
}

void RefreshCampaignMap() {
  if (const CampaignSimHooks hooks = Hooks(); hooks.refreshCampaignMap != nullptr) return hooks.refreshCampaignMap();
  NotBuiltYet("OpenCampaignScreen map refresh");
}

void AddTacanStation(VuEntity* entity) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.addTacan != nullptr) return hooks.addTacan(entity);
  NotBuiltYet("TacanList::AddTacan");
}

void RemoveTacanStation(VU_ID id, int kind) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.removeTacan != nullptr) return hooks.removeTacan(id, kind);
  NotBuiltYet("TacanList::RemoveTacan");
}

void RecreateNavigationData() {
  if (const CampaignSimHooks hooks = Hooks(); hooks.recreateNavigation != nullptr) return hooks.recreateNavigation();
  NotBuiltYet("TacanList");
}

void DeleteNavigationData() {
  // Silent without a hook, unlike RecreateNavigationData: with nothing registered to build the
  // data, there is nothing to report about deleting it.
  if (const CampaignSimHooks hooks = Hooks(); hooks.deleteNavigation != nullptr) return hooks.deleteNavigation();
}

float VehicleRadarHalfAngle(int vehicleClass) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.vehicleRadarHalfAngle != nullptr) {
    return hooks.vehicleRadarHalfAngle(vehicleClass);
  }
  NotBuiltYet("RadarDataTable half-angle");
  return 0.0f;
}

// The three outputs are written by the hook alone. On the fallback they keep their earlier
// contents, so a caller should read them only after a true result.
bool SamEnvelope(int weapon, float* floor, float* ceiling, float* reach) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.samEnvelope != nullptr) return hooks.samEnvelope(weapon, floor, ceiling, reach);
  NotBuiltYet("SimWeaponDataTable radar envelope");
  return false;
}

ATCBrain* CreateATCBrain(VuEntity* objective) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.createAtcBrain != nullptr) return hooks.createAtcBrain(objective);
  NotBuiltYet("ATCBrain");
  // Callers have to allow for an objective without a brain; DeleteATCBrain accepts this null.
  return nullptr;
}

// Hands the brain back through the table instead of deleting it here. A table that sets
// createAtcBrain needs deleteAtcBrain as well, because nothing in this function frees a brain
// without it.
void DeleteATCBrain(ATCBrain* brain) {
  if (brain == nullptr) return;
  if (const CampaignSimHooks hooks = Hooks(); hooks.deleteAtcBrain != nullptr) hooks.deleteAtcBrain(brain);
}

int TakeoffQueueCheck(VuEntity* airbase, VuEntity* flight, bool book) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.takeoffQueueCheck != nullptr) {
    return hooks.takeoffQueueCheck(airbase, flight, book);
  }
  NotBuiltYet("ATCBrain take-off queue");
  // The same answer for every airbase and flight, and nothing is booked even when book is true.
  return 1;
}

int AirbaseUsableRunways(VuEntity* airbase) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.usableRunways != nullptr) return hooks.usableRunways(airbase);
  NotBuiltYet("ATCBrain::CountUsableRunways");
  // One runway rather than none, so that an airbase does not count as closed merely because no
  // hook can inspect it.
  return 1;
}

int TankerRefuelState(VuEntity* tanker) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.tankerRefuelState != nullptr) return hooks.tankerRefuelState(tanker);
  NotBuiltYet("AircraftClass refuelling state");
  return 0;
}

int TakeoffQueuePoint(VuEntity* airbase, VuEntity* flight) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.takeoffQueuePoint != nullptr) {
    return hooks.takeoffQueuePoint(airbase, flight);
  }
  NotBuiltYet("ATCBrain::FindQueueEntry");
  return -1;
}

int TakeoffStartPoint(VuEntity* airbase, VuEntity* flight, int steps, bool deaggregating) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.takeoffStartPoint != nullptr) {
    return hooks.takeoffStartPoint(airbase, flight, steps, deaggregating);
  }
  NotBuiltYet("UnitClass::FindTakeoffPoint: the airbase's runways");
  // Not the -1 that TakeoffQueuePoint falls back to, so a caller using both has to check each
  // result against its own value.
  return -2;
}

bool PlaceOnGround(VuEntity* airbase, VuEntity* flight, int point, int slot, CampaignVehicleRecord* record) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.groundPlacement != nullptr) {
    return hooks.groundPlacement(airbase, flight, point, slot, record);
  }
  NotBuiltYet("ATCBrain::FindTakeoffPt and the parking points");
  // The record has not been touched on this path, so the caller still has to supply a position.
  return false;
}

VuEntity* FindObjectAtPoint(float x, float y) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.findObjectAtPoint != nullptr) return hooks.findObjectAtPoint(x, y);
  NotBuiltYet("FindObjectAtPoint");
  return nullptr;
}

float GetObjectHeight(VuEntity* object) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.objectHeight != nullptr) return hooks.objectHeight(object);
  return 0.0f;
}

// A false result from a missing hook leaves taxiPoint and parkingKind unwritten and makes no
// report, so they need initial values or a test of the result.
bool AircraftTaxiState(VuEntity* aircraft, int* taxiPoint, int* parkingKind) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.aircraftTaxiState != nullptr) {
    return hooks.aircraftTaxiState(aircraft, taxiPoint, parkingKind);
  }
  return false;
}

void KeepParkingPoint(VuEntity* airplane, int point) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.keepParkingPoint != nullptr) {
    hooks.keepParkingPoint(airplane, point);
    // Leaves before the report, which belongs to the null case alone.
    return;
  }
  NotBuiltYet("DigitalBrain parking point");
}

void RestartHelicopterRoute(VuEntity* helicopter, int point) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.restartHelicopterRoute != nullptr) {
    hooks.restartHelicopterRoute(helicopter, point);
    return;
  }
  NotBuiltYet("HeliBrain::SetLandingPoint");
}

VuEntity* LaunchSimMissile(const CampaignMissileLaunch& launch) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.launchMissile != nullptr) return hooks.launchMissile(launch);
  NotBuiltYet("MissileClass campaign launch");
  // Null means that no missile exists in the simulation, so the caller must test the result before
  // using it.
  return nullptr;
}

VuEntity* CreateCampaignVehicle(const CampaignVehicleRecord& record) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.createVehicle != nullptr) return hooks.createVehicle(record);
  NotBuiltYet("CreateSimObject");
  // As with a missile launch, a null result has to be tested for: no vehicle was made from the
  // record.
  return nullptr;
}

// The report is filled in place and there is no result to show whether that happened. A caller
// should set it to sensible values first, since they survive when no hook is registered.
void ReadCampaignVehicle(VuEntity* vehicle, CampaignVehicleReport* report) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.readVehicle != nullptr) hooks.readVehicle(vehicle, report);
}

void HandCampaignVehicleTo(VuEntity* vehicle, VU_ID session) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.handVehicleTo != nullptr) hooks.handVehicleTo(vehicle, session);
}

// Both changes travel in one call, so the hook can apply them together; how it treats a bit named
// in both is its own matter.
void ChangeCampaignVehicleStatus(VuEntity* vehicle, int set, int clear) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.changeVehicleStatus != nullptr) {
    hooks.changeVehicleStatus(vehicle, set, clear);
  }
}

// Has its own hook and does not fall back on removeVehicle: a table with only that one set makes
// this call do nothing, and the same holds the other way round.
void RemoveCampaignVehicleSilently(VuEntity* vehicle) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.removeVehicleSilently != nullptr) {
    hooks.removeVehicleSilently(vehicle);
  }
}

void RemoveCampaignVehicle(VuEntity* vehicle) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.removeVehicle != nullptr) hooks.removeVehicle(vehicle);
}

bool WakeCampaignComponents(VortanEntity* entity, VuLinkedList* components) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.wakeComponents != nullptr) {
    return hooks.wakeComponents(entity, components);
  }
  // Tells the caller that the components were not woken; they have not been touched.
  return false;
}

void SleepCampaignComponents(VuLinkedList* components) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.sleepComponents != nullptr) hooks.sleepComponents(components);
}

void AddCampaignUnitToSim(VortanEntity* unit) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.addCampUnit != nullptr) hooks.addCampUnit(unit);
}

void RemoveCampaignUnitFromSim(VortanEntity* unit) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.removeCampUnit != nullptr) hooks.removeCampUnit(unit);
}

bool UnitMarkersShown() {
  const CampaignSimHooks hooks = Hooks();
  // Asks for insertMarker as well, so the answer is false when markers are wanted but could not be
  // inserted. The two null tests must come first, as the last term calls through the pointer.
  return hooks.unitMarkersShown != nullptr && hooks.insertMarker != nullptr && hooks.unitMarkersShown();
}

// The result is an opaque handle to keep and later give to RemoveUnitMarker. It is null without a
// hook, which that function accepts, so the handle can be passed on without a test.
void* InsertUnitMarker(const CampaignMarker& marker) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.insertMarker != nullptr) return hooks.insertMarker(marker);
  return nullptr;
}

void RemoveUnitMarker(void* marker) {
  // Done before the table is copied, so a unit that never had a marker costs no lock.
  if (marker == nullptr) return;
  if (const CampaignSimHooks hooks = Hooks(); hooks.removeMarker != nullptr) hooks.removeMarker(marker);
}

void LabelCampaignComponent(VuEntity* component, const char* text, uint32_t colour) {
  // Stops here for a missing component, so the hook is never handed a null one; text is passed on
  // unchecked.
  if (component == nullptr) return;
  if (const CampaignSimHooks hooks = Hooks(); hooks.labelComponent != nullptr) hooks.labelComponent(component, text, colour);
}

bool SimIsFlying() {
  const CampaignSimHooks hooks = Hooks();
  // Without a hook the simulation counts as not flying, and the null test has to stay to the left
  // of the call.
  return hooks.simFlying != nullptr && hooks.simFlying();
}

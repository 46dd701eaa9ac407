#include "campaign/core/CampaignSimHooks.h"

#include <mutex>

#include "app/NotBuiltYet.h"

namespace {

std::mutex gHooksLock;
CampaignSimHooks gHooks;

CampaignSimHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetCampaignSimHooks(const CampaignSimHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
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

uint32_t WeatherCellValue(int16_t x, int16_t y) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.weatherCellValue != nullptr) return hooks.weatherCellValue(x, y);
  NotBuiltYet("WeatherClass::GetWeatherMapValue");
  return 0;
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

float VehicleRadarHalfAngle(int vehicleClass) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.vehicleRadarHalfAngle != nullptr) {
    return hooks.vehicleRadarHalfAngle(vehicleClass);
  }
  NotBuiltYet("RadarDataTable half-angle");
  return 0.0f;
}

bool SamEnvelope(int weapon, float* floor, float* ceiling, float* reach) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.samEnvelope != nullptr) return hooks.samEnvelope(weapon, floor, ceiling, reach);
  NotBuiltYet("SimWeaponDataTable radar envelope");
  return false;
}

ATCBrain* CreateATCBrain(VuEntity* objective) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.createAtcBrain != nullptr) return hooks.createAtcBrain(objective);
  NotBuiltYet("ATCBrain");
  return nullptr;
}

void DeleteATCBrain(ATCBrain* brain) {
  if (brain == nullptr) return;
  if (const CampaignSimHooks hooks = Hooks(); hooks.deleteAtcBrain != nullptr) hooks.deleteAtcBrain(brain);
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

VuEntity* LaunchSimMissile(const CampaignMissileLaunch& launch) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.launchMissile != nullptr) return hooks.launchMissile(launch);
  NotBuiltYet("MissileClass campaign launch");
  return nullptr;
}

bool SimIsFlying() {
  const CampaignSimHooks hooks = Hooks();
  return hooks.simFlying != nullptr && hooks.simFlying();
}

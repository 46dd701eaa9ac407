/*
 * Keeps one mutex-guarded table of function pointers and forwards weather and TACAN calls through
 * it; a call whose pointer is null is reported through NotBuiltYet, and the weather value is then
 * 0.
 */
#include "campaign/CampaignSimHooks.h"

#include <mutex>

#include "app/NotBuiltYet.h"

namespace {

std::mutex gHooksLock;
CampaignSimHooks gHooks;

// Returns a copy so the lock is released before the caller invokes a hook; a hook may itself call
// SetCampaignSimHooks without deadlocking.
CampaignSimHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetCampaignSimHooks(const CampaignSimHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}

uint32_t WeatherCellValue(int16_t x, int16_t y) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.weatherCellValue != nullptr) return hooks.weatherCellValue(x, y);
  NotBuiltYet("WeatherClass::GetWeatherMapValue");
  return 0;
}

void AddTacanStation(VuEntity* entity) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.addTacan != nullptr) return hooks.addTacan(entity);
  NotBuiltYet("TacanList::AddTacan");
}

void RemoveTacanStation(VU_ID id, int kind) {
  if (const CampaignSimHooks hooks = Hooks(); hooks.removeTacan != nullptr) return hooks.removeTacan(id, kind);
  NotBuiltYet("TacanList::RemoveTacan");
}

/*
 * Placeholder bodies for the weather and time-of-day calls: each reports its name as not built
 * yet, ignores its argument and keeps no state.
 */
#include "sim/core/Weather.h"

#include "app/NotBuiltYet.h"

void CreateCampaignWeather() { NotBuiltYet("WeatherClass"); }
void TimeOfDaySetup(const char*) { NotBuiltYet("TimeOfDayClass::Setup"); }
void TimeOfDayCleanup() { NotBuiltYet("TimeOfDayClass::Cleanup"); }
void WeatherMapBuildMap() { NotBuiltYet("WeatherMapClass::BuildMap"); }
void WeatherMapFreeMap() { NotBuiltYet("WeatherMapClass::FreeMap"); }
void WeatherSendMap(VuSessionEntity*) { NotBuiltYet("WeatherClass::SendMap"); }

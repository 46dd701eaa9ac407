#include "sim/core/Weather.h"

#include "app/NotBuiltYet.h"

void CreateCampaignWeather() { NotBuiltYet("WeatherClass"); }
void TimeOfDayCleanup() { NotBuiltYet("TimeOfDayClass::Cleanup"); }
void WeatherMapFreeMap() { NotBuiltYet("WeatherMapClass::FreeMap"); }
void WeatherSendMap(VuSessionEntity*) { NotBuiltYet("WeatherClass::SendMap"); }

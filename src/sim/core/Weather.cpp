#include "sim/core/Weather.h"

#include "app/NotBuiltYet.h"

void CreateCampaignWeather() { NotBuiltYet("WeatherClass"); }

#pragma once
// The campaign weather object, created once at start-up.

void CreateCampaignWeather();

// The time-of-day table and the weather map, released when the display closes for good.
void TimeOfDayCleanup();
void WeatherMapFreeMap();

#pragma once
// The campaign weather object, created once at start-up.

void CreateCampaignWeather();

// The time-of-day table of a theater's weather folder and the weather map over its terrain, made
// when a theater is set up and released when it changes or the display closes for good.
void TimeOfDaySetup(const char* weatherFolder);
void TimeOfDayCleanup();
void WeatherMapBuildMap();
void WeatherMapFreeMap();

class VuSessionEntity;
// Sends the weather map to a joining session (WeatherClass::SendMap).
void WeatherSendMap(VuSessionEntity* session);

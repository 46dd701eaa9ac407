#pragma once
// The campaign weather object, created once at start-up.

void CreateCampaignWeather();

// The time-of-day table and the weather map, released when the display closes for good.
void TimeOfDayCleanup();
void WeatherMapFreeMap();

class VuSessionEntity;
// Sends the weather map to a joining session (WeatherClass::SendMap).
void WeatherSendMap(VuSessionEntity* session);

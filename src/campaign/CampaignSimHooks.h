#pragma once
// What the campaign's entities ask of the simulation side, which lies above the campaign: the
// weather map and the TACAN station list of the navigation system. The program registers the
// answers at start-up (the shell); until the sim registers them the weather is clear and no
// station list exists, and each call is reported as not built.
#include <cstdint>

#include "vu/VU_ID.h"

class VuEntity;

struct CampaignSimHooks {
  // WeatherClass's weather-map value of a cell (0 outside the map); its second byte is the cloud
  // cover the spotting rule compares with 60.
  uint32_t (*weatherCellValue)(int16_t x, int16_t y) = nullptr;
  // TacanList::AddTacan / TacanList::RemoveTacan (kind 0 airbase, 2 unit).
  void (*addTacan)(VuEntity* entity) = nullptr;
  void (*removeTacan)(VU_ID id, int kind) = nullptr;
};

void SetCampaignSimHooks(const CampaignSimHooks& hooks);

uint32_t WeatherCellValue(int16_t x, int16_t y);
void AddTacanStation(VuEntity* entity);
void RemoveTacanStation(VU_ID id, int kind);

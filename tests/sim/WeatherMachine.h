#pragma once
// One machine of the weather's two-process test: the program's weather over a theater of 128 x 128
// weather cells (two map messages), the campaign's AI inputs that grow new cells, and the
// weather's handlers registered; and what a machine tells of its weather, as one line.
#include <cstdint>
#include <cstdio>
#include <string>

#include "campaign/files/CampAIInputs.h"
#include "campaign/Campaign.h"
#include "sim/core/CampaignVehicles.h"
#include "sim/core/environment/Weather.h"

namespace weathertest {

inline constexpr int kCells = 128;
inline constexpr float kTheaterFeet = kCells * WeatherMapClass::kCellSize;

inline void SetupWeatherMachine() {
  SetTerrainExtentSource({[] { return kTheaterFeet; }, [] { return kTheaterFeet; }});
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kCells * 8;
  gCampAIInputs.NewCloudPercentage = 25;
  gCampAIInputs.DeleteCloudPercentage = 20;
  CreateCampaignWeather();
  RegisterWeatherHooks();
  RegisterCampaignSimHooks();
  TheWeather->Reset();
}

inline void CleanupWeatherMachine() {
  FreeCampaignWeather();
  SetTerrainExtentSource({});
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
}

// FNV-1a over every cell's two bytes.
inline uint32_t CellsHash(const WeatherClass& weather) {
  uint32_t hash = 2166136261u;
  for (const WeatherMapClass::Cell& cell : weather.Cells()) {
    for (uint8_t byte : {cell.baseCode, cell.cover}) hash = (hash ^ byte) * 16777619u;
  }
  return hash;
}

// "state HASH SHIFTX SHIFTY HEADING SPEED TEMPERATURE HAZEEND VISIBILITY"; the temperature in
// whole degrees, as the Wind Change message gives it.
inline std::string StateLine(const WeatherClass& weather) {
  char line[200];
  std::snprintf(line, sizeof line, "state %08x %d %d %.5f %.4f %d %.1f %.2f", CellsHash(weather),
                weather.ShiftCountX(), weather.ShiftCountY(), weather.GetWindHeading(), weather.GetWindSpeed(),
                static_cast<int>(weather.BaseTemperature()), weather.HazeEnd(), weather.Visibility());
  return line;
}

}  // namespace weathertest

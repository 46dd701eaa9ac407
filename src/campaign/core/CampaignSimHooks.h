#pragma once
// What the campaign's entities ask of the simulation side, which lies above the campaign: the
// weather map, the terrain's minimum en-route altitudes, the TACAN station list of the navigation
// system, the air traffic controllers of airbases and the sim objects standing on a parking spot.
// The program registers the
// answers at start-up (the shell); until the sim registers them the weather is clear and no
// station list exists, and each call is reported as not built.
#include <cstdint>

#include "vu/VU_ID.h"

class ATCBrain;
class VuEntity;

// A sim missile a campaign unit fires at a sim object: the weapon record, the direction it leaves
// in (azimuth from x towards y, elevation above the horizontal, radians), the shooter's velocity
// and, for a flight, the pilot slot that fires it (255 none).
struct CampaignMissileLaunch {
  VuEntity* shooter = nullptr;
  VuEntity* target = nullptr;
  int weapon = 0;
  float azimuth = 0.0f, elevation = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  uint8_t pilotSlot = 255;
};

struct CampaignSimHooks {
  // WeatherClass's weather-map value of a cell (0 outside the map); its second byte is the cloud
  // cover the spotting rule compares with 60.
  uint32_t (*weatherCellValue)(int16_t x, int16_t y) = nullptr;
  // TMap::GetMEA: the minimum en-route altitude (feet) at a sim position (north, east).
  float (*terrainMEA)(float north, float east) = nullptr;
  // The campaign map screen's redraw after the ownership grid changed.
  void (*refreshCampaignMap)() = nullptr;
  // TacanList::AddTacan / TacanList::RemoveTacan (kind 0 airbase, 2 unit).
  void (*addTacan)(VuEntity* entity) = nullptr;
  void (*removeTacan)(VU_ID id, int kind) = nullptr;
  // The sensors' radar data: the half-angle (radians) of the radar of a vehicle class; and, for a
  // surface-to-air weapon whose radar has a data block, its engagement envelope in feet (the floor,
  // the ceiling and the radar's reach). False: the weapon has no such block.
  float (*vehicleRadarHalfAngle)(int vehicleClass) = nullptr;
  bool (*samEnvelope)(int weapon, float* floor, float* ceiling, float* reach) = nullptr;
  // The air traffic controller of an airbase or airstrip objective, and its end.
  ATCBrain* (*createAtcBrain)(VuEntity* objective) = nullptr;
  void (*deleteAtcBrain)(ATCBrain* brain) = nullptr;
  // FindObjectAtPoint: a sim object standing at the place (north, east feet), or null; and the
  // height value the same query reads of it.
  VuEntity* (*findObjectAtPoint)(float x, float y) = nullptr;
  float (*objectHeight)(VuEntity* object) = nullptr;
  // The sim weapons make the missile, aim it, give it the target and insert it into the database;
  // null when none was made (a launcher that refuses, or no sim weapons).
  VuEntity* (*launchMissile)(const CampaignMissileLaunch& launch) = nullptr;
  // Whether the sim loop is flying (its state 6): the cycles leave the weather alone then.
  bool (*simFlying)() = nullptr;
  // The weather object's end at shut-down (FreePathSearchAndWeather) and its step in the
  // campaign's cycle (WeatherClass::UpdateWeather).
  void (*freeWeather)() = nullptr;
  void (*updateWeather)() = nullptr;
};

void SetCampaignSimHooks(const CampaignSimHooks& hooks);
// The hooks set so far, for a registrant that adds its own to them.
CampaignSimHooks CurrentCampaignSimHooks();

uint32_t WeatherCellValue(int16_t x, int16_t y);
void FreeWeather();
void UpdateCampaignWeather();
float TerrainMEA(float north, float east);
void RefreshCampaignMap();
void AddTacanStation(VuEntity* entity);
void RemoveTacanStation(VU_ID id, int kind);
float VehicleRadarHalfAngle(int vehicleClass);
bool SamEnvelope(int weapon, float* floor, float* ceiling, float* reach);
// Null while the sim has no air traffic control.
ATCBrain* CreateATCBrain(VuEntity* objective);
void DeleteATCBrain(ATCBrain* brain);
// Null (nothing stands anywhere) while the sim has no objects.
VuEntity* FindObjectAtPoint(float x, float y);
float GetObjectHeight(VuEntity* object);
// Null while the sim has no weapons.
VuEntity* LaunchSimMissile(const CampaignMissileLaunch& launch);
// False while the sim has not registered its loop.
bool SimIsFlying();

#pragma once
// What the campaign's entities ask of the simulation side, which lies above the campaign: the
// weather map, the terrain's minimum en-route altitudes, the TACAN station list of the navigation
// system, the air traffic controllers of airbases and the sim objects standing on a parking spot.
// The program registers the
// answers at start-up (the shell); until the sim registers them the weather is clear and no
// station list exists, and each call is reported as not built.
#include <cstdint>
#include <string>
#include <vector>

#include "vu/base/VU_ID.h"

class ATCBrain;
class VortanEntity;
class VuEntity;
class VuLinkedList;
class WayPointClass;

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

// One vehicle of a deaggregating unit, as the campaign fills it for the sim's vehicle factory (the
// sim makes its own creation record of it). Kinds: 1 made here for the local session, 3 made here
// for another session, 5 made from another machine's data, 7 from another machine's data for a
// session not its sender.
struct CampaignVehicleRecord {
  static constexpr int kHardpoints = 16;
  static constexpr int kStateSize = 72;
  int kind = 1;
  VU_ID session;                  // the session of kinds 3 and 7 (the owner or the ids' creator)
  VortanEntity* unit = nullptr;
  int country = 0;
  int slot = 0;                   // roster slot
  int indexInSlot = 0;
  int entityType = 0;             // vehicle class index + 100
  int hitPoints = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float heading = 0.0f;           // radians
  uint8_t pilotSlot = 255;        // a flight's aircraft slot
  int runningSlot = -1;           // the flight's aircraft counter over one deaggregation
  uint8_t playerSlot = 255;
  int16_t skill = 0;
  int fuel = 0;                   // pounds (aircraft)
  uint16_t weaponIds[kHardpoints] = {};
  uint8_t weaponCounts[kHardpoints] = {};
  // A copy of the route the vehicle takes over (null for none); freed by the campaign when no
  // vehicle is made.
  WayPointClass* waypoints = nullptr;
  int waypointCount = 0;
  int waypointIndex = -1;         // current waypoint - 1
  uint8_t callsignId = 0, callsignNumber = 0;
  // An aircraft's start point on its airbase (an objective point index; 0 in the air) and its
  // squadron's texture set (65535 none).
  int takeoffPoint = 0;
  uint16_t textureSet = 65535;
  // A ground unit's placement over one deaggregation: the counter (-1 before the first vehicle),
  // the site point the vehicle was given (0 none), and the point search of this deaggregation, so
  // that two deaggregations on two threads never share one.
  int16_t placementCounter = -1;
  int pointIndex = 0;
  struct PointSearch {
    VU_ID objective;
    int listType = 0;
    int header = 0;
    int lastMain = 0;
    int lastOther = 0;
    int passes = 0;
  } pointSearch;
  // An objective's feature (the unit is then the objective): its status, the feature entry's
  // flags word and the feature class's flags; never drawn when asked.
  bool feature = false;
  int status = 0;
  int featureFlags = 0;
  int classFlags = 0;
  bool neverDrawn = false;
  // From another machine's data: the vehicle's id and its state block (the sim object's 72-byte
  // shared block).
  bool remote = false;
  VU_ID id;
  uint8_t state[kStateSize] = {};
};

// What the campaign reads back of one of its sim vehicles: its roster slot, its state block, its
// fuel (-1 unknown) and, when it has stores, hardpoint by hardpoint the weapon id and count (a
// gun's count in rounds); whether it passes its own alive test.
struct CampaignVehicleReport {
  static constexpr int kHardpoints = 16;
  int slot = 0;
  int status = 0;                 // the sim object's status byte
  bool alive = true;
  int fuel = -1;
  bool hasStores = false;
  int hardpoints = 0;
  uint16_t weaponIds[kHardpoints] = {};
  uint16_t weaponCounts[kHardpoints] = {};
  uint8_t state[CampaignVehicleRecord::kStateSize] = {};
};

// A unit's marker in the out-the-window display: where, its colour, its label and the label's.
struct CampaignMarker {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  uint32_t colour = 0xff666666;
  uint32_t labelColour = 0;
  bool groundStyle = false;
  char label[64] = {};
};

// The weather at a campaign cell as the briefings tell it: the wind (the direction it blows
// toward, radians; its speed), the temperature, the cloud cover (0 clear .. 4 and above overcast)
// and base (feet above sea level), the contrail layer's floor and the two visibility distances
// (feet).
struct CampaignWeatherReport {
  float windHeading = 0.0f, windSpeed = 0.0f, temperature = 0.0f;
  int cloudCover = 0;
  float cloudBase = 0.0f, contrailLayer = 0.0f;
  float visibility[2] = {};
};

struct CampaignSimHooks {
  // The weather of a cell for the briefings; and true airspeed in knots at an altitude (feet)
  // turned into calibrated airspeed.
  void (*weatherReport)(int16_t x, int16_t y, CampaignWeatherReport* report) = nullptr;
  float (*calibratedAirspeed)(float trueKnots, int altitudeFeet) = nullptr;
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
  // The navigation data of a game (the TACAN station list and the navigation system): made anew
  // when a game is set up, deleted when it ends.
  void (*recreateNavigation)() = nullptr;
  void (*deleteNavigation)() = nullptr;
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
  // Deaggregation: the sim's vehicle factory (null when it made none); what a vehicle reports;
  // a vehicle handed to another session; marked for silent removal; the sim driver waking a
  // campaign entity's components (false while the sim is not running) and putting them to sleep;
  // the sim driver's list of campaign objects.
  VuEntity* (*createVehicle)(const CampaignVehicleRecord& record) = nullptr;
  void (*readVehicle)(VuEntity* vehicle, CampaignVehicleReport* report) = nullptr;
  void (*handVehicleTo)(VuEntity* vehicle, VU_ID session) = nullptr;
  void (*changeVehicleStatus)(VuEntity* vehicle, int set, int clear) = nullptr;
  void (*removeVehicleSilently)(VuEntity* vehicle) = nullptr;
  void (*removeVehicle)(VuEntity* vehicle) = nullptr;
  bool (*wakeComponents)(VortanEntity* entity, VuLinkedList* components) = nullptr;
  void (*sleepComponents)(VuLinkedList* components) = nullptr;
  void (*addCampUnit)(VortanEntity* unit) = nullptr;
  void (*removeCampUnit)(VortanEntity* unit) = nullptr;
  // ApplyFormationOffset: moves the record's x and y by the offset of the vehicle's place in its
  // unit's formation, turned by the record's heading.
  void (*applyFormationOffset)(CampaignVehicleRecord* record) = nullptr;
  // The display's unit markers: whether they are shown (the sim display option 0x40), a new one
  // inserted (its handle, null for none), one removed and deleted.
  bool (*unitMarkersShown)() = nullptr;
  void* (*insertMarker)(const CampaignMarker& marker) = nullptr;
  void (*removeMarker)(void* marker) = nullptr;
  // The debug label over a component's drawable, in the colour (ARGB); nothing while it has none.
  void (*labelComponent)(VuEntity* component, const char* text, uint32_t colour) = nullptr;
  // The weather's part of a load and a save: its reset before a game is set up, the "wth" file of
  // the name read (with the raw weather choice, 0 for the file itself; 1 loaded) and written.
  // The airbase controller's take-off queue for a flight: the controller's time value of the
  // flight's place (booked when asked), 0 when the queue has none; and the airbase's usable
  // runways, -1 when it has no controller.
  int (*takeoffQueueCheck)(VuEntity* airbase, VuEntity* flight, bool book) = nullptr;
  int (*usableRunways)(VuEntity* airbase) = nullptr;
  // A sim tanker's refuelling byte (bit 1: it takes receivers).
  int (*tankerRefuelState)(VuEntity* tanker) = nullptr;
  // The flight's entry in its airbase's take-off queue: the point index with the point header's
  // flag byte (above 0), 0 when the queue holds none; and an aircraft's place on the ground at that
  // point (the runway's take-off position of slots 0 and 1 at a hold point the controller confirms,
  // else the parking point along the point list; moved while occupied), with its heading and the
  // ground's z - 5: false when the controller gives none.
  int (*takeoffQueuePoint)(VuEntity* airbase, VuEntity* flight) = nullptr;
  bool (*groundPlacement)(VuEntity* airbase, VuEntity* flight, int point, int slot, CampaignVehicleRecord* record) =
      nullptr;
  // Where at the airbase a flight waits to take off, `steps` stop points out from its runway (its
  // queue entry's when deaggregating and it has one, else the one the controller gives for
  // take-off), fewer when the runway has fewer taxi points (then 0 unless deaggregating): the
  // point, 0 before a critical taxi point, -2 without a runway.
  int (*takeoffStartPoint)(VuEntity* airbase, VuEntity* flight, int steps, bool deaggregating) = nullptr;
  void (*resetWeather)() = nullptr;
  int (*loadWeather)(const char* name, int value) = nullptr;
  bool (*saveWeather)(const char* name) = nullptr;
  // The weather reader's verdict on a prepared raw weather file's bytes: why they cannot be read
  // as the weather's file, empty when they can.
  std::string (*rawWeatherFault)(const std::vector<uint8_t>& bytes) = nullptr;
  // A sim airplane's place on its airbase as its pilot keeps it under air traffic control: the
  // point it is at or taxiing to and the parking kind its airframe needs (12 large, 11 small);
  // false when the pilot keeps no such state. And the parking point an airbase answers for it,
  // which its pilot keeps (an airplane) or restarts its route to (a helicopter; 0 or -1: to the
  // base point).
  bool (*aircraftTaxiState)(VuEntity* aircraft, int* taxiPoint, int* parkingKind) = nullptr;
  void (*keepParkingPoint)(VuEntity* airplane, int point) = nullptr;
  void (*restartHelicopterRoute)(VuEntity* helicopter, int point) = nullptr;
};

void SetCampaignSimHooks(const CampaignSimHooks& hooks);
// The hooks set so far, for a registrant that adds its own to them.
CampaignSimHooks CurrentCampaignSimHooks();

uint32_t WeatherCellValue(int16_t x, int16_t y);
// Clear, calm and 0 degrees while the sim has no weather.
CampaignWeatherReport WeatherReportAt(int16_t x, int16_t y);
// The true airspeed itself while the sim has not registered the conversion.
float CalibratedAirspeed(float trueKnots, int altitudeFeet);
void FreeWeather();
void UpdateCampaignWeather();
void ResetCampaignWeather();
int LoadCampaignWeather(const char* name, int value);
bool SaveCampaignWeather(const char* name);
// Why a raw weather file's bytes do not read; empty (nothing known against them) without the sim.
std::string RawWeatherFileFault(const std::vector<uint8_t>& bytes);
float TerrainMEA(float north, float east);
void RefreshCampaignMap();
void AddTacanStation(VuEntity* entity);
void RemoveTacanStation(VU_ID id, int kind);
void RecreateNavigationData();
void DeleteNavigationData();
float VehicleRadarHalfAngle(int vehicleClass);
bool SamEnvelope(int weapon, float* floor, float* ceiling, float* reach);
// Null while the sim has no air traffic control.
ATCBrain* CreateATCBrain(VuEntity* objective);
void DeleteATCBrain(ATCBrain* brain);
// The take-off queue's answer for the flight; while the sim has no air traffic control every
// flight has a place at once (1).
int TakeoffQueueCheck(VuEntity* airbase, VuEntity* flight, bool book);
// The airbase's usable runways (-1 no controller); while the sim has no air traffic control an
// airbase counts one.
int AirbaseUsableRunways(VuEntity* airbase);
// A sim tanker's refuelling byte; 0 (takes nobody) while the sim's tankers are not built.
int TankerRefuelState(VuEntity* tanker);
// The flight's take-off queue point (0 none); -1 while the sim has no air traffic control (the
// flight's aircraft then start in the air).
int TakeoffQueuePoint(VuEntity* airbase, VuEntity* flight);
// The flight's waiting point at the airbase; -2 (no runway) while the sim has no air traffic control.
int TakeoffStartPoint(VuEntity* airbase, VuEntity* flight, int steps, bool deaggregating);
// The aircraft's ground place at the point; false (in the air) while the sim has none.
bool PlaceOnGround(VuEntity* airbase, VuEntity* flight, int point, int slot, CampaignVehicleRecord* record);
// Null (nothing stands anywhere) while the sim has no objects.
VuEntity* FindObjectAtPoint(float x, float y);
float GetObjectHeight(VuEntity* object);
// False (no taxi state) while the sim has no pilots under air traffic control.
bool AircraftTaxiState(VuEntity* aircraft, int* taxiPoint, int* parkingKind);
void KeepParkingPoint(VuEntity* airplane, int point);
void RestartHelicopterRoute(VuEntity* helicopter, int point);
// Null while the sim has no weapons.
VuEntity* LaunchSimMissile(const CampaignMissileLaunch& launch);

// Deaggregation's calls into the sim. Without the sim no vehicle is made (null); a vehicle reports
// what the campaign knows of it; the others do nothing (waking answers false).
VuEntity* CreateCampaignVehicle(const CampaignVehicleRecord& record);
void ReadCampaignVehicle(VuEntity* vehicle, CampaignVehicleReport* report);
void HandCampaignVehicleTo(VuEntity* vehicle, VU_ID session);
// Sets and clears bits of a sim object's status byte.
void ChangeCampaignVehicleStatus(VuEntity* vehicle, int set, int clear);
void RemoveCampaignVehicleSilently(VuEntity* vehicle);
// Marks the vehicle for removal (a landed aircraft).
void RemoveCampaignVehicle(VuEntity* vehicle);
bool WakeCampaignComponents(VortanEntity* entity, VuLinkedList* components);
void SleepCampaignComponents(VuLinkedList* components);
void AddCampaignUnitToSim(VortanEntity* unit);
// Without the sim the vehicle stays where the record puts it.
void ApplyFormationOffset(CampaignVehicleRecord* record);
void RemoveCampaignUnitFromSim(VortanEntity* unit);
bool UnitMarkersShown();
void* InsertUnitMarker(const CampaignMarker& marker);
void RemoveUnitMarker(void* marker);
void LabelCampaignComponent(VuEntity* component, const char* text, uint32_t colour);
// False while the sim has not registered its loop.
bool SimIsFlying();

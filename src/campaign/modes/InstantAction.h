#pragma once
// Instant action: the quick single-player game. The player starts airborne at a map point and
// time chosen on the instant-action screen, in one fixed aircraft with a fixed loadout, over the
// "Instant" scenario; enemy aircraft come in waves that small text files describe, one file per
// wave, and enemy ground units appear around the player at random. Mode "f" runs the aircraft
// waves and keeps a few ground units alive; mode "m" reads only the first wave and keeps more.
//
// Files (both in the save folder, read as text):
//
//   "default<mode>.ia" - the player's aircraft and loadout; "#" lines and blank lines skipped:
//       flight 2 6 1 9 3 0 0 0      the eight class-table keys of the aircraft (all eight needed)
//       weapon0 60 51              hardpoint (0..9), weapon data index, count
//
//   "<mode><wave>.ia" - one wave, one command a line (leading blanks and tabs skipped, "#" starts
//   a comment, keywords without regard to case):
//       2 mig29       a new aircraft object of two aircraft (any ia_air_objects keyword)
//       dprk_sa3      a new ground object (any ia_grnd_objects keyword)
//       enemy         side: allied, enemy, neutral
//       veteran       skill: recruit, cadet, rookie, veteran, ace; dumb (no mission, skill 0)
//       killthis      the wave is not over while this flight lives (carried to the aircraft
//                     objects that follow)
//       guns radar heat noweapons full   the weapon bits
//       30 km         distance in cells (of the current route point once one exists)
//       45 deg        bearing from the player's heading octant
//       20000 feet    altitude (of the current route point once one exists)
//       350 kts       speed of the current route point (read, not used)
//       90 vector     a new route point on that bearing (at most 10)
//       5 minutes     the wave may be replaced after that long although its marked flights live
//   A number and its word are separated by one blank. An unknown word drops the object being
//   read.
//
// Cost: CheckIAWaves walks "AllRealList" once per campaign step (one distance and a few flag
// tests per unit) and reads a wave file only when a wave ends.
//
// Threads: the set-up calls and the start run on the main thread before campaign time runs;
// CheckIAWaves and everything it creates run on the campaign thread.
#include <cstdint>
#include <string>

#include "campaign/core/CampaignTime.h"

class FlightClass;

// The record the wave reader fills for one object before it is created.
struct IAObject {
  static constexpr int kRoutePoints = 10;
  float distance = 0.0f;  // cells
  float bearing = 0.0f;   // degrees, added to the player flight's heading octant
  float altitude = 0.0f;  // feet
  int32_t typeId = 0;     // 1..44 aircraft, 46..116 ground units
  uint32_t flags = 0;
  float routeBearing[kRoutePoints] = {};
  float routeDistance[kRoutePoints] = {};
  float routeAltitude[kRoutePoints] = {};
  float routeSpeed[kRoutePoints] = {};

  int Count() const { return static_cast<int>(flags & 0xF); }
  int Side() const { return static_cast<int>((flags >> 4) & 0xFF); }
  int Skill() const { return static_cast<int>((flags >> 14) & 0xF); }
  int RoutePoints() const { return static_cast<int>((flags >> 21) & 0xFF); }
  void SetCount(int n) { flags = (flags & ~0xFu) | (static_cast<uint32_t>(n) & 0xF); }
  void SetSide(int side) { flags = (flags & ~0xFF0u) | ((static_cast<uint32_t>(side) & 0xFF) << 4); }
  void SetSkill(int skill) { flags = (flags & ~0x3C000u) | ((static_cast<uint32_t>(skill) & 0xF) << 14); }
  void SetRoutePoints(int n) { flags = (flags & ~0x1FE00000u) | ((static_cast<uint32_t>(n) & 0xFF) << 21); }
};

namespace IAFlag {
enum : uint32_t {
  killThis = 1u << 12,
  dumb = 1u << 13,
  guns = 1u << 18,
  radar = 1u << 19,
  heat = 1u << 20,
  weapons = guns | radar | heat,
};
}

// One row of the object tables: keyword, type id, the class-table stype and sp bytes.
struct IAObjectRow {
  const char* keyword;
  int32_t typeId;
  uint8_t stype, sp;
};
// The tables end with a row whose keyword is null.
extern const IAObjectRow ia_air_objects[];
extern const IAObjectRow ia_grnd_objects[];
// The row of the keyword (without regard to case) or of the type id; null when none.
const IAObjectRow* FindIAObject(const IAObjectRow* table, const char* keyword);
const IAObjectRow* FindIAObject(const IAObjectRow* table, int32_t typeId);

// The instant-action state (one per program).
struct IAWeapon {
  uint16_t id = 0;
  uint8_t count = 0;
};
struct InstantActionState {
  static constexpr int kHardpoints = 10;
  int32_t startTime = 0;  // seconds of the day
  float positionX = 0.0f, positionY = 0.0f;
  int32_t waveNumber = 0;
  int32_t skillLevel = 0;
  char mode = 'f';
  uint8_t classKeys[8] = {};
  IAWeapon weapons[kHardpoints] = {};
  CampaignTime timeLimit = 0;
  bool waveLoaded = false;
  FlightClass* playerFlight = nullptr;
  // The screen's options for the ground units: missiles and guns.
  uint32_t missileOption = 1, gunOption = 1;
};
InstantActionState& IAState();

// Set-up, called by the instant-action screen before the game starts.
void SetIAStartTime(int32_t seconds);
void SetIAPosition(float x, float y);
void GetIAPosition(float* x, float* y);
void SetIALevel(int32_t level);  // the wave number and the skill level
void SetIAMode(char mode);
bool IsIAAirMode();
bool IsIAGroundMode();
// Reads the defaults and creates the player's flight.
void CreateIAPlayerFlight();
// The folder the ".ia" files are read from (the save folder unless a test names another).
void SetIAFolder(const std::string& folder);
std::string IAFolder();

// The start, in this order, after the local session's fly state became 1.
void InitIAGameTime();
void BuildIAPlayerRoute();
void LoadIAWave();

// The campaign thread's step after each advance of campaign time in an instant-action game.
void CheckIAWaves();

// Objects.
void CreateIAObject(const IAObject& object);
void CreateIAFlight(const IAObject& object);
void CreateIABattalion(const IAObject& object);
void CreateRandomIAGroundUnit();
// Reads "default<mode>.ia"; the built-in defaults stay when it is missing. Weapon lines naming a
// weapon the weapon data lacks are logged and left out.
void LoadIADefaults();
// Forgets what the defaults files set so far, as at program start.
void ForgetIADefaultsRead();
// The built-in defaults of the mode.
const IAWeapon* BuiltInIAWeapons(char mode);
extern const uint8_t kBuiltInIAClassKeys[8];

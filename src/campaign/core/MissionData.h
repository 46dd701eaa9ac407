#pragma once
// The mission data table: what a mission of each type (0..40) needs, one row per type, built into
// the program and replaceable at the start of a campaign from the text file mission.dat.
//
// A row (32 bytes in memory, the columns mission.dat prints):
// Offset  Size  Column
//      0     1  Type            the mission type itself
//      1     1  Target          0 none, 1 objective, 2 unit, 3 location
//      2     1  skill           squadron skill rating needed (0..15)
//      3     1  MissionProfile  1 low, 2 high, 3 by the air-to-air package rate, else MissionAlt
//      4     1  TargetProfile   shape of the target part of the route
//      5     1  TargetDesc      how much of the route flies RouteWP
//      6     1  RouteWP         en-route waypoint action
//      7     1  TargetWP        target waypoint action
//      8     2  MinAlt          hundreds of feet (signed)
//     10     2  MaxAlt
//     12     2  MissionAlt      over the target
//     14     2  Separation      seconds of escorts and support from the package time
//     16     2  Loiter          minutes on station
//     18     1  Str             aircraft per flight
//     19     1  MinTime         minutes of warning a package needs
//     20     1  MaxTime         minutes after the time on target a divert is still flown
//     21     1  Escort          mission type of the escort (0 none)
//     22     1  MinDist         cells: closer requests of the type are duplicates
//     23     1  Min_Time        minutes: closer requests of the type are duplicates
//     24     1  Caps            capability bits for the request
//     25     3  -
//     28     4  Flags           mission flags (MissionFlag)
//
// mission.dat: lines starting "/" (comments), and empty lines, are skipped; every other line holds
// 22 numbers, the row number and the 21 columns in the order above, Flags written 0x and
// hexadecimal. Byte columns keep the low 8 bits, word columns the low 16. Example:
//   // No Type Target skill ...
//       7    7      3     1              2             6 ...  0x02080001
// A line of another shape is logged and skipped; a row number outside 0..40 is skipped; a row
// given twice takes the last; rows not named keep their built-in values.
#include <array>
#include <cstdint>
#include <string>

namespace MissionFlag {
enum : uint32_t {
  doubleBasePriority = 0x8000000,
  outsideBudget = 0x20000000,
};
}  // namespace MissionFlag

struct MissionDataEntry {
  uint8_t Type = 0, Target = 0, skill = 0, MissionProfile = 0, TargetProfile = 0, TargetDesc = 0, RouteWP = 0,
          TargetWP = 0;
  int16_t MinAlt = 0, MaxAlt = 0, MissionAlt = 0, Separation = 0, Loiter = 0;
  uint8_t Str = 0, MinTime = 0, MaxTime = 0, Escort = 0, MinDist = 0, Min_Time = 0, Caps = 0;
  uint32_t Flags = 0;
};

inline constexpr int kMissionDataRows = 41;

// The table in use (the built-in rows until mission.dat replaces some).
extern std::array<MissionDataEntry, kMissionDataRows> MissionDataTable;
// The built-in rows.
const std::array<MissionDataEntry, kMissionDataRows>& BuiltInMissionData();
// The name of a mission type ("OTHER" outside the table).
const char* MissionTypeName(int mission);
// The row of a mission type; null outside 0..40.
const MissionDataEntry* GetMissionData(int mission);

// The name of the mission data file ("mission" unless a campaign script names another).
void SetMissionDataName(const std::string& name);
const std::string& MissionDataName();

// mission.dat's text for the table in use.
std::string FormatMissionData();
// Reads mission.dat's text into the table in use; the number of rows taken. `fileName` names the
// file in the log.
int ParseMissionData(const std::string& text, const char* fileName);
// Reads the mission data file (kind "dat") into the table: 1 when read, 0 when it does not exist.
int LoadMissionData();
// Writes "mission.dat" (kind "dat") from the table in use; false when it cannot be written.
bool SaveMissionData();

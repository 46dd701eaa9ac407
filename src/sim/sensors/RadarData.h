#pragma once
// The radar data sets: "radtypes.lst" in "sim\radar" gives their count and, one a line, their
// names; each set is read from "<name>.brd" (tagged binary items) or else "<name>.dat" (keyword
// lines), both through the keyword table of RadarDataFields.def; a set no file gives keeps the
// defaults. A radar finds its set through the data-set index of its radar class data (RCD).
//
//   3
//   fighter
//   sam
//   naval
//
// and fighter.dat:
//
//   # the fighters' radar
//   TimeToLock       2000
//   MaxAngleDiffTws  8.0
//   PulseTime        12.5
//
// The table is written only before the sim starts (InitRadarData) and read on the sim thread.
#include <cstdint>
#include <memory>
#include <string>

struct KeywordRow;
struct RadarDataRecord;

// One data set: 37 integers then 9 floats, 184 bytes.
struct RadarDataType {
#define RADAR_INT(name, tag, value) int32_t name = 0;
#define RADAR_FLOAT(name, tag, value) float name = 0.0f;
#include "sim/sensors/RadarDataFields.def"
#undef RADAR_INT
#undef RADAR_FLOAT
};
static_assert(sizeof(RadarDataType) == 184);

// The global table of data sets and its signed 16-bit count.
struct RadarDataTableType {
  std::unique_ptr<RadarDataType[]> sets;
  int16_t count = 0;
};
extern RadarDataTableType RadarDataTable;

const KeywordRow* RadarDataRows();
std::string RadarDataFolder();

// Loads every data set of the list (a list that cannot be read loads nothing); frees the old ones
// first.
void InitRadarData();
// Frees the table; the count becomes 0.
void FreeRadarData();

// The data set of an index, null when the index is negative or not below the count.
const RadarDataType* RadarDataSet(int index);
// The radar class-data record of a radar type, null outside the class data's table.
RadarDataRecord* RadarClassData(int radarType);

// The radar class data's scan half-angle (radians) of a vehicle class's radar, and the nominal
// range (feet) of a radar type; 0 where the tables have none.
float VehicleRadarScanHalfAngle(int vehicleClass);
float RadarTypeRange(int radarType);

// The text form of a data set: every field as a keyword line, in table order.
std::string FormatRadarDataText(const RadarDataType& set);

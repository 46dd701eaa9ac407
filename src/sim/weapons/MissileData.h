#pragma once
// The missile data table: one data set per missile type, listed in sim\misdata\mistypes.lst (a
// count, then one name per line) and stored one file per type, in a binary tagged form
// (<name>.bmd, read from the resource archives only, and preferred) or a text form (<name>.dat).
// LoadMissileData reads them all once when the sim starts; FreeMissileData frees them at its end.
// Missiles find their set through the data index of their sim weapon data (SelectData); the sets
// are shared and not written during flight.
//
// Text form: white-space separated tokens, ";" or "#" discarding the rest of a line:
//
//   30 0.9 150 40 9000 0.1 0 8 30 -30 30 -30 0.8   ; input: 13 floats (maxTime .. minMach)
//   30 40 2.5                          ; gimbal limit, gimbal rate, seeker FOV (degrees)
//   1.5 0 0 0                          ; guideDelay, loft, two spares
//   0                                  ; activeTime
//   1 0 1                              ; seekerType, seekerData, displayType (integers)
//   0                                  ; loftTime
//   2.5 3000 1 1 1 0.5 0.5             ; boostTime, terminalRange, noiseAngle[3], velocityWeight[0..1]
//   0.5 3 3 4 0.1 0.1 0.1              ; velocityWeight[2], navGain[3], updateInterval[3]
//   3 0.5 1 2                          ; aero: Mach count and breakpoints
//   3 0 10 20                          ;       alpha count and breakpoints (degrees)
//   1 <Mach rows of alpha values>      ;       scale, normal-force table
//   1 <Mach rows of alpha values>      ;       scale, axial-force table
//   2 0 2.5 9000 0                     ; engine: count, times, thrusts
//   1 2 0 20000 2 0 1000 1 0 <table>   ; range: scale, I and its breakpoints, J, K, I x J x K values
//   proximityfuserange 800             ; auxiliary data: "key value" lines to the end
//
// Binary form: tagged records (SimlibFile.h): tag 20 input data (39 words), 10 Mach and 11 alpha
// breakpoints, 13 normal-force and 12 axial-force tables, 40 thrust times, 41 thrusts, 30..32 range
// breakpoints and 33 the range table (no scale factors), then auxiliary records (tags 101..118).
//
// A set is refused (logged with the file and the field, marked unusable, never selected) when a
// count is negative, runs past the file's values or overflows, a table's size disagrees with its
// breakpoints, or breakpoints do not ascend (the look-ups search ascending breakpoints).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SimlibFile;

// The launch and guidance parameters: 39 words (angles in radians in memory).
// Offset  Size  Field
//      0    52  maxTime, reliability, emptyWeight, propellantWeight, totalImpulse, refArea, spare,
//               railLength, alphaMax, alphaMin, betaMax, betaMin, minMach (floats)
//     52    12  gimbalLimit, gimbalRate, seekerFov (radians)
//     64    16  guideDelay, loft, two spares
//     80     8  loftTime, activeTime
//     88    12  seekerType, seekerData, displayType (32-bit integers)
//    100     8  boostTime, terminalRange
//    108    48  noiseAngle[3], velocityWeight[3], navGain[3], updateInterval[3]
struct MissileInputData {
  static constexpr int kWords = 39;
  float maxTime = 0, reliability = 0, emptyWeight = 0, propellantWeight = 0, totalImpulse = 0, refArea = 0;
  float spare24 = 0, railLength = 0, alphaMax = 0, alphaMin = 0, betaMax = 0, betaMin = 0, minMach = 0;
  float gimbalLimit = 0, gimbalRate = 0, seekerFov = 0;
  float guideDelay = 0, loft = 0, spare72 = 0, spare76 = 0;
  float loftTime = 0, activeTime = 0;
  int32_t seekerType = 0, seekerData = 0, displayType = 0;
  float boostTime = 0, terminalRange = 0;
  float noiseAngle[3] = {}, velocityWeight[3] = {}, navGain[3] = {}, updateInterval[3] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    for (float* f : {&maxTime, &reliability, &emptyWeight, &propellantWeight, &totalImpulse, &refArea, &spare24,
                     &railLength, &alphaMax, &alphaMin, &betaMax, &betaMin, &minMach, &gimbalLimit, &gimbalRate,
                     &seekerFov, &guideDelay, &loft, &spare72, &spare76, &loftTime, &activeTime}) {
      io.F32(*f);
    }
    io.S32(seekerType);
    io.S32(seekerData);
    io.S32(displayType);
    io.F32(boostTime);
    io.F32(terminalRange);
    for (float* group : {noiseAngle, velocityWeight, navGain, updateInterval}) {
      for (int i = 0; i < 3; ++i) io.F32(group[i]);
    }
  }
};

// Coefficient tables, Mach-major: entry [i x alpha count + j] for Mach i and alpha j.
struct MissileAeroData {
  int32_t numMach = 0, numAlpha = 0;
  std::vector<float> mach, alpha, axial, normal;
};

struct MissileEngineData {
  int32_t numBreaks = 0;
  std::vector<float> times, thrust;
};

// The maximum-range table over launcher altitude (ft), speed (ft/s) and off-boresight azimuth
// (radians): entry [(i x J + j) x K + k].
struct MissileRangeData {
  int32_t numAltBreakpoints = 0, numVelBreakpoints = 0, numAzBreakpoints = 0;
  std::vector<float> altBreakpoints, velBreakpoints, azBreakpoints, table;
};

// The keyed values (MissileAuxData.def lists them with their tags, types and defaults).
struct MissileAuxData {
#define MISSILE_AUX_FLOAT(name, tag, value) float name = value;
#define MISSILE_AUX_INT(name, tag, value) int32_t name = value;
#include "sim/weapons/MissileAuxData.def"
#undef MISSILE_AUX_FLOAT
#undef MISSILE_AUX_INT
};

struct MissileDataSet {
  static constexpr size_t kNameSize = 80;
  std::string name;
  std::unique_ptr<MissileAeroData> aeroData;
  std::unique_ptr<MissileInputData> inputData;
  std::unique_ptr<MissileRangeData> rangeData;
  std::unique_ptr<MissileEngineData> engineData;
  std::unique_ptr<MissileAuxData> auxData;
  // False for a set that could not be read whole: SelectData never answers it.
  bool usable = false;

  // The whole set from an open file of either form; false (logged, the set unusable) when refused.
  bool ReadBinary(SimlibFile& file);
  bool ReadText(SimlibFile& file);
};

struct MissileDataTable {
  std::vector<MissileDataSet> sets;
};

// The sim's table (sim loop thread).
extern MissileDataTable gMissileDataTable;

void LoadMissileData();
void FreeMissileData();
// The set of a sim weapon data index: entry min(index, count - 1); null for a negative index, an
// empty table or an unusable set (the missile then flies without guidance data).
const MissileDataSet* SelectData(int index);
std::string MissileDataFolder();

// The encoders beside the readers (the sample data and the tests write through them): the binary
// form's bytes and the text form's text of a whole set.
std::vector<uint8_t> EncodeMissileDataBinary(const MissileDataSet& set);
std::string FormatMissileDataText(const MissileDataSet& set);

#pragma once
// The sample theater's campaign world: its teams, its objectives linked as a network, their names,
// the campaign's string table, the priority sets and the teams' doctrines, written through the
// campaign's encoders into Campaign\Save ("Save0.tea", "Save0.obj", "Korea.idx"/".wch",
// "Strings.idx"/".wch", the five ".pri" files, "doctrine<n>.txt"), and in that world the units
// (SampleUnits.h).
#include <cstdint>

#include "vu/base/VU_ID.h"

class Installation;

inline constexpr const char* kSampleScenario = "Save0";
inline constexpr const char* kSampleTheaterNames = "Korea";

void WriteSampleObjectives(const Installation& data);

// An objective of the sample as the scripts and the engagement's conditions name it.
struct SampleTarget {
  VU_ID id;
  uint16_t campId = 0;
};
// The ones they use, known once WriteSampleObjectives has run: the blue city, the bridge, the
// village in the middle, the radar site and the red city.
struct SampleTargets {
  SampleTarget blueCity, bridge, village, radar, redCity;
};
const SampleTargets& GetSampleTargets();

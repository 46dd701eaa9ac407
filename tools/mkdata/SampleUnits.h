#pragma once
#include "vu/base/VU_ID.h"

class Installation;

// The airbases of the two sides, where each side's squadrons are based.
struct SampleAirbases {
  VU_ID blue, red;
};

// The sample theater's units file "Campaign\Save\Vortan4.uni": ground units of both teams, two
// fighter squadrons of each side based at its airbase and the west's tanker squadron at its own, made by their kinds' classes and written through
// the unit encoder; each record is read back first. Runs inside the sample's campaign world (class
// table, cells and teams: WriteSampleObjectives).
void WriteSampleUnits(const Installation& data, const SampleAirbases& airbases);

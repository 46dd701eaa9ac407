#pragma once
#include "SampleHelicopterFlights.h"
#include "vu/base/VU_ID.h"

class Installation;

// The airbases of the two sides, where each side's squadrons are based.
struct SampleAirbases {
  VU_ID blue, red;
};

// What the units file names: the airbases, the helicopter flights' places, and the bridge that
// the west's forward armour battalion is sent across.
struct SampleSites {
  SampleAirbases airbases;
  SampleHelicopterSites helicopters;
  SampleSite bridge;
};

// The sample theater's units file "Campaign\Save\Vortan4.uni": ground units of both teams, two
// fighter squadrons of each side based at its airbase, the west's tanker and helicopter squadrons at its own
// with the helicopters' cargo platoon and their two flights (SampleHelicopterFlights.h), made by their kinds' classes and written through
// the unit encoder; each record is read back first. Runs inside the sample's campaign world (class
// table, cells and teams: WriteSampleObjectives).
void WriteSampleUnits(const Installation& data, const SampleSites& sites);

#pragma once
// The sample campaign's helicopter flights, both of two aircraft out of the west's helicopter
// squadron and armed with the helicopter's gun:
//   - a transport flight (mission "AIRLIFT") parked at the west's airbase: it takes off at 08:03,
//     lands at the power plant (08:08, where the infantry platoon waits), picks the platoon up
//     (action 6), lands at the town on the road (08:16) and drops it there (action 25);
//   - an attack flight (mission "BAI") in the air west of the front at the start, 500 ft up, whose
//     target is the east's forward armour battalion: its route leads to the battalion's cell and
//     back.
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"

class SquadronClass;
class UnitClass;

// An objective a route names: its id and cell.
struct SampleSite {
  VU_ID id;
  int16_t x = 0, y = 0;
};

// The places the flights' routes name.
struct SampleHelicopterSites {
  SampleSite airbase, pickUp, town;
};

// The two flights, made and routed (owned by the caller).
std::vector<UnitClass*> MakeSampleHelicopterFlights(SquadronClass& squadron, UnitClass& cargo, UnitClass& armour,
                                                    const SampleHelicopterSites& sites);

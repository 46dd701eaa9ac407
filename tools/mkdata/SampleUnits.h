#pragma once
#include "vu/base/VU_ID.h"

class Installation;

// The sample theater's units file "Campaign\Save\Vortan4.uni": ground units of both teams and two
// squadrons based at the airbase (its id given), made by their kinds' classes and written through
// the unit encoder; each record is read back first. Runs inside the sample's campaign world (class
// table, cells and teams: WriteSampleObjectives).
void WriteSampleUnits(const Installation& data, VU_ID airbase);

#pragma once
// The sample campaign's pilot pool and callsign table ("Save0.plt", through the pool's own
// encoder) and the names behind them in the string table: callsign names at entries 2000 + id,
// pilot names at 2300 + id.
#include <string>
#include <vector>

#include "Installation.h"

void AddSamplePilotNames(std::vector<std::string>& strings);
// The default pool and table, as the campaign starts them; before the squadrons draw pilots.
void StartSamplePilots();
// "Save0.plt" with the pool as the sample's squadrons left it.
void WriteSamplePilots(const Installation& data);

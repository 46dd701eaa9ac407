#pragma once
class Installation;

// The sample theater's units file "Campaign\Save\Vortan4.uni": ground units of both teams and a
// squadron at the airbase, made by their kinds' classes and written through the unit encoder.
void WriteSampleUnits(const Installation& data);

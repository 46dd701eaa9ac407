#pragma once
// The sample radars' data sets (sim\radar).
class Installation;

void WriteSampleRadarData(const Installation& data);

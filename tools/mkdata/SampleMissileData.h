#pragma once
// The sample missiles' data (sim\misdata).
class Installation;

void WriteSampleMissileData(const Installation& data);

#pragma once
// The sample aircraft types' aero data (sim\acdata).
class Installation;

void WriteSampleAeroData(const Installation& data);

#pragma once
// The AI pilots' data: the formations (sim\acdata\brain\formdat.fil) and the maneuver table
// (sim\acdata\brain\mnvrdata.brn), written by the AI data library's writers.
class Installation;

void WriteSampleBrainData(const Installation& data);

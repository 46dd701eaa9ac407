#pragma once
// The sample theater's campaign world: its teams, its objectives linked as a network, their names,
// the campaign's string table, the priority sets and the teams' doctrines, written through the
// campaign's encoders into Campaign\Save ("Save0.tea", "Save0.obj", "Korea.idx"/".wch",
// "Strings.idx"/".wch", the five ".pri" files, "doctrine<n>.txt"), and in that world the units
// (SampleUnits.h).
class Installation;

inline constexpr const char* kSampleScenario = "Save0";
inline constexpr const char* kSampleTheaterNames = "Korea";

void WriteSampleObjectives(const Installation& data);

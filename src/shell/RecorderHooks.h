#pragma once
// The flight recorder's wiring: the sim's record hooks become the recorder's records (each object
// gets its record type and its serial in the recorder's entity table, aircraft with their callsign
// and team colour), the chat's ".acmi" command starts, stops and converts, and the tapes take their
// text events from the mission evaluation.
struct AircraftHooks;
struct ChatHooks;
struct SimFeatureHooks;
struct SimHooks;

void AddRecorderSimHooks(SimHooks& hooks);
void AddRecorderFeatureHooks(SimFeatureHooks& hooks);
void AddRecorderAircraftHooks(AircraftHooks& hooks);
void AddRecorderChatHooks(ChatHooks& hooks);
void RegisterTapeEventSource();

#pragma once
// What the program's start-up registers of the AI pilots: every aircraft gets a DigitalBrain, the
// sim asks the brains' state through it, and the brains' shared data are read at sim start and
// freed at its end.
struct SimHooks;
struct SimVehicleHooks;

void AddBrainVehicleHooks(SimVehicleHooks& hooks);
void AddBrainSimHooks(SimHooks& hooks);

// The shared data: the formation table (formdat.fil) and the maneuver table (mnvrdata.brn).
void DigitalBrainStaticInit();
void DigitalBrainStaticExit();

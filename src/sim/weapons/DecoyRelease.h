#pragma once
// The weapons' answer to the aircraft's chaff and flare releases: a chaff or flare object of the
// class-table index (chaff 2, 7, 2, 1, 1; flare 2, 7, 2, 1, 2), parented by the aircraft, released
// at the position with the velocity, in the entity database and awake. Any other class, or no
// aircraft, makes nothing (the null id).
#include "sim/aircraft/AircraftCountermeasures.h"

class SimVehicleClass;

VU_ID ReleaseDecoyObject(SimVehicleClass* parent, int classIndex, const float position[3], const float velocity[3]);
// Registers it with the aircraft (at start-up, with the weapons' other hooks).
void RegisterDecoyRelease();

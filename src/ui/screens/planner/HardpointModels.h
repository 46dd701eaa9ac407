#pragma once
// What hangs on each hardpoint of the preview aircraft: the rack (by the rack tables of the
// aircraft's type and the store's count, or the rack groups of the newer rack data) and the
// positions of the rack that carry a store; the models themselves go to the menus' object viewer.
#include <cstdint>

#include "ui/screens/planner/MunitionsWeights.h"

// The rack and stores for count c of the weapon on hardpoint h of aircraft i of the working copy.
HardpointModel ResolveHardpointVisual(int weapon, int count, int hardpoint);
HardpointModel ResolveHardpointVisualNew(int weapon, int count, int hardpoint);
HardpointModel ResolveHardpointModel(int aircraft, int hardpoint);
// The positions mask of a count (counts above 6 as 6).
uint16_t RackPositions(int count);
// The class-table index of a visual id (through the visual id map); 0 when no class shows it.
int ClassOfVisual(int visual);
// The weight and drag of a rack or store class.
ModelWeight HardpointModelWeight(int classIndex);
// The fuel pounds of a tank (its weapon strength).
int32_t WeaponFuelCapacity(int weapon);
// The aircraft class's weights for the window.
AircraftWeights MunitionsAircraftWeights(int vehicleClassIndex);
// The preview's models of every aircraft placed again (the menus' object viewer).
void AttachPreviewModels();

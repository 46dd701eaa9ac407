#pragma once
// The program's answers to the ground vehicles' display hooks (sim/ground/GroundTowedObject.h):
// the towed load's model, which follows the ground like the vehicle's own, in the out-the-window
// driver's display lists.
void RegisterGroundVehicleDisplay();

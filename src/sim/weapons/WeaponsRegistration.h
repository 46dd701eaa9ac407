#pragma once
// What the weapons register with the layers below them at start-up: every vehicle's stores (the
// vehicle hooks), the stores' stations as the airframe counts them, and the sim's missile data.
struct SimHooks;
struct SimVehicleHooks;

void AddWeaponsVehicleHooks(SimVehicleHooks& hooks);
void AddWeaponsSimHooks(SimHooks& hooks);
void RegisterWeaponsHooks();

#pragma once
// What the weapons register with the layers below them at start-up: every vehicle's stores (the
// vehicle hooks), the stores' stations as the airframe counts them, the sim's missile data, and the
// campaign units' missile launches into the sim.
struct CampaignSimHooks;
struct SimHooks;
struct SimVehicleHooks;

void AddWeaponsVehicleHooks(SimVehicleHooks& hooks);
void AddWeaponsSimHooks(SimHooks& hooks);
void AddWeaponsCampaignHooks(CampaignSimHooks& hooks);
void RegisterWeaponsHooks();

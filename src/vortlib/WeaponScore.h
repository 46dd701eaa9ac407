#pragma once
// Weapon scoring from the class data: the expected damage of a weapon against a target, and the
// weapons a vehicle class carries on its hardpoints.
#include <cstdint>

// Expected damage of the weapon against a target with the damage modifiers (one percentage per
// damage type) and movement type at the range (cells); 0 when the weapon is useless there.
int GetWeaponScore(int weaponId, const uint8_t* damageModifiers, int movementType, int range);

// The 16 hardpoints of a vehicle class record: the weapon id (or weapon-list number) and count of
// each.
struct VehicleHardpoints {
  int16_t weapon[16] = {};
  uint8_t count[16] = {};
};
// False when the class has no vehicle record.
bool GetVehicleHardpoints(int vehicleClass, VehicleHardpoints* hardpoints);

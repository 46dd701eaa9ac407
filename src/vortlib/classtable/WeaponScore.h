#pragma once
// The weapons of the class data as the campaign rates them without sim objects: which target
// classes (movement types 0..7 of the target) a weapon reaches and how far, how likely it hits at
// a distance and the damage to expect. Every accessor answers 0 for a weapon index outside the
// weapon records (the weapon-list ones outside the weapon lists). Distances and ranges are in the
// weapon record's units; the scores follow the switch HitProbsCorr (on by default).
#include <cstdint>

int GetWeaponStrength(int weapon);
int GetWeaponDamageType(int weapon);
int GetWeaponClassIndex(int weapon);
int GetWeaponFlags(int weapon);
int GetWeaponFireRate(int weapon);
int GetWeaponBlastRadius(int weapon);  // feet
int GetWeaponClassBits(int weapon);
int GetWeaponGuidance(int weapon);
int GetWeaponHitChance(int weapon, int targetClass);
// 0 where the hit chance is 0; against low air (4) a weapon that also reaches air (5) has its
// range scaled by the low-air range modifier (rounded up from 0.01 below the next integer).
int GetWeaponRange(int weapon, int targetClass);
// The weapon record index of a class-table entry of kind weapon (the record's place in the weapon
// array); 0 for any other entry or an index outside the table.
int GetWeaponIndex(int classIndex);
int GetWeaponListWeapon(int list, int entry);
int GetWeaponListCount(int list, int entry);
// The low-air range modifier, a fraction (the AI input profile's "LowAirRangeModifier" percent /
// 100); 1 until a profile is read.
void SetLowAirRangeModifier(float fraction);

double IntPower(double x, int n);
// Hit chance in percent at distance d; 0 beyond the weapon's range.
int GetWeaponHitChanceAtRange(int weapon, int targetClass, int d);
// The same for a range r given instead of the weapon's, without the range test.
int GetWeaponHitChanceEx(int weapon, int targetClass, int d, float r);
// Expected damage of the weapon against a target with the damage modifiers (one percentage per
// damage type, 11) and movement type at distance d; 0 when the weapon is useless there.
int GetWeaponScore(int weapon, const uint8_t* damageModifiers, int targetClass, int d);
int GetWeaponScoreAtRange(int weapon, int targetClass, int d);
int GetWeaponScoreEx(int weapon, const uint8_t* damageModifiers, int targetClass, int d, float r);

// The 16 hardpoints of a vehicle class record: the weapon id (or weapon-list number) and count of
// each.
struct VehicleHardpoints {
  int16_t weapon[16] = {};
  uint8_t count[16] = {};
};
// False when the class has no vehicle record.
bool GetVehicleHardpoints(int vehicleClass, VehicleHardpoints* hardpoints);

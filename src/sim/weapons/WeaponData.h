#pragma once
// The class data a weapon reads, by entity type or by weapon id (the index of its weapon
// class-data record): the weapon class data, its class-table entry with the classification bytes,
// its sim weapon data (SWD) record and the rocket table's entry of a pod. Null when the tables do
// not hold it.
#include <cstdint>

struct ClassTableEntry;
struct RocketData;
struct SimWeaponData;
struct WeaponClassData;

const WeaponClassData* WeaponDataOfType(int typeId);
const WeaponClassData* WeaponDataOf(int weaponId);
const ClassTableEntry* WeaponEntryOf(int weaponId);
// The entity type id (class-table index + 100) of a weapon id; 0 for none.
uint16_t WeaponTypeIdOf(int weaponId);
const SimWeaponData* SimWeaponDataOf(int weaponId);
const RocketData* RocketDataOf(int podWeaponId);

/*
 * Looks up weapon records in the shared gClassTables by two kinds of key: an entity type id goes
 * through its class-table entry, a weapon id indexes the record arrays directly. The functions
 * that turn a weapon id into an entry or type id build on WeaponDataOf and so share its range
 * check.
 */
#include "sim/weapons/WeaponData.h"

#include "vortlib/classtable/ClassTable.h"

const WeaponClassData* WeaponDataOfType(int typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  if (entry == nullptr || entry->dataType != ClassDataKind::weapon) return nullptr;
  return static_cast<const WeaponClassData*>(entry->dataPtr);
}

const WeaponClassData* WeaponDataOf(int weaponId) {
  const auto& weapons = gClassTables.weapons;
  // Id 0 means no weapon and gives null here, while SimWeaponDataOf accepts record 0.
  if (weaponId <= 0 || static_cast<size_t>(weaponId) >= weapons.size()) return nullptr;
  return &weapons[static_cast<size_t>(weaponId)];
}

const ClassTableEntry* WeaponEntryOf(int weaponId) {
  const WeaponClassData* data = WeaponDataOf(weaponId);
  return data != nullptr ? GetClassEntry(data->Index + VU_LAST_ENTITY_TYPE) : nullptr;
}

uint16_t WeaponTypeIdOf(int weaponId) {
  const WeaponClassData* data = WeaponDataOf(weaponId);
  return data != nullptr && GetClassEntry(data->Index + VU_LAST_ENTITY_TYPE) != nullptr
             ? static_cast<uint16_t>(data->Index + VU_LAST_ENTITY_TYPE)
             : 0;
}

const SimWeaponData* SimWeaponDataOf(int weaponId) {
  const auto& records = gClassTables.simWeapons;
  if (weaponId < 0 || static_cast<size_t>(weaponId) >= records.size()) return nullptr;
  return &records[static_cast<size_t>(weaponId)];
}

const RocketData* RocketDataOf(int podWeaponId) {
  // Linear search: the first entry with this weapon id wins.
  for (const RocketData& rocket : gClassTables.rockets) {
    if (rocket.weaponId == podWeaponId) return &rocket;
  }
  return nullptr;
}

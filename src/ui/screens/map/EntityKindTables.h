#pragma once
// The small tables that sort campaign entities into the map's icon groups and the order-of-battle
// categories, and their lookups. One definition serves the map and the order-of-battle tree.
//
// A row matches on the class-table bytes of the entity (domain, class, type, sub-type); every
// lookup walks its table in order and stops at the first match. A table ends at its first row
// whose value is 0.
#include <cstdint>
#include <span>

class CampBaseClass;

struct EntityKindRow {
  uint8_t domain = 0, classType = 0, type = 0, subType = 0;
  uint32_t value = 0;     // group flag (objective kinds) or icon group value (unit kinds)
  uint32_t category = 0;  // order-of-battle category flag
};

struct GroundUnitTypeRow {
  int32_t type = 0;
  uint32_t filter = 0;  // the map's ground filter bit of the unit type
};

// A sub-type in a unit-kind row that matches any sub-type (GetUnitCategory only).
inline constexpr uint8_t kAnySubType = 255;

// Order-of-battle categories.
inline constexpr uint32_t kAirCategory = 0x10000, kLandCategory = 0x20000, kNavalCategory = 0x40000,
                          kObjectiveCategory = 0x80000;

std::span<const EntityKindRow> ObjectiveKindTable();
std::span<const EntityKindRow> UnitKindTable();
std::span<const GroundUnitTypeRow> GroundUnitTypeTable();

// The index of the first entry equal to value, -1 when none.
int IndexOf(int32_t value, const int32_t* table, int count);
// Class and type against the objective-kind rows: the row's index (-1), its category (0).
int GetObjectiveKindIndex(const CampBaseClass* entity);
uint32_t GetObjectiveCategory(const CampBaseClass* entity);
// Domain, class and type against the objective-kind rows: the row's group flag, else 0.
uint32_t GetEntityGroupFlag(const CampBaseClass* entity);
// The row of the unit type in the ground-unit-type table, else 0.
int GetGroundUnitTypeIndex(int32_t type);
// The first unit-kind row of the sub-type (rows whose sub-type is 0x80 or more never match):
// (icon group value & 0xFFFFFF) | 0x4000000, else 0.
uint32_t GetIconGroupBySubType(int subType);
// Domain, class, type and sub-type exactly: the icon group value, else 0.
uint32_t GetUnitIconGroup(const CampBaseClass* entity);
// Domain, class, type, and the sub-type or a row sub-type of 255: the category, else 0.
uint32_t GetUnitCategory(const CampBaseClass* entity);
// The same two lookups on the class-table bytes themselves.
int ObjectiveKindIndexOf(uint8_t classType, uint8_t type);
uint32_t UnitCategoryOf(uint8_t domain, uint8_t classType, uint8_t type, uint8_t subType);

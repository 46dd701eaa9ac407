/*
 * Sorts campaign entities by their class-table bytes into icon group flags and order-of-battle
 * categories. Two constant row tables carry the mapping, and a third gives ground unit types a
 * filter bit. The entity lookups check for null, read the bytes through BytesOf and walk a table,
 * some of them through a variant that takes plain bytes. Row order matters: the first match wins,
 * row positions are returned as indexes, and a row of value 0 ends some walks early.
 */
#include "ui/screens/map/EntityKindTables.h"

#include <array>

#include "campaign/entities/CampBase.h"
#include "vu/base/VuEntityType.h"

namespace {

// The number 4 is both the sea domain and the objective class, so bytes passed in the wrong order
// still compile and can match the wrong rows.
constexpr uint8_t kLand = 3, kSea = 4, kAir = 2, kUnitClass = 6, kObjectiveClass = 4;

constexpr EntityKindRow Objective(uint8_t type, uint32_t group, uint32_t category) {
  return {kLand, kObjectiveClass, type, 0, group, category};
}

// A row's position is what ObjectiveKindIndexOf returns: type 21 is 0, type 19 is 14, and the two
// air rows are 30 and 31. Inserting a row shifts the later indexes, and a row placed after the
// empty end row is not found.
constexpr std::array kObjectiveKinds = {
    Objective(21, 1, kLandCategory),       Objective(31, 1, kLandCategory),
    Objective(1, 2, kAirCategory),         Objective(2, 2, kAirCategory),
    Objective(3, 4, kLandCategory),        Objective(13, 4, kLandCategory),
    Objective(30, 4, kLandCategory),       Objective(9, 8, kObjectiveCategory),
    Objective(22, 8, kObjectiveCategory),  Objective(6, 16, kObjectiveCategory),
    Objective(23, 16, kObjectiveCategory), Objective(24, 16, kObjectiveCategory),
    Objective(20, 512, kObjectiveCategory), Objective(10, 32, kObjectiveCategory),
    Objective(19, 32, kNavalCategory),     Objective(4, 64, kObjectiveCategory),
    Objective(12, 64, kObjectiveCategory), Objective(14, 64, kObjectiveCategory),
    Objective(18, 64, kObjectiveCategory), Objective(26, 64, kObjectiveCategory),
    Objective(5, 64, kObjectiveCategory),  Objective(27, 64, kNavalCategory),
    Objective(16, 128, kObjectiveCategory), Objective(8, 256, kObjectiveCategory),
    Objective(28, 256, kObjectiveCategory), Objective(29, 256, kObjectiveCategory),
    Objective(7, 512, kObjectiveCategory), Objective(11, 512, kObjectiveCategory),
    Objective(17, 512, kObjectiveCategory), Objective(25, 512, kObjectiveCategory),
    // Air units drawn among the objectives: squadrons and packages.
    EntityKindRow{kAir, kUnitClass, 3, 0, 2048, 0},
    EntityKindRow{kAir, kUnitClass, 2, 0, 4096, 0},
    EntityKindRow{},
};

constexpr EntityKindRow Unit(uint8_t domain, uint8_t type, uint8_t subType, uint32_t group, uint32_t category) {
  return {domain, kUnitClass, type, subType, group, category};
}

// Land battalions (type 1) and brigades (type 2) by sub-type, naval units, then air units of any
// sub-type for the category lookup alone (its icon group 0 ends the icon lookups).
constexpr std::array kUnitKinds = {
    Unit(kLand, 1, 2, 0x1000002, kLandCategory),  Unit(kLand, 1, 2, 0x1000002, kLandCategory),
    Unit(kLand, 1, 1, 0x1000001, kLandCategory),  Unit(kLand, 1, 3, 0x1000002, kLandCategory),
    Unit(kLand, 1, 4, 0x1000002, kLandCategory),  Unit(kLand, 1, 5, 0x1000004, kLandCategory),
    Unit(kLand, 1, 6, 0x1000004, kLandCategory),  Unit(kLand, 1, 7, 0x1000002, kLandCategory),
    Unit(kLand, 1, 8, 0x1000002, kLandCategory),  Unit(kLand, 1, 9, 0x1000002, kLandCategory),
    Unit(kLand, 1, 10, 0x1000004, kLandCategory), Unit(kLand, 1, 11, 0x1000004, kLandCategory),
    Unit(kLand, 1, 12, 0x1000004, kLandCategory), Unit(kLand, 1, 13, 0x1000004, kLandCategory),
    Unit(kLand, 1, 14, 0x1000004, kLandCategory),
    Unit(kLand, 2, 2, 0x2000002, kLandCategory),  Unit(kLand, 2, 2, 0x2000002, kLandCategory),
    Unit(kLand, 2, 1, 0x2000001, kLandCategory),  Unit(kLand, 2, 3, 0x2000002, kLandCategory),
    Unit(kLand, 2, 4, 0x2000002, kLandCategory),  Unit(kLand, 2, 5, 0x2000004, kLandCategory),
    Unit(kLand, 2, 6, 0x2000004, kLandCategory),  Unit(kLand, 2, 7, 0x2000002, kLandCategory),
    Unit(kLand, 2, 8, 0x2000002, kLandCategory),  Unit(kLand, 2, 9, 0x2000002, kLandCategory),
    Unit(kLand, 2, 10, 0x2000004, kLandCategory), Unit(kLand, 2, 11, 0x2000004, kLandCategory),
    Unit(kLand, 2, 12, 0x2000004, kLandCategory), Unit(kLand, 2, 13, 0x2000004, kLandCategory),
    Unit(kLand, 2, 14, 0x2000004, kLandCategory),
    Unit(kSea, 1, 1, 0x8000002, kNavalCategory),  Unit(kSea, 1, 3, 0x8000002, kNavalCategory),
    Unit(kSea, 1, 4, 0x8000002, kNavalCategory),  Unit(kSea, 1, 5, 0x8000002, kNavalCategory),
    Unit(kSea, 1, 6, 0x8000002, kNavalCategory),  Unit(kSea, 1, 7, 0x8000002, kNavalCategory),
    Unit(kSea, 1, 8, 0x8000004, kNavalCategory),  Unit(kSea, 1, 9, 0x8000004, kNavalCategory),
    Unit(kAir, 3, kAnySubType, 0, kAirCategory),
};

// Rows run in order of type, so a type's index is the type less one. Several types share a filter
// bit, as 8 and 9 share 128.
constexpr std::array<GroundUnitTypeRow, 15> kGroundUnitTypes = {{
    {1, 4}, {2, 4}, {3, 16}, {4, 32}, {5, 4}, {6, 64}, {7, 4}, {8, 128}, {9, 128}, {10, 4}, {11, 4}, {12, 32},
    {13, 4}, {14, 32}, {0, 0},
}};

struct ClassBytes {
  uint8_t domain, classType, type, subType;
};

ClassBytes BytesOf(const CampBaseClass& entity) {
  return {entity.ClassByte(VU_DOMAIN), entity.ClassByte(VU_CLASS), entity.ClassByte(VU_TYPE),
          entity.ClassByte(VU_STYPE)};
}

// The objective-kind rows before the end row.
std::span<const EntityKindRow> ObjectiveRows() {
  const std::span<const EntityKindRow> all = ObjectiveKindTable();
  // Counts up to the first row of value 0, here 32 rows, so an entity whose bytes are all 0 cannot
  // match the end row. The size test also ends the count for a table without an end row.
  size_t n = 0;
  while (n < all.size() && all[n].value != 0) ++n;
  return all.first(n);
}

}  // namespace

// This span still includes the end row, so a caller that walks it has to stop there itself.
std::span<const EntityKindRow> ObjectiveKindTable() { return kObjectiveKinds; }
std::span<const EntityKindRow> UnitKindTable() { return kUnitKinds; }
std::span<const GroundUnitTypeRow> GroundUnitTypeTable() { return kGroundUnitTypes; }

int IndexOf(int32_t value, const int32_t* table, int count) {
  for (int i = 0; table != nullptr && i < count; ++i) {
    if (table[i] == value) return i;
  }
  return -1;
}

int ObjectiveKindIndexOf(uint8_t classType, uint8_t type) {
  const std::span<const EntityKindRow> rows = ObjectiveRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].classType == classType && rows[i].type == type) return static_cast<int>(i);
  }
  return -1;
}

int GetObjectiveKindIndex(const CampBaseClass* entity) {
  if (entity == nullptr) return -1;
  const ClassBytes bytes = BytesOf(*entity);
  return ObjectiveKindIndexOf(bytes.classType, bytes.type);
}

uint32_t GetObjectiveCategory(const CampBaseClass* entity) {
  // A category of 0 has two sources: no matching row, or a match on one of the air rows, whose
  // category is 0.
  const int index = GetObjectiveKindIndex(entity);
  return index < 0 ? 0 : ObjectiveRows()[static_cast<size_t>(index)].category;
}

uint32_t GetEntityGroupFlag(const CampBaseClass* entity) {
  if (entity == nullptr) return 0;
  const ClassBytes bytes = BytesOf(*entity);
  // The domain counts here because class 6, type 2 occurs in two domains: a package (air) gets
  // 4096, while a brigade (land) gets 0.
  for (const EntityKindRow& row : ObjectiveRows()) {
    if (row.domain == bytes.domain && row.classType == bytes.classType && row.type == bytes.type) return row.value;
  }
  return 0;
}

// Type 9 gives 8. A result of 0 means either type 1, the first row, or a type that is not listed.
int GetGroundUnitTypeIndex(int32_t type) {
  const std::span<const GroundUnitTypeRow> rows = GroundUnitTypeTable();
  for (size_t i = 0; i < rows.size() && rows[i].type != 0; ++i) {
    if (rows[i].type == type) return static_cast<int>(i);
  }
  return 0;
}

uint32_t GetIconGroupBySubType(int subType) {
  for (const EntityKindRow& row : UnitKindTable()) {
    if (row.value == 0) break;
    // Battalion rows come first and cover sub-types 1 to 14, so they decide the result: sub-type 8
    // finds 0x1000002, the mask leaves 2, and the return is 0x4000002, although the later naval
    // row of sub-type 8 carries 4.
    if (row.subType < 0x80 && row.subType == subType) return (row.value & 0xFFFFFF) | 0x4000000;
  }
  return 0;
}

uint32_t GetUnitIconGroup(const CampBaseClass* entity) {
  if (entity == nullptr) return 0;
  const ClassBytes bytes = BytesOf(*entity);
  for (const EntityKindRow& row : UnitKindTable()) {
    if (row.value == 0) break;
    if (row.domain == bytes.domain && row.classType == bytes.classType && row.type == bytes.type &&
        row.subType == bytes.subType) {
      return row.value;
    }
  }
  return 0;
}

// Unlike the icon lookups, this walks on past a value of 0, which is how air units of type 3 are
// found: their row accepts any sub-type and gives kAirCategory. Air units of other types have no
// row and get 0.
uint32_t UnitCategoryOf(uint8_t domain, uint8_t classType, uint8_t type, uint8_t subType) {
  for (const EntityKindRow& row : UnitKindTable()) {
    if (row.domain == domain && row.classType == classType && row.type == type &&
        (row.subType == subType || row.subType == kAnySubType)) {
      return row.category;
    }
  }
  return 0;
}

uint32_t GetUnitCategory(const CampBaseClass* entity) {
  if (entity == nullptr) return 0;
  const ClassBytes bytes = BytesOf(*entity);
  return UnitCategoryOf(bytes.domain, bytes.classType, bytes.type, bytes.subType);
}

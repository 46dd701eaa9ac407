#pragma once
// The unit classes of the fuzz targets that read units: types 105 (an armour battalion, 3 6 1 2),
// 108 (a flight, 2 6 1 1) and 109 (a squadron, 2 6 3 1, made by its own class) with unit data,
// their builders, and the pilot names a squadron draws from. SetUpUnitClasses once per process.
#include <cstdint>

#include "app/log/LogFile.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Flight.h"
#include "platform/ByteCursor.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

namespace fuzzunits {

constexpr int kTheaterSize = 64;

class FuzzGroundUnit : public UnitClass {
 public:
  using UnitClass::UnitClass;
  bool IsReal() const override { return true; }
};

template <class Unit>
UnitBuilder BuilderOf() {
  UnitBuilder builder;
  // As the real builders: a record of another type than the one it was filed under is refused.
  builder.read = [](uint16_t type, platform::ByteReader& stream, int version) -> UnitClass* {
    auto* unit = new Unit(stream, version);
    if (!stream.Failed() && unit->Type() != type) stream.MarkFailed();
    return unit;
  };
  return builder;
}

inline void BuildTables() {
  gClassTables.Clear();
  gClassTables.entries.resize(10);
  gClassTables.units.resize(10);
  const uint8_t keys[3][4] = {{3, 6, 1, 2}, {2, 6, 1, 1}, {2, 6, 3, 1}};
  const int indexes[3] = {5, 8, 9};
  for (int i = 0; i < 3; ++i) {
    ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(indexes[i])];
    entry.vuClassData.id = static_cast<uint16_t>(100 + indexes[i]);
    for (int b = 0; b < 4; ++b) entry.vuClassData.classInfo[b] = keys[i][b];
    entry.vuClassData.fullUpdateInterval = 5000;
    entry.dataType = ClassDataKind::unit;
    entry.dataPtr = &gClassTables.units[static_cast<size_t>(indexes[i])];
  }
  gClassTables.dirtyPriorities.assign(200, DirtyPriority{1});
}

inline const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

inline void SetUpUnitClasses() {
  TheLogFile.SetEnabled(false);
  BuildTables();
  VuxSetClassEntryHook(ClassEntry);
  SetUnitBuilder(UnitKind::battalion, BuilderOf<FuzzGroundUnit>());
  SetUnitBuilder(UnitKind::flight, FlightBuilder());
  // A squadron whose second pilot has no id draws its pilots again; with names to draw from it
  // does so once, and what it wrote then reads back unchanged.
  gCampAIInputs.FirstColonel = 1;
  gCampAIInputs.FirstCommander = 2;
  gCampAIInputs.FirstWingman = 20;
  gCampAIInputs.LastWingman = 60;
}

}  // namespace fuzzunits

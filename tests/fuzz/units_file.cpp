// The units file of a saved campaign, as LoadUnits reads it: a length, then the blob of unit
// records. Whatever the bytes: nothing is read past them, a damaged file is refused with a
// problem named, and every unit it made writes a record that reads back to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzVuLibrary.h"
#include "app/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/Flight.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/UnitFactory.h"
#include "platform/ByteCursor.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/VuIterator.h"
#include "vu/VuxHooks.h"

namespace {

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

// Types 105 (an armour battalion, 3 6 1 2), 108 (a flight, 2 6 1 1) and 109 (a squadron, 2 6 3
// 1, made by its own class) with unit data.
void BuildTables() {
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

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

std::vector<uint8_t> Saved(const UnitClass& unit) {
  std::vector<uint8_t> bytes(static_cast<size_t>(unit.SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  if (unit.Save(out) != unit.SaveSize()) __builtin_trap();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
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
    return true;
  }();
  (void)ready;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
  FuzzVuLibrary library;
  platform::ByteReader file(data, size);
  const uint32_t length = file.U32();
  if (!file.Failed() && length == file.Left()) {
    std::string problem;
    const bool read = DecodeUnitData(file.Position(), file.Left(), nullptr, 85, &problem);
    if (!read && problem.empty()) __builtin_trap();
    std::vector<UnitClass*> units;
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (UnitClass* unit = AsUnit(entity); unit != nullptr) units.push_back(unit);
    }
    for (UnitClass* unit : units) {
      const std::vector<uint8_t> written = Saved(*unit);
      vuDatabase->Remove(unit);
      platform::ByteReader again(written.data(), written.size());
      UnitClass* copy = NewUnitFromStream(unit->Type(), again, 85);
      if (copy == nullptr || again.Left() != 0 || Saved(*copy) != written) __builtin_trap();
      VuReferenceEntity(copy);
      VuDeReferenceEntity(copy);
    }
  }
  return 0;
}

// The sample theater's units: each is made by its kind's class (UnitFactory.h) and the file is the
// unit encoder's blob. A kind whose class is not built yet is left out, with a line saying so, and
// the file holds the units that could be made.
#include "SampleUnits.h"

#include <cstdio>
#include <vector>

#include "Installation.h"
#include "campaign/Unit.h"
#include "campaign/UnitData.h"
#include "campaign/UnitFactory.h"
#include "vu/VuEntity.h"

namespace {

struct SampleUnit {
  int classIndex;  // in classes.txt
  int domain, type;
  uint8_t owner;
  int16_t x, y;
};

// Country 1 holds the west with the airbase's squadron, country 2 the east (classes.txt: 19 the
// squadron, 21 the armour battalion, 24 the SAM battalion).
constexpr SampleUnit kUnits[] = {
    {19, 2, 3, 1, 20, 30}, {21, 3, 1, 1, 40, 30}, {24, 3, 1, 1, 38, 34},
    {21, 3, 1, 2, 60, 30}, {21, 3, 1, 2, 62, 26}, {24, 3, 1, 2, 70, 32},
};

}  // namespace

void WriteSampleUnits(const Installation& data) {
  std::vector<UnitClass*> units;
  for (const SampleUnit& sample : kUnits) {
    const UnitKind kind = UnitKindOf(sample.domain, sample.type);
    const UnitBuilder builder = GetUnitBuilder(kind);
    if (builder.make == nullptr) {
      std::printf("calix-mkdata: %s is not built yet: its unit of class %d is left out of the units file\n",
                  UnitKindName(kind), sample.classIndex);
      continue;
    }
    UnitClass* unit = builder.make(static_cast<uint16_t>(sample.classIndex + 100), nullptr);
    unit->SetOwner(sample.owner);
    unit->SetGridLocation(sample.x, sample.y);
    unit->InitRoster();
    units.push_back(unit);
  }
  std::vector<uint8_t> blob;
  EncodeUnitList(blob, units);
  data.WriteBytes("Campaign\\Save\\Vortan4.uni", UnitsFileBytes(blob));
  for (UnitClass* unit : units) {
    VuReferenceEntity(unit);
    VuDeReferenceEntity(unit);
  }
}

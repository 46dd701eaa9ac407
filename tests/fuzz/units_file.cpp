// Reads: DecodeUnitData, NewUnitFromStream
// The units file of a saved campaign, as LoadUnits reads it: a length, then the blob of unit
// records. Whatever the bytes: nothing is read past them, a damaged file is refused with a
// problem named, and every unit it made writes a record that reads back to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzUnitClasses.h"
#include "FuzzVuLibrary.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Flight.h"
#include "platform/ByteCursor.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuIterator.h"

namespace {

std::vector<uint8_t> Saved(const UnitClass& unit) {
  std::vector<uint8_t> bytes(static_cast<size_t>(unit.SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  if (unit.Save(out) != unit.SaveSize()) __builtin_trap();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzunits::SetUpUnitClasses(), true);
  (void)ready;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = fuzzunits::kTheaterSize;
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

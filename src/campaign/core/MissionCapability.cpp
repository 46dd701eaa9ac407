/*
 * Answers by lookup: the mission's table row gives a skill index, and the aircraft's unit class
 * data gives the rating at that index, where zero means unable.
 */
#include "campaign/core/MissionCapability.h"

#include <algorithm>
#include <iterator>

#include "campaign/core/MissionData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kStealthStrike = 17;
constexpr uint8_t kStealthFlag = 0x20;

// Null unless the id names an entry whose data is of the unit kind, which the cast relies on.
// Class data is indexed without the offset: id 150 reads index 50.
const UnitClassData* AircraftData(int aircraftType) {
  const ClassTableEntry* entry = GetClassEntry(aircraftType);
  if (entry == nullptr || entry->dataType != ClassDataKind::unit) return nullptr;
  return static_cast<const UnitClassData*>(GetClassDataPtr(aircraftType - 100));
}

}  // namespace

bool HasMissionCapability(int aircraftType, int mission) {
  const MissionDataEntry* row = GetMissionData(mission);
  const UnitClassData* data = AircraftData(aircraftType);
  // The skill can come from a loaded file as any byte, so it is bounded before indexing.
  if (row == nullptr || data == nullptr || row->skill >= sizeof data->Skills) return false;
  return data->Skills[row->skill] != 0;
}

bool CanFlyMission(int aircraftType, int mission) {
  static constexpr int kNeverGiven[] = {0, 8, 14, 23, 25, 39};
  if (std::find(std::begin(kNeverGiven), std::end(kNeverGiven), mission) != std::end(kNeverGiven)) return false;
  if (!HasMissionCapability(aircraftType, mission)) return false;
  if (mission != kStealthStrike) return true;
  const UnitClassData* data = AircraftData(aircraftType);
  return data != nullptr && (data->Flags & kStealthFlag) != 0;
}

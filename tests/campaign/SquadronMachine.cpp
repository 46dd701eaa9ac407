#include "SquadronMachine.h"

#include "campaign/Campaign.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/UnitMessages.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kTheaterSize = 64;
constexpr int kSquadronIndex = kMachineSquadron - 100;

void BuildTables() {
  gClassTables.Clear();
  gClassTables.entries.resize(kSquadronIndex + 1);
  gClassTables.units.resize(kSquadronIndex + 1);
  gClassTables.squadronStores.resize(1);
  for (const uint16_t type : {kMachineFlight, kMachineSquadron}) {
    const int index = type - 100;
    ClassTableEntry& entry = gClassTables.entries[index];
    entry.vuClassData.id = type;
    const uint8_t key[4] = {2, 6, static_cast<uint8_t>(type == kMachineFlight ? 1 : 3), 1};
    for (int b = 0; b < 4; ++b) entry.vuClassData.classInfo[b] = key[b];
    entry.vuClassData.fullUpdateInterval = 5000;
    entry.dataType = ClassDataKind::unit;
    entry.dataPtr = &gClassTables.units[index];
  }
  gClassTables.units[kSquadronIndex].Fuel = 500;
}

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

}  // namespace

bool SquadronMachine::Start(uint32_t self, uint32_t peer) {
  BuildTables();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
  RegisterUnitMessageHooks();
  return node_.Start(self, peer, {ClassEntry, CreateUnitFromRecord});
}

void SquadronMachine::Stop() {
  node_.Stop();
  gClassTables.Clear();
}

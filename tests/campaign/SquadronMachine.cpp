/*
 * Sets up one side of a two-machine campaign session on a small class table built in code, so no
 * data files are read. Start fills the global tables, sets the theater's size, registers the
 * message, air tasking and combat hooks, and only then starts the node, whose two callbacks look
 * types up in those tables and build entities from records. Stop takes the node down before it
 * clears the tables.
 */
#include "SquadronMachine.h"

#include "campaign/CampaignMessageAnswers.h"
#include "campaign/Campaign.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/entities/CampBase.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/CampManager.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/UnitMessages.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kTheaterSize = 64;
// Type numbers start at 100, so a type's place in the table is its number less 100.
constexpr int kSquadronIndex = kMachineSquadron - 100;
// Up to the air tasking manager's type.
constexpr int kTableSize = kMachineAirManager - 100 + 1;

// The battalion type and its vehicle class (3 7 4 1), at the end of the table.
void AddBattalionType() {
  // The vehicle takes the entry right after the battalion's, so type kMachineBattalion + 1 must
  // stay free and within kTableSize.
  const int index = kMachineBattalion - 100, vehicle = index + 1;
  const uint8_t keys[2][4] = {{3, 6, 1, 1}, {3, 7, 4, 1}};
  for (int i = 0; i < 2; ++i) {
    ClassTableEntry& entry = gClassTables.entries[index + i];
    entry.vuClassData.id = static_cast<uint16_t>(100 + index + i);
    for (int b = 0; b < 4; ++b) entry.vuClassData.classInfo[b] = keys[i][b];
    entry.vuClassData.fullUpdateInterval = 5000;
    entry.dataType = i == 0 ? ClassDataKind::unit : ClassDataKind::vehicle;
    // The cast gives both branches the common type void*, which pointers to two unrelated
    // structures lack.
    entry.dataPtr = i == 0 ? static_cast<void*>(&gClassTables.units[index]) : &gClassTables.vehicles[vehicle];
  }
  UnitClassData& unit = gClassTables.units[index];
  for (int slot = 0; slot < 2; ++slot) {
    // This is the vehicle's index in the table, not its type number. Two slots of three make a
    // battalion of six vehicles.
    unit.VehicleType[slot] = static_cast<int16_t>(vehicle);
    unit.NumElements[slot] = 3;
  }
  unit.MovementType = MoveTracked;
  unit.MaxSpeed = 30;
}

// The vectors get their full size before any entry is filled, because `dataPtr` keeps addresses
// inside them; a later resize could leave those dangling.
void BuildTables() {
  gClassTables.Clear();
  gClassTables.entries.resize(kTableSize);
  gClassTables.units.resize(kTableSize);
  gClassTables.vehicles.resize(kTableSize);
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
  AddBattalionType();
  const struct {
    uint16_t type;
    uint8_t key[4];
    bool unit;
  } more[] = {{kMachinePackage, {2, 6, 2, 0}, true}, {kMachineAirManager, {2, 3, 1, 0}, false}};
  for (const auto& row : more) {
    ClassTableEntry& entry = gClassTables.entries[row.type - 100];
    entry.vuClassData.id = row.type;
    for (int b = 0; b < 4; ++b) entry.vuClassData.classInfo[b] = row.key[b];
    entry.vuClassData.fullUpdateInterval = 5000;
    // The air manager has no unit data, so its `dataType` and `dataPtr` keep their defaults.
    if (row.unit) {
      entry.dataType = ClassDataKind::unit;
      entry.dataPtr = &gClassTables.units[row.type - 100];
    }
  }
  ClassTableEntry& team = gClassTables.entries[kMachineTeam - 100];
  team.vuClassData.id = kMachineTeam;
  const uint8_t teamKey[3] = {1, 3, 1};
  for (int b = 0; b < 3; ++b) team.vuClassData.classInfo[b] = teamKey[b];
  team.vuClassData.fullUpdateInterval = 5000;
}

// Teams and air managers are built by the manager factory, and every other type is taken for a
// unit.
VuEntity* CreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  return type == kMachineTeam || type == kMachineAirManager ? CreateCampManagerFromRecord(type, size, data)
                                                             : CreateUnitFromRecord(type, size, data);
}

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

}  // namespace

bool SquadronMachine::Start(uint32_t self, uint32_t peer) {
  BuildTables();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
  RegisterCampaignMessageHooks();
  RegisterAirTaskingManager();
  RegisterCampaignCombatHooks();  // deaggregation and ownership messages, as the program registers them
  return node_.Start(self, peer, {ClassEntry, CreateEntity});
}

// The node goes first, since ClassEntry gives it pointers into the tables.
void SquadronMachine::Stop() {
  node_.Stop();
  gClassTables.Clear();
}

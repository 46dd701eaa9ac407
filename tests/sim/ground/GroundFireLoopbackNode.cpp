/*
 * Fills the global class table by hand, then starts the entity library on it with callbacks that
 * look up types, build copies of remote fighters and create received messages. Start builds the
 * table first because those lookups read it, and brings up the sim driver and combat hooks only
 * once the library runs. Stop undoes this in reverse. The table is global, so one process can run
 * one such node at a time.
 */
#include "GroundFireLoopbackNode.h"

#include <algorithm>

#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vu/core/VuDatabase.h"

namespace groundloop {
namespace {

// The key must fit in classInfo, as the copy checks no bounds.
ClassTableEntry Entry(uint16_t id, std::initializer_list<uint8_t> key) {
  ClassTableEntry entry;
  entry.vuClassData.id = id;
  std::copy(key.begin(), key.end(), entry.vuClassData.classInfo);
  return entry;
}

void BuildClassTable() {
  gClassTables.Clear();
  ClassTableEntry fighter = Entry(kFighterType, {2, 7, 1, 7, 3});
  // This assignment replaces the whole record, including the id and key that Entry set, so both
  // are written again below.
  fighter.vuClassData = vuloop::MoverTypeRecord();
  fighter.vuClassData.id = kFighterType;
  const uint8_t key[] = {2, 7, 1, 7, 3};
  std::copy(std::begin(key), std::end(key), fighter.vuClassData.classInfo);
  gClassTables.entries = {fighter, Entry(kFighterType + 1, {1, 8, 3, 1, 1}), Entry(kFighterType + 2, {1, 8, 3, 1, 2})};
  gClassTables.vehicles.resize(1);
  VehicleClassData& data = gClassTables.vehicles[0];
  data.HitPoints = 1000;
  std::fill(std::begin(data.DamageMod), std::end(data.DamageMod), uint8_t{100});
  data.Weapon[0] = kTracerGun;
  data.Weapon[1] = kFlakGun;
  gClassTables.weapons.resize(3);
  // A weapon number indexes both the weapons and the entries: weapon 2 is weapons[2] and
  // entries[2], whose type is 102. Slot 0 belongs to the fighter among the entries and stays blank
  // among the weapons.
  for (int w : {kTracerGun, kFlakGun}) {
    WeaponClassData& gun = gClassTables.weapons[static_cast<size_t>(w)];
    gun.Index = static_cast<int16_t>(w);
    gun.Strength = 20;
    gun.Range = 10;
    gun.field45 = 0x63;
    gun.fields56[2] = 20;
    gun.HitChance[4] = 30;
    gun.FireRate = 10;
    gun.Flags = w == kTracerGun ? 0x20 : 0;
  }
  // The entries point into the vectors, so these links come after the last resize; growing a
  // vector later would leave them dangling.
  gClassTables.entries[0].dataType = ClassDataKind::vehicle;
  gClassTables.entries[0].dataPtr = &gClassTables.vehicles[0];
  for (int w : {kTracerGun, kFlakGun}) {
    gClassTables.entries[static_cast<size_t>(w)].dataType = ClassDataKind::weapon;
    gClassTables.entries[static_cast<size_t>(w)].dataIndex = w;
    gClassTables.entries[static_cast<size_t>(w)].dataPtr = &gClassTables.weapons[static_cast<size_t>(w)];
  }
}

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

class PlaneCopy : public SimMoverClass {
 public:
  using SimMoverClass::SimMoverClass;
  bool IsAirplane() const override { return true; }
  bool IsVehicle() const override { return true; }
};

// Accepts a record only if it is read without failure and to its last byte; a single byte left
// over rejects the copy.
VuEntity* CreateCopy(uint16_t type, uint16_t size, const VU_BYTE* data) {
  if (type != kFighterType) return nullptr;
  platform::ByteReader record(data, size);
  auto* mover = new PlaneCopy(record);
  if (record.Failed() || record.Left() != 0) {
    // The rejected copy is let go through its reference count, not by a direct delete.
    VuReferenceEntity(mover);
    VuDeReferenceEntity(mover);
    return nullptr;
  }
  mover->SetupRemoteDriver();
  return mover;
}

}  // namespace

bool Node::Start(uint32_t self, uint32_t peer) {
  BuildClassTable();
  VortanMessageFilter sim(GameMessageFamily::sim, vuloop::kSimThreadTypes);
  vuloop::GameParts game;
  game.classEntry = ClassEntry;
  game.createEntity = CreateCopy;
  game.createGameMessage = CreateReceivedGameMessage;
  game.simFilter = &sim;
  if (!library_.Start(self, peer, game)) return false;
  SimDriver.Init();
  RegisterSimCombatHooks();
  started_ = true;
  return true;
}

void Node::Stop() {
  // The destructor calls Stop too, so a second call, or one without a successful Start, does
  // nothing.
  if (!started_) return;
  started_ = false;
  SimDriver.Exit();
  library_.Stop();
  gClassTables.Clear();
}

Plane* Node::CreatePlane(double x, double y, double z) {
  auto* plane = new Plane(kFighterType);
  plane->SetPosition(x, y, z);
  if (vuDatabase->Insert(plane) != 1) return nullptr;
  return plane;
}

}  // namespace groundloop

/*
 * Runs one machine of the ejected pilot's network test. Start fills the global class table, hands
 * the library callbacks that look classes up and build received entities, then starts the sim
 * driver; Stop takes these down in reverse order. A pilot's record comes in through CreateCopy,
 * which notes the new id in the list ReceivedPilots returns. Aircraft enter the database only
 * through ShareAircraft.
 */
#include "EjectLoopbackNode.h"

#include <algorithm>

#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/EjectedPilot.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace ejectloop {

namespace {

ClassTableEntry Entry(uint16_t id, std::initializer_list<uint8_t> key) {
  ClassTableEntry entry;
  entry.vuClassData = vuloop::MoverTypeRecord();
  entry.vuClassData.id = id;
  std::copy(key.begin(), key.end(), entry.vuClassData.classInfo);
  return entry;
}

void BuildClassTable() {
  gClassTables.Clear();
  gClassTables.entries = {Entry(kFighterType, {2, 7, 1, 7, 3}), Entry(kPilotType, {2, 7, 9, 1})};
  gClassTables.vehicles.resize(1);
  VehicleClassData& data = gClassTables.vehicles[0];
  data.HitPoints = 1000;
  data.CrewCount = 1;
  std::fill(std::begin(data.DamageMod), std::end(data.DamageMod), uint8_t{100});
  gClassTables.entries[0].dataType = ClassDataKind::vehicle;
  // Points into the vehicles vector, so the resize has to come first: growing the vector later
  // could move its elements and leave this pointer dangling.
  gClassTables.entries[0].dataPtr = &gClassTables.vehicles[0];
}

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

VuEntity* CreateCopy(uint16_t type, uint16_t size, const VU_BYTE* data) {
  // Only pilots are built from records; the null answer for another type includes the fighter,
  // which each machine makes for itself.
  if (type != kPilotType) return nullptr;
  VuEntity* pilot = CreateEjectedPilotFromStream(type, size, data);
  if (pilot != nullptr) ReceivedPilots().push_back(pilot->Id());
  return pilot;
}

class SharedAircraft : public AircraftClass {
 public:
  SharedAircraft(VU_ID id, VU_ID owner) : AircraftClass(1, kFighterType) {
    // With the null id the base constructor's id and owner stay, and the owner argument is
    // ignored.
    if (id == vuNullId) return;
    SetId(id);
    SetOwnerIdQuietly(owner);
  }
};

}  // namespace

std::vector<VU_ID>& ReceivedPilots() {
  static std::vector<VU_ID> ids;
  return ids;
}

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
  // The destructor calls Stop again after an explicit one; the flag turns that second call into a
  // no-op.
  if (!started_) return;
  started_ = false;
  SimDriver.Exit();
  library_.Stop();
  gClassTables.Clear();
}

AircraftClass* Node::ShareAircraft(VU_ID id, VU_ID owner) {
  auto* aircraft = new SharedAircraft(id, owner);
  SimInitData data;
  data.x = 1000.0f;
  data.y = 2000.0f;
  aircraft->SimVehicleClass::Init(&data);
  // Z points down, so 10000 ft of height is -10000.
  aircraft->SetPosition(1000.0, 2000.0, -10000.0);
  aircraft->SetYPR(0.0f, 0.0f, 0.0f);
  aircraft->SetDelta(300.0f, 0.0f, 0.0f);
  aircraft->UnSetFlagNoDirty(SimFlag::onGround);
  if (vuDatabase->SilentInsert(aircraft) != 1) return nullptr;
  return aircraft;
}

}  // namespace ejectloop

/*
 * Runs one process of a loopback test: it fills the global class table, starts the library node
 * with the game's callbacks, then brings up the sim driver and the combat hooks. Entities that
 * arrive from the peer pass through CreateCopy, which looks at the type id and builds a mover or
 * hands a session to the game's factory. Start has to succeed before aircraft are created, since
 * they need the database and the table, and Stop takes things down in reverse. With game sessions
 * on, Pass also refreshes each session's references.
 */
#include "AircraftLoopbackNode.h"

#include <algorithm>

#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace aircraftloop {

namespace {

// The session class's index in the class table, when the node has one.
constexpr int kSessionClass = 2;

// An entry's id is kFighterType plus its index: fighter 100, gun 101, session 102. Entries must
// therefore be added in that order.
void BuildClassTable(bool gameSessions) {
  gClassTables.Clear();
  ClassTableEntry fighter;
  fighter.vuClassData = vuloop::MoverTypeRecord();
  fighter.vuClassData.id = kFighterType;
  const uint8_t key[] = {2, 7, 1, 7, 3};
  std::copy(std::begin(key), std::end(key), fighter.vuClassData.classInfo);
  ClassTableEntry gun;
  gun.vuClassData.id = kGunType;
  const uint8_t gunKey[] = {1, 8, 3, 1, 1};
  std::copy(std::begin(gunKey), std::end(gunKey), gun.vuClassData.classInfo);
  gClassTables.entries = {fighter, gun};
  gClassTables.vehicles.resize(1);
  VehicleClassData& data = gClassTables.vehicles[0];
  data.HitPoints = 1000;
  std::fill(std::begin(data.DamageMod), std::end(data.DamageMod), uint8_t{100});
  data.DamageMod[PenetrationDam] = 80;
  data.DamageMod[HighExplosiveDam] = 50;
  gClassTables.weapons.resize(1);
  gClassTables.weapons[0].Strength = 20;
  gClassTables.weapons[0].DamageType = PenetrationDam;
  gClassTables.entries[0].dataType = ClassDataKind::vehicle;
  // A raw pointer into the vehicles vector: resizing that vector after this point would leave the
  // entry dangling. The gun's pointer into weapons has the same limit.
  gClassTables.entries[0].dataPtr = &gClassTables.vehicles[0];
  gClassTables.entries[1].dataType = ClassDataKind::weapon;
  gClassTables.entries[1].dataPtr = &gClassTables.weapons[0];
  if (!gameSessions) return;
  // As the load leaves the library's session class.
  ClassTableEntry session;
  session.vuClassData.id = static_cast<uint16_t>(kFighterType + kSessionClass);
  session.vuClassData.classInfo[0] = 1;
  session.vuClassData.classInfo[1] = 10;
  session.vuClassData.global = 1;
  session.vuClassData.persistent = 1;
  session.vuClassData.fullUpdateInterval = 5000;
  session.vuClassData.dropTime = 15000;
  gClassTables.entries.push_back(session);
  gClassTables.cache.sessionClass = kSessionClass;
}

// Gives null for a type without an entry. The pointer leads into the global table, so it lasts
// only until the entries change.
const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// Another machine's fighter: a mover with the slave driver that answers as an aircraft with a
// fighter's radar signature and radar (as the program's copies, made from the campaign's
// deaggregation data, do).
class AircraftCopy : public SimMoverClass {
 public:
  using SimMoverClass::SimMoverClass;
  bool IsAirplane() const override { return true; }
  float GetRCSFactor() const override { return 1.0f; }
  int GetRadarType() const override { return kFighterRadar; }
};

VuEntity* CreateCopy(uint16_t type, uint16_t size, const VU_BYTE* data) {
  if (type == kFighterType + kSessionClass) return VuxCreateGameEntity(type, size, data);
  if (type != kFighterType) return nullptr;
  platform::ByteReader record(data, size);
  auto* mover = new AircraftCopy(record);
  // The record must be used up exactly; one that is too short or has bytes left over is refused.
  if (record.Failed() || record.Left() != 0) {
    // A new entity has no references yet, so taking one and dropping it lets the library's own
    // counting destroy it.
    VuReferenceEntity(mover);
    VuDeReferenceEntity(mover);
    return nullptr;
  }
  mover->SetupRemoteDriver();
  return mover;
}

}  // namespace

// Borrows the fighter's type, which has a class table entry, and is told apart by its campaign
// kind.
Unit::Unit() : VortanEntity(kFighterType) { SetEntityKind(EntityKind::campaign); }

bool Node::Start(uint32_t self, uint32_t peer, VuMessage* (*createGameMessage)(uint8_t, VU_ID, VU_ID)) {
  BuildClassTable(false);
  VortanMessageFilter sim(GameMessageFamily::sim, vuloop::kSimThreadTypes);
  vuloop::GameParts game;
  game.classEntry = ClassEntry;
  game.createEntity = CreateCopy;
  game.createGameMessage = createGameMessage != nullptr ? createGameMessage : CreateReceivedGameMessage;
  game.simFilter = &sim;
  if (!library_.Start(self, peer, game)) return false;
  SimDriver.Init();
  RegisterSimCombatHooks();
  // Set last, so Stop acts only on a node that came up fully.
  started_ = true;
  return true;
}

bool Node::Start(uint32_t self, uint32_t peer, bool gameSessions) {
  // Two arguments select the overload with the defaulted factory pointer, so this does not call
  // itself.
  if (!gameSessions) return Start(self, peer);
  BuildClassTable(true);
  VortanMessageFilter sim(GameMessageFamily::sim, vuloop::kSimThreadTypes);
  vuloop::GameParts game;
  game.classEntry = ClassEntry;
  game.createEntity = CreateCopy;
  game.createGameMessage = CreateReceivedGameMessage;
  game.simFilter = &sim;
  game.createLocalSession = CreateLocalSessionEntity;
  if (!library_.Start(self, peer, game)) return false;
  SimDriver.Init();
  RegisterSimCombatHooks();
  started_ = true;
  gameSessions_ = true;
  return true;
}

void Node::Pass() {
  library_.Pass();
  if (!gameSessions_ || vuLocalSessionEntity == nullptr || vuLocalSessionEntity->Game() == nullptr) return;
  // Held for the whole walk, so the session list cannot change under the iterator.
  const VuScopedLock hold;
  VuSessionsIterator sessions(vuLocalSessionEntity->Game());
  for (VuEntity* session = sessions.GetFirst(); session != nullptr; session = sessions.GetNext()) {
    RefreshSessionReferences(static_cast<VuSessionEntity*>(session));
  }
}

// May be called twice, as the destructor calls it too; the second call returns at once. The class
// table goes last because entities may still need their class data while the driver and library
// shut down.
void Node::Stop() {
  if (!started_) return;
  started_ = false;
  gameSessions_ = false;
  SimDriver.Exit();
  library_.Stop();
  gClassTables.Clear();
}

AircraftClass* Node::CreateAircraft(Unit* unit) {
  auto* aircraft = new AircraftClass(1, kFighterType);
  SimInitData data;
  data.x = 1000.0f;
  data.y = 2000.0f;
  // The qualified name runs the vehicle's Init directly, bypassing any override in AircraftClass.
  aircraft->SimVehicleClass::Init(&data);
  aircraft->SetCampaignObject(unit);
  aircraft->SetFlagNoDirty(SimFlag::onGround);
  // Inserted only once position, unit and ground flag are set, so the database never holds a
  // half-made aircraft. A refused insert gives the caller null.
  if (vuDatabase->Insert(aircraft) != 1) return nullptr;
  return aircraft;
}

}  // namespace aircraftloop

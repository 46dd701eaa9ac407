/*
 * Brings up one machine of the two-process bomb test and takes it down again. Start fills the
 * global class table, gives the loopback library its callbacks for class lookup and entity
 * creation, then sets up the sim driver, the combat hooks and the persistent objects. A bomb
 * record from the peer reaches CreateCopy, which builds the bomb and notes its id in the list
 * behind ReceivedBombs. The table, the hooks and that list belong to the process, not to a Node,
 * so two nodes in one process would share them.
 */
#include "BombLoopbackNode.h"

#include <algorithm>
#include <memory>

#include "campaign/map/Persistents.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/SMS.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace bombloop {

namespace {

void BuildClassTable() {
  gClassTables.Clear();
  ClassTableEntry fighter;
  fighter.vuClassData = vuloop::MoverTypeRecord();
  fighter.vuClassData.id = kFighterType;
  const uint8_t key[] = {2, 7, 1, 7, 3};
  std::copy(std::begin(key), std::end(key), fighter.vuClassData.classInfo);
  ClassTableEntry bomb;
  bomb.vuClassData = vuloop::MoverTypeRecord();
  bomb.vuClassData.id = kBombType;
  const uint8_t bombKey[] = {2, 7, 2, 1, 3};
  std::copy(std::begin(bombKey), std::end(bombKey), bomb.vuClassData.classInfo);
  gClassTables.entries = {fighter, bomb};
  gClassTables.vehicles.resize(1);
  VehicleClassData& data = gClassTables.vehicles[0];
  data.HitPoints = 1000;
  std::fill(std::begin(data.DamageMod), std::end(data.DamageMod), uint8_t{100});
  data.Weapon[1] = kBombWeapon;
  data.Weapon[2] = kBombWeapon;
  data.Weapon[3] = kBombWeapon;
  data.RackMask = 0x2;
  // Sized before the addresses of its records are stored below, since a later resize could move
  // them. The bomb uses record 1, so two records are needed.
  gClassTables.weapons.resize(2);
  WeaponClassData& weapon = gClassTables.weapons[kBombWeapon];
  weapon.Index = 1;
  weapon.Strength = 500;
  weapon.BlastRadius = 100;
  weapon.Weight = 2000;
  gClassTables.simWeapons.resize(2);
  gClassTables.simWeapons[kBombWeapon].weaponClass = 2;
  gClassTables.simWeapons[kBombWeapon].domain = 2;
  gClassTables.entries[0].dataType = ClassDataKind::vehicle;
  gClassTables.entries[0].dataPtr = &gClassTables.vehicles[0];
  gClassTables.entries[1].dataType = ClassDataKind::weapon;
  gClassTables.entries[1].dataIndex = kBombWeapon;
  gClassTables.entries[1].dataPtr = &gClassTables.weapons[kBombWeapon];
}

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// The id is noted after the bomb was built, so a record that yields no entity leaves no id behind.
VuEntity* CreateCopy(uint16_t type, uint16_t size, const VU_BYTE* data) {
  if (type != kBombType) return nullptr;
  VuEntity* bomb = CreateBombFromStream(type, size, data);
  if (bomb != nullptr) ReceivedBombs().push_back(bomb->Id());
  return bomb;
}

}  // namespace

// The peer program reads this list by a running index, so ids may be appended but not removed.
std::vector<VU_ID>& ReceivedBombs() {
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
  // Starts from the hooks in force and changes one, so the others stay set.
  CampaignCombatMessageHooks campaign = CurrentCampaignCombatMessageHooks();
  campaign.addPersistent = &AddPersistentFromMessage;
  SetCampaignCombatMessageHooks(campaign);
  InitPersistents();
  started_ = true;
  return true;
}

// The flag lets the destructor follow an explicit Stop without a second teardown. The class table
// is emptied last, since the library looks types up in it through ClassEntry until it is stopped.
void Node::Stop() {
  if (!started_) return;
  started_ = false;
  FreePersistents();
  SetCampaignCombatMessageHooks({});
  SimDriver.Exit();
  library_.Stop();
  gClassTables.Clear();
}

AircraftClass* Node::CreateAircraft(VU_ID owner, const std::vector<int>& bombs) {
  auto* aircraft = new AircraftClass(1, kFighterType);
  SimInitData data;
  data.x = 1000.0f;
  data.y = 2000.0f;
  // The qualified call runs the vehicle's Init and not an aircraft override; the airframe and the
  // stores are made by hand below.
  aircraft->SimVehicleClass::Init(&data);
  aircraft->SetOwnerId(owner);
  aircraft->SetPosition(0, 0, -2000);
  aircraft->UnSetFlagNoDirty(SimFlag::onGround);
  aircraft->theAirframe = std::make_unique<AirframeClass>(aircraft);
  aircraft->theAirframe->nzcgb = 1.0f;
  uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
  uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
  // With bombs {0, 2} the ids are {0, 1} and the counts {0, 2}: two bombs on hardpoint 1.
  // Hardpoints past the end of the list stay empty, and list entries past kMaxHardpoints are
  // ignored.
  for (size_t n = 0; n < bombs.size() && n < SMSBaseClass::kMaxHardpoints; ++n) {
    ids[n] = bombs[n] > 0 ? kBombWeapon : 0;
    counts[n] = static_cast<uint8_t>(bombs[n]);
  }
  aircraft->Sms = std::make_unique<SMSClass>(aircraft, ids, counts);
  if (vuDatabase->SilentInsert(aircraft) != 1) return nullptr;
  return aircraft;
}

}  // namespace bombloop

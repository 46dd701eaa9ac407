/*
 * Processes received damage, death and weapon fire messages. Process looks up the entity a message
 * names in the VU database and, for a sim entity, hands it to the hook installed with
 * SetCombatMessageHooks. Steps with no code behind them are reported through NotBuiltYet. A
 * flushed message is dropped with result 0.
 */
#include "vortlib/messages/CombatMessages.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/GameMessageCatalogue.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/VuDatabase.h"
#include "vu/VuMessageStats.h"

namespace {

// Registered at start-up by the sim; read on the sim loop thread.
CombatMessageHooks gHooks;

// An unknown id, a missing database and an entity of another class all give null, as dynamic_cast
// passes null through.
VortanEntity* FindGameEntity(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return dynamic_cast<VortanEntity*>(entity);
}

}  // namespace

void SetCombatMessageHooks(const CombatMessageHooks& hooks) { gHooks = hooks; }

DamageMsg::DamageMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
DamageMsg::DamageMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

bool DamageMsg::InRange() const {
  const char* problem = nullptr;
  // Kinds 0 to 10 pass and 11 is refused. The weapon is looked up only when the kind is good, and
  // weapon type 0 means none and passes.
  if (damageType >= DamageKind::kCount) {
    problem = "damage kind";
  } else if (parties.fWeaponID != 0 && GetClassEntry(parties.fWeaponID) == nullptr) {
    problem = "weapon type";
  }
  if (problem == nullptr) return true;
  const VU_ID from = Sender();
  // The first letter of the problem text selects which number is logged, so a reworded text must
  // keep its initial.
  LogPrint(LogCat::weapon, LogLevel::warn, "DamageMsg from %08x:%08x refused: %s %u out of range", from.num,
           from.creator, problem, problem[0] == 'd' ? damageType : static_cast<uint32_t>(parties.fWeaponID));
  return false;
}

int DamageMsg::Process(bool flush) {
  if (flush || !InRange()) return 0;
  VortanEntity* damaged = FindGameEntity(parties.dEntityID);
  // An entity not known here still counts as processed, but is left out of the message statistics.
  if (damaged == nullptr) return 1;
  VuCountMessage(type_);
  if (damaged->IsSimEntity()) {
    if (gHooks.damageSimEntity != nullptr) {
      gHooks.damageSimEntity(damaged, *this);
    } else {
      NotBuiltYet("SimBaseClass::ApplyDamage");
    }
    // The flag holds back only the evaluation report; the hook has already been called for an
    // invulnerable entity as well.
    if (!damaged->IsEntityFlagSet(LocalFlag::invulnerable)) NotBuiltYet("MissionEvaluationClass damage event");
  } else {
    NotBuiltYet("CampBaseClass damage by message");
  }
  return 1;
}

DeathMsg::DeathMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
DeathMsg::DeathMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int DeathMsg::Process(bool flush) {
  if (flush) return 0;
  VortanEntity* dead = FindGameEntity(parties.dEntityID);
  VuCountMessage(type_);
  // Unlike damage, a death is counted, and its scoring step reached, even when the dead entity is
  // not found.
  if (dead != nullptr && dead->IsSimEntity()) {
    if (gHooks.deathSimEntity != nullptr) {
      gHooks.deathSimEntity(dead, *this);
    } else {
      NotBuiltYet("SimBaseClass::ApplyDeathMessage");
    }
  }
  NotBuiltYet("DeathMsg kill scoring");
  return 1;
}

WeaponFireMsg::WeaponFireMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
WeaponFireMsg::WeaponFireMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int WeaponFireMsg::Process(bool flush) {
  if (flush) return 0;
  NotBuiltYet("WeaponFireMsg::Process");
  return 0;
}

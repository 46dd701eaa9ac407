// SimVehicleClass: the weapon-fire and radar-track messages, and where the vehicles' messages go.
#include "app/ConfigVars.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

// Compares addresses, with the player cast to the same base class first. The null test matters:
// without it, a null object would match while there is no player.
bool IsPlayerVehicle(const SimBaseClass* object) {
  return object != nullptr && static_cast<const SimBaseClass*>(SimDriver.PlayerEntity()) == object;
}

// The entity itself must not be null. The result is null without a database, when the owner is not
// found, or when the owner is not a session.
VuTargetEntity* OwnerSessionOf(const VuEntity* entity) {
  VuEntity* owner = vuDatabase != nullptr ? vuDatabase->Find(entity->OwnerId()) : nullptr;
  return owner != nullptr && owner->IsSession() ? static_cast<VuTargetEntity*>(owner) : nullptr;
}

void SimVehicleClass::SendFireMessage(SimBaseClass* weapon, int weaponKind, bool newShot, SimTargetEntry* target,
                                      VU_ID targetId) {
  auto* message = new WeaponFireMsg(Id(), LocalGameTarget(), true);
  VortanEntity* unit = GetCampaignObject();
  message->fEntityID = Id();
  message->fCampID = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
  message->fSide = unit != nullptr ? unit->GetCountry() : GetCountry();
  message->fPilotID = ReportedPilotSlot();
  message->fIndex = Type();
  message->weaponKind = static_cast<uint32_t>(weaponKind);
  if (weapon != nullptr) {
    message->fWeaponID = weapon->Type();
    if (weaponKind != 0) {
      message->fWeaponUID = weapon->Id();
      // A weapon that moves by itself takes over the shooter's pilot slot, so that it can still be
      // credited to that pilot after launch.
      if (weapon->IsMover()) static_cast<SimMoverClass*>(weapon)->SetPilotSlot(ReportedPilotSlot());
    } else if (newShot) {
      // A gun has no object per round, so its counter numbers the bursts, stepped before use: the
      // first burst after a count of 0 has number 1. Later messages of the same burst leave the id
      // unset here.
      message->fWeaponUID = VU_ID{++weapon->shotCounter, 0};
      const int firing = weapon->FiringType();
      if (firing == 1 || firing == 2) weapon->FiringData(message->gunData);
    }
  }
  VuEntity* object = target != nullptr ? target->BaseData() : nullptr;
  // The target entry's object wins; the caller's targetId counts only when there is none.
  message->targetId = object != nullptr ? object->Id() : targetId;
  VortanSendMessage(message, true);
}

// Tells a vehicle it is being tracked or shot at. Targets that are not vehicles are ignored, and
// kinds other than shells and tracers have no rate limit.
void SimVehicleClass::SendTrackMessage(SimTargetEntry* entry, int kind) {
  auto* target = dynamic_cast<VortanEntity*>(entry != nullptr ? entry->BaseData() : nullptr);
  if (target == nullptr || !target->IsVehicle()) return;
  auto* vehicle = static_cast<SimBaseClass*>(target);
  const uint32_t now = gSimElapsedMs.load();
  const auto interval = static_cast<uint32_t>(g_nGroundGunFireMsgRate);
  if (kind == kTracerTrack) {
    // The time is kept on the target, so all shooters on this machine share one limit per target.
    // Tracers are also not reported to a local vehicle. The unsigned difference stays right when
    // the millisecond clock wraps.
    if (vehicle->IsLocal() || now - vehicle->LastTracerTrackTime() < interval) return;
    vehicle->SetLastTracerTrackTime(now);
  } else if (kind == kShellTrack) {
    if (now - vehicle->LastShellTrackTime() < interval) return;
    vehicle->SetLastShellTrackTime(now);
  }
  // With g_bMPFix5 only the session that owns the target is addressed, otherwise the whole game.
  VuTargetEntity* to = g_bMPFix5 ? OwnerSessionOf(vehicle) : LocalGameTarget();
  auto* message = new TrackMsg(Id(), to, true);
  message->trackType = static_cast<uint16_t>(kind);
  message->value = 0;
  message->trackedId = vehicle->Id();
  VortanSendMessage(message, true);
}

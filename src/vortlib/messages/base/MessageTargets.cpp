/*
 * Resolves message targets from the library's globals at each call, so an answer follows the
 * current session and game.
 */
#include "vortlib/messages/base/MessageTargets.h"

#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

VuTargetEntity* LocalSessionTarget() { return vuLocalSessionEntity; }

VuTargetEntity* LocalGameTarget() {
  return vuLocalSessionEntity != nullptr ? static_cast<VuTargetEntity*>(vuLocalSessionEntity->Game()) : nullptr;
}

VuTargetEntity* SessionTarget(VU_ID session) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(session) : nullptr;
  // An entity of another kind gives null, as an unknown id does.
  return entity != nullptr && entity->IsSession() ? static_cast<VuTargetEntity*>(entity) : nullptr;
}

/*
 * Resolves an id to a game entity, also giving null while no database exists.
 */
#include "vortlib/messages/base/GameEntityLookup.h"

#include "vortlib/entities/VortanEntity.h"
#include "vu/core/VuDatabase.h"

VortanEntity* FindGameEntity(VU_ID id) {
  if (vuDatabase == nullptr || id == vuNullId) return nullptr;
  return dynamic_cast<VortanEntity*>(vuDatabase->Find(id));
}

#pragma once
// The game entity an entity of the target lists is: sim objects and campaign entities are told by
// their family tags, which spares the per-target type search; anything else still gets one.
#include "campaign/entities/CampBase.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/entities/VortanEntity.h"

inline VortanEntity* GameEntityOf(VuEntity* entity) {
  if (SimBaseClass* sim = AsSimBase(entity); sim != nullptr) return sim;
  if (CampBaseClass* camp = AsCampBase(entity); camp != nullptr) return camp;
  return dynamic_cast<VortanEntity*>(entity);
}

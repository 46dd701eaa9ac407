#pragma once
// The game entity a received message names.
#include "vu/base/VU_ID.h"

class VortanEntity;

// The game entity of an id in the local database; null for the null id, an unknown id or an entity
// that is not a game entity.
VortanEntity* FindGameEntity(VU_ID id);

/*
 * Both tests turn a null entity away before asking its kind.
 */
#include "vu/VuListFilters.h"

#include "vu/core/VuEntity.h"

bool VuGameFilter::Test(VuEntity* entity) { return entity != nullptr && entity->IsGame(); }

bool VuTargetFilter::Test(VuEntity* entity) { return entity != nullptr && entity->IsTarget(); }

/*
 * Forwards a fill request through one registered function pointer; until one is set, the request
 * goes to NotBuiltYet.
 */
#include "ui/screens/campaign/CampaignScreenServices.h"

#include "app/log/NotBuiltYet.h"

namespace {
void (*gActionListsFiller)(UnitClass*) = nullptr;
}

void SetActionListsFiller(void (*filler)(UnitClass*)) { gActionListsFiller = filler; }

void FillActionLists(UnitClass* flight) {
  if (gActionListsFiller != nullptr) return gActionListsFiller(flight);
  NotBuiltYet("FillActionLists");
}

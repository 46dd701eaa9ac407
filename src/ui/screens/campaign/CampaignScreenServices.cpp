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

// Every mission but the ones no aircraft is given in the editor.
bool CanFlyMission(int, int mission) {
  NotBuiltYet("CanFlyMission");
  return mission > 0 && mission != 8 && mission != 14 && mission != 23 && mission != 25 && mission != 39;
}

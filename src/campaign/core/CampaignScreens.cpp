#include "campaign/core/CampaignScreens.h"

#include "app/NotBuiltYet.h"

uint16_t GetSquadronPatch(uint16_t) {
  NotBuiltYet("GetSquadronPatch");
  return 0;
}

void PlayerFlightPilotsAssigned(CampBaseClass*) { NotBuiltYet("PlayerFlightPilotsAssigned"); }

int GetInstantActionSkill() {
  NotBuiltYet("InstantActionSettings skill");
  return 0;
}

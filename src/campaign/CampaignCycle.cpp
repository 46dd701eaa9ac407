#include "campaign/CampaignCycle.h"

#include "app/NotBuiltYet.h"

void CampaignCycle(bool) { NotBuiltYet("CampaignCycle"); }
void TECycle(bool) { NotBuiltYet("TECycle"); }
void BuildTeamAirLists() { NotBuiltYet("BuildTeamAirLists"); }

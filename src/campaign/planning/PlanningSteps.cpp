#include "campaign/planning/PlanningSteps.h"

#include "app/log/NotBuiltYet.h"

void EvaluateCampaignScript(const char*) { NotBuiltYet("EvaluateCampaignScript"); }
void CheckTacticalVictoryConditions() { NotBuiltYet("TacticalMissionClass::CheckVictoryConditions"); }

#include "campaign/planning/PlanningSteps.h"

#include "app/log/NotBuiltYet.h"

void ActivateReinforcements(int, int) { NotBuiltYet("ActivateReinforcements"); }
void UpdateTeamStatistics() { NotBuiltYet("UpdateTeamStatistics"); }
void EvaluateCampaignScript(const char*) { NotBuiltYet("EvaluateCampaignScript"); }
void CheckTacticalVictoryConditions() { NotBuiltYet("TacticalMissionClass::CheckVictoryConditions"); }

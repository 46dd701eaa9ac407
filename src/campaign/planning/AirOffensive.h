#pragma once
// A team's air offensives: every so often the owning machine picks an enemy primary objective to
// attack, asks for the missions that prepare the way over the objectives on the approach from the
// front, then for those against the target itself, and tells the defending team. Costs: one walk
// of the primary objectives and of the objectives, and a handful of posted requests.
#include "campaign/core/CampaignTime.h"

class CampBaseClass;
class TeamClass;

// Posts the missions of a ground action against the primary objective (action type 2 the
// approach, 3 and 5 the offensive's levels; nothing for 0): strikes on the objectives of its area,
// SEAD strikes on its air defences and three Sweeps. The number of requests handed on.
int RequestActionMissions(CampBaseClass* primaryObjective, int actionType, int team, CampaignTime time);
// The team's air offensive planning, on the owning machine for an active team.
void PlanAirOffensive(TeamClass* team);

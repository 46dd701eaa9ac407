#pragma once
// Steps of the campaign cycle that the teams' planners and the scenario rules own: reinforcement
// activation, the team statistics, each team's ground action, the division lists, the scenario's
// script and an engagement's victory conditions. Each takes "campCritical" itself.
#include "campaign/units/base/Division.h"  // RebuildDivisions

class TeamClass;

// Raises an active team's reinforcement level by a positive amount and brings its inactive
// top-level units of that level or below into play (Reinforcements.cpp); the cycle calls it for
// every country with 1.
void ActivateReinforcements(int team, int amount);
// The hourly count of every team's forces (TeamStatistics.cpp): statistics and peaks, the
// initiative's drift, the logged tables, the "frc" and "his" history records, and the penalty of
// a player who has not flown for too long. Nothing unless all eight team slots are filled.
void UpdateTeamStatistics();
// Logs the team's force tables (campaign category, notice level; nothing when that is off).
void DumpTeamStatistics(int team);
// The team's ground action (GroundAction.cpp), on the machine that owns the team: an offensive
// against the enemy primary objective it wants most once its initiative allows and the rest
// between actions is over, answered by each enemy's defence of it; an action runs until its
// time-out, its strength is spent or its objective is gone, a defence while an offensive against
// the team runs.
void PlanGroundAction(TeamClass* team);


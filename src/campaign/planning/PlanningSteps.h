#pragma once
// Steps of the campaign cycle that the teams' planners and the scenario rules own: reinforcement
// activation, the team statistics, each team's ground action, the division lists, the scenario's
// script and an engagement's victory conditions. Each takes "campCritical" itself.
#include "campaign/units/base/Division.h"  // RebuildDivisions

class TeamClass;

// Activates the country's reinforcements that are due (mode 1: by the campaign clock), and the
// debug counts of the cycle.
void ActivateReinforcements(int country, int mode);
// Appends the teams' statistics records ("his", "frc") of the hour.
void UpdateTeamStatistics();
// The team's ground action (GroundAction.cpp), on the machine that owns the team: an offensive
// against the enemy primary objective it wants most once its initiative allows and the rest
// between actions is over, answered by each enemy's defence of it; an action runs until its
// time-out, its strength is spent or its objective is gone, a defence while an offensive against
// the team runs.
void PlanGroundAction(TeamClass* team);
// Runs the campaign's script for the scenario of the name.
void EvaluateCampaignScript(const char* scenario);
// Checks a tactical engagement's victory conditions.
void CheckTacticalVictoryConditions();

#pragma once
// Steps of the campaign cycle that the teams' planners and the scenario rules own: reinforcement
// activation, the team statistics, each team's ground action, the division lists, the scenario's
// script and an engagement's victory conditions. Each takes "campCritical" itself.
#include "campaign/units/Division.h"  // RebuildDivisions

class TeamClass;

// Activates the country's reinforcements that are due (mode 1: by the campaign clock), and the
// debug counts of the cycle.
void ActivateReinforcements(int country, int mode);
// Appends the teams' statistics records ("his", "frc") of the hour.
void UpdateTeamStatistics();
// The team's ground offensive and defensive planning.
void PlanGroundAction(TeamClass* team);
// Runs the campaign's script for the scenario of the name.
void EvaluateCampaignScript(const char* scenario);
// Checks a tactical engagement's victory conditions.
void CheckTacticalVictoryConditions();

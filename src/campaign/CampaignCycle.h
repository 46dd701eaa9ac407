#pragma once
// The periodic campaign work that the campaign thread runs on the machine that owns the game,
// on every pass that advances campaign time: the campaign cycle for a campaign, the tactical
// engagement cycle for an engagement. `firstPass` is set on the first pass after a campaign was
// started or joined.
//
// A cycle divides each campaign hour into twelve five-minute slots and runs its work when the
// slot changes: slot 1 the new day, reinforcements and statistics (and the hourly autosave while
// the menus run), slot 4 supply and ground planning, slot 7 the hourly tasking, slot 10 repair and
// production; every slot change the front rebuild and air planning; every minute the deaggregated
// objectives' schedules; every pass the weather and the automatic air tasking. A cycle that falls
// behind takes the missed slots one per pass, never skipping one (except over the hour, where the
// slot goes back to 0). Both run on the campaign thread only; each step takes "campCritical"
// itself. Cost: a pass without a slot change is the weather and the air tasking step.
#include <atomic>
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "campaign/planning/Reinforcements.h"

void CampaignCycle(bool firstPass);
void TECycle(bool firstPass);
// Rebuilds the air tasking managers' per-team lists (a machine that does not own the game does
// this every pass).
void BuildTeamAirLists();

// The slot (0..11) of campaign time t, one past the last slot at most.
int CycleSlot(CampaignTime t, int lastSlot);
// The minute (0..59) of campaign time t.
int CycleMinute(CampaignTime t);

// The ground planning step (slot 4, once per campaign hour): every "PlanGroundTime" / 60 calls the
// ground tasking managers plan; every call each team plans its ground action.
void GroundPlanningStep();
// The land units' regain step of an engagement: every active, unbroken top-level land unit that
// does not hold regains at the rate; then each refreshes.
void TERegainStep(int rate);

// The debug reinforcement counts (Reinforcements.h): while either is not 0 the slot-1 work runs on
// every pass.

// The work the cycles call, in steps a test may replace. The defaults are the campaign's own.
struct CampaignCycleSteps {
  void (*checkNewDay)();
  void (*activateReinforcements)();  // countries 0..7, mode 1
  void (*updateTeamStatistics)();
  void (*groundCalculations)();      // every team's ground tasking manager plans
  void (*planGroundActions)();       // every team's ground action
  void (*clearAssignedStrengths)();
  void (*rebuildDivisions)();
  void (*groundNavalTasking)();      // every team's ground, then naval tasking manager tasks
  void (*standardRebuild)();
  void (*evaluateCampaignScript)();  // the scenario's script
  void (*buildTeamAirLists)();
  void (*airCalculations)();         // every air tasking manager plans
  void (*navalCalculations)();       // every naval tasking manager plans
  void (*planAirOffensives)();       // teams 1..7
  void (*updateParentUnits)();
  void (*refreshAllSchedules)();
  void (*distributeSupply)();        // countries 0..7, one hour
  void (*repairObjectives)();
  void (*produceResources)();        // one hour
  void (*sendPendingMessages)();
  void (*updateWeather)();           // only called while the sim is not flying
  void (*airTasking)();              // the air tasking managers of the teams that plan automatically
  void (*requestAutoSave)();         // only called while the menus run
  void (*checkVictoryConditions)();
  void (*regain)(int rate);
};
CampaignCycleSteps DefaultCampaignCycleSteps();
void SetCampaignCycleSteps(const CampaignCycleSteps& steps);
// Forgets both cycles' slots and minutes and the ground planning counter (a new campaign).
void ResetCampaignCycles();
// The ground planning counter (100 after a first pass, 0 after the managers planned).
uint32_t GroundPlanningCounter();

/*
 * Turns the campaign clock into a slot and a minute, compares them with the last ones handled and
 * runs the work that has come due. The campaign and engagement cycles keep separate schedules but
 * call their work through one shared table of function pointers, copied under a lock at the start
 * of a pass. A first pass does its start-up work and records the present slot and minute, so the
 * ordinary slot and minute branches below it normally find nothing to do. The ground planning
 * counter lives across passes, because it counts calls rather than time.
 */
#include "campaign/CampaignCycle.h"

#include <mutex>

#include "app/NamedCriticalSection.h"
#include "app/ProgramState.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignThread.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/modes/CampaignScript.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/AirOffensive.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/planning/Reinforcements.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/supply/Supply.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitUpdate.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/CampaignMessages.h"

namespace {

constexpr CampaignTime kSlotLength = 300000;  // five minutes
// Also passed to CycleSlot as the last slot on a first pass: the limit is then 13, above any real
// slot, so the clock's slot comes back unclamped.
constexpr int kSlotsPerHour = 12;
constexpr int kNewDaySlot = 1, kGroundSlot = 4, kTaskingSlot = 7, kRepairSlot = 10;
constexpr uint32_t kFirstPassGroundCounter = 100;  // ground planning runs on the first pass
constexpr int kCountries = kNumTeams;
constexpr uint8_t kLandDomain = 3;
constexpr int kReinforcementMode = 1;
constexpr int kTERegainScale = 5;

// Only the campaign thread runs the cycles; the state is reset from the thread that starts a game
// while the campaign thread is paused.
struct CycleSchedule {
  int lastSlot = 0;
  int lastMinute = 0;
};
CycleSchedule gCampaignSchedule, gTESchedule;
// Calls of GroundPlanning since the ground managers last planned.
uint32_t gGroundCounter = 0;
CampaignTime gLastVictoryCheck = 0;

std::mutex gStepsLock;
CampaignCycleSteps gSteps = DefaultCampaignCycleSteps();

// Returns a copy so that the lock is free again before any step runs: a step may replace the table
// without deadlock, and a pass under way keeps the steps it began with.
CampaignCycleSteps Steps() {
  const std::lock_guard<std::mutex> hold(gStepsLock);
  return gSteps;
}

// Gives null for a null entity as well as for one of another class, so callers need only the one
// check.
CampManagerClass* Manager(VortanEntity* entity) { return dynamic_cast<CampManagerClass*>(entity); }

template <class Visit>
void ForEachTeam(Visit visit) {
  for (int team = 0; team < kNumTeams; ++team) {
    if (TeamClass* object = GetTeamObject(team); object != nullptr) visit(team, object);
  }
}

// The pointer to member picks which manager of the team is meant, so one walk serves ground, air
// and naval managers; teams without that manager are passed over.
void EveryManager(VortanEntity* TeamClass::*slot, void (*act)(CampManagerClass*)) {
  ForEachTeam([&](int, TeamClass* team) {
    if (CampManagerClass* manager = Manager(team->*slot); manager != nullptr) act(manager);
  });
}

void Plan(CampManagerClass* manager) { manager->DoCalculations(); }

void ActivateAllReinforcements() {
  for (int country = 0; country < kCountries; ++country) ActivateReinforcements(country, kReinforcementMode);
}

void DistributeAllSupply() {
  for (int country = 0; country < kCountries; ++country) DistributeSupply(country);
}

void PlanAirOffensives() {
  ForEachTeam([](int number, TeamClass* team) {
    if (number >= 1 && Manager(team->AirManager) != nullptr) PlanAirOffensive(team);
  });
}

void AutomaticAirTasking() {
  ForEachTeam([](int, TeamClass* team) {
    CampManagerClass* manager = Manager(team->AirManager);
    if (manager != nullptr && team->Data().automaticPlanning != 0) manager->Task();
  });
}

void PlanGroundActions() {
  ForEachTeam([](int, TeamClass* team) { PlanGroundAction(team); });
}

void EvaluateScenarioScript() { EvaluateCampaignScript(TheCampaign.ScenarioName.c_str()); }

// Asked only in slot 1, and a refusal is not remembered: the next chance is slot 1 of a later
// hour.
bool AutoSaveWanted() {
  return Program().menusRunning.load() && !TheCampaign.HasFlags(CampFlag::pauseRequested);
}

// The work of every slot change, after the slot's own.
void SlotChangeWork(const CampaignCycleSteps& steps) {
  steps.standardRebuild();
  steps.evaluateCampaignScript();
  steps.buildTeamAirLists();
  steps.airCalculations();
  steps.navalCalculations();
  steps.planAirOffensives();
  steps.updateParentUnits();
}

void NewDayWork(const CampaignCycleSteps& steps) {
  steps.checkNewDay();
  steps.activateReinforcements();
  steps.updateTeamStatistics();
}

void HourlyTasking(const CampaignCycleSteps& steps) {
  steps.clearAssignedStrengths();
  steps.rebuildDivisions();
  steps.groundNavalTasking();
}

void GroundPlanning(const CampaignCycleSteps& steps) {
  // The division is between whole numbers: a PlanGroundTime of 240 gives 4, so the managers plan
  // on every fourth call, while 0 to 59 gives 0 and they plan on every call. The teams' ground
  // actions below do not wait for the counter.
  if (++gGroundCounter >= static_cast<uint32_t>(gCampAIInputs.PlanGroundTime / 60)) {
    steps.groundCalculations();
    gGroundCounter = 0;
  }
  steps.planGroundActions();
}

void CampaignFirstPass(const CampaignCycleSteps& steps, int slot, int minute) {
  NewDayWork(steps);
  // GroundPlanning raises this to 101 before it compares, so the managers plan at once as long as
  // PlanGroundTime / 60 is no more than 101.
  gGroundCounter = kFirstPassGroundCounter;
  GroundPlanning(steps);
  HourlyTasking(steps);
  steps.standardRebuild();
  steps.evaluateCampaignScript();
  steps.buildTeamAirLists();
  steps.airCalculations();
  steps.planAirOffensives();
  // Recording the present slot and minute keeps CampaignCycle from running the slot work and the
  // schedule refresh again in the same pass.
  gCampaignSchedule.lastSlot = slot;
  gCampaignSchedule.lastMinute = minute;
}

// Slots without a case of their own, such as 0 or 5, still get the common slot change work at the
// end.
void CampaignSlotWork(const CampaignCycleSteps& steps, int slot) {
  switch (slot) {
    case kNewDaySlot:
      NewDayWork(steps);
      if (AutoSaveWanted()) steps.requestAutoSave();
      break;
    case kGroundSlot:
      steps.distributeSupply();
      GroundPlanning(steps);
      break;
    case kTaskingSlot: HourlyTasking(steps); break;
    // Supply goes out twice an hour, in slot 4 and again here, where it follows production.
    case kRepairSlot:
      steps.repairObjectives();
      steps.produceResources();
      steps.distributeSupply();
      break;
    default: break;
  }
  SlotChangeWork(steps);
}

void EveryPassWeather(const CampaignCycleSteps& steps) {
  if (!SimIsFlying()) steps.updateWeather();
}

}  // namespace

int CycleSlot(CampaignTime t, int lastSlot) {
  // With a last slot of 1 and a clock at 23 minutes, the true slot is 4 but 2 is returned, so the
  // work of slots 2, 3 and 4 is spread over three passes. A slot lower than the last one, as after
  // the hour turns, is returned unchanged.
  const int slot = static_cast<int>(t % kCampaignHour / kSlotLength);
  return slot > lastSlot + 1 ? lastSlot + 1 : slot;
}

int CycleMinute(CampaignTime t) { return static_cast<int>(t / kCampaignMinute % 60); }

CampaignCycleSteps DefaultCampaignCycleSteps() {
  // The cycles call the steps without a null check, so a step added to the structure needs a
  // default here. The lambdas must stay free of captures, or they no longer convert to plain
  // function pointers.
  CampaignCycleSteps steps{};
  steps.checkNewDay = &CheckNewDay;
  steps.activateReinforcements = &ActivateAllReinforcements;
  steps.updateTeamStatistics = &UpdateTeamStatistics;
  steps.groundCalculations = [] { EveryManager(&TeamClass::GroundManager, &Plan); };
  steps.planGroundActions = &PlanGroundActions;
  steps.clearAssignedStrengths = &ClearAssignedStrengths;
  steps.rebuildDivisions = &RebuildDivisions;
  steps.groundNavalTasking = [] {
    ForEachTeam([](int, TeamClass* team) {
      if (CampManagerClass* ground = Manager(team->GroundManager); ground != nullptr) ground->Task();
      if (CampManagerClass* naval = Manager(team->NavalManager); naval != nullptr) naval->Task();
    });
  };
  steps.standardRebuild = &StandardRebuild;
  steps.evaluateCampaignScript = &EvaluateScenarioScript;
  steps.buildTeamAirLists = &BuildTeamAirLists;
  steps.airCalculations = [] { EveryManager(&TeamClass::AirManager, &Plan); };
  steps.navalCalculations = [] { EveryManager(&TeamClass::NavalManager, &Plan); };
  steps.planAirOffensives = &PlanAirOffensives;
  steps.updateParentUnits = &UpdateParentUnits;
  steps.refreshAllSchedules = &RefreshAllSchedules;
  steps.distributeSupply = &DistributeAllSupply;
  steps.repairObjectives = &RepairObjectives;
  steps.produceResources = [] { ProduceResources(kCampaignHour); };
  steps.sendPendingMessages = &SendPendingCampaignMessages;
  steps.updateWeather = &UpdateCampaignWeather;
  steps.airTasking = &AutomaticAirTasking;
  steps.requestAutoSave = &RequestCampaignAutoSave;
  steps.checkVictoryConditions = &CheckTacticalVictoryConditions;
  steps.regain = &TERegainStep;
  return steps;
}

void SetCampaignCycleSteps(const CampaignCycleSteps& steps) {
  const std::lock_guard<std::mutex> hold(gStepsLock);
  gSteps = steps;
}

// Leaves the step table alone, so steps set by SetCampaignCycleSteps stay in force.
void ResetCampaignCycles() {
  gCampaignSchedule = {};
  gTESchedule = {};
  gGroundCounter = 0;
  gLastVictoryCheck = 0;
}

uint32_t GroundPlanningCounter() { return gGroundCounter; }

// Advances the same counter as slot 4 does, so a call from elsewhere brings the managers' next
// planning nearer.
void GroundPlanningStep() { GroundPlanning(Steps()); }

void CampaignCycle(bool firstPass) {
  const CampaignCycleSteps steps = Steps();
  const CampaignTime now = GetCampaignTime();
  const int minute = CycleMinute(now);
  // A first pass starts the schedule at the present slot: nothing was missed before it.
  int slot = firstPass ? CycleSlot(now, kSlotsPerHour) : CycleSlot(now, gCampaignSchedule.lastSlot);
  if (firstPass) CampaignFirstPass(steps, slot, minute);
  // Minutes are not caught up as slots are: a jump from minute 12 to minute 20 gives one refresh.
  if (minute != gCampaignSchedule.lastMinute) {
    steps.refreshAllSchedules();
    gCampaignSchedule.lastMinute = minute;
  }
  // Setting the last slot to 0 makes it differ from slot 1 even when the previous pass ran slot 1
  // too. Once both counts are 0 the schedule goes on from slot 1, so with the clock in slot 6 the
  // next passes run 2 to 6 again.
  if (gActivateBattalions.load() != 0 || gActivateSquadrons.load() != 0) {
    slot = kNewDaySlot;
    gCampaignSchedule.lastSlot = 0;
  }
  if (slot != gCampaignSchedule.lastSlot) {
    CampaignSlotWork(steps, slot);
    gCampaignSchedule.lastSlot = slot;
  }
  steps.sendPendingMessages();
  EveryPassWeather(steps);
  steps.airTasking();
}

void TECycle(bool firstPass) {
  const CampaignCycleSteps steps = Steps();
  const CampaignTime now = GetCampaignTime();
  const int minute = CycleMinute(now);
  const int slot = firstPass ? CycleSlot(now, kSlotsPerHour) : CycleSlot(now, gTESchedule.lastSlot);
  if (firstPass) {
    steps.checkNewDay();
    steps.updateTeamStatistics();
    steps.repairObjectives();
    steps.standardRebuild();
    steps.buildTeamAirLists();
    // Measures the first interval from campaign time 0, so an engagement whose clock is already
    // past VictoryConditionTime is checked in this same pass.
    gLastVictoryCheck = 0;
    gTESchedule.lastSlot = slot;
    gTESchedule.lastMinute = minute;
  }
  // The setting is in seconds and the clock in milliseconds: 60 means more than 60000 since the
  // last check, whatever the slot.
  if (now - gLastVictoryCheck > static_cast<CampaignTime>(gCampAIInputs.VictoryConditionTime) * 1000) {
    steps.checkVictoryConditions();
    gLastVictoryCheck = now;
  }
  if (minute != gTESchedule.lastMinute) {
    steps.refreshAllSchedules();
    gTESchedule.lastMinute = minute;
  }
  if (slot != gTESchedule.lastSlot) {
    if (slot == kNewDaySlot) {
      steps.checkNewDay();
      steps.updateTeamStatistics();
    } else if (slot == kRepairSlot) {
      steps.repairObjectives();
    }
    // Follows repair in slot 10 and runs on every slot change, but air planning and regain below
    // are not part of the first pass.
    steps.standardRebuild();
    steps.buildTeamAirLists();
    steps.airCalculations();
    steps.regain(gCampAIInputs.TERegainRateMultiplier * kTERegainScale);
    gTESchedule.lastSlot = slot;
  }
  EveryPassWeather(steps);
}

void TERegainStep(int rate) {
  // Held over both walks, so no other holder of the lock comes between regain and refresh.
  const NamedLockGuard hold(campCritical);
  ForEachParentUnit([rate](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || unit->GetDomain() != kLandDomain) return;
    // Any one of these bits is enough to keep a unit from regaining.
    constexpr uint32_t kNoRegain = UnitFlag::commanded | UnitFlag::engaged | 0x100;
    if ((unit->GetUnitFlags() & kNoRegain) == 0 && !GroundUnitHolds(unit)) GroundUnitRegain(unit, rate);
  });
  // A second walk, so that refreshing starts only after every unit has had its regain. It takes in
  // all land units, including those the first walk passed over.
  ForEachParentUnit([](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit != nullptr && unit->GetDomain() == kLandDomain) GroundUnitRefresh(unit);
  });
}


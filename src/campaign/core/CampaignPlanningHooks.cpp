/*
 * Forwards planning calls from the rest of the campaign to function pointers kept in one shared
 * table, whose fields start out null. A forwarder copies the table under a mutex, looks for its
 * own pointer in the copy and calls through it once the mutex is free again. Where the pointer is
 * null, the call mostly reports through NotBuiltYet, a few stay silent, and those with a result
 * give a fixed fallback. Callers therefore work before planning has registered, but have to cope
 * with the fallback values.
 */
#include "campaign/core/CampaignPlanningHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"
#include "campaign/core/MissionRequest.h"

namespace {

std::mutex gHooksLock;
CampaignPlanningHooks gHooks;

// The copy is made before the guard lets go, so a reader never sees a half-written table.
// Returning a copy rather than a reference also means that a hook runs without the mutex held: it
// may call back into these functions or set new hooks, where a held std::mutex, which is not
// recursive, would deadlock. A call already under way keeps using the old pointer after a change,
// so a replaced function must stay callable.
CampaignPlanningHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetCampaignPlanningHooks(const CampaignPlanningHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  // Replaces every field, so a null in the argument clears a hook set earlier. To add one answer,
  // take GetCampaignPlanningHooks, change the field and set the result; those are two separate
  // holds of the mutex, so two threads doing it at once can lose one of the changes.
  gHooks = hooks;
}

CampaignPlanningHooks GetCampaignPlanningHooks() { return Hooks(); }

void RebuildPrimaryObjectiveData() {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.rebuildPrimaryObjectiveData != nullptr) {
    // Returning the void call leaves the function here, which keeps the report below for the null
    // case.
    return hooks.rebuildPrimaryObjectiveData();
  }
  NotBuiltYet("RebuildPrimaryObjectiveData");
}

void SendEngineerToObjective(int team, CampBaseClass* engineer, CampBaseClass* objective) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.sendEngineerToObjective != nullptr) {
    return hooks.sendEngineerToObjective(team, engineer, objective);
  }
  NotBuiltYet("GroundTaskingManagerClass::SendGTMMessage");
}

int MissionRequestClass::RequestMission() {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.requestMission != nullptr) return hooks.requestMission(this);
  NotBuiltYet("MissionRequestClass::RequestMission");
  // A hook may answer 0 as well, so this result alone does not show whether planning was there.
  return 0;
}

void MissionEvaluationFlightMoved(CampBaseClass* flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.missionEvaluationFlightMoved != nullptr) {
    return hooks.missionEvaluationFlightMoved(flight);
  }
  NotBuiltYet("MissionEvaluationClass: flight moved");
}

int OrderUnitToLocation(CampBaseClass* unit, VU_ID target, int16_t x, int16_t y) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.orderUnitToLocation != nullptr) {
    return hooks.orderUnitToLocation(unit, target, x, y);
  }
  NotBuiltYet("OrderUnitToLocation");
  return -1;
}

std::vector<ObjectiveCandidate> ChildObjectives(CampBaseClass* objective, int levels, int flags) {
  std::vector<ObjectiveCandidate> found;
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.childObjectives != nullptr) {
    // The hook appends to this local vector, which starts empty, and has to finish with the
    // pointer before it returns.
    hooks.childObjectives(objective, levels, flags, &found);
    return found;
  }
  NotBuiltYet("BuildChildList");
  return found;
}

int GroundTaskingAccepts(int team, int orders, CampBaseClass* objective) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.groundTaskingAccepts != nullptr) {
    return hooks.groundTaskingAccepts(team, orders, objective);
  }
  NotBuiltYet("GroundTaskingManagerClass::IsObjectiveValidFor");
  // Kept apart from 0 so that missing planning is not read as a refusal. Since -1 counts as true
  // in a condition, callers need to compare with 1.
  return -1;
}

int BuildRoute(FlightClass* flight, MissionRequestClass* request, VU_ID airbase) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.buildRoute != nullptr) {
    return hooks.buildRoute(flight, request, airbase);
  }
  NotBuiltYet("BuildRoute");
  // Reads as an incomplete route, so a flight is not taken as routed when nothing built its route.
  return 0;
}

void BuildDivertRoute(FlightClass* flight, MissionRequestClass* request) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.buildDivertRoute != nullptr) {
    return hooks.buildDivertRoute(flight, request);
  }
  NotBuiltYet("BuildDivertRoute");
}

void AddRouteSupportWaypoints(FlightClass* flight, MissionRequestClass* request) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.addRouteSupportWaypoints != nullptr) {
    return hooks.addRouteSupportWaypoints(flight, request);
  }
  NotBuiltYet("AddRouteSupportWaypoints");
}

int64_t SetRouteTimes(FlightClass* flight, MissionRequestClass* request) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.setRouteTimes != nullptr) {
    return hooks.setRouteTimes(flight, request);
  }
  NotBuiltYet("SetRouteTimes");
  // Has to be 0 and not a negative number, which would mean a take-off time already past.
  return 0;
}

int64_t FindTakeoffSlot(int team, VU_ID airbase, WayPointClass* route) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.findTakeoffSlot != nullptr) {
    return hooks.findTakeoffSlot(team, airbase, route);
  }
  NotBuiltYet("AirTaskingManagerClass::FindTakeoffSlot");
  // Takes the code for an airbase outside the schedule; 0 would read as a slot found with no shift
  // needed.
  return -6;
}

void MarkTakeoffSlot(int team, VU_ID airbase, WayPointClass* route, int aircraft) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.markTakeoffSlot != nullptr) {
    return hooks.markTakeoffSlot(team, airbase, route, aircraft);
  }
  NotBuiltYet("AirTaskingManagerClass::MarkTakeoffSlot");
}

void SendAirTaskingMessage(int team, VU_ID about, uint32_t kind) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.sendAirTaskingMessage != nullptr) {
    return hooks.sendAirTaskingMessage(team, about, kind);
  }
  NotBuiltYet("AirTaskingManagerClass::SendATMMessage");
}

int RequestRescueMission(CampBaseClass* flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.requestRescue != nullptr) return hooks.requestRescue(flight);
  NotBuiltYet("RequestSARMission");
  return 0;
}

void MissionEvaluationAbort(FlightClass* flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.missionEvaluationAbort != nullptr) {
    return hooks.missionEvaluationAbort(flight);
  }
  NotBuiltYet("MissionEvaluationClass::RegisterAbort");
}

void MissionEvaluationReturned(FlightClass* flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.missionEvaluationReturned != nullptr) {
    return hooks.missionEvaluationReturned(flight);
  }
  NotBuiltYet("MissionEvaluationClass::RegisterReturnedAircraft");
}

void MissionEvaluationMissionChange(FlightClass* flight, MissionRequestClass* request) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.missionEvaluationMissionChange != nullptr) {
    return hooks.missionEvaluationMissionChange(flight, request);
  }
  NotBuiltYet("MissionEvaluationClass::RegisterMissionChange");
}

void MissionEvaluationPrepare(FlightClass* flight, int pilotSlot) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.missionEvaluationPrepare != nullptr) {
    return hooks.missionEvaluationPrepare(flight, pilotSlot);
  }
  NotBuiltYet("MissionEvaluationClass::PreMissionEval");
}

void PackageMissionAssigned(UnitClass* package, int mission, int team, VU_ID flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.packageMissionAssigned != nullptr) {
    return hooks.packageMissionAssigned(package, mission, team, flight);
  }
  NotBuiltYet("PackageClass::MissionAssigned");
}

// False has two causes: the class is not in the list, or no list is registered. A caller that must
// tell them apart can test isPlannableAircraft in GetCampaignPlanningHooks. Nothing is reported
// here, as having no list is an ordinary state.
bool PlannableAircraft(const VuEntity* entity) {
  const CampaignPlanningHooks hooks = Hooks();
  return hooks.isPlannableAircraft != nullptr && hooks.isPlannableAircraft(entity);
}

void CancelFlight(FlightClass* flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.cancelFlight != nullptr) hooks.cancelFlight(flight);
}

int AirbaseSquadronCount(int team, VU_ID airbase, bool helicopter) {
  const CampaignPlanningHooks hooks = Hooks();
  // Uses -1 because 0 would claim a known airbase with no squadrons.
  return hooks.airbaseSquadronCount != nullptr ? hooks.airbaseSquadronCount(team, airbase, helicopter) : -1;
}

// Moving a squadron takes two calls, one with add false for the old airbase and one with add true
// for the new. Without a hook both are dropped silently.
void CountSquadronAtAirbase(int team, CampBaseClass* airbase, bool helicopter, bool add) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.countSquadronAtAirbase != nullptr) {
    hooks.countSquadronAtAirbase(team, airbase, helicopter, add);
  }
}

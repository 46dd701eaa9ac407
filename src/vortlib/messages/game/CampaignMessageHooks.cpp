/*
 * Keeps the one table of campaign callbacks and forwards the message layer's calls through it.
 * Each campaignhooks function takes a copy of the table, picks its pointer and passes it on with a
 * label and, where a result is needed, the answer to give while the hook is unset. The lock is
 * already released when a hook runs, so a hook may call these functions again or replace the
 * table.
 */
#include "vortlib/messages/game/CampaignMessageHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

// Guards gHooks and is held only while the table is copied in or out.
std::mutex gLock;
CampaignMessageHooks gHooks;

// Returns by value on purpose: the copy is made before the guard lets go, so a caller sees one
// whole table even if another thread registers a new one. A reference would be read outside the
// lock.
CampaignMessageHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gHooks;
}

}  // namespace

// Replaces the whole table, so changing a single hook means starting from
// CurrentCampaignMessageHooks. A call already under way keeps its own copy and may still run an
// old hook after this returns.
void SetCampaignMessageHooks(const CampaignMessageHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gLock);
  gHooks = hooks;
}

CampaignMessageHooks CurrentCampaignMessageHooks() { return Hooks(); }

namespace campaignhooks {

void SetBullseye(int16_t x, int16_t y) { return CallHook(Hooks().setBullseye, "CampaignClass::SetBullseye", x, y); }
int UnitMessage(const UnitMsg& message) { return CallHookOr(0, Hooks().unitMessage, "UnitMsg: the unit's codes", message); }
int ObjectiveMessage(const ObjectiveMsg& message) {
  return CallHookOr(-1, Hooks().objectiveMessage, "ObjectiveMsg: the objective's codes", message);
}
int UnitAssignment(const UnitAssignmentMsg& message) {
  return CallHookOr(-1, Hooks().unitAssignment, "UnitClass::SetUnitOrders", message);
}
void TeamMessage(const TeamMsg& message) { return CallHook(Hooks().teamMessage, "TeamClass relations", message); }
int CampaignEvent(const CampEventMsg& message) {
  return CallHookOr(-1, Hooks().campaignEvent, "CampaignClass::AddCampaignEvent", message);
}
void DontPlan(const DontPlanMsg& message) { return CallHook(Hooks().dontPlan, "DontPlanMsg: the battalion's hold", message); }
int AirTasking(const AirTaskingMsg& message) {
  return CallHookOr(-1, Hooks().airTasking, "AirTaskingManagerClass messages", message);
}
void GroundTasking(const GndTaskingMsg& message) { return CallHook(Hooks().groundTasking, "OrderUnitToLocation", message); }
void MissionRequest(const MissionRequestMsg& message) {
  return CallHook(Hooks().missionRequest, "AirTaskingManagerClass::AcceptRequest", message);
}
int FlightPlan(const FlightPlanMsg& message) { return CallHookOr(-1, Hooks().flightPlan, "FlightPlanMsg: the unit's plan", message); }
VU_ID AirTaskingManagerOwner(int team) {
  return CallHookOr(vuNullId, Hooks().airTaskingManagerOwner, "TeamClass air tasking manager", team);
}
int Divert(DivertMsg& message) { return CallHookOr(0, Hooks().divert, "DivertMsg: the flight's divert", message); }
int CheckPendingDivert(int answer) { return CallHookOr(-1, Hooks().checkPendingDivert, "CheckPendingDivert", answer); }
// The fallback is -1 because 0 would mean the lead: with -1 WingmanReachOf finds nobody, except
// for allButSender.
int ComponentSlot(VuEntity* flight, VuEntity* member) {
  return CallHookOr(-1, Hooks().componentSlot, "CampBaseClass::GetComponentSlot", flight, member);
}
VuEntity* ComponentBySlot(VuEntity* flight, int slot) {
  return CallHookOr(nullptr, Hooks().componentBySlot, "CampBaseClass::GetComponentBySlot", flight, slot);
}
void FlightSleeps(VuEntity* flight) { return CallHook(Hooks().flightSleeps, "FlightClass sleep value", flight); }
void SendAllEvalData() { return CallHook(Hooks().sendAllEvalData, "MissionEvaluationClass: SendPilotEvalData"); }
bool FindEvalPilot(uint16_t flight, uint8_t slot, EvalPilotCounts* counts) {
  return CallHookOr(false, Hooks().findEvalPilot, "MissionEvaluationClass pilot records", flight, slot, counts);
}
void StoreEvalPilot(uint16_t flight, uint8_t slot, const EvalPilotCounts& counts) {
  return CallHook(Hooks().storeEvalPilot, "MissionEvaluationClass pilot records", flight, slot, counts);
}
void SetEvalResendTime(VU_TIME time) {
  return CallHook(Hooks().setEvalResendTime, "MissionEvaluationClass resend time", time);
}

}  // namespace campaignhooks

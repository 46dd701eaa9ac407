/*
 * Lets message code call campaign functions through a replaceable table of hooks.
 * SetCampaignMessageHooks installs the table under gLock, and the functions in campaignhooks each
 * fetch a copy of it, call their hook with the arguments and return its result. Where the hook is
 * null, they report the named function through NotBuiltYet and return a fixed fallback.
 */
#include "vortlib/messages/CampaignMessageHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

std::mutex gLock;
CampaignMessageHooks gHooks;

// Returns a copy so that the lock is released before the hook runs; a hook can therefore install
// another table without deadlocking. A call already under way keeps the hook it fetched.
CampaignMessageHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gLock);
  return gHooks;
}

}  // namespace

void SetCampaignMessageHooks(const CampaignMessageHooks* hooks) {
  const std::lock_guard<std::mutex> hold(gLock);
  // The whole table is replaced, not merged: a member left null in the new one drops the earlier
  // hook, and a null pointer clears them all.
  gHooks = hooks != nullptr ? *hooks : CampaignMessageHooks{};
}

CampaignMessageHooks CurrentCampaignMessageHooks() { return Hooks(); }

namespace campaignhooks {

// Calls the hook with the arguments, or reports the owner's function as not built yet and gives
// the fallback.
#define CAMPAIGN_HOOK(name, owner, fallback, ...)                   \
  if (const auto hook = Hooks().name; hook != nullptr) return hook(__VA_ARGS__); \
  NotBuiltYet(owner);                                              \
  return fallback

// The fallback void() lets the macro's return statement compile in a function without a result.
void SetBullseye(int16_t x, int16_t y) { CAMPAIGN_HOOK(setBullseye, "CampaignClass::SetBullseye", void(), x, y); }
int UnitMessage(const UnitMsg& message) { CAMPAIGN_HOOK(unitMessage, "UnitMsg: the unit's codes", 0, message); }
// Without a hook the result is -1, where UnitMessage gives 0, so the fallbacks are not
// interchangeable.
int ObjectiveMessage(const ObjectiveMsg& message) {
  CAMPAIGN_HOOK(objectiveMessage, "ObjectiveMsg: the objective's codes", -1, message);
}
int UnitAssignment(const UnitAssignmentMsg& message) {
  CAMPAIGN_HOOK(unitAssignment, "UnitClass::SetUnitOrders", -1, message);
}
void TeamMessage(const TeamMsg& message) { CAMPAIGN_HOOK(teamMessage, "TeamClass relations", void(), message); }
int CampaignEvent(const CampEventMsg& message) {
  CAMPAIGN_HOOK(campaignEvent, "CampaignClass::AddCampaignEvent", -1, message);
}
void DontPlan(const DontPlanMsg& message) { CAMPAIGN_HOOK(dontPlan, "DontPlanMsg: the battalion's hold", void(), message); }
int AirTasking(const AirTaskingMsg& message) {
  CAMPAIGN_HOOK(airTasking, "AirTaskingManagerClass messages", -1, message);
}
void GroundTasking(const GndTaskingMsg& message) { CAMPAIGN_HOOK(groundTasking, "OrderUnitToLocation", void(), message); }
void MissionRequest(const MissionRequestMsg& message) {
  CAMPAIGN_HOOK(missionRequest, "AirTaskingManagerClass::AcceptRequest", void(), message);
}
int FlightPlan(const FlightPlanMsg& message) { CAMPAIGN_HOOK(flightPlan, "FlightPlanMsg: the unit's plan", -1, message); }
VU_ID AirTaskingManagerOwner(int team) {
  CAMPAIGN_HOOK(airTaskingManagerOwner, "TeamClass air tasking manager", vuNullId, team);
}
// The message is passed as non-const, so the hook can change it for the caller.
int Divert(DivertMsg& message) { CAMPAIGN_HOOK(divert, "DivertMsg: the flight's divert", 0, message); }
int CheckPendingDivert(int answer) { CAMPAIGN_HOOK(checkPendingDivert, "CheckPendingDivert", -1, answer); }
int ComponentSlot(VuEntity* flight, VuEntity* member) {
  CAMPAIGN_HOOK(componentSlot, "CampBaseClass::GetComponentSlot", -1, flight, member);
}
VuEntity* ComponentBySlot(VuEntity* flight, int slot) {
  CAMPAIGN_HOOK(componentBySlot, "CampBaseClass::GetComponentBySlot", nullptr, flight, slot);
}
void FlightSleeps(VuEntity* flight) { CAMPAIGN_HOOK(flightSleeps, "FlightClass sleep value", void(), flight); }
// Nothing follows the fallback here, so the hook is called with an empty argument list.
void SendAllEvalData() { CAMPAIGN_HOOK(sendAllEvalData, "MissionEvaluationClass: SendPilotEvalData", void()); }
// Without a hook the result is false and counts is not written, so the caller must test the result
// before reading it.
bool FindEvalPilot(uint16_t flight, uint8_t slot, EvalPilotCounts* counts) {
  CAMPAIGN_HOOK(findEvalPilot, "MissionEvaluationClass pilot records", false, flight, slot, counts);
}
void StoreEvalPilot(uint16_t flight, uint8_t slot, const EvalPilotCounts& counts) {
  CAMPAIGN_HOOK(storeEvalPilot, "MissionEvaluationClass pilot records", void(), flight, slot, counts);
}
void SetEvalResendTime(VU_TIME time) {
  CAMPAIGN_HOOK(setEvalResendTime, "MissionEvaluationClass resend time", void(), time);
}

#undef CAMPAIGN_HOOK

}  // namespace campaignhooks

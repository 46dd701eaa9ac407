#include "campaign/core/CampaignPlanningHooks.h"

#include <mutex>

#include "app/NotBuiltYet.h"
#include "campaign/core/MissionRequest.h"

namespace {

std::mutex gHooksLock;
CampaignPlanningHooks gHooks;

CampaignPlanningHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetCampaignPlanningHooks(const CampaignPlanningHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}

CampaignPlanningHooks GetCampaignPlanningHooks() { return Hooks(); }

void RebuildPrimaryObjectiveData() {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.rebuildPrimaryObjectiveData != nullptr) {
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
  return 0;
}

void MissionEvaluationFlightMoved(CampBaseClass* flight) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.missionEvaluationFlightMoved != nullptr) {
    return hooks.missionEvaluationFlightMoved(flight);
  }
  NotBuiltYet("MissionEvaluationClass: flight moved");
}

int GroundTaskingAccepts(int team, int orders, CampBaseClass* objective) {
  if (const CampaignPlanningHooks hooks = Hooks(); hooks.groundTaskingAccepts != nullptr) {
    return hooks.groundTaskingAccepts(team, orders, objective);
  }
  NotBuiltYet("GroundTaskingManagerClass::IsObjectiveValidFor");
  return -1;
}

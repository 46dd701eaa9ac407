/*
 * Builds one table of planning callbacks on the stack and hands it to the campaign in a single
 * call. Each Add function writes its share into the same table, so the registration has to stay
 * the last step.
 */
#include "campaign/PlanningHooks.h"

#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/evaluation/EvaluationHooks.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/planning/RouteBuilding.h"

void RegisterCampaignPlanningHooks() {
  CampaignPlanningHooks hooks;
  AddGroundTaskingHooks(hooks);
  AddAirTaskingHooks(hooks);
  AddMissionRequestHooks(hooks);
  AddRouteBuildingHooks(hooks);
  AddPrimaryObjectiveDataHooks(hooks);
  AddMissionEvaluationPlanningHooks(hooks);
  hooks.isPlannableAircraft = &IsPlannableAircraft;
  SetCampaignPlanningHooks(hooks);
}

// The whole route of a flight, and the registration of route building with the campaign.
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/planning/RouteProfile.h"

void RegisterRouteBuilding() {
  CampaignPlanningHooks hooks = GetCampaignPlanningHooks();
  hooks.setRouteTimes = &LayRouteTimes;
  SetCampaignPlanningHooks(hooks);
}

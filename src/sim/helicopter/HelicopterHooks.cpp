// The campaign's calls into the helicopters: an objective's answer to a landing-point request.
#include "campaign/core/CampaignSimHooks.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"

void AddHelicopterCampaignHooks(CampaignSimHooks& campaign) {
  campaign.restartHelicopterRoute = [](VuEntity* helicopter, int point) {
    auto* heli = dynamic_cast<HelicopterClass*>(helicopter);
    if (heli != nullptr && heli->Brain() != nullptr) heli->Brain()->SetLandingPoint(point);
  };
}

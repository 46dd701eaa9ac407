/*
 * Keeps a copy of the registered hooks; with no screenActive entry the screen counts as inactive.
 */
#include "ui/screens/campaign/CampaignViewHooks.h"

namespace {
CampaignViewHooks gHooks;
}

void SetCampaignViewHooks(const CampaignViewHooks& hooks) { gHooks = hooks; }
const CampaignViewHooks& GetCampaignViewHooks() { return gHooks; }

bool CampaignScreenActive() { return gHooks.screenActive != nullptr && gHooks.screenActive(); }

/*
 * Keeps one process-wide atomic version, shared by all threads, starting at 85.
 */
#include "campaign/CampaignVersion.h"

#include <atomic>

namespace {
std::atomic<int> gReadVersion{kCampaignDataVersion};
}

int GetCampaignDataVersion() { return gReadVersion.load(); }
void SetCampaignDataVersion(int version) { gReadVersion.store(version); }

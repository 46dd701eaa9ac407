#include "campaign/core/CampaignScreens.h"

#include <atomic>

#include "app/log/NotBuiltYet.h"

uint16_t GetSquadronPatch(uint16_t) {
  NotBuiltYet("GetSquadronPatch");
  return 0;
}

void PlayerFlightPilotsAssigned(CampBaseClass*) { NotBuiltYet("PlayerFlightPilotsAssigned"); }

namespace {
std::atomic<int> gInstantActionSkill{0};
}

int GetInstantActionSkill() { return gInstantActionSkill.load(); }
void SetInstantActionSkill(int level) { gInstantActionSkill = level; }

namespace {
std::atomic<VU_ID> gSelectedSquadron{vuNullId};
std::atomic<void (*)()> gDifficultyStore{nullptr};
}  // namespace

void SetSelectedCampaignSquadron(VU_ID squadron) { gSelectedSquadron = squadron; }
VU_ID SelectedCampaignSquadron() { return gSelectedSquadron.load(); }
void SetCampaignDifficultyStore(void (*store)()) { gDifficultyStore = store; }
void StoreSelectedCampaignDifficulty() {
  if (void (*store)() = gDifficultyStore.load()) store();
}

#pragma once
// What the campaign screen's views (save, charts, events, news, team status, the information
// windows) ask of the screens above them; the campaign screen registers it as it loads. Unset
// entries answer "not active" and do nothing.
#include <cstdint>

struct CampaignViewHooks {
  // The campaign screen is open and works the event queue.
  bool (*screenActive)() = nullptr;
  // A campaign was saved: the campaign select screen reads its saved list again when it shows it.
  void (*savedCampaignsChanged)() = nullptr;
};
void SetCampaignViewHooks(const CampaignViewHooks& hooks);
const CampaignViewHooks& GetCampaignViewHooks();

bool CampaignScreenActive();

// The campaign screen's windows and controls the views use.
inline constexpr int32_t kScreenMainPanel = 6012, kCampaignEventIcons = 9000000;

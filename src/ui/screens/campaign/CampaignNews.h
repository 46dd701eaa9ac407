#pragma once
// The campaign's news on the campaign screen: the headline (text 6014 of the main panel, with a
// blinking icon where it happened on the theater picture) and the news list of window 6249. The
// campaign marks the news changed from its thread; the screen's timer redraws both.
#include <cstdint>
#include <memory>

#include "campaign/Campaign.h"

// Any thread: the news changed since the screen last showed it.
void MarkNewsChanged();
// Whether the news changed since the last call (the flag cleared).
bool TakeNewsChanged();
// A copy of the n-th news item (0 the newest), taken under "campCritical"; null past the end.
std::unique_ptr<CampaignEvent> CopyNewsItem(int n);
void RefreshNewsList();
void ShowNewsHeadline(int32_t window, int16_t client);

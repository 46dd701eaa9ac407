#include "ui/screens/campaignscreen/CampaignScreenLater.h"

#include "app/log/NotBuiltYet.h"
#include "ui/toolkit/C_Base.h"

void SaveCampaignCB(int32_t, int16_t, C_Base*) { NotBuiltYet("SaveCampaignCB"); }
void OpenPlannerCB(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenPlannerCB"); }
void ShowForceLevelsCB(int32_t, int16_t, C_Base*) { NotBuiltYet("ShowForceLevelsCB"); }
void ShowHistoryCB(int32_t, int16_t, C_Base*) { NotBuiltYet("ShowHistoryCB"); }
void HistoryButtonCB(int32_t, int16_t, C_Base*) { NotBuiltYet("HistoryButtonCB"); }
void HistorySliderCB(int32_t, int16_t, C_Base*) { NotBuiltYet("HistorySliderCB"); }
void HistoryPlaybackTimer(int32_t, int16_t, C_Base*) { NotBuiltYet("HistoryPlaybackTimer"); }
void ForceChartListCB(int32_t, int16_t, C_Base*) { NotBuiltYet("ForceChartListCB"); }
void TeamBarSelectCB(int32_t, int16_t, C_Base*) { NotBuiltYet("TeamBarSelectCB"); }
void EndAutoCampaignCB(int32_t, int16_t, C_Base*) { NotBuiltYet("EndAutoCampaignCB"); }
void ShowSquadronRelocated() { NotBuiltYet("ShowSquadronRelocated"); }
void ProcessQueuedEvents() { NotBuiltYet("ProcessQueuedEvents"); }
void ReplayEvent(intptr_t) { NotBuiltYet("ReplayEvent"); }

void RefreshNewsList() { NotBuiltYet("RefreshNewsList"); }
void ShowNewsHeadline(int32_t, int16_t) { NotBuiltYet("ShowNewsHeadline"); }
bool TakeNewsChanged() { return false; }
void ClearEventList() { NotBuiltYet("ClearEventList"); }
void SetEventListTop(int32_t) { NotBuiltYet("the event list"); }
void RefreshTeamStatus(int32_t) { NotBuiltYet("RefreshTeamStatus"); }
void PostEventQueueMessage() { NotBuiltYet("PostEventQueueMessage"); }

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
void OpenPrioritiesWindow(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenPrioritiesWindow"); }
void AcceptPriorities(int32_t, int16_t, C_Base*) { NotBuiltYet("AcceptPriorities"); }
void CancelPriorities(int32_t, int16_t, C_Base*) { NotBuiltYet("CancelPriorities"); }
void ShowPriorityTab(int32_t, int16_t, C_Base*) { NotBuiltYet("ShowPriorityTab"); }
void OnPriorityPictureClick(int32_t, int16_t, C_Base*) { NotBuiltYet("OnPriorityPictureClick"); }
void OnPrimaryObjectiveList(int32_t, int16_t, C_Base*) { NotBuiltYet("OnPrimaryObjectiveList"); }
void OnObjectivePrioritySlider(int32_t, int16_t, C_Base*) { NotBuiltYet("OnObjectivePrioritySlider"); }
void OnDefaultsToggle(int32_t, int16_t, C_Base*) { NotBuiltYet("OnDefaultsToggle"); }
void BlinkSelectedObjective(int32_t, int16_t, C_Base*) { NotBuiltYet("BlinkSelectedObjective"); }
void OpenDeveloperDialog(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenDeveloperDialog"); }
void OpenCheatDialog(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenCheatDialog"); }
void ToggleMapTeamFilter(int32_t, int16_t, C_Base*) { NotBuiltYet("ToggleMapTeamFilter"); }
void RunBriefingLines(int32_t, int16_t, C_Base*) { NotBuiltYet("RunBriefingLines"); }
void ShowLastDebriefing(int32_t, int16_t, C_Base*) { NotBuiltYet("ShowLastDebriefing"); }
void EndAutoCampaignCB(int32_t, int16_t, C_Base*) { NotBuiltYet("EndAutoCampaignCB"); }
void ShowSquadronRelocated() { NotBuiltYet("ShowSquadronRelocated"); }
void ProcessQueuedEvents() { NotBuiltYet("ProcessQueuedEvents"); }
void RebuildMunitionsModels() { NotBuiltYet("RebuildMunitionsModels"); }
void ReplayEvent(intptr_t) { NotBuiltYet("ReplayEvent"); }

void RefreshNewsList() { NotBuiltYet("RefreshNewsList"); }
void ShowNewsHeadline(int32_t, int16_t) { NotBuiltYet("ShowNewsHeadline"); }
bool TakeNewsChanged() { return false; }
void ClearEventList() { NotBuiltYet("ClearEventList"); }
void SetEventListTop(int32_t) { NotBuiltYet("the event list"); }
void RefreshTeamStatus(int32_t) { NotBuiltYet("RefreshTeamStatus"); }
void PostEventQueueMessage() { NotBuiltYet("PostEventQueueMessage"); }
void FillPrimaryObjectiveList() { NotBuiltYet("FillPrimaryObjectiveList"); }

#pragma once
// The campaign screen's buttons and notices whose screens come later: the save window and the
// automatic campaign's end, the history and force-level charts, the team status rows and the
// event queue, the munitions viewer, the planner, the priorities window and the developer
// dialogs. Each logs once that it is not built yet and does nothing else.
#include <cstdint>

class C_Base;

void SaveCampaignCB(int32_t id, int16_t event, C_Base* control);
void OpenPlannerCB(int32_t id, int16_t event, C_Base* control);
void ShowForceLevelsCB(int32_t id, int16_t event, C_Base* control);
void ShowHistoryCB(int32_t id, int16_t event, C_Base* control);
void HistoryButtonCB(int32_t id, int16_t event, C_Base* control);
void HistorySliderCB(int32_t id, int16_t event, C_Base* control);
void HistoryPlaybackTimer(int32_t id, int16_t event, C_Base* control);
void ForceChartListCB(int32_t id, int16_t event, C_Base* control);
void TeamBarSelectCB(int32_t id, int16_t event, C_Base* control);
void EndAutoCampaignCB(int32_t id, int16_t event, C_Base* control);
// Game window messages 1049, 1053, 1063 and 1069.
void ShowSquadronRelocated();
void ProcessQueuedEvents();
void ReplayEvent(intptr_t event);
// The news, event and team status panels of the screen, and the objectives' priorities list.
void RefreshNewsList();
void ShowNewsHeadline(int32_t window, int16_t client);
// Whether the news changed since the last call (the flag cleared).
bool TakeNewsChanged();
void ClearEventList();
void SetEventListTop(int32_t y);
void RefreshTeamStatus(int32_t window);
void PostEventQueueMessage();

#pragma once
// The campaign screen's buttons and notices whose screens come later: the munitions viewer, the
// planner, the priorities window and the developer dialogs. Each logs once that it is not built
// yet and does nothing else. The save window, the charts, the events, the news and the team
// status are the campaign views' (their headers below).
#include <cstdint>

#include "ui/screens/campaign/CampaignEvents.h"
#include "ui/screens/campaign/CampaignNews.h"
#include "ui/screens/campaign/CampaignSave.h"
#include "ui/screens/campaign/ForceLevelChart.h"
#include "ui/screens/campaign/HistoryChart.h"
#include "ui/screens/campaign/SquadronRelocated.h"
#include "ui/screens/campaign/TeamStatus.h"

class C_Base;

void OpenPlannerCB(int32_t id, int16_t event, C_Base* control);
void OpenPrioritiesWindow(int32_t id, int16_t event, C_Base* control);
void AcceptPriorities(int32_t id, int16_t event, C_Base* control);
void CancelPriorities(int32_t id, int16_t event, C_Base* control);
void ShowPriorityTab(int32_t id, int16_t event, C_Base* control);
void OnPriorityPictureClick(int32_t id, int16_t event, C_Base* control);
void OnPrimaryObjectiveList(int32_t id, int16_t event, C_Base* control);
void OnObjectivePrioritySlider(int32_t id, int16_t event, C_Base* control);
void OnDefaultsToggle(int32_t id, int16_t event, C_Base* control);
void BlinkSelectedObjective(int32_t id, int16_t event, C_Base* control);
void OpenDeveloperDialog(int32_t id, int16_t event, C_Base* control);
void OpenCheatDialog(int32_t id, int16_t event, C_Base* control);
void ToggleMapTeamFilter(int32_t id, int16_t event, C_Base* control);
void RunBriefingLines(int32_t id, int16_t event, C_Base* control);
void ShowLastDebriefing(int32_t id, int16_t event, C_Base* control);
// Game window message 1063.
void RebuildMunitionsModels();
// The objectives' priorities list.
void FillPrimaryObjectiveList();

#pragma once
// The campaign screen's planner button: the planner opens on the current flight. The save window, the charts, the events, the news and the team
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

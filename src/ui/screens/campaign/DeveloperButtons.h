#pragma once
// The campaign screen's developer buttons 86143-86145: the map's team filter, a run of the
// briefing line generator, and the last debriefing shown again (86141 and 86142 open the mission
// result dialogs, editing/MissionResultDialogs.h).
#include <cstdint>

class C_Base;

// The team whose icons the map shows; -1 all teams.
int& MapTeamFilter();
// The briefing line generator run through kinds 1-4 (index 0), then 5 and 6 until either ends;
// the number of lines made.
int RunBriefingLineGenerator();

void ToggleMapTeamFilter(int32_t id, int16_t event, C_Base* control);
void RunBriefingLines(int32_t id, int16_t event, C_Base* control);
void ShowLastDebriefing(int32_t id, int16_t event, C_Base* control);

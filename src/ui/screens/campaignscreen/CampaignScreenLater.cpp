#include "ui/screens/campaignscreen/CampaignScreenLater.h"

#include "app/log/NotBuiltYet.h"
#include "ui/toolkit/C_Base.h"

void OpenPlannerCB(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenPlannerCB"); }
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
void RebuildMunitionsModels() { NotBuiltYet("RebuildMunitionsModels"); }

void FillPrimaryObjectiveList() { NotBuiltYet("FillPrimaryObjectiveList"); }

#pragma once
// The campaign screen of the sample menus: the tab bar (6000), the main panel with the theater
// picture, clock and time compression list (6012), the tab area with the commit buttons (6013),
// the flights panel (6100), the start window (6015), the mission offer (18600), the briefing
// (15000) and debriefing (17000) windows, their texts and sounds. The order of battle and the air
// tasking order (SampleCampaignTrees.h) are two of its tabs.
#include <string>

#include "Installation.h"

void WriteSampleCampaignScreen(const Installation& data);
// The screen's script files, in the order cp_scf.lst lists them.
std::string SampleCampaignScreenScripts();

#pragma once
// The campaign screen's views in the sample menus: the views bar (6021: save, force levels,
// history), the history (6202) and force-level (6253) windows, the news list (6249), the event
// list (6450), the team status (81004), the squadron relocation notice (6205), the automatic
// campaign's end (70205); their texts, the history's team icons 50204-50228 and the event movie
// that the sample campaign's first scripted event plays (1061).
#include <string>

#include "Installation.h"

void WriteSampleCampaignViews(const Installation& data);
// The views' script files for cp_scf.lst.
std::string SampleCampaignViewsScripts();

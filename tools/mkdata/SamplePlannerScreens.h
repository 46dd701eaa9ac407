#pragma once
// The planner's windows: the viewer (18000), the target viewer (18351) and the waypoint window
// (13000) with their texts, the planner's lists (pln_*.lst) and one saved loadout in the campaign
// folder.
#include "Installation.h"

void WriteSamplePlannerScreens(const Installation& data);

#pragma once
// What the air tasking order and order-of-battle trees share with the rest of the campaign
// screens: the flight selections (FlightSelection.h), the planner's waypoint action lists, which the
// trees call and other screens own.
#include <cstdint>

#include "ui/screens/campaign/FlightSelection.h"
#include "vu/base/VU_ID.h"

class UnitClass;

// The planner's waypoint action lists filled for a flight (the planner registers the filler when
// its screens load).
void FillActionLists(UnitClass* flight);
void SetActionListsFiller(void (*filler)(UnitClass*));

// The information windows: a squadron's, the reconnaissance window of an objective or task
// force, and a ground unit's or (with the null id) a division's.
#include "ui/screens/campaign/CampaignInfoWindows.h"

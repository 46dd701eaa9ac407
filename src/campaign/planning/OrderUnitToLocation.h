#pragma once
// Ordering a ground unit to a target or place (OrderUnitToLocation, CampaignPlanningHooks.h, which
// the ground tasking manager registers to come here).
//
// The unit takes the order its relation to the target calls for (a friendly target defended,
// supported, repaired or covered, anything else captured) with the target as its objective, then
// its route: from where it stands to the target's cell. A unit that does not move is put on the
// target. Only the machine that owns the unit orders it: elsewhere the order is sent to the game
// (Camp Data kind 2) for the owner to give, and 0 is returned. The route planning's answer; -1
// without a unit or target, for a unit that does not move (put on the target all the same), or,
// for a unit owned elsewhere, without a game to send to. On this machine the unit's route,
// destination and current waypoint are marked for the other machines, and the screens are told
// (UnitOrdered) either way.
#include <cstdint>

#include "vu/base/VU_ID.h"

class CampBaseClass;

int OrderGroundUnitToLocation(CampBaseClass* unit, VU_ID target, int16_t x, int16_t y);

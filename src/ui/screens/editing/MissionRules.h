#pragma once
// Which missions an aircraft may fly, which targets a mission may have, which mission the windows
// propose for a target, and which waypoint actions a mission's flights may carry. The aircraft is
// a squadron unit type id (class index + 100); a mission is a mission type 0..40. The answers
// follow the mission data table in use, the aircraft's skill ratings by mission skill, the teams'
// rules of engagement and, for objectives, the campaign map's objective filter.
#include "campaign/core/MissionCapability.h"

class CampBaseClass;

namespace editing {

using ::CanFlyMission;
using ::HasMissionCapability;
// The entity (or, null, a location) as the target of a mission flown by the team.
bool CanTargetForMission(int team, int mission, const CampBaseClass* entity);
// The mission the windows start with for the team's aircraft and the target (null: none); 0 when
// the aircraft flies none of the candidates.
int DefaultMissionForTarget(int team, int aircraftType, const CampBaseClass* entity);
bool ActionAllowedForMission(int mission, int action);
bool EnrouteActionAllowed(int mission, int action);
// The objective filter bit of the map that shows objectives of the type; 0 for types that are
// never targets.
unsigned ObjectiveFilterBit(int objectiveType);

}  // namespace editing

#pragma once
// Posting mission requests: how everything in the campaign asks a team's air tasking manager for
// an air mission. A request travels as a Mission Request message that stays on this machine (its
// target is the local session); the message's processing hands it to the manager where that is
// local. Posting scores the request first and refuses what no team would fly: cheap, one message
// per posted request.
#include "campaign/core/MissionRequest.h"

// Makes RequestMission post through the team's air tasking manager from now on.
void RegisterMissionRequests();

// What RequestMission does once registered: 0 posted, -1 refused (mission type 0, a negative or
// zero scored priority, an enemy the team may not act against in the request's role, a team that
// does not exist, has no air tasking manager or is not active).
int PostMissionRequest(MissionRequestClass& request);

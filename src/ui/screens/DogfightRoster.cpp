/*
 * The callbacks and the rebuild, prune and clear calls each pass their own name to NotBuiltYet and
 * return. The event code is not tested, so a callback reports on whatever event reaches it, not
 * just a button release.
 */
#include "ui/screens/DogfightRoster.h"

#include "app/NotBuiltYet.h"
#include "ui/screens/CommsLobby.h"
#include "ui/screens/CommsPeers.h"
#include "ui/screens/DogfightScreen.h"

void DogfightTeamButtonCB(int32_t, int16_t, C_Base*) { NotBuiltYet("DogfightTeamButtonCB"); }
void TeamTabCB(int32_t, int16_t, C_Base*) { NotBuiltYet("TeamTabCB"); }
void RemovePilotButtonCB(int32_t, int16_t, C_Base*) { NotBuiltYet("RemovePilotButtonCB"); }
void RosterTreeCB(int32_t, int16_t, C_Base*) { NotBuiltYet("RosterTreeCB"); }
void AddAircraftCB(int32_t, int16_t, C_Base*) { NotBuiltYet("AddAircraftCB"); }
void RebuildRosterTrees() { NotBuiltYet("RebuildRosterTrees"); }
// The pass number is ignored.
void PruneRosterTrees(uint32_t) { NotBuiltYet("PruneRosterTrees"); }
void ClearRosterTrees() { NotBuiltYet("ClearRosterTrees"); }
void ClearTeamButtons() { NotBuiltYet("ClearTeamButtons"); }

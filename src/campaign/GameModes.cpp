/*
 * Forwards each game-flow call to the instant-action, dogfight or mission-data function that does
 * the work, and keeps no state.
 */
#include "campaign/GameModes.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/core/MissionData.h"
#include "campaign/modes/Dogfight.h"

void InstantActionSetStartTime() { InitIAGameTime(); }
void InstantActionBuildMission() { BuildIAPlayerRoute(); }
void InstantActionPlacePlayer() { LoadIAWave(); }

void ClearDogfightRegenerationList() { TheDogfight.ClearRegenerationList(); }
void WriteMissionTable() { SaveMissionData(); }

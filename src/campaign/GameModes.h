#pragma once
// The game modes' entry points used by the game flow: instant action, dogfight, tactical
// engagements and the mission data table.

#include "campaign/modes/InstantAction.h"
#include "campaign/modes/TacticalMission.h"  // IsTrainingMission

// The three instant-action start steps of message 1029, in order: the game clock from the start
// time (InitIAGameTime), the player's route (BuildIAPlayerRoute), the first wave (LoadIAWave).
// CheckIAWaves is the campaign thread's step (InstantAction.h).
void InstantActionSetStartTime();
void InstantActionBuildMission();
void InstantActionPlacePlayer();
void ClearDogfightRegenerationList();  // DogfightClass::ClearRegenerationList
void WriteMissionTable();

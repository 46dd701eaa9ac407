#pragma once
// The game modes' entry points used by the game flow: instant action, dogfight, tactical
// engagements and the mission data table.

#include "campaign/modes/InstantAction.h"

// The three instant-action start steps of message 1029, in order: the game clock from the start
// time (InitIAGameTime), the player's route (BuildIAPlayerRoute), the first wave (LoadIAWave).
// CheckIAWaves is the campaign thread's step (InstantAction.h).
void InstantActionSetStartTime();
void InstantActionBuildMission();
void InstantActionPlacePlayer();
// True when the loaded tactical engagement is a training mission.
bool IsTrainingMission();
void ClearDogfightRegenerationList();  // DogfightClass::ClearRegenerationList
void WriteMissionTable();

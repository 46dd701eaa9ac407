#pragma once
// The game modes' entry points used by the game flow: instant action, dogfight, tactical
// engagements and the mission data table.

// The three instant-action set-up steps, in order: start time, mission from its ".ia" file,
// player placement.
void InstantActionSetStartTime();
void InstantActionBuildMission();
void InstantActionPlacePlayer();
// The campaign thread's instant-action step after each advance of campaign time: new waves and
// ground units around the player.
void CheckIAWaves();
// True when the loaded tactical engagement is a training mission.
bool IsTrainingMission();
void ClearDogfightRegenerationList();  // DogfightClass::ClearRegenerationList
void WriteMissionTable();

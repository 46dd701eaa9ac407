#pragma once
// What the tactical engagement screens ask of the campaign for the loaded engagement
// (TheTacticalMission, campaign/modes/TacticalMission.h): save it, start it, load it for editing.
class TacticalMissionClass;

// Saves the running engagement as a tactical engagement archive of the name: while editing, an
// end time already past moves five hours beyond now; a player's own game saves the pilot record
// and counts the save first. Nothing (logged) without a game.
void SaveTE(const char* name);
// Starts the loaded engagement: a new one (joined or made) starts joining as a tactical
// engagement; one from a file is checked to be readable, named in the game-name buffers and
// loaded here (1035).
void StartTE();
// Loads the mission's archive (or the new engagement "te_new") for editing.
void LoadTEForEdit(TacticalMissionClass* mission);

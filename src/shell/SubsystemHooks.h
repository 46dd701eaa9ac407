#pragma once
// Every hook table the layers declare, registered whole by its one owner, once at the start of the
// program (before the settings are read); the program's start-up calls it and nothing else does.
void RegisterAllHooks();

// The controller set-up the player options keep, for the input side's hooks.
struct ControllerSetup;
bool SavedControllerSetup(ControllerSetup& setup);

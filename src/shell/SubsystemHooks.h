#pragma once
// The shell hands the low services of the application layer what they reach in the subsystems
// above it (the sound, the menus, the renderer, the input devices), once at the start.
void RegisterSubsystemHooks();

// The controller set-up the player options keep, for the input side's hooks.
struct ControllerSetup;
bool SavedControllerSetup(ControllerSetup& setup);

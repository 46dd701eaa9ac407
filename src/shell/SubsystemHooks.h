#pragma once
// The shell hands the low services of the application layer what they reach in the subsystems
// above it (the sound, the menus, the renderer, the input devices), once at the start.
void RegisterSubsystemHooks();

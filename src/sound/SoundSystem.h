#pragma once
// The sound manager, the sound-effects table and the voice manager.
#include <string>

#include "platform/GameWindow.h"

// Creates the sound manager for the window, the voice filters when radio voices are on, and
// loads the sound-effects table.
void StartSoundOutput(platform::WindowHandle window, int flags, const std::string& dataFolder);
void InitSoundSystem();
void ExitSoundSystem();
void WriteSoundTable();
// Stops the sound, reloads the theater's sound data and starts again.
void ReloadTheaterSounds();
// Mute and restore both radio voice channels.
void SilenceRadioVoices();
void ResumeRadioVoices();

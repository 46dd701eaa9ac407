#pragma once
// Sound as a whole: the sound manager, the sound-effects table and the radio voices (voice filter,
// voice manager and its thread), started and stopped in a fixed order.
//
// InitSoundSystem: installs the sound manager on the window (22050 Hz, 16-bit stereo), makes the
// voice filter and the voice manager when radio voices are on (gSoundFlags bit 1), loads the
// sound-effects table and its samples, sizes the voice range table and sets the sound-system-up
// flag. When the device cannot be installed sound stays off (every wrapper neutral) while the
// voices may still exist; when the table file is cut short the manager stays installed with the
// flag clear. Calling it again while sound runs changes nothing.
// ExitSoundSystem undoes it: voices first, then samples, streams, the device and the table.
#include <cstdint>
#include <string>

#include "platform/desktop/GameWindow.h"

// 1 when sound runs.
int InitSoundSystem(platform::WindowHandle window);
void ExitSoundSystem();
// Start-up's first start of sound, before the theater is chosen.
void StartSoundOutput(platform::WindowHandle window, int flags, const std::string& dataFolder);
// Writes the built-in sound-effects table ("-writesndtbl").
void WriteSoundTable();
// A theater change: sound stopped and started again on the theater's sound data, the voices
// reset and the voice range table read again.
void ReloadTheaterSounds();

#pragma once
// The sound page of the set-up screen. Each slider and test toggle says in its user numbers what
// it drives: 0 the sound (a voice channel 0 or 1, a menu sound, or 100 + an entry of the sound
// effects table), 1 the kind (SoundKind), 2 the entry of the options' volume table. Volumes are in
// hundredths of a decibel: 0 loudest, -10000 silent; a slider's knob at fraction f of its travel
// gives int(-10000 x (1 - f)^2).
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Window;

enum class SoundKind : int32_t { voice = 1, menuSound = 2, menuMusic = 3, effect = 4, master = 5 };

inline constexpr int32_t kVolumeSliders[] = {70059, 70061, 70063, 70075, 70065, 70067, 70069, 70073, 70071, 70147};
inline constexpr int32_t kSoundTestToggles[] = {70060, 70062, 70064, 70076, 70066, 70068, 70070, 70074};
inline constexpr int32_t kOwnChatterToggle = 70203, kMenuChatterToggle = 70204;
inline constexpr int32_t kSoundTestTicks = 100;

int32_t VolumeOfFraction(double fraction);
// The knob position (pixels from the minimum) that gives the volume on a slider of that range.
int32_t PositionOfVolume(int32_t volume, int32_t range);

void VolumeSliderCB(int32_t id, int16_t event, C_Base* control);
void SoundTestCB(int32_t id, int16_t event, C_Base* control);
// The sound page's timer: new test messages on the voice channels whose tests are on.
void SoundTestTimerCB(int32_t id, int16_t event, C_Base* control);
void StopSoundTest(C_Base* control, C_Window* window);
// Every test toggle off through its callback.
void StopSoundTests(C_Window* window);
void SetVolumeSlider(C_Base* control, C_Window* window);
// The volumes from the options (the master volume from the sound manager) into the page.
void SetupSoundControls(C_Window* window);
void OwnChatterCB(int32_t id, int16_t event, C_Base* control);
void MenuChatterCB(int32_t id, int16_t event, C_Base* control);

// Filling and saving the page (volumes 0..8 and the chatter bytes).
void FillSoundControls(C_Window& window);
void SaveSoundControls(C_Window& window);

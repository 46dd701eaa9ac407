#pragma once
// Requests for sound effects and the service that plays them. Simulation code never plays sounds
// itself: each frame it requests the effects it wants with a squared distance, and per effect
// only the frame's nearest request is kept; UpdateSfx, at most every 50 ms, then starts, stops and
// shades the managed effects from those requests.
//
// A request is a few comparisons and stores; no sound call is made for one that is not the nearest.
// Volume changes of playing loops are spread over four services (one record in four per run)
// unless a request asks for a retrigger; pitch is sent only when it changed.
//
// The sim loop is the only writer while flying; the menus change group volumes.
#include <atomic>
#include <cstdint>

// The sim's frame counter: a request's stamp.
extern std::atomic<int32_t> SfxFrame;
// The player's ten sound group volumes (hundredths of a dB): group 0 engines, 1 missile tones,
// 3 and 4 the two radio voice channels, 6 the voice channels' start volume, others effects and
// voice warnings.
extern int32_t SoundGroupVolume[10];

// Index 0 and negative indices are ignored, as are indices past the table.
void PlaySfx(int index, int retrigger, float distanceSquared, float pitch, float volumeOffset);
// A position in world feet (taken as doubles, kept as floats).
void PlaySfxAtPos(int index, int retrigger, double x, double y, double z, float pitch, float radiusSquared);
// Once per sim frame: the stamps from low to high count as current.
void UpdateSfx(int32_t stampLow, int32_t stampHigh);
// The camera: position in world feet and its rotation (the listener follows at the next service).
void SetSfxListener(const float position[3], const float rotation[3][3]);
void ResetSfxRequests();
void StartSfxRequests();
void StopAllSfx();
// 1 when the record's sample plays (index 1..count-1 and sound up), else 0.
int IsSfxPlaying(int index);
// The sound-system-up flag: set by InitSoundSystem when it has all it needs.
bool SoundSystemUp();
void SetSoundSystemUp(bool up);

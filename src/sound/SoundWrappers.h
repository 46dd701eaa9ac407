#pragma once
// The rest of the program reaches sound through these. Each is safe at any time: with no sound
// manager (sound off, "-nosound", before start-up or after shut-down) or id 0 it does nothing and
// answers a neutral value: 0, or -10000 for the volume setters.
#include <cstdint>

#include "platform/media/Audio.h"
#include "sound/SoundMgr.h"

struct SfxRecord;

int SoundLoadSample(const char* fileName, int flags);
int SoundLoadSfxSample(const char* fileName, int flags, SfxRecord* record);
// Frees the sample and sets the caller's id to 0 in every case.
void SoundFreeSample(int* id);
void StopAllSamples();
int SoundCreateStream(const platform::audio::WaveFormat& format, float seconds);
// A new 0.5 s stream playing the WAV file (IMA ADPCM decoded as it plays); its id, or 0.
int SoundPlayWavStream(const char* fileName, uint32_t playFlags);
int SoundPlayStreamCallback(int id, void* context, StreamProducer producer);
int SoundSetStreamVolume(int id, int volume);
void SoundSetSamplePitch(int id, float factor);
int SoundSetSampleVolume(int id, int volume);
int SoundGetSampleVolume(int id);
void SoundPlaySample(int id);
void SoundPlaySampleFlags(int id, int flags);
// Looping and single instance (0x804).
int SoundLoopSample(int id);
int SoundStopSample(int id);
int SoundIsSamplePlaying(int id);
// Groups 0..9; others are ignored.
void SetSoundGroupVolume(int group, int volume);
// Both radio voice channels back to their group volumes / muted; 0 without voices.
int ResumeRadioVoices();
int SilenceRadioVoices();

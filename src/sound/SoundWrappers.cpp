/*
 * Forwards plain function calls to the sound manager gSoundMgr and, for radio speech, to
 * gVoiceManager. Calls that take an id get their manager from Manager, so one null test covers
 * both a missing manager and id 0. Calls that have no id yet, such as loading a sample or creating
 * a stream, test gSoundMgr themselves. The ids those calls return are what the later play, volume
 * and stop calls take.
 */
#include "sound/SoundWrappers.h"

#include "sound/Sfx.h"
#include "sound/VoiceFilter.h"
#include "sound/VoiceManager.h"
#include "sound/WaveFile.h"

namespace {

CSoundMgr* Manager(int id) { return id != 0 ? gSoundMgr : nullptr; }

}  // namespace

int SoundLoadSample(const char* fileName, int flags) {
  return gSoundMgr != nullptr ? gSoundMgr->LoadSample(fileName, flags, nullptr) : 0;
}

int SoundLoadSfxSample(const char* fileName, int flags, SfxRecord* record) {
  return gSoundMgr != nullptr ? gSoundMgr->LoadSample(fileName, flags, record) : 0;
}

void SoundFreeSample(int* id) {
  if (id == nullptr) return;
  // FreeSample needs the old id, so the caller's variable is cleared only afterwards; a second
  // call then finds 0 and frees nothing.
  if (CSoundMgr* manager = Manager(*id)) manager->FreeSample(*id);
  *id = 0;
}

void StopAllSamples() {
  if (gSoundMgr != nullptr) gSoundMgr->StopAllSamples();
}

int SoundCreateStream(const platform::audio::WaveFormat& format, float seconds) {
  return gSoundMgr != nullptr ? gSoundMgr->CreateStream(format, seconds) : 0;
}

int SoundPlayWavStream(const char* fileName, uint32_t playFlags) {
  if (gSoundMgr == nullptr || fileName == nullptr) return 0;
  platform::audio::WaveFormat format;
  uint32_t dataStart = 0, fact = 0;
  // The header is read first because the stream's format is derived from the file's own.
  if (CSoundMgr::ReadWaveFileHeader(fileName, &format, &dataStart, &fact) == 0) return 0;
  const int id = gSoundMgr->CreateStream(PlayableFormatOf(format), 0.5f);
  if (id == 0) return 0;
  if (gSoundMgr->PlayStreamFile(id, fileName, playFlags, 0) == 0) {
    // The stream already exists here, so a file that fails to play must give it back; the caller
    // gets 0 and could not remove it.
    gSoundMgr->RemoveStream(id);
    return 0;
  }
  return id;
}

int SoundPlayStreamCallback(int id, void* context, StreamProducer producer) {
  CSoundMgr* manager = Manager(id);
  return manager != nullptr ? manager->PlayStreamCallback(id, context, producer) : 0;
}

int SoundSetStreamVolume(int id, int volume) {
  CSoundMgr* manager = Manager(id);
  return manager != nullptr ? manager->SetStreamVolume(id, volume) : -10000;
}

void SoundSetSamplePitch(int id, float factor) {
  if (CSoundMgr* manager = Manager(id)) manager->SetSamplePitch(id, factor);
}

int SoundSetSampleVolume(int id, int volume) {
  CSoundMgr* manager = Manager(id);
  if (manager == nullptr) return -10000;
  manager->SetSampleVolume(id, volume);
  // Answers the volume asked for, not a result from the manager.
  return volume;
}

int SoundGetSampleVolume(int id) {
  CSoundMgr* manager = Manager(id);
  return manager != nullptr ? manager->GetSampleVolume(id) : 0;
}

void SoundPlaySample(int id) {
  if (CSoundMgr* manager = Manager(id)) manager->PlaySample(id, 0);
}

void SoundPlaySampleFlags(int id, int flags) {
  if (CSoundMgr* manager = Manager(id)) manager->PlaySample(id, flags);
}

int SoundLoopSample(int id) {
  CSoundMgr* manager = Manager(id);
  return manager != nullptr ? manager->PlaySample(id, SoundPlay::singleInstance | SoundPlay::looping) : 0;
}

int SoundStopSample(int id) {
  CSoundMgr* manager = Manager(id);
  return manager != nullptr ? manager->StopSample(id) : 0;
}

int SoundIsSamplePlaying(int id) {
  CSoundMgr* manager = Manager(id);
  return manager != nullptr ? manager->IsSamplePlaying(id) : 0;
}

void SetSoundGroupVolume(int group, int volume) {
  // Needs no manager: the volume goes straight into the shared table, so it is stored even while
  // sound is off.
  if (group >= 0 && group < 10) SoundGroupVolume[group] = volume;
}

int ResumeRadioVoices() {
  if (gVoiceFilter == nullptr || gVoiceManager == nullptr) return 0;
  gVoiceManager->ResumeVoices();
  return 1;
}

int SilenceRadioVoices() {
  if (gVoiceFilter == nullptr || gVoiceManager == nullptr) return 0;
  gVoiceManager->SilenceVoices();
  return 1;
}

/*
 * Brings sound up and down through the shared gSoundMgr and gVoiceFilter. InitSoundSystem makes
 * only what is still missing, so calling it after an incomplete start picks up from there.
 * ExitSoundSystem clears each pointer before deleting its object, and ReloadTheaterSounds runs the
 * two in turn on the remembered window.
 */
#include "sound/SoundSystem.h"

#include <string>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "platform/media/Audio.h"
#include "sound/Sfx.h"
#include "sound/SfxTable.h"
#include "sound/SoundMgr.h"
#include "sound/VoiceFilter.h"
#include "sound/VoiceManager.h"
#include "sound/VoiceRangeTable.h"

namespace {

// The window sound was last started on, for a restart after a theater change.
platform::WindowHandle gSoundWindow = nullptr;

void StartVoices() {
  if ((gSoundFlags & SoundFlag::radioVoices) == 0 || gVoiceFilter != nullptr) return;
  gVoiceFilter = new VoiceFilter();
  gVoiceFilter->OpenFiles();
  gVoiceFilter->CreateVoiceManager();
}

void SizeVoiceRanges() {
  if (gVoiceFilter != nullptr) gVoiceRangeTable.SetSize(gVoiceFilter->VoiceCount());
}

}  // namespace

int InitSoundSystem(platform::WindowHandle window) {
  gSoundWindow = window;
  if (SoundSystemUp()) return 1;
  if (gSoundMgr == nullptr) {
    auto* manager = new CSoundMgr();
    if (manager->InstallDSound(window, 1, platform::audio::PcmFormat(22050, 16, 2)) == 0) {
      // gSoundMgr stays null, so a later call tries the device again.
      delete manager;
      StartVoices();
      SizeVoiceRanges();
      return 0;
    }
    gSoundMgr = manager;
  }
  StartVoices();
  // The manager and voices stay, so the next call goes straight to the table.
  if (LoadSfxTable((gFolders.object + "\\zksndtbl.sfx").c_str()) == 0) return 0;
  LoadSfxSamples();
  SizeVoiceRanges();
  SetSoundSystemUp(true);
  return 1;
}

void ExitSoundSystem() {
  // The flag drops first, before anything it vouches for is taken apart.
  SetSoundSystemUp(false);
  // The voices go whether or not a device was installed: a failed installation may leave them.
  VoiceFilter* filter = gVoiceFilter;
  gVoiceFilter = nullptr;
  delete filter;
  if (CSoundMgr* manager = gSoundMgr) {
    manager->FreeAllSamples();
    manager->RemoveAllStreams();
    manager->RemoveDSound();
    gSoundMgr = nullptr;
    delete manager;
  }
  FreeSfxTable();
}

void StartSoundOutput(platform::WindowHandle window, int, const std::string&) { InitSoundSystem(window); }

void WriteSoundTable() { WriteDefaultSfxTable(); }

void ReloadTheaterSounds() {
  // With sound switched off, nothing is stopped or reloaded.
  if ((gSoundFlags & SoundFlag::sound) == 0) return;
  ExitSoundSystem();
  InitSoundSystem(gSoundWindow);
  ResetVoices();
  gVoiceRangeTable.Load();
}

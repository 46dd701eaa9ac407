#include "sound/SoundSystem.h"

#include "app/NotBuiltYet.h"

void StartSoundOutput(platform::WindowHandle, int, const std::string&) { NotBuiltYet("StartSoundOutput"); }
void InitSoundSystem() { NotBuiltYet("InitSoundSystem"); }
void ExitSoundSystem() { NotBuiltYet("ExitSoundSystem"); }
void WriteSoundTable() { NotBuiltYet("WriteSoundTable"); }
void ReloadTheaterSounds() { NotBuiltYet("TheaterCatalog::ReloadSounds"); }
void SilenceRadioVoices() { NotBuiltYet("SilenceRadioVoices"); }
void ResumeRadioVoices() { NotBuiltYet("ResumeRadioVoices"); }

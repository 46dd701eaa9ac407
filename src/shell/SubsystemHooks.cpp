#include "shell/SubsystemHooks.h"

#include "app/Movie.h"
#include "app/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ContextQLR.h"
#include "sound/SoundSystem.h"

namespace {

void ApplyPlayerOptions(const PlayerOptionsClass&) {
  NotBuiltYet("SoundSetStreamVolume");     // voice streams: volumes 3 and 4
  NotBuiltYet("C_SoundList::SetVolume");   // the menus' sounds: volume 6
  NotBuiltYet("MusicPlayer::SetVolume");   // the menus' music: volume 7
  NotBuiltYet("SelectMatrixRoutines");     // the plain routines
}

void ApplyTextureSetting(const PlayerOptionsClass&) { NotBuiltYet("TextureBankClass::SetMipMap"); }

void PlayerOptionsLoaded(const PlayerOptionsClass&) {
  NotBuiltYet("VortanSessionEntity::SetBubbleRatio");
  NotBuiltYet("ATOSortSettings");
}

void TakeControllerBindings(PlayerOptionsClass&) { NotBuiltYet("JoystickDeviceTable"); }

void PlayerOptionsSaved(const char*) { NotBuiltYet("LogBookData::SaveData"); }

// Lost surfaces restored at a frame's start or end: the terrain and far textures come back too.
void RestoreTerrainTextures() {
  NotBuiltYet("TextureDB::RestoreAll");
  NotBuiltYet("FarTexDB::RestoreAll");
}

}  // namespace

void RegisterSubsystemHooks() {
  PlayerOptionsHooks hooks;
  hooks.apply = &ApplyPlayerOptions;
  hooks.applyTextures = &ApplyTextureSetting;
  hooks.loaded = &PlayerOptionsLoaded;
  hooks.takeControllerBindings = &TakeControllerBindings;
  hooks.saved = &PlayerOptionsSaved;
  SetPlayerOptionsHooks(hooks);
  SetMovieRadioHooks(&SilenceRadioVoices, &ResumeRadioVoices);
  ContextQLR::SetTextureRestore(&RestoreTerrainTextures);
}

/*
 * Reports each sound lookup or play request through NotBuiltYet and returns null or 0; a null
 * sound returns 0 unreported.
 */
#include "ui/toolkit/C_SoundList.h"

#include "app/NotBuiltYet.h"

C_SoundList* gSoundList = nullptr;

SOUND_RES* C_SoundList::GetSound(int32_t) {
  NotBuiltYet("C_SoundList::GetSound");
  return nullptr;
}

int C_SoundList::PlaySound(SOUND_RES* sound) {
  if (sound == nullptr) return 0;
  NotBuiltYet("C_SoundList::PlaySound");
  return 0;
}

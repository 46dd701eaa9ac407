#pragma once
// The menus' sound list: the sounds of the screens by ID, played on the list's two channels.
// The list itself comes with the menus' sound issue; the toolkit's controls reach it here.
#include <cstdint>

struct SOUND_RES;

class C_SoundList {
 public:
  // The entry of the ID, or null.
  SOUND_RES* GetSound(int32_t id);
  // Plays the entry; 0 (and nothing played) for a null entry.
  int PlaySound(SOUND_RES* sound);
};

// The menus' sound list, made by the menu start-up; null while there is none.
extern C_SoundList* gSoundList;

#include "app/NotBuiltYet.h"
#include "ui/screens/AwardWindows.h"
#include "ui/screens/MenuMusic.h"
#include "ui/screens/TheaterWindow.h"
#include "ui/screens/TodWeatherLists.h"

void PlayMenuMusic() { NotBuiltYet("PlayMenuMusic"); }
void MusicTick() {}
void StopMenuMusic() {}
void ShowAwardWindows() { NotBuiltYet("ShowAwardWindows"); }
void LoadCommonScreens() { NotBuiltYet("LoadCommonScreens"); }
void HookupCommonWindow(int32_t) { NotBuiltYet("HookupCommonWindow"); }
void FreeCommonScreens() {}
char* TrimWhitespace(char* text) {
  NotBuiltYet("TrimWhitespace");
  return text;
}
void LoadTodWeatherLists() { NotBuiltYet("LoadTodWeatherLists"); }
void FreeTodWeatherLists() {}
void TheaterCB(int32_t, int16_t, C_Base*) { NotBuiltYet("TheaterCB"); }

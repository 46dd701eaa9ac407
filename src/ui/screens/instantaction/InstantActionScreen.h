#pragma once
// The instant-action screen (lists "ia_*.lst", window group 1000): the mission kind, the enemy
// level, the two ground-defence options, the weather sliders, the start point on the map and the
// start time; Fly loads the "Instant" scenario, builds the player's flight and posts 1029 to the
// game window. When the menus come back from a flight (group 1000) the same screen shows the
// results, plays a voice line and offers a place in the high-score table.
//
// Windows and controls:
//   10001 settings: toggles 10004/10005 (kind f/m), 10006..10010 (level 0..4), 10011 and 10012
//         (ground-defence options), boxes 10060/10064/10066 with sliders 10059/10063/10065
//         (cloud top, visibility, percentage), Fly 2000000, loadout 6124
//   10002 high scores: texts 99800 + 2j (name) and 99801 + 2j (score), j = 0..11
//   10043 map: locator 10049 inside its range
//   10050 start time: clock 5001, arrows 10054 and 10055 (ClockArrowCB)
//   10023 results: client areas 1 (events), 2 (kills), 3 (weapons); texts 10033 (base),
//         10053 (realism), 10028 (score)
//   10036 new high score: text 10040 (score), name box 10042, buttons 80001 and 80004
// Everything runs on the main thread in the toolkit's callbacks.
#include <cstdint>

class C_Base;

// The weather the screen reads and sets: haze distance (feet), cloud top, visibility percentage.
struct InstantActionWeather {
  float distance = 223038.65625f;
  float top = 1000.0f;
  float percent = 100.0f;
};

// What the screen reaches above the menus; registered by the shell. Until then the weather is
// kept here and the map is 1024 cells on a side.
struct InstantActionHooks {
  bool (*readWeather)(InstantActionWeather* weather) = nullptr;
  void (*applyWeather)(const InstantActionWeather& weather) = nullptr;
  // The theater map's extent in feet along x and y (0 when none is loaded).
  float (*mapFeetX)() = nullptr;
  float (*mapFeetY)() = nullptr;
};
void SetInstantActionHooks(const InstantActionHooks& hooks);
InstantActionHooks CurrentInstantActionHooks();

// The settings the screen keeps between showings.
struct InstantActionSettings {
  int kind = 0;   // 0 "f", 1 "m"
  int level = 0;  // 0..4
  int optionA = 1, optionB = 1;
};
InstantActionSettings& IASettings();

// In ScreenLoaders.h: LoadInstantActionScreen (does nothing after the first load).
void HookupInstantActionWindow(int32_t windowId);
void RefreshInstantActionScreen();
void ShowInstantActionSettings();
void ShowInstantStartPoint();
// Reads the screen into the settings, the weather and the instant-action state.
void ReadInstantActionSettings();
// Forgets the load (the menus are closing).
void FreeInstantActionScreen();

void FlyInstantActionCB(int32_t id, int16_t event, C_Base* control);
void InstantLoadoutCB(int32_t id, int16_t event, C_Base* control);
void InstantSliderCB(int32_t id, int16_t event, C_Base* control);
void HighScoreNameCB(int32_t id, int16_t event, C_Base* control);
void EnterHighScoreCB(int32_t id, int16_t event, C_Base* control);

// The results of a flight: counts the lists into the score (base 10000, realism applied), shows
// them in window 10023 and offers the table.
void ShowInstantActionResults();
// The voice line and the new-score window (or the results' group when the score does not enter).
void ShowHighScoreEntry(int32_t score);
// The score the results counted last.
int32_t InstantActionScore();

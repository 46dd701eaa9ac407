#pragma once
// The dogfight set-up screen (lists "df_*.lst", window group 2000): create a game here or for the
// network, or join one another machine hosts; the rules of the fight (game type, start distance
// and altitude, the three missile counts, the score to win, start time, the meeting point on the
// map, the weather); commit to fly and leave. The roster of teams, flights and pilots and the
// settings files have their own files (DogfightRoster.h, DogfightFileWindow.h).
//
// TheDogfight (campaign/modes/Dogfight.h) holds the settings: ReadDogfightSettings takes them from
// the controls, ShowDogfightSettings puts them back. In a network game only the host changes them,
// and none changes while the game is under way: such a change is refused (SettingsLockedMessage)
// and the controls snap back to the game's values.
//
// Windows and controls:
//   20002 menu bar: chat button 60225 (blinks while a chat line waits), comms 60003
//   20100 rules: list 21226 (items 21230 free-for-all, 21229 team game, 21228 match play), boxes
//         20102/20106/20110 (missiles), 20118 (start distance, nm), 20122 (altitude, ft), 20135
//         (score to win) with sliders 20138..20143; weather boxes 20146/20150/20152 with sliders
//         20145/20149/20151; toggles 20114 and 21932
//   21060 map: locator 21062 inside its range
//   21880 start time: clock 5001, arrows 10054/10055
//   21883 commit buttons 2000000 and 2000001; 21891 leave; 21930/20323 create or join
//   21050 games: tree 21805, join button 20323
//   21920 add aircraft: skill list 21918, aircraft list 21919
//   21924 game type display 21923; 20400 roster (clusters 100 teams, 200 all; client areas 0..4)
//   21070 results (score board)
// Everything runs on the main thread in the toolkit's callbacks.
#include <cstdint>

class C_Base;
class C_Locator;
class C_Slider;

// In ScreenLoaders.h: LoadDogfightScreen, OpenDogfightScreen; in ScreenStubs' header:
// LeaveDogfightGame, CancelDogfightCB.
// The two commit buttons follow the game's state.
// The slider's knob where the value lies in the range low..high (the rules' boxes and the
// engagement editor's weather boxes).
void SetSliderFromValue(C_Slider* slider, int32_t value, int32_t low, int32_t high);
void UpdateCommitButtons();
void HookupDogfightWindow(int32_t windowId);
void ShowDogfightSettings();
void ReadDogfightSettings();
void ShowLoadedDogfightSettings();
void ShowDogfightResults();
void UpdateDogfightTypeDisplay();
void UpdateMenusForGameType();
void UpdateSettingsAccess();
void SettingsLockedMessage();
// A network dogfight under way refuses a change: the message, the drag dropped and the game's
// values shown again; true when refused.
bool DogfightRefusedWhileLocked();
// Plays one of the voice line's sounds (art\dgft\play\uiddf.scf).
void PlayDogfightVoiceLine(int32_t line);
// Called once a created or joined game's data is complete.
void FinishDogfightJoin();
// Whether the player committed to fly.
bool DogfightCommitted();

// The meeting point's fractions of the map (0..1, y upwards) from the locator and back.
float LocatorToRatioX(const C_Locator& locator);
float LocatorToRatioY(const C_Locator& locator);
int32_t RatioToLocatorX(const C_Locator& locator, float ratio);
int32_t RatioToLocatorY(const C_Locator& locator, float ratio);

void DogfightClockCB(int32_t id, int16_t event, C_Base* control);
void GameTypeListCB(int32_t id, int16_t event, C_Base* control);
void SettingsSliderCB(int32_t id, int16_t event, C_Base* control);
void WeatherSliderCB(int32_t id, int16_t event, C_Base* control);
void SettingsToggleCB(int32_t id, int16_t event, C_Base* control);
void RevertToggleCB(int32_t id, int16_t event, C_Base* control);
void MapLocatorCB(int32_t id, int16_t event, C_Base* control);
void CreateOrJoinDogfightCB(int32_t id, int16_t event, C_Base* control);
void CommitDogfightCB(int32_t id, int16_t event, C_Base* control);
void GamesTreeCB(int32_t id, int16_t event, C_Base* control);
void ShowGamesTabCB(int32_t id, int16_t event, C_Base* control);
void ClearDogfightRegenerationCB(int32_t id, int16_t event, C_Base* control);
// The campaign selection screens' button: the rules window, then the button's group.
void RulesThenShowGroupCB(int32_t id, int16_t event, C_Base* control);
// The continuations of the rules window.
void CreateDogfightGame(int32_t id, int16_t event, C_Base* control);
void JoinDogfightGame(int32_t id, int16_t event, C_Base* control);
void JoinTargetDogfightGame();

// The game window's messages to the dogfight screen.
void FreeDogfightScreenData();
void DogfightEndGame();                       // 1062
void DogfightRefresh();                       // 1064
void DogfightMatchPlayMessage();              // 1074

/*
 * Runs the dogfight setup screen: loads its windows, hooks their controls to callbacks, and keeps
 * the controls and TheDogfight's settings in step. A change in a control goes through its callback
 * to ReadDogfightSettings, which gathers the windows into one copy, stores it and, with a campaign
 * loaded, applies and sends it; ShowDogfightSettings carries the stored values back. Once a
 * network dogfight has left its waiting state, edits are refused and the stored values shown
 * again. The create, join, commit and leave callbacks share the pressed button, the committed flag
 * and the comms manager's target game. Windows must be loaded and hooked before their values are
 * taken as settings.
 */
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/comms/JoinProgressDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "app/Rules.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CommitRunUp.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Locator.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/comms/DogfightFileWindow.h"
#include "ui/screens/comms/DogfightRoster.h"
#include "ui/screens/comms/DogfightSettingsFiles.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/data/PlaneTable.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/shared/MissionEvents.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The event the button callbacks act on. Code here also passes it when calling a callback
// directly, to act as if the user had clicked.
constexpr int16_t kRelease = C_TYPE_LMOUSEUP;

constexpr int32_t kMenuBar = 20002, kRules = 20100, kMap = 21060, kClockWindow = 21880, kCommitWindow = 21883;
constexpr int32_t kAddAircraft = 21920, kTypeDisplayWindow = 21924, kRosterWindow = 20400, kResults = 21070;
constexpr int32_t kFilesWindow = 20050, kGamesWindow = 21050, kConnectWindow = 60004;
constexpr int32_t kClock = 5001, kLocator = 21062, kTypeList = 21226, kTypeDisplay = 21923, kGamesTree = 21805;
constexpr int32_t kFreeForAllItem = 21230, kTeamGameItem = 21229, kMatchPlayItem = 21228;
constexpr int32_t kToggleA = 20114, kToggleB = 21932, kScoreBox = 20135, kScoreSlider = 20143, kRangeSlider = 20141;
constexpr int32_t kSkillList = 21918, kAircraftList = 21919, kDefaultPlane = 21148;
constexpr int32_t kCommitButtons[] = {2000000, 2000001};
constexpr int32_t kJoinButton = 20323, kCommsButton = 60003, kChatButton = 60225;
constexpr int32_t kGamesTab = 20310, kSavedTab = 20320;
constexpr int32_t kResultsGroup = 2020;
constexpr int32_t kLockedTitle = 242, kLockedText = 24, kOverHundredText = 251;
constexpr int32_t kTeamNameTexts[] = {12, 29, 30, 31};
constexpr int32_t kPlaneMenu = 21259;
// Feet in a nautical mile as the start distance counts it, and the box's nm from feet.
constexpr double kFeetPerMile = 6076.2109375, kMilesPerFoot = 0.0001646;
constexpr double kNearestHaze = 8000.0, kHazeSpan = 215038.65625;
constexpr int32_t kNoon = 43200;
constexpr int32_t kBlinkTicks = 10;
constexpr const char* kCommitChat = "( is commiting now )";

// The settings sliders, their boxes and steps; the weather sliders and their boxes.
struct SliderBox {
  // The step is what a slider's value is rounded down to a multiple of; 1 means that no rounding
  // is done.
  int32_t slider, box, step;
};
// One row ties a slider to its box, so the slider callback and ShowBoxWithSlider find the partner
// from either side. A new settings slider needs a row here as well as an entry in kHooks.
constexpr SliderBox kSettingsSliders[] = {{20138, 20102, 2}, {20139, 20106, 2}, {20140, 20110, 2},
                                          {20141, 20118, 5}, {20142, 20122, 1000}, {20143, 20135, 1}};
constexpr SliderBox kWeatherSliders[] = {{20145, 20146, 1}, {20149, 20150, 1}, {20151, 20152, 1}};
constexpr int32_t kWeatherAltitudeBox = 20146, kWeatherRangeBox = 20150, kWeatherPercentBox = 20152;

// The create or join button last pressed, kept until FinishDogfightJoin needs its window and
// group. It is not owned, so it is cleared when the screen's data is freed.
C_Base* gPressedButton = nullptr;
// Parsed on the first load and kept when the screen's data is freed, so a later load doesn't parse
// it again.
std::unique_ptr<C_RandomGroupList> gSounds;
// Set by a commit, cleared when the game is left or the screen's data is freed.
bool gCommitted = false;
// The settings were taken from the controls as the screen was first shown: a later load of the
// windows shows the settings held instead of the script's own values.
bool gSettingsTaken = false;

// ---- Small helpers ----

C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }
// Null when either the window or the control isn't there, so callers need one test for both.
C_Base* Control(int32_t window, int32_t id) {
  C_Window* w = Window(window);
  return w != nullptr ? w->FindControl(id) : nullptr;
}
// A control of another class under the same id also comes back as null, because of the
// dynamic_cast.
template <class T>
T* Find(int32_t window, int32_t id) {
  return dynamic_cast<T*>(Control(window, id));
}

using screens::Online;
using screens::Hosting;
using screens::Enable;
using screens::SetShown;

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }
// Having no game at all counts as being in the pool, so a caller that gets false here knows
// LocalGame() isn't null.
bool InPlayerPool() {
  VuGameEntity* game = LocalGame();
  return game == nullptr || game == vuPlayerpoolGroup;
}

// A network dogfight under way: the settings stay as they are.
bool Locked() { return Online() && TheDogfight.gameState != DogfightState::waiting; }

// The refusal of a change: the message, the drag dropped, the game's values back in the controls.
bool RefusedWhileLocked() {
  // Returns true when the change was refused, and the caller must then stop. The control has
  // already changed by the time its callback runs, so redrawing from the stored settings is what
  // undoes it.
  if (!Locked()) return false;
  SettingsLockedMessage();
  if (gMainHandler != nullptr) gMainHandler->CancelDrag();
  ShowDogfightSettings();
  return true;
}

int32_t SliderPos(const C_Slider& slider) {
  return slider.GetType() == C_TYPE_VERTICAL ? slider.GetSliderY() : slider.GetSliderX();
}

}  // namespace

// Places the thumb for a value within low..high. With a slider range of 100 and limits 0..9, value
// 5 goes to 100 * 5 / 10 + 1 = 51. The division truncates, and the added 1 keeps the position from
// reading back as the value below. It refreshes before and after the move, so both the old and the
// new place of the thumb are covered.
void SetSliderFromValue(C_Slider* slider, int32_t value, int32_t low, int32_t high) {
  if (slider == nullptr) return;
  slider->Refresh();
  const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
  slider->SetSliderPos(range * (value - low) / (high - low + 1) + 1);
  slider->Refresh();
}

namespace {

// The box must already hold its new number, since the thumb is placed from the box's value and
// limits.
void SetSliderFromBox(int32_t sliderId, const C_EditBox& box) {
  SetSliderFromValue(Find<C_Slider>(kRules, sliderId), box.GetInteger(), box.GetMinInteger(), box.GetMaxInteger());
}

// The caller picks what a missing box means: 0, or the value already held so that the setting
// stays unchanged.
int32_t BoxValue(int32_t boxId, int32_t missing) {
  const auto* box = Find<C_EditBox>(kRules, boxId);
  return box != nullptr ? box->GetInteger() : missing;
}

// Limits a number to what a byte can hold: 300 becomes 255, where a bare cast would wrap it to 44.
uint8_t Count(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The operands are widened to int by the bit operators, hence the cast back to 16 bits. The other
// bits stay as they were.
void SetFlagBit(uint16_t& flags, uint16_t bit, bool on) {
  flags = static_cast<uint16_t>(on ? flags | bit : flags & ~bit);
}

// A toggle that isn't found reads as off, so its rule is cleared rather than kept.
bool ToggleOn(int32_t id) {
  const C_Base* toggle = Control(kRules, id);
  return toggle != nullptr && toggle->GetState() != 0;
}

void ShowToggle(int32_t id, bool on) {
  if (C_Base* toggle = Control(kRules, id)) {
    toggle->SetState(on ? 1 : 0);
    toggle->Refresh();
  }
}

// Replaces the number in the score box with a text from the string table, or with an empty text if
// the table or the entry is missing.
void ShowScoreText(C_EditBox& box) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(kOverHundredText) : nullptr;
  box.SetText(text != nullptr ? text : "");
}

// The games tree's item of the local session's game gets the state.
void SelectGameInTree(C_TreeList* tree, int16_t state) {
  // The item is looked up by the session's current game, so this must run while the session is
  // still in that game; in the player pool it does nothing.
  VuGameEntity* game = LocalGame();
  if (tree == nullptr || !Online() || game == nullptr || InPlayerPool()) return;
  if (C_TreeList::Item* item = FindTreeItemById(game->Id(), nullptr, tree); item != nullptr && item->control != nullptr) {
    item->control->SetState(state);
    item->control->Refresh();
  }
}

// ---- Hook-up ----

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};
// One table serves every window: HookupDogfightWindow tries each id in the window at hand and
// skips those it doesn't find. Controls that share an id in different windows therefore get the
// same callback.
constexpr Hook kHooks[] = {
    {10054, DogfightClockCB},        {10055, DogfightClockCB},       {kTypeList, GameTypeListCB},
    {20138, SettingsSliderCB},       {20139, SettingsSliderCB},      {20140, SettingsSliderCB},
    {20141, SettingsSliderCB},       {20142, SettingsSliderCB},      {20143, SettingsSliderCB},
    {20145, WeatherSliderCB},        {20149, WeatherSliderCB},       {20151, WeatherSliderCB},
    {kToggleA, SettingsToggleCB},    {kToggleB, SettingsToggleCB},   {kLocator, MapLocatorCB},
    {21930, CreateOrJoinDogfightCB}, {kJoinButton, CreateOrJoinDogfightCB}, {2000000, CommitDogfightCB},
    {2000001, CommitDogfightCB},     {21891, CancelDogfightCB},      {kGamesTree, GamesTreeCB},
    {21889, OpenSaveDogfightWindowCB}, {20321, OpenSaveDogfightWindowCB}, {21091, OpenSavePlaneListWindowCB},
    {21931, DeleteDogfightFileCB},   {21922, AddAircraftCB},         {21921, CloseWindowGroupCB},
    {80001, CloseWindowGroupCB},     {80004, CloseWindowGroupCB},    {50003, LogbookCB},
    {2501, ShowControlGroupCB},      {10047, OpenTapeViewer},
    {kGamesTab, ShowGamesTabCB},     {kSavedTab, ShowSavedGamesTabCB},
};
// The first of these is the one FinishDogfightJoin presses for a player who has just come in.
constexpr int32_t kTeamButtons[] = {21231, 21232, 21233, 21234, 21235, 21236, 21237, 21238};
constexpr int32_t kTeamTabs[] = {21875, 21876, 21877, 21878, 21881};
constexpr int32_t kRemoveButtons[] = {21884, 21885, 21886, 21887, 21888};
constexpr int32_t kRosterTrees[] = {21800, 21801, 21802, 21803, 21804};

// Gives one callback to a run of controls; ids the window doesn't have are passed over.
void HookAll(C_Window& window, const int32_t* ids, size_t count, C_CallbackFunction callback) {
  for (size_t i = 0; i < count; ++i) {
    if (C_Base* control = window.FindControl(ids[i])) control->SetCallback(callback);
  }
}

// The menu bar's timer: every kBlinkTicks ticks the chat button's blink.
void BlinkTimerCB(int32_t, int16_t event, C_Base* control) {
  if (control == nullptr) return;
  // The countdown has to run first, because the ready state tested next is read after it.
  CountdownTimerCallback(control);
  if (control->GetReady() != 0 && Online()) BlinkChatButton(0, event, control);
}

void AddBlinkTimer() {
  C_Window* bar = Window(kMenuBar);
  if (bar == nullptr) return;
  // The timer is an invisible custom control on the menu bar. It is handed over to the window by
  // AddControl; if that refuses it, it still belongs to this function and is deleted here.
  auto* timer = new C_Custom();
  timer->Setup(C_DONT_CARE, C_TYPE_TIMER);
  timer->SetUserNumber(4, kBlinkTicks);
  timer->SetUserNumber(5, kBlinkTicks);
  timer->SetTimerCallback(BlinkTimerCB);
  if (!bar->AddControl(timer)) delete timer;
}

void CopyTeamNames() {
  if (gStringTable == nullptr) return;
  // Teams count from 1 while the text ids count from 0, so entry 0 of the names is left alone.
  // snprintf cuts a name that is too long and still ends it with a zero.
  for (int team = 1; team <= 4; ++team) {
    const char* name = gStringTable->GetString(kTeamNameTexts[team - 1]);
    std::snprintf(DefaultTeamNames[team], sizeof DefaultTeamNames[team], "%s", name != nullptr ? name : "");
  }
}

// ---- The settings, control by control ----

void ReadRulesWindow(DogfightSettings& s) {
  // Fills the copy from the rules window. An item that is neither match play nor team game counts
  // as furball; if the list itself is missing, the type already held is kept.
  if (const auto* list = Find<C_ListBox>(kRules, kTypeList)) {
    const int32_t item = list->GetValue();
    s.gameType = item == kMatchPlayItem  ? DogfightGameType::matchPlay
                 : item == kTeamGameItem ? DogfightGameType::teamFurball
                                         : DogfightGameType::furball;
  }
  // The box holds nautical miles and the setting feet: 10 becomes about 60762.1. ShowRulesWindow
  // converts back with kMilesPerFoot.
  s.startRange = static_cast<float>(BoxValue(20118, 0) * kFeetPerMile);
  // The altitude is stored negated, as height above ground is negative on a z axis that points
  // down: 5000 in the box is held as -5000.
  s.startAltitude = static_cast<float>(-BoxValue(20122, 0));
  SetFlagBit(s.rulesFlags, DogfightRules::creationFlag, ToggleOn(kToggleA));
  SetFlagBit(s.rulesFlags, DogfightRules::extraStore, ToggleOn(kToggleB));
  // The counts pass their present value as the fallback, so a missing box leaves them unchanged,
  // apart from the byte limit.
  s.pointsToWin = Count(BoxValue(kScoreBox, s.pointsToWin));
  s.radarMissiles = Count(BoxValue(20102, s.radarMissiles));
  s.heatMissiles = Count(BoxValue(20106, s.heatMissiles));
  s.thirdMissiles = Count(BoxValue(20110, s.thirdMissiles));
  s.weatherValue = 0;
  // A maximum of 0 would divide by zero below, so weather1 is then left as it was.
  if (const auto* box = Find<C_EditBox>(kRules, kWeatherRangeBox); box != nullptr && box->GetMaxInteger() > 0) {
    const double maximum = box->GetMaxInteger();
    // The scale runs backwards: a box at its maximum gives 8000, the nearest haze, and a box at 0
    // gives 223038.65625. At 50 of 100 the result is 0.5 * 215038.65625 + 8000, about 115519.3.
    s.weather1 = static_cast<float>((maximum - box->GetInteger()) / maximum * kHazeSpan + kNearestHaze);
  }
  s.weather2 = static_cast<float>(BoxValue(kWeatherAltitudeBox, static_cast<int32_t>(s.weather2)));
  s.weather3 = static_cast<float>(BoxValue(kWeatherPercentBox, static_cast<int32_t>(s.weather3)));
}

void ReadMapPosition(DogfightSettings& s) {
  // The position is stored as fractions of the map area, not pixels, so it doesn't depend on the
  // size of the locator's range.
  if (const auto* locator = Find<C_Locator>(kMap, kLocator)) {
    s.mapXFraction = LocatorToRatioX(*locator);
    s.mapYFraction = LocatorToRatioY(*locator);
  }
}

void ReadStartTime(DogfightSettings& s) {
  // The clock counts seconds and the setting milliseconds: noon is 43200 on the clock and 43200000
  // in the settings.
  if (const auto* clock = Find<C_Clock>(kClockWindow, kClock)) s.startTime = static_cast<uint32_t>(clock->GetTime()) * 1000u;
}

// Sets the box first, then the thumb of whichever slider is paired with it in either table. The
// order matters because the thumb is computed from what the box now holds.
void ShowBoxWithSlider(int32_t boxId, int32_t value) {
  auto* box = Find<C_EditBox>(kRules, boxId);
  if (box == nullptr) return;
  box->SetInteger(value);
  for (const SliderBox& pair : kSettingsSliders) {
    if (pair.box == boxId) SetSliderFromBox(pair.slider, *box);
  }
  for (const SliderBox& pair : kWeatherSliders) {
    if (pair.box == boxId) SetSliderFromBox(pair.slider, *box);
  }
  box->Refresh();
}

void ShowRulesWindow(const DogfightSettings& s) {
  ShowBoxWithSlider(20102, s.radarMissiles);
  ShowBoxWithSlider(20106, s.heatMissiles);
  ShowBoxWithSlider(20110, s.thirdMissiles);
  // Rounding takes up the small mismatch between the two conversion factors: 60762.1 feet times
  // 0.0001646 is 10.0014, shown as 10.
  ShowBoxWithSlider(20118, static_cast<int32_t>(std::lround(s.startRange * kMilesPerFoot)));
  ShowBoxWithSlider(20122, static_cast<int32_t>(std::lround(-s.startAltitude)));
  ShowBoxWithSlider(kScoreBox, s.pointsToWin);
  // Zero points to win means no limit, so the word goes over the number that was just set. This
  // must come after ShowBoxWithSlider, which would write the 0 back.
  if (auto* box = Find<C_EditBox>(kRules, kScoreBox); box != nullptr && s.pointsToWin == 0) {
    box->SetText("Unlimited");
    box->Refresh();
  }
  if (auto* list = Find<C_ListBox>(kRules, kTypeList)) {
    list->SetValue(s.gameType == DogfightGameType::matchPlay    ? kMatchPlayItem
                   : s.gameType == DogfightGameType::teamFurball ? kTeamGameItem
                                                                 : kFreeForAllItem);
    list->Refresh();
  }
  ShowToggle(kToggleA, (s.rulesFlags & DogfightRules::creationFlag) != 0);
  ShowToggle(kToggleB, (s.rulesFlags & DogfightRules::extraStore) != 0);
  ShowBoxWithSlider(kWeatherAltitudeBox, static_cast<int32_t>(std::lround(s.weather2)));
  ShowBoxWithSlider(kWeatherPercentBox, static_cast<int32_t>(std::lround(s.weather3)));
  // Undoes the formula in ReadRulesWindow: 8000 gives the box's maximum, and about 115519.3 with a
  // maximum of 100 gives 50.
  if (const auto* box = Find<C_EditBox>(kRules, kWeatherRangeBox)) {
    const double maximum = box->GetMaxInteger();
    ShowBoxWithSlider(kWeatherRangeBox, static_cast<int32_t>(std::lround(maximum - maximum * (s.weather1 - kNearestHaze) / kHazeSpan)));
  }
}

void ShowMapPosition(const DogfightSettings& s) {
  // The window is kept as well as the locator, because after the move the whole map window is
  // redrawn rather than the locator alone.
  C_Window* map = Window(kMap);
  auto* locator = map != nullptr ? dynamic_cast<C_Locator*>(map->FindControl(kLocator)) : nullptr;
  if (locator == nullptr) return;
  locator->SetXY(RatioToLocatorX(*locator, s.mapXFraction), RatioToLocatorY(*locator, s.mapYFraction));
  map->RefreshWindow();
}

// Splits milliseconds into the clock's three fields: 45296000 becomes 12, 34 and 56. Only minutes
// and seconds wrap at 60; the hours are not reduced to a single day.
void ShowStartTime(int32_t window, uint32_t startTime) {
  auto* clock = Find<C_Clock>(window, kClock);
  if (clock == nullptr) return;
  const struct {
    int32_t field, value;
  } kFields[] = {{C_Clock::kHours, static_cast<int32_t>(startTime / 3600000)},
                 {C_Clock::kMinutes, static_cast<int32_t>(startTime / 60000 % 60)},
                 {C_Clock::kSeconds, static_cast<int32_t>(startTime / 1000 % 60)}};
  for (const auto& f : kFields) {
    if (C_EditBox* box = clock->GetField(f.field)) box->SetInteger(f.value);
  }
  clock->Refresh();
}

// Match play counts as a team game wherever this is used, since it is not furball.
bool FreeForAll() { return TheDogfight.Settings().gameType == DogfightGameType::furball; }

// Freshly loaded windows: the first time, the values they show become the settings; the thumbs
// then sit where the values lie.
void TakeShownSettings() {
  if (gMainHandler == nullptr) return;
  // The stored settings are redrawn below in both cases, so a reload of the windows can't leave
  // the script's values on show.
  if (!gSettingsTaken) ReadDogfightSettings();
  gSettingsTaken = true;
  ShowDogfightSettings();
}

void SettingsAccess(C_Base* control, bool host) {
  if (control == nullptr) return;
  Enable(control, host);
  control->Refresh();
}

}  // namespace

// ---- Loading ----

void LoadDogfightScreen() {
  const std::string current = NewGameDogfightPath();
  // The settings file is chosen at each call, also when the windows are already loaded.
  TheDogfight.SetSettingsFile(current);
  if (gScreenLoaded[kDogfightLoaded] == 0 && gMainParser != nullptr) {
    gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "df_res.lst" : "df_art.lst");
    gMainParser->LoadSoundList("df_snd.lst");
    if (gSounds == nullptr) gSounds = gMainParser->ParseGroupList("art\\dgft\\play\\uiddf.scf");
    if (gMainParser->LoadWindowList("df_scf.lst") != 0) {
      // Each window of the list gets its callbacks before TakeShownSettings runs. Hooking also
      // sets the window's clock to noon, so the first settings read start at noon.
      for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
        HookupDogfightWindow(id);
      }
    }
    AddBlinkTimer();
    // Marks the windows as loaded, so later calls skip this block until FreeDogfightScreenData
    // resets the count.
    ++gScreenLoaded[kDogfightLoaded];
    TakeShownSettings();
  }
  CopyTeamNames();
  ShowDogfightResults();
}

// Puts the screen back to its unloaded state. With gSettingsTaken cleared, the next load takes the
// settings from the windows again instead of keeping those held.
void FreeDogfightScreenData() {
  FreeRosterData();
  gScreenLoaded[kDogfightLoaded] = 0;
  gPressedButton = nullptr;
  gCommitted = false;
  gSettingsTaken = false;
}

bool DogfightCommitted() { return gCommitted; }

void PlayDogfightVoiceLine(int32_t line) {
  if (gSounds == nullptr || gSoundList == nullptr) return;
  // Pick chooses a sound for the line; 0 means there is none to play.
  if (const int32_t sound = gSounds->Pick(line); sound != 0) gSoundList->PlaySound(gSoundList->GetSound(sound));
}

// Ends by pressing the saved games tab in code, so the screen opens with that tab's cluster shown.
void OpenDogfightScreen() {
  UpdateOnlineControls();
  if (Online()) RefreshCommsLists();
  FillDogfightFileTree();
  if (C_Base* tab = Control(kFilesWindow, kSavedTab)) ShowSavedGamesTabCB(kSavedTab, kRelease, tab);
}

// Must be called once for each loaded window. It can be run again on the same window, though the
// clock then goes back to noon.
void HookupDogfightWindow(int32_t windowId) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  if (auto* clock = dynamic_cast<C_Clock*>(window->FindControl(kClock))) clock->SetTime(kNoon);
  for (const Hook& hook : kHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  const MenuScreenHooks& main = GetMenuScreenHooks();
  // These callbacks come from the main menu's hooks at run time, so they can't sit in the constant
  // table above.
  const Hook mainScreenHooks[] = {{10052, main.tacticalReferenceButton}, {kCommsButton, main.commsButton},
                                  {70003, main.setupButton}, {kChatButton, main.chatWindowButton}};
  for (const Hook& hook : mainScreenHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  HookAll(*window, kTeamButtons, std::size(kTeamButtons), DogfightTeamButtonCB);
  HookAll(*window, kTeamTabs, std::size(kTeamTabs), TeamTabCB);
  HookAll(*window, kRemoveButtons, std::size(kRemoveButtons), RemovePilotButtonCB);
  HookAll(*window, kRosterTrees, std::size(kRosterTrees), RosterTreeCB);
  for (const int32_t tab : {kSavedTab, kGamesTab}) {
    if (C_Base* control = window->FindControl(tab)) control->SetFlagBitOff(C_BIT_ENABLED);
  }
}

void ShowDogfightResults() {
  // Does nothing unless the dogfight group is the current one, so results don't open over another
  // screen.
  if (gCurrentWindowGroup != kDogfightGroup || gMainHandler == nullptr) return;
  C_Window* window = Window(kResults);
  if (window != nullptr) {
    // The events and the score board are built anew each time; without this the previous rows
    // would stay and pile up. ScanClientAreas then takes the new contents into account before the
    // redraw.
    DeleteDynamicControls(window);
    const EvaluationRecords records = MissionEvaluationRecords();
    ShowMissionEvents(window, 1, records);
    ShowDogfightScoreBoard(records);
    window->ScanClientAreas();
    window->RefreshWindow();
    gMainHandler->ShowGroup(window->GetGroup());
  }
  ShowDogfightSettings();
  gMainHandler->ShowGroup(kResultsGroup);
}

// ---- Settings ----

void ReadDogfightSettings() {
  // Moves what the controls show into the shared settings. It changes nothing while a network
  // dogfight is under way, so callers that haven't tested the lock can't alter a running game.
  if (gMainHandler == nullptr || Locked()) return;
  {
    // Held over the whole read, so the handler's windows stay put while values are collected from
    // several of them.
    const C_HandlerLock lock(gMainHandler);
    // The windows are read into a copy: the settings lock is taken only for the change itself.
    DogfightSettings s = TheDogfight.Settings();
    ReadRulesWindow(s);
    ReadMapPosition(s);
    ReadStartTime(s);
    TheDogfight.EditSettings([&](DogfightSettings& shared) {
      // The copy's status may be out of date by now, so the shared one is saved before the whole
      // structure is overwritten and then put back.
      const int32_t status = shared.playersStatus;
      shared = s;
      // The sim loop keeps the players' status.
      shared.playersStatus = status;
    });
    UpdateDogfightTypeDisplay();
    // With no campaign loaded there is no game to change, so the settings are just stored.
    // Otherwise they are applied here first and then sent.
    if (TheCampaign.HasFlags(CampFlag::loaded)) {
      TheDogfight.ApplySettings();
      TheDogfight.SendSettings(nullptr);
    }
    UpdateMenusForGameType();
  }
}

// The reverse of ReadDogfightSettings: it writes the stored values to the controls and changes no
// setting. The roster trees are rebuilt only with a campaign loaded.
void ShowDogfightSettings() {
  const C_HandlerLock lock(gMainHandler);
  MarkPlayerAllowedPlanes(Find<C_ListBox>(kAddAircraft, kAircraftList));
  UpdateSettingsAccess();
  const DogfightSettings s = TheDogfight.Settings();
  ShowRulesWindow(s);
  ShowMapPosition(s);
  ShowStartTime(kClockWindow, s.startTime);
  UpdateDogfightTypeDisplay();
  if (TheCampaign.HasFlags(CampFlag::loaded)) RebuildRosterTrees();
  UpdateMenusForGameType();
}

// A smaller version of ShowDogfightSettings for a different clock window; the rules window and the
// roster are left alone.
void ShowLoadedDogfightSettings() {
  const C_HandlerLock lock(gMainHandler);
  const DogfightSettings s = TheDogfight.Settings();
  ShowStartTime(20006, s.startTime);
  ShowMapPosition(s);
  UpdateDogfightTypeDisplay();
}

void UpdateDogfightTypeDisplay() {
  const int32_t type = TheDogfight.Settings().gameType;
  if (C_Base* display = Control(kTypeDisplayWindow, kTypeDisplay)) {
    // The display has one picture for each state: 0 for furball, 1 for team furball, 2 for match
    // play.
    const int16_t state = type == DogfightGameType::teamFurball ? 1 : type == DogfightGameType::matchPlay ? 2 : 0;
    display->SetState(state);
    display->Refresh();
  }
  C_Window* roster = Window(kRosterWindow);
  if (roster == nullptr) return;
  const bool teams = !FreeForAll();
  // Cluster 100 belongs to the team layout and 200 to the free-for-all one. One is hidden before
  // the other is shown, as both share the roster window.
  roster->HideCluster(teams ? 200 : 100);
  roster->ShowCluster(teams ? 100 : 200);
  const uint32_t on = C_BIT_ENABLED;
  // Client areas 0 to 3 serve the four teams and area 4 the single free-for-all list, so one set
  // is switched on while the other is off.
  for (int area = 0; area < 4; ++area) roster->SetClientFlags(area, teams ? on : 0u);
  roster->SetClientFlags(4, teams ? 0u : on);
  roster->RefreshWindow();
}

void UpdateMenusForGameType() {
  if (gPopupMgr == nullptr) return;
  const bool teams = !FreeForAll();
  // Takes a null menu, so menus that aren't loaded need no test at each call.
  auto set = [](C_PopupMenu* menu, int32_t item, bool on) {
    if (menu == nullptr) return;
    if (on) {
      menu->SetItemFlagBitOn(item, C_BIT_ENABLED);
    } else {
      menu->SetItemFlagBitOff(item, C_BIT_ENABLED);
    }
  };
  C_PopupMenu* planes = gPopupMgr->FindMenu(kPlaneMenu);
  set(planes, 21262, teams);
  set(planes, 21195, teams);
  set(planes, 21850, !teams);
  // These two menus carry the same team items, which make sense only when the game has teams.
  for (const int32_t id : {21260, 21261}) {
    C_PopupMenu* menu = gPopupMgr->FindMenu(id);
    for (const int32_t item : {21093, 21195, 21241}) set(menu, item, teams);
  }
}

void UpdateSettingsAccess() {
  if (gPopupMgr != nullptr) MarkPlaneMenuItems(gPopupMgr->FindMenu(kPlaneMenu));
  // Offline there is no host to defer to, so the controls keep the access and callbacks they have.
  if (!Online()) return;
  const bool host = Hosting();
  SettingsAccess(Control(kMap, kLocator), host);
  for (const int32_t id : {20138, 20139, 20140, 20141, 20142, 20143, 20145, 20149}) SettingsAccess(Control(kRules, id), host);
  SettingsAccess(Control(kRules, kTypeList), host);
  for (const int32_t id : {kToggleA, kToggleB}) {
    // A toggle has already flipped when its callback runs. A guest's toggle therefore gets a
    // callback that flips it back, where the host's stores the change.
    if (C_Base* toggle = Control(kRules, id)) toggle->SetCallback(host ? SettingsToggleCB : RevertToggleCB);
  }
  if (C_Base* list = Control(kRules, kTypeList)) list->SetCallback(GameTypeListCB);
}

bool DogfightRefusedWhileLocked() { return RefusedWhileLocked(); }

void SettingsLockedMessage() { UIMessageWindowById(kLockedTitle, kLockedText, nullptr, CloseWindowGroupCB); }

// ---- The map position ----

// Both ways are measured from the map area's edges, so a point shown and read back stays where
// it was.
float LocatorToRatioX(const C_Locator& l) {
  // Uses the middle of the locator, not its left edge. With a range of 0..200, a width of 10 and x
  // at 45, the result is (45 + 5) / 200 = 0.25. An empty range would divide by zero, so it gives
  // the centre, 0.5.
  const int32_t span = l.GetRangeRight() - l.GetRangeLeft();
  return span != 0 ? static_cast<float>(l.GetX() + l.GetW() / 2 - l.GetRangeLeft()) / static_cast<float>(span) : 0.5f;
}

float LocatorToRatioY(const C_Locator& l) {
  // The fraction grows upwards while screen y grows downwards, so it is measured from the bottom.
  // With a range of 0..200, a height of 10 and y at 45, it is (200 - 45 - 5) / 200 = 0.75.
  const int32_t span = l.GetRangeBottom() - l.GetRangeTop();
  return span != 0 ? static_cast<float>(l.GetRangeBottom() - l.GetY() - l.GetH() / 2) / static_cast<float>(span) : 0.5f;
}

int32_t RatioToLocatorX(const C_Locator& l, float ratio) {
  // Goes back from the middle to the left edge: 0.25 of 200 is 50, less half of the width 10,
  // gives 45 again.
  return l.GetRangeLeft() + static_cast<int32_t>(std::lround(ratio * (l.GetRangeRight() - l.GetRangeLeft()))) - l.GetW() / 2;
}

int32_t RatioToLocatorY(const C_Locator& l, float ratio) {
  // 1 - ratio turns the fraction back into a distance from the top: 0.75 gives 0.25 * 200 = 50,
  // less half of the height 10, is 45.
  return l.GetRangeTop() + static_cast<int32_t>(std::lround((1.0f - ratio) * (l.GetRangeBottom() - l.GetRangeTop()))) -
         l.GetH() / 2;
}

// ---- Callbacks of the settings ----

void DogfightClockCB(int32_t id, int16_t event, C_Base* control) {
  // Held events count too, so the time goes on changing while an arrow is kept down.
  if (event != kRelease && event != C_TYPE_LMOUSEHELD) return;
  if (RefusedWhileLocked()) return;
  // The arrow has to move the clock before the settings are read, or the old time would be stored.
  ClockArrowCB(id, event, control);
  ReadDogfightSettings();
}

void GameTypeListCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_SELECT) return;
  if (RefusedWhileLocked()) return;
  ReadDogfightSettings();
  // The game type can change whether the dogfight is able to start, so the commit buttons are
  // checked again.
  UpdateCommitButtons();
}

void SettingsSliderCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_MOUSEMOVE) return;
  if (RefusedWhileLocked()) return;
  auto* slider = dynamic_cast<C_Slider*>(control);
  const SliderBox* pair = std::find_if(std::begin(kSettingsSliders), std::end(kSettingsSliders),
                                       [&](const SliderBox& s) { return s.slider == id; });
  C_Window* window = slider != nullptr ? slider->GetParent() : nullptr;
  auto* box = pair != std::end(kSettingsSliders) && window != nullptr ? dynamic_cast<C_EditBox*>(window->FindControl(pair->box))
                                                                      : nullptr;
  const int32_t range = slider != nullptr ? slider->GetSliderMax() - slider->GetSliderMin() : 0;
  // Without a usable pair the box can't follow the slider, but the controls are still read. The
  // range test also prevents a division by zero.
  if (box == nullptr || range <= 0) {
    ReadDogfightSettings();
    return;
  }
  const int32_t low = box->GetMinInteger(), high = box->GetMaxInteger();
  // Scales the thumb's position to the box's limits. With a slider range of 100 and limits 0..10,
  // position 45 gives 4 + 1 = 5. Step 2 then rounds that down to 4, while step 1 takes the added 1
  // off again and also gives 4.
  int32_t v = low + SliderPos(*slider) * (high - low) / range + 1;
  if (pair->step == 1) {
    v -= 1;
  } else {
    v -= v % pair->step;
  }
  // Many mouse moves fall on the same value; stopping here avoids storing and sending unchanged
  // settings each time.
  if (v == box->GetInteger()) return;
  // The start range doesn't go below 5 by slider, even though rounding to steps of 5 can yield 0.
  if (id == kRangeSlider && v < 5) v = 5;
  box->SetInteger(v);
  // Moves the thumb to where the rounded value lies, so that slider and box agree.
  SetSliderFromValue(slider, box->GetInteger(), low, high);
  if (id == kScoreSlider) {
    if (v > 100) ShowScoreText(*box);
    if (v < 1) box->SetInteger(1);
  }
  box->Refresh();
  ReadDogfightSettings();
}

void WeatherSliderCB(int32_t id, int16_t, C_Base* control) {
  auto* slider = dynamic_cast<C_Slider*>(control);
  const SliderBox* pair = std::find_if(std::begin(kWeatherSliders), std::end(kWeatherSliders),
                                       [&](const SliderBox& s) { return s.slider == id; });
  C_Window* window = slider != nullptr ? slider->GetParent() : nullptr;
  auto* box = pair != std::end(kWeatherSliders) && window != nullptr ? dynamic_cast<C_EditBox*>(window->FindControl(pair->box))
                                                                     : nullptr;
  const int32_t range = slider != nullptr ? slider->GetSliderMax() - slider->GetSliderMin() : 0;
  if (box == nullptr || range <= 0) return;
  const int32_t low = box->GetMinInteger(), high = box->GetMaxInteger();
  // The same scaling as for the settings sliders, without the rounding: with a range of 100 and
  // limits 0..9, position 51 gives 4 + 1 = 5, the value SetSliderFromValue puts there. The thumb
  // isn't moved afterwards.
  const int32_t v = low + SliderPos(*slider) * (high - low) / range + 1;
  if (v == box->GetInteger()) return;
  box->SetInteger(v);
  box->Refresh();
  ReadDogfightSettings();
}

void SettingsToggleCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  if (RefusedWhileLocked()) return;
  ReadDogfightSettings();
}

// Undoes a guest's click: the toggle has just changed its own state, so changing it once more
// shows the host's value again.
void RevertToggleCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  control->SetState(control->GetState() != 0 ? 0 : 1);
  control->Refresh();
}

void MapLocatorCB(int32_t, int16_t event, C_Base*) {
  // Waits for the drop, so a drag in progress doesn't store and send every point it passes.
  if (event != C_TYPE_DROP) return;
  if (RefusedWhileLocked()) return;
  ReadDogfightSettings();
}

// ---- Create, join, commit, leave ----

void CreateOrJoinDogfightCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || gCommsMgr == nullptr) return;
  // Remembered for FinishDogfightJoin, which runs later, when the game has been entered.
  gPressedButton = control;
  if (C_Base* comms = Control(kMenuBar, kCommsButton)) Enable(comms, Online());
  // A target chosen in the games tree turns the same button from create into join.
  if (gCommsMgr->GetTargetGame() != nullptr) {
    platform::DebugOutputF("Joining Dogfight game. \n");
    JoinTargetDogfightGame();
    return;
  }
  platform::DebugOutputF("Create new Dogfight game. \n");
  if (!Online()) {
    // Offline there are no comms rules to agree on, so the game starts at once; online the rules
    // window calls CreateDogfightGame, or the clearing callback if the player backs out.
    CreateDogfightGame(0, kRelease, nullptr);
  } else {
    OpenRulesWindow(CreateDogfightGame, ClearDogfightRegenerationCB);
  }
}

// A join needs a connection: offline the connect window is opened and the join itself is dropped,
// so the player has to press the button again.
void JoinTargetDogfightGame() {
  if (!Online()) {
    if (C_Window* connect = Window(kConnectWindow); connect != nullptr && gMainHandler != nullptr) {
      gMainHandler->ShowGroup(connect->GetGroup());
    }
    return;
  }
  if (gCommsMgr != nullptr && gCommsMgr->GetTargetGame() != nullptr && Window(kRulesWindow) != nullptr) {
    OpenRulesWindow(JoinDogfightGame, ClearDogfightRegenerationCB);
  }
}

// Resets the skill and aircraft lists of the add-aircraft window before the start, so a new game
// doesn't begin with the last game's choices.
void CreateDogfightGame(int32_t, int16_t, C_Base*) {
  if (auto* skill = Find<C_ListBox>(kAddAircraft, kSkillList)) {
    skill->SetValue(3);
    skill->Refresh();
  }
  if (auto* planes = Find<C_ListBox>(kAddAircraft, kAircraftList)) {
    planes->SetValue(kDefaultPlane);
    planes->Refresh();
  }
  Program().gameName = "Instant";
  // The 1 marks a new game; JoinDogfightGame passes 0 for an existing one.
  BeginCampaignStart(1, GameType::dogfight);
}

void JoinDogfightGame(int32_t, int16_t, C_Base*) {
  platform::DebugOutputF("Joining Dogfight game.\n");
  // Opened before the start begins, so the dialog is already up while the join runs;
  // FinishDogfightJoin hides its window.
  UpdateJoinProgressDialog(0, 0);
  BeginCampaignStart(0, GameType::dogfight);
}

void ClearDogfightRegenerationCB(int32_t, int16_t, C_Base*) { TheDogfight.ClearRegenerationList(); }

// Switches from the menu to the dogfight once the game is entered. The window's group is hidden
// and the button's own group shown, so the button's group id decides what opens.
void FinishDogfightJoin() {
  C_Base* button = gPressedButton;
  C_Window* window = button != nullptr ? button->GetParent() : nullptr;
  if (window == nullptr || gMainHandler == nullptr) return;
  C_WindowLock lock(window);
  gMainHandler->HideGroup(kMainMenuGroup);
  gMainHandler->HideGroup(window->GetGroup());
  gMainHandler->ShowGroup(button->GetGroup());
  if (C_Window* progress = Window(kStatusWindow)) gMainHandler->HideWindow(progress);
  // Cleared so that a second call finds no button and returns without switching windows again.
  gPressedButton = nullptr;
  SelectGameInTree(Find<C_TreeList>(kGamesWindow, kGamesTree), 2);
  // Presses the first team button on the player's behalf, so that a team is picked from the start.
  DogfightTeamButtonCB(kTeamButtons[0], kRelease, Control(kRosterWindow, kTeamButtons[0]));
  UpdateSettingsAccess();
}

void CommitDogfightCB(int32_t, int16_t event, C_Base*) {
  VortanSessionEntity* session = LocalSession();
  auto* flight = session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
  // Without a flight there is nothing to commit, and the press is ignored before the committed
  // flag is set.
  if (event != kRelease || flight == nullptr) return;
  gCommitted = true;
  // A flight left broken or dead from an earlier round is reset first, so that it is committed fit
  // to fly.
  flight->SetBrokenQuiet(false);
  flight->SetDead(false);
  CommitPlayerFlight(flight);
  {
    // A temporary edit box stands in for the chat line, because SendChatCB takes its text from a
    // control. It is gone at the end of the block, so its address must not be kept.
    C_EditBox line;
    line.Setup(C_DONT_CARE, C_TYPE_TEXT);
    line.SetText(kCommitChat);
    SendChatCB(C_DONT_CARE, C_EditBox::kTyped, &line);
  }
  if (Online()) {
    // Online, the player's options are brought into line with the game's rules before the flight,
    // and saved under the callsign.
    gPlayerOptions.ComplyWithRules(gCurrentRules);
    gPlayerOptions.SaveOptions(LogBook.Callsign);
  }
}

// Takes the session out of the game and clears what the screen holds about it. It serves both the
// cancel button and the end-game message.
void LeaveDogfightGame() {
  gCommitted = false;
  EndCampaign();
  if (Online()) {
    if (!InPlayerPool()) {
      // The tree item must be reset before the session joins the pool, since SelectGameInTree
      // finds it through the session's current game.
      SelectGameInTree(Find<C_TreeList>(kGamesWindow, kGamesTree), 0);
      if (vuLocalSessionEntity != nullptr) vuLocalSessionEntity->JoinGame(vuPlayerpoolGroup);
    }
    gCommsMgr->SetTargetGame(nullptr);
  }
  PruneRosterTrees(NewRosterPass());
  ClearRosterTrees();
  ClearTeamButtons();
  if (VortanSessionEntity* session = LocalSession()) {
    session->SetPlayerFlight(nullptr);
    session->SetPlayerSquadron(nullptr);
    // 255 stands for no pilot slot. UpdateCommitButtons tests for it, so the buttons go dead when
    // it is called at the end.
    session->SetCountry(255);
    session->SetPilotSlot(255);
  }
  if (gMainHandler != nullptr) platform::SendMessage(gMainHandler->GetAppWindow(), GameFlow::kEndGame);
  UpdateCommitButtons();
}

void CancelDogfightCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  LeaveDogfightGame();
  UpdateCommsControls();
  // Tested after leaving the game, so it reflects the state the player is now in.
  if (Online() && !Hosting()) {
    if (C_Base* tab = Control(kFilesWindow, kGamesTab)) ShowGamesTabCB(kGamesTab, kRelease, tab);
  }
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (window == nullptr || gMainHandler == nullptr) return;
  C_WindowLock lock(window);
  gMainHandler->HideGroup(control->GetGroup());
  gMainHandler->ShowGroup(kMainMenuGroup);
  gMainHandler->ShowGroup(gCurrentWindowGroup);
}

// The tab carries its layout in its user numbers: 0 is the cluster to show, 1 the one to hide. A
// tab added to this row needs both set.
void ShowGamesTabCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr || gMainHandler == nullptr) return;
  if (!Online()) gMainHandler->ShowGroup(6001);
  if (C_Window* window = control->GetParent()) {
    window->HideCluster(control->GetUserNumber(1));
    window->ShowCluster(control->GetUserNumber(0));
  }
}

void GamesTreeCB(int32_t, int16_t event, C_Base*) {
  auto* tree = Find<C_TreeList>(kGamesWindow, kGamesTree);
  // The target can be changed only from the player pool; a player already in a game must leave it
  // first.
  if (event != kRelease || tree == nullptr || !InPlayerPool() || gCommsMgr == nullptr) return;
  C_TreeList::Item* item = tree->GetLastItem();
  if (item == nullptr || item->control == nullptr || item->control->GetType() != C_TYPE_MENU) return;
  C_Base* join = Control(kGamesWindow, kJoinButton);
  // A click on the chosen game drops the choice, along with its roster and the join button.
  if (item->control->GetState() != 0) {
    item->control->SetState(0);
    gCommsMgr->SetTargetGame(nullptr);
    ClearRosterTrees();
    if (join != nullptr) {
      Enable(join, false);
      SetShown(join, false);
    }
  } else {
    // All items are reset before this one is set, so at most one game is marked.
    tree->SetAllControlStates(0, tree->GetRoot());
    item->control->SetState(1);
    const auto* id = static_cast<const VU_ID*>(item->control->GetUserPtr(6));
    // The tree holds an id, not the game, and the game may have gone since the list was filled.
    // The lookup then gives null, the target becomes null, and the join button isn't enabled.
    auto* game = id != nullptr && vuDatabase != nullptr ? dynamic_cast<VuGameEntity*>(vuDatabase->Find(*id)) : nullptr;
    gCommsMgr->SetTargetGame(game);
    if (game != nullptr && join != nullptr) {
      Enable(join, true);
      SetShown(join, true);
    }
  }
  if (C_Window* games = Window(kGamesWindow)) games->RefreshWindow();
}

void UpdateCommitButtons() {
  C_Window* window = Window(kCommitWindow);
  if (window == nullptr) return;
  bool ready = false;
  VortanSessionEntity* session = LocalSession();
  VuGameEntity* game = LocalGame();
  // Ready needs a real game, a team and a pilot slot; -1 and 255 mean that none is set. A dogfight
  // must also be able to start by its own rules, while other game types need nothing more.
  if (session != nullptr && !InPlayerPool() && session->GetTeam() != -1 && session->PilotSlot() != 255) {
    ready = VortanGameEntity::GetGameType(game) != GameType::dogfight || TheDogfight.CanStart();
  }
  for (const int32_t id : kCommitButtons) {
    if (C_Base* button = window->FindControl(id)) {
      Enable(button, ready);
      button->Refresh();
    }
  }
}

// Opens the rules window with no follow-up for either answer, then shows the control's group as
// well.
void RulesThenShowGroupCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  OpenRulesWindow(nullptr, nullptr);
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
}

// The game window's dogfight messages.
void DogfightEndGame() { LeaveDogfightGame(); }
// Redraws from the stored settings, so changes that came from outside the controls become visible
// without being read back or sent again.
void DogfightRefresh() { ShowDogfightSettings(); }
void DogfightMatchPlayMessage() { SettingsLockedMessage(); }

/*
 * Runs the instant action screen: its settings, start point, flight launch, results and high
 * scores. LoadInstantActionScreen loads the windows, attaches the callbacks and fills the controls
 * from the stored settings. FlyInstantActionCB takes the opposite path, reading the controls into
 * the settings and the campaign before it posts the message that enters the flight. On the way
 * back, RefreshInstantActionScreen has the results counted into gScore, which then goes to the
 * name entry or straight to the results window. The score lists are emptied as they are read, so
 * one showing of the results uses them up. Settings, weather and score live in variables of this
 * unit and are shared by the callbacks.
 */
#include "ui/screens/instantaction/InstantActionScreen.h"

#include "ui/screens/comms/CommsEventQueue.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameFlowMessages.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampArchive.h"
#include "campaign/modes/InstantAction.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Locator.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/InstantActionScores.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/planner/MunitionsWindow.h"
#include "ui/screens/shared/MissionEvents.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int16_t kRelease = C_TYPE_LMOUSEUP;
constexpr int16_t kTyped = C_EditBox::kTyped;

constexpr int32_t kSettingsWindow = 10001, kScoresWindow = 10002, kResultsWindow = 10023, kNewScoreWindow = 10036;
constexpr int32_t kMapWindow = 10043, kClockWindow = 10050;
constexpr int32_t kKindToggles[] = {10004, 10005};
constexpr int32_t kLevelToggles[] = {10006, 10007, 10008, 10009, 10010};
constexpr int32_t kOptionA = 10011, kOptionB = 10012;
constexpr int32_t kLocator = 10049, kClock = 5001, kNameBox = 10042, kNewScoreText = 10040;
constexpr int32_t kBaseText = 10033, kRealismText = 10053, kScoreText = 10028;
constexpr int32_t kWarningTitle = 242;
constexpr int32_t kFirstScoreText = 99800;
constexpr int32_t kCloseButtons[] = {80001, 80004};
constexpr int32_t kNoWeaponsText = 80, kSeparatorText = 399;
constexpr int32_t kInstantGroup = 1000;
constexpr int kKillsArea = 2, kWeaponsArea = 3;  // the results window's client areas (1 holds the events)
constexpr uint32_t kRowColour = 0xF0F0F0, kPointsColour = 0x00FF00, kNewEntryColour = 0x00FF00, kEntryColour = 0xFFFFFF;
constexpr int32_t kNameX = 20, kCountX = 130, kPointsX = 215;
// The rows the results add to their window: IDs of their own, removed before the next showing.
constexpr int32_t kFirstRowId = 1023000;

// The sliders and the boxes they drive.
struct SliderBox {
  int32_t slider, box;
};
// InstantSliderCB finds the box to drive here, and ShowInstantActionSettings uses the same pairs
// to place the knobs.
constexpr SliderBox kSliders[] = {{10059, 10060}, {10063, 10064}, {10065, 10066}};
constexpr int32_t kTopBox = 10060, kDistanceBox = 10064, kPercentBox = 10066;

// Haze distances: the boxes show 8000 ft plus a span of 215038.65625 ft, far at the minimum.
constexpr double kNearestHaze = 8000.0, kHazeSpan = 215038.65625;
// The map: its extent in feet, and the feet the locator's fractions span.
constexpr float kDefaultMapFeet = 1024.0f * 3279.98f;
constexpr double kLocatorSpan = 3439308.25;
constexpr int32_t kDefaultStartTime = 43200;

InstantActionHooks gHooks;
InstantActionSettings gSettings;
InstantActionWeather gWeather;
std::unique_ptr<C_RandomGroupList> gSounds;
int32_t gScore = 0, gBase = 10000;
// The next free row ID. The rows now in the results window lie between kFirstRowId and this, which
// is the span ClearRows removes.
int32_t gNextRowId = kFirstRowId;

C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

template <class Control>
Control* Find(int32_t window, int32_t id) {
  C_Window* w = Window(window);
  return w != nullptr ? dynamic_cast<Control*>(w->FindControl(id)) : nullptr;
}

// A missing window or control counts as off.
bool On(int32_t window, int32_t id) {
  const C_Base* control = Window(window) != nullptr ? Window(window)->FindControl(id) : nullptr;
  return control != nullptr && control->GetState() != 0;
}

void SetState(int32_t window, int32_t id, bool on) {
  if (C_Window* w = Window(window)) {
    if (C_Base* control = w->FindControl(id)) {
      control->SetState(on ? 1 : 0);
      control->Refresh();
    }
  }
}

// Gives the caller's own value when the box is missing, so that a window that did not load does
// not reset a setting.
int32_t BoxValue(int32_t id, int32_t missing) {
  const C_EditBox* box = Find<C_EditBox>(kSettingsWindow, id);
  return box != nullptr ? box->GetInteger() : missing;
}

int32_t BoxMax(int32_t id) {
  const C_EditBox* box = Find<C_EditBox>(kSettingsWindow, id);
  return box != nullptr ? box->GetMaxInteger() : 0;
}

// The knob's distance from the slider's minimum along the axis it moves on, so 0 is the start of
// its travel.
int32_t SliderPos(const C_Slider& slider) {
  return (slider.GetType() == C_TYPE_VERTICAL ? slider.GetSliderY() : slider.GetSliderX()) - slider.GetSliderMin();
}

// The slider's knob where the box's value lies in the box's range.
void SetSliderFromValue(C_Slider& slider, const C_EditBox& box) {
  const int32_t span = box.GetMaxInteger() - box.GetMinInteger();
  const int32_t range = slider.GetSliderMax() - slider.GetSliderMin();
  // An empty range has no place for the knob, and dividing by it is avoided.
  if (span <= 0) return;
  const double fraction = static_cast<double>(box.GetInteger() - box.GetMinInteger()) / span;
  // For a box from 0 to 100 holding 25 and a slider from 10 to 210, the fraction is 0.25 and the
  // knob goes to 10 + 50 = 60.
  slider.SetSliderPos(slider.GetSliderMin() + static_cast<int32_t>(std::lround(fraction * range)));
  slider.Refresh();
}

void SetBox(int32_t id, double value) {
  C_EditBox* box = Find<C_EditBox>(kSettingsWindow, id);
  if (box == nullptr) return;
  // Rounded to the nearest whole number; a plain cast would drop the fraction.
  box->SetInteger(static_cast<int32_t>(std::lround(value)));
  box->Refresh();
}

// Takes the thousands separator from the first character of string 399, or a comma when that
// string is missing or empty.
std::string Formatted(long value) {
  const char* table = gStringTable != nullptr ? gStringTable->GetString(kSeparatorText) : nullptr;
  const char separator = table != nullptr && table[0] != '\0' ? table[0] : ',';
  return FormatThousands(std::to_string(value), separator);
}

// The colour is applied only when asked for; otherwise the text keeps the one it has.
void SetText(int32_t window, int32_t id, const std::string& text, uint32_t colour = 0, bool coloured = false) {
  if (C_Text* t = Find<C_Text>(window, id)) {
    if (coloured) t->SetFGColor(colour);
    t->SetText(text.c_str());
    t->Refresh();
  }
}

void PlayVoiceLine(int32_t line) {
  if (gSounds == nullptr || gSoundList == nullptr) return;
  // A pick of 0 means there is no sound to play for the line.
  const int32_t sound = gSounds->Pick(line);
  if (sound != 0) gSoundList->PlaySound(gSoundList->GetSound(sound));
}

// A missing hook, or one that reports nothing above zero, gives the default extent, so the start
// point is not scaled by zero.
float MapFeet(float (*hook)()) {
  const float feet = hook != nullptr ? hook() : 0.0f;
  return feet > 0.0f ? feet : kDefaultMapFeet;
}

void ReadWeather() {
  // The hook fills a copy, so a failed read leaves the stored weather as it was.
  InstantActionWeather current = gWeather;
  if (gHooks.readWeather != nullptr && gHooks.readWeather(&current)) gWeather = current;
}

// ---- Results ----

void ClearRows(C_Window& window) {
  // Removes the rows of the previous showing by their run of IDs, then starts the numbering over
  // so that the next rows reuse them.
  for (int32_t id = kFirstRowId; id < gNextRowId; ++id) window.RemoveControl(id);
  gNextRowId = kFirstRowId;
}

// Adds one line of text to a client area of the window. Each call uses up an ID, and the row is
// deleted here if the window does not take it.
void AddRow(C_Window& window, int area, int32_t x, int32_t y, const std::string& text, uint32_t colour, bool right) {
  auto* row = new C_Text();
  row->Setup(gNextRowId++, C_TYPE_NORMAL);
  row->SetFont(window.GetFont());
  row->SetClient(static_cast<int16_t>(area));
  row->SetFlags(row->GetFlags() | (right ? C_BIT_RIGHT : C_BIT_LEFT));
  row->SetFGColor(colour);
  row->SetText(text.c_str());
  row->SetXY(x, y);
  if (!window.AddControl(row)) delete row;
}

int32_t RowHeight(const C_Window& window) {
  const int32_t h = gFontList != nullptr ? gFontList->FontHeight(window.GetFont()) : 0;
  // Without a usable font height the rows are 12 apart, so they do not all land on the same line.
  return h > 0 ? h : 12;
}

std::string ClassName(int32_t classIndex) {
  const char* name = GetClassName(classIndex);
  return name != nullptr ? name : "";
}

// One row per node: name, count and points; each node's points go into the score.
int32_t ShowNodes(C_Window& window, int area, const std::vector<ScoreNode>& nodes, int32_t y) {
  const int32_t step = RowHeight(window);
  for (const ScoreNode& node : nodes) {
    AddRow(window, area, kNameX, y, ClassName(node.classIndex), kRowColour, false);
    AddRow(window, area, kCountX, y, "(" + std::to_string(node.count) + ")", kRowColour, false);
    AddRow(window, area, kPointsX, y, Formatted(node.points), kPointsColour, true);
    // Showing a row also counts it, so a list must be passed through here once per results
    // showing. The y returned is the next free line, where another list can continue.
    gScore += node.points;
    y += step;
  }
  return y;
}

// Held between 0 and 1, so that realism can lower a score but not raise it or turn its sign.
float Realism() { return std::clamp(LogbookScoringNow().realism, 0.0f, 1.0f); }

void ShowBaseAndRealism() {
  SetText(kResultsWindow, kBaseText, Formatted(gBase));
  SetText(kResultsWindow, kRealismText, std::to_string(std::lround(Realism() * 100.0f)) + "%");
}

// An empty list gets a single line of text instead; ShowNodes then adds no rows and no points.
void ShowWeaponsFired(C_Window& window) {
  const std::vector<ScoreNode> nodes = TakeScoreList(ScoreList::weaponsFired);
  if (nodes.empty()) {
    const char* none = gStringTable != nullptr ? gStringTable->GetString(kNoWeaponsText) : nullptr;
    AddRow(window, kWeaponsArea, kNameX, 0, none != nullptr ? none : "", kRowColour, false);
  }
  ShowNodes(window, kWeaponsArea, nodes, 0);
  ShowBaseAndRealism();
}

// Ground kills continue below the aircraft: with rows 12 apart and three aircraft they start at y
// = 36.
void ShowKills(C_Window& window) {
  int32_t y = ShowNodes(window, kKillsArea, TakeScoreList(ScoreList::aircraftKilled), 0);
  ShowNodes(window, kKillsArea, TakeScoreList(ScoreList::groundKilled), y);
  ShowBaseAndRealism();
  // Must come after every addition, as realism scales the whole sum. With 10000 for the base, 2000
  // from the lists and a realism of 0.8, the score is 9600.
  gScore = static_cast<int32_t>(static_cast<double>(gScore) * Realism());
  SetText(kResultsWindow, kScoreText, Formatted(gScore));
}

void ShowResultsGroup() {
  if (gMainHandler == nullptr) return;
  gMainHandler->ShowGroup(kResultsWindow);
  // The results are shown over instant action's screen, which stays the current one: the next
  // return from a flight comes back to it and counts that flight.
  gCurrentWindowGroup = kInstantActionGroup;
}

// Fills the table's texts, two IDs to an entry: entry 2 has its name in 99804 and its score in
// 99805. A highlighted index of -1 marks no entry and leaves the colours alone.
void ShowHighScores(const HighScoreTable& table, int highlighted) {
  for (int j = 0; j < HighScoreTable::kEntries; ++j) {
    const HighScoreEntry& entry = table.entries[j];
    if (entry.name[0] == '\0') continue;
    const bool fresh = j == highlighted;
    // The length is bounded by the field, so a name that fills it without a closing null is not
    // read past its end.
    const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
    SetText(kScoresWindow, kFirstScoreText + 2 * j, name, fresh ? kNewEntryColour : kEntryColour, highlighted >= 0);
    SetText(kScoresWindow, kFirstScoreText + 2 * j + 1, Formatted(entry.score), fresh ? kNewEntryColour : kEntryColour,
            highlighted >= 0);
  }
  if (C_Window* w = Window(kScoresWindow)) w->RefreshWindow();
}

// ---- Hook-up ----

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};
// Tried against every window that is hooked up; a control that is not in the window is passed
// over.
constexpr Hook kHooks[] = {
    {2000000, FlyInstantActionCB}, {6124, InstantLoadoutCB},       {kNameBox, HighScoreNameCB},
    {80001, CloseWindowGroupCB}, {80004, CloseWindowGroupCB},  {10054, ClockArrowCB},
    {10055, ClockArrowCB},         {2501, ShowControlGroupCB},   {10059, InstantSliderCB},
    {10063, InstantSliderCB},      {10065, InstantSliderCB},
};

void SetClockToNoon(C_Window& window) {
  auto* clock = dynamic_cast<C_Clock*>(window.FindControl(kClock));
  if (clock == nullptr) return;
  const struct {
    int32_t field, value;
  } kNoon[] = {{C_Clock::kHours, 12}, {C_Clock::kMinutes, 0}, {C_Clock::kSeconds, 0}};
  for (const auto& f : kNoon) {
    // Sets the three fields one by one; a clock without one of them still gets the others.
    if (C_EditBox* box = clock->GetField(f.field)) box->SetInteger(f.value);
  }
}

}  // namespace

void SetInstantActionHooks(const InstantActionHooks& hooks) { gHooks = hooks; }
InstantActionHooks CurrentInstantActionHooks() { return gHooks; }
InstantActionSettings& IASettings() { return gSettings; }
int32_t InstantActionScore() { return gScore; }

// Loads once until FreeInstantActionScreen clears the mark. Art and sounds come first, then the
// windows, whose controls can be found and hooked up only once they exist.
void LoadInstantActionScreen() {
  if (gScreenLoaded[kInstantActionLoaded] != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "ia_res.lst" : "ia_art.lst");
  gMainParser->LoadSoundList("ia_snd.lst");
  if (gSounds == nullptr) gSounds = gMainParser->ParseGroupList("art\\instant\\uidia.scf");
  if (gMainParser->LoadWindowList("ia_scf.lst") != 0) {
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupInstantActionWindow(id);
    }
  }
  UpdateOnlineControls();
  // Must follow the hook-up above, which gave these buttons CloseWindowGroupCB. In the new score
  // window, closing has to enter the score and go on to the results.
  if (C_Window* scoreWindow = Window(kNewScoreWindow)) {
    for (const int32_t id : kCloseButtons) {
      if (C_Base* button = scoreWindow->FindControl(id)) button->SetCallback(EnterHighScoreCB);
    }
  }
  RefreshInstantActionScreen();
  ++gScreenLoaded[kInstantActionLoaded];
}

void FreeInstantActionScreen() {
  gScreenLoaded[kInstantActionLoaded] = 0;
  gSounds.reset();
  // With the numbering back at its start, ClearRows has nothing to remove when the screen is
  // loaded again.
  gNextRowId = kFirstRowId;
}

void HookupInstantActionWindow(int32_t windowId) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  SetClockToNoon(*window);
  for (const Hook& hook : kHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  // The player's logbook name is only a suggestion: text already in the box is kept.
  if (auto* name = dynamic_cast<C_EditBox*>(window->FindControl(kNameBox))) {
    const char* text = name->GetText();
    if (text == nullptr || text[0] == '\0') name->SetText(UILogBook.Name);
  }
}

// Writes the stored settings and the current weather into the controls. The boxes are set before
// the sliders because each knob takes its place from its box.
void ShowInstantActionSettings() {
  for (int k = 0; k < 2; ++k) SetState(kSettingsWindow, kKindToggles[k], gSettings.kind == k);
  for (int l = 0; l < 5; ++l) SetState(kSettingsWindow, kLevelToggles[l], gSettings.level == l);
  SetState(kSettingsWindow, kOptionA, gSettings.optionA != 0);
  SetState(kSettingsWindow, kOptionB, gSettings.optionB != 0);
  ReadWeather();
  SetBox(kTopBox, gWeather.top);
  const double maximum = BoxMax(kDistanceBox);
  // The scale runs backwards: with a maximum of 100, a distance of 8000 ft shows as 100, and the
  // far end, 223038.65625 ft, shows as 0. ReadInstantActionSettings undoes this.
  SetBox(kDistanceBox, maximum - maximum * (gWeather.distance - kNearestHaze) / kHazeSpan);
  SetBox(kPercentBox, gWeather.percent);
  for (const SliderBox& pair : kSliders) {
    auto* slider = Find<C_Slider>(kSettingsWindow, pair.slider);
    auto* box = Find<C_EditBox>(kSettingsWindow, pair.box);
    if (slider != nullptr && box != nullptr) SetSliderFromValue(*slider, *box);
  }
}

// Puts the locator's centre on the stored start point, taking half its size off because its
// position is a corner.
void ShowInstantStartPoint() {
  C_Window* window = Window(kMapWindow);
  auto* locator = window != nullptr ? dynamic_cast<C_Locator*>(window->FindControl(kLocator)) : nullptr;
  if (locator == nullptr) return;
  float x = 0.0f, y = 0.0f;
  GetIAPosition(&x, &y);
  const int32_t left = locator->GetRangeLeft(), top = locator->GetRangeTop();
  const int32_t w = locator->GetW(), h = locator->GetH();
  double lx = (locator->GetRangeRight() - left) * (x / kLocatorSpan) - w / 2.0;
  // The map's y grows upward while the screen's grows downward, hence the 1 minus. In a range from
  // 0 to 400 with a locator 20 high, a quarter of the span gives 400 x 0.75 - 10 = 290.
  double ly = (locator->GetRangeBottom() - top) * (1.0 - y / kLocatorSpan) - h / 2.0;
  lx = std::clamp(lx, 0.0, static_cast<double>(std::max(window->GetW() - w, 0)));
  // The inner max keeps the upper limit from falling below 0 when the locator is larger than the
  // window, as clamp needs its limits in order.
  ly = std::clamp(ly, 0.0, static_cast<double>(std::max(window->GetH() - h, 0)));
  locator->SetXY(static_cast<int32_t>(lx) + left, static_cast<int32_t>(ly) + top);
  window->RefreshWindow();
}

void RefreshInstantActionScreen() {
  ShowInstantActionSettings();
  ShowHighScores(LoadHighScores(), -1);
  ShowInstantStartPoint();
  // Results are counted only while this group is the current one, because counting empties the
  // score lists and ends the campaign.
  if (gCurrentWindowGroup == kInstantGroup) ShowInstantActionResults();
}

// Counts the flight just flown. The order is fixed: weapons, then the base, then the kills, and
// the realism factor last over the sum. The lists are read whether or not the results window
// exists, so nothing is carried over into the next flight's score.
void ShowInstantActionResults() {
  gScore = 0;
  gBase = 10000;
  C_Window* window = Window(kResultsWindow);
  if (window != nullptr) {
    ClearRows(*window);
    DeleteDynamicControls(window);
    ShowMissionEvents(window, 1);
  }
  // This list's nodes are taken and dropped, so they add nothing to the score.
  TakeScoreList(ScoreList::empty);
  if (window != nullptr) ShowWeaponsFired(*window);
  gScore += gBase;
  if (window != nullptr) {
    ShowKills(*window);
    window->ScanClientAreas();
    window->RefreshWindow();
  } else {
    // Without the window the lists are still counted and emptied.
    for (const int list : {ScoreList::weaponsFired, ScoreList::aircraftKilled, ScoreList::groundKilled}) {
      for (const ScoreNode& node : TakeScoreList(list)) gScore += node.points;
    }
    // The same scaling that ShowKills does when there is a window.
    gScore = static_cast<int32_t>(static_cast<double>(gScore) * Realism());
  }
  LogPrint(LogCat::general, LogLevel::notice, "Instant action results: base %d at realism %.2f scores %d\n", gBase,
           static_cast<double>(Realism()), gScore);
  ShowHighScoreEntry(gScore);
  EndCampaign();
}

// Chooses what the player sees after a flight. A score within the table opens the name entry, and
// the results follow from EnterHighScoreCB; otherwise they are shown at once.
void ShowHighScoreEntry(int32_t score) {
  const HighScoreTable table = LoadHighScores();
  const int p = table.Position(score);
  PlayVoiceLine(HighScoreVoiceLine(score, p));
  C_Window* window = Window(kNewScoreWindow);
  // Position returns kEntries or more when the score does not reach the table. A missing window
  // takes this way too, as there would be nowhere to type a name.
  if (p >= HighScoreTable::kEntries || window == nullptr || gMainHandler == nullptr) {
    ShowResultsGroup();
    return;
  }
  SetText(kNewScoreWindow, kNewScoreText, Formatted(score));
  gMainHandler->ShowGroup(window->GetGroup());
  gMainHandler->WindowToFront(window);
  window->RefreshWindow();
  // Puts the name box in control, so the player can type straight away.
  window->SetControl(kNameBox);
}

// The reverse of ShowInstantActionSettings and ShowInstantStartPoint. It hands the mode, options,
// start point and start time to the instant action state; level and weather are only stored here,
// and FlyInstantActionCB applies them.
void ReadInstantActionSettings() {
  // Read first, so that a weather value whose box is missing keeps the current figure.
  ReadWeather();
  gSettings.kind = On(kSettingsWindow, kKindToggles[1]) ? 1 : 0;
  SetIAMode(gSettings.kind == 1 ? 'm' : 'f');
  // The first level toggle needs no look, since 0 stands when no other is on. If several are on,
  // the highest wins.
  gSettings.level = 0;
  for (int l = 1; l < 5; ++l) {
    if (On(kSettingsWindow, kLevelToggles[l])) gSettings.level = l;
  }
  gSettings.optionA = On(kSettingsWindow, kOptionA) ? 1 : 0;
  gSettings.optionB = On(kSettingsWindow, kOptionB) ? 1 : 0;
  IAState().missileOption = static_cast<uint32_t>(gSettings.optionA);
  IAState().gunOption = static_cast<uint32_t>(gSettings.optionB);
  gWeather.top = static_cast<float>(BoxValue(kTopBox, static_cast<int32_t>(gWeather.top)));
  // A maximum of 0 is turned away because the conversion divides by it.
  if (const C_EditBox* box = Find<C_EditBox>(kSettingsWindow, kDistanceBox); box != nullptr && box->GetMaxInteger() > 0) {
    const double maximum = box->GetMaxInteger();
    // With a maximum of 100, a box at 50 gives half the span plus 8000, which is 115519.328125 ft.
    gWeather.distance = static_cast<float>((maximum - box->GetInteger()) / maximum * kHazeSpan + kNearestHaze);
  }
  gWeather.percent = static_cast<float>(BoxValue(kPercentBox, static_cast<int32_t>(gWeather.percent)));

  C_Window* map = Window(kMapWindow);
  if (auto* locator = map != nullptr ? dynamic_cast<C_Locator*>(map->FindControl(kLocator)) : nullptr) {
    const double left = locator->GetRangeLeft(), top = locator->GetRangeTop();
    const double right = locator->GetRangeRight(), bottom = locator->GetRangeBottom();
    const double x = locator->GetX(), y = locator->GetY(), w = locator->GetW(), h = locator->GetH();
    // For the default extent this comes to about 3.4393 million feet, close to the kLocatorSpan
    // that places the locator, so a start point shown and read back stays nearly where it was.
    const double feetX = MapFeet(gHooks.mapFeetX) * 4096.0 / 13119.9 * 3279.98 / 1000.0;
    const double feetY = MapFeet(gHooks.mapFeetY) * 4096.0 / 13119.9 * 3279.98 / 1000.0;
    // Measured up from the bottom to the locator's centre: with a range from 0 to 400, a height of
    // 20 and y at 290, (400 - 10 - 290) / 400 gives a quarter of the map. An empty range gives 0
    // rather than a division by zero.
    const double startY = bottom > top ? (bottom - h / 2.0 - y) / (bottom - top) * feetY : 0.0;
    const double startX = right > left ? (x + w / 2.0 - left) / (right - left) * feetX : 0.0;
    SetIAPosition(static_cast<float>(startX), static_cast<float>(startY));
  }

  const auto* clock = Find<C_Clock>(kClockWindow, kClock);
  // Without the clock control the flight starts at the default time.
  SetIAStartTime(clock != nullptr ? clock->GetTime() : kDefaultStartTime);
}

// Reads the screen, loads the scenario and starts the flight. The settings are read before
// loading; weather, level and the player's flight follow once the load has not been refused.
void FlyInstantActionCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  ReadInstantActionSettings();
  Program().gameName = "Instant";
  TheCampaign.SetFlag200(false);
  std::string problem;
  // The archive is examined only after the load has failed. The flight is refused only if the
  // archive exists and does not prove whole, in which case the check supplies the reason for the
  // message.
  if (TheCampaign.LoadScenarioData(GameType::instantAction, "Instant") == 0 &&
      CampArchiveExists(GameType::instantAction, "Instant") &&
      !CampArchiveIsWhole(GameType::instantAction, "Instant", &problem)) {
    // A scenario archive that is there but damaged gives no flight: the player stays on the
    // screen and is told why.
    const std::string text = "The instant-action scenario cannot be loaded from " +
                             platform::fs::NativePath(GetCampArchivePath(GameType::instantAction, "Instant")) +
                             ": the file is damaged (" + problem + ").";
    LogPrint(LogCat::gui, LogLevel::warn, "Fly: %s", text.c_str());
    UIMessageWindow(kWarningTitle, text.c_str(), CloseWindowGroupCB, nullptr);
    return;
  }
  if (gHooks.applyWeather != nullptr) gHooks.applyWeather(gWeather);
  SetIALevel(gSettings.level);
  CreateIAPlayerFlight();
  if (gMainHandler != nullptr) {
    // The flight is entered through a message to the game's window, not by a call from within this
    // callback.
    platform::PostMessage(gMainHandler->GetAppWindow(), GameFlow::kEnterInstantAction, 0, 0);
  }
}

// Opens the munitions window for the player's flight.
void InstantLoadoutCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // The window needs a flight to arm, so the scenario is loaded and the flight created first. A
  // campaign that is already loaded is used as it stands.
  if (!TheCampaign.HasFlags(CampFlag::loaded)) {
    Program().gameName = "Instant";
    TheCampaign.SetFlag200(false);
    TheCampaign.LoadScenarioData(GameType::instantAction, "Instant");
    CreateIAPlayerFlight();
  }
  if (const VortanSessionEntity* session = LocalSession()) ShowMunitionsWindow(session->PlayerFlightId());
}

// Carries a slider's movement into its box. The event type is not looked at, so any event from the
// slider brings the box up to date.
void InstantSliderCB(int32_t id, int16_t, C_Base* control) {
  auto* slider = dynamic_cast<C_Slider*>(control);
  if (slider == nullptr || slider->GetParent() == nullptr) return;
  const SliderBox* pair = std::find_if(std::begin(kSliders), std::end(kSliders), [&](const SliderBox& s) { return s.slider == id; });
  if (pair == std::end(kSliders)) return;
  // The box is sought in the slider's own window, so the two must stand together.
  auto* box = dynamic_cast<C_EditBox*>(slider->GetParent()->FindControl(pair->box));
  const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
  if (box == nullptr || range <= 0) return;
  const int32_t low = box->GetMinInteger(), high = box->GetMaxInteger();
  // Multiplies before dividing, because the integer quotient alone would lose the fraction. With a
  // box from 0 to 100 and a knob 50 along a travel of 200, 50 x 100 / 200 + 1 gives 26; the min
  // holds the far end at 100.
  const int32_t v = std::min(low + SliderPos(*slider) * (high - low) / range + 1, high);
  // An unchanged value is not written again, which spares a redraw while the knob moves within one
  // step.
  if (v != box->GetInteger()) {
    box->SetInteger(v);
    box->Refresh();
  }
}

void HighScoreNameCB(int32_t id, int16_t event, C_Base* control) {
  // Finishing the name in the box is passed on as a button release, the one event EnterHighScoreCB
  // accepts.
  if (event == kTyped) EnterHighScoreCB(id, kRelease, control);
}

// Enters the score under the typed name, then shows the results. They come up even if the score no
// longer reaches the table, so the player is not left in the name window.
void EnterHighScoreCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // Loaded afresh, as ShowHighScoreEntry kept no table of its own for this step.
  HighScoreTable table = LoadHighScores();
  if (table.Position(gScore) < HighScoreTable::kEntries) {
    const auto* box = Find<C_EditBox>(kNewScoreWindow, kNameBox);
    const char* name = box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
    const int p = table.Enter(gScore, name);
    if (C_Window* window = Window(kNewScoreWindow)) {
      // The name box gives up control before its window is hidden.
      window->DeactivateCurrentControl();
      if (gMainHandler != nullptr) gMainHandler->HideGroup(window->GetGroup());
    }
    // Enter returned the new entry's place, which picks the line to highlight.
    ShowHighScores(table, p);
    SaveHighScores(table);
  }
  ShowResultsGroup();
}

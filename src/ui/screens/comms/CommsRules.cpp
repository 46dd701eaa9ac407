/*
 * Runs the window that sets a player's own realism options beside a game's rules and marks where
 * they conflict. OpenRulesWindow loads gWorking from the target game, read-only, or from the
 * pilot's own rule set, and the Fill functions copy it and gPlayerOptions into the controls. From
 * then on the controls hold the pending choices: CheckCompliance reads option levels from them,
 * and ApplyRulesWindow moves edited rules back into gWorking and the pilot's set. OK applies
 * everything, forces the options to comply, closes the window and calls the stored continuation.
 * The tables kLevels and kSwitches drive all of these passes.
 */
#include "ui/screens/comms/CommsRules.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "app/Rules.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int32_t kOK = 5006, kGameName = 5025, kGamePassword = 5026, kMaxPlayers = 5056;
constexpr int32_t kServerOnly = 5070, kGameSwitch = 5071;
constexpr int32_t kNotCompliant = 112, kCompliant = 113, kShortName = 156, kWrongTheater = 638, kGameNameText = 397;
constexpr int32_t kWarningTitle = 242;
// ApplyRulesWindow clamps the typed player count to this range: 1 becomes 2 and 40 becomes 24.
constexpr int32_t kFewestPlayers = 2, kMostPlayers = 24;
// The size includes the terminating zero, so a game name is cut at 31 characters.
constexpr size_t kGameNameSize = 32;

// One realism level: the rules' list, the options' list, their items and levels, the label.
struct LevelRow {
  int32_t rulesList, optionsList, label;
  // True turns the rule into a ceiling. With a landing rule of 2, option levels 1 and 2 comply and
  // 3 does not; for the other rows the option must be at least the rule.
  bool maximum;
  int32_t RulesClass::*rule;
  int32_t PlayerOptionsClass::*option;
  // Must hold at least one pair, because ItemOfLevel falls back to the first one without checking.
  // The order of the pairs matters only for that fallback.
  std::initializer_list<std::pair<int32_t, int32_t>> items;  // item, level
};

const LevelRow kLevels[] = {
    {5011, 5012, 5063, false, &RulesClass::MinFlightModel, &PlayerOptionsClass::FlightModel, {{5013, 2}, {5014, 0}}},
    {5015, 5016, 5064, false, &RulesClass::MinAvionics, &PlayerOptionsClass::AvionicsLevel,
     {{5017, 2}, {5018, 1}, {5019, 0}, {5069, 3}}},
    {5020, 5021, 5065, false, &RulesClass::MinWeaponEffects, &PlayerOptionsClass::WeaponEffects,
     {{5022, 2}, {5023, 1}, {5024, 0}}},
    {5007, 5008, 5066, false, &RulesClass::MinSimulation, &PlayerOptionsClass::SimulationLevel,
     {{5009, 2}, {5010, 1}, {5059, 0}}},
    {5037, 5038, 5067, true, &RulesClass::MaxLandingTaxi, &PlayerOptionsClass::LandingTaxiLevel,
     {{5039, 1}, {5040, 2}, {5041, 3}}},
    {5051, 5052, 5068, false, &RulesClass::MinPadlock, &PlayerOptionsClass::PadlockLevel,
     {{5042, 1}, {5043, 0}, {5053, 2}}},
};

// One switch: the rules' toggle, the options' toggle (0 none), the bit, and whether it is a bit
// of the second words (rules +72, options +80).
struct SwitchRow {
  int32_t rulesToggle, optionsToggle;
  uint32_t bit;
  bool second;
};

// RulesFromSwitch picks rows by index, so a new row belongs at the end and existing rows must keep
// their places. The last row has no options toggle: its rule is shown and stored, but compliance
// never looks at it.
constexpr SwitchRow kSwitches[] = {
    {5049, 5050, 0x4, false},  {5045, 5046, 0x10, false}, {5027, 5028, 0x20, false}, {5029, 5030, 0x2, false},
    {5078, 5079, 0x8, false},  {5047, 5048, 0x40, false}, {5054, 5055, 0x200, false}, {5031, 5032, 0x1, true},
    {5057, 0, 0x20, true},
};

// The rules on display. For a target game they are a copy, so changes here do not reach the game
// entity through this variable.
RulesClass gWorking;
// True only while the window shows the pilot's own rules and the options switch is absent. It
// decides whether clicks on rule controls count and whether the server and game switches are
// written.
bool gEditable = false;
C_CallbackFunction gOkContinuation = nullptr;
C_CallbackFunction gCancelContinuation = nullptr;
// Holds the default name from the first opening on, then the last name that ApplyRulesWindow read
// from the box.
char gGameNameText[kGameNameSize] = "Uninitialized";
int gHookedUp = 0;
bool gDogfight = false;

C_Window* Window() { return gMainHandler != nullptr ? gMainHandler->FindWindow(kRulesWindow) : nullptr; }
// Looks the control up afresh on each call and gives null when the window or the control is
// absent. The helpers below then do nothing or return a fallback, so their callers need no checks.
C_Base* Control(int32_t id) {
  C_Window* window = Window();
  return window != nullptr ? window->FindControl(id) : nullptr;
}
bool Automatic(uint32_t flag) { return (gCommandLineGameFlags & flag) != 0; }
bool HostAndOptions() { return Automatic(CommandLineGameFlag::host) && Automatic(CommandLineGameFlag::options); }

// A missing control reads as 0, the same as off. Code that clears a bit on 0 must therefore test
// Control() first, as both Apply functions do.
int16_t StateOf(int32_t id) {
  const C_Base* c = Control(id);
  return c != nullptr ? c->GetState() : 0;
}
void SetState(int32_t id, int16_t state) {
  if (C_Base* c = Control(id)) {
    c->SetState(state);
    c->Refresh();
  }
}
void Enable(int32_t id, bool on) {
  if (C_Base* c = Control(id)) {
    if (on) {
      c->SetFlagBitOn(C_BIT_ENABLED);
    } else {
      c->SetFlagBitOff(C_BIT_ENABLED);
    }
  }
}
void Show(int32_t id, bool on) {
  if (C_Base* c = Control(id)) {
    if (on) {
      c->SetFlagBitOff(C_BIT_INVISIBLE);
    } else {
      c->SetFlagBitOn(C_BIT_INVISIBLE);
    }
    c->Refresh();
  }
}

std::string BoxText(int32_t id) {
  const auto* box = dynamic_cast<const C_EditBox*>(Control(id));
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}
void SetBoxText(int32_t id, const char* text) {
  if (auto* box = dynamic_cast<C_EditBox*>(Control(id))) box->SetText(text);
}
// An empty box keeps the old number. Text that is not a number gives 0, which the caller's clamp
// raises to the minimum.
int32_t BoxNumber(int32_t id, int32_t old) {
  const std::string text = BoxText(id);
  return text.empty() ? old : std::atoi(text.c_str());
}

int32_t LevelOfItem(const LevelRow& row, int32_t item, int32_t old) {
  for (const auto& [id, level] : row.items) {
    if (id == item) return level;
  }
  return old;
}
// A level without an item selects the row's first item. Flight model level 1, for example, shows
// item 5013, which ListLevel then reads back as level 2.
int32_t ItemOfLevel(const LevelRow& row, int32_t level) {
  for (const auto& [id, value] : row.items) {
    if (value == level) return id;
  }
  return row.items.begin()->first;
}
// Returns the old level when the list is missing or its selected item is not in the row, so an
// incomplete window changes nothing.
int32_t ListLevel(int32_t list, const LevelRow& row, int32_t old) {
  const auto* box = dynamic_cast<const C_ListBox*>(Control(list));
  return box != nullptr ? LevelOfItem(row, box->GetValue(), old) : old;
}
void ShowLevel(int32_t list, const LevelRow& row, int32_t level) {
  if (auto* box = dynamic_cast<C_ListBox*>(Control(list))) {
    box->SetValue(ItemOfLevel(row, level));
    box->Refresh();
  }
}

uint32_t RuleBits(const RulesClass& rules, bool second) { return second ? rules.GeneralFlags : rules.SimFlags; }
void SetRuleBit(RulesClass& rules, const SwitchRow& row, bool on) {
  if (row.second) {
    // The arithmetic is done in 32 bits while GeneralFlags is stored in 16, so bits of second rows
    // must stay below 0x10000.
    rules.GeneralFlags = static_cast<uint16_t>(on ? rules.GeneralFlags | row.bit : rules.GeneralFlags & ~row.bit);
  } else {
    rules.SimFlags = on ? rules.SimFlags | row.bit : rules.SimFlags & ~row.bit;
  }
}
uint32_t OptionBits(bool second) { return second ? gPlayerOptions.DisplayFlags : gPlayerOptions.SimFlags; }

// Returns a reference into gRules, so writing through it changes the stored set. The clamp keeps a
// game mode outside the table from indexing past its ends.
RulesClass& PilotRules() { return gRules[std::clamp(gMenuGameMode, 0, kRuleSetCount - 1)]; }

// The rules that "-o" fixes, bit by bit.
void RulesFromSwitch(RulesClass& rules, uint32_t bits) {
  // Each field is overwritten, not merged: a clear bit gives the most lenient level, 0 for a
  // minimum and 3 for the landing maximum.
  rules.MinFlightModel = (bits & 0x800) != 0 ? 2 : 0;
  rules.MinAvionics = (bits & 0x2000) != 0 ? 3 : 0;
  // Where a level has two bits the stricter one wins. 0x8000 alone gives 1, while 0x10000 gives 2
  // with or without 0x8000. The simulation, landing and padlock lines work the same way.
  rules.MinWeaponEffects = (bits & 0x10000) != 0 ? 2 : (bits & 0x8000) != 0 ? 1 : 0;
  rules.MinSimulation = (bits & 0x80000) != 0 ? 2 : (bits & 0x40000) != 0 ? 1 : 0;
  rules.MaxLandingTaxi = (bits & 0x400000) != 0 ? 1 : (bits & 0x200000) != 0 ? 2 : 3;
  rules.MinPadlock = (bits & 0x800000) != 0 ? 2 : (bits & 0x2000000) != 0 ? 1 : 0;
  // The switch numbers its bits differently from the rules, hence this mapping: switch bit 0x2
  // sets row 0, whose rule bit is 0x4.
  const struct {
    uint32_t bit;
    const SwitchRow& row;
  } switches[] = {{0x2, kSwitches[0]}, {0x4, kSwitches[1]}, {0x10, kSwitches[2]}, {0x20, kSwitches[3]},
                  {0x40, kSwitches[5]}, {0x80, kSwitches[7]}, {0x1, kSwitches[6]}, {0x100, kSwitches[8]}};
  for (const auto& s : switches) SetRuleBit(rules, s.row, (bits & s.bit) != 0);
  // Row 4 stays out of the table because it also needs a nonzero game type; with type 0 the rule
  // bit is cleared even if 0x8 was given.
  SetRuleBit(rules, kSwitches[4], (bits & 0x8) != 0 && gCommandLineGameType != 0);
}

// A nonzero mission value replaces the rules' player count, and either one is capped at 24: a
// mission value of 30 gives 24, and a value of 0 falls back to the rules' count.
int32_t SwitchMaxPlayers(int32_t players) {
  if (Automatic(CommandLineGameFlag::mission) && gCommandLineMission != 0) return std::min(gCommandLineMission, kMostPlayers);
  return std::min(players, kMostPlayers);
}

// The speed pair in use: "-h" the server's, "-j" the client's, else the normal one.
struct SpeedPair {
  // These point into gPlayerOptions, so writing through them changes the stored option. The
  // defaults serve only for display, when the stored speed is 0.
  int32_t* up;
  int32_t* down;
  int32_t defaultUp, defaultDown;
};
SpeedPair PairInUse() {
  // Host is tested first and so wins if both the host and the join flag are set.
  if (Automatic(CommandLineGameFlag::host)) {
    return {&gPlayerOptions.ServerUploadSpeed, &gPlayerOptions.ServerDownloadSpeed, 25600, 51200};
  }
  if (Automatic(CommandLineGameFlag::join)) {
    return {&gPlayerOptions.ClientUploadSpeed, &gPlayerOptions.ClientDownloadSpeed, 12800, 25600};
  }
  return {&gPlayerOptions.UploadSpeed, &gPlayerOptions.DownloadSpeed, 12800, 25600};
}

void UploadRulesSpeedCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT) return;
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  // An item that stands for no speed is ignored, which keeps the stored value. A valid choice is
  // saved at once, without waiting for OK.
  if (list == nullptr || ItemSpeed(list->GetValue()) == 0) return;
  *PairInUse().up = ItemSpeed(list->GetValue());
  gPlayerOptions.SaveOptions(LogBook.Callsign);
}
void DownloadRulesSpeedCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT) return;
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (list == nullptr || ItemSpeed(list->GetValue()) == 0) return;
  *PairInUse().down = ItemSpeed(list->GetValue());
  gPlayerOptions.SaveOptions(LogBook.Callsign);
}

void Label(int32_t id, int32_t text) {
  if (auto* button = dynamic_cast<C_Button*>(Control(id))) {
    button->SetAllLabelID(text);
    button->Refresh();
  }
}

// A toggle of the options side against its permitted bit: on but not permitted goes to 2, and
// back to 1 once permitted again.
void SyncToggleWithRule(int32_t toggle, bool permitted) { SyncToggleWithRule(Control(toggle), permitted); }

}  // namespace

// States are 0 off, 1 on and 2 on but not permitted. A toggle that is off stays off whatever the
// rule says, and the control is redrawn only when its state changed.
void SyncToggleWithRule(C_Base* toggle, bool permitted) {
  if (toggle == nullptr) return;
  const int16_t state = toggle->GetState();
  if (state == 1 && !permitted) toggle->SetState(2);
  if (state == 2 && permitted) toggle->SetState(1);
  if (state != toggle->GetState()) toggle->Refresh();
}

const RulesClass& WorkingRules() { return gWorking; }
bool RulesEditable() { return gEditable; }
void ClearRulesEditable() { gEditable = false; }
const char* RulesGameName() { return gGameNameText; }

// When the window does not exist, cancelCB is called at once with id 0 and a null control, so a
// cancel callback has to cope with null.
void OpenRulesWindow(C_CallbackFunction okCB, C_CallbackFunction cancelCB) {
  if (Window() == nullptr) {
    if (cancelCB != nullptr) cancelCB(0, C_TYPE_LMOUSEUP, nullptr);
    return;
  }
  // The dogfight screen opens the window while the menus' game is a dogfight.
  gDogfight = gMenuGameMode == kModeDogfight;
  VuGameEntity* target = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
  auto* game = dynamic_cast<VortanGameEntity*>(target);
  if (game != nullptr) {
    gWorking.CopyFrom(&game->Rules());
    gEditable = false;
    char theater[RulesClass::kTheaterSize];
    gWorking.GetTheater(theater);
    // A game in another theater gets only the message; the rules window is not shown for it.
    if (!platform::fs::EqualsIgnoreCase(theater, gGlobalSettings.curTheater)) {
      UIMessageWindow(kWarningTitle, TextWithName(kWrongTheater, theater).c_str(), nullptr, CloseWindowGroupCB);
      return;
    }
  } else {
    gEditable = true;
    gWorking.CopyFrom(&PilotRules());
    gWorking.SetTheater(gGlobalSettings.curTheater);
  }
  // The switch fixes the rules, so even a new game's rules cannot be edited by hand.
  // ApplyRulesWindow still accepts them when the host flag is set too.
  if (Automatic(CommandLineGameFlag::options)) gEditable = false;
  gOkContinuation = okCB;
  gCancelContinuation = cancelCB;
  // Done on the first opening only, so a name typed later survives reopening. It has to come
  // before FillRulesWindow, which replaces the callbacks of the two server toggles each time.
  if (gHookedUp == 0) {
    std::snprintf(gGameNameText, sizeof gGameNameText, "%s%s", LogBook.Name, MenuString(kGameNameText));
    HookupRulesWindow();
    ++gHookedUp;
  }
  FillRulesWindow(gDogfight);
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(Window()->GetGroup());
}

void HookupRulesWindow() {
  C_Window* window = Window();
  if (window == nullptr) return;
  for (const int32_t id : {80001, 80004, 5005}) {
    if (C_Base* c = window->FindControl(id)) c->SetCallback(RulesCancelCB);
  }
  if (C_Base* ok = window->FindControl(kOK)) ok->SetCallback(RulesOKCB);
  // Controls on the options side only recheck compliance, while those on the rules side also write
  // the change back into the rules.
  for (const LevelRow& row : kLevels) {
    if (C_Base* c = window->FindControl(row.optionsList)) c->SetCallback(OptionListCB);
    if (C_Base* c = window->FindControl(row.rulesList)) c->SetCallback(RuleControlCB);
  }
  for (const SwitchRow& row : kSwitches) {
    if (C_Base* c = window->FindControl(row.optionsToggle); c != nullptr && row.optionsToggle != 0) {
      c->SetCallback(OptionToggleCB);
    }
    if (C_Base* c = window->FindControl(row.rulesToggle)) c->SetCallback(RuleControlCB);
  }
  for (const int32_t id : {kServerOnly, kGameSwitch}) {
    if (C_Base* c = window->FindControl(id)) c->SetCallback(OptionToggleCB);
  }
  if (C_Base* c = window->FindControl(19627)) c->SetCallback(UploadRulesSpeedCB);
  if (C_Base* c = window->FindControl(19628)) c->SetCallback(DownloadRulesSpeedCB);
}

void FillRulesWindow() { FillRulesWindow(false); }

// Safe order matters here: the option controls are set first, then the rules column, and
// CheckCompliance runs last because it reads the states of the controls and corrects them.
void FillRulesWindow(bool dogfight) {
  if (Window() == nullptr) return;
  Label(kOK, kCompliant);
  for (const LevelRow& row : kLevels) ShowLevel(row.optionsList, row, gPlayerOptions.*row.option);
  for (const SwitchRow& row : kSwitches) {
    if (row.optionsToggle != 0) SetState(row.optionsToggle, (OptionBits(row.second) & row.bit) != 0 ? 1 : 0);
  }
  if (dogfight) {
    // In a dogfight this pair, row 4 of kSwitches, is hidden. With 5079 at state 0, accepting the
    // window also clears bit 0x8 of the player's SimFlags.
    for (const int32_t id : {5079, 5078}) {
      Enable(id, false);
      Show(id, false);
      SetState(id, 0);
    }
    for (const int32_t id : {5077, 5075, 5076}) Show(id, false);
  } else {
    Enable(5079, true);
    Show(5079, true);
    Enable(5078, true);
    Show(5078, true);
    for (const int32_t id : {5075, 5076, 5077}) Show(id, true);
  }
  // The server-only part.
  const bool noTarget = gCommsMgr == nullptr || gCommsMgr->GetTargetGame() == nullptr;
  // Bit 0x200 of the switch turns server mode on, but only while no game is targeted, so it
  // concerns a game about to be created.
  if (Automatic(CommandLineGameFlag::options) && (gCommandLineOptions & 0x200) != 0 && noTarget) {
    gWorking.ServerMode = 1;
    Program().serverMode = 1;
  }
  if (!dogfight) {
    int16_t state = 0;
    if (Program().serverMode != 0) {
      // In server mode the toggle shows 2 only if the rules are locked, no game is targeted and
      // the switch lacks 0x200. Outside server mode it mirrors the flag of locked rules and stays
      // 0 for editable ones.
      state = gEditable || !noTarget || (Automatic(CommandLineGameFlag::options) && (gCommandLineOptions & 0x200) != 0) ? 1 : 2;
    } else {
      state = gWorking.ServerMode != 0 && !gEditable ? 1 : 0;
    }
    SetState(kServerOnly, state);
    for (const int32_t id : {kServerOnly, 5072, 5073, 5074}) Show(id, true);
  } else {
    Program().serverMode = 0;
    SetState(kServerOnly, 0);
    for (const int32_t id : {kServerOnly, 5072, 5073, 5074}) Show(id, false);
  }
  int16_t second = 0;
  if (Program().gameSwitch) {
    second = gEditable || !noTarget ? 1 : 2;
  } else {
    second = gWorking.GameSwitch != 0 && !gEditable ? 1 : 0;
  }
  SetState(kGameSwitch, second);
  if (StateOf(kServerOnly) == 2 || StateOf(kGameSwitch) == 2) Label(kOK, kNotCompliant);
  for (const int32_t id : {kServerOnly, kGameSwitch}) {
    // With a null callback a click no longer reaches OptionToggleCB, so these two cannot be
    // flipped while the rules are locked. This is set on each fill because the window is reused
    // for both cases.
    if (C_Base* c = Control(id)) c->SetCallback(gEditable ? OptionToggleCB : nullptr);
  }
  FillRulesColumn();
  FillSpeedLists();
  CheckCompliance();
}

void FillRulesColumn() {
  if (Window() == nullptr) return;
  for (const int32_t id : {kGameName, kMaxPlayers}) Enable(id, gEditable);
  // Only the lists and boxes are disabled here. The rule toggles keep their enabled flag, and
  // RuleControlCB ignores clicks on them instead.
  for (const LevelRow& row : kLevels) Enable(row.rulesList, gEditable);
  VuGameEntity* target = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
  SetBoxText(kGameName, target != nullptr ? target->GameName().c_str() : gGameNameText);
  // Has to precede the lines below, which show whatever gWorking holds.
  if (Automatic(CommandLineGameFlag::options)) RulesFromSwitch(gWorking, gCommandLineOptions);
  SetBoxText(kMaxPlayers, std::to_string(SwitchMaxPlayers(gWorking.MaxPlayers)).c_str());
  for (const LevelRow& row : kLevels) ShowLevel(row.rulesList, row, gWorking.*row.rule);
  for (const SwitchRow& row : kSwitches) SetState(row.rulesToggle, (RuleBits(gWorking, row.second) & row.bit) != 0 ? 1 : 0);
}

void FillSpeedLists() {
  const SpeedPair pair = PairInUse();
  const int32_t up = *pair.up != 0 ? *pair.up : pair.defaultUp;
  const int32_t down = *pair.down != 0 ? *pair.down : pair.defaultDown;
  // On a LAN both lists are locked to a single entry, and ApplyPlayerOptions then leaves the
  // bandwidth alone.
  const bool lan = gCommsMgr != nullptr && gCommsMgr->IsLan();
  for (const auto& [id, speed] : {std::pair{19627, up}, std::pair{19628, down}}) {
    auto* list = dynamic_cast<C_ListBox*>(Control(id));
    if (list == nullptr) continue;
    if (lan) {
      list->AddItem(100000, 0, "LAN");
      list->SetValue(100000);
      list->SetFlagBitOff(C_BIT_ENABLED);
    } else {
      list->SetValue(SpeedItem(speed));
      list->SetFlagBitOn(C_BIT_ENABLED);
    }
    list->Refresh();
  }
  if (Automatic(CommandLineGameFlag::mission)) {
    // The mission switch fixes the player count, so the box is locked and the working rules take
    // the same capped value.
    Enable(kMaxPlayers, false);
    gWorking.MaxPlayers = std::min(gCommandLineMission, kMostPlayers);
  }
}

// Compares the working rules with what the option controls show, not with the saved options, so a
// conflict appears before anything is accepted. Besides returning the result it recolours the
// labels, moves toggles between 1 and 2 and relabels OK. Without a window it returns true.
bool CheckCompliance() {
  if (Window() == nullptr) return true;
  bool compliant = true;
  for (const LevelRow& row : kLevels) {
    const int32_t rule = gWorking.*row.rule;
    const int32_t option = ListLevel(row.optionsList, row, gPlayerOptions.*row.option);
    // For a minimum avionics rule of 2, option 1 breaks it (2 > 1) and option 3 does not.
    const bool broken = row.maximum ? rule < option : rule > option;
    compliant = compliant && !broken;
    if (auto* label = dynamic_cast<C_Text*>(Control(row.label))) {
      label->SetFGColor(static_cast<uint32_t>(broken ? g_nMPNoComplianceColor : g_nMPInComplianceColor));
      label->Refresh();
    }
  }
  for (const SwitchRow& row : kSwitches) {
    if (row.optionsToggle != 0) SyncToggleWithRule(row.optionsToggle, (RuleBits(gWorking, row.second) & row.bit) != 0);
  }
  // A toggle that is off needs no permission. One that is on needs ServerMode in the working rules
  // or, while they are editable, the game switch at 1. That switch is read here before its own
  // sync below.
  const bool serverPermitted = (gEditable && StateOf(kGameSwitch) == 1) || StateOf(kServerOnly) == 0 || gWorking.ServerMode != 0;
  SyncToggleWithRule(kServerOnly, serverPermitted);
  const bool switchRefused = !gEditable && StateOf(kGameSwitch) != 0 && gWorking.GameSwitch == 0;
  SyncToggleWithRule(kGameSwitch, !switchRefused);
  // Runs after the syncs above, since they are what puts a toggle into state 2.
  for (const SwitchRow& row : kSwitches) {
    if (row.optionsToggle != 0 && StateOf(row.optionsToggle) == 2) compliant = false;
  }
  if (StateOf(kServerOnly) == 2 || StateOf(kGameSwitch) == 2) compliant = false;
  Label(kOK, compliant ? kCompliant : kNotCompliant);
  return compliant;
}

void ApplyRulesWindow() {
  // Rules can be changed only while the local session is in no game or in the player pool; once it
  // has joined a game this function does nothing.
  const bool inPool = vuLocalSessionEntity == nullptr || vuLocalSessionEntity->Game() == nullptr ||
                      vuLocalSessionEntity->Game() == vuPlayerpoolGroup || vuLocalSessionEntity->Game()->Id() == vuPlayerPoolId;
  const bool noTarget = gCommsMgr == nullptr || gCommsMgr->GetTargetGame() == nullptr;
  if (!inPool || !(gEditable || (HostAndOptions() && noTarget))) return;
  // Edits a copy, so values whose control is missing keep what gWorking had, and both targets
  // receive the finished set at the end.
  RulesClass rules;
  rules.CopyFrom(&gWorking);
  const std::string name = BoxText(kGameName);
  if (!name.empty()) std::snprintf(gGameNameText, sizeof gGameNameText, "%s", name.c_str());
  rules.SetPassword(BoxText(kGamePassword).c_str());
  rules.MaxPlayers = std::clamp(BoxNumber(kMaxPlayers, rules.MaxPlayers), kFewestPlayers, kMostPlayers);
  for (const LevelRow& row : kLevels) rules.*row.rule = ListLevel(row.rulesList, row, rules.*row.rule);
  for (const SwitchRow& row : kSwitches) {
    if (Control(row.rulesToggle) != nullptr) SetRuleBit(rules, row, StateOf(row.rulesToggle) != 0);
  }
  PilotRules().CopyFrom(&rules);
  gWorking.CopyFrom(&rules);
}

// Stores the option side first, then the rules through ApplyRulesWindow, and saves each. It
// returns true in every case.
bool ApplyPlayerOptions() {
  const SpeedPair pair = PairInUse();
  const bool lan = gCommsMgr != nullptr && gCommsMgr->IsLan();
  for (const auto& [id, slot] : {std::pair{19627, pair.up}, std::pair{19628, pair.down}}) {
    const auto* list = dynamic_cast<const C_ListBox*>(Control(id));
    if (list != nullptr && ItemSpeed(list->GetValue()) != 0) *slot = ItemSpeed(list->GetValue());
  }
  if (!lan) {
    const char* kind = gCommandLineGameFlags == 0 ? "normal" : Automatic(CommandLineGameFlag::host) ? "Server" : "Client";
    const SpeedPair applied = gCommandLineGameFlags == 0 ? SpeedPair{&gPlayerOptions.UploadSpeed, &gPlayerOptions.DownloadSpeed, 12800, 25600}
                              : Automatic(CommandLineGameFlag::host)
                                  ? SpeedPair{&gPlayerOptions.ServerUploadSpeed, &gPlayerOptions.ServerDownloadSpeed, 25600, 51200}
                                  : SpeedPair{&gPlayerOptions.ClientUploadSpeed, &gPlayerOptions.ClientDownloadSpeed, 12800, 25600};
    LogPrint(LogCat::mp, LogLevel::trace, "******* Set %s mode speed: %d:%d", kind, *applied.up, *applied.down);
    SetLocalBandwidth(*applied.up, *applied.down);
  }
  for (const LevelRow& row : kLevels) gPlayerOptions.*row.option = ListLevel(row.optionsList, row, gPlayerOptions.*row.option);
  for (const SwitchRow& row : kSwitches) {
    // Without the second test a missing toggle would read as 0 and clear the player's bit.
    if (row.optionsToggle == 0 || Control(row.optionsToggle) == nullptr) continue;
    uint32_t& bits = row.second ? gPlayerOptions.DisplayFlags : gPlayerOptions.SimFlags;
    // State 2 counts as on, so a wish the rules forbid is still stored here; RulesOKCB later
    // passes the options through ComplyWithRules.
    bits = StateOf(row.optionsToggle) != 0 ? bits | row.bit : bits & ~row.bit;
  }
  // Unlike the option bits, server mode needs exactly state 1; a toggle at 2 turns it off.
  if (StateOf(kServerOnly) == 1 && (gEditable || (gCommandLineOptions & 0x200) != 0)) {
    Program().serverMode = 1;
    gWorking.ServerMode = 1;
  } else {
    Program().serverMode = 0;
    // The flag of locked rules is left as it is, because it belongs to the rules that were loaded
    // and not to this player's choice.
    if (gEditable) gWorking.ServerMode = 0;
  }
  if (StateOf(kGameSwitch) == 1 && gEditable) {
    Program().gameSwitch = true;
    gWorking.GameSwitch = 1;
  } else if (gEditable) {
    Program().gameSwitch = false;
    gWorking.GameSwitch = 0;
  }
  gPlayerOptions.SaveOptions(LogBook.Callsign);
  ApplyRulesWindow();
  if (gEditable) SaveRules(LogBook.Callsign);
  return true;
}

// A conflict with the rules does not block OK: the options are adjusted to the working rules
// before the window closes.
void RulesOKCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  char name[kGameNameSize];
  const std::string typed = BoxText(kGameName);
  std::snprintf(name, sizeof name, "%s", typed.empty() ? gGameNameText : typed.c_str());
  const char* trimmed = TrimWhitespace(name);
  // The length is checked after trimming, so two letters between spaces are refused. Nothing has
  // been applied at this point and the window stays open.
  if (std::strlen(trimmed) < 3) {
    UIMessageWindowById(kWarningTitle, kShortName, nullptr, CloseWindowGroupCB);
    return;
  }
  // ApplyRulesWindow reads the name from the box, so the trimmed text must be put back before
  // ApplyPlayerOptions runs.
  SetBoxText(kGameName, trimmed);
  ApplyPlayerOptions();
  const bool hosting = gCommsMgr != nullptr && gCommsMgr->IsHost();
  VuGameEntity* target = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
  if (target != nullptr && gOkContinuation != nullptr) {
    // The typed password goes to the comms manager, which proves it to the game's host: only the
    // host knows the game's password and decides.
    const std::string password = BoxText(kGamePassword);
    if (!password.empty() && gCommsMgr != nullptr) gCommsMgr->SetPassword(password.c_str());
  }
  // A host keeps its current time settings; everyone else takes them from the working rules.
  if (!hosting) {
    g_nMaxSimTimeAcceleration = gWorking.MaxTimeAcceleration;
    g_fMPTimeCompressionStopPoint = gWorking.TimeCompressionStopPoint;
    g_nMPStartTime = gWorking.StartTime;
    g_bMPStartRestricted = false;
  }
  gPlayerOptions.ComplyWithRules(gWorking);
  // ApplyPlayerOptions already saved the options as chosen; this second save stores them as
  // ComplyWithRules left them.
  gPlayerOptions.SaveOptions(LogBook.Callsign);
  // The continuation runs after the window group is closed, whereas on cancel it runs before.
  CloseWindowGroupCB(id, event, control);
  if (gOkContinuation != nullptr) gOkContinuation(id, event, control);
}

// Cancelling undoes nothing: speeds picked from the lists were saved when selected, and rule edits
// already went into the pilot's set through RuleControlCB.
void RulesCancelCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (gCancelContinuation != nullptr) gCancelContinuation(id, event, control);
  CloseWindowGroupCB(id, event, control);
}

void RuleControlCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP && event != C_TYPE_SELECT) return;
  if (gEditable) {
    // A list box has already changed its own value by the time it reports, so only toggles are
    // flipped here.
    if (control != nullptr && dynamic_cast<C_ListBox*>(control) == nullptr && event == C_TYPE_LMOUSEUP) {
      control->SetState(control->GetState() != 0 ? 0 : 1);
      control->Refresh();
    }
  } else if (!HostAndOptions()) {
    return;
  }
  // Must come before the check, which compares against gWorking and not against the rule controls.
  ApplyRulesWindow();
  CheckCompliance();
}

void OptionToggleCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  // A click on state 2 gives 0, not 1. Turning a forbidden option on gives 1, which
  // CheckCompliance changes to 2 at once.
  control->SetState(control->GetState() != 0 ? 0 : 1);
  control->Refresh();
  CheckCompliance();
}

void OptionListCB(int32_t, int16_t event, C_Base*) {
  // Nothing is stored here; the chosen level reaches gPlayerOptions when OK calls
  // ApplyPlayerOptions.
  if (event == C_TYPE_SELECT) CheckCompliance();
}


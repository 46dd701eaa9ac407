/*
 * Carries the simulation page's choices between the player options and the controls, using tables
 * that pair list items with values and toggles with bits. Filling and saving walk the same tables
 * in opposite directions, so a new choice needs only a row. Presets and single clicks change the
 * controls alone; the options follow when the page is saved. In an online game both also run the
 * rules check, which can change toggle states and the OK button.
 */
#include "ui/screens/setup/SimulationOptions.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/PlayerOptions.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/setup/RealismRating.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/setup/SetupSlider.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"

namespace {

struct ListItem {
  int32_t item;
  int32_t value;
};

// A choice list over a 32-bit option field. The flight model list maps every item but 70007 to 0
// and shows any value but 2 as 70008.
struct ListRow {
  int32_t list;
  int32_t PlayerOptionsClass::*field;
  std::initializer_list<ListItem> items;
};
// The first six rows must keep this order: RealismPresetCB pairs them by index with the preset's
// values. The cockpit panel list comes seventh and is left alone by presets.
const ListRow kLists[] = {
    {70006, &PlayerOptionsClass::FlightModel, {{70007, 2}, {70008, 0}}},
    {70009, &PlayerOptionsClass::AvionicsLevel, {{70010, 2}, {70011, 1}, {70012, 0}, {70193, 3}}},
    {70017, &PlayerOptionsClass::WeaponEffects, {{70018, 2}, {70019, 1}, {70020, 0}}},
    {70013, &PlayerOptionsClass::SimulationLevel, {{70014, 2}, {70015, 1}, {70016, 0}}},
    {70126, &PlayerOptionsClass::LandingTaxiLevel, {{70127, 1}, {70128, 2}, {70129, 3}}},
    {70130, &PlayerOptionsClass::PadlockLevel, {{70131, 1}, {70132, 0}, {70134, 2}}},
    {70141, &PlayerOptionsClass::CockpitPanelLevel, {{70138, 0}, {70139, 1}, {70140, 2}, {70144, 3}}},
};
constexpr int32_t kFlightModelList = 70006;

// A toggle over one bit of SimFlags (display = false) or DisplayFlags.
struct ToggleRow {
  int32_t toggle;
  uint32_t bit;
  bool display;
};
constexpr ToggleRow kToggles[] = {
    {70022, 0x2, false},   {70026, 0x4, false},   {70023, 0x8, false},   {70024, 0x10, false},
    {70021, 0x20, false},  {70025, 0x40, false},  {70099, 0x100, false}, {70100, 0x200, false},
    {70207, 0x400, false}, {70209, 0x800, false}, {70035, 0x1, true},
};
// The toggles whose state the callback decides online (70099 stays a plain toggle).
constexpr int32_t kRuledToggles[] = {70023, 70026, 70024, 70021, 70022, 70025, 70035, 70100};

// The presets' rows: offsets 52, 60, 56, 64, 68, 72 and the bits of offset 48.
struct PresetRow {
  int32_t flightModel, avionics, weapons, simulation, landing, padlock;
  uint32_t bits;
};
// The row is the chosen item's distance from kRealismPresetItems[0], so the preset items need
// consecutive IDs in the order of these rows.
constexpr PresetRow kPresets[] = {
    {2, 3, 2, 2, 1, 1, 0},
    {2, 3, 2, 2, 2, 1, 0x10},
    {2, 3, 1, 1, 2, 0, 0x2 | 0x10 | 0x20 | 0x40},
    {0, 0, 0, 0, 3, 0, 0x2 | 0x4 | 0x10 | 0x20 | 0x40},
};
// The toggles a preset sets (with their bits).
constexpr ToggleRow kPresetToggles[] = {{70023, 0x8, false}, {70026, 0x4, false}, {70024, 0x10, false},
                                        {70021, 0x20, false}, {70022, 0x2, false}, {70025, 0x40, false}};
// Not part of kPresetToggles, because every preset turns it off.
constexpr int32_t kNoPadlockToggle = 70100;

// Returns a reference, so a caller can change the option field through it.
uint32_t& Bits(PlayerOptionsClass& options, bool display) { return display ? options.DisplayFlags : options.SimFlags; }

C_ListBox* ListOf(C_Window& window, int32_t id) { return dynamic_cast<C_ListBox*>(window.FindControl(id)); }

// A value no item has leaves the list as it is.
void ShowValue(C_Window& window, const ListRow& row, int32_t value) {
  C_ListBox* list = ListOf(window, row.list);
  if (list == nullptr) return;
  if (row.list == kFlightModelList) {
    list->SetValue(value == 2 ? 70007 : 70008);
  } else {
    for (const ListItem& item : row.items) {
      if (item.value == value) list->SetValue(item.item);
    }
  }
  list->Refresh();
}

// On false, `value` is untouched and the caller keeps the option's old value. That happens when
// the list is missing or shows an item without a row.
bool ValueOf(C_Window& window, const ListRow& row, int32_t& value) {
  const C_ListBox* list = ListOf(window, row.list);
  if (list == nullptr) return false;
  if (row.list == kFlightModelList) {
    value = list->GetValue() == 70007 ? 2 : 0;
    return true;
  }
  for (const ListItem& item : row.items) {
    if (item.item == list->GetValue()) {
      value = item.value;
      return true;
    }
  }
  return false;
}

void SetToggle(C_Window& window, int32_t id, int16_t state) {
  if (C_Base* toggle = window.FindControl(id)) {
    toggle->SetState(state);
    toggle->Refresh();
  }
}

}  // namespace

bool SetupOnline() { return screens::Online() && SetupOnlineRules() != nullptr; }

// The rules belong to the game, not to the caller. They are looked up again for each check, since
// the target game can change or go away.
const RulesClass* SetupOnlineRules() {
  if (gCommsMgr == nullptr) return nullptr;
  const auto* game = dynamic_cast<VortanGameEntity*>(gCommsMgr->GetTargetGame());
  return game != nullptr ? &game->Rules() : nullptr;
}

void FillSimulationControls(C_Window& window) {
  for (const ListRow& row : kLists) ShowValue(window, row, gPlayerOptions.*row.field);
  for (const ToggleRow& row : kToggles) {
    SetToggle(window, row.toggle, (Bits(gPlayerOptions, row.display) & row.bit) != 0 ? 1 : 0);
  }
  // The type is set at each filling, so the toggles become plain ones again when the screen is
  // opened after an online game.
  const int16_t ruledType = SetupOnline() ? C_TYPE_CUSTOM : C_TYPE_TOGGLE;
  for (const int32_t id : kRuledToggles) {
    if (C_Base* toggle = window.FindControl(id)) toggle->SetType(ruledType);
  }
  if (C_Base* plain = window.FindControl(70099)) plain->SetType(C_TYPE_TOGGLE);
  if (auto* box = dynamic_cast<C_EditBox*>(window.FindControl(kRecordingSizeBox))) {
    box->SetText(std::to_string(gPlayerOptions.RecordingSizeMB).c_str());
    box->Refresh();
  }
}

void SaveSimulationControls(C_Window& window) {
  for (const ListRow& row : kLists) {
    int32_t value = 0;
    if (ValueOf(window, row, value)) gPlayerOptions.*row.field = value;
  }
  for (const ToggleRow& row : kToggles) {
    const C_Base* toggle = window.FindControl(row.toggle);
    if (toggle == nullptr) continue;
    uint32_t& bits = Bits(gPlayerOptions, row.display);
    // Only state 1 sets the bit. A toggle in state 2, on but forbidden, is saved as off: SimFlags
    // 0x14 with 70024 in state 2 becomes 0x4.
    bits = toggle->GetState() == 1 ? (bits | row.bit) : (bits & ~row.bit);
  }
  if (const auto* box = dynamic_cast<const C_EditBox*>(window.FindControl(kRecordingSizeBox))) {
    // Text that does not start with a number gives 0.
    if (box->GetText() != nullptr) gPlayerOptions.RecordingSizeMB = std::atoi(box->GetText());
  }
}

void RealismPresetCB(int32_t, int16_t event, C_Base* control) {
  auto* presets = dynamic_cast<C_ListBox*>(control);
  C_Window* window = screens::Find(kSetupWindowID);
  if (event != C_TYPE_SELECT || presets == nullptr || window == nullptr) return;
  const int32_t row = presets->GetValue() - kRealismPresetItems[0];
  // Skips a selection outside the preset table, which would otherwise be read out of bounds.
  if (row < 0 || row >= static_cast<int32_t>(std::size(kPresets))) return;
  const PresetRow& preset = kPresets[row];
  const int32_t values[] = {preset.flightModel, preset.avionics, preset.weapons,
                            preset.simulation,  preset.landing,  preset.padlock};
  for (size_t i = 0; i < std::size(values); ++i) ShowValue(*window, kLists[i], values[i]);
  for (const ToggleRow& toggle : kPresetToggles) SetToggle(*window, toggle.toggle, (preset.bits & toggle.bit) != 0 ? 1 : 0);
  SetToggle(*window, kNoPadlockToggle, 0);
  ShowRealism(*window);
  // Runs after the lists and toggles are set, so the check judges the finished preset and not a
  // mixture with the old choices.
  if (SetupOnline()) CheckRulesCompliance();
}

void SimulationOptionCB(int32_t, int16_t, C_Base* control) {
  C_Window* window = screens::Find(kSetupWindowID);
  if (window == nullptr || control == nullptr) return;
  if (SetupOnline()) {
    // Online the toggles are C_TYPE_CUSTOM and do not flip themselves. A click takes 1 or 2 to 0
    // and 0 to 1; the rules check below then decides whether that 1 stands. A list already holds
    // its new choice.
    if (dynamic_cast<C_ListBox*>(control) == nullptr) control->SetState(control->GetState() == 0 ? 1 : 0);
    control->Refresh();
    CheckRulesCompliance();
  }
  // Comes last because the rules check may have changed a toggle's state.
  ShowRealism(*window);
}

// The cast cuts off the decimals, so the added 0.5 rounds to the nearest of the sizes 1 to 5: 0
// gives 1, 0.12 gives int(1.98) = 1, 0.125 gives 2 and 1.0 gives int(5.5) = 5.
int32_t ObjectSizeValue(double fraction) { return static_cast<int32_t>(fraction * 4 + 1.5); }

void OnlineSizeSliderCB(int32_t, int16_t, C_Base* control) {
  C_Slider* slider = AsSlider(control);
  if (slider == nullptr) return;
  const int32_t value = ObjectSizeValue(SliderFraction(*slider));
  // User number 2 remembers the last size, so knob movements within one size neither rewrite the
  // box nor repeat the rules check.
  if (value != control->GetUserNumber(2)) {
    if (auto* box = dynamic_cast<C_EditBox*>(screens::Find(kSetupWindowID, kObjectSizeBox))) {
      box->SetText(std::to_string(value).c_str());
      box->Refresh();
    }
    CheckRulesCompliance();
  }
  control->SetUserNumber(2, value);
}

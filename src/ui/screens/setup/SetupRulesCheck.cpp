// The set-up screen's check of the simulation page against the rules of the online game: each
// choice that the rules forbid marks its indicator in the no-compliance colour and the OK button
// says "not in compliance" (text 112) instead of OK (113).
#include <cstdint>

#include "app/ConfigVars.h"
#include "app/Rules.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/setup/SetupSlider.h"
#include "ui/screens/setup/SimulationOptions.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The object size box returns to this colour when its value is allowed, unlike the text
// indicators, which take g_nMPInComplianceColor.
constexpr uint32_t kInRangeColour = 65280;

struct LevelItem {
  int32_t item;
  int32_t value;
};

// A list whose chosen value must reach the rules' minimum (or, for `maximum`, stay at or under
// the rules' maximum). Items not listed never conflict.
struct LevelCheck {
  int32_t list, indicator;
  int32_t RulesClass::*rule;
  bool maximum;
  std::initializer_list<LevelItem> items;
};
// The values rank the items on the rule's scale. With MinAvionics 1, item 70012 (0) conflicts
// because 1 > 0, while 70011 (1) passes. With MaxLandingTaxi 2, item 70129 (3) conflicts and 70128
// (2) passes.
const LevelCheck kLevelChecks[] = {
    {70009, 5064, &RulesClass::MinAvionics, false, {{70010, 2}, {70011, 1}, {70012, 0}}},
    {70017, 5065, &RulesClass::MinWeaponEffects, false, {{70019, 1}, {70020, 0}}},
    {70013, 5066, &RulesClass::MinSimulation, false, {{70015, 1}, {70016, 0}}},
    {70130, 5068, &RulesClass::MinPadlock, false, {{70131, 1}, {70132, 0}, {70134, 2}}},
    {70126, 5067, &RulesClass::MaxLandingTaxi, true, {{70128, 2}, {70129, 3}}},
};

// A realism toggle against one bit of the rules' SimFlags (general = false) or GeneralFlags.
struct ToggleCheck {
  int32_t toggle;
  uint32_t bit;
  bool general;
};
constexpr ToggleCheck kToggleChecks[] = {{70026, 0x4, false}, {70024, 0x10, false}, {70021, 0x20, false},
                                         {70022, 0x2, false}, {70023, 0x8, false},  {70025, 0x40, false},
                                         {70035, 0x1, true},  {70100, 0x200, false}};

// An indicator that is absent or no C_Text is passed over; the conflict still counts in the
// caller's result.
void Mark(C_Window& window, int32_t indicator, bool conflict) {
  if (auto* text = dynamic_cast<C_Text*>(window.FindControl(indicator))) {
    text->SetFGColor(static_cast<uint32_t>(conflict ? g_nMPNoComplianceColor : g_nMPInComplianceColor));
    text->Refresh();
  }
}

// A missing list gives 0, an ID that no item table contains, so it never counts as a conflict.
int32_t Chosen(C_Window& window, int32_t list) {
  const auto* box = dynamic_cast<const C_ListBox*>(window.FindControl(list));
  return box != nullptr ? box->GetValue() : 0;
}

bool LevelConflict(C_Window& window, const LevelCheck& check, const RulesClass& rules) {
  const int32_t chosen = Chosen(window, check.list);
  for (const LevelItem& item : check.items) {
    if (item.item != chosen) continue;
    // Both comparisons are strict, so a value equal to the rule's limit complies.
    return check.maximum ? item.value > rules.*check.rule : rules.*check.rule > item.value;
  }
  return false;
}

// The state is read only after SyncToggleWithRule has been given the toggle and the rule's bit,
// because state 2, on but forbidden, is what counts as a conflict.
bool ToggleConflict(C_Window& window, const ToggleCheck& check, const RulesClass& rules) {
  C_Base* toggle = window.FindControl(check.toggle);
  if (toggle == nullptr) return false;
  const uint32_t bits = check.general ? rules.GeneralFlags : rules.SimFlags;
  SyncToggleWithRule(toggle, (bits & check.bit) != 0);
  return toggle->GetState() == 2;
}

// Judges the size the slider stands for, not the text in the box. A knob at half its travel gives
// int(0.5 x 4 + 1.5) = 3, which conflicts with a MaxObjectScale of 2 but not with 3.
bool ObjectSizeConflict(C_Window& window, const RulesClass& rules) {
  C_Slider* slider = AsSlider(window.FindControl(kObjectSizeSlider));
  if (slider == nullptr) return false;
  const bool conflict = rules.MaxObjectScale < static_cast<float>(ObjectSizeValue(SliderFraction(*slider)));
  if (auto* box = dynamic_cast<C_EditBox*>(window.FindControl(kObjectSizeBox))) {
    box->SetFGColor(conflict ? static_cast<uint32_t>(g_nMPNoComplianceColor) : kInRangeColour);
    box->Refresh();
  }
  return conflict;
}

}  // namespace

bool CheckSetupCompliance(C_Window& window, const RulesClass& rules) {
  bool compliant = true;
  // Only item 70008 can break the flight model rule, and it does so for any minimum above 0, so
  // this check needs no row in the table.
  const bool flightModel = Chosen(window, 70006) == 70008 && rules.MinFlightModel > 0;
  Mark(window, 5063, flightModel);
  compliant = compliant && !flightModel;
  for (const LevelCheck& check : kLevelChecks) {
    const bool conflict = LevelConflict(window, check, rules);
    Mark(window, check.indicator, conflict);
    compliant = compliant && !conflict;
  }
  // The call stands left of && so that it runs for each toggle even after a conflict was found.
  // The other way round, short-circuit evaluation would skip the later toggles and, in the next
  // statement, the colouring of the object size box.
  for (const ToggleCheck& check : kToggleChecks) compliant = !ToggleConflict(window, check, rules) && compliant;
  compliant = !ObjectSizeConflict(window, rules) && compliant;
  if (auto* ok = dynamic_cast<C_Button*>(window.FindControl(kSetupOkButton))) {
    ok->SetAllLabelID(compliant ? kCompliantText : kNotCompliantText);
    ok->Refresh();
  }
  return compliant;
}

// Without the window or an online game's rules, the indicators and the OK button stay as they are.
void CheckRulesCompliance() {
  C_Window* window = screens::Find(kSetupWindowID);
  const RulesClass* rules = SetupOnlineRules();
  if (window != nullptr && rules != nullptr) CheckSetupCompliance(*window, *rules);
}

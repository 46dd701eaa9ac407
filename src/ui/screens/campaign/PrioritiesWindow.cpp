/*
 * Moves priorities between the team data, the objective records and the window's controls. Opening
 * loads the sliders from the team and the objective table from the records; the handlers then
 * change only controls, table and palette, and AcceptPriorities writes the result back or resets
 * everything. The defaults toggle decides between those two, so the slider handlers uncheck it.
 * Objective selection comes from the list, the picture or the opening code and meets in
 * SelectPrimaryObjective, which shares the table and palette with the blink timer.
 */
#include "ui/screens/campaign/PrioritiesWindow.h"

#include <algorithm>
#include <cstdio>

#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "vortlib/entities/VortanLists.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/PrimaryObjectivePriorityTable.h"
#include "ui/screens/campaign/PriorityPicture.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int32_t kWindow = 6321;
constexpr int32_t kTargetTab = 6322, kMissionTab = 6339, kObjectiveTab = 6348;
constexpr int32_t kObjectiveSlider = 6349, kObjectiveList = 6350, kPicture = 6352;
constexpr int32_t kDefaultsToggle = 6354, kTeamOptionToggle = 6509;
constexpr int16_t kListSelected = 58, kSliderMoved = 90, kSliderPressed = 81;

int PlayerCountry() {
  const VortanSessionEntity* session = LocalSession();
  return session != nullptr ? session->Country() : 0;
}

// Null for a number outside the team array as well as for an empty team slot.
TeamClass* TeamOf(int country) { return country >= 0 && country < kNumTeams ? TeamInfo[static_cast<size_t>(country)] : nullptr; }

C_Window* Window() { return screens::Find(kWindow); }

// Null when the window or the control is absent or the control is of another type, so the result
// has to be tested.
template <class T>
T* Control(int32_t id) {
  C_Window* window = Window();
  return window != nullptr ? dynamic_cast<T*>(window->FindControl(id)) : nullptr;
}

uint16_t* PicturePalette() { return PriorityPicturePalette(); }

void ShowCovers(const std::vector<PriorityCover>& covers) {
  const TeamClass* team = TeamOf(PlayerCountry());
  if (team == nullptr) return;
  for (const PriorityCover& cover : covers) {
    auto* slider = Control<C_Slider>(cover.slider);
    if (slider == nullptr) continue;
    SetSliderValue(CoverAverage(team->Data(), cover), slider);
    // Pressing one of these sliders unchecks the defaults toggle; otherwise OK would reset the
    // priorities instead of applying the new value.
    slider->SetCallback(OnPrioritySliderPressed);
  }
}

void ApplyCovers(const std::vector<PriorityCover>& covers) {
  TeamClass* team = TeamOf(PlayerCountry());
  if (team == nullptr) return;
  for (const PriorityCover& cover : covers) {
    // Every slider found is written, moved or not, so after OK the priorities under one slider are
    // all equal.
    if (const auto* slider = Control<C_Slider>(cover.slider)) CoverWrite(*team, cover, GetSliderValue(slider));
  }
}

bool ToggleChecked(int32_t id) {
  const C_Base* toggle = Control<C_Base>(id);
  return toggle != nullptr && toggle->GetState() != 0;
}

void ShowTeamOption() {
  const TeamClass* team = TeamOf(PlayerCountry());
  // Both are tested because the toggle mirrors a setting in the team's own data.
  if (C_Base* toggle = Control<C_Base>(kTeamOptionToggle); toggle != nullptr && team != nullptr) {
    toggle->SetState(team->Data().automaticPlanning != 0 ? 1 : 0);
    toggle->Refresh();
  }
}

}  // namespace

// The kind belongs to the entry, not to the tab: slider 6323 sits among the target sliders but
// covers mission priority 10. The indices must lie inside the team's arrays, since CoverAverage
// reads them with at(), which throws otherwise.
const std::vector<PriorityCover>& TargetPrioritySliders() {
  using K = PriorityCover::Kind;
  static const std::vector<PriorityCover> covers = {
      {6323, K::mission, {10}},
      {6324, K::objectiveType, {1}},
      {6325, K::unitType, {1}},
      {6326, K::objectiveType, {21}},
      {6327, K::objectiveType, {3, 13}},
      {6328, K::objectiveType, {9}},
      {6329, K::objectiveType, {6, 23, 26}},
      {6330, K::objectiveType, {10}},
      {6331, K::objectiveType, {7, 11, 17, 20, 25}},
      {6332, K::objectiveType, {19}},
      {6333, K::unitType, {3, 4}},
      {6334, K::unitType, {2, 7, 8, 9, 15}},
      {6335, K::unitType, {10, 11, 12, 14}},
      {6336, K::unitType, {5, 6}},
      {6337, K::unitType, {19}},
  };
  return covers;
}

// Each index list is averaged on showing and written as a whole on OK, so adding an index here
// puts that mission under the slider both ways.
const std::vector<PriorityCover>& MissionPrioritySliders() {
  using K = PriorityCover::Kind;
  static const std::vector<PriorityCover> covers = {
      {6340, K::mission, {7, 13}},          {6341, K::mission, {11, 12}},     {6342, K::mission, {23, 24, 25}},
      {6343, K::mission, {20, 21, 22}},     {6344, K::mission, {14, 15, 16}}, {6345, K::mission, {35, 36}},
      {6346, K::mission, {1, 2, 3, 4, 5, 6, 9}}, {6347, K::mission, {29, 30, 38}},
  };
  return covers;
}

// Priorities 40 and 75 under one slider sum to 115 and show as 57, the half being dropped.
int CoverAverage(const TeamData& team, const PriorityCover& cover) {
  if (cover.indices.empty()) return 0;
  int sum = 0;
  for (const int i : cover.indices) {
    switch (cover.kind) {
      case PriorityCover::mission: sum += team.missionPriority.at(static_cast<size_t>(i)); break;
      case PriorityCover::objectiveType: sum += team.objectiveTypePriority.at(static_cast<size_t>(i)); break;
      case PriorityCover::unitType: sum += team.unitTypePriority.at(static_cast<size_t>(i)); break;
    }
  }
  return sum / static_cast<int>(cover.indices.size());
}

void CoverWrite(TeamClass& team, const PriorityCover& cover, int value) {
  // The value is narrowed to a byte before the setters see it, so it has to be within 0..255.
  const auto v = static_cast<uint8_t>(value);
  for (const int i : cover.indices) {
    switch (cover.kind) {
      case PriorityCover::mission: team.SetMissionPriority(i, v); break;
      case PriorityCover::objectiveType: team.SetObjectiveTypePriority(i, v); break;
      case PriorityCover::unitType: team.SetUnitTypePriority(i, v); break;
    }
  }
}

// With min 0, max 200 and 100 steps, value 57 lands on position 114. Zero steps count as one,
// which avoids a division by zero.
int32_t SliderPositionFor(int value, int32_t min, int32_t max, int32_t steps) {
  return min + (max - min) * value / std::max(steps, 1);
}

// The inverse of SliderPositionFor, exact only when the track has enough positions. On 0..200 with
// 100 steps 114 gives 57 again, but on 0..80 value 57 goes to position 45 and reads back as 56.
int SliderValueAt(int32_t position, int32_t min, int32_t max, int32_t steps) {
  // A slider without travel would divide by zero below.
  if (max == min) return 0;
  return (position - min) * std::max(steps, 1) / (max - min);
}

void SetSliderValue(int value, C_Slider* slider) {
  if (slider == nullptr) return;
  slider->SetSliderPos(SliderPositionFor(value, slider->GetSliderMin(), slider->GetSliderMax(), slider->GetSteps()));
  slider->Refresh();
}

int GetSliderValue(const C_Slider* slider) {
  if (slider == nullptr) return 0;
  // The slider keeps a coordinate per axis, and only the one along its direction of travel tells
  // the value.
  const int32_t position = slider->GetType() == C_TYPE_VERTICAL ? slider->GetSliderY() : slider->GetSliderX();
  return SliderValueAt(position, slider->GetSliderMin(), slider->GetSliderMax(), slider->GetSteps());
}

// The result's order numbers the objectives for Fill and ApplyTo, so both are given this list. It
// is empty when there is no objective list.
std::vector<PrimaryObjectiveData*> PrimaryObjectivesInOrder() {
  std::vector<PrimaryObjectiveData*> records;
  if (POList == nullptr) return records;
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    if (PrimaryObjectiveData* record = FindPrimaryObjectiveData(objective)) records.push_back(record);
  });
  return records;
}

void ShowTargetPriorities() { ShowCovers(TargetPrioritySliders()); }
void ShowMissionPriorities() { ShowCovers(MissionPrioritySliders()); }
void ApplyTargetPriorities() { ApplyCovers(TargetPrioritySliders()); }
void ApplyMissionPriorities() { ApplyCovers(MissionPrioritySliders()); }

void ShowPrimaryObjectivePriorities() {
  uint16_t* palette = PicturePalette();
  // Without a picture the table is not filled and the toggles keep their state, which is why the
  // picture has to be built first.
  if (palette == nullptr) return;
  const bool defaults = ObjectivePriorities().Fill(PrimaryObjectivesInOrder(), PlayerCountry(), palette, false);
  SetDefaultsToggle(defaults ? 1 : 0);
  ShowTeamOption();
}

void ShowDefaultObjectivePriorities() {
  // Computed priorities replace the copied ones in the table and palette only; the records keep
  // the player's values until OK.
  ObjectivePriorities().Fill(PrimaryObjectivesInOrder(), PlayerCountry(), PicturePalette(), true);
  if (C_Base* picture = Control<C_Base>(kPicture)) picture->Refresh();
}

void SetDefaultsToggle(int state) {
  if (C_Base* toggle = Control<C_Base>(kDefaultsToggle)) {
    toggle->SetState(static_cast<int16_t>(state));
    toggle->Refresh();
  }
}

void SelectPrimaryObjective(int n, int team) {
  C_Window* window = Window();
  int value = 0;
  {
    // The lock spans just the table and palette access, which the blink timer shares; the slider
    // and picture are updated after it is released.
    NamedCriticalSection* lock = window != nullptr ? window->EnterCritical() : nullptr;
    const bool selected = ObjectivePriorities().Select(n, team, PicturePalette(), &value);
    if (window != nullptr) C_Window::LeaveCritical(lock);
    // A rejected number or team leaves the slider where it was.
    if (!selected) return;
  }
  SetSliderValue(value, Control<C_Slider>(kObjectiveSlider));
  if (C_Base* picture = Control<C_Base>(kPicture)) picture->Refresh();
}

void ApplyPrimaryObjectivePriorities() {
  const int country = PlayerCountry();
  // Country 0 is also what PlayerCountry gives without a session, so nothing is written or sent
  // then.
  if (country < 1 || country >= kNumTeams || TeamOf(country) == nullptr) return;
  ObjectivePriorities().ApplyTo(PrimaryObjectivesInOrder(), country);
  // The first argument is a bit mask of teams: country 3 gives 8.
  SendPrimaryObjectivePriorities(static_cast<uint8_t>(1u << country), nullptr);
}

void ResetAllPriorities() {
  for (PrimaryObjectiveData& record : PrimaryObjectiveRecords()) {
    // Fill takes a negative entry as not set and falls back on the computed priority.
    record.playerPriority.fill(-1);
    record.poFlags &= static_cast<uint8_t>(~PrimaryObjectivePriorityTable::kPlayerSet);
  }
  const PrioritySet& defaults = GetPrioritySet(kTeamStartPrioritySet);
  // Every team present gets the defaults, not just the player's.
  for (TeamClass* team : TeamInfo) {
    if (team == nullptr) continue;
    for (int i = 0; i < TeamData::kObjectiveTypes; ++i) team->SetObjectiveTypePriority(i, defaults.objectiveTypes[static_cast<size_t>(i)]);
    for (int i = 0; i < TeamData::kUnitTypes; ++i) team->SetUnitTypePriority(i, defaults.unitTypes[static_cast<size_t>(i)]);
    for (int i = 0; i < TeamData::kMissions; ++i) team->SetMissionPriority(i, defaults.missions[static_cast<size_t>(i)]);
  }
}

void OpenPrioritiesWindow(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  // The order matters: the picture supplies the palette that filling the table needs, and the
  // selection then reads its slider value from the filled table. Since all is loaded again here,
  // edits dropped by Cancel do not come back.
  BuildPriorityPicture();
  ShowTargetPriorities();
  ShowMissionPriorities();
  ShowPrimaryObjectivePriorities();
  SelectPrimaryObjective(1, PlayerCountry());
  if (auto* list = Control<C_ListBox>(kObjectiveList)) {
    list->SetValue(1);
    list->Refresh();
  }
  if (C_Base* tab = Control<C_Base>(kTargetTab)) {
    tab->SetState(1);
    // The tab handler is called directly, with a mouse-up event because it acts only on a release,
    // so that the window opens with the target sliders in view.
    ShowPriorityTab(kTargetTab, C_TYPE_LMOUSEUP, tab);
  }
  for (const int32_t id : {kMissionTab, kObjectiveTab}) {
    if (C_Base* tab = Control<C_Base>(id)) {
      tab->SetState(0);
      tab->Refresh();
    }
  }
  C_Window* window = Window();
  if (gMainHandler != nullptr && window != nullptr) gMainHandler->ShowGroup(window->GetGroup());
}

void AcceptPriorities(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  const C_Base* toggle = Control<C_Base>(kDefaultsToggle);
  // A missing toggle counts as checked and leads to the reset.
  if (toggle == nullptr || toggle->GetState() != 0) {
    ResetAllPriorities();
  } else {
    ApplyTargetPriorities();
    ApplyMissionPriorities();
    ApplyPrimaryObjectivePriorities();
  }
  // This setting is stored in both cases, and only for the player's team; a missing toggle stores
  // 0.
  if (TeamClass* team = TeamOf(PlayerCountry())) team->Data().automaticPlanning = ToggleChecked(kTeamOptionToggle) ? 1 : 0;
  CloseWindowGroupCB(control != nullptr ? control->GetID() : 0, event, control);
}

void CancelPriorities(int32_t id, int16_t event, C_Base* control) { CloseWindowGroupCB(id, event, control); }

void ShowPriorityTab(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  C_Window* window = control->GetParent();
  // A tab carries its own cluster in user number 0 and the two others in 1 and 2, so these numbers
  // have to be set for the switch to work.
  window->HideCluster(control->GetUserNumber(1));
  window->HideCluster(control->GetUserNumber(2));
  window->ShowCluster(control->GetUserNumber(0));
  window->RefreshWindow();
}

void OnPriorityPictureClick(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  const uint8_t* pixels = PriorityPicturePixels();
  const int32_t w = PriorityPictureWidth(), h = PriorityPictureHeight();
  const int32_t x = control->GetRelX(), y = control->GetRelY();
  if (pixels == nullptr || x < 0 || y < 0 || x >= w || y >= h) return;
  // Pixels lie row by row: in a picture 256 wide, x = 5 and y = 10 is pixel 2565. The byte found
  // is the objective's number itself.
  const uint8_t n = pixels[static_cast<size_t>(y * w + x)];
  if (n == 0) return;
  if (auto* list = Control<C_ListBox>(kObjectiveList)) {
    list->SetValue(n);
    list->Refresh();
  }
  SelectPrimaryObjective(n, PlayerCountry());
}

void OnPrimaryObjectiveList(int32_t, int16_t event, C_Base* control) {
  if (event != kListSelected || control == nullptr) return;
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (list == nullptr || list->GetValue() == 0) return;
  SelectPrimaryObjective(list->GetValue(), PlayerCountry());
}

void OnObjectivePrioritySlider(int32_t, int16_t event, C_Base* control) {
  if (event != kSliderMoved) return;
  // The table takes the new value at once, while the picture shows it when the blink next draws
  // the selection in colour.
  ObjectivePriorities().SetSelectedFromSlider(PlayerCountry(), GetSliderValue(dynamic_cast<C_Slider*>(control)));
  SetDefaultsToggle(0);
}

void BlinkSelectedObjective(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  // The tick count lives in the control's user number 0 between timer calls, so nothing else may
  // use that number.
  int32_t ticks = control->GetUserNumber(0);
  C_Window* window = control->GetParent();
  NamedCriticalSection* lock = window != nullptr ? window->EnterCritical() : nullptr;
  const bool redraw = ObjectivePriorities().BlinkTick(ticks, PlayerCountry(), PicturePalette());
  if (window != nullptr) C_Window::LeaveCritical(lock);
  control->SetUserNumber(0, ticks);
  // The redraw waits until the lock is released and happens only when the blink phase has changed.
  if (redraw) control->Refresh();
}

void OnDefaultsToggle(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  if (control->GetState() != 0) {
    // The sliders return to the team's stored priorities, dropping moves not yet accepted.
    // Unchecking the toggle brings nothing back.
    ShowTargetPriorities();
    ShowMissionPriorities();
    ShowDefaultObjectivePriorities();
    // Selecting the same objective again moves its slider to the priority just put in the table.
    SelectPrimaryObjective(ObjectivePriorities().selected(), PlayerCountry());
  }
  control->Refresh();
}

void OnPrioritySliderPressed(int32_t, int16_t event, C_Base*) {
  if (event == kSliderPressed) SetDefaultsToggle(0);
}

void FillPrimaryObjectiveList() {
  auto* list = Control<C_ListBox>(kObjectiveList);
  if (list == nullptr) return;
  list->RemoveAllItems();
  int n = 0;
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    // The return ends only this call, so the walk goes on over the remaining objectives without
    // adding them.
    if (++n > PrimaryObjectivePriorityTable::kObjectives) return;
    char name[51] = {};
    objective->GetName(name, sizeof name, 0);
    char label[96];
    // The item's value n is what a choice in the list passes to SelectPrimaryObjective; the label
    // is cut to fit its buffer.
    std::snprintf(label, sizeof label, "%s %1d: %s", MenuString(183), n, name);
    list->AddItem(n, C_TYPE_ITEM, label);
  });
  list->SortItems();
}

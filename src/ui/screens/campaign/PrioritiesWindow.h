#pragma once
// Window 6321, the team's air tasking priorities: sliders for kinds of target and kinds of
// mission (a slider over several priorities shows their average and writes its value to each),
// the primary objectives' priorities in a list and a picture of their areas coloured white (low)
// to red (high), and a defaults toggle that, left checked, gives every team its default
// priorities on OK.
#include <cstdint>
#include <vector>

class C_Base;
class C_Slider;
class TeamClass;
struct TeamData;
struct PrimaryObjectiveData;

// The priorities one slider covers.
struct PriorityCover {
  enum Kind : uint8_t { mission, objectiveType, unitType };
  int32_t slider;
  Kind kind;
  std::vector<int> indices;
};
const std::vector<PriorityCover>& TargetPrioritySliders();
const std::vector<PriorityCover>& MissionPrioritySliders();
// The average of the covered priorities (integer division); 0 for none.
int CoverAverage(const TeamData& team, const PriorityCover& cover);
// The value into every covered priority (the team's setters mark only changes).
void CoverWrite(TeamClass& team, const PriorityCover& cover, int value);

// Slider value <-> position: position = min + (max - min) x value / steps, steps at least 1.
int32_t SliderPositionFor(int value, int32_t min, int32_t max, int32_t steps);
int SliderValueAt(int32_t position, int32_t min, int32_t max, int32_t steps);
void SetSliderValue(int value, C_Slider* slider);
int GetSliderValue(const C_Slider* slider);

// The primary objectives in list order, with their records (objectives without one skipped).
std::vector<PrimaryObjectiveData*> PrimaryObjectivesInOrder();

void ShowTargetPriorities();
void ShowMissionPriorities();
void ShowPrimaryObjectivePriorities();
void ShowDefaultObjectivePriorities();
void ApplyTargetPriorities();
void ApplyMissionPriorities();
void ApplyPrimaryObjectivePriorities();
void ResetAllPriorities();
void SelectPrimaryObjective(int n, int team);
void SetDefaultsToggle(int state);
void BuildPriorityPicture();
void OnPrioritySliderPressed(int32_t id, int16_t event, C_Base* control);

// The window's callbacks (the campaign screen's hook-up binds them).
void OpenPrioritiesWindow(int32_t id, int16_t event, C_Base* control);
void AcceptPriorities(int32_t id, int16_t event, C_Base* control);
void CancelPriorities(int32_t id, int16_t event, C_Base* control);
void ShowPriorityTab(int32_t id, int16_t event, C_Base* control);
void OnPriorityPictureClick(int32_t id, int16_t event, C_Base* control);
void OnPrimaryObjectiveList(int32_t id, int16_t event, C_Base* control);
void OnObjectivePrioritySlider(int32_t id, int16_t event, C_Base* control);
void OnDefaultsToggle(int32_t id, int16_t event, C_Base* control);
void BlinkSelectedObjective(int32_t id, int16_t event, C_Base* control);
// Refills list 6350 with the primary objectives (when the campaign screen opens).
void FillPrimaryObjectiveList();

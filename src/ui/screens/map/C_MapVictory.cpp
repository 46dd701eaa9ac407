// The map's icons of the engagement's victory conditions: one per condition at its target, keyed
// by the condition's number in the victory list of the condition team's objective icons.
#include <cstdio>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/modes/VictoryCondition.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/map/C_Map.h"
#include "ui/text/C_StringTable.h"

namespace {

// Used twice: to find the list through ObjectiveIndex, and as the icon's type, narrowed to
// int16_t, so it has to stay at or below 32767.
constexpr uint32_t kVictoryCategory = 8192;
constexpr int32_t kVictoryImage = 10119, kVictoryLabelText = 201;

// Null when the team has no icon index, the category has no list, or the team has no objective
// icons. The callers take null as nothing to do.
C_MapIcon* VictoryList(const C_Map& map, int team) {
  const int index = C_Map::IconTeamIndex(team);
  const int list = C_Map::ObjectiveIndex(kVictoryCategory);
  if (index < 0 || index >= C_Map::kTeams || list < 0) return nullptr;
  const C_Map::Team& lists = map.GetTeam(index);
  return lists.objectives != nullptr ? lists.objectives->lists[static_cast<size_t>(list)].get() : nullptr;
}

// Looked up by id on each call, so no pointer to a target is kept between calls. An entity that is
// neither a unit nor an objective counts as gone.
CampBaseClass* LiveTarget(const VictoryConditionClass& condition) {
  CampBaseClass* target = FindCampEntityById(condition.GetTargetID());
  return target != nullptr && (target->IsUnit() || target->IsObjective()) ? target : nullptr;
}

}  // namespace

void C_Map::AddVictoryCondition(VictoryConditionClass* condition) {
  if (condition == nullptr) return;
  CampBaseClass* target = LiveTarget(*condition);
  C_MapIcon* list = VictoryList(*this, condition->GetTeam());
  if (target == nullptr || list == nullptr) return;
  const char* text = gStringTable != nullptr ? gStringTable->GetString(kVictoryLabelText) : nullptr;
  char label[80];
  std::snprintf(label, sizeof label, "%s %1d", text != nullptr ? text : "", condition->GetNumber());
  // The axes swap and the vertical one flips: the map's x is the campaign's Y, and the map's y
  // runs down from the top. On a map 1000 feet high, a target at X 300, Y 200 gets its icon at x
  // 200, y 700.
  const auto x = static_cast<float>(target->YPos());
  const float y = MapHeightFeet() - static_cast<float>(target->XPos());
  list->AddIconToList(condition->GetNumber(), static_cast<int16_t>(kVictoryCategory), kVictoryImage, x, y, 0, label, 0, 0,
                      0, 0, 0, 0);
}

// When the target is gone the icon goes too. No icon is made here, so a removed one comes back
// only through AddVictoryCondition.
void C_Map::UpdateVictoryCondition(VictoryConditionClass* condition) {
  if (condition == nullptr) return;
  C_MapIcon* list = VictoryList(*this, condition->GetTeam());
  MapIconEntry* icon = list != nullptr ? list->FindIcon(condition->GetNumber()) : nullptr;
  if (icon == nullptr) return;
  CampBaseClass* target = LiveTarget(*condition);
  if (target == nullptr) {
    list->RemoveIcon(condition->GetNumber());
    return;
  }
  list->MoveIcon(icon, static_cast<float>(target->YPos()), MapHeightFeet() - static_cast<float>(target->XPos()), 0, 0);
}

// Takes the team and number by themselves, so the condition object is not needed to remove its
// icon.
void C_Map::RemoveVictoryCondition(int team, int number) {
  if (C_MapIcon* list = VictoryList(*this, team)) list->RemoveIcon(number);
}

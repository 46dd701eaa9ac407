// The squadron window (31000): a new squadron of the chosen aircraft at the clicked airbase (or a
// carrier's task force), its pilots at the chosen skill.
#include "ui/screens/editing/SquadronWindow.h"

#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/data/PlaneTable.h"
#include "ui/screens/editing/EditingMap.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/PackageWindow.h"
#include "ui/screens/editing/SquadronCreation.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vu/base/VuEntityType.h"

namespace editing {

namespace {

constexpr int16_t kSelect = 58, kLeftUp = 82;
constexpr int32_t kCreateButton = 31001;  // the lists are the flight window's (PackageWindow.h)
constexpr int32_t kCloseButtons[] = {31002, 80001, 80004};
constexpr int32_t kAirbasesItem = 86049;
constexpr int kHelicopterBase = 3, kAirDefenceRoE = 9;

C_Window* SquadronWindow() { return gMainHandler != nullptr ? gMainHandler->FindWindow(kSquadronWindow) : nullptr; }

// The zeroed buffer yields an empty string if GetName writes nothing.
std::string NameOf(CampBaseClass& entity) {
  char name[80] = {};
  entity.GetName(name, sizeof name, 0);
  return name;
}

// For an objective, lists all objectives of type 1 to 3 with the clicked one selected. For a unit,
// the list holds just that unit, and only if the rules-of-engagement query returns 1; otherwise it
// is left empty. Items carry campaign ids, which AirbaseChoiceCB turns back into entities.
void FillAirbases(C_ListBox& list, CampBaseClass& entity) {
  list.RemoveAllItems();
  if (entity.IsObjective()) {
    ForEachCampEntityIn(AllObjList, [&list](CampBaseClass* objective) {
      if (objective->GetClassType() >= 1 && objective->GetClassType() <= 3) {
        list.AddItem(objective->GetCampID(), 0, NameOf(*objective).c_str());
      }
    });
    list.SetValue(entity.GetCampID());
  } else if (GetRoE(entity.GetOwner(), CurrentTeam(), kAirDefenceRoE) == 1) {
    list.AddItem(entity.GetCampID(), 0, NameOf(entity).c_str());
    list.SetValue(entity.GetCampID());
  }
  list.Refresh();
}

void SquadronSkillListCB(int32_t, int16_t event, C_Base* control) {
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (event != kSelect || list == nullptr || SquadronWindow() == nullptr) return;
  Editing().skill = static_cast<uint8_t>(list->GetValue());
}

}  // namespace

// Fills the lists from the clicked entity and the current team before showing the group. An entity
// that cannot base squadrons leaves the window and the choices untouched.
void OpenSquadronWindow(CampBaseClass* entity) {
  if (entity == nullptr || !CanBaseSquadrons(*entity)) return;
  C_Window* window = SquadronWindow();
  if (window == nullptr) return;
  if (C_ListBox* aircraft = List(window, kAircraftList)) {
    aircraft->RemoveAllItems();
    // The flag is true only for an objective or unit of class type 3, so the aircraft list is
    // rebuilt at each opening to suit the base.
    FillPlaneListBox(aircraft, entity->GetClassType() == kHelicopterBase);
    aircraft->SetValue(Editing().aircraftType);
    aircraft->SortItems();
    aircraft->Refresh();
  }
  // The clicked entity is remembered here directly, so the create button has its airbase without a
  // pick from the list.
  Editing().airbase = entity->Id();
  Editing().airbaseCampId = entity->GetCampID();
  if (C_ListBox* airbases = List(window, kAirbaseList)) FillAirbases(*airbases, *entity);
  if (C_ListBox* skills = List(window, kSkillList)) {
    const TeamClass* team = GetTeamObject(CurrentTeam());
    // Without a team object a skill of 80 is assumed, which is level 3.
    const int level = SkillLevelOfAirSkill(team != nullptr ? team->Data().skill[0] : 80);
    Editing().skill = static_cast<uint8_t>(level);
    skills->SetValue(level);
    skills->SetCallback(SquadronSkillListCB);
    skills->Refresh();
  }
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(kSquadronWindowGroup);
}

// Attaches the callbacks and gives the aircraft list its first content. A type of 0 means none was
// chosen yet, so a choice made earlier survives a later hookup.
void HookupSquadronWindow(C_Window* window) {
  if (window == nullptr) return;
  if (Editing().aircraftType == 0) Editing().aircraftType = DefaultAircraftType();
  if (C_ListBox* aircraft = List(window, kAircraftList)) {
    FillPlaneListBox(aircraft, false);
    aircraft->SetCallback(AircraftTypeChoiceCB);
  }
  if (C_ListBox* airbases = List(window, kAirbaseList)) airbases->SetCallback(AirbaseChoiceCB);
  if (C_Base* create = window->FindControl(kCreateButton)) create->SetCallback(CreateSquadronCB);
  for (const int32_t id : kCloseButtons) {
    if (C_Base* close = window->FindControl(id)) close->SetCallback(CloseSquadronWindowCB);
  }
}

// The stored type is a class index plus 100. A stored 350 gives index 250 and passes 350 on; a
// stored 0 gives -100 and falls back to the default type; a stored 100 gives index 0 and makes
// nothing.
SquadronClass* CreateChosenSquadron() {
  const int chosen = Editing().aircraftType - 100;
  const int classIndex = chosen >= 0 ? chosen : DefaultAircraftType() - 100;
  if (classIndex <= 0) return nullptr;
  return CreateSquadronAt(Editing().airbase, classIndex + 100);
}

// The window is hidden before the squadron is made, so it closes even when nothing comes of it.
// The map is touched only for a squadron that exists: its menu item and unit kind are switched
// first, then the icons are refreshed.
void CreateSquadronCB(int32_t, int16_t event, C_Base*) {
  if (event != kLeftUp) return;
  if (gMainHandler != nullptr) gMainHandler->HideGroup(kSquadronWindowGroup);
  const SquadronClass* squadron = CreateChosenSquadron();
  if (squadron == nullptr) return;
  ShowMapMenuItem(kAirbasesItem);
  ShowUnitKindOnMap(*squadron);
  RefreshEditingMapIcons();
}

}  // namespace editing

// The naval unit window (31041): a task force of the naval palette put at the clicked place, with
// no order.
#include "campaign/core/CampaignTime.h"
#include "campaign/units/ground/TaskForce.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/editing/EditingMap.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/UnitWindowsLocal.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuDatabase.h"

namespace editing {

namespace {

// A choice in a list and a release of the left button; the callbacks below ignore other events.
constexpr int16_t kSelect = 58, kLeftUp = 82;
// Menu 86000: carriers and amphibious groups, other task forces.
constexpr int32_t kCarrierItem = 86044, kOtherNavalItem = 86043;

// Everything the shared unit window helpers need to serve the naval window. The pointers into
// Placement() are taken once, on the first call, so those fields must stay at the same address;
// the lambda asks for the palette list anew at each use.
const PaletteWindow& Naval() {
  static const PaletteWindow kind{kNavalUnitWindow, kNavalUnitGroup, 31042, kNavalPaletteDomain,
                                  []() -> const TeUnitList& { return TheUnitPalette().Naval(); },
                                  &Placement().navalCategory, &Placement().navalEntry, PlaceNavalUnitCB,
                                  CloseNavalUnitWindowCB, NavalCategoryListCB, NavalTypeListCB};
  return kind;
}

}  // namespace

void OpenNavalUnitWindow(CampBaseClass* entity, GridIndex x, GridIndex y) {
  if (gMainHandler == nullptr || gMainHandler->FindWindow(kNavalUnitWindow) == nullptr) return;
  OpenUnitWindow(Naval(), entity, x, y);
}

void HookupNavalUnitWindow(C_Window* window) { HookupUnitWindow(Naval(), window); }

void NavalCategoryListCB(int32_t, int16_t event, C_Base*) {
  if (event == kSelect) ShowNavalUnitChoice();
}

// The entry has to be stored before ShowNavalUnitChoice, which works from the Placement() fields.
// A control that is not a list box changes nothing.
void NavalTypeListCB(int32_t, int16_t event, C_Base* control) {
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (event != kSelect || list == nullptr) return;
  Placement().navalEntry = EntryOfItem(list->GetValue());
  ShowNavalUnitChoice();
}

void ShowNavalUnitChoice() { ShowUnitChoice(Naval()); }

// Builds the chosen task force at the working position; null when nothing is chosen or no unit
// could be made.
UnitClass* PlaceNavalUnit() {
  LoadTeUnits();
  const int classIndex = ChosenClassIndex(Naval());
  if (classIndex <= 0) return nullptr;
  // Class table indices count from 0 while entity types start above VU_LAST_ENTITY_TYPE, so index
  // 5 becomes type VU_LAST_ENTITY_TYPE + 5.
  TaskForceClass* unit = NewTaskForce(static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE));
  if (unit == nullptr) return nullptr;
  unit->SetOwner(static_cast<uint8_t>(CurrentTeam()));
  const EditingState& editing = Editing();
  unit->SetGridLocation(editing.x, editing.y);
  // The destination is the unit's own cell, which gives it nowhere to go.
  unit->SetUnitDestination(editing.x, editing.y);
  if (unit->GetFirstUnitWP() != nullptr) unit->SetCurrentWaypointNum(1);
  unit->InitRoster();
  unit->SetFlag100000(true);
  // Inserted only after owner, position and roster are set, so a lookup in the database does not
  // meet a half-built unit.
  vuDatabase->Insert(unit);
  SpotByEveryTeam(*unit, GetCampaignTime());
  return unit;
}

void PlaceNavalUnitCB(int32_t, int16_t event, C_Base*) {
  if (event != kLeftUp) return;
  const UnitClass* unit = PlaceNavalUnit();
  // With no unit placed the window stays open and the map is left as it was.
  if (unit == nullptr) return;
  if (gMainHandler != nullptr) gMainHandler->HideGroup(kNavalUnitGroup);
  const int subType = unit->ClassByte(VU_STYPE);
  // Subtypes 8 and 9 select item 86044; another one, such as 5, selects 86043.
  ShowMapMenuItem(subType == 8 || subType == 9 ? kCarrierItem : kOtherNavalItem);
  ShowNavalUnitChoice();
  RefreshEditingMapIcons();
}

void CloseNavalUnitWindowCB(int32_t, int16_t event, C_Base*) {
  if (event != kLeftUp || gMainHandler == nullptr) return;
  gMainHandler->HideGroup(kNavalUnitGroup);
}

}  // namespace editing

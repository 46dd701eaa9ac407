// A victory condition's target: an icon clicked on the map while the target-pick tool is on, or
// a feature picked in the reconnaissance window's list.
#include <algorithm>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/modes/VictoryCondition.h"
#include "campaign/units/base/Unit.h"
#include "ui/screens/campaign/ReconWindow.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/planner/MapUnitIcons.h"
#include "ui/screens/planner/PlannerScreen.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

// Turns a chosen campaign entity into the current victory condition's target, and for most kinds
// of entity picks a result type and argument that suit it. A map click is stored at once. An
// objective under a destroyFeature condition goes on to the reconnaissance window, where
// FeaturePickedCB stores the feature. While that window serves the editor, its buttons carry this
// code's callbacks. The old ones wait in one static record, and reconHooked in the editor's state
// tells whether that record is in use.
constexpr int32_t kReconWindow = 18351, kPickButton = 18345, kPickHint = 18354;
constexpr int32_t kCloseButtons[] = {80001, 80004};

// The callbacks the reconnaissance window's buttons had before the victory editor took them.
struct SavedCallbacks {
  C_CallbackFunction pick = nullptr;
  C_CallbackFunction close[std::size(kCloseButtons)] = {};
};
// One record serves the whole program, so only one borrowing of the window can be open at a time;
// reconHooked guards this.
SavedCallbacks& Saved() {
  static SavedCallbacks saved;
  return saved;
}

// Zero stands both for an entity that is no unit and for a unit without vehicles, so callers set
// their own lower limit where they need one.
int AircraftOf(CampBaseClass& entity) {
  const UnitClass* unit = entity.UnitObject();
  return unit != nullptr ? unit->CountVehicles() : 0;
}

// The id and the campaign id are written together, so that both name the same entity.
void TakeTarget(VictoryConditionClass& condition, CampBaseClass& entity) {
  condition.SetTargetID(entity.Id());
  condition.SetSubTarget(entity.GetCampID());
}

void AddIcon(VictoryConditionClass& condition) {
  if (C_Map* map = gMapMgr) map->AddVictoryCondition(&condition);
}

// The window's buttons back to the callbacks they had.
void GiveBackButtons(C_Window& window) {
  SavedCallbacks& saved = Saved();
  if (C_Base* pick = window.FindControl(kPickButton)) {
    pick->SetCallback(saved.pick);
    // The pick button is hidden again because it is shown only while a victory target is being
    // chosen.
    pick->SetFlagBitOn(C_BIT_INVISIBLE);
  }
  for (size_t i = 0; i < std::size(kCloseButtons); ++i) {
    if (C_Base* close = window.FindControl(kCloseButtons[i])) close->SetCallback(saved.close[i]);
  }
  // Clearing the flag lets the next OpenVictoryRecon save and replace the callbacks again.
  VictoryEditor().reconHooked = false;
}

// Closing without a pick leaves the condition as it was. The buttons are given back first, then
// the viewer's own close handler does the rest.
void ReconClosedCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  if (C_Window* window = Window(kReconWindow)) GiveBackButtons(*window);
  ViewerCloseCB(id, event, control);
}

}  // namespace

void OpenVictoryRecon(VictoryConditionClass* condition) {
  if (condition == nullptr) return;
  ShowCursorID(kWaitCursor);
  if (C_Window* window = Window(kReconWindow)) {
    // Opening the window again while it is still hooked must not save again: the record would then
    // hold FeaturePickedCB and ReconClosedCB, and the real callbacks would be lost.
    if (!VictoryEditor().reconHooked) {
      SavedCallbacks& saved = Saved();
      if (C_Base* pick = window->FindControl(kPickButton)) {
        saved.pick = pick->GetCallback();
        pick->SetCallback(FeaturePickedCB);
      }
      for (size_t i = 0; i < std::size(kCloseButtons); ++i) {
        if (C_Base* close = window->FindControl(kCloseButtons[i])) {
          saved.close[i] = close->GetCallback();
          close->SetCallback(ReconClosedCB);
        }
      }
      VictoryEditor().reconHooked = true;
    }
    for (const int32_t id : {kPickButton, kPickHint}) {
      if (C_Base* control = window->FindControl(id)) {
        control->SetFlagBitOff(C_BIT_INVISIBLE);
        control->Refresh();
      }
    }
  }
  // The window shows the target already stored in the condition, so a caller with a new objective
  // stores it first, as ChooseVictoryTargetFromMap does.
  ShowReconEntity(condition->GetTargetID());
  ShowCursorID(kArrowCursor);
}

void ChooseVictoryTargetFromMap(int32_t campId, int16_t event, C_Base* icon) {
  // Only the release of the left button picks a target. Double click, move and drop still reach
  // the ordinary icon handler, and other events end here.
  if (event != C_TYPE_LMOUSEUP) {
    if (event == C_TYPE_LMOUSEDBLCLK || event == C_TYPE_MOUSEMOVE || event == C_TYPE_DROP) MapUnitIconCB(campId, event, icon);
    return;
  }
  VictoryConditionClass* condition = CurrentVictoryCondition();
  CampBaseClass* entity = FindCampEntityByCampId(static_cast<uint16_t>(campId));
  if (condition == nullptr || entity == nullptr) return;
  TakeTarget(*condition, *entity);
  AddIcon(*condition);
  if (entity->IsObjective()) {
    if (condition->GetType() == VictoryType::destroyFeature) {
      // The objective is already stored here, so this call only opens the reconnaissance window
      // for the choice of a feature.
      SetVictoryTargetEntity(entity);
    } else if (condition->GetType() != VictoryType::capture && condition->GetType() != VictoryType::damageObjective) {
      // Capture and damageObjective already suit an objective and keep their argument; another
      // type is replaced, with the full number of tenths.
      condition->SetType(VictoryType::damageObjective);
      condition->SetArgument(kMaxTenths);
    }
  } else if (entity->IsFlight()) {
    condition->SetType(VictoryType::destroyVehicles);
    const int aircraft = AircraftOf(*entity);
    condition->SetArgument(aircraft < kMaxAircraft + 1 ? aircraft : kMaxAircraft);
  } else if (entity->IsBattalion()) {
    condition->SetType(VictoryType::degradeUnit);
    condition->SetArgument(kMaxTenths);
  } else if (entity->IsTaskForce()) {
    condition->SetType(VictoryType::destroyFeature);
    condition->SetArgument(kMaxTenths);
    condition->SetFlagBits(kTaskForceBit);
  }
  UpdateVictoryRow(condition);
}

void SetVictoryTargetEntity(CampBaseClass* entity) {
  VictoryConditionClass* condition = CurrentVictoryCondition();
  if (condition == nullptr || entity == nullptr) return;
  if (entity->IsFlight()) {
    TakeTarget(*condition, *entity);
    condition->SetType(VictoryType::destroyVehicles);
    // The count is held between 1 and kMaxAircraft: a flight that counts 0 aircraft gives 1, a
    // larger one than the limit gives the limit.
    condition->SetArgument(std::clamp(AircraftOf(*entity), 1, kMaxAircraft));
  } else if (entity->IsObjective()) {
    // Returns without touching the icon or the row, since the pick is finished later by
    // FeaturePickedCB.
    OpenVictoryRecon(condition);
    return;
  } else if (entity->IsBattalion()) {
    TakeTarget(*condition, *entity);
    condition->SetType(VictoryType::degradeUnit);
    condition->SetArgument(kMaxTenths);
  } else {
    return;
  }
  AddIcon(*condition);
  UpdateVictoryRow(condition);
}

void FeaturePickedCB(int32_t id, int16_t event, C_Base* control) {
  if (event != kRelease) return;
  VictoryConditionClass* condition = CurrentVictoryCondition();
  // The entity is looked up before the viewer is closed, so the lookup does not depend on what
  // closing does to the global id.
  CampBaseClass* picked = gReconEntityID != vuNullId ? FindCampEntityById(gReconEntityID) : nullptr;
  if (C_Window* window = Window(kReconWindow)) GiveBackButtons(*window);
  ViewerCloseCB(id, event, control);
  if (condition == nullptr || picked == nullptr || gReconIndex < 0) return;
  TakeTarget(*condition, *picked);
  condition->SetFeature(gReconIndex);
  AddIcon(*condition);
  UpdateVictoryRow(condition);
  // Reached only after a feature has been stored; the returns above leave the tool as it was.
  ClearEditorTool();
}

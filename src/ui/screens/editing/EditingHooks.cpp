/*
 * Routes the map pop-up's commands to the editing windows. Registration stores the icon rebuild
 * and puts its handlers into the shared menu hooks. A picked item then arrives with an entity id,
 * the place where the menu opened is turned into map feet, and the matching window opens for that
 * entity or place.
 */
#include "ui/screens/editing/EditingHooks.h"

#include "campaign/entities/Find.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/PackageWindow.h"
#include "ui/screens/editing/SquadronWindow.h"
#include "ui/screens/editing/UnitWindows.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GridCell.h"

namespace editing {

namespace {

void (*gRefreshMapIcons)() = nullptr;

// Where the pop-up menu opened over the map, in feet (y up from the map's bottom edge).
void PopupPoint(float* feetX, float* feetY) {
  *feetX = *feetY = 0.0f;
  // Without the pop-up manager or the map the point stays 0, 0, and the command still runs with
  // it.
  if (gPopupMgr == nullptr || gMapMgr == nullptr) return;
  const C_Window* window = gMapMgr->GetWindow();
  int32_t px = gPopupMgr->GetOpenX() - (window != nullptr ? window->GetX() : 0);
  int32_t py = gPopupMgr->GetOpenY() - (window != nullptr ? window->GetY() : 0);
  gMapMgr->WindowToMap(&px, &py);
  // A scale of 0 would divide by zero, so 1 stands in. At scale 0.5 and a map height of 1000 feet,
  // py 100 is 200 feet down from the top, which gives feetY 800.
  const float scale = gMapMgr->ScreenScale() != 0.0f ? gMapMgr->ScreenScale() : 1.0f;
  *feetX = static_cast<float>(px) / scale;
  *feetY = gMapMgr->MapHeightFeet() - static_cast<float>(py) / scale;
}

}  // namespace

void RegisterPackageEditing(void (*refreshMapIcons)(), int (*engagementTeam)()) {
  gRefreshMapIcons = refreshMapIcons;
  SetEngagementTeamSource(engagementTeam);
  SetPackageWindowButtons({.addFlight = AddFlightButtonCB,
                           .deleteFlight = DeleteFlightCB,
                           .cancelPackage = CancelPackageCB,
                           .acceptPackage = AcceptPackageCB});
  // The present hooks are read, changed and written back, so the ones not set here keep their
  // routines.
  MapMenuHooks hooks = GetMapMenuHooks();
  auto others = hooks.editorCommand;
  // The handler found here is captured before it is replaced, and gets the items RunMapMenuCommand
  // refuses.
  hooks.editorCommand = [others](int32_t item, VU_ID entity) {
    if (!RunMapMenuCommand(item, entity) && others) others(item, entity);
  };
  hooks.editPackage = [](VU_ID package) { EditPackage(package, nullptr); };
  SetMapMenuHooks(hooks);
}

void RefreshEditedMapIcons() {
  if (gRefreshMapIcons != nullptr) gRefreshMapIcons();
}

bool RunMapMenuCommand(int32_t item, VU_ID entity) {
  // This test lets the switch below treat its default as kSquadronItem. A new item must be added
  // in both places: missing here it is refused, missing there it opens the squadron window.
  if (item != kAddFlightItem && item != kNewPackageItem && item != kGroundUnitItem && item != kNavalUnitItem &&
      item != kSquadronItem) {
    return false;
  }
  float feetX = 0.0f, feetY = 0.0f;
  PopupPoint(&feetX, &feetY);
  CampBaseClass* target = entity != VU_ID{} ? FindCampEntityById(entity) : nullptr;
  switch (item) {
    case kAddFlightItem: OpenFlightWindow(entity, nullptr, feetX, feetY); break;
    case kNewPackageItem: NewPackageAt(entity, feetX, feetY, nullptr); break;
    case kGroundUnitItem: OpenGroundUnitWindow(target, FeetToGrid(feetX), FeetToGrid(feetY)); break;
    case kNavalUnitItem: OpenNavalUnitWindow(target, FeetToGrid(feetX), FeetToGrid(feetY)); break;
    default: OpenSquadronWindow(target); break;
  }
  return true;
}

}  // namespace editing

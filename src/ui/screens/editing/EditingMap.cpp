/*
 * Holds the registered icon rebuild and brings editing changes onto the map, either by working its
 * filter menu or by showing a unit's route again. Steps whose menu, item or routine is absent are
 * skipped.
 */
#include "ui/screens/editing/EditingMap.h"

#include <atomic>

#include "campaign/entities/CampBase.h"
#include "platform/desktop/GameWindow.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/map/MapOptions.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"

namespace editing {

namespace {
constexpr int16_t kLeftUp = 82;
std::atomic<void (*)()> gRefresh{nullptr};
}  // namespace

void SetMapIconsRefresh(void (*refresh)()) { gRefresh = refresh; }

MapIconsRefresh CurrentMapIconsRefresh() { return gRefresh.load(); }

void RefreshEditingMapIcons() {
  // Loaded once, so the pointer tested is the one called even if it is replaced in between.
  if (void (*refresh)() = gRefresh.load()) refresh();
}

void ShowMapMenuItem(int32_t item) {
  C_PopupMenu* menu = gPopupMgr != nullptr ? gPopupMgr->FindMenu(kMapMenuID) : nullptr;
  C_PopupMenu::Item* entry = menu != nullptr ? menu->FindItem(item) : nullptr;
  if (entry == nullptr) return;
  // Checked first, so the callback runs with the menu already in its new state.
  menu->SetItemState(item, 1);
  if (entry->callback != nullptr) entry->callback(item, kLeftUp, menu);
}

void UnitOrderedOnMap(CampBaseClass* unit) {
  if (unit == nullptr || !platform::IsMainThread()) return;
  // Comes before the route test, so a unit that does not move drops the shared order target
  // whether or not its route is shown.
  if (unit->GetMovementType() == 0) Editing().orderTarget = VU_ID{};
  if (unit->Id() != gActiveFlightID) return;
  ShowWaypoints(unit->Id());
  RefreshEditingMapIcons();
}

}  // namespace editing

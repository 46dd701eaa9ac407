/*
 * Turns mouse events on the map's unit icons into changes to the campaign's units and their
 * waypoints. The callback finds the unit by its campaign id and the icon by the same id, then
 * hands both to one handler for each kind of event. Clicks select and show a route; moves and
 * drops read the icon's position back as a grid cell and put the unit there, along with the
 * waypoint it stands on. Flights, battalions and other units part ways inside the handlers, as one
 * callback serves every icon list.
 */
#include "ui/screens/planner/MapUnitIcons.h"

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/planner/RouteRetiming.h"
#include "ui/screens/planner/UnitPlacement.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int32_t kEngagementFlights = 30305, kCampaignFlights = 6100;

bool Editing() { return TheCampaign.HasFlags(CampFlag::teEdit); }

// The icon's cell (its world position in feet, y down from the map's top).
void IconCell(const MapIconEntry& icon, GridIndex* x, GridIndex* y) {
  // World y counts from the opposite edge to the icon's y, hence the subtraction: on a map
  // 1,000,000 feet high, an icon at y 300,000 lies at 700,000 feet.
  const float height = gMapMgr != nullptr ? gMapMgr->MapHeightFeet() : 0.0f;
  *x = FeetToGrid(icon.worldx);
  *y = FeetToGrid(height - icon.worldy);
}

// The planner, the flight panel and the tasking order list each have their own id of the chosen
// flight; setting the three together keeps them on the same one.
void MakeCurrentFlight(UnitClass& flight) {
  gActiveFlightID = flight.Id();
  gCurrentFlightID = flight.Id();
  gSelectedAtoFlight = flight.Id();
  FillWaypointActionLists(&flight);
}

void Drop(UnitClass& unit, const MapIconEntry& icon) {
  GridIndex x = 0, y = 0;
  IconCell(icon, &x, &y);
  // Looked up before the unit is moved, because the search goes by where the unit stands.
  WayPointClass* w = FindWaypointAtUnit(&unit);
  unit.SetGridLocation(x, y);
  // A battalion gets an order to the new cell and keeps its present target; its waypoints are not
  // edited here.
  if (unit.IsBattalion()) {
    OrderUnitToLocation(&unit, unit.GetTargetId(), x, y);
    return;
  }
  if (w != nullptr) {
    w->SetWPLocation(x, y);
    WaypointChanged(w);
  }
  ShowWaypoints(unit.Id());
}

void Click(UnitClass& unit) {
  const VortanSessionEntity* local = LocalSession();
  // The whole click is dropped for a unit of another team, so the route shown and the chosen
  // flight stay as they were. The editor is exempt, and without a local session there is no team
  // to compare.
  if (!Editing() && g_bHideEnemyWP && local != nullptr && unit.GetTeam() != local->GetTeam()) return;
  ShowWaypoints(unit.Id());
  if (!unit.IsFlight()) return;
  // Done before the list is refreshed, so the list is rebuilt with this flight already chosen.
  MakeCurrentFlight(unit);
  RefreshFlightList(TheCampaign.HasFlags(CampFlag::tacticalEngagement) ? kEngagementFlights : kCampaignFlights);
  FillPackageFlights(unit.Id());
}

void DoubleClick(UnitClass& unit, const MapIconEntry& icon) {
  // Only a battalion without any waypoint is handled: it is ordered to the cell its icon is on,
  // with an empty target id.
  if (!unit.IsBattalion() || unit.GetFirstUnitWP() != nullptr) return;
  GridIndex x = 0, y = 0;
  IconCell(icon, &x, &y);
  OrderUnitToLocation(&unit, VU_ID{}, x, y);
}

// A flight without a waypoint under it gets one between its current waypoint and the one before.
WayPointClass* InsertBeforeCurrent(UnitClass& flight, GridIndex x, GridIndex y) {
  WayPointClass* current = flight.GetCurrentWaypoint();
  // The first waypoint of a route has none before it, so nothing can be inserted there.
  if (current == nullptr || current->GetPrevWP() == nullptr) return nullptr;
  // With waypoints 1, 2, 3 and the flight heading for 3, the new one goes between 2 and 3 and
  // takes altitude and speed from 3.
  WayPointClass* w = flight.AddWPAfter(current->GetPrevWP(), x, y, current->GetWPAltitude(), current->GetWPSpeed(),
                                       GetCampaignTime(), 0, 0);
  if (w == nullptr) return nullptr;
  w->SetWPFlags(PlannerFlag::timeLock);
  ShowWaypoints(flight.Id());
  return w;
}

void Move(UnitClass& unit, const MapIconEntry& icon) {
  if (unit.IsFlight()) MakeCurrentFlight(unit);
  GridIndex x = 0, y = 0;
  IconCell(icon, &x, &y);
  int number = 0;
  WayPointClass* w = FindWaypointAtUnit(&unit, &number);
  unit.SetGridLocation(x, y);
  // Other units only change their cell while being dragged; their orders or waypoints follow in
  // Drop.
  if (!unit.IsFlight()) return;
  if (w != nullptr) {
    w->SetWPLocation(x, y);
  } else {
    w = InsertBeforeCurrent(unit, x, y);
    // Counted after the insertion, since the new waypoint has shifted the numbers behind it.
    number = NumberOfWaypoint(unit, w);
  }
  if (w == nullptr) return;
  WaypointChanged(w);
  C_Waypoint* route = gMapMgr != nullptr ? gMapMgr->CurrentWaypoints() : nullptr;
  if (route == nullptr) return;
  // The route's key holds the campaign id above the low 8 bits and the waypoint's number in them:
  // id 5 and number 3 give 5 * 256 + 3 = 1283.
  const int32_t key = (static_cast<int32_t>(unit.GetCampID()) << 8) + number;
  // Uses the icon's own position in feet rather than the cell's, so the drawn point stays with the
  // icon instead of jumping from cell to cell.
  route->SetWPPos(key, icon.worldx, icon.worldy);
  route->Refresh();
}

}  // namespace

void MapUnitIconCB(int32_t campId, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_MapIcon*>(control);
  // Campaign ids are 16 bits wide, so the control's 32-bit id is cut down for the search. An
  // entity that is not a unit ends the callback.
  auto* unit = dynamic_cast<UnitClass*>(FindCampEntityByCampId(static_cast<uint16_t>(campId)));
  if (unit == nullptr || !unit->IsUnit()) return;
  // May be null. A click needs no position and still works; the other events are then ignored.
  const MapIconEntry* icon = list != nullptr ? list->FindIcon(campId) : nullptr;
  switch (event) {
    case C_TYPE_DROP: if (icon != nullptr) Drop(*unit, *icon); break;
    case C_TYPE_LMOUSEUP: Click(*unit); break;
    case C_TYPE_LMOUSEDBLCLK: if (icon != nullptr) DoubleClick(*unit, *icon); break;
    case C_TYPE_MOUSEMOVE: if (icon != nullptr) Move(*unit, *icon); break;
    default: break;
  }
}

void HookupPlannerMap(C_Map& map) {
  map.SetFlightCallbacks(MapUnitIconCB);
  map.SetGroundCallbacks(MapUnitIconCB);
  map.SetTaskForceCallbacks(MapUnitIconCB);
  // Either route may be missing from the map; the one that exists is still hooked up.
  for (C_Waypoint* route : {map.CurrentWaypoints(), map.ProfileWaypoints()}) {
    if (route != nullptr) route->SetCallback(WaypointCB);
  }
}

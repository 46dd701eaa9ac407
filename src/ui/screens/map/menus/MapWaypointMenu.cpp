// The waypoint menu (18198): the clicked route point's flight and waypoint, its check marks, and
// the items that change the waypoint, insert one after it or delete it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "vu/core/VuDatabase.h"

namespace {

// Each constant is one bit of the waypoint's flag word, so each can be tested, set or cleared
// without touching the others.
constexpr uint32_t kHoldFlag = 0x4000, kTimeFlag = 0x8000, kHighAltitudeFlag = 0x800;
// Tactic and action items are radio items in two separate groups, so that a checked tactic and a
// checked action can stand side by side.
constexpr int32_t kTacticGroup = 3, kActionGroup = 4;
constexpr int16_t kRadioItem = C_TYPE_RADIO;

void CloseMenu() {
  if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
}

// The route control and its clicked item at reason 101.
WaypointItem* ClickedRoutePoint(C_Waypoint** route) {
  // For any other reason the menu was not opened on a control, so there is no clicked point and
  // the handlers below change nothing.
  if (gPopupMgr == nullptr || gPopupMgr->GetReason() != C_PopupManager::kForControl) return nullptr;
  C_Base* control = gPopupMgr->GetControl();
  if (control == nullptr || control->GetClassCode() != C_Waypoint::kClassCode) return nullptr;
  auto* waypoints = dynamic_cast<C_Waypoint*>(control);
  WaypointItem* item = waypoints != nullptr ? waypoints->GetLastItem() : nullptr;
  // Items with kNotRoutePoint set lie in the same control but stand for no waypoint, so a click on
  // one counts as no point.
  if (item == nullptr || (item->ID & WaypointItem::kNotRoutePoint) != 0) return nullptr;
  if (route != nullptr) *route = waypoints;
  return item;
}

// A route point's key is its unit's campaign id x 256 + its number (1-based).
int PointNumber(const WaypointItem& item) { return item.ID & 0xFF; }

// Called after a waypoint has changed. The flight is made the current entity again only if it
// already is, so editing another flight's route does not switch the map's selection; the team
// waypoints and the map are refreshed either way.
void Redraw(FlightClass& flight) {
  if (gMapMgr == nullptr) return;
  if (gMapMgr->CurrentEntity() == flight.Id()) gMapMgr->SetCurrentEntity(flight.Id());
  gMapMgr->RefreshTeamWaypoints(flight.Id());
  gMapMgr->Refresh();
}

// The item's text from the string table; its number while the table lacks it.
std::string Text(int32_t id, int number) {
  // An empty string counts as missing too, so an item does not end up with a blank label.
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  if (text != nullptr && text[0] != '\0') return text;
  return std::to_string(number);
}

}  // namespace

// Turns the clicked item into a waypoint by way of the unit view entry and the campaign database.
// Returns nullptr when a link of that chain is missing, and *flightOut is cleared first, so it
// never keeps an old value.
WayPointClass* FindMenuWaypoint(FlightClass** flightOut) {
  if (flightOut != nullptr) *flightOut = nullptr;
  C_Waypoint* route = nullptr;
  const WaypointItem* item = ClickedRoutePoint(&route);
  if (item == nullptr || gUnitViewManager == nullptr || vuDatabase == nullptr) return nullptr;
  // The key splits at the low byte: 1283 is 5 x 256 + 3, so the shift gives campaign id 5 and
  // PointNumber gives point 3.
  const C_UnitViewEntry* entry = gUnitViewManager->Find((item->ID & ~WaypointItem::kNotRoutePoint) >> 8);
  if (entry == nullptr) return nullptr;
  // A side effect of the lookup: if the click was on the route of the map's current entity,
  // gCurrentMapEntity follows it, even when the menu is merely being opened.
  if (gMapMgr != nullptr && route == gMapMgr->CurrentWaypoints()) gCurrentMapEntity = entry->Id();
  auto* flight = dynamic_cast<FlightClass*>(vuDatabase->Find(entry->Id()));
  if (flight == nullptr) return nullptr;
  WayPointClass* point = flight->GetFirstUnitWP();
  // Point 3 takes two steps from the first waypoint. The walk stops at the last waypoint, so a
  // number past the end of the route gives the last one, not nullptr.
  for (int n = 1; point != nullptr && point->GetNextWP() != nullptr && n < PointNumber(*item); ++n) {
    point = point->GetNextWP();
  }
  // The flight is handed out only together with a waypoint, so callers that have checked the
  // waypoint may dereference the flight.
  if (flightOut != nullptr && point != nullptr) *flightOut = flight;
  return point;
}

// May run again on the same menu: items already there are skipped, and one that AddItem refuses
// gets no group or callback.
void AddWaypointMenuItems(C_PopupMenu* menu) {
  if (menu == nullptr) return;
  for (int32_t item : kWaypointTacticItems) {
    if (menu->FindItem(item) != nullptr) continue;
    // A tactic's distance from firstTactic serves three times: as the offset into the texts, as
    // the fallback label and, in SetWaypointTactic, as the value stored.
    if (menu->AddItem(item, kRadioItem, Text(kTacticTextBase + item - MapItem::firstTactic, item - MapItem::firstTactic).c_str(), MapItem::tacticMenu) == 0) continue;
    menu->SetItemGroup(item, kTacticGroup);
    menu->SetItemCallback(item, SetWaypointTactic);
  }
  for (int action = 0; action < kWaypointActions; ++action) {
    const int32_t item = MapItem::firstAction + action;
    if (menu->FindItem(item) != nullptr) continue;
    if (menu->AddItem(item, kRadioItem, Text(kActionTextBase + action, action).c_str(), MapItem::actionMenu) == 0) continue;
    menu->SetItemGroup(item, kActionGroup);
    menu->SetItemCallback(item, SetWaypointAction);
  }
}

// Sets the check marks from the waypoint under the click. The item ids are worked out from the
// stored values, and the Set handlers below reverse the same sums.
void OnWaypointMenuOpen(C_PopupMenu* menu, C_Base*) {
  const WayPointClass* point = FindMenuWaypoint();
  if (menu == nullptr || point == nullptr) return;
  const uint32_t flags = point->GetWPFlags();
  menu->SetItemState(MapItem::holdFlag, (flags & kHoldFlag) != 0 ? 1 : 0);
  menu->SetItemState(MapItem::timeFlag, (flags & kTimeFlag) != 0 ? 1 : 0);
  // One of the two altitude items is checked, never both, since they show the two states of a
  // single bit.
  menu->SetItemState((flags & kHighAltitudeFlag) != 0 ? MapItem::altitudeHigh : MapItem::altitudeLow, 1);
  // Formation 0 belongs to item 1, formation 1 to item 2; SetWaypointOption takes the 1 off again.
  menu->SetItemState(point->GetWPFormation() + 1, 1);
  menu->SetItemState(MapItem::firstAction + point->GetWPAction(), 1);
  menu->SetItemState(MapItem::firstTactic + point->GetWPTactic(), 1);
}

// Only sets its bit: unchecking the item leaves the flag as it was.
void SetWaypointFlag(int32_t itemID, int16_t, C_PopupMenu*) {
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  // The lookup reads the popup manager's reason and control, so it has to come before the menu is
  // closed.
  CloseMenu();
  if (point == nullptr) return;
  point->SetWPFlag(itemID == MapItem::holdFlag ? kHoldFlag : kTimeFlag);
  Redraw(*flight);
}

void SetWaypointAltitudeFlag(int32_t itemID, int16_t, C_PopupMenu*) {
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  CloseMenu();
  if (point == nullptr) return;
  // Unlike SetWaypointFlag, this pair can also clear its bit, because the low item stands for the
  // bit being off.
  itemID == MapItem::altitudeHigh ? point->SetWPFlag(kHighAltitudeFlag) : point->UnSetWPFlag(kHighAltitudeFlag);
  Redraw(*flight);
}

void SetWaypointOption(int32_t itemID, int16_t, C_PopupMenu*) {
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  CloseMenu();
  // The range check comes before the narrowing to uint8_t, so an id from outside the options
  // cannot wrap into a formation.
  if (point == nullptr || itemID < MapItem::firstOption || itemID > MapItem::lastOption) return;
  point->SetWPFormation(static_cast<uint8_t>(itemID - 1));
  Redraw(*flight);
}

void SetWaypointTactic(int32_t itemID, int16_t, C_PopupMenu*) {
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  CloseMenu();
  if (point == nullptr) return;
  point->SetWPTactic(static_cast<int16_t>(itemID - MapItem::firstTactic));
  Redraw(*flight);
}

void SetWaypointAction(int32_t itemID, int16_t, C_PopupMenu*) {
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  CloseMenu();
  const int action = itemID - MapItem::firstAction;
  if (point == nullptr || action < 0 || action >= kWaypointActions) return;
  point->SetWPAction(static_cast<uint8_t>(action));
  Redraw(*flight);
}

// Works only on the flight whose route the map shows as current; for another flight it just closes
// the menu.
void InsertWaypointAfter(int32_t, int16_t, C_PopupMenu*) {
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  if (point != nullptr && gMapMgr != nullptr && flight->Id() == gMapMgr->CurrentEntity()) {
    const WayPointClass* next = point->GetNextWP();
    // After the last waypoint there is no next one, so the point is averaged with itself and the
    // new waypoint gets its position and altitude.
    const WayPointClass& to = next != nullptr ? *next : *point;
    const auto x = static_cast<GridIndex>((point->GetWPX() + to.GetWPX()) / 2);
    const auto y = static_cast<GridIndex>((point->GetWPY() + to.GetWPY()) / 2);
    // Halfway between leaving this point and reaching the next: departure 1000 and arrival 1600
    // give 1300. The speed is the next point's.
    const CampaignTime arrival = point->GetWPDepartureTime() + (to.GetWPArrivalTime() - point->GetWPDepartureTime()) / 2;
    flight->AddWPAfter(point, x, y, (point->GetWPAltitude() + to.GetWPAltitude()) / 2, to.GetWPSpeed(), arrival, 0, 0);
    gMapMgr->SetCurrentEntity(flight->Id());
  }
  CloseMenu();
}

// Acts on a mouse button's release only, so the other events of the same click do not delete a
// second waypoint.
void DeleteWaypoint(int32_t, int16_t event, C_PopupMenu*) {
  if (event != C_TYPE_LMOUSEUP && event != C_TYPE_RMOUSEUP) return;
  FlightClass* flight = nullptr;
  WayPointClass* point = FindMenuWaypoint(&flight);
  CloseMenu();
  if (point == nullptr) return;
  // The first and last waypoints have a neighbour on one side only and are kept. The waypoint must
  // not be used after this call.
  if (point->GetPrevWP() != nullptr && point->GetNextWP() != nullptr) flight->DeleteUnitWP(point);
  Redraw(*flight);
}

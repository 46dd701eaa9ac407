/*
 * Turns mouse events on the map's route and altitude profile, and on the waypoint window's arrows
 * and locks, into edits of a unit's waypoints. Two globals hold the selection: the map handlers
 * set it and the window callbacks read it through GetSelectedWaypoint. The usual edit changes the
 * waypoint first and then calls WaypointChanged, which recalculates around it, recolours the
 * route, refills the window and lists the unit as edited. A drop also sends the unit's waypoints
 * and takes it off that list. Item ids carry the unit's campaign id and the waypoint's number,
 * with extra bits for labels and markers.
 */
#include "ui/screens/planner/WaypointCallbacks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "platform/DebugOutput.h"
#include "platform/desktop/GameWindow.h"
#include "platform/Rand.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/planner/RouteRetiming.h"
#include "ui/screens/planner/WaypointProblems.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

// The selection is kept as an id and a 1-based number, not as pointers, and is looked up again for
// each event. A unit or waypoint that has gone in the meantime therefore gives null.
VU_ID gActiveFlightID;
uint16_t gActiveWaypointNum = 0;

namespace {

constexpr int32_t kWaypointWindowID = 13000;
constexpr int32_t kSpeedUp = 13114, kAltitudeUp = 13116;
constexpr int32_t kRefusedTitle = 242, kRefusedText = 653;
constexpr int32_t kMarkerBit = WaypointItem::kMarkerBit, kLabelBit = WaypointItem::kLabelBit;
constexpr int16_t kLabelState = 1, kInvalidState = 2;
constexpr uint8_t kTakeoffAction = 1, kLandingAction = 7;
constexpr int64_t kArrivalMargin = 180000;  // ms: arrivals stay this far after now outside edit mode
// The factors are reciprocals: waypoint speeds are held in km/h, while the airspeed conversions
// work in knots.
constexpr float kKnotsPerKmh = 0.5398847f, kKmhPerKnot = 1.8522474f;
constexpr int kMaxShownSpeed = 999;
constexpr uint32_t kOrdered = 1, kOrderRefused = 2;

// Units whose waypoints the player edited since they were last sent.
std::vector<VU_ID>& EditedUnits() {
  static std::vector<VU_ID> units;
  return units;
}

bool EditMode() { return TheCampaign.HasFlags(CampFlag::teEdit); }

UnitClass* UnitById(VU_ID id) {
  // Null for the null id, before the database exists, and for an entity that is not a unit.
  return id != VU_ID{} && vuDatabase != nullptr ? dynamic_cast<UnitClass*>(vuDatabase->Find(id)) : nullptr;
}

// The map handlers start from the map's current entity; the window callbacks use gActiveFlightID,
// which those handlers copy from it.
UnitClass* MapCurrentUnit() { return UnitById(gMapMgr != nullptr ? gMapMgr->CurrentEntity() : gCurrentMapEntity); }

C_Waypoint* MapRoute() { return gMapMgr != nullptr ? gMapMgr->CurrentWaypoints() : nullptr; }
C_Waypoint* MapProfile() { return gMapMgr != nullptr ? gMapMgr->ProfileWaypoints() : nullptr; }

// The unit's rows and icons in the screens' views (the view manager refreshes them all).
void RefreshViews(UnitClass&) {
  // No refresh is started while the view manager is in a pass of its own.
  if (gUnitViewManager != nullptr && !gUnitViewManager->InPass()) gUnitViewManager->Refresh();
}

void RedrawRoutes() {
  for (C_Waypoint* route : {MapRoute(), MapProfile()}) {
    if (route != nullptr) route->Refresh();
  }
}

void MarkEdited(VU_ID unit) {
  std::vector<VU_ID>& units = EditedUnits();
  // A unit is listed once however many edits it gets, so one clear removes it.
  if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
}

bool IsAirbase(const CampBaseClass* entity) {
  if (entity == nullptr || !entity->IsObjective()) return false;
  const int type = entity->GetClassType();
  return type == 1 || type == 2;
}

CampBaseClass* AirbaseAt(const WayPointClass& w) {
  CampBaseClass* objective = GetObjectiveAt(w.GetWPX(), w.GetWPY());
  return IsAirbase(objective) ? objective : nullptr;
}

bool StandsOn(const CampBaseClass* entity, const WayPointClass& w) {
  if (entity == nullptr) return false;
  int16_t x = 0, y = 0;
  entity->GetLocation(&x, &y);
  return x == w.GetWPX() && y == w.GetWPY();
}

VU_ID IdOf(const CampBaseClass* entity) { return entity != nullptr ? entity->Id() : VU_ID{}; }

// Bits 0x41 when the previous waypoint has the same action, 0x21 when the next one has (when the
// pair may start here), else 0x1.
uint32_t PairBits(const WayPointClass& w, int action, bool mayStart) {
  // The previous waypoint is tested first, so the middle one of three equal actions gets 0x41, not
  // 0x21.
  if (w.GetPrevWP() != nullptr && w.GetPrevWP()->GetWPAction() == action) return 0x41;
  if (mayStart && w.GetNextWP() != nullptr && w.GetNextWP()->GetWPAction() == action) return 0x21;
  return 0x1;
}

// The route point's grid cell of a world position on the map (feet; y down from the top).
void DropCell(const WaypointItem& item, GridIndex* x, GridIndex* y) {
  const float height = gMapMgr != nullptr ? gMapMgr->MapHeightFeet() : 0.0f;
  *x = FeetToGrid(item.worldx);
  *y = FeetToGrid(height - item.worldy);
}

// World y on the profile is minus the altitude in feet, and the waypoint takes tens of feet. A
// worldy of -1234.6 rounds to -1235, becomes 123.5 and is cut to 123, which is 1230 feet.
int16_t AltitudeTensOf(const WaypointItem& item) { return static_cast<int16_t>(std::rint(item.worldy) / -10.0f); }

void SendBattalionOrder(UnitClass& unit, GridIndex x, GridIndex y) {
  const int answer = OrderUnitToLocation(&unit, VU_ID{}, x, y);
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  // The order has been given by now; without a session or a game only the message about it is left
  // out.
  if (local == nullptr || game == nullptr) return;
  auto* message = new DontPlanMsg(local->Id(), game, false);
  message->campId = unit.GetCampID();
  message->x = x;
  message->y = y;
  message->code = answer < 0 ? kOrderRefused : kOrdered;
  VortanSendMessage(message, true);
}

// A dropped route point, label or altitude of the flight.
void DropOnFlight(UnitClass& unit, const C_Waypoint& route, const WaypointItem& item, int32_t id) {
  // The low byte of an item id is the waypoint number and the campaign id stands above it: unit 3,
  // waypoint 5 is 3 * 256 + 5 = 773, and 773 & 0xFF gives 5 again.
  const int n = id & 0xFF;
  const bool label = (id & kLabelBit) != 0;
  gActiveWaypointNum = static_cast<uint16_t>(n);
  WayPointClass* w = WaypointNumber(unit, n);
  if (w == nullptr) return;
  // On the profile only the height can be dragged, so the drop changes the altitude and leaves the
  // grid position alone.
  if (route.GetType() == C_TYPE_DRAGY) {
    w->SetWPAltitudeTens(AltitudeTensOf(item));
    WaypointChanged(w);
    UpdateWaypointTarget(w);
    return;
  }
  GridIndex x = 0, y = 0;
  DropCell(item, &x, &y);
  // A label belongs to the leg leading to waypoint n. Dropping it puts a new waypoint into that
  // leg, which takes number n and pushes the old one to n + 1, so gActiveWaypointNum already names
  // the new one.
  WayPointClass* moved = label ? InsertWaypointAtLabel(unit, n, x, y) : w;
  if (moved == nullptr) return;
  moved->SetWPLocation(x, y);
  WaypointChanged(moved);
  // Only a drop of the point itself goes on to look up a new target and to move the point's marker
  // item along with it.
  if (label || (id & kMarkerBit) != 0) return;
  UpdateWaypointTarget(moved);
  if (C_Waypoint* map = MapRoute(); map != nullptr && map->SetWPPos(id + kMarkerBit, item.worldx, item.worldy) != 0) {
    map->Refresh();
  }
}

// The flight's extra waypoint (user number -1): its position or altitude from the item.
void DropExtraWaypoint(UnitClass& unit, const C_Waypoint& route, const WaypointItem& item) {
  // The extra waypoint is the last one in the unit's list.
  WayPointClass* extra = unit.GetFirstUnitWP();
  while (extra != nullptr && extra->GetNextWP() != nullptr) extra = extra->GetNextWP();
  if (extra == nullptr) return;
  if (route.GetType() == C_TYPE_DRAGXY) {
    const float height = static_cast<float>(route.GetUserNumber(0));
    // The map's y runs down from the top, so it is taken from the height to give the first
    // coordinate; worldx is the second, and z is minus the altitude.
    extra->SetLocation(height - item.worldy, item.worldx, -static_cast<float>(extra->GetWPAltitude()));
  } else {
    extra->SetWPAltitudeTens(AltitudeTensOf(item));
  }
}

// The press on the map brought the map's window forward; the waypoint window the drop refilled
// comes back over it when it is open.
void RaiseWaypointWindow() {
  C_Window* window = screens::Find(kWaypointWindowID);
  if (window == nullptr || gMainHandler == nullptr) return;
  if ((gMainHandler->GetWindowFlags(kWaypointWindowID) & C_BIT_ENABLED) != 0) gMainHandler->WindowToFront(window);
}

void Drop(int32_t id, C_Waypoint& route) {
  platform::DebugOutput("TYPE_LDROP in WaypointCB\n");
  UnitClass* unit = MapCurrentUnit();
  WaypointItem* item = route.GetLastItem();
  if (unit == nullptr || item == nullptr) return;
  gActiveFlightID = unit->Id();
  // A negative user number on the icon marks the extra waypoint; an item without an icon counts as
  // an ordinary route point.
  const int32_t number = item->Icon != nullptr ? item->Icon->GetUserNumber(1) : 0;
  if (number >= 0) {
    // A battalion dropped on the map gets a movement order instead of an edited waypoint, so the
    // waypoint update at the end is skipped.
    if (route.GetType() == C_TYPE_DRAGXY && unit->IsBattalion()) {
      GridIndex x = 0, y = 0;
      DropCell(*item, &x, &y);
      SendBattalionOrder(*unit, x, y);
      return;
    }
    if (unit->IsFlight()) {
      DropOnFlight(*unit, route, *item, id);
      RaiseWaypointWindow();
    }
    // The route's items are rebuilt after the drop has ended, not under the dropped item.
    if ((id & kLabelBit) != 0) platform::PostMessage(GameWindowHandle(), GameFlow::kPlannerMapRefresh, 0, 0);
  } else {
    DropExtraWaypoint(*unit, route, *item);
  }
  if (EditMode()) RefreshViews(*unit);
  // WaypointChanged has listed the flight as edited during the drop. Sending its waypoints settles
  // that, so the mark is cleared after the send.
  unit->SendWaypointUpdate();
  ClearWaypointsEdited(unit->Id());
}

void ButtonUp(int32_t id) {
  platform::DebugOutput("TYPE_LMOUSEUP in WaypointCB\n");
  UnitClass* unit = MapCurrentUnit();
  if (unit == nullptr || !unit->IsFlight()) return;
  gActiveFlightID = unit->Id();
  // Releasing a label leaves the selected number alone; the window then shows the waypoint
  // selected before.
  if ((id & kLabelBit) == 0) gActiveWaypointNum = static_cast<uint16_t>(id & 0xFF);
  C_Window* window = screens::Find(kWaypointWindowID);
  WayPointClass* w = GetSelectedWaypoint();
  if (window == nullptr || w == nullptr) return;
  ShowWaypointWindow(window, w, gActiveWaypointNum, true);
  window->RefreshWindow();
  ShowPlannerWindow(window);
}

void ButtonDown(int32_t id) {
  // Pressing a label selects nothing; its leg is only split when the label is dropped.
  if ((id & kLabelBit) != 0) return;
  UnitClass* unit = MapCurrentUnit();
  if (unit == nullptr) return;
  gActiveFlightID = unit->Id();
  gActiveWaypointNum = static_cast<uint16_t>(id & 0xFF);
  // The speed belongs to the leg before the waypoint, so the first waypoint, which has no such
  // leg, is passed over.
  if (WayPointClass* w = GetSelectedWaypoint(); w != nullptr && w->GetPrevWP() != nullptr) {
    SetLegSpeedFromTimes(*w->GetPrevWP(), *w);
  }
}

// Applies the drag to the waypoint at each mouse move, so the times and the waypoint window follow
// the pointer. It does not set gActiveFlightID itself: WaypointChanged works on the unit that
// ButtonDown made active. Labels are left out because their waypoint does not exist until the
// drop.
void Move(int32_t id, C_Waypoint& route) {
  if ((id & kLabelBit) != 0) return;
  UnitClass* unit = MapCurrentUnit();
  WaypointItem* item = route.GetLastItem();
  if (unit == nullptr || !unit->IsFlight() || item == nullptr) return;
  WayPointClass* w = WaypointNumber(*unit, id & 0xFF);
  if (w == nullptr) return;
  if (route.GetType() == C_TYPE_DRAGXY) {
    GridIndex x = 0, y = 0;
    DropCell(*item, &x, &y);
    w->SetWPLocation(x, y);
  } else if (route.GetType() == C_TYPE_DRAGY) {
    w->SetWPAltitudeTens(AltitudeTensOf(*item));
  }
  WaypointChanged(w);
  // Outside edit mode the views and both routes are not redrawn here while the drag goes on.
  if (EditMode()) {
    RefreshViews(*unit);
    RedrawRoutes();
  }
}

// Whether another player's session flies the flight and is already on its way into the sim.
bool FlownByPlayerInSim(const UnitClass& flight) {
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  // With no game or when not online, no session is searched and the answer is false.
  if (game == nullptr || !screens::Online()) return false;
  VuSessionsIterator sessions(game);
  for (VuEntity* e = sessions.GetFirst(); e != nullptr; e = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(e);
    if (session == nullptr || session->PlayerFlightId() != flight.Id()) continue;
    // A session in its countdown counts as well as one that has left the menus.
    if (session->InCountdown() || session->GetFlyState() != FlyState::menus) return true;
  }
  return false;
}

C_Clock* ClockOf(C_Base* arrow) {
  // An arrow button carries the id of its clock in user number 0, and the clock is looked for in
  // the arrow's own window.
  C_Window* window = arrow != nullptr ? arrow->GetParent() : nullptr;
  return window != nullptr ? dynamic_cast<C_Clock*>(window->FindControl(arrow->GetUserNumber(0))) : nullptr;
}

// Held events count too, so keeping a button down repeats the step.
bool WindowEvent(int16_t event) {
  return event == C_TYPE_LMOUSEUP || event == C_TYPE_LMOUSEDBLCLK || event == C_TYPE_LMOUSEHELD;
}

// A left click toggles the flag on the shown waypoint; a right press sets or clears it on the
// whole route. Other events leave before the control is touched or the unit marked.
void SetLockFlag(uint32_t flag, int16_t event, C_Base* control) {
  UnitClass* unit = GetActiveUnit();
  WayPointClass* shown = GetSelectedWaypoint();
  if (unit == nullptr || shown == nullptr || control == nullptr) return;
  if (event == C_TYPE_LMOUSEUP) {
    (shown->GetWPFlags() & flag) != 0 ? shown->UnSetWPFlag(flag) : shown->SetWPFlag(flag);
  } else if (event == C_TYPE_RMOUSEDOWN) {
    // The choice is made once, from the shown waypoint, before the loop changes any flag. A route
    // with mixed flags thus ends up uniform: all cleared if the shown one had the flag, all set if
    // not.
    const bool clear = (shown->GetWPFlags() & flag) != 0;
    for (WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      clear ? w->UnSetWPFlag(flag) : w->SetWPFlag(flag);
    }
  } else {
    return;
  }
  control->SetState((shown->GetWPFlags() & flag) != 0 ? 1 : 0);
  control->Refresh();
  MarkEdited(unit->Id());
}

}  // namespace

UnitClass* GetActiveUnit() { return UnitById(gActiveFlightID); }

WayPointClass* WaypointNumber(const UnitClass& unit, int number) {
  // Numbers start at 1, so 0 means no selection and gives null; a number past the end of the route
  // gives null as well.
  if (number < 1) return nullptr;
  WayPointClass* w = unit.GetFirstUnitWP();
  for (int k = 1; w != nullptr && k < number; ++k) w = w->GetNextWP();
  return w;
}

// The inverse of WaypointNumber; 0 means the waypoint is not on this unit's route.
int NumberOfWaypoint(const UnitClass& unit, const WayPointClass* waypoint) {
  int n = 1;
  for (const WayPointClass* w = unit.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP(), ++n) {
    if (w == waypoint) return n;
  }
  return 0;
}

WayPointClass* GetSelectedWaypoint() {
  const UnitClass* unit = GetActiveUnit();
  return unit != nullptr ? WaypointNumber(*unit, gActiveWaypointNum) : nullptr;
}

int ShowWaypoints(VU_ID unit) {
  // The unit becomes the active one even when there is no map manager to show its route.
  gActiveFlightID = unit;
  return gMapMgr != nullptr ? gMapMgr->SetCurrentEntity(unit) : 0;
}

void ShowActiveFlightRoute() {
  if (gMapMgr != nullptr) ShowWaypoints(gMapMgr->CurrentEntity());
}

CampaignTime GetCurrentWaypointDeparture(const UnitClass* unit) {
  const WayPointClass* current = unit != nullptr ? unit->GetCurrentWaypoint() : nullptr;
  return current != nullptr ? current->GetWPDepartureTime() : 0;
}

void RefreshActiveRoute(const UnitClass* unit) {
  // Edits to a unit other than the active one leave the display as it is.
  if (unit == nullptr || unit->Id() != gActiveFlightID) return;
  ShowWaypoints(unit->Id());
  RefreshRouteSummary();
}

bool WaypointsEdited(VU_ID unit) {
  const std::vector<VU_ID>& units = EditedUnits();
  return std::find(units.begin(), units.end(), unit) != units.end();
}

void ClearWaypointsEdited(VU_ID unit) { std::erase(EditedUnits(), unit); }

void ColourRoute(UnitClass* unit) {
  C_Waypoint* route = MapRoute();
  if (unit == nullptr || route == nullptr) return;
  // Keys are built as in the item ids, campaign id times 256 plus the number. The number has one
  // byte, hence the loop's limit of 255 waypoints.
  const int32_t base = static_cast<int32_t>(unit->GetCampID()) * 256;
  const WayPointClass* current = unit->GetCurrentWaypoint();
  int k = 1;
  for (WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr && k < 256; w = w->GetNextWP(), ++k) {
    const bool valid = GetWaypointProblems(w, unit) == 0;
    const int16_t point = valid ? 0 : kInvalidState;
    // A problem takes precedence over being current: only a label without problems can show the
    // current waypoint's state.
    const int16_t label = valid ? (w == current ? kLabelState : 0) : kInvalidState;
    // A waypoint need not have a point or a label item on the map, so each is looked for before
    // its state is set.
    if (route->FindID(base + k) != nullptr) route->SetState(base + k, point);
    if (route->FindID(base + k + kLabelBit) != nullptr) route->SetState(base + k + kLabelBit, label);
  }
  route->Refresh();
}

void SelectWaypoint(UnitClass* unit, WayPointClass* waypoint) {
  if (unit == nullptr || waypoint == nullptr) return;
  const int n = NumberOfWaypoint(*unit, waypoint);
  // A waypoint of another unit's route must not change the selection, the map or the window.
  if (n == 0) return;
  gActiveWaypointNum = static_cast<uint16_t>(n);
  if (C_Waypoint* route = MapRoute(); route != nullptr) {
    const int32_t key = static_cast<int32_t>(unit->GetCampID()) * 256 + n;
    // Works out the states as ColourRoute does, but for this one waypoint.
    const bool valid = GetWaypointProblems(waypoint, unit) == 0;
    const bool current = waypoint == unit->GetCurrentWaypoint();
    if (route->FindID(key) != nullptr) route->SetState(key, valid ? 0 : kInvalidState);
    if (route->FindID(key + kLabelBit) != nullptr) {
      route->SetState(key + kLabelBit, valid ? (current ? kLabelState : 0) : kInvalidState);
    }
    route->Refresh();
  }
  if (C_Window* window = screens::Find(kWaypointWindowID); window != nullptr) {
    ShowWaypointWindow(window, waypoint, n, true);
    window->RefreshWindow();
  }
}

void WaypointChanged(WayPointClass* waypoint) {
  if (waypoint == nullptr) return;
  // The recalculation comes first because the colours and the window are meant to reflect its
  // results. Callers must therefore have set the new position, speed, time or lock flags before
  // they call this.
  RecalcAroundWaypoint(waypoint);
  UnitClass* unit = GetActiveUnit();
  ColourRoute(unit);
  SelectWaypoint(unit, waypoint);
  if (unit != nullptr) MarkEdited(unit->Id());
}

void ApplyWaypointAction(WayPointClass& w, int action) {
  uint32_t bits = 0;
  // The present target is the starting value, so actions whose case does not assign one, such as
  // 6, 10 or 25, keep it.
  VU_ID target = w.GetWPTargetID();
  CampBaseClass* current = w.GetWPTarget();
  switch (action) {
    case 1: case 7:
      bits = action == 1 ? PlannerFlag::departureBase : PlannerFlag::arrivalBase;
      // The waypoint's cell must hold an airbase; otherwise the target becomes the null id.
      target = IdOf(AirbaseAt(w));
      break;
    case 2: case 3: bits = 0x2; target = VU_ID{}; break;
    case 6: bits = 0x180; break;
    case 25: bits = 0x181; break;
    case 10: case 11: case 22: case 23: bits = 0x1; break;
    // Actions 12 and 14 may open a pair, so the next waypoint is looked at too. Actions 16, 20, 24
    // and 26 below look only at the previous one and also drop their target.
    case 12: case 14: bits = PairBits(w, action, true); break;
    case 13: case 15: case 19:
      bits = 0x1;
      // A unit already targeted and still on this cell is kept; only otherwise is a unit looked up
      // by cell. The objective actions below follow the same rule.
      if (!(current != nullptr && current->IsUnit() && StandsOn(current, w))) target = IdOf(GetUnitAt(w.GetWPX(), w.GetWPY()));
      break;
    case 16: case 20: case 24: case 26: bits = PairBits(w, action, false); target = VU_ID{}; break;
    case 17: case 18: case 21:
      bits = 0x1;
      if (!(current != nullptr && current->IsObjective() && StandsOn(current, w))) target = IdOf(GetObjectiveAt(w.GetWPX(), w.GetWPY()));
      break;
    default: break;
  }
  // The old action's bits are cleared before the new ones go in, while flags outside actionBits,
  // such as those set by other controls, survive. An action without a case ends with none of these
  // bits.
  w.SetWPFlags((w.GetWPFlags() & ~PlannerFlag::actionBits) | bits);
  w.SetWPTarget(target);
  w.SetWPAction(static_cast<uint8_t>(action));
}

void SetWaypointAction(WayPointClass* w, int action) {
  if (w == nullptr) return;
  const int oldAction = w->GetWPAction();
  const uint32_t oldFlags = w->GetWPFlags();
  ApplyWaypointAction(*w, action);
  // The route is shown anew only when both the action and its flags changed. Going from action 10
  // to 11 keeps the bits at 0x1 and needs no new route.
  if (oldAction != action && oldFlags != w->GetWPFlags()) ShowWaypoints(gActiveFlightID);
}

void UpdateWaypointTarget(WayPointClass* w) {
  if (w == nullptr) return;
  // Run after a waypoint has moved: the target is looked up again on the new cell, and becomes the
  // null id if nothing fitting is there. Actions not listed keep their target wherever they go.
  switch (w->GetWPAction()) {
    case 1: case 7: w->SetWPTarget(IdOf(AirbaseAt(*w))); break;
    case 13: case 14: case 15: w->SetWPTarget(IdOf(GetUnitAt(w->GetWPX(), w->GetWPY()))); break;
    case 17: case 18: case 21: w->SetWPTarget(IdOf(GetObjectiveAt(w->GetWPX(), w->GetWPY()))); break;
    default: break;
  }
  UnitClass* unit = GetActiveUnit();
  // The flight takes over the waypoint's target only if there is one, so moving to an empty cell
  // leaves the flight's own target in place.
  if (unit != nullptr && unit->IsFlight() && w->GetWPTargetID() != VU_ID{}) unit->SetTarget(w->GetWPTarget());
}

WayPointClass* InsertWaypointAtLabel(UnitClass& unit, int n, GridIndex x, GridIndex y) {
  WayPointClass* w = WaypointNumber(unit, n);
  WayPointClass* previous = w != nullptr ? w->GetPrevWP() : nullptr;
  // The first waypoint has no leg before it that could be split; a number off the route also ends
  // here.
  if (previous == nullptr) return nullptr;
  const int altitude =
      (previous->GetWPFlags() & PlannerFlag::keepAltitude) != 0 ? previous->GetWPAltitude() : w->GetWPAltitude();
  // No action and no station of its own: the times are laid again at once (WaypointChanged).
  WayPointClass* inserted = unit.AddWPAfter(previous, x, y, altitude, std::rint(w->GetWPSpeed()), 0, 0, 0);
  if (inserted != nullptr) inserted->SetWPRouteAction(w->GetWPRouteAction());
  return inserted;
}

bool ArrivalStepAllowed(int64_t before, int64_t after, int64_t now, bool editMode) {
  if (editMode) return true;
  // All three times are in milliseconds. An arrival that has already come cannot be changed.
  if (before <= now) return false;
  // With now at 1000000 and an arrival at 1100000, a step to 1160000 passes because it is later,
  // while one to 1050000 is refused: it is earlier and falls short of 1180000. From 1300000 a step
  // back to 1200000 is allowed.
  return after >= before || after >= now + kArrivalMargin;
}

int SteppedAltitude(int feet, bool up, int action) {
  if (action == kTakeoffAction || action == kLandingAction) return 0;
  // The step depends on the altitude before the change, so up and down differ at the limits: 900
  // goes up to 1000, but 1000 goes down to 500.
  const int step = feet < 1000 ? 100 : feet < 40000 ? 500 : 1000;
  return std::clamp(up ? feet + step : feet - step, 100, 80000);
}

// Finds the true airspeed by halving steps, which relies on the calibrated speed rising with the
// true one. For 400 knots the search starts at 400 and moves by 200, 100, 50 and so on, 11 probes
// in all, until the step is no more than 0.1. The moves add up to less than cas, so the result
// stays between 0 and twice cas; a cas of 0 comes back at once.
float CalibratedToTrueAirspeed(float cas, int altitudeFeet, TrueToCalibratedFn toCalibrated) {
  float x = cas, step = cas;
  for (;;) {
    step /= 2.0f;
    if (step <= 0.1f) break;
    const float shown = toCalibrated != nullptr ? toCalibrated(x, altitudeFeet) : CalibratedAirspeed(x, altitudeFeet);
    x += cas > shown ? step : -step;
  }
  return x;
}

int ShownCalibratedAirspeed(const WayPointClass& w, TrueToCalibratedFn toCalibrated) {
  const WayPointClass* previous = w.GetPrevWP();
  // No leg leads to the first waypoint, so it shows 0.
  if (previous == nullptr) return 0;
  const int altitude = (w.GetWPFlags() & PlannerFlag::keepAltitude) != 0 ? previous->GetWPAltitude() : w.GetWPAltitude();
  const float knots = w.GetWPSpeed() * kKnotsPerKmh;
  const float cas = toCalibrated != nullptr ? toCalibrated(knots, altitude) : CalibratedAirspeed(knots, altitude);
  // Gives a multiple of 5: 453 becomes 455.5, rounds to 456, and the integer division leaves 455.
  // The limit comes afterwards, so 1000 shows as 999.
  const int rounded = static_cast<int>(std::rint(std::rint(cas) + 2.5f)) / 5 * 5;
  return std::min(rounded, kMaxShownSpeed);
}

void WaypointCB(int32_t id, int16_t event, C_Base* control) {
  // Events from a control that is not a route are ignored, so the handlers can take the route by
  // reference.
  auto* route = dynamic_cast<C_Waypoint*>(control);
  if (route == nullptr) return;
  switch (event) {
    case C_TYPE_DROP: Drop(id, *route); break;
    case C_TYPE_LMOUSEUP: ButtonUp(id); break;
    case C_TYPE_LMOUSEDOWN: ButtonDown(id); break;
    case C_TYPE_MOUSEMOVE: Move(id, *route); break;
    default: break;
  }
}

void SpeedCB(int32_t id, int16_t event, C_Base*) {
  if (!WindowEvent(event)) return;
  UnitClass* unit = GetActiveUnit();
  WayPointClass* w = GetSelectedWaypoint();
  if (unit == nullptr || w == nullptr || w->GetPrevWP() == nullptr) return;
  // The lock goes on before WaypointChanged, so that the recalculation finds both the lock and the
  // new speed in place.
  w->SetWPFlag(PlannerFlag::speedLock);
  w->SetWPSpeed(w->GetWPSpeed() + (id == kSpeedUp ? 10.0f : -10.0f));
  WaypointChanged(w);
  if (EditMode()) RefreshViews(*unit);
}

void AltitudeCB(int32_t id, int16_t event, C_Base*) {
  if (!WindowEvent(event)) return;
  UnitClass* unit = GetActiveUnit();
  WayPointClass* w = GetSelectedWaypoint();
  if (unit == nullptr || w == nullptr) return;
  const int oldFeet = w->GetWPAltitude();
  const int feet = SteppedAltitude(oldFeet, id == kAltitudeUp, w->GetWPAction());
  // A locked speed is held as calibrated airspeed. It is measured at the old altitude and turned
  // back into true airspeed for the new one, so the waypoint's km/h value changes with height and
  // the times are recalculated.
  if ((w->GetWPFlags() & PlannerFlag::speedLock) != 0) {
    const float cas = CalibratedAirspeed(w->GetWPSpeed() * kKnotsPerKmh, oldFeet);
    w->SetWPAltitudeTens(static_cast<int16_t>(feet / 10));
    w->SetWPSpeed(CalibratedToTrueAirspeed(cas, feet) * kKmhPerKnot);
    WaypointChanged(w);
  } else {
    w->SetWPAltitudeTens(static_cast<int16_t>(feet / 10));
    // Without a speed lock the speed stays and no recalculation is run; the colours, the window
    // and the edited mark are brought up to date directly.
    SelectWaypoint(unit, w);
    MarkEdited(unit->Id());
  }
  // While the button is held the route is rebuilt on about one event in four; the release always
  // rebuilds it, so the final altitude is shown.
  if (event == C_TYPE_LMOUSEUP || platform::Rand() % 4 == 0) ShowWaypoints(unit->Id());
}

void ArrivalTimeCB(int32_t id, int16_t event, C_Base* control) {
  if (!WindowEvent(event)) return;
  UnitClass* unit = GetActiveUnit();
  WayPointClass* w = GetSelectedWaypoint();
  C_Clock* clock = ClockOf(control);
  if (unit == nullptr || w == nullptr || clock == nullptr) return;
  // A flight whose player is on the way into the sim or already there keeps its times; the user
  // gets a message instead.
  if (unit->IsFlight() && FlownByPlayerInSim(*unit)) {
    UIMessageWindowById(kRefusedTitle, kRefusedText, CloseParentWindowCB, nullptr);
    return;
  }
  const int64_t now = static_cast<int64_t>(GetCampaignTime());
  // Clock times are in seconds and campaign times in milliseconds, hence the factors of 1000. The
  // old value is kept so that a refused step can be put back.
  const int32_t before = clock->GetTime();
  if (!EditMode() && static_cast<int64_t>(before) * 1000 <= now) return;
  // The arrow handler gets a button release whatever the event was, so a held or double-clicked
  // arrow steps the clock in the same way as a single click.
  ClockArrowCB(id, C_TYPE_LMOUSEUP, control);
  if (!ArrivalStepAllowed(static_cast<int64_t>(before) * 1000, static_cast<int64_t>(clock->GetTime()) * 1000, now, EditMode())) {
    clock->SetTime(before);
    clock->Refresh();
    return;
  }
  // The time lock, like the speed lock in SpeedCB, must be set before the recalculation.
  w->SetWPFlag(PlannerFlag::timeLock);
  w->SetArrival(static_cast<CampaignTime>(static_cast<int64_t>(clock->GetTime()) * 1000));
  WaypointChanged(w);
  unit->SetLastCheck(static_cast<CampaignTime>(now));
  if (EditMode()) RefreshViews(*unit);
}

void StationTimeCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP && event != C_TYPE_LMOUSEHELD) return;
  UnitClass* unit = GetActiveUnit();
  WayPointClass* w = GetSelectedWaypoint();
  C_Clock* clock = ClockOf(control);
  if (unit == nullptr || w == nullptr || clock == nullptr) return;
  ClockArrowCB(id, C_TYPE_LMOUSEUP, control);
  // The time on station belongs to the second waypoint of a pair. If the shown one is not marked
  // as second, the next one is changed instead; at the end of the route there is none and nothing
  // happens.
  WayPointClass* station = (w->GetWPFlags() & PlannerFlag::pairSecond) != 0 ? w : w->GetNextWP();
  if (station == nullptr) return;
  // Here the clock holds a duration, not a time of day: an arrival at 600000 and a clock of 300
  // seconds give a departure at 900000.
  station->SetWPDepartTime(station->GetWPArrivalTime() + static_cast<CampaignTime>(clock->GetTime()) * 1000);
  // Passing the station waypoint also moves the selection to it, since WaypointChanged selects
  // what it is given.
  WaypointChanged(station);
  if (EditMode()) RefreshViews(*unit);
}

void TimeLockCB(int32_t, int16_t event, C_Base* control) { SetLockFlag(PlannerFlag::timeLock, event, control); }
void SpeedLockCB(int32_t, int16_t event, C_Base* control) { SetLockFlag(PlannerFlag::speedLock, event, control); }

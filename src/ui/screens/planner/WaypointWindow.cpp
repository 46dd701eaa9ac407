/*
 * Fills the waypoint window from one waypoint and turns the choices made in its controls into
 * changes of the flight's route. ShowWaypointWindow is the centre: it hooks up the callbacks, then
 * writes the texts, lists, locks, clocks and warnings. The callbacks find their flight and
 * waypoint through gActiveFlightID and gActiveWaypointNum, so both must match what the window
 * shows. Deletions and altitude mode changes go on to WaypointChanged, action changes to
 * SelectWaypoint, while the previous and next buttons only refill the window.
 * FillWaypointActionLists supplies the list items that ShowWaypointWindow later selects by value.
 */
#include "ui/screens/planner/WaypointWindow.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/planner/RouteRetiming.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/planner/WaypointProblems.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kWindowID = 13000, kPlannerMapWindow = 13010;
constexpr int32_t kPrevious = 13035, kNext = 13036, kPackageText = 18040, kDelete = 40101, kFlightList = 13513,
                  kKindList = 13026, kNumberText = 13027, kTimeLock = 13113, kSpeedLock = 13112, kArrivalClock = 13043,
                  kSpeedText = 13044, kAltitudeText = 13045, kAltitudeMode = 13046, kOptionList = 13047,
                  kEnrouteList = 13089, kActionList = 13048, kSpeedUp = 13114, kSpeedDown = 13115, kAltitudeUp = 13116,
                  kAltitudeDown = 13117, kArrivalUp = 13032, kArrivalDown = 13033, kStationUp = 13107,
                  kStationDown = 13108;
constexpr int32_t kAltitudeHigh = 13060, kAltitudeLow = 13059;
constexpr int32_t kKnotsText = 180, kPackageString = 181, kMilesString = 182, kNoBuilding = 187, kNoTarget = 188,
                  kNoAirbase = 204;
constexpr int32_t kKindTarget = 18033, kKindBreak = 18031, kKindPair = 18032, kKindNormal = 18030;
constexpr int32_t kClimbCluster = 200, kDescentCluster = 300, kChangeCluster = 100;
constexpr std::array<int32_t, 3> kWarningClusters = {80, 81, 82};
// Paired by index with kWarningClusters: noTime shows cluster 80, badSpeed 81 and noTarget 82. The
// loop runs over the clusters, so both arrays must keep the same length and order.
constexpr std::array<uint32_t, 3> kWarningBits = {WaypointProblem::noTime, WaypointProblem::badSpeed, WaypointProblem::noTarget};
constexpr std::array<int32_t, 7> kPanels = {13063, 13065, 13068, 13070, 13074, 13075, 13079};
constexpr int32_t kAirbaseTarget = 13103, kUnitTarget = 13105, kObjectiveTarget = 13093, kBuildingText = 13095,
                  kPairStation = 13109, kCargoStation = 13100;
constexpr int32_t kRouteMenu = 18198;
constexpr int kActions = 50;
constexpr int32_t kActionNameText = 1440;  // the campaign's waypoint action names, action a at 1440 + a
constexpr int32_t kLengthText = 13023, kCountText = 13024, kTimeText = 13025;
constexpr float kNauticalMilesPerUnit = 0.0001646f;
constexpr int kNameLength = 30;

// Gives null for a missing window, a missing control and a control of another type alike, so
// callers need a single test and a window without the control is simply left as it is.
template <class T>
T* Control(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<T*>(window->FindControl(id)) : nullptr;
}

void SetText(C_Window* window, int32_t id, const char* text) {
  if (auto* label = Control<C_Text>(window, id)) {
    label->SetText(text);
    label->Refresh();
  }
}

void SetClock(C_Window* window, int32_t id, CampaignTime ms) {
  if (auto* clock = Control<C_Clock>(window, id)) {
    // The clock takes whole seconds and the fraction is dropped: 45 296 700 ms becomes 45 296,
    // which is 12:34:56.
    clock->SetTime(static_cast<int32_t>(ms / 1000));
    clock->Refresh();
  }
}

// Replaces a missing string by an empty one, because the result goes straight into snprintf's %s,
// where a null pointer is undefined.
const char* Text(int32_t id) {
  const char* text = MenuString(id);
  return text != nullptr ? text : "";
}

// Uses the window without a test, as do SetCallback and SetToggle; callers must have checked it
// for null.
void ShowCluster(C_Window* window, int32_t cluster, bool shown) {
  shown ? window->ShowCluster(cluster) : window->HideCluster(cluster);
}

void SetCallback(C_Window* window, int32_t id, C_CallbackFunction callback) {
  if (C_Base* control = window->FindControl(id)) control->SetCallback(callback);
}

// Moves the selection to waypoint n and redraws. The number changes only once both the window and
// the waypoint are known to exist, so a failed step leaves the selection where it was.
void Refill(WayPointClass* waypoint, int n) {
  C_Window* window = screens::Find(kWindowID);
  if (window == nullptr || waypoint == nullptr) return;
  gActiveWaypointNum = static_cast<uint16_t>(n);
  ShowWaypointWindow(window, waypoint, n, true);
  window->RefreshWindow();
}

void PreviousCB(int32_t, int16_t event, C_Base*) {
  // Waypoint 1 has nothing before it, and 0 is no valid number; below 2 the button does nothing.
  if (event != C_TYPE_LMOUSEUP || gActiveWaypointNum < 2) return;
  UnitClass* unit = GetActiveUnit();
  if (unit == nullptr) return;
  Refill(WaypointNumber(*unit, gActiveWaypointNum - 1), gActiveWaypointNum - 1);
}

void NextCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  UnitClass* unit = GetActiveUnit();
  WayPointClass* w = GetSelectedWaypoint();
  // The end of the route is found by the link, not by a count, so the number is raised only when a
  // next waypoint really exists.
  if (unit == nullptr || w == nullptr || w->GetNextWP() == nullptr) return;
  Refill(w->GetNextWP(), gActiveWaypointNum + 1);
}

void DeleteCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  UnitClass* unit = GetActiveUnit();
  WayPointClass* w = GetSelectedWaypoint();
  // The first and the last waypoint cannot be deleted: the route keeps both its ends, and there is
  // always a previous waypoint to carry on from.
  if (unit == nullptr || w == nullptr || w->GetPrevWP() == nullptr || w->GetNextWP() == nullptr) return;
  // Taken before the deletion, since w is no longer part of the route afterwards and its links
  // must not be followed.
  WayPointClass* previous = w->GetPrevWP();
  unit->DeleteUnitWP(w);
  WaypointChanged(previous);
  // Map items are keyed by waypoint number, and a deletion shifts the numbers behind it: with 3
  // gone, the old 4 becomes 3. The route is therefore shown anew after the times have been
  // updated.
  ShowWaypoints(unit->Id());
}

void FlightListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr || vuDatabase == nullptr) return;
  const UnitClass* shown = GetActiveUnit();
  UnitClass* chosen = nullptr;
  // The list's values are campaign ids, so the chosen flight is looked up among the elements of
  // the shown flight's package. Without a package nothing is chosen and the callback ends.
  if (const UnitClass* package = shown != nullptr ? shown->GetUnitParent() : nullptr) {
    for (int i = 0; i < package->GetElementCount(); ++i) {
      UnitClass* flight = package->GetElement(i);
      if (flight != nullptr && flight->GetCampID() == list->GetValue()) chosen = flight;
    }
  }
  if (chosen == nullptr) return;
  // Must be set before the window is filled, because ShowWaypointWindow gets its unit from
  // GetActiveUnit and not from an argument.
  gActiveFlightID = chosen->Id();
  ColourRoute(chosen);
  WayPointClass* w = WaypointNumber(*chosen, gActiveWaypointNum);
  if (w == nullptr) return;
  C_Window* window = screens::Find(kWindowID);
  // The same waypoint number is kept in the new flight. The flight list is not refilled, as it is
  // the very list whose selection is being handled and its package has not changed.
  ShowWaypointWindow(window, w, gActiveWaypointNum, false);
  ShowPlannerWindow(window);
  ShowWaypoints(chosen->Id());
}

void AltitudeModeCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  WayPointClass* w = GetSelectedWaypoint();
  if (event != C_TYPE_SELECT || list == nullptr || w == nullptr) return;
  list->GetValue() == kAltitudeHigh ? w->SetWPFlag(PlannerFlag::keepAltitude) : w->UnSetWPFlag(PlannerFlag::keepAltitude);
  WaypointChanged(w);
}

void OptionCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  WayPointClass* w = GetSelectedWaypoint();
  if (event != C_TYPE_SELECT || list == nullptr || w == nullptr) return;
  // List values are one above the stored number, as ShowWaypointWindow selects formation + 1;
  // value 1 stores 0.
  w->SetWPFormation(static_cast<uint8_t>(list->GetValue() - 1));
}

void EnrouteCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  WayPointClass* w = GetSelectedWaypoint();
  if (event != C_TYPE_SELECT || list == nullptr || w == nullptr) return;
  w->SetWPRouteAction(static_cast<uint8_t>(list->GetValue() - 1));
  // The en-route action has a say in the waypoint's problems: action 4 lifts the speed and time
  // rules, so the warnings and route colours may change even though no time does.
  SelectWaypoint(GetActiveUnit(), w);
}

void ActionCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  WayPointClass* w = GetSelectedWaypoint();
  if (event != C_TYPE_SELECT || list == nullptr || w == nullptr) return;
  const int action = list->GetValue() - 1;
  C_Window* window = list->GetParent();
  ShowActionPanel(window, action);
  // The order matters here: setting the action also decides the flags and target, so the target
  // texts can only be written after it, and the final SelectWaypoint then shows the complete
  // result.
  SetWaypointAction(w, action);
  ShowWaypointTargets(window, w);
  SelectWaypoint(GetActiveUnit(), w);
}

// Lists the flights of the package under their campaign ids, which FlightListCB uses to find the
// chosen one. A flight without a package is listed alone and the list is disabled, as there is
// nothing to switch to.
void FillFlightList(C_Window* window, UnitClass& flight) {
  auto* list = Control<C_ListBox>(window, kFlightList);
  if (list == nullptr) return;
  list->RemoveAllItems();
  char name[64];
  const UnitClass* package = flight.GetUnitParent();
  if (package == nullptr) {
    list->AddItem(flight.GetCampID(), C_TYPE_ITEM, flight.GetName(name, sizeof name, 0));
    screens::Enable(list, false);
  } else {
    for (int i = 0; i < package->GetElementCount(); ++i) {
      if (UnitClass* member = package->GetElement(i)) {
        list->AddItem(member->GetCampID(), C_TYPE_ITEM, member->GetName(name, sizeof name, 0));
      }
    }
    screens::Enable(list, true);
  }
  list->SetValue(flight.GetCampID());
  list->Refresh();
}

// The first match wins, so a waypoint with both the target and the pairFirst flag is shown as a
// target. A waypoint with only pairSecond falls through to the normal kind.
int32_t KindText(uint32_t flags) {
  if ((flags & PlannerFlag::target) != 0) return kKindTarget;
  if ((flags & 0x8) != 0) return kKindBreak;
  if ((flags & PlannerFlag::pairFirst) != 0) return kKindPair;
  return kKindNormal;
}

void ShowAltitude(C_Window* window, const WayPointClass& w) {
  char text[32];
  std::snprintf(text, sizeof text, "%1ld", static_cast<long>(w.GetWPAltitude()));
  SetText(window, kAltitudeText, text);
  const WayPointClass* previous = w.GetPrevWP();
  // The first waypoint counts as no change, which hides all three clusters. Going from 15 000 to
  // 20 000 gives 5000 and shows clusters 100 and 200; going back down shows 100 and 300.
  const int change = previous != nullptr ? w.GetWPAltitude() - previous->GetWPAltitude() : 0;
  ShowCluster(window, kChangeCluster, change != 0);
  ShowCluster(window, kClimbCluster, change > 0);
  ShowCluster(window, kDescentCluster, change < 0);
  if (auto* mode = Control<C_ListBox>(window, kAltitudeMode)) {
    mode->SetValue((w.GetWPFlags() & PlannerFlag::keepAltitude) != 0 ? kAltitudeHigh : kAltitudeLow);
    mode->Refresh();
  }
}

void ShowSpeed(C_Window* window, const WayPointClass& w) {
  char text[64];
  std::snprintf(text, sizeof text, "%1ld %s", static_cast<long>(ShownCalibratedAirspeed(w)), Text(kKnotsText));
  SetText(window, kSpeedText, text);
}

void SetListValue(C_Window* window, int32_t id, int32_t value) {
  if (auto* list = Control<C_ListBox>(window, id)) {
    list->SetValue(value);
    list->Refresh();
  }
}

void SetToggle(C_Window* window, int32_t id, bool on) {
  if (C_Base* toggle = window->FindControl(id)) {
    toggle->SetState(on ? 1 : 0);
    toggle->Refresh();
  }
}

// Writes the target's name, or the string `none` when there is no target. User pointer 6 is set in
// both cases, so the control never keeps the pointer of an earlier waypoint's target.
void TargetText(C_Window* window, int32_t id, CampBaseClass* target, int32_t none) {
  auto* text = Control<C_Text>(window, id);
  if (text == nullptr) return;
  if (target == nullptr) {
    text->SetText(Text(none));
    text->SetUserPtr(6, nullptr);
  } else {
    // One byte more than kNameLength leaves room for the terminator after 30 characters.
    char name[kNameLength + 1] = {};
    target->GetName(name, sizeof name, 0);
    text->SetText(name);
    text->SetUserPtr(6, target);
  }
  text->Refresh();
}

void BuildingText(C_Window* window, const WayPointClass& w, CampBaseClass* target) {
  auto* text = Control<C_Text>(window, kBuildingText);
  if (text == nullptr) return;
  const uint8_t building = w.GetWPTargetBuilding();
  // The building number is stored on the control even when no name can be found for it, kNoFeature
  // included.
  text->SetUserNumber(0, building);
  auto* objective = dynamic_cast<ObjectiveClass*>(target);
  // The feature is looked up only for a real objective and a real building number; a failed cast,
  // kNoFeature or absent class data all end in the same "no building" text.
  const auto* feature = objective != nullptr && building != WayPointClass::kNoFeature
                            ? static_cast<const FeatureClassData*>(GetClassDataPtr(objective->GetFeatureClassIndex(building)))
                            : nullptr;
  text->SetText(feature != nullptr ? feature->NameText : Text(kNoBuilding));
  text->Refresh();
}

void StationClock(C_Window* window, int32_t id, const WayPointClass* w) {
  if (w != nullptr) SetClock(window, id, w->GetWPStationTime());
}

}  // namespace

void ShowPlannerWindow(C_Window* window) {
  if (window == nullptr || gMainHandler == nullptr) return;
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

void ShowActionPanel(C_Window* window, int action) {
  if (window == nullptr) return;
  // Panels are hidden first because clusters stay shown until told otherwise; without this the
  // fields of the previous action would remain beside the new ones. Actions 6 and 25 show two
  // panels together, and an unlisted action gets 13063.
  for (const int32_t panel : kPanels) window->HideCluster(panel);
  switch (action) {
    case 1: case 7: window->ShowCluster(13068); break;
    case 5: case 9: case 12: case 20: case 24: case 26: window->ShowCluster(13070); break;
    case 6: case 25: window->ShowCluster(13074); window->ShowCluster(13075); break;
    case 13: window->ShowCluster(13074); break;
    case 17: case 18: window->ShowCluster(13079); break;
    default: window->ShowCluster(13063); break;
  }
}

void ShowWaypointTargets(C_Window* window, WayPointClass* w) {
  if (window == nullptr || w == nullptr || GetActiveUnit() == nullptr) return;
  CampBaseClass* target = w->GetWPTarget();
  const int action = w->GetWPAction();
  const bool targetPoint = (w->GetWPFlags() & PlannerFlag::target) != 0;
  if ((w->GetWPFlags() & (PlannerFlag::departureBase | PlannerFlag::arrivalBase)) != 0) {
    TargetText(window, kAirbaseTarget, target, kNoAirbase);
  }
  // Actions 6 and 25 show their target even without the target flag; 13, 14 and 15 need it.
  if ((targetPoint && (action == 13 || action == 14 || action == 15)) || action == 6 || action == 25) {
    TargetText(window, kUnitTarget, target, kNoTarget);
  }
  if (targetPoint && (action == 17 || action == 18 || action == 21)) {
    TargetText(window, kObjectiveTarget, target, kNoTarget);
    BuildingText(window, *w, target != nullptr && target->IsObjective() ? target : nullptr);
  }
  // Either end of a pair shows the same clock: the station time belongs to the second point, so
  // the first one reads it from the waypoint after it. If that is not flagged pairSecond, the
  // clock is left alone.
  const WayPointClass* pair = (w->GetWPFlags() & PlannerFlag::pairSecond) != 0 ? w : w->GetNextWP();
  if (pair != nullptr && (pair->GetWPFlags() & PlannerFlag::pairSecond) != 0) StationClock(window, kPairStation, pair);
  if (action == 6 || action == 25) StationClock(window, kCargoStation, w);
}

// The number n is only displayed; the buttons work from gActiveWaypointNum, so the caller has to
// keep the two equal. Nothing is written when the window, the waypoint or the active unit is
// missing.
void ShowWaypointWindow(C_Window* window, WayPointClass* w, int n, bool fillFlightList) {
  UnitClass* unit = GetActiveUnit();
  if (window == nullptr || w == nullptr || unit == nullptr) return;
  // Done on every fill, so the controls have their callbacks however the window came to be shown;
  // repeating it just sets the same functions again.
  HookupWaypointWindow(window);
  screens::Show(window->FindControl(kPrevious), w->GetPrevWP() != nullptr);
  screens::Show(window->FindControl(kNext), w->GetNextWP() != nullptr);
  char text[64];
  const UnitClass* package = unit->GetUnitParent();
  std::snprintf(text, sizeof text, "%s %1d", Text(kPackageString), package != nullptr ? package->GetCampID() : 0);
  SetText(window, kPackageText, text);
  if (fillFlightList) FillFlightList(window, *unit);
  SetListValue(window, kKindList, KindText(w->GetWPFlags()));
  std::snprintf(text, sizeof text, "%1d", n);
  SetText(window, kNumberText, text);
  SetToggle(window, kTimeLock, (w->GetWPFlags() & PlannerFlag::timeLock) != 0);
  SetToggle(window, kSpeedLock, (w->GetWPFlags() & PlannerFlag::speedLock) != 0);
  SetClock(window, kArrivalClock, w->GetWPArrivalTime());
  ShowSpeed(window, *w);
  ShowAltitude(window, *w);
  // The three lists hold their numbers plus one, and the callbacks take the one off again. Action
  // 7 is selected as value 8 here and read back as 7 in ActionCB.
  SetListValue(window, kOptionList, w->GetWPFormation() + 1);
  SetListValue(window, kEnrouteList, w->GetWPRouteAction() + 1);
  SetListValue(window, kActionList, w->GetWPAction() + 1);
  ShowActionPanel(window, w->GetWPAction());
  ShowWaypointTargets(window, w);
  const uint32_t problems = GetWaypointProblems(w, unit);
  for (size_t i = 0; i < kWarningClusters.size(); ++i) ShowCluster(window, kWarningClusters[i], (problems & kWarningBits[i]) != 0);
}

void FillWaypointActionLists(UnitClass* flight) {
  C_Window* window = screens::Find(kWindowID);
  auto* actions = Control<C_ListBox>(window, kActionList);
  auto* enroute = Control<C_ListBox>(window, kEnrouteList);
  C_PopupMenu* menu = gPopupMgr != nullptr ? gPopupMgr->FindMenu(kRouteMenu) : nullptr;
  if (flight == nullptr) return;
  // Either list may be missing, so each is tested on its own. Emptying them first keeps a second
  // call from adding every action twice.
  for (C_ListBox* list : {actions, enroute}) {
    if (list != nullptr) list->RemoveAllItems();
  }
  for (int action = 0; action < kActions; ++action) {
    // Which actions a mission allows is the engagement rules' to say; until they come every
    // action is offered, as with g_bTaskAnyWaypoint.
    const bool allowed = true;
    // The item's value, not its position, carries the action, so the sorting below cannot mix
    // actions up. Action 7 is value 8 with text 1447.
    if (actions != nullptr && allowed) actions->AddItem(action + 1, C_TYPE_ITEM, Text(kActionNameText + action));
    if (enroute != nullptr && allowed) enroute->AddItem(action + 1, C_TYPE_ITEM, Text(kActionNameText + action));
    if (menu != nullptr) {
      // The route menu has two entries per action, told apart by a high bit. Actions stay below
      // 0x100, so the bits cannot collide: action 7 is 0x207 and 0x107.
      menu->SetItemFlagBitOff(action | 0x200, C_BIT_INVISIBLE);
      menu->SetItemFlagBitOff(action | 0x100, C_BIT_INVISIBLE);
    }
  }
  for (C_ListBox* list : {actions, enroute}) {
    if (list == nullptr) continue;
    list->SortItems();
    list->Refresh();
  }
}

void RefreshRouteSummary() {
  C_Window* window = screens::Find(kPlannerMapWindow);
  // A planner window that is not enabled is skipped, so this can be called after every route
  // change.
  if (window == nullptr || gMainHandler == nullptr || (gMainHandler->GetWindowFlags(kPlannerMapWindow) & C_BIT_ENABLED) == 0) {
    return;
  }
  // Held by scope, so the early return below releases it as well.
  const C_WindowLock hold(window);
  C_Waypoint* profile = gMapMgr != nullptr ? gMapMgr->ProfileWaypoints() : nullptr;
  if (profile == nullptr) {
    // Without a profile the texts are blanked, or the numbers of the last route would stay on
    // view.
    for (const int32_t id : {kLengthText, kCountText, kTimeText}) SetText(window, id, " ");
    return;
  }
  char text[64];
  // Slot 2 of the profile's user numbers holds the length, 3 the count and 1 the time. A length of
  // 500 000 is shown as 82.3.
  std::snprintf(text, sizeof text, "%5.1f%s", profile->GetUserNumber(2) * kNauticalMilesPerUnit, Text(kMilesString));
  ReplaceDecimalPoint(text);
  SetText(window, kLengthText, text);
  std::snprintf(text, sizeof text, "%1ld", static_cast<long>(profile->GetUserNumber(3)));
  SetText(window, kCountText, text);
  SetText(window, kTimeText, GetTimeString(static_cast<CampaignTime>(profile->GetUserNumber(1)), true).c_str());
}

// Up and down buttons share one callback, which is handed the control's id. A control the window
// lacks is passed over by SetCallback.
void HookupWaypointWindow(C_Window* window) {
  if (window == nullptr) return;
  SetCallback(window, kPrevious, PreviousCB);
  SetCallback(window, kNext, NextCB);
  SetCallback(window, kDelete, DeleteCB);
  SetCallback(window, kFlightList, FlightListCB);
  SetCallback(window, kTimeLock, TimeLockCB);
  SetCallback(window, kSpeedLock, SpeedLockCB);
  SetCallback(window, kAltitudeMode, AltitudeModeCB);
  SetCallback(window, kOptionList, OptionCB);
  SetCallback(window, kEnrouteList, EnrouteCB);
  SetCallback(window, kActionList, ActionCB);
  for (const int32_t id : {kSpeedUp, kSpeedDown}) SetCallback(window, id, SpeedCB);
  for (const int32_t id : {kAltitudeUp, kAltitudeDown}) SetCallback(window, id, AltitudeCB);
  for (const int32_t id : {kArrivalUp, kArrivalDown}) SetCallback(window, id, ArrivalTimeCB);
  for (const int32_t id : {kStationUp, kStationDown}) SetCallback(window, id, StationTimeCB);
}

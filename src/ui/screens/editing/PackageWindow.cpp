/*
 * Runs the package window: opens it for a new or an existing package, creates the package unit,
 * and finishes or drops it. NewPackageAt and EditPackage set the shared Editing() state, then
 * SetupPackageWindow fills the controls and ReadPackageTimes reads them back, in that order.
 * CreatePackageFromWindow makes the unit from that state and stores its id there, and the buttons
 * ask CurrentPackage for the unit. Flight rows in the tree are keyed by camp id, which ties
 * selecting or deleting a row to its flight.
 */
#include "ui/screens/editing/PackageWindow.h"

#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/Find.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_FlightItem.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/MissionRules.h"
#include "ui/screens/editing/PackageTimes.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace editing {

namespace {

constexpr int kAwacs = 26, kJstar = 27, kTanker = 28, kEcm = 31;
constexpr int kAirDomain = 2, kPackageType = 2;
constexpr uint16_t kManualRequestFlags = 0x1800;
constexpr int kPackageCategories = 10;
// The package category list's items and their texts.
constexpr int32_t kCategoryTexts[kPackageCategories] = {81, 87, 82, 88, 83, 84, 85, 86, 89, 90};
constexpr int32_t kPackageNameFormatText = 91, kNewPackageText = 402;
constexpr const char* kPriorityNames[] = {"A", "B", "C", "D", "E", "F"};
constexpr int32_t kPlannedControls[] = {kAddFlightButton, kDeleteFlightButton, kTakeoffToggle, kTakeoffArrows[0],
                                        kTakeoffArrows[1], kTimeOnTargetToggle, kTimeOnTargetArrows[0],
                                        kTimeOnTargetArrows[1]};
// Milliseconds from now: two minutes to take-off and thirty minutes to the target, shown when the
// package has no route to take times from.
constexpr CampaignTime kDefaultTakeoffDelay = 120000, kDefaultTimeOnTargetDelay = 1800000;

// Gives an empty text instead of null, so callers can pass the result straight to a %s format or a
// list.
const char* MenuString(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

bool EditMode() { return TheCampaign.HasFlags(CampFlag::teEdit); }

C_TreeList* Tree() {
  C_Window* window = PackageWindow();
  return window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(kPackageTree)) : nullptr;
}

void LayOut(C_TreeList* tree) {
  if (tree == nullptr) return;
  // The size is worked out again before the repaint, since rows may have been added or removed.
  tree->RecalcSize();
  if (C_Window* window = tree->GetParent()) window->RefreshClient(tree->GetClient());
}

void EmptyTree() {
  if (C_TreeList* tree = Tree()) {
    tree->DeleteBranch(tree->GetRoot());
    LayOut(tree);
  }
}

void HideWindowGroup(const C_Window* window) {
  if (window != nullptr && gMainHandler != nullptr) gMainHandler->HideGroup(window->GetGroup());
}

void SetShown(C_Base* control, bool shown) {
  if (control == nullptr) return;
  // The flag bit means hidden, so showing clears it; SetEnabled below works the other way round.
  shown ? control->SetFlagBitOff(C_BIT_INVISIBLE) : control->SetFlagBitOn(C_BIT_INVISIBLE);
  control->Refresh();
}

void SetEnabled(C_Base* control, bool enabled) {
  if (control == nullptr) return;
  enabled ? control->SetFlagBitOn(C_BIT_ENABLED) : control->SetFlagBitOff(C_BIT_ENABLED);
  control->Refresh();
}

C_Clock* Clock(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<C_Clock*>(window->FindControl(id)) : nullptr;
}

void ShowTime(C_Window* window, int32_t clockId, CampaignTime time) {
  // The clock holds whole seconds, so a fraction of a second is dropped; ClockTime does the
  // reverse conversion.
  if (C_Clock* clock = Clock(window, clockId)) clock->SetTime(static_cast<int32_t>(time / kCampaignSecond));
}

// The first flight's first departure and target arrival, when it has a route.
void PackageRouteTimes(CampaignTime* takeoff, CampaignTime* timeOnTarget) {
  PackageClass* package = CurrentPackage();
  UnitClass* first = package != nullptr ? package->GetElement(0) : nullptr;
  const WayPointClass* w = first != nullptr ? first->GetFirstUnitWP() : nullptr;
  // Both outputs keep the caller's values when there is no route, and the time on target keeps its
  // value when no waypoint has the target flag. The caller must therefore fill in defaults first.
  if (w == nullptr) return;
  *takeoff = w->GetWPDepartureTime();
  for (; w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & 0x1) != 0) {
      *timeOnTarget = w->GetWPArrivalTime();
      return;
    }
  }
}

void FillCategories(C_ListBox* list) {
  if (list == nullptr) return;
  list->RemoveAllItems();
  // Items count from 1 and the text table from 0: item 7 shows text 85.
  for (int item = 1; item <= kPackageCategories; ++item) list->AddItem(item, C_TYPE_ITEM, MenuString(kCategoryTexts[item - 1]));
  list->SetValue(kPackageCategories);
  list->Refresh();
}

void FillPriorities(C_ListBox* list) {
  if (list == nullptr) return;
  list->RemoveAllItems();
  for (int item = 1; item <= 6; ++item) list->AddItem(item, C_TYPE_ITEM, kPriorityNames[item - 1]);
  // Item 1 is preselected, which PriorityOfItem turns into 255 at the next ReadPackageTimes.
  list->SetValue(1);
  list->Refresh();
}

void ShowPackageName(C_Window* window) {
  auto* text = window != nullptr ? dynamic_cast<C_Text*>(window->FindControl(kPackageNameText)) : nullptr;
  if (text == nullptr) return;
  PackageClass* package = CurrentPackage();
  // A number appears only for a package opened for editing; a new one shows the fixed text even
  // after its unit has been made.
  if (Editing().editingPackage && package != nullptr) {
    char name[120];
    std::snprintf(name, sizeof name, "%s %1ld", MenuString(kPackageNameFormatText), static_cast<long>(package->GetCampID()));
    text->SetText(name);
  } else {
    text->SetText(MenuString(kNewPackageText));
  }
  text->Refresh();
}

void HandOverToGameOwner(PackageClass& package) {
  VuSessionEntity* session = vuLocalSessionEntity;
  VuGameEntity* game = session != nullptr ? session->Game() : nullptr;
  // Nothing changes hands when there is no game, when this session owns it already, or when the
  // game has no owner. Otherwise the flights and the package all get the same owner.
  if (game == nullptr || game->OwnerId() == session->Id() || game->OwnerId() == VU_ID{}) return;
  for (int i = 0; i < package.GetElementCount(); ++i) {
    if (UnitClass* element = package.GetElement(i)) element->SetOwnerId(game->OwnerId());
  }
  package.SetOwnerId(game->OwnerId());
}

void RefreshUnitView() {
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
}

}  // namespace

bool InCampaignGame() { return !TheCampaign.HasFlags(CampFlag::tacticalEngagement); }

C_Window* PackageWindow() { return gMainHandler != nullptr ? gMainHandler->FindWindow(kPackageWindow) : nullptr; }

C_Window* FlightWindow() {
  if (gMainHandler == nullptr) return nullptr;
  return gMainHandler->FindWindow(InCampaignGame() ? kCampaignFlightWindow : kFlightWindow);
}

C_ListBox* List(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<C_ListBox*>(window->FindControl(id)) : nullptr;
}

// Maps a mission to an item of the category list, counted from 1. Mission 26, for example, gives
// item 7, and an unlisted mission gives the last item, 10. The result must stay within 1 to
// kPackageCategories, the items FillCategories adds.
int PackageCategoryOfMission(int mission) {
  switch (mission) {
    case 1: case 2: case 4: case 5: return 6;
    case 3: case 10: case 28: case 31: case 32: case 33: case 34: return 9;
    case 6: case 7: case 8: case 9: return 1;
    case 11: case 12: return 4;
    case 13: case 14: case 15: case 16: case 17: case 18: case 23: return 2;
    case 19: case 20: case 21: case 22: return 5;
    case 24: case 25: return 3;
    case 26: case 27: case 29: case 30: case 38: return 7;
    case 35: case 36: case 37: return 8;
    default: return kPackageCategories;
  }
}

// Uses the target, position, priority and times already in the editing state, so ReadPackageTimes
// should have run before. The package starts with flag 100000 off, and AcceptPackageCB turns it
// on. Null means that no unit could be made, and the state then keeps its previous package id.
UnitClass* CreatePackageFromWindow() {
  EditingState& state = Editing();
  state.currentFlight = VU_ID{};
  EmptyTree();
  int mission = state.missionType;
  if (C_ListBox* categories = List(PackageWindow(), kPackageTypeList)) {
    categories->SetValue(PackageCategoryOfMission(mission));
    categories->Refresh();
  } else {
    // Without the category list the package is requested with mission 0, whatever the state holds.
    mission = 0;
  }
  auto* package = dynamic_cast<PackageClass*>(NewUnit(kAirDomain, kPackageType, 0, 0, nullptr));
  if (package == nullptr) return nullptr;
  state.package = package->Id();

  // Filled as a local value and then assigned to the package as a whole, so fields not set here
  // keep the defaults of MissionRequestClass.
  MissionRequestClass request;
  request.team = static_cast<uint8_t>(CurrentTeam());
  if (CampBaseClass* target = ChosenTarget()) {
    request.requester = request.target = target->Id();
    // The target id is set for an entity of either kind, the objective id only when the target is
    // an objective. With no target, the grid position alone tells where the package goes.
    if (target->IsObjective()) request.objective = target->Id();
    request.enemyTeam = target->GetTeam();
  }
  request.timeOnTarget = state.timeOnTarget;
  request.mission = static_cast<uint8_t>(mission);
  request.contextCode = 2;
  request.context = state.timeOnTarget != 0 ? 3 : 0;
  request.gridX = state.x;
  request.gridY = state.y;
  request.priority = state.priority;
  // Added in an engagement only; a campaign game's request goes without these bits.
  if (!InCampaignGame()) request.flags |= kManualRequestFlags;

  package->SetUnitDestination(static_cast<GridIndex>(state.x + 1), static_cast<GridIndex>(state.y + 1));
  package->SetGridLocation(state.x, state.y);
  package->Request() = request;
  if (const MissionDataEntry* row = GetMissionData(mission)) package->SetMissionFlags(row->Flags);
  package->SetFlag100000(false);
  package->SetOwner(static_cast<uint8_t>(CurrentTeam()));
  return package;
}

// Drops the package for good and hides the window. It also serves when no package exists yet: the
// unit part is skipped, and the state and the waypoint display are still cleared.
void CancelNewPackage() {
  EditingState& state = Editing();
  state.currentFlight = VU_ID{};
  if (PackageClass* package = CurrentPackage()) {
    // Held until the end of this block, so that killing and removing the unit happen under one
    // campaign lock.
    const NamedLockGuard hold(campCritical);
    package->KillUnit();
    // KillUnit may already have taken the unit out of the database, so it is removed only while
    // still active.
    if (package->VuState() == VU_MEM_ACTIVE) package->Remove();
  }
  ClearPackageState();
  ShowWaypoints(VU_ID{});
  HideWindowGroup(PackageWindow());
}

void AcceptPackageCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased) return;
  PackageClass* package = CurrentPackage();
  // Accepting a package without flights amounts to cancelling it, so no empty package is left
  // behind.
  if (package == nullptr || package->GetElementCount() == 0) {
    CancelNewPackage();
    return;
  }
  Editing().currentFlight = VU_ID{};
  for (int i = 0; i < package->GetElementCount(); ++i) {
    UnitClass* flight = package->GetElement(i);
    if (flight == nullptr) continue;
    // The package records which of its flights has each of these support roles. If two flights
    // share a mission, the later one in element order is kept.
    switch (flight->GetUnitMission()) {
      case kAwacs: package->SetAwacsId(flight->Id()); break;
      case kTanker: package->SetTankerId(flight->Id()); break;
      case kJstar: package->SetJstarId(flight->Id()); break;
      case kEcm: package->SetEcmId(flight->Id()); break;
      default: break;
    }
  }
  package->SetFlag100000(true);
  // Comes after the roles and the flag are set, so these changes are made before ownership may
  // pass to another session.
  HandOverToGameOwner(*package);
  ClearPackageState();
  HideWindowGroup(control != nullptr ? control->GetParent() : PackageWindow());
}

// Unlike CancelNewPackage, this sends the flights back to their squadrons one by one and clears
// only the package id in the state; the package unit is not killed here.
void CancelPackageCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased) return;
  HideWindowGroup(control != nullptr ? control->GetParent() : PackageWindow());
  if (PackageClass* package = CurrentPackage()) {
    for (int i = 0; i < package->GetElementCount(); ++i) {
      if (UnitClass* flight = package->GetElement(i); flight != nullptr && flight->IsFlight()) flight->ReturnToSquadron();
    }
  }
  Editing().package = VU_ID{};
  RefreshUnitView();
}

void DeleteFlightCB(int32_t, int16_t event, C_Base*) {
  if (event != kReleased) return;
  C_TreeList* tree = Tree();
  // Works on the flight last picked in the tree; with none picked, or when the id is not that of a
  // flight, nothing happens.
  auto* flight = dynamic_cast<FlightClass*>(FindUnitById(Editing().currentFlight));
  if (tree == nullptr || flight == nullptr) return;
  if (InCampaignGame() && g_bAirTaskFix) {
    // A flight already on its way is only sent home (or left alone): its row stays.
    const WayPointClass* first = flight->GetFirstUnitWP();
    // A flight without a squadron is left untouched, row included.
    if (flight->GetSquadron() == nullptr) return;
    // Edit mode skips this test, so there a flight whose departure has passed is deleted like one
    // still waiting.
    if (first != nullptr && !EditMode() && first->GetWPDepartureTime() < GetCampaignTime()) {
      CancelFlight(flight);
      return;
    }
    CancelFlight(flight);
  }
  // The row is found by camp id, the key AddPackageTreeItem gave it.
  tree->DeleteItemID(flight->GetCampID());
  ShowWaypoints(flight->Id());
  if (AirTaskingManagerClass* manager = GetTeamAirTaskingManager(flight->GetTeam())) {
    manager->SendATMMessage(flight->Id(), AirTaskingCode::cancelFlight, flight->GetTeam(), 0, 0, 0);
  }
  // Cleared so that another press does not act on the flight just deleted.
  Editing().currentFlight = VU_ID{};
  LayOut(tree);
}

void PackageTreeItemCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased || control == nullptr) return;
  C_TreeList* tree = Tree();
  if (tree == nullptr) return;
  // All rows are switched off before this one is switched on, which keeps a single row selected.
  tree->SetAllControlStates(0, tree->GetRoot());
  control->SetState(1);
  if (C_TreeList::Item* item = tree->Find(control->GetID())) {
    // The row's id is the flight's camp id, so the flight is looked up by it. If it is not found,
    // the earlier selection stays in the state.
    if (CampBaseClass* flight = FindCampEntityByCampId(static_cast<uint16_t>(item->id))) Editing().currentFlight = flight->Id();
  }
  tree->Refresh();
}

void TakeoffToggleCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased || control == nullptr) return;
  C_Window* window = PackageWindow();
  if (C_Base* other = window != nullptr ? window->FindControl(kTimeOnTargetToggle) : nullptr) {
    // The two toggles act as a pair: the other one takes the opposite state, so switching take-off
    // off switches time on target on. The times are not read here; the next ReadPackageTimes sees
    // the new choice.
    other->SetState(control->GetState() != 0 ? 0 : 1);
    other->Refresh();
  }
}

// The mirror of TakeoffToggleCB. It sets the other toggle's state directly and does not call its
// callback, so the two do not call each other in turn.
void TimeOnTargetToggleCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased || control == nullptr) return;
  C_Window* window = PackageWindow();
  if (C_Base* other = window != nullptr ? window->FindControl(kTakeoffToggle) : nullptr) {
    other->SetState(control->GetState() != 0 ? 0 : 1);
    other->Refresh();
  }
}

// Fills the controls, connects the callbacks and shows the window if needed. editingPackage and
// the current package must be set beforehand, since the name, the cancel button and the times
// depend on them.
void SetupPackageWindow(C_Window* window, const C_Base* askingControl) {
  if (window == nullptr) return;
  const CampaignTime now = GetCampaignTime();
  CampaignTime takeoff = now + kDefaultTakeoffDelay, timeOnTarget = now + kDefaultTimeOnTargetDelay;
  PackageRouteTimes(&takeoff, &timeOnTarget);
  // Once the first flight's departure has passed, the time and flight controls are hidden and the
  // clocks disabled, except in edit mode. A new package has a default take-off two minutes ahead,
  // so it can be changed.
  const bool changeable = takeoff >= now || EditMode();
  for (int32_t id : kPlannedControls) SetShown(window->FindControl(id), changeable);
  SetEnabled(window->FindControl(kTakeoffClock), changeable);
  SetEnabled(window->FindControl(kTimeOnTargetClock), changeable);
  SetShown(window->FindControl(kCancelPackageButton), !Editing().editingPackage);
  SetEnabled(window->FindControl(kPriorityList), true);
  ShowPackageName(window);
  FillCategories(List(window, kPackageTypeList));
  ShowTime(window, kTakeoffClock, takeoff);
  ShowTime(window, kTimeOnTargetClock, timeOnTarget);
  FillPriorities(List(window, kPriorityList));

  C_Base* takeoffToggle = window->FindControl(kTakeoffToggle);
  C_Base* timeOnTargetToggle = window->FindControl(kTimeOnTargetToggle);
  if (takeoffToggle != nullptr) takeoffToggle->SetCallback(TakeoffToggleCB);
  if (timeOnTargetToggle != nullptr) {
    timeOnTargetToggle->SetCallback(TimeOnTargetToggleCB);
    if (timeOnTargetToggle->GetState() == 0 && takeoffToggle != nullptr) {
      takeoffToggle->SetState(1);
      // Called by hand as if the button had been released, so that the time on target toggle is
      // brought into line. Without it the window could open with neither toggle on.
      TakeoffToggleCB(kTakeoffToggle, kReleased, takeoffToggle);
    }
  }
  if (C_Base* cancel = window->FindControl(kCancelPackageButton)) cancel->SetCallback(CancelPackageCB);
  if (C_Base* accept = window->FindControl(kAcceptPackageButton)) accept->SetCallback(AcceptPackageCB);
  if (C_Base* add = window->FindControl(kAddFlightButton)) add->SetCallback(AddFlightButtonCB);
  if (C_Base* remove = window->FindControl(kDeleteFlightButton)) remove->SetCallback(DeleteFlightCB);
  for (int32_t id : {kTakeoffArrows[0], kTakeoffArrows[1], kTimeOnTargetArrows[0], kTimeOnTargetArrows[1]}) {
    if (C_Base* arrow = window->FindControl(id)) arrow->SetCallback(PackageClockArrowCB);
  }
  // The window is brought up here unless a button asked for it. A null control fails the cast too,
  // so a call without a control also shows the window.
  if (dynamic_cast<const C_Button*>(askingControl) == nullptr && gMainHandler != nullptr) {
    gMainHandler->ShowGroup(window->GetGroup());
    gMainHandler->WindowToFront(window);
  }
}

// Only prepares the state and the window; the package unit is made later by
// CreatePackageFromWindow. The map point in feet is used when no entity is given or when the given
// one cannot be found.
void NewPackageAt(VU_ID entity, float feetX, float feetY, const C_Base* askingControl) {
  EditingState& state = Editing();
  state.editingPackage = false;
  state.packageWindowOpen = true;
  state.squadronCampId = 0;
  state.takeoffTime = state.timeOnTarget = 0;
  state.package = VU_ID{};
  CampBaseClass* target = entity != VU_ID{} ? FindCampEntityById(entity) : nullptr;
  SetChosenTarget(target);
  if (target != nullptr) {
    target->GetLocation(&state.x, &state.y);
  } else {
    state.x = FeetToGrid(feetX);
    state.y = FeetToGrid(feetY);
  }
  if (state.aircraftType == 0) state.aircraftType = DefaultAircraftType();
  // Needs the aircraft type settled just above, because the default mission depends on it as well
  // as on the target.
  state.missionType = DefaultMissionForTarget(CurrentTeam(), state.aircraftType, target);
  EmptyTree();
  // Must precede ReadPackageTimes, which would otherwise take the times and priority left in the
  // controls from the last use.
  SetupPackageWindow(PackageWindow(), askingControl);
  ReadPackageTimes();
}

// Opens an existing package. An id that names no package leaves the state and the window alone.
void EditPackage(VU_ID packageId, const C_Base* askingControl) {
  auto* package = dynamic_cast<PackageClass*>(FindUnitById(packageId));
  if (package == nullptr) return;
  EditingState& state = Editing();
  state.package = package->Id();
  state.takeoffTime = state.timeOnTarget = 0;
  state.editingPackage = true;
  state.packageWindowOpen = true;
  CampBaseClass* target = FindCampEntityById(package->Request().target);
  SetChosenTarget(target);
  (target != nullptr ? static_cast<CampBaseClass*>(target) : package)->GetLocation(&state.x, &state.y);
  UnitClass* first = package->GetElement(0);
  // The first flight's mission stands for the whole package; a package without flights gets 0.
  state.missionType = first != nullptr ? first->GetUnitMission() : 0;
  // Emptied before the rows are added, or the flights of the package shown earlier would stay in
  // the list.
  EmptyTree();
  for (int i = 0; i < package->GetElementCount(); ++i) AddPackageTreeItem(package->GetElement(i));
  SetupPackageWindow(PackageWindow(), askingControl);
  ReadPackageTimes();
}

// Ignores a unit that is not a flight, so callers may pass an element unchecked, null included.
void AddPackageTreeItem(UnitClass* unit) {
  auto* flight = dynamic_cast<FlightClass*>(unit);
  C_TreeList* tree = Tree();
  if (flight == nullptr || tree == nullptr) return;
  C_FlightItem* row = MakeFlightItem(tree, flight);
  row->SetCallback(PackageTreeItemCB);
  C_TreeList::Item* item = tree->CreateItem(flight->GetCampID(), C_TYPE_ITEM, row);
  // If the tree does not take the row, both the item and its control are still owned here and must
  // be freed. Deleting a null item does nothing, so one path serves both failures.
  if (item == nullptr || tree->AddItem(tree->GetRoot(), item) == 0) {
    delete item;
    row->Cleanup();
    delete row;
    return;
  }
  LayOut(tree);
}

}  // namespace editing

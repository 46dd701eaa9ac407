/*
 * Runs the planner's windows: opens them on a flight, moves the view cameras, edits and commits
 * the loadout, and picks a target for the selected waypoint. The callbacks mostly meet through
 * shared state: Planner() keeps the flight and the pick in progress, MunitionsCopy() the loadout
 * being edited, and the two cameras hold what the viewers' timer and rendering read later.
 * OpenFlightPlanner sets the flight that OpenMunitionsCB looks up first. The munitions view is
 * made by SetUpMunitions and deleted by a close or a commit, and a missing view makes the next
 * opening set the window up again.
 */
#include "ui/screens/planner/PlannerScreen.h"

#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Panner.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/planner/MunitionsGrid.h"
#include "ui/screens/planner/MunitionsWindow.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/screens/planner/PlannerViewers.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr int32_t kViewerWindow = 18000, kSecondViewer = 18351, kMunitionsWindow = 16000, kWaypointWindow = 13000;
constexpr int32_t kSpinLeft = 18005, kSpinRight = 18006, kRangeText = 18009, kRangeUnitText = 415;
constexpr int32_t kNextLivery = 16033, kPreviousLivery = 16034, kFirstAircraftButton = 16018;
constexpr int32_t kClose = 80001, kCloseCorner = 80004, kPickOk = 18345, kPickHint = 18354;
constexpr int32_t kOverweightTitle = 242, kOverweightAllowedTitle = 243, kOverweightText = 401;
constexpr float kSpinSpeed = 2.0f, kTopPitch = 90.0f;
constexpr uint16_t kNoLivery = 0xffff;

C_Window* Window(int32_t id) { return screens::Find(id); }

// Gives null for an empty ID, a missing database, an unknown ID or an entity that isn't a flight,
// so callers need a single null check.
FlightClass* FlightById(VU_ID id) {
  return id != VU_ID{} && vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(id)) : nullptr;
}

void HideGroupOf(C_Base* control) {
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->HideGroup(control->GetGroup());
}

void ShowAndRaise(C_Window* window) {
  if (window == nullptr || gMainHandler == nullptr) return;
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

bool Shown(int32_t window) {
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(window) & C_BIT_ENABLED) != 0;
}

void Redraw(C_Base* control) {
  if (C_Window* window = control != nullptr ? control->GetParent() : nullptr) window->RefreshWindow();
}

void ShowRange(C_Window* window) {
  auto* text = window != nullptr ? dynamic_cast<C_Text*>(window->FindControl(kRangeText)) : nullptr;
  if (text == nullptr) return;
  char line[64];
  const char* unit = MenuString(kRangeUnitText);
  // The cast drops the fraction, so a distance of 1234.9 shows as 1234. A missing unit string
  // becomes an empty one, because printing a null with %s is undefined.
  std::snprintf(line, sizeof line, "%1ld %s", static_cast<long>(PlannerViewerCamera().distance), unit != nullptr ? unit : "");
  text->SetText(line);
  text->Refresh();
}

// Does nothing offline or before there is a local session in a game, so callers needn't check for
// either.
void SendMenuMessage(uint8_t kind, VU_ID flight) {
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (local == nullptr || game == nullptr || !screens::Online()) return;
  auto* message = new UISendMsg(local->Id(), game, false);
  message->fromId = local->Id();
  message->kind = kind;
  message->subjectId = flight;
  VortanSendMessage(message, true);
}

// The squadron's livery, or the squadron's number among the model's sets.
void ShowLivery(C_Window& window, FlightClass& flight) {
  // SetUpMunitions makes the view before this runs. Without a view, or with one that has no sets,
  // the choice comes out as 0 and both livery buttons are hidden.
  PlannerViewer* viewer = MunitionsViewer();
  const int sets = viewer != nullptr ? viewer->TextureSetCount() : 0;
  const SquadronClass* squadron = flight.GetSquadron();
  // The cast to 16 unsigned bits turns a stored -1 into 0xffff, the value that stands for no
  // livery.
  int choice = squadron != nullptr ? static_cast<uint16_t>(squadron->GetTextureSet()) : kNoLivery;
  if (choice == kNoLivery || choice >= sets) {
    // The remainder keeps the choice inside the model's sets: campaign ID 10 with 4 sets gives set
    // 2. Testing for sets above 0 first avoids a division by zero.
    choice = sets > 0 && squadron != nullptr ? squadron->GetCampID() % sets : 0;
  }
  if (viewer != nullptr) viewer->SetTextureSet(choice);
  // The arrows don't wrap around: the first set hides the previous button, the last hides the next
  // one.
  screens::Show(window.FindControl(kPreviousLivery), choice != 0);
  screens::Show(window.FindControl(kNextLivery), sets >= 2 && choice != sets - 1);
}

void SetUpMunitions(C_Window& window, VU_ID flight) {
  // Held until the function returns, so the window isn't drawn while its view, stores and grid are
  // half rebuilt.
  const C_WindowLock hold(&window);
  CloseRenderWindows(kMunitionsWindow);
  // MakeMunitionsViewer builds the new view before its assignment frees the old one, so deleting
  // first keeps two views from existing at once.
  DeleteMunitionsViewer();
  MakeMunitionsViewer(&window);
  OpenMunitionsWindow(flight);
  SetupMunitionsFlight(flight);
  BuildStoresList();
  AddLoadedToStock();
  BuildMunitionsGrid(&window, 1, true);
  RefreshMunitionsTexts(&window, true);
  window.RefreshWindow();
}

}  // namespace

// Built on the first call and kept until the program ends, so the callbacks share one state.
PlannerState& Planner() {
  static PlannerState state;
  return state;
}

void OpenFlightPlanner(VU_ID id) {
  FlightClass* flight = FlightById(id);
  // A flight without waypoints is refused before anything changes, so the planner and the active
  // flight stay as they were.
  if (flight == nullptr || flight->GetFirstUnitWP() == nullptr) return;
  Planner().flight = id;
  gActiveFlightID = id;
  gActiveWaypointNum = 1;
  FillWaypointActionLists(flight);
  ShowWaypoints(id);
  C_Window* window = Window(kWaypointWindow);
  // By now the flight is active and its route is on the map, even if the waypoint window isn't
  // loaded.
  if (window == nullptr) return;
  ShowWaypointWindow(window, flight->GetFirstUnitWP(), 1, true);
  ShowAndRaise(window);
}

// Only sets the rate; ViewerTimerCB does the turning. A left button switched on gives +2 degrees a
// tick, the right one -2, and switching either off gives 0.
void ViewerSpinCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  const bool on = control->GetState() != 0;
  PlannerViewerCamera().spin = !on ? 0.0f : id == kSpinLeft ? kSpinSpeed : -kSpinSpeed;
  C_Window* window = control->GetParent();
  // The camera has a single spin, so the opposite button is released to keep the two from both
  // looking pressed.
  if (C_Base* other = window != nullptr ? window->FindControl(id == kSpinLeft ? kSpinRight : kSpinLeft) : nullptr) {
    other->SetState(0);
    other->Refresh();
  }
}

void ViewerTopViewCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // Heading and distance stay. 90 is also the upper limit of RotateViewerCamera, so the next drag
  // can only hold the pitch or lower it.
  PlannerViewerCamera().pitch = kTopPitch;
  Redraw(control);
}

void ViewerRotateCB(int32_t, int16_t event, C_Base* control) {
  auto* panner = dynamic_cast<C_Panner*>(control);
  // The cast gives null for a null control too, so this one test covers a missing control and one
  // of another kind.
  if ((event != C_TYPE_LMOUSEUP && event != C_TYPE_LMOUSEHELD) || panner == nullptr) return;
  RotateViewerCamera(PlannerViewerCamera(), panner->GetPanX(), panner->GetPanY());
  Redraw(control);
}

void ViewerRangeCB(int32_t, int16_t event, C_Base* control) {
  auto* panner = dynamic_cast<C_Panner*>(control);
  if ((event != C_TYPE_LMOUSEUP && event != C_TYPE_LMOUSEHELD) || panner == nullptr) return;
  RangeViewerCamera(PlannerViewerCamera(), panner->GetPanY());
  // The text is written after the distance has been limited, so it shows the range the camera
  // really has.
  ShowRange(control->GetParent());
  Redraw(control);
}

void MunitionsViewerRotateCB(int32_t, int16_t event, C_Base* control) {
  auto* panner = dynamic_cast<C_Panner*>(control);
  if ((event != C_TYPE_LMOUSEUP && event != C_TYPE_LMOUSEHELD) || panner == nullptr) return;
  RotateMunitionsCamera(MunitionsCamera(), panner->GetPanX(), panner->GetPanY());
  // The view is rendered with the moved camera before the window is refreshed, so the drag shows
  // at once and needn't wait for the timer.
  if (PlannerViewer* viewer = MunitionsViewer()) viewer->Render(MunitionsCamera());
  Redraw(control);
}

void MunitionsViewerRangeCB(int32_t, int16_t event, C_Base* control) {
  auto* panner = dynamic_cast<C_Panner*>(control);
  if ((event != C_TYPE_LMOUSEUP && event != C_TYPE_LMOUSEHELD) || panner == nullptr) return;
  RangeMunitionsCamera(MunitionsCamera(), panner->GetPanY());
  if (PlannerViewer* viewer = MunitionsViewer()) viewer->Render(MunitionsCamera());
  Redraw(control);
}

void PlannerCloseCB(int32_t, int16_t event, C_Base* control) {
  if (event == C_TYPE_LMOUSEUP) HideGroupOf(control);
}

void WaypointWindowCloseCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // The map's current entity decides whose edits are sent; the global stands in while there is no
  // map.
  const VU_ID entity = gMapMgr != nullptr ? gMapMgr->CurrentEntity() : gCurrentMapEntity;
  if (WaypointsEdited(entity)) {
    if (auto* unit = dynamic_cast<UnitClass*>(vuDatabase != nullptr ? vuDatabase->Find(entity) : nullptr)) {
      unit->SendWaypointUpdate();
    }
    // Cleared even when the unit is no longer in the database, so a stale mark isn't carried to
    // the next close.
    ClearWaypointsEdited(entity);
  }
  HideGroupOf(control);
}

// Closing doesn't apply the working copy. With the view gone, OpenMunitionsCB finds none and runs
// SetUpMunitions again, even for the same flight.
void MunitionsCloseCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  HideGroupOf(control);
  DeleteMunitionsViewer();
}

void ViewerCloseCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (C_Window* window = control != nullptr ? control->GetParent() : nullptr; window != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideWindow(window);
  }
  // Asked after this window has been hidden. While the other viewer window is still shown, the
  // view is kept.
  if (!Shown(kViewerWindow) && !Shown(kSecondViewer)) DeleteMunitionsViewer();
}

void OpenReconViewerCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  CloseRenderWindows(kViewerWindow);
  ShowCursorID(kWaitCursor);
  ShowAndRaise(Window(kViewerWindow));
  ShowCursorID(kArrowCursor);
}

void OpenSecondViewerCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  CloseRenderWindows(kViewerWindow);
  ShowAndRaise(Window(kSecondViewer));
}

void OpenMunitionsCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  FlightClass* flight = FlightById(Planner().flight);
  // Falls back to the active flight when the planner's own is unset or no longer in the database.
  if (flight == nullptr) flight = FlightById(gActiveFlightID);
  C_Window* window = Window(kMunitionsWindow);
  // Returning before the wait cursor is set means no early exit leaves it on screen.
  if (flight == nullptr || window == nullptr) return;
  ShowCursorID(kWaitCursor);
  // When the same flight is already set up and its view exists, this step is skipped and the
  // loadout being edited isn't rebuilt.
  if (MunitionsCopy().flight != flight->Id() || MunitionsViewer() == nullptr) SetUpMunitions(*window, flight->Id());
  ShowLivery(*window, *flight);
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
  ShowAndRaise(window);
  SendMenuMessage(UISendKind::menuEdit, flight->Id());
  ShowCursorID(kArrowCursor);
}

// With aircraft 0 and 2 selected, pressing 2 deselects it and returns false. Pressing 0 then
// returns true and changes nothing, because the loadout edits need at least one aircraft. An index
// out of range returns false.
bool MunitionsAircraftToggle(int aircraft) {
  MunitionsWorkingCopy& copy = MunitionsCopy();
  if (aircraft < 0 || aircraft >= MunitionsWorkingCopy::kAircraft) return false;
  int selected = 0;
  for (const bool s : copy.selected) selected += s ? 1 : 0;
  if (copy.selected[aircraft] && selected == 1) return true;
  SetAircraftSelected(aircraft, !copy.selected[aircraft]);
  return copy.selected[aircraft];
}

void MunitionsAircraftCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  // Buttons 16018 to 16021 stand for aircraft 0 to 3, so their IDs must stay consecutive.
  const bool on = MunitionsAircraftToggle(id - kFirstAircraftButton);
  // The button takes the state the selection ended in, so it stays down when the last selected
  // aircraft is pressed.
  control->SetState(on ? 1 : 0);
  control->Refresh();
  RefreshHardpointStates();
  Redraw(control);
}

void MunitionsGridRedrawCB(int32_t, int16_t event, C_Base*) {
  // Answers a selection, not a mouse release, unlike the button callbacks around it.
  if (event != C_TYPE_SELECT) return;
  C_Window* window = Window(kMunitionsWindow);
  if (window == nullptr) return;
  const C_WindowLock hold(window);
  BuildMunitionsGrid(window, 1, false);
  window->RefreshWindow();
}

void ReloadLoadoutCB(int32_t, int16_t event, C_Base*) {
  if (event == C_TYPE_LMOUSEUP) ReloadFlightLoadout(Window(kMunitionsWindow));
}

void ClearLoadoutCB(int32_t, int16_t event, C_Base*) {
  if (event == C_TYPE_LMOUSEUP) ClearAllHardpoints(Window(kMunitionsWindow));
}

void CommitLoadoutCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // Copied before the loadout is applied and the view deleted, so the closing message still names
  // the flight that was edited.
  const VU_ID flight = MunitionsCopy().flight;
  if (ComputeWeights(flight) != 0) {
    if (!g_bAllowOverload) {
      UIMessageWindowById(kOverweightTitle, kOverweightText, CloseParentWindowCB, nullptr);
      // Overweight and not allowed: nothing is applied and the window stays open for changes. When
      // overload is allowed, the message is shown and the commit goes on.
      return;
    }
    UIMessageWindowById(kOverweightAllowedTitle, kOverweightText, CloseParentWindowCB, nullptr);
  }
  ApplyLoadout();
  HideGroupOf(control);
  DeleteMunitionsViewer();
  SendMenuMessage(UISendKind::prepareFlight, flight);
}

void OpenTargetPickerCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  ShowCursorID(kWaitCursor);
  CloseRenderWindows(kViewerWindow);
  C_Window* picker = Window(kSecondViewer);
  ShowAndRaise(picker);
  PlannerState& state = Planner();
  // The last pick is forgotten, so pressing OK without choosing anything can't reuse an old
  // target.
  state.pickedTarget = VU_ID{};
  state.pickedFeature = -1;
  if (picker != nullptr) {
    // A non-null savedClose means picking is already under way. Saving again would store
    // TargetPickCancelCB as the callback to restore, and the original would be lost.
    if (C_Base* close = picker->FindControl(kClose); close != nullptr && state.savedClose == nullptr) {
      state.savedClose = close->GetCallback();
      close->SetCallback(TargetPickCancelCB);
      if (C_Base* corner = picker->FindControl(kCloseCorner)) corner->SetCallback(TargetPickCancelCB);
    }
    screens::Show(picker->FindControl(kPickOk), true);
  }
  ShowCursorID(kArrowCursor);
}

void TargetPickOkCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  ViewerCloseCB(id, event, control);
  PlannerState& state = Planner();
  WayPointClass* w = GetSelectedWaypoint();
  // The viewer has closed by now whatever the outcome. Without a selected waypoint, a target and a
  // feature the route stays unchanged; a feature of -1 would otherwise be stored as building 255.
  if (w == nullptr || state.pickedTarget == VU_ID{} || state.pickedFeature < 0) return;
  w->SetWPTarget(state.pickedTarget);
  w->SetWPTargetBuilding(static_cast<uint8_t>(state.pickedFeature));
  // Told last, when the target and its building are both set, so nothing that reacts to the change
  // sees a new target with the old building.
  WaypointChanged(w);
}

void TargetPickCancelCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  C_Window* picker = Window(kSecondViewer);
  PlannerState& state = Planner();
  if (picker != nullptr) {
    screens::Show(picker->FindControl(kPickOk), false);
    screens::Show(picker->FindControl(kPickHint), false);
    if (C_Base* close = picker->FindControl(kClose); close != nullptr && state.savedClose != nullptr) {
      close->SetCallback(state.savedClose);
    }
  }
  // Null marks the end of picking and lets the next OpenTargetPickerCB save the close callback
  // again.
  state.savedClose = nullptr;
  ViewerCloseCB(id, event, control);
}

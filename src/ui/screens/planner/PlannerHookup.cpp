// The planner's lists loaded once per menu session and the callbacks of its windows' controls,
// found by control ID in whichever planner window holds them.
#include <iterator>

#include "app/CommandLine.h"
#include "ui/controls/C_Custom.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenServices.h"
#include "ui/screens/campaign/PrioritiesWindow.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/planner/CountdownWindow.h"
#include "ui/screens/planner/LoadoutFiles.h"
#include "ui/screens/planner/PlannerScreen.h"
#include "ui/screens/planner/PlannerViewers.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kViewerWindow = 18000, kSecondViewer = 18351, kMunitionsWindow = 16000, kWaypointWindow = 13000;
// Marks the controls AddViewerControls makes. HasViewerControls looks for this ID to tell whether
// a window already has its pair, so both must use the same value.
constexpr int32_t kNoID = -2;

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};

// The table isn't split by window: HookupPlannerControls tries each row in the window it is given
// and passes over the IDs that window lacks. A control found in several windows gets the same
// callback in each.
const Hook kHooks[] = {
    {18342, OpenPrioritiesWindow},
    {6016, planner::StartModeCB}, {6017, planner::StartModeCB}, {6019, planner::StartModeCB},
    {6015, CountdownBackCB},
    {13096, OpenTargetPickerCB}, {18345, TargetPickOkCB},
    {18005, ViewerSpinCB}, {18006, ViewerSpinCB}, {18008, ViewerTopViewCB}, {18004, ViewerRotateCB},
    {18007, ViewerRangeCB}, {18100, MunitionsViewerRotateCB}, {18101, MunitionsViewerRangeCB},
    {16018, MunitionsAircraftCB}, {16019, MunitionsAircraftCB}, {16020, MunitionsAircraftCB},
    {16021, MunitionsAircraftCB}, {16032, MunitionsGridRedrawCB},
    {16022, OpenSaveLoadoutCB}, {504, OpenLoadLoadoutCB}, {16024, ReloadLoadoutCB}, {16025, ClearLoadoutCB},
    {16027, CommitLoadoutCB},
    {18352, OpenReconViewerCB}, {18353, OpenSecondViewerCB},
};

// The close callback depends on what the window leaves behind: a viewer or the munitions window
// may have a view to delete, the waypoint window may have edits to send. Other windows just hide
// their group.
C_CallbackFunction CloseFor(int32_t windowId) {
  switch (windowId) {
    case kViewerWindow:
    case kSecondViewer: return ViewerCloseCB;
    case kMunitionsWindow: return MunitionsCloseCB;
    case kWaypointWindow: return WaypointWindowCloseCB;
    default: return PlannerCloseCB;
  }
}

// A pair of code-made controls over the window's client area: one draws the view, one runs its
// timer. Added once.
void AddViewerControls(C_Window& window, C_CallbackFunction draw, C_CallbackFunction timer, int16_t drawClient,
                       int16_t timerClient, int32_t timerRate) {
  // The first pass makes the drawing control, the second the timer control. Both cover the
  // window's full width and height from its corner.
  for (int i = 0; i < 2; ++i) {
    auto* custom = new C_Custom();
    const bool drawing = i == 0;
    custom->Setup(kNoID, drawing ? C_TYPE_NORMAL : C_TYPE_TIMER);
    custom->SetClient(drawing ? drawClient : timerClient);
    custom->SetXYWH(0, 0, window.GetW(), window.GetH());
    if (drawing) {
      custom->SetDrawCallback(draw);
    } else {
      custom->SetTimerCallback(timer);
      custom->SetUserNumber(4, timerRate);
      custom->SetFlagBitOn(C_BIT_ABSOLUTE | C_BIT_TIMER);
    }
    window.AddControl(custom);
  }
}

// The ID alone doesn't decide: the control must also be a C_Custom, so another kind of control
// carrying -2 isn't taken for the viewer's.
bool HasViewerControls(const C_Window& window) {
  for (const C_Window::ControlEntry* e = window.GetControlList(); e != nullptr; e = e->next) {
    if (e->control != nullptr && e->control->GetID() == kNoID && dynamic_cast<const C_Custom*>(e->control) != nullptr) return true;
  }
  return false;
}

void AddViewers(C_Window& window, int32_t windowId) {
  // Without this check a second hook-up of the same window would add another pair, and its timer
  // would run twice.
  if (HasViewerControls(window)) return;
  if (windowId == kViewerWindow) {
    AddViewerControls(window, ViewerDrawCB, ViewerTimerCB, 0, 0, 2);
  } else if (windowId == kMunitionsWindow) {
    // Drawing and timer share one callback here, so a timer tick also renders the aircraft. In
    // window 18000 the timer only turns the camera by its spin.
    AddViewerControls(window, MunitionsViewerDrawCB, MunitionsViewerDrawCB, 2, 1, 1);
  }
}

}  // namespace

void HookupPlannerControls(int32_t windowId) {
  C_Window* window = screens::Find(windowId);
  // A window that isn't loaded is left alone, so a caller may pass an ID without knowing whether
  // its list has been read.
  if (window == nullptr) return;
  for (const Hook& hook : kHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  for (const int32_t close : {80001, 80004}) {
    if (C_Base* control = window->FindControl(close)) control->SetCallback(CloseFor(windowId));
  }
  // Control 502 gets the plain close, except in the munitions window, where closing must also
  // delete the aircraft's view.
  if (C_Base* cancel = window->FindControl(502)) cancel->SetCallback(windowId == kMunitionsWindow ? MunitionsCloseCB : PlannerCloseCB);
  HookupCountdownClock(window);
  // The waypoint window's own controls (the route's buttons, lists and clocks).
  if (windowId == kWaypointWindow) HookupWaypointWindow(window);
  AddViewers(*window, windowId);
}

void LoadPlannerScreen() {
  // Set before the early return, so the filler is in place even when the lists were loaded by an
  // earlier call.
  SetActionListsFiller(FillWaypointActionLists);
  // Without a parser the counter stays at 0, so a later call can still load the lists.
  if (gScreenLoaded[kPlannerLoaded] != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "pln_res.lst" : "pln_art.lst");
  gMainParser->LoadSoundList("pln_snd.lst");
  if (gMainParser->LoadWindowList("pln_scf.lst") != 0) {
    // A window ID of 0 ends the walk over the windows.
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) HookupPlannerControls(id);
  }
  // The munitions window comes with the campaign screens' lists; its planner controls are hooked
  // here when it is already loaded, else by the campaign screens' hook-up.
  HookupPlannerControls(kMunitionsWindow);
  ++gScreenLoaded[kPlannerLoaded];
}

void LoadPlannerScreens() { LoadPlannerScreen(); }

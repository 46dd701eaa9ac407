// The editor map's mouse: drags, wheel and middle button through the map's panner, clicks by the
// current tool, the zoom buttons, the two panel buttons, stepping the current team, and the
// hook-up of the map's buttons.
#include "campaign/teams/Team.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaignscreen/MapPanner.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

constexpr int32_t kPanel30806 = 30806, kPanel30800 = 30800;
constexpr int16_t kHeld = C_TYPE_LMOUSEHELD;

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};
// The hook-up skips ids the window lacks, so a window may carry just some of these buttons.
constexpr Hook kHooks[] = {
    {30801, ShowPanel30806CB}, {30805, ShowPanel30800CB}, {30803, ZoomInCB},         {30802, ZoomOutCB},
    {6505, ResetMapViewCB},    {6506, AltitudeProfileCB}, {6507, AltitudeProfileCB}, {kPanelTeamButton, NextTeamCB},
};

// The click on the map in feet and cells, kept for the tool's action.
void TakeClick(C_Map& map, C_Base& control) {
  C_Window* window = control.GetParent();
  // The control's position plus the offset within it gives the click. Unless the control is placed
  // absolutely, this is still relative to its client area, whose origin is added below.
  int32_t px = control.GetX() + control.GetRelX(), py = control.GetY() + control.GetRelY();
  if (window != nullptr && (control.GetFlags() & C_BIT_ABSOLUTE) == 0) {
    px += window->ClientOriginX(control.GetClient());
    py += window->ClientOriginY(control.GetClient());
  }
  map.WindowToMap(&px, &py);
  // A scale of 0 is replaced by 1, because both coordinates are divided by it.
  const float scale = map.ScreenScale() != 0.0f ? map.ScreenScale() : 1.0f;
  EditorToolState& tool = EditorTool();
  tool.feetX = static_cast<float>(px) / scale;
  // Screen y grows downwards and map feet grow upwards, so y is taken from the map's height. With
  // a height of 3,000,000 feet, a scale of 0.001 and py = 500, feetY is 3,000,000 - 500,000 =
  // 2,500,000.
  tool.feetY = map.MapHeightFeet() - static_cast<float>(py) / scale;
  // The cells come from the feet after the flip, so both name the same point: the flight and
  // package windows take the feet, the ground and naval windows the cells.
  tool.cellX = FeetToGrid(tool.feetX);
  tool.cellY = FeetToGrid(tool.feetY);
}

void Zoom(bool in) {
  C_Map* map = CampaignMap();
  C_Window* window = map != nullptr ? map->GetWindow() : nullptr;
  if (window == nullptr) return;
  // Held until the function returns, so the zoom and the refresh happen under one lock.
  const C_WindowLock hold(window);
  in ? map->ZoomIn() : map->ZoomOut();
  map->Refresh();
}

bool ZoomEvent(int16_t event) {
  // The held event is accepted too, so zooming goes on while the button stays down. The event
  // decides only whether to zoom; the direction comes from the callback.
  return event == kRelease || event == kHeld || event == C_TYPE_WHEELUP || event == C_TYPE_WHEELDOWN;
}

void AttachMapTo(int32_t windowId) {
  C_Map* map = CampaignMap();
  C_Window* window = Window(windowId);
  if (map == nullptr || window == nullptr) return;
  // There is one map, handed from window to window. If the map or the target window is missing, it
  // stays attached where it was.
  map->SetWindow(window);
  map->Refresh();
}

}  // namespace

void MapAreaCB(int32_t, int16_t event, C_Base* control) {
  C_Map* map = CampaignMap();
  if (map == nullptr || control == nullptr) return;
  switch (event) {
    case C_TYPE_MOUSEMOVE:
    case C_TYPE_WHEELUP:
    case C_TYPE_WHEELDOWN:
    // Moving and scrolling work whether or not a tool is chosen.
    case C_TYPE_MMOUSEDOWN: MoveMapByPanner(*map, event, control); break;
    case C_TYPE_LMOUSEUP:
      if (EditorTool().tool == nullptr) break;
      // Has to run before RunToolAtClick, whose windows open at the position stored here.
      TakeClick(*map, *control);
      RunToolAtClick();
      break;
    default: break;
  }
}

void ZoomInCB(int32_t, int16_t event, C_Base*) {
  if (ZoomEvent(event)) Zoom(true);
}

void ZoomOutCB(int32_t, int16_t event, C_Base*) {
  if (ZoomEvent(event)) Zoom(false);
}

void ShowPanel30806CB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  // The map moves to its new window before the old one is hidden.
  AttachMapTo(kPanel30806);
  if (gMainHandler != nullptr) gMainHandler->HideWindow(Window(kPanel30800));
  TacticalScreens().currentTabGroup = control->GetGroup();
  ShowGroup(control->GetGroup());
}

void ShowPanel30800CB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  AttachMapTo(kPanel30800);
  C_Window* window = Window(kPanel30800);
  if (gMainHandler != nullptr && window != nullptr) gMainHandler->ShowWindow(window);
  // If the window is missing, the tab group remembered before is the one shown again below.
  if (window != nullptr) TacticalScreens().currentTabGroup = window->GetGroup();
  // Hiding comes first, so that if both groups are the same one it ends up shown.
  HideGroup(control->GetGroup());
  ShowGroup(TacticalScreens().currentTabGroup);
}

void NextTeamCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  TacticalState& state = TacticalScreens();
  const int start = state.currentTeam;
  int team = start;
  // The step comes before the test, since team equals start on entry and a leading test would end
  // the loop at once.
  do {
    // Slot 0 is left out of the round: with 8 slots, 7 would be followed by 1.
    team = team >= kTeamSlots - 1 ? 1 : team + 1;
  } while (team != start && GetTeamObject(team) == nullptr);
  // Stored before the refreshes, so that the shared state already holds the new team when they
  // run.
  state.currentTeam = static_cast<uint8_t>(team);
  RefreshEditorTeamPanels();
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
}

void RefreshMapIcons() {
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
  if (C_Map* map = CampaignMap()) {
    // The picture is marked dirty before the refresh that follows.
    map->SetDirty(C_Map::kDirtyPicture);
    map->Refresh();
  }
}

void HookupEditorMapButtons(C_Window* window) {
  if (window == nullptr) return;
  for (const Hook& hook : kHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  // Relies on the tool button ids being consecutive. The victory target button, id 3, lies outside
  // this range and gets no callback here.
  for (int32_t id = kFirstToolButton; id <= kLastToolButton; ++id) {
    if (C_Base* control = window->FindControl(id)) control->SetCallback(SetEditorTool);
  }
  HookupWeatherWindow(window);
}

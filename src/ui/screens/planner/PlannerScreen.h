#pragma once
// The planner: the windows around the flight the player is about to fly. The munitions window
// 16000 with the aircraft and its stores, the viewer windows 18000 and 18351 (objects and targets
// from an orbiting camera), the waypoint window 13000 and the countdown. LoadPlannerScreen loads
// the planner's lists once per menu session and hooks every control up (HookupPlannerControls);
// the callbacks here are the planner's own. Every callback acts on a release of the left button
// (the camera drags also while dragging); all run on the menu thread, and changes to the
// munitions window and its model are made under that window's lock.
#include <cstdint>

#include "vu/base/VU_ID.h"

class C_Base;

void LoadPlannerScreen();
void HookupPlannerControls(int32_t windowId);

// The planner opened on a flight: it becomes the planner's and the active flight, the map shows
// its route, the waypoint window its first waypoint.
void OpenFlightPlanner(VU_ID flight);

// What the planner keeps while the menus run.
struct PlannerState {
  VU_ID flight;          // the planner's flight
  VU_ID pickedTarget;    // target picking: the picked target and feature (-1 none)
  int pickedFeature = -1;
  void (*savedClose)(int32_t, int16_t, C_Base*) = nullptr;  // control 80001's callback while picking
};
PlannerState& Planner();

// The viewer cameras.
void ViewerSpinCB(int32_t id, int16_t event, C_Base* control);
void ViewerTopViewCB(int32_t id, int16_t event, C_Base* control);
void ViewerRotateCB(int32_t id, int16_t event, C_Base* control);
void ViewerRangeCB(int32_t id, int16_t event, C_Base* control);
void MunitionsViewerRotateCB(int32_t id, int16_t event, C_Base* control);
void MunitionsViewerRangeCB(int32_t id, int16_t event, C_Base* control);
// The windows.
void PlannerCloseCB(int32_t id, int16_t event, C_Base* control);
void WaypointWindowCloseCB(int32_t id, int16_t event, C_Base* control);
void MunitionsCloseCB(int32_t id, int16_t event, C_Base* control);
void ViewerCloseCB(int32_t id, int16_t event, C_Base* control);
void OpenReconViewerCB(int32_t id, int16_t event, C_Base* control);
void OpenSecondViewerCB(int32_t id, int16_t event, C_Base* control);
// Munitions.
void OpenMunitionsCB(int32_t id, int16_t event, C_Base* control);
// The selection a press of aircraft i's button leaves: the only selected aircraft stays selected.
bool MunitionsAircraftToggle(int aircraft);
void MunitionsAircraftCB(int32_t id, int16_t event, C_Base* control);
void MunitionsGridRedrawCB(int32_t id, int16_t event, C_Base* control);
void ReloadLoadoutCB(int32_t id, int16_t event, C_Base* control);
void ClearLoadoutCB(int32_t id, int16_t event, C_Base* control);
void CommitLoadoutCB(int32_t id, int16_t event, C_Base* control);
// Target picking.
void OpenTargetPickerCB(int32_t id, int16_t event, C_Base* control);
void TargetPickOkCB(int32_t id, int16_t event, C_Base* control);
void TargetPickCancelCB(int32_t id, int16_t event, C_Base* control);

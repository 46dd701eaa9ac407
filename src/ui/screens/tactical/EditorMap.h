#pragma once
// The engagement editor's map: one tool button at a time decides what a click on the map or on a
// map icon does (EditorTools.cpp), the map's mouse handling, zoom, panels and team stepping
// (EditorMapMouse.cpp), and the small weather window of the editor's windows (WeatherWindow.cpp).
// While a tool is chosen its cursor shows over the tool button's window. Main (menu) thread; zoom
// and scroll hold the map window's lock.
#include <cstdint>

#include "ui/toolkit/C_Base.h"
#include "vortlib/entities/GridCell.h"

class CampBaseClass;
class C_Window;

namespace tactical {

inline constexpr int32_t kFirstToolButton = 40003, kLastToolButton = 40010, kVictoryTargetButton = 3;
inline constexpr int32_t kNoToolHelp = 153;

// The tool in use and the last click on the map.
struct EditorToolState {
  C_Base* tool = nullptr;
  uint8_t cursor = 0;      // the menus' cursor table: 0 none, else 21..25
  int32_t toolWindow = 0;  // the tool button's window
  float feetX = 0.0f, feetY = 0.0f;
  GridIndex cellX = 0, cellY = 0;
};
EditorToolState& EditorTool();
int32_t CurrentToolId();

}  // namespace tactical

// ---- tools (EditorTools.cpp) ----
void SetEditorTool(int32_t id, int16_t event, C_Base* control);
// Clears the tool: no button, no cursor, the no-tool help.
void ClearEditorTool();
void ShowEditorHelp(int32_t textId);
void MapIconToolCB(int32_t campId, int16_t event, C_Base* icon);
void UnitWindowIconCB(int32_t campId, int16_t event, C_Base* icon);
// The current tool's action at the last click, with no entity.
void RunToolAtClick();
// Tool buttons 40003..40010 of the window back to state 0.
void ResetToolButtons(int32_t windowId);

// The windows the tools open. The ground, naval and squadron windows are the editing library's
// (UnitWindows.h, SquadronWindow.h), opened at the last click's cell; the flight and package
// windows come with the package screens and each logs once that it is not built yet.
void OpenFlightWindow(CampBaseClass* entity);
void NewPackageAt(CampBaseClass* entity);
void OpenGroundUnitWindow(CampBaseClass* entity);
void OpenSquadronWindow(CampBaseClass* entity);
void OpenNavalUnitWindow(CampBaseClass* entity);
// The target-pick tool's icon callback: the clicked entity becomes the current victory
// condition's target (VictoryTargets.cpp).
void ChooseVictoryTargetFromMap(int32_t campId, int16_t event, C_Base* icon);

// ---- mouse, zoom and panels (EditorMapMouse.cpp) ----
void MapAreaCB(int32_t id, int16_t event, C_Base* control);
void ZoomInCB(int32_t id, int16_t event, C_Base* control);
void ZoomOutCB(int32_t id, int16_t event, C_Base* control);
void ShowPanel30806CB(int32_t id, int16_t event, C_Base* control);
void ShowPanel30800CB(int32_t id, int16_t event, C_Base* control);
void NextTeamCB(int32_t id, int16_t event, C_Base* control);
void RefreshMapIcons();
void HookupEditorMapButtons(C_Window* window);

// ---- weather (WeatherWindow.cpp) ----
void HookupWeatherWindow(C_Window* window);
void WeatherSliderBoxCB(int32_t id, int16_t event, C_Base* control);
void OpenWeatherWindowCB(int32_t id, int16_t event, C_Base* control);
void ApplyWeatherCB(int32_t id, int16_t event, C_Base* control);
// The box value of a haze end on a box's scale and back (0 < max); a box maximum of 0 gives the
// value given.
int32_t HazeBoxValue(float hazeEnd, int32_t boxMax);
float HazeFromBox(int32_t boxValue, int32_t boxMax, float unchanged);

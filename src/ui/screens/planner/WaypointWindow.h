#pragma once
// Window 13000, the waypoint window of the planner: one waypoint of the active flight with its
// number and kind, the flights of its package, the action and en-route action lists, altitude,
// speed, arrival and station time with their buttons, the locks and the warnings of its problems.
// Filled anew for every change (nothing is cached); menu thread.
#include <cstdint>

class C_Window;
class UnitClass;
class WayPointClass;

// The window shows the waypoint (number n, 1-based) of the active flight; the package's flight
// list is refilled only when fillFlightList is set.
void ShowWaypointWindow(C_Window* window, WayPointClass* waypoint, int n, bool fillFlightList);
// The panel of the action's fields (one of clusters 13063 ... 13079).
void ShowActionPanel(C_Window* window, int action);
// The target texts of the waypoint.
void ShowWaypointTargets(C_Window* window, WayPointClass* waypoint);
// The action and en-route action lists for the flight's mission (every action while the rules of
// which actions a mission allows are not known), sorted by name; the route menu's entries match.
void FillWaypointActionLists(UnitClass* flight);
// The route's length, count and time texts of the map's planner window.
void RefreshRouteSummary();
// The window shown and brought to the front.
void ShowPlannerWindow(C_Window* window);
// The callbacks of the window's own controls.
void HookupWaypointWindow(C_Window* window);

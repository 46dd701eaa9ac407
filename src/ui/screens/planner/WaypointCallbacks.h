#pragma once
// Editing a flight's route in the planner: the route's items on the map and in the altitude
// profile (WaypointCB), the waypoint window's buttons and clocks (SpeedCB, AltitudeCB,
// ArrivalTimeCB, StationTimeCB), and the one road every edit takes afterwards (WaypointChanged:
// the times around the waypoint again, the route recoloured by its problems, the window refilled).
//
// The route being edited is gActiveFlightID's, the waypoint in the window its gActiveWaypointNum
// (1-based). Route items follow the map's keys: ID = campaign id x 256 + waypoint number, the leg
// label ending at a point has 0x40000000 set, a marker 0x20000000. Menu thread only.
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/GridCell.h"
#include "vu/base/VU_ID.h"

class C_Base;
class C_Waypoint;
class C_Window;
class UnitClass;
class WayPointClass;

extern VU_ID gActiveFlightID;
extern uint16_t gActiveWaypointNum;

// The unit gActiveFlightID names (null when gone) and its waypoint gActiveWaypointNum.
UnitClass* GetActiveUnit();
WayPointClass* GetSelectedWaypoint();
// The waypoint at the 1-based number of the unit's list; null for 0 or a short list.
WayPointClass* WaypointNumber(const UnitClass& unit, int number);
// The 1-based number of the waypoint in the unit's list; 0 when it is not there.
int NumberOfWaypoint(const UnitClass& unit, const WayPointClass* waypoint);

// The map shows the unit's route and the unit becomes the active flight; 1 when a route is shown.
int ShowWaypoints(VU_ID unit);
// The map shows the route of its current unit.
void ShowActiveFlightRoute();
// The departure of the unit's current waypoint; 0 without one.
CampaignTime GetCurrentWaypointDeparture(const UnitClass* unit);
// The campaign told that the unit's route changed: for the active flight the map's route and the
// route summary texts of the map's planner window.
void RefreshActiveRoute(const UnitClass* unit);

// The one road after an edit of the waypoint (of the active flight).
void WaypointChanged(WayPointClass* waypoint);
// Points and labels of the flight's route by validity: point 0, label 1 on the current leg, both
// 2 (red) when the waypoint has a problem.
void ColourRoute(UnitClass* unit);
// The waypoint becomes the shown one: its items' states, the route redrawn, window 13000 refilled.
void SelectWaypoint(UnitClass* unit, WayPointClass* waypoint);
// Whether the player's waypoint edits since the route was last sent are still to be sent.
bool WaypointsEdited(VU_ID unit);
void ClearWaypointsEdited(VU_ID unit);

// The action with its flag bits and target (the waypoint's cell decides the target); the map's
// route is rebuilt when the flags changed.
void SetWaypointAction(WayPointClass* waypoint, int action);
// The flag bits and target an action gives (the rules of SetWaypointAction without the map).
void ApplyWaypointAction(WayPointClass& waypoint, int action);
// The target of the waypoint's action found again on its cell; handed to the flight.
void UpdateWaypointTarget(WayPointClass* waypoint);

// A waypoint inserted where the leg label ending at waypoint n was dropped: between n and the one
// before, at the cell, at n's altitude (the previous one's when it keeps its altitude) and speed.
// Null when n has no previous waypoint.
WayPointClass* InsertWaypointAtLabel(UnitClass& unit, int n, GridIndex x, GridIndex y);
// Whether a step of the arrival clock from `before` to `after` (ms) stands: outside edit mode the
// clock must show a time after now, and a step back may not land within 3 minutes of now.
bool ArrivalStepAllowed(int64_t before, int64_t after, int64_t now, bool editMode);

// The altitude (feet) one press of the up or down button gives: steps of 100 ft below 1000 ft,
// 500 ft below 40 000 ft, else 1000 ft, held to 100..80 000 ft; take-off and landing always 0.
int SteppedAltitude(int feet, bool up, int action);
// The true airspeed (knots) that shows the calibrated airspeed at the altitude, by bisection on
// the conversion from true to calibrated (the sim's, through the campaign's hook, by default).
using TrueToCalibratedFn = float (*)(float trueKnots, int altitudeFeet);
float CalibratedToTrueAirspeed(float cas, int altitudeFeet, TrueToCalibratedFn toCalibrated = nullptr);
// The calibrated airspeed text's number of the waypoint (knots): rounded to a multiple of 5, 999
// at most, 0 on the first waypoint.
int ShownCalibratedAirspeed(const WayPointClass& waypoint, TrueToCalibratedFn toCalibrated = nullptr);

// The callbacks.
void WaypointCB(int32_t id, int16_t event, C_Base* control);
void SpeedCB(int32_t id, int16_t event, C_Base* control);
void AltitudeCB(int32_t id, int16_t event, C_Base* control);
void ArrivalTimeCB(int32_t id, int16_t event, C_Base* control);
void StationTimeCB(int32_t id, int16_t event, C_Base* control);
void TimeLockCB(int32_t id, int16_t event, C_Base* control);
void SpeedLockCB(int32_t id, int16_t event, C_Base* control);

#pragma once
// The flight panel of the campaign screen (window 6100) and of the tactical engagement screen
// (window 30305): the selected flight's callsign and mission (6126), one pilot button per
// aircraft (layouts of clusters 1 to 4, the parts every flight shows in cluster 5), the package
// mission (6103), the target (6105), the time on target (6107) and the player's squadron
// (1600013); and the small texts the campaign screens share. Menu thread, under the window's
// lock.
#include <cstdint>
#include <string>

class C_Base;
class FlightClass;
class UnitClass;

inline constexpr int32_t kFlightPanelCallsign = 6126, kFlightPanelPackage = 6103, kFlightPanelTarget = 6105,
                         kFlightPanelTime = 6107, kFlightPanelSquadron = 1600013;
inline constexpr int32_t kFirstPilotButton = 6108, kLastPilotButton = 6117;
inline constexpr int kAbortMission = 39;

// The pilot buttons of a flight of `aircraft` (1 to 4) aircraft, and the seat of a button (-1 for
// another control).
const int32_t* PilotButtons(int aircraft);
int SeatOfPilotButton(int32_t button);
// The number of aircraft a flight shows: its leading non-zero seat bytes, at most 4.
int ShownAircraft(const FlightClass& flight);

// Rebuilds the panel of window 6100 or 30305 (nothing when the window is missing).
void RefreshFlightList(int windowId);
// Text 1600013 of the window: the player's squadron (nothing without one).
void ShowSquadronNumber(int windowId);
// Both panels when the flag is set.
void RefreshFlightLists(bool both);
// Buttons 6108-6117: asks the host for the button's seat in the selected flight.
void PilotSlotCB(int32_t id, int16_t event, C_Base* control);

// The target a flight's row names: the package target's name on a mission with a named target,
// else the location of the first target waypoint, else text 188 (text 186 on an abort mission).
std::string GetFlightTargetText(UnitClass* package, FlightClass* flight);
bool MissionHasNamedTarget(int mission);
// Every "." among the first 20 characters becomes the first character of text 398 (nothing
// without that text).
void LocalizeDecimalPoint(char* text);

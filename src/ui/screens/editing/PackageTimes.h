#pragma once
// The package's times: its flights' routes moved so that the package departs at a take-off time
// or reaches its target at a time on target (each later flight by its mission's delay), and the
// package window's clocks, toggles and priority read into the editing state.
#include <cstdint>

#include "campaign/core/CampaignTime.h"

class C_Base;
class UnitClass;

namespace editing {

// Exactly one of the times is set (not 0). With a take-off time every flight's first waypoint
// departs then, later flights plus their own mission's delay; with a time on target the first
// flight reaches its target waypoint at it plus its mission's delay and each later flight moves
// by the shift of the one before plus its own delay. Flights with unit flag 0x400 keep their
// times; every flight sends its waypoints.
void ShiftPackageTimes(UnitClass* package, CampaignTime takeoff, CampaignTime timeOnTarget);

// Priority list items 1..6 ("A" to "F") as request priorities.
uint8_t PriorityOfItem(int32_t item);
// A clock's days, hours, minutes and seconds as a campaign time (day 1 is the first).
CampaignTime ClockTime(int32_t clockSeconds);

// Window 40075: the target text, the priority, and the time on target or (when none) the
// take-off from the toggled clock; the package's flights are moved to it.
void ReadPackageTimes();
// The clock arrows of window 40075: the clock steps; on a release the times are read again.
void PackageClockArrowCB(int32_t id, int16_t event, C_Base* control);

}  // namespace editing

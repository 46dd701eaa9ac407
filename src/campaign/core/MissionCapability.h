#pragma once
// Which missions an aircraft may be given: the aircraft is a squadron unit type id (class index +
// 100), a mission a mission type 0..40. The answers follow the mission data table in use and the
// aircraft's skill ratings by mission skill.

// Never for the missions no aircraft is given by hand (none, alert, the two that only the
// planners make, abort); a stealth strike only for a stealth aircraft; otherwise when the aircraft
// rates the mission's skill.
bool CanFlyMission(int aircraftType, int mission);
// Whether the aircraft rates the mission's skill at all (the stealth and never-offered rules left
// aside).
bool HasMissionCapability(int aircraftType, int mission);

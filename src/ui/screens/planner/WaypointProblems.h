#pragma once
// Why a waypoint of a flight's route cannot be flown as planned, as bits (0: valid). The
// waypoint window shows a warning per bit and the map colours the route's items red.
#include <cstdint>

class UnitClass;
class WayPointClass;

namespace WaypointProblem {
enum : uint32_t {
  noTarget = 0x1,    // the action needs a target and has none
  badSpeed = 0x2,    // the leg's speed, set or flown, lies outside the aircraft's range
  noTime = 0x4,      // the leg has no time (arrival not after the previous departure)
  noFuel = 0x8,      // the flight cannot fly the route on its fuel
};
}

// The speeds a leg may take (km/h): cruise / 2 - 20 to maximum + 20.
struct LegSpeedRange {
  float minimum = 0.0f;
  float maximum = 0.0f;
};
LegSpeedRange LegSpeedRangeOf(const UnitClass& unit);

// The rules with the flight's numbers given: its speed range and whether its fuel margin is 0.
uint32_t WaypointProblemBits(const WayPointClass& w, const LegSpeedRange& range, bool outOfFuel);
// The same for a unit (a flight's fuel margin with 256; other units never run dry).
uint32_t GetWaypointProblems(const WayPointClass* w, const UnitClass* unit);

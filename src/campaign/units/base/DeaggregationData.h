#pragma once
// The deaggregation data of a unit: what the machine that deaggregated a unit sends every other
// machine of the game (the body of a Sim Camp message of code 4), so that each creates the same
// vehicles with the same ids. Little-endian:
//
// Offset  Size  Field
//      0     4  session word of the deaggregation owner (the second word of its id)
//      4     4  session word of the sending session (the creator of the vehicles' ids)
//      8     4  unit flags
//     12     4  roster
//     16     4  altitude, the unit's z (32-bit float)
//     20     2  current waypoint - 1 (signed)
//     22     2  waypoint count n
//     24   ...  n waypoint records (WayPoint.h)
//   flights only:
//            4  fuel used, pounds (signed)
//            1  loadout count m (at most 4)
//       m x 48  loadouts (Loadout.h)
//   then, per vehicle in component order, 91 bytes (DeaggregationVehicle below).
//
// Its size is 24 + the waypoint records + (flights: 5 + 48 per loadout) + 91 per vehicle. A body
// is taken only whole: the sections must be readable, the loadouts at most four, the vehicle
// entries exactly the roster's vehicles, each in its roster slot in roster order, and nothing may
// follow them.
#include <cstdint>
#include <string>
#include <vector>

#include "vortlib/messages/base/Loadout.h"

class UnitClass;

// One vehicle, 91 bytes:
// Offset  Size  Field
//      0     1  vehicle slot (roster slot, below 16)
//      1     4  the first word of the vehicle's id (the second is the creator's session word)
//      5     4  x, feet (float)
//      9     4  y, feet (float)
//     13     4  heading, radians (float)
//     17     2  skill (the pilot's for aircraft, else 0; signed)
//     19    72  the vehicle's state block
struct DeaggregationVehicle {
  static constexpr int kSize = 91;
  static constexpr int kStateSize = 72;
  uint8_t slot = 0;
  uint32_t idWord = 0;
  float x = 0.0f, y = 0.0f, heading = 0.0f;
  int16_t skill = 0;
  uint8_t state[kStateSize] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(slot);
    io.U32(idWord);
    io.F32(x);
    io.F32(y);
    io.F32(heading);
    io.S16(skill);
    io.Bytes(state, sizeof state);
  }
};

// The fixed head, 22 bytes (the waypoint count that follows belongs to the waypoint section).
struct DeaggregationHead {
  static constexpr int kSize = 22;
  uint32_t ownerWord = 0;
  uint32_t creatorWord = 0;
  uint32_t unitFlags = 0;
  uint32_t roster = 0;
  float z = 0.0f;
  int16_t currentWaypoint = -1;  // current waypoint - 1

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(ownerWord);
    io.U32(creatorWord);
    io.U32(unitFlags);
    io.U32(roster);
    io.F32(z);
    io.S16(currentWaypoint);
  }
};

// A flight's part: fuel used and the loadouts behind their 8-bit count.
struct DeaggregationFlightPart {
  static constexpr int kMaxLoadouts = 4;
  int32_t fuelUsed = 0;
  std::vector<LoadoutStruct> loadouts;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(fuelUsed);
    io.List8(loadouts, [](auto& each, LoadoutStruct& loadout) { loadout.Fields(each); });
    io.Check(loadouts.size() <= kMaxLoadouts);
  }
};

// A body taken apart and checked. The waypoint section is kept as its bytes (count and records),
// for the unit to read into its list once the whole body has been found good.
struct DeaggregationData {
  DeaggregationHead head;
  std::vector<uint8_t> waypoints;
  bool flight = false;
  DeaggregationFlightPart flightPart;
  std::vector<DeaggregationVehicle> vehicles;
};

// The roster's vehicles slot by slot, in the order deaggregation creates them: one slot number
// per vehicle.
std::vector<int> RosterVehicleSlots(uint32_t roster);

// Appends the unit's body; the bytes appended.
size_t AppendDeaggregationData(const UnitClass& unit, uint32_t ownerWord, uint32_t creatorWord,
                               const std::vector<DeaggregationVehicle>& vehicles, std::vector<uint8_t>& out);
// Reads and checks a body for a unit of the kind (flight or not); false with *problem saying
// what is wrong.
bool ParseDeaggregationData(const uint8_t* data, size_t size, bool flight, DeaggregationData* parsed,
                            std::string* problem);

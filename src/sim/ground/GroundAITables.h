#pragma once
// The fixed tables a ground AI record drives by: the 48-row slot tree of a unit's vehicles, the
// offsets of the seven formations at the company, platoon and vehicle levels with their random
// spreads, and the grid steps of the eight path directions.
//
// Offsets are pairs (sideways, positive to the left; along the heading, positive forward) in units
// of 2.5 feet. Rotated by a heading h (radians, 0 north, clockwise), a pair (a, b) moves a point
// (x north, y east) by x += 2.5 (a sin h + b cos h), y += 2.5 (b sin h - a cos h).
#include <cstdint>

namespace groundai {

inline constexpr int kSlots = 48;
inline constexpr int kFormations = 7;
inline constexpr int kNoUnitFormation = 4;  // a vehicle without a campaign unit
inline constexpr float kOffsetUnit = 2.5f;

// moveMode values of the slot table.
inline constexpr uint16_t kUnitLeader = 15, kCompanyLeader = 14, kPlatoonLeader = 12, kVehicle = 8;

struct SlotRow {
  int8_t parent;  // -1: none
  uint16_t mode;
  uint8_t index;  // position index at the slot's own level
};
extern const SlotRow kSlotTable[kSlots];

struct OffsetPair {
  float side, along;
};
extern const OffsetPair kCompanyOffsets[kFormations][4];
extern const OffsetPair kPlatoonOffsets[kFormations][4];
extern const OffsetPair kVehicleOffsets[kFormations][3];
extern const float kSpread[kFormations][2];

// The path step table: two rows of 18 values, direction 8 (no step) first, then the eight
// directions twice over (so d + 1 .. d + 8 walks round from any d) and a final 0.
extern const int16_t kPathSteps[2][18];
// Grid offsets of direction d (0..7, heading d x 45 degrees; 8 or more: none).
inline int PathStepX(int d) { return kPathSteps[0][d >= 0 && d < 8 ? d + 1 : 0]; }
inline int PathStepY(int d) { return kPathSteps[1][d >= 0 && d < 8 ? d + 1 : 0]; }

// The pair rotated by a heading given as its cosine and sine, scaled to feet, added to (x, y).
inline void AddRotated(const OffsetPair& pair, float cosH, float sinH, float* x, float* y) {
  *x += kOffsetUnit * (pair.side * sinH + pair.along * cosH);
  *y += kOffsetUnit * (pair.along * sinH - pair.side * cosH);
}

}  // namespace groundai

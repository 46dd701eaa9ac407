#pragma once
// The failure system's constant tables: one row per subsystem (its name, the fault types it can
// suffer, its failure probability and the cumulative probabilities of its fault types), the names
// of the fault types by bit and the names of the failure actions.
//
// Rows 0..27 are the subsystems a random failure can strike; "???" and "LAND" follow and are only
// set by name; "TOF" keeps the subsystem numbering the aircraft uses (never drawn, never listed).
#include <cstdint>

struct FaultTableEntry {
  const char* name;        // at most 4 characters
  uint32_t faultTypes;     // the fault types (bits) it can suffer
  float probability;       // a random failure drawn at or above it keeps the subsystem
  float cumulative[10];    // one per set bit of faultTypes, in bit order
  int32_t count;           // the number of cumulative probabilities
};

namespace faulttable {
// Subsystems a random failure can strike (0..27), the table's rows (with "???" and "LAND") and the
// entries the failure system keeps (with "TOF").
constexpr int kRandomSubsystems = 28;
constexpr int kTableRows = 30;
constexpr int kEntries = 31;
// Failure actions: 0 "CNTL" .. 6 "WARN"; an unfailed subsystem has no action.
constexpr int kActions = 7;
constexpr int kNoAction = 7;
constexpr int kFail = 2;

// The row of a subsystem 0..kEntries - 1.
const FaultTableEntry& Row(int subsystem);
// The fault-type name of a fault-type index (index k names bit k - 1; index 0 is the empty text);
// empty outside 0..32.
const char* FaultTypeName(int index);
// The name of an action 0..6; empty for any other code.
const char* ActionName(int action);
}  // namespace faulttable

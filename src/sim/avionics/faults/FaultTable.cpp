/*
 * Holds the failure system's names and probabilities as compile-time arrays, reached only through
 * three lookup functions. A subsystem number is a row's position in the table, so reordering rows
 * renumbers the subsystems. The two name lookups check their index and fall back to empty text;
 * the row lookup does not.
 */
#include "sim/avionics/faults/FaultTable.h"

#include <bit>

namespace faulttable {
namespace {

constexpr uint32_t Bit(int n) { return 1u << n; }

constexpr uint32_t kStations = 0x3FE00000u;  // bits 21..29, "STA1".."STA9"

// Cumulative values pair with the set bits from the lowest up: in "ENG" the fourth value, 0.7,
// belongs to bit 14, whose own share is 0.7 - 0.6 = 0.1.
constexpr FaultTableEntry kTable[kEntries] = {
    {"AMUX", Bit(0), 0.1f, {1.0f}, 1},
    {"BLKR", Bit(0), 0.2f, {1.0f}, 1},
    {"BMUX", Bit(0), 0.1f, {1.0f}, 1},
    {"CADC", Bit(0), 0.1f, {1.0f}, 1},
    {"CMDS", Bit(0) | Bit(2) | Bit(3), 0.15f, {0.2f, 0.6f, 1.0f}, 3},
    {"DLNK", Bit(0), 0.5f, {1.0f}, 1},
    {"DMUX", Bit(0), 0.05f, {1.0f}, 1},
    {"DTE", Bit(0), 0.2f, {1.0f}, 1},
    {"ENG", Bit(11) | Bit(12) | Bit(13) | Bit(14) | Bit(15) | Bit(31), 0.4f, {0.2f, 0.4f, 0.6f, 0.7f, 0.8f, 1.0f}, 6},
    {"EPOD", Bit(1), 0.2f, {1.0f}, 1},
    {"FCC", Bit(0), 0.2f, {1.0f}, 1},
    {"FCR", Bit(0) | Bit(6) | Bit(10), 0.2f, {0.3f, 0.65f, 1.0f}, 3},
    {"FLCS", Bit(4) | Bit(5) | Bit(6) | Bit(7), 0.3f, {0.2f, 0.4f, 0.8f, 1.0f}, 4},
    {"FMS", Bit(0), 0.1f, {1.0f}, 1},
    {"GEAR", Bit(30), 0.5f, {1.0f}, 1},
    {"GPS", Bit(0), 0.5f, {1.0f}, 1},
    {"HARM", Bit(0), 0.5f, {1.0f}, 1},
    {"HUD", Bit(0), 0.4f, {1.0f}, 1},
    {"IFF", Bit(0), 0.2f, {1.0f}, 1},
    {"INS", Bit(0), 0.2f, {1.0f}, 1},
    {"ISA", Bit(8) | Bit(9), 0.2f, {0.8f, 1.0f}, 2},
    {"MFDS", Bit(19) | Bit(20), 0.3f, {0.5f, 1.0f}, 2},
    {"MSL", Bit(0), 0.0f, {1.0f}, 1},
    {"RALT", Bit(10), 0.3f, {1.0f}, 1},
    {"RWR", Bit(0), 0.2f, {1.0f}, 1},
    {"SMS", Bit(0) | kStations, 0.1f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.9f, 1.0f}, 10},
    {"TCN", Bit(0), 0.2f, {1.0f}, 1},
    {"UFC", Bit(0), 0.2f, {1.0f}, 1},
    {"???", Bit(0), 0.0f, {1.0f}, 1},
    {"LAND", Bit(0), 0.0f, {1.0f}, 1},
    {"TOF", Bit(0), 0.0f, {1.0f}, 1},
};

// Each row has one cumulative probability per fault type, rising to 1.
constexpr bool RowsAreWhole() {
  for (const FaultTableEntry& row : kTable) {
    // The comparison is exact, so a row's last value must be 1.0f itself. A row left out of the
    // table is zero-filled; its count of 0 would index before the array, which a constant
    // expression rejects, stopping the build.
    if (std::popcount(row.faultTypes) != row.count || row.cumulative[row.count - 1] != 1.0f) return false;
  }
  return true;
}
static_assert(RowsAreWhole());

// Shifted by one from the bit numbers: bit 14 is index 15, "FIRE".
constexpr const char* kFaultTypeNames[33] = {
    "",     "BUS",  "SLNT", "CHAF", "FLAR", "DMUX", "DUAL", "SNGL", "A/P",  "RUDR", "ALL",
    "XMTR", "A/I",  "A/B",  "PFL",  "FIRE", "HYDR", "M 3",  "M C",  "SLV",  "LFWD", "RFWD",
    "STA1", "STA2", "STA3", "STA4", "STA5", "STA6", "STA7", "STA8", "STA9", "LDGR", "FLOUT",
};

constexpr const char* kActionNames[kActions] = {"CNTL", "DEGR", "FAIL", "LOW", "RST", "TEMP", "WARN"};

}  // namespace

// No range check: the caller must pass a valid subsystem, as GetFaultNames ensures first.
const FaultTableEntry& Row(int subsystem) { return kTable[subsystem]; }

const char* FaultTypeName(int index) { return index >= 0 && index <= 32 ? kFaultTypeNames[index] : ""; }

// kNoAction equals kActions, so an unfailed subsystem gets the empty text here.
const char* ActionName(int action) { return action >= 0 && action < kActions ? kActionNames[action] : ""; }

}  // namespace faulttable

// The pilot fault list: a second five-row text that shows one failed subsystem at a time (its
// name, the failed function and the failure action) or that nothing has failed, paged with the
// fault-acknowledge key; and the basic panel's fault cursor.
#include <cstdio>
#include <cstring>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/avionics/faults/FaultTable.h"
#include "sim/avionics/icp/ICPClass.h"

namespace {

// Builds the pilot fault list text in pflRows and moves two separate cursors over the aircraft's
// failed functions. The acknowledge key opens the list and walks faultSubsystem and faultType with
// the help of FaultClass; RefreshFaultList turns that cursor into text. StepFault moves the basic
// panel's cursor, basicFaultSubsystem and basicFaultType, directly over the fault bits, and
// UpdateFaultPage draws it in realistic avionics. A stored type is the bit number plus one, so 0
// means that no function is chosen.
constexpr uint32_t kBasicFault = 0x40;
constexpr int kSubsystems = faulttable::kRandomSubsystems;

FaultClass* FaultsOf(const AircraftClass* ownship) {
  return ownship != nullptr ? dynamic_cast<FaultClass*>(ownship->mFaults.get()) : nullptr;
}

// The lowest set bit at or above `from`, or -1.
int LowestFrom(uint32_t bits, int from) {
  // Starting at 32 or above finds nothing, so a cursor on bit 31 (type 32) ends the search without
  // an oversized shift.
  for (int b = from < 0 ? 0 : from; b < 32; ++b) {
    if ((bits & (1u << b)) != 0) return b;
  }
  return -1;
}

// The highest set bit below `below`, or -1.
int HighestBelow(uint32_t bits, int below) {
  for (int b = (below > 32 ? 32 : below) - 1; b >= 0; --b) {
    if ((bits & (1u << b)) != 0) return b;
  }
  return -1;
}

}  // namespace

void ICPClass::ClearFaultList() {
  for (int row = 0; row < kRows; ++row) {
    std::memset(pflRows[row], ' ', kTextColumns);
    pflRows[row][kTextColumns] = '\0';
    std::memset(pflAttributes[row], kNormal, kColumns);
  }
}

void ICPClass::WriteFaultList(int row, int column, const char* text, uint8_t attribute) {
  // A bad row, a negative column or null text writes nothing. Long text is cut at kTextColumns,
  // which keeps the row's terminator in place.
  if (row < 0 || row >= kRows || column < 0 || text == nullptr) return;
  for (int c = column; c < kTextColumns && *text != '\0'; ++c, ++text) {
    pflRows[row][c] = *text;
    pflAttributes[row][c] = attribute;
  }
}

void ICPClass::DrawNoFaults() {
  WriteFaultList(0, 10, "NO FAULTS");
  WriteFaultList(2, 9, "ALL SYS OK");
}

void ICPClass::DrawFault(int subsystem, int faultTypeIndex) {
  const FaultClass* faults = FaultsOf(ownship_);
  if (faults == nullptr) return;
  const char *name = "", *type = "", *action = "";
  faults->GetFaultNames(subsystem, faultTypeIndex, &name, &type, &action);
  WriteFaultList(0, 12, "FAULT");
  char text[40];
  std::snprintf(text, sizeof text, "%4s %4s %4s", name, type, action);
  const int length = static_cast<int>(std::strlen(text));
  WriteFaultList(2, length < kTextColumns ? (kTextColumns - length) / 2 : 0, text);
}

// With two failures, the first press shows the first, the second press the next, and the third
// closes the list. With none, the first press opens the list on type 0 and the second closes it.
void ICPClass::FaultAcknowledge() {
  const FaultClass* faults = FaultsOf(ownship_);
  if (faults == nullptr) return;
  if (faultListActive == 0) {
    faultListActive = 1;
    if (!faults->GetFirstFault(&faultSubsystem, &faultType)) faultSubsystem = faultType = 0;
  } else if (faults->FailedCount() < 1) {
    faultListActive = 0;
  } else if (!faults->GetNextFault(&faultSubsystem, &faultType)) {
    faultListActive = 0;
  }
  basicRefresh |= kBasicFault;
}

void ICPClass::RefreshFaultList() {
  if ((basicRefresh & kBasicFault) == 0) ClearFaultList();
  basicRefresh &= ~kBasicFault;
  if (!IsRealisticAvionics() || faultListActive == 0) return;
  const FaultClass* faults = FaultsOf(ownship_);
  if (faults == nullptr) return;
  if (faults->FailedCount() < 1) return DrawNoFaults();
  // Type 0 remains when the list was opened with nothing failed; a failure that arrives later is
  // picked up here.
  if (faultType == 0 && !faults->GetFirstFault(&faultSubsystem, &faultType)) return;
  DrawFault(faultSubsystem, faultType);
}

void ICPClass::UpdateFaultPage() {
  if (!IsRealisticAvionics()) return UpdateBasicFaultPage();
  const FaultClass* faults = FaultsOf(ownship_);
  if (faults == nullptr) return;
  if (faults->FailedCount() > 0) return DrawFault(basicFaultSubsystem, basicFaultType);
  DrawNoFaults();
}

// A failed count without fault bits in subsystems 0..27 (only the rows beyond them failed) leaves
// the cursor where it is.
void ICPClass::StepFault(int key) {
  basicRefresh |= kBasicFault;
  const FaultClass* faults = FaultsOf(ownship_);
  if (faults == nullptr || faults->FailedCount() < 1) return;
  // A subsystem outside the table reads as having no faults, so GetFault is not called with a bad
  // index.
  const auto bitsOf = [faults](int s) { return s >= 0 && s < kSubsystems ? faults->GetFault(s) : 0u; };
  int& s = basicFaultSubsystem;
  int& p = basicFaultType;
  if (key == kNext) {
    // The type is already one past the current bit, so it serves as the start: with bits 1 and 3
    // failed and type 2, the search from 2 finds bit 3 and stores 4.
    if (const int bit = LowestFrom(bitsOf(s), p); bit >= 0) {
      p = bit + 1;
      return;
    }
    // The last step comes back to the starting subsystem, so a lone failed subsystem wraps to its
    // own lowest fault.
    for (int step = 1; step <= kSubsystems; ++step) {
      const int next = (s + step) % kSubsystems;
      if (const int bit = LowestFrom(bitsOf(next), 0); bit >= 0) {
        s = next;
        p = bit + 1;
        return;
      }
    }
  } else if (key == kPrevious) {
    if (p != 0) {
      // The current bit is p - 1 and is excluded: type 4 searches below bit 3.
      if (const int bit = HighestBelow(bitsOf(s), p - 1); bit >= 0) {
        p = bit + 1;
        return;
      }
    }
    for (int step = 1; step <= kSubsystems; ++step) {
      // The remainder of a negative number is negative in C++, so the count is added back: from
      // subsystem 0, one step back gives -1 and then 27.
      const int next = ((s - step) % kSubsystems + kSubsystems) % kSubsystems;
      if (const int bit = HighestBelow(bitsOf(next), 32); bit >= 0) {
        s = next;
        p = bit + 1;
        return;
      }
    }
  }
}

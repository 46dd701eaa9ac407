// The failed subsystems as the pilot fault list walks them, and the failure history of the test
// page.
#include <cstdio>

#include "sim/avionics/faults/FaultClass.h"

namespace {

// The lowest fault bit at or after `from`; -1 when none.
int LowestBitFrom(uint32_t bits, int from) {
  for (int bit = from < 0 ? 0 : from; bit < 32; ++bit) {
    if ((bits & (1u << bit)) != 0) return bit;
  }
  return -1;
}

}  // namespace

void FaultClass::GetFaultNames(int subsystem, int faultTypeIndex, const char** name, const char** faultType,
                               const char** action) const {
  const bool valid = ValidSubsystem(subsystem);
  *name = valid ? faulttable::Row(subsystem).name : "";
  *faultType = faulttable::FaultTypeName(faultTypeIndex);
  *action = valid ? faulttable::ActionName(entries_[subsystem].action) : "";
}

bool FaultClass::GetFirstFault(int* subsystem, int* faultTypeIndex) const {
  int s = -1;
  int position = 0;
  if (!GetNextFault(&s, &position)) return false;
  *subsystem = s;
  *faultTypeIndex = position;
  return true;
}

// The position is a fault-type index (bit + 1): read as a bit number it is the bit after the
// current one.
bool FaultClass::GetNextFault(int* subsystem, int* position) const {
  int s = *subsystem;
  if (s >= 0 && s < faulttable::kRandomSubsystems) {
    if (const int bit = LowestBitFrom(entries_[s].bits, *position); bit >= 0) {
      *position = bit + 1;
      return true;
    }
  }
  for (s = s < 0 ? 0 : s + 1; s < faulttable::kRandomSubsystems; ++s) {
    if (const int bit = LowestBitFrom(entries_[s].bits, 0); bit >= 0) {
      *subsystem = s;
      *position = bit + 1;
      return true;
    }
  }
  return false;
}

bool FaultClass::GetHistoryEntry(int row, HistoryRow* out) const {
  if (row < 0 || row >= historyCount_) return false;
  const FaultHistory& entry = history_[row];
  out->name = faulttable::Row(entry.subsystem).name;
  out->action = faulttable::ActionName(entry.action);
  out->function = entry.action;
  out->count = entry.count;
  char time[16];
  std::snprintf(time, sizeof time, "%3d:%02d", entry.time / 60, entry.time % 60);
  out->time = time;
  return true;
}

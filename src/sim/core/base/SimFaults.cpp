/*
 * Keeps fault bits for each subsystem and one bit for each warning and caution, so that what an
 * aircraft sets can be read back. An index outside the tables reads as clear and changes nothing
 * when written.
 */
#include "sim/core/base/SimFaults.h"

#include "app/log/NotBuiltYet.h"

uint32_t SimFaults::GetFault(int subsystem) const {
  return subsystem >= 0 && subsystem < kSubsystems ? faults_[subsystem] : 0;
}

// Bits add up: with 0x80 held, setting 0x100 leaves 0x180, and clearing 0x80 then leaves 0x100.
// Severity and flag have no effect here.
void SimFaults::SetFault(int subsystem, uint32_t bits, int, int) {
  if (subsystem >= 0 && subsystem < kSubsystems) faults_[subsystem] |= bits;
}

void SimFaults::ClearFault(int subsystem, uint32_t bits) {
  if (subsystem >= 0 && subsystem < kSubsystems) faults_[subsystem] &= ~bits;
}

bool SimFaults::GetWarning(int n) const { return n >= 0 && n < kWarnings && warnings_.test(static_cast<size_t>(n)); }

void SimFaults::SetWarning(int n) {
  if (n >= 0 && n < kWarnings) warnings_.set(static_cast<size_t>(n));
}

void SimFaults::ClearWarning(int n) {
  if (n >= 0 && n < kWarnings) warnings_.reset(static_cast<size_t>(n));
}

bool SimFaults::GetCaution(int n) const { return n >= 0 && n < kWarnings && cautions_.test(static_cast<size_t>(n)); }

void SimFaults::SetCaution(int n) {
  if (n >= 0 && n < kWarnings) cautions_.set(static_cast<size_t>(n));
}

void SimFaults::ClearCaution(int n) {
  if (n >= 0 && n < kWarnings) cautions_.reset(static_cast<size_t>(n));
}

void SimFaults::SetRandomFault(uint32_t, int) { NotBuiltYet("FaultClass::SetRandomFault"); }

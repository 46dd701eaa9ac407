/*
 * Wraps one global named critical section, whose depth is read relaxed without entering it.
 */
#include "vu/VuLock.h"

NamedCriticalSection VuLock{{}, {NamedCriticalSection::kOwnerNone}, {0}, "Vu"};

void VuEnterCriticalSection() { EnterNamedCriticalSection(&VuLock); }

void VuExitCriticalSection() { LeaveNamedCriticalSection(&VuLock); }

int VuLockDepth() { return VuLock.count.load(std::memory_order_relaxed); }

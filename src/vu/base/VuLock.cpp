/*
 * Defines the library's one lock; the depth is read without taking it.
 */
#include "vu/base/VuLock.h"

NamedCriticalSection VuLock{{}, {NamedCriticalSection::kOwnerNone}, {0}, "Vu"};

int VuLockDepth() { return VuLock.count.load(std::memory_order_relaxed); }

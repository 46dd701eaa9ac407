#pragma once
// The entity library's lock "Vu": one recursive critical section for all library state that the
// main thread, the sim loop and the campaign thread share (the database, every collection, the
// kill queues, the entity-number counter). It exists for the whole process, so entering it before
// the library starts or after it stops is safe.
//
// Lock order: where the campaign lock "campCritical" is held too, it is taken first.
#include <cstdint>

#include "app/NamedCriticalSection.h"

extern NamedCriticalSection VuLock;

inline void VuEnterCriticalSection() { EnterNamedCriticalSection(&VuLock); }
inline void VuExitCriticalSection() { LeaveNamedCriticalSection(&VuLock); }
// The recursion depth held by the calling thread's owner of the lock (a diagnostic).
int VuLockDepth();

// Holds "Vu" for a scope.
class VuScopedLock {
 public:
  VuScopedLock() { VuEnterCriticalSection(); }
  ~VuScopedLock() { VuExitCriticalSection(); }
  VuScopedLock(const VuScopedLock&) = delete;
  VuScopedLock& operator=(const VuScopedLock&) = delete;
};

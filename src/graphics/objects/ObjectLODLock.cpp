/*
 * Builds the one shared lock on the first call, thread-safely.
 */
#include "graphics/objects/ObjectLODLock.h"

std::recursive_mutex& ObjectLODLock() {
  static std::recursive_mutex lock;
  return lock;
}

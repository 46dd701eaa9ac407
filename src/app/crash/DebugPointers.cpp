/*
 * Three guards that differ only in the rights they ask of one shared memory map query.
 */
#include "app/crash/DebugPointers.h"

#include <cstdint>

#include "app/ConfigVars.h"
#include "platform/crash/ProcessMaps.h"

namespace {
uintptr_t Address(const void* address) { return reinterpret_cast<uintptr_t>(address); }
}  // namespace

bool DebugIsBadReadPtr(const void* address, size_t size) {
  return !g_bNoIsBad && !platform::MemoryHasRights(Address(address), size, true, false, false);
}

// Asks for read as well as write, so a range with write access alone counts as bad.
bool DebugIsBadWritePtr(void* address, size_t size) {
  return !g_bNoIsBad && !platform::MemoryHasRights(Address(address), size, true, true, false);
}

bool DebugIsBadCodePtr(const void* address) {
  return !g_bNoIsBad && !platform::MemoryHasRights(Address(address), 1, false, false, true);
}

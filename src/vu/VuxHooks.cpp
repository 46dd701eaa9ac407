/*
 * Holds two function pointers for the whole process and forwards type look-ups and entity creation
 * to them, answering null while none is set.
 */
#include "vu/VuxHooks.h"

#include <atomic>

namespace {
std::atomic<VuxClassEntryHook> gClassEntryHook{nullptr};
std::atomic<VuxCreateEntityHook> gCreateEntityHook{nullptr};
}  // namespace

void VuxSetClassEntryHook(VuxClassEntryHook hook) { gClassEntryHook.store(hook); }

void VuxSetCreateEntityHook(VuxCreateEntityHook hook) { gCreateEntityHook.store(hook); }

const VuEntityType* VuxClassEntry(uint16_t type) {
  // Loaded once into a local, so a hook cleared by another thread cannot turn null between test
  // and call.
  const VuxClassEntryHook hook = gClassEntryHook.load();
  return hook != nullptr ? hook(type) : nullptr;
}

VuEntity* VuxCreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  const VuxCreateEntityHook hook = gCreateEntityHook.load();
  return hook != nullptr ? hook(type, size, data) : nullptr;
}

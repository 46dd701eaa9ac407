/*
 * Forwards requests from lower code to the current main thread through one shared table of
 * function pointers. The forwarders read vuLibrary.mainThread once into a local, so the pointer
 * tested is the pointer passed on. Each checks its own hook as well, so a table that is empty or
 * partly filled is allowed.
 */
#include "vu/core/VuMainThreadHooks.h"

#include "vu/core/VuLibraryState.h"

namespace {

// Registered once, when the first main thread is built.
VuMainThreadHooks gHooks;

}  // namespace

void SetVuMainThreadHooks(const VuMainThreadHooks& hooks) { gHooks = hooks; }
VuMainThreadHooks CurrentVuMainThreadHooks() { return gHooks; }

VU_TIME VuMainThreadUpdateTime() {
  VuMainThread* main = vuLibrary.mainThread;
  // Without a main thread or its hook, the library's real-time clock answers instead.
  return main != nullptr && gHooks.lastUpdateTime != nullptr ? gHooks.lastUpdateTime(main) : vuLibrary.realTime.load();
}

void VuMainThreadForceBandwidthRecalculation() {
  VuMainThread* main = vuLibrary.mainThread;
  if (main != nullptr && gHooks.forceBandwidthRecalculation != nullptr) gHooks.forceBandwidthRecalculation(main);
}

void VuMainThreadQuickenHeartbeat() {
  VuMainThread* main = vuLibrary.mainThread;
  if (main != nullptr && gHooks.quickenHeartbeat != nullptr) gHooks.quickenHeartbeat(main);
}

void VuMainThreadUpdateWhileJoining(VuGameEntity* joining) {
  VuMainThread* main = vuLibrary.mainThread;
  if (main != nullptr && gHooks.updateWhileJoining != nullptr) gHooks.updateWhileJoining(main, joining);
}

void VuMainThreadFlushAll() {
  VuMainThread* main = vuLibrary.mainThread;
  if (main != nullptr && gHooks.flushAll != nullptr) gHooks.flushAll(main);
}

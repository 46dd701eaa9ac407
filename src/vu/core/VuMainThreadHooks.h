#pragma once
// What the lower parts of the entity library ask of the main thread, which sits above them
// (vu/VuMainThread.h): a session's changed bandwidth, its quickened heartbeats, the pass while the
// local session joins a game and the flush when it closes. The main thread registers these when
// the first one is built; each call below goes to the main thread of the moment
// (vuLibrary.mainThread) and does nothing without one.
#ifndef CALIX_VU_INTERNAL
#error "vu/core/VuMainThreadHooks.h is the entity library's own; outside it, include its public headers (vu/Vu.h)"
#endif

#include "vu/base/VuTime.h"

class VuGameEntity;
class VuMainThread;

struct VuMainThreadHooks {
  VU_TIME (*lastUpdateTime)(const VuMainThread* main) = nullptr;
  void (*forceBandwidthRecalculation)(VuMainThread* main) = nullptr;
  void (*quickenHeartbeat)(VuMainThread* main) = nullptr;
  void (*updateWhileJoining)(VuMainThread* main, VuGameEntity* joining) = nullptr;
  void (*flushAll)(VuMainThread* main) = nullptr;
};

void SetVuMainThreadHooks(const VuMainThreadHooks& hooks);
VuMainThreadHooks CurrentVuMainThreadHooks();

// What the sessions ask. VuMainThreadUpdateTime (vu/core/VuLibraryState.h) answers through the
// first hook.
void VuMainThreadForceBandwidthRecalculation();
void VuMainThreadQuickenHeartbeat();
void VuMainThreadUpdateWhileJoining(VuGameEntity* joining);
void VuMainThreadFlushAll();

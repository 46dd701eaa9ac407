#pragma once
// VuMainThread: the library thread object of the sim loop, which owns the library's global state
// and runs the main-thread update once per pass. So far what the entities and sessions use.
#include "vu/VuTime.h"

class VuMainThread {
 public:
  // vuxRealTime at the end of the last update pass.
  VU_TIME LastUpdateTime() const { return lastUpdateTime_; }
  // One pass of the update: dispatching, position updates, flushing, receiving, upkeep.
  int Update();
  // The last send attempt of everything pending and buffered; the bytes sent.
  int FlushAll();
  // The next pass recalculates the bandwidth shares of the game's sessions.
  void ForceBandwidthRecalculation() { lastClientCount_ = -1; }
  int LastClientCount() const { return lastClientCount_; }

 protected:
  VU_TIME lastUpdateTime_ = 0;
  int lastClientCount_ = 99;
};

// Null until the library starts.
extern VuMainThread* gMainThread;

#pragma once
// VuMainThread: the library thread object of the sim loop, which owns the library's global state
// and runs the main-thread update once per pass. Only what the entity needs is here so far.
#include "vu/VuTime.h"

class VuMainThread {
 public:
  // vuxRealTime at the end of the last update pass.
  VU_TIME LastUpdateTime() const { return lastUpdateTime_; }

 protected:
  VU_TIME lastUpdateTime_ = 0;
};

// Null until the library starts.
extern VuMainThread* gMainThread;

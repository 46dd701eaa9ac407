#include "sim/core/SimLoop.h"

#include <atomic>

#include "app/NotBuiltYet.h"

namespace {
std::atomic<int> gStopRequest{0};
}  // namespace

void StartSimLoopThreads() { NotBuiltYet("StartSimLoopThreads"); }
void StopSimLoopThreads() { NotBuiltYet("StopSimLoopThreads"); }
void RequestEnterSim() { NotBuiltYet("RequestEnterSim"); }

void SetSimLoopStopRequest(int request) {
  // Without a running sim loop there is nothing to stop: the request is acknowledged at once.
  gStopRequest.store(request == 1 ? 2 : request);
}

int SimLoopStopRequest() { return gStopRequest.load(); }
void SetSimLibElapsedTime(uint32_t) { NotBuiltYet("SimLibElapsedTime"); }

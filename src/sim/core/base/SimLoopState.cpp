// The sim loop's state, events, clocks and flags.
#include "sim/core/base/SimLoopState.h"

#include "platform/Event.h"

// Holds the single definition of each value the loop's threads share, plus four events reached
// through accessors. Each atomic stands alone, so reading two gives no joint snapshot.
std::atomic<int> gSimLoopState{SimLoopState::stopped};
void (*gSimLoopStateObserver)(int state) = nullptr;
std::atomic<uint32_t> gRealTimeMs{0};
std::atomic<uint32_t> gLastPassRealTimeMs{0};
std::atomic<int32_t> gSimCycleMs{0}, gSimCycleTotalMs{0}, gDisplayCycleMs{0}, gAverageFrameMs{0};
std::atomic<uint32_t> gSimLoopPasses{0};
std::atomic<bool> gSimReaggregating{false};
std::atomic<bool> gWakePlayersPending{false};
std::atomic<int> gBubbleRebuildRequest{0};
std::atomic<bool> gBubbleRebuildEachSecond{false};
// VU_ID must stay trivially copyable, or std::atomic will not accept it.
std::atomic<VU_ID> gAutoSimFlightId{vuNullId};
std::atomic<bool> gAutoSimFlightPending{false}, gAutoSimCountdownReady{false}, gAutoSimEntering{false},
    gAutoSimUserPaused{false}, gAutoSimAutopilot{true};
std::atomic<VU_TIME> gAutoSimHoldUntil{0xFFFFFFFFu};

// The static is built on the first call, once even if threads race, so start-up order between
// source files does not matter.
platform::Event& EnterSimEvent() {
  static platform::Event event;
  return event;
}

platform::Event& LeaveSimEvent() {
  static platform::Event event;
  return event;
}

platform::Event& SimExitDoneEvent() {
  static platform::Event event;
  return event;
}

platform::Event& DisplayExitDoneEvent() {
  static platform::Event event;
  return event;
}

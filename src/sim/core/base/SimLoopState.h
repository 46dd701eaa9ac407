#pragma once
// The sim loop's state and what the loop shares with the sim driver, the objects and the
// environment below it: the state the SimLoop and StartLoop threads walk (SimLoop.h gives the
// walk), the four auto-reset events they talk through, the pass's clocks and frame timing, the
// flags of entry and the bubble, and AutoSIM's settings.
#include <atomic>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

namespace platform {
class Event;
}

namespace SimLoopState {
enum : int {
  stopped = 0,         // the threads are not running
  menus = 2,           // the menus run; no sim frame is drawn
  enterRequested = 3,
  entering = 4,        // the StartLoop works
  firstFrame = 5,
  flying = 6,
  leaveRequested = 7,
  leaving = 8,         // the StartLoop works
  quit = 9,
};
}  // namespace SimLoopState

extern std::atomic<int> gSimLoopState;
// The state walk is reported here when set (tests follow it): the state just entered.
extern void (*gSimLoopStateObserver)(int state);

// SimLoop to StartLoop, and the sim driver's cycle to StartLoop (auto-reset).
platform::Event& EnterSimEvent();
platform::Event& LeaveSimEvent();
platform::Event& SimExitDoneEvent();
platform::Event& DisplayExitDoneEvent();

// The pass's clocks: the timer at the clock step, and at the previous advance (ms).
extern std::atomic<uint32_t> gRealTimeMs;
extern std::atomic<uint32_t> gLastPassRealTimeMs;
// Frame timing (ms): the last sim step with its dirty-data sending, their running total (read by
// the campaign thread), the last display frame, the running average of both.
extern std::atomic<int32_t> gSimCycleMs, gSimCycleTotalMs, gDisplayCycleMs, gAverageFrameMs;
extern std::atomic<uint32_t> gSimLoopPasses;

// Set while RequestEnterSim waits (the campaign does not deaggregate for the local session then),
// set when the players' aircraft must be woken in the first flying pass, and a bubble rebuild
// request (2 forces a short rebuild; any value is cleared by the next pass).
extern std::atomic<bool> gSimReaggregating;
extern std::atomic<bool> gWakePlayersPending;
extern std::atomic<int> gBubbleRebuildRequest;
// Set while the start waits for the player's flight to deaggregate: the timed bubble rebuild comes
// every second instead of at the campaign's configured interval.
extern std::atomic<bool> gBubbleRebuildEachSecond;

// AutoSIM, the automatic campaign mode: the flight the campaign screens chose for the player and
// the countdown, pause, autopilot and hold the menus and key commands set.
extern std::atomic<VU_ID> gAutoSimFlightId;
extern std::atomic<bool> gAutoSimFlightPending, gAutoSimCountdownReady, gAutoSimEntering, gAutoSimUserPaused,
    gAutoSimAutopilot;
extern std::atomic<VU_TIME> gAutoSimHoldUntil;

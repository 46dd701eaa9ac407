#pragma once
// The two threads that drive the simulation.
//
// The SimLoop thread runs one loop for the program's life. Each pass advances the game clock
// (vuxGameTime; only this loop advances it), lets the entity library's main-thread object exchange
// its messages, sends the changed sim data, steps every sim object once through the sim driver
// and, while the player flies, draws one display frame. The StartLoop thread (SimStartLoop.h)
// sleeps until the SimLoop tells it to enter or to leave the sim and then does that slow work.
//
// The two talk through the sim loop state, four auto-reset events and the sim driver's two exit
// requests. The state's walk (SimLoopTransition gives every step):
//
//   0 --start--> 2 --RequestEnterSim--> 3 --SimLoop--> 4 --StartLoop entered--> 5
//   5 --SimLoop's first flying pass--> 6;  5|6 --RequestLeaveSim--> 7 --SimLoop--> 8
//   8 --StartLoop left--> 2;  4 --failed entry--> 2;  2 --StopSimLoopThreads--> 9 --> 0
//
// Each writer waits for the state it expects before it writes; every such wait, each wait on an
// event and the joins have a time-out after which the failure is logged and the caller goes on
// (the state is atomic). The StartLoop thread ends with the SimLoop: StopSimLoopThreads sets its
// quit event and joins it.
//
// Cost: a pass in the menus sleeps up to 10 ms; a flying pass waits a third of the average sim and
// display time, at most 50 ms, during which the campaign thread gets the processor.
#include <atomic>
#include <cstdint>

#include "vu/VU_ID.h"
#include "vu/VuTime.h"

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

// What moves the state on, and who does it.
enum class SimLoopEvent {
  loopStarted,     // the SimLoop starts its loop
  enterRequested,  // RequestEnterSim (window thread)
  enterSignalled,  // the SimLoop hands entering to the StartLoop
  entered,         // the StartLoop has entered
  entryFailed,     // the StartLoop could not enter
  flyingPass,      // the SimLoop's first flying pass
  leaveRequested,  // RequestLeaveSim (the display's cycle)
  leaveSignalled,  // the SimLoop hands leaving to the StartLoop
  left,            // the StartLoop has left
  quitRequested,   // StopSimLoopThreads
  loopEnded,       // the SimLoop has ended
};
// The state an event leads to from a state, or -1 when the event does not apply there.
int SimLoopTransition(int state, SimLoopEvent event);
// Moves gSimLoopState by the event when it applies to the current state; whether it moved.
bool ApplySimLoopEvent(SimLoopEvent event);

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

// AutoSIM, the automatic campaign mode: the flight the campaign screens chose for the player and
// the countdown, pause, autopilot and hold the menus and key commands set.
extern std::atomic<VU_ID> gAutoSimFlightId;
extern std::atomic<bool> gAutoSimFlightPending, gAutoSimCountdownReady, gAutoSimEntering, gAutoSimUserPaused,
    gAutoSimAutopilot;
extern std::atomic<VU_TIME> gAutoSimHoldUntil;

// Start-up: waits until the threads are stopped, readies the sim driver and starts both threads.
void StartSimLoopThreads();
// Shut-down: waits until the menus state, tells the loop to end and waits for both threads.
void StopSimLoopThreads();
// Closing the program: an entry under way runs its course, and a flight then ends as its exit
// menu would end it, so that the sim gives back the display and the input devices before the
// program takes them down. Returns at once when no flight is under way.
void LeaveSimBeforeExit();
// The menus hand over to the sim: waits until no sim object is awake, then asks to enter.
void RequestEnterSim();
// The display's cycle ends the flight: waits for state 5 or 6, then asks to leave.
void RequestLeaveSim();

// The sim step's hold (the sim driver's cycleHold): 1 asks the loop to hold, the loop answers 2,
// 0 lets it run again.
void SetSimLoopStopRequest(int request);
int SimLoopStopRequest();
// Sets the sim's clock (gSimElapsedMs) when a game starts or loads.
void SetSimLibElapsedTime(uint32_t time);

// The time-outs of the loops' waits (ms).
inline constexpr uint32_t kSimLoopStateWaitMs = 30000;
inline constexpr uint32_t kSimLoopJoinWaitMs = 10000;
inline constexpr uint32_t kSimLoopEventWaitMs = 10000;

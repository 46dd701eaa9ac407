#include "sim/core/SimStartLoop.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "platform/Event.h"
#include "sim/core/SimDriver.h"
#include "sim/core/SimLoop.h"

namespace {

constexpr uint32_t kQuitLook = 1000;  // ms between looks at the quit event while idle

// Waits for the event or the quit event; false on quit.
bool WaitFor(platform::Event& event, platform::Event& quit) {
  platform::Event* events[] = {&quit, &event};
  for (;;) {
    const int which = platform::WaitForAnyEvent(events, 2, kQuitLook);
    if (which == 0) return false;
    if (which == 1) return true;
  }
}

// Sets the sim driver's request and waits for its cycle to serve it.
void RequestAndWait(std::atomic<int>& request, platform::Event& done, const char* what) {
  // A late answer to an earlier request must not pass for this one.
  done.Reset();
  request = 1;
  if (!done.Wait(kSimLoopEventWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "SimStartLoop: the sim driver did not %s within %u ms; leaving anyway\n",
             what, kSimLoopEventWaitMs);
  }
}

void Leave() {
  LeaveSimFromStartLoop();
  RequestAndWait(SimDriver.exitSimRequest, SimExitDoneEvent(), "leave the sim");
  RequestAndWait(SimDriver.exitDisplayRequest, DisplayExitDoneEvent(), "release the display");
}

}  // namespace

void SimStartLoop(platform::Event& quit) {
  while (WaitFor(EnterSimEvent(), quit)) {
    if (!EnterSimFromStartLoop()) {
      Leave();
      ApplySimLoopEvent(SimLoopEvent::entryFailed);
      continue;
    }
    ApplySimLoopEvent(SimLoopEvent::entered);
    if (!WaitFor(LeaveSimEvent(), quit)) return;
    Leave();
    ApplySimLoopEvent(SimLoopEvent::left);
  }
}

// Until the entry's steps exist the sim is entered as it stands: the sim driver is in the sim.
bool EnterSimFromStartLoop() {
  NotBuiltYet("SimStartLoop entering");
  gSimReaggregating = false;
  SimDriver.motionOn = 1;
  SimDriver.EnterSim();
  return true;
}

void LeaveSimFromStartLoop() { NotBuiltYet("SimStartLoop leaving"); }

void WakePlayerAircraft() { NotBuiltYet("WakePlayerAircraft"); }

// The SimLoop and StartLoop threads: their start and stop, the state walk and the SimLoop's pass.
#include "sim/core/SimLoop.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "app/ConfigVars.h"
#include "app/FrameRateLog.h"
#include "app/crash/CrashReport.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/files/CampAIInputs.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/SimAutoSim.h"
#include "sim/core/SimGameClock.h"
#include "sim/core/SimStartLoop.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/input/Input.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/game/DirtyDataSenders.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr uint32_t kStateLook = 50;          // ms between looks at the state
constexpr uint32_t kReaggregationLook = 100;
// At 100 ms a look these tries allow about 30 s of waiting.
constexpr int kReaggregationTries = 300;
constexpr uint32_t kMenusWait = 10;
constexpr uint32_t kIdleSleep = 20;
constexpr int32_t kMaxFrameWait = 50;
constexpr int kForcedRebuild = 2;

// The StartLoop thread and its quit.
struct StartLoopThread {
  // Held while the thread is started or stopped, so that two callers cannot do so at once.
  std::mutex lock;
  platform::Thread thread;
  platform::Event quit{true, false};
  // Set by the thread as its last act, which lets StopStartLoop wait with a time limit before it
  // joins.
  platform::Event returned{true, true};
};

// Built at the first call, so its construction does not depend on the order in which the program's
// globals are set up.
StartLoopThread& StartLoop() {
  static StartLoopThread startLoop;
  return startLoop;
}

// Real time of the last timed rebuild, read and written by the SimLoop's pass alone.
uint32_t gLastTimedRebuild = 0;

// Waits in 50 ms steps until the test holds or the time-out passes; whether it held.
template <class Test>
bool WaitForState(Test test, uint32_t timeoutMs) {
  // The test comes before the time-out check, so a state already reached costs no sleep and the
  // last sleep is followed by one more look. A time-out of 120 looks at 0, 50, 100 and 150 ms and
  // then gives up.
  for (uint32_t waited = 0; !test(); waited += kStateLook) {
    if (waited >= timeoutMs) return false;
    platform::Sleep(kStateLook);
  }
  return true;
}

bool Online() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

// What the clock step needs of the local session and its game.
SimClockSituation ClockSituation() {
  SimClockSituation situation;
  situation.inGame = LocalSessionHasGame();
  situation.flyState = LocalFlyState();
  if (!situation.inGame) return situation;
  // Until its first timing message a client steps the clock as an owner does, having no target to
  // steer by. SimGameClock::Step clears the message time outside a game, so a newly joined game
  // starts this way again.
  situation.followsHost = !LocalGameIsLocal() && gLastTimingMessageTime.load() != 0;
  // Offline playersFlyOnline stays false, which leaves a compression above 4 untouched in the
  // clock's owner step.
  if (!Online()) return situation;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    const int flyState = session != nullptr ? session->GetFlyState() : 0;
    situation.playersFlyOnline = situation.playersFlyOnline || (flyState >= 1 && flyState <= 3);
  }
  return situation;
}

void RebuildBubbleWhenDue() {
  const int request = gBubbleRebuildRequest.load();
  // The interval is measured with the previous pass's clock.
  const uint32_t now = gRealTimeMs.load();
  const int seconds = gBubbleRebuildEachSecond.load() ? 1 : gCampAIInputs.BubbleRebuildTime;
  const uint32_t interval = static_cast<uint32_t>(std::max(seconds, 0)) * 1000;
  // The unsigned difference stays right when the tick count wraps: from 4294967000 to 704 it gives
  // 1000. The interval must be exceeded, not just reached.
  const bool due = now - gLastTimedRebuild > interval;
  if (request == 0 && !due) return;
  // A forced request does not reset the timer, so when the timed rebuild is due as well both run
  // in this pass, the forced one first.
  if (request == kForcedRebuild) RebuildBubble(true);
  if (due) {
    RebuildBubble(false);
    gLastTimedRebuild = now;
  }
  gBubbleRebuildRequest = 0;
}

// The changed sim data goes out, then the sim steps unless another thread holds it.
void SimStep() {
  // Taken before the send, so gSimCycleMs covers sending the changed data as well as the cycle.
  const uint32_t start = platform::GetTickCount();
  SendSimDirtyData();
  // cycleHold is a handshake: 0 lets the sim step, 1 asks it to halt and 2 confirms that it has.
  // The rest of the pass goes on during a hold.
  int hold = SimDriver.cycleHold.load();
  if (hold == 0) {
    SimDriver.Cycle();
  } else if (hold == 1) {
    // Confirms only if the request still stands. A plain store of 2 could overwrite a 0 written
    // meanwhile by the holder and leave the sim halted with nobody to release it.
    SimDriver.cycleHold.compare_exchange_strong(hold, 2);
  }
  const auto took = static_cast<int32_t>(platform::GetTickCount() - start);
  gSimCycleMs = took;
  gSimCycleTotalMs += took;
}

void FlyingPass(int state) {
  if (state == SimLoopState::firstFrame && SimDriver.lastCycleTime == 0) SimDriver.lastCycleTime = vuxGameTime.load();
  // The flight runs: from now on the display takes the effects the sim queues.
  if (state == SimLoopState::firstFrame) simhook::SetSimRunning(true);
  // Reading and clearing in one step keeps a request that arrives while the aircraft are being
  // woken; it is served in the next pass.
  if (gWakePlayersPending.exchange(false)) WakePlayerAircraft();
  const uint32_t start = platform::GetTickCount();
  simhook::DisplayCycle();
  gDisplayCycleMs = static_cast<int32_t>(platform::GetTickCount() - start);
  FrameRateLogFrame();
  // A running average in which the newest frame weighs one eighth: an average of 40 with 20 ms of
  // display and 4 ms of sim gives (280 + 24) / 8 = 38.
  gAverageFrameMs = (7 * gAverageFrameMs.load() + gDisplayCycleMs.load() + gSimCycleMs.load()) / 8;
  WakeCampaignThread();
  // Gives up a third of the average frame, at most 50 ms: an average of 38 sleeps 12 ms, one of
  // 300 sleeps 50.
  SimThreadSleep(static_cast<uint32_t>(std::clamp(gAverageFrameMs.load() / 3, 0, kMaxFrameWait)));
  // Comes last, so one whole frame is drawn before the state is flying and SimLoopPass begins to
  // poll the input. If a leave was requested during the frame, this event is refused and the
  // request stands.
  if (state == SimLoopState::firstFrame) ApplySimLoopEvent(SimLoopEvent::flyingPass);
}

// The state's part of the pass; true when the next pass starts at once.
bool Dispatch(int state) {
  switch (state) {
    case SimLoopState::menus:
      WakeCampaignThread();
      SimThreadSleep(kMenusWait);
      return false;
    case SimLoopState::enterRequested:
      simhook::SetSimRunning(false);
      simhook::FlushSfx();
      // The state must move before the event is set: a thread woken by it may report entered,
      // which is accepted only in the entering state.
      ApplySimLoopEvent(SimLoopEvent::enterSignalled);
      EnterSimEvent().Set();
      return true;
    case SimLoopState::firstFrame:
    case SimLoopState::flying:
      FlyingPass(state);
      return false;
    case SimLoopState::leaveRequested:
      // Again the state moves first, since the left event is accepted only in the leaving state.
      ApplySimLoopEvent(SimLoopEvent::leaveSignalled);
      LeaveSimEvent().Set();
      return true;
    // While entering or leaving, the loop idles here between passes until another thread moves the
    // state on.
    default:
      platform::Sleep(kIdleSleep);
      return false;
  }
}

// Runs in every state, the menus included. The clock steps before UpdateMainThread and SimStep, so
// both work with this pass's game time.
void SimLoopPass() {
  gSimLoopPasses.fetch_add(1);
  if (g_nAutoSIM != 0) AutoSimEntryCheck();
  if (gSimLoopState.load() == SimLoopState::flying) SimInputPoll();
  RebuildBubbleWhenDue();
  gSimGameClock.Step(platform::GetTickCount(), ClockSituation());
  SimDriver.UpdateMainThread();
  SimStep();
}

}  // namespace

// The table of allowed moves; it changes nothing itself and answers -1 for a move the state does
// not allow. A flight goes from menus through enterRequested, entering, firstFrame, flying,
// leaveRequested and leaving back to menus, and a failed entry falls from entering straight back
// to menus.
int SimLoopTransition(int state, SimLoopEvent event) {
  using namespace SimLoopState;
  switch (event) {
    case SimLoopEvent::loopStarted: return state == stopped ? menus : -1;
    case SimLoopEvent::enterRequested: return state == menus ? enterRequested : -1;
    case SimLoopEvent::enterSignalled: return state == enterRequested ? entering : -1;
    case SimLoopEvent::entered: return state == entering ? firstFrame : -1;
    case SimLoopEvent::entryFailed: return state == entering ? menus : -1;
    case SimLoopEvent::flyingPass: return state == firstFrame ? flying : -1;
    case SimLoopEvent::leaveRequested: return state == firstFrame || state == flying ? leaveRequested : -1;
    case SimLoopEvent::leaveSignalled: return state == leaveRequested ? leaving : -1;
    case SimLoopEvent::left: return state == leaving ? menus : -1;
    case SimLoopEvent::quitRequested: return state == menus ? quit : -1;
    case SimLoopEvent::loopEnded: return state == quit ? stopped : -1;
  }
  return -1;
}

namespace {

// Writers of the state take turns, so that the walk is reported in the order it was taken: a
// thread that moved the state reports the move before another can move it on.
std::mutex gStateWriteLock;

// Callers hold gStateWriteLock. The observer runs under it too, so it must not apply an event
// itself: the mutex is not recursive and the thread would block on its own lock.
void EnterState(int state) {
  gSimLoopState = state;
  if (gSimLoopStateObserver != nullptr) gSimLoopStateObserver(state);
}

}  // namespace

// Reads, decides and writes under one lock, so of two threads applying the same event only one can
// take the step. On false the state is unchanged.
bool ApplySimLoopEvent(SimLoopEvent event) {
  const std::lock_guard<std::mutex> hold(gStateWriteLock);
  const int next = SimLoopTransition(gSimLoopState.load(), event);
  if (next < 0) return false;
  EnterState(next);
  return true;
}

namespace {

int SimLoopControl() {
  ApplySimLoopEvent(SimLoopEvent::loopStarted);
  // Set before the first pass; otherwise the first clock step would measure from whatever time was
  // left there.
  gLastPassRealTimeMs = platform::GetTickCount();
  for (;;) {
    SimLoopPass();
    const bool again = Dispatch(gSimLoopState.load());
    // The state is read again because it may have changed during the sleep in Dispatch. After a
    // signalled enter or leave this test is skipped once and made at the end of the following
    // pass.
    if (!again && (gSimLoopState.load() == SimLoopState::quit || !SimThreadShouldRun())) break;
  }
  return 0;
}

int SimLoopThreadProc() {
  platform::SetCurrentThreadName("SimLoop Thread");
  // An exception that left a thread's function would end the program without a report, so it is
  // caught here and passed to the crash report.
  try {
    return SimLoopControl();
  } catch (const std::exception& error) {
    CrashReportFilter("SimLoop Thread", error.what());
  } catch (...) {
    CrashReportFilter("SimLoop Thread", "an unknown exception");
  }
}

void StartLoopThreadProc(platform::Event* quit, platform::Event* returned) {
  platform::SetCurrentThreadName("StartLoop Thread");
  try {
    SimStartLoop(*quit);
  } catch (const std::exception& error) {
    CrashReportFilter("StartLoop Thread", error.what());
  } catch (...) {
    CrashReportFilter("StartLoop Thread", "an unknown exception");
  }
  returned->Set();
}

void StartStartLoop() {
  StartLoopThread& startLoop = StartLoop();
  const std::lock_guard<std::mutex> hold(startLoop.lock);
  // A thread object still held means the loop was started already; a second call does nothing.
  if (startLoop.thread.Joinable()) return;
  // Both events are cleared before the thread exists: a quit left from the last stop would end it
  // at once.
  startLoop.quit.Reset();
  startLoop.returned.Reset();
  startLoop.thread = platform::Thread("StartLoop", [&startLoop] { StartLoopThreadProc(&startLoop.quit, &startLoop.returned); });
}

void StopStartLoop() {
  StartLoopThread& startLoop = StartLoop();
  const std::lock_guard<std::mutex> hold(startLoop.lock);
  if (!startLoop.thread.Joinable()) return;
  startLoop.quit.Set();
  if (startLoop.returned.Wait(kSimLoopJoinWaitMs)) {
    startLoop.thread.Join();
  } else {
    LogPrint(LogCat::general, LogLevel::warn, "StopSimLoopThreads: the StartLoop thread did not end within %u ms\n",
             kSimLoopJoinWaitMs);
    startLoop.thread.Detach();
  }
  // An empty thread is no longer joinable, which allows StartStartLoop to start a new one.
  startLoop.thread = platform::Thread();
}

}  // namespace

void StartSimLoopThreads() {
  if (!WaitForState([] { return gSimLoopState.load() == SimLoopState::stopped; }, kSimLoopStateWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "StartSimLoopThreads: the sim loop is still in state %d; not started\n",
             gSimLoopState.load());
    return;
  }
  // The driver, the events and the clock are made ready before the threads start, because the
  // first pass already uses them. A signal left from an earlier run would let a waiter through too
  // soon.
  SimDriver.Init();
  for (platform::Event* event : {&EnterSimEvent(), &LeaveSimEvent(), &SimExitDoneEvent(), &DisplayExitDoneEvent()}) {
    event->Reset();
  }
  gSimGameClock.Reset();
  StartSimThread(&SimLoopThreadProc);
  StartStartLoop();
  LogPrint(LogCat::general, LogLevel::notice, "StartSimLoopThreads: sim loop started\n");
}

void StopSimLoopThreads() {
  if (!WaitForState([] { return gSimLoopState.load() == SimLoopState::menus; }, kSimLoopStateWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn,
             "StopSimLoopThreads: the sim loop stayed in state %d, not the menus'; stopping it anyway\n",
             gSimLoopState.load());
  }
  {
    // Sets the state directly instead of applying quitRequested, which is refused outside the
    // menus, because the stop must go on even after the wait above timed out.
    const std::lock_guard<std::mutex> hold(gStateWriteLock);
    EnterState(SimLoopState::quit);
  }
  if (!StopSimThread(kSimLoopJoinWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "StopSimLoopThreads: the SimLoop thread did not end within %u ms\n",
             kSimLoopJoinWaitMs);
  }
  StopStartLoop();
  SimDriver.Exit();
  // Moves quit to stopped, the state StartSimLoopThreads waits for before it starts the loop
  // again.
  ApplySimLoopEvent(SimLoopEvent::loopEnded);
  LogPrint(LogCat::general, LogLevel::notice, "StopSimLoopThreads: sim loop stopped\n");
}

namespace {

// Whether a sim object (not a weapon) or a campaign objective of the sim driver's lists is awake.
bool AnyObjectAwake() {
  if (SimDriver.SimDobj != nullptr) {
    VuHashIterator walk(SimDriver.SimDobj);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* game = dynamic_cast<VortanEntity*>(entity);
      // This test must come before the static_cast below, which relies on it and checks nothing
      // itself.
      if (game == nullptr || !game->IsSimEntity()) continue;
      auto* object = static_cast<SimBaseClass*>(game);
      if (object->IsAwake() && !object->IsWeapon()) return true;
    }
  }
  if (SimDriver.SimDcampObj != nullptr) {
    VuHashIterator walk(SimDriver.SimDcampObj);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* game = dynamic_cast<VortanEntity*>(entity);
      if (game != nullptr && CampBaseComponentsAwake(game)) return true;
    }
  }
  return false;
}

}  // namespace

void RequestEnterSim() {
  if (gSimLoopState.load() == SimLoopState::stopped) {
    LogPrint(LogCat::general, LogLevel::warn, "RequestEnterSim: the sim loop does not run; the sim is not entered\n");
    return;
  }
  // The bubble code reads this flag through its simLeaving hook, so it is raised before the wait
  // for the objects to fall asleep.
  gSimReaggregating = true;
  const uint32_t start = platform::GetTickCount();
  // When the tries run out the entry goes on even if some object is still awake.
  for (int tries = 0; tries < kReaggregationTries && AnyObjectAwake(); ++tries) platform::Sleep(kReaggregationLook);
  MonoPrint("Took %d msec to reaggregate all objects\n", static_cast<int>(platform::GetTickCount() - start));
  if (gSimActive.load()) {
    SimDriver.ExitSim();
    gSimActive = false;
  }
  if (!WaitForState([] { return gSimLoopState.load() == SimLoopState::menus; }, kSimLoopStateWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "RequestEnterSim: the sim loop stayed in state %d; the sim is not entered\n",
             gSimLoopState.load());
    return;
  }
  // Only records the request. The SimLoop thread picks it up in a later pass and sets the enter
  // event, so the sim is not yet entered when this returns.
  ApplySimLoopEvent(SimLoopEvent::enterRequested);
}

void RequestLeaveSim() {
  const auto inFlight = [] {
    const int state = gSimLoopState.load();
    return state == SimLoopState::firstFrame || state == SimLoopState::flying;
  };
  // A leave asked for while the sim is still entering waits here for the first frame; applied at
  // once it would be refused.
  if (!WaitForState(inFlight, kSimLoopStateWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "RequestLeaveSim: the sim loop stayed in state %d; not left\n",
             gSimLoopState.load());
    return;
  }
  ApplySimLoopEvent(SimLoopEvent::leaveRequested);
}

void LeaveSimBeforeExit() {
  // The states in which no entry or exit is under way; the four others pass by themselves, so they
  // are waited out first.
  const auto settled = [] {
    const int state = gSimLoopState.load();
    return state == SimLoopState::stopped || state == SimLoopState::menus || state == SimLoopState::firstFrame ||
           state == SimLoopState::flying || state == SimLoopState::quit;
  };
  WaitForState(settled, kSimLoopStateWaitMs);
  const int state = gSimLoopState.load();
  // Covers the time-out as well: a state still between two settled ones is left alone.
  if (state != SimLoopState::firstFrame && state != SimLoopState::flying) return;
  LogPrint(LogCat::general, LogLevel::notice, "LeaveSimBeforeExit: ending the flight before the program closes\n");
  RequestLeaveSim();
  // The display's release sends to the main thread, whose message loop has ended.
  const auto left = [] {
    platform::DispatchSentMessages();
    return gSimLoopState.load() == SimLoopState::menus;
  };
  if (!WaitForState(left, kSimLoopStateWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "LeaveSimBeforeExit: the sim loop stayed in state %d\n",
             gSimLoopState.load());
  }
}

// A caller sets 1, polls SimLoopStopRequest until it reads 2 and later sets 0 to let the sim step
// again.
void SetSimLoopStopRequest(int request) {
  // Without a running sim loop there is nothing to hold: the request is answered at once.
  SimDriver.cycleHold = request == 1 && gSimLoopState.load() == SimLoopState::stopped ? 2 : request;
}
int SimLoopStopRequest() { return SimDriver.cycleHold.load(); }
void SetSimLibElapsedTime(uint32_t time) { gSimElapsedMs = time; }

/*
 * Runs the campaign thread: passes repeat until the thread is told to stop. A pass handles queued
 * messages and outgoing data, then either idles through a pause or moves campaign time toward game
 * time and does the campaign's work for that step. It ends by waking the sim thread and resting
 * for a time derived from a running average of pass lengths. The measurements are kept in gLoop,
 * and the small functions for clock, waits and report text take their input as arguments and touch
 * no shared state.
 */
#include "campaign/CampaignLoop.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "app/log/MonoPrint.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignCycle.h"
#include "campaign/CampaignThread.h"
#include "campaign/Countdown.h"
#include "campaign/GameModes.h"
#include "campaign/units/air/FlightDivert.h"
#include "platform/Time.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/joindata/DataSenders.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuEntity.h"

namespace {

constexpr int32_t kSlowDirtyData = 16;  // ms: a longer DoCampaignDirtyData pass is reported
constexpr int kDayLabelText = 127;      // the menus' day label of the debug save names

// The loop's bookkeeping; only the campaign thread touches it, except the report interval.
struct LoopState {
  int32_t messageTime = 0;  // of the current pass
  int32_t sendTime = 0;
  int32_t dirtyTime = 0;
  int32_t lastPass = 0;
  int32_t averagePass = 0;
  // Atomic like the sim and menu counters, so that TimingReport can treat the three alike through
  // one array of pointers.
  std::atomic<int32_t> busyTime{0};  // "CampT"
  std::atomic<int> reportInterval{0};
  uint32_t lastReport = 0;
  int32_t peaks[3] = {};
  bool autosaveBaseSet = false;
  CampaignTime autosaveBase = 0;
};
LoopState gLoop;

std::mutex gHooksLock;
CampaignScreenHooks gHooks;

// Returns a copy, so a screen hook runs without gHooksLock held.
CampaignScreenHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// Unsigned subtraction first, so the result stays right when the tick counter wraps.
int32_t Since(uint32_t start) { return static_cast<int32_t>(platform::GetTickCount() - start); }

template <class Step>
int32_t Timed(Step step) {
  const uint32_t start = platform::GetTickCount();
  step();
  return Since(start);
}

int32_t UpdateQueue() {
  return Timed([] {
    // The thread object may not exist; the update is then skipped and its time is close to 0.
    if (TheCampaign.ThreadObject) TheCampaign.ThreadObject->Update();
  });
}

// Called before the rest, so the average covers work only. In flight `busy` is false and
// RunningPass adds the time itself once the rest is over.
void NotePass(uint32_t start, bool busy) {
  gLoop.lastPass = Since(start);
  if (busy) gLoop.busyTime.fetch_add(gLoop.lastPass);
  gLoop.averagePass = AveragePassTime(gLoop.lastPass, gLoop.averagePass);
}

bool RestEndsAtOnce() { return !CampaignThreadShouldRun() || TheCampaign.HasFlags(CampFlag::pauseRequested); }

// The sim loop wakes this thread on every one of its passes. Its wake ends a rest only once the
// least rest has passed, so the two threads never wake each other in a busy round; a stop or a
// pause request ends it at once.
void Rest(uint32_t wait, uint32_t least) {
  const uint32_t start = platform::GetTickCount();
  for (;;) {
    const uint32_t rested = platform::GetTickCount() - start;
    // The time left is worked out anew after an early wake. With wait 100 and least 50, a wake
    // after 20 ms sleeps up to 80 ms more, while a wake after 60 ms ends the rest.
    if (rested >= wait) return;
    const bool woken = CampaignThreadSleep(wait - rested);
    if (!woken || RestEndsAtOnce() || platform::GetTickCount() - start >= least) return;
  }
}

// `least` is the shortest wait the pace allows, the one it gives after the longest passes.
void EndPass(uint32_t wait, uint32_t least, bool pace) {
  // The sim thread is woken even when the pass is not paced; `pace` decides only about the rest.
  WakeSimThread();
  if (pace) Rest(wait, least);
}

void TimingReport() {
  const int interval = gLoop.reportInterval.load();
  std::atomic<int32_t>* sums[3] = {&gLoop.busyTime, &Program().simBusyTime, &Program().uiBusyTime};
  // While reports are off the sums and peaks are kept at 0, so switching them on does not show
  // time piled up before.
  if (interval == 0) {
    for (int i = 0; i < 3; ++i) {
      gLoop.peaks[i] = 0;
      sums[i]->store(0);
    }
    return;
  }
  const uint32_t now = platform::GetTickCount();
  if (now - gLoop.lastReport <= static_cast<uint32_t>(interval) * 1000) return;
  gLoop.lastReport = now;
  int32_t values[3];
  for (int i = 0; i < 3; ++i) {
    // Reads and zeroes in one step; with a separate load and store, time added by another thread
    // in between would be lost.
    values[i] = sums[i]->exchange(0);
    gLoop.peaks[i] = std::max(gLoop.peaks[i], values[i]);
  }
  char text[160];
  FormatCampaignTimingReport(text, sizeof text, interval, values, gLoop.peaks);
  if (const CampaignScreenHooks hooks = Hooks(); hooks.addChatLine != nullptr) hooks.addChatLine(text);
}

void RefreshCompressionDisplay() {
  if (const CampaignScreenHooks hooks = Hooks(); hooks.updateTimeCompressionDisplay != nullptr) {
    hooks.updateTimeCompressionDisplay();
  }
}

void SaveForDebugging(const char* name) {
  // Raised before saving, so that successive saves of one campaign carry different numbers.
  TheCampaign.SaveSequence++;
  TheCampaign.SaveCampaign(GameType::campaign, name, 0);
}

// A save under the campaign's identifiers when this session made the game; otherwise under this
// session's, which are put back afterwards.
void DebugSave(const char* name) {
  if (LocalSessionMadeGame()) {
    if (gCommsMgr != nullptr) gCommsMgr->SavePilotRecord(TheCampaign.CreatorId, TheCampaign.CreationStamp, TheCampaign.SaveSequence);
    SaveForDebugging(name);
    return;
  }
  // Only creator and sequence are swapped, and the creation stamp stays. The sequence starts at 1
  // and SaveForDebugging raises it to 2 for the save; both old values return afterwards, so the
  // running campaign keeps its identity.
  const int32_t creator = TheCampaign.CreatorId, sequence = TheCampaign.SaveSequence;
  TheCampaign.CreatorId = static_cast<int32_t>(vuLocalSession.creator);
  TheCampaign.SaveSequence = 1;
  if (gCommsMgr != nullptr) gCommsMgr->SavePilotRecord(TheCampaign.CreatorId, TheCampaign.CreationStamp, TheCampaign.SaveSequence);
  SaveForDebugging(name);
  TheCampaign.CreatorId = creator;
  TheCampaign.SaveSequence = sequence;
}

void DebugAutoSave() {
  const CampaignTime now = GetCampaignTime();
  // The first call fixes the starting point before any other check, so the first save comes a full
  // interval after it and not immediately.
  if (!gLoop.autosaveBaseSet) {
    gLoop.autosaveBase = now;
    gLoop.autosaveBaseSet = true;
  }
  if (TheCampaign.HasFlags(CampFlag::tacticalEngagement) || g_nAutoDebugSaveInterval <= 0) return;
  const CampaignScreenHooks hooks = Hooks();
  const char* dayLabel = hooks.menuString != nullptr ? hooks.menuString(kDayLabelText) : nullptr;
  if (dayLabel == nullptr) return;
  // The sum is made in 64 bits. In 32 bits a base of 4,294,000,000 plus 1,000,000 ms would wrap to
  // 32,704 and a save would follow at once.
  if (now <= static_cast<uint64_t>(gLoop.autosaveBase) + static_cast<uint64_t>(g_nAutoDebugSaveInterval) * 1000) return;
  gLoop.autosaveBase = now;
  char name[256];
  // Days count from 1: a campaign time of one day, 5 hours, 7 minutes and 9 seconds ends the name
  // with "2 05 07 09".
  std::snprintf(name, sizeof name, "%s-%s %1ld %02d %02d %02d", "DBG", dayLabel, static_cast<long>(now / kCampaignDay + 1),
                static_cast<int>(now / kCampaignHour % 24), static_cast<int>(now / kCampaignMinute % 60),
                static_cast<int>(now / kCampaignSecond % 60));
  DebugSave(name);
}

// The work of a pass that advanced campaign time in a loaded game.
void AdvancedPass(bool firstPass) {
  // Only the master runs the planning cycle and updates real units; other machines at most rebuild
  // the air lists, if configured.
  const bool master = IsCampaignMaster();
  if (LocalGameType() == GameType::instantAction) CheckIAWaves();
  if (!TheCampaign.HasFlags(CampFlag::noCampaignModel) && master) {
    TheCampaign.HasFlags(CampFlag::tacticalEngagement) ? TECycle(firstPass) : CampaignCycle(firstPass);
    DebugAutoSave();
  } else if (g_nManualATMMPFix != 0 && !master) {
    BuildTeamAirLists();
  }
  // The queue is handled a second time in the pass, after the cycle, and its time is added to that
  // of the first.
  gLoop.messageTime += UpdateQueue();
  if (master) UpdateRealUnits();
}

void PausedPass(uint32_t start, bool pace) {
  // Messages are still handled during a pause; only the clock and the campaign's work stand still.
  gLoop.messageTime += UpdateQueue();
  NotePass(start, true);
  EndPass(PausedPassWait(gLoop.averagePass), PausedPassWait(100), pace);
}

void RunningPass(uint32_t start, bool pace) {
  CountdownStep();
  const CampaignClockStep step = StepCampaignClock(vuxGameTime.load(), GetCampaignTime(), gTimeCompression.load(),
                                                   gRequestedTimeCompression.load(), g_nMaxTimeDelta);
  if (step.compressionChanged) {
    SetCampaignTimeCompression(step.compression);
    RefreshCompressionDisplay();
  }
  // Time is moved before the work below, so the cycle already sees the new campaign time.
  TheCampaign.SetCurrentTime(GetCampaignTime() + step.delta);
  bool boosted = false;
  if (step.delta > 0 && TheCampaign.HasFlags(CampFlag::loaded)) {
    // Taken only when time advanced in a loaded game; otherwise the request stays pending for a
    // later pass. It also tells the cycle that this is a first pass.
    boosted = TakeCampaignBoostRequest();
    AdvancedPass(boosted);
  }
  if (boosted) RestoreCampaignThreadPriority();
  // A divert the player has not answered is offered again once its deadline passes.
  if (TheCampaign.HasFlags(CampFlag::loaded)) CheckPendingDivert(0);
  if (Program().menusRunning.load()) {
    NotePass(start, true);
    const int compression = gTimeCompression.load();
    // An average of 100 ms gives the shortest menu wait, which serves as the least rest: 50 ms at
    // compression 1.
    EndPass(MenuPassWait(gLoop.averagePass, compression), MenuPassWait(100, compression), pace);
    TimingReport();
  } else {
    NotePass(start, false);
    EndPass(FlightPassWait(gLoop.averagePass), FlightPassWait(1000), pace);
    gLoop.busyTime.fetch_add(gLoop.lastPass);
  }
}

}  // namespace

CampaignClockStep StepCampaignClock(uint32_t gameTime, uint32_t campaignTime, int current, int requested,
                                    int maxDeltaSeconds) {
  CampaignClockStep step;
  step.compression = current;
  // Read as signed, so a campaign clock that is ahead of the game gives a negative value and a
  // step of 0 instead of a huge one.
  const int32_t ahead = static_cast<int32_t>(gameTime - campaignTime);
  step.delta = ahead > 0 ? static_cast<uint32_t>(ahead) : 0;
  const uint32_t maxDelta = static_cast<uint32_t>(std::max(maxDeltaSeconds, 0)) * 1000;
  // A campaign that falls behind takes a limited step and slows down. With a limit of 2 s and a
  // gap of 5000 ms it advances 2000 ms and compression 8 drops to 4; at compression 1 the halving
  // gives 0, a stop.
  if (step.delta > maxDelta) {
    step.delta = maxDelta;
    if (current > 0) step.compression = current / 2;
  } else if (requested != 0 && requested != current) {
    // Approaches the request by one doubling or halving per call: from 0 to 4 it goes 1, 2, 4.
    // Only a request of 0 is met at once, below.
    step.compression = current == 0 ? 1 : current > requested ? current / 2 : current * 2;
  } else if (requested == 0 && current != 0) {
    step.compression = 0;
  }
  step.compressionChanged = step.compression != current;
  return step;
}

// The newest pass weighs one eighth: passes of 80 ms from an average of 0 give 10, then 18.
// Division rounds down, so the average settles slightly below a steady value.
int AveragePassTime(int last, int average) { return (last + 7 * average) / 8; }

// Longer passes shorten the rest down to 50 ms: an average of 30 gives 70, and 50 or more gives
// 50.
uint32_t PausedPassWait(int average) { return static_cast<uint32_t>(std::max(50, 100 - average)); }

uint32_t MenuPassWait(int average, int compression) {
  // Higher compression shortens the wait, and 0 is treated as 1 to avoid dividing by zero. At
  // compression 4 the base is 25 ms: an average of 10 leaves 15, and the floor is 12.
  const int v = 100 / std::max(1, compression);
  return static_cast<uint32_t>(std::max(v - average, v / 2));
}

// Here longer passes also shorten the rest: 1000 ms up to an average of 10, 500 ms at 20, and 300
// ms from 34 on.
uint32_t FlightPassWait(int average) { return static_cast<uint32_t>(std::max(300, 10000 / std::max(average, 10))); }

// Negative values become 0, which turns the report off.
void SetCampaignTimingReportInterval(int seconds) { gLoop.reportInterval.store(std::max(seconds, 0)); }

const char* FormatCampaignTimingReport(char* text, size_t size, int seconds, const int32_t sums[3],
                                       const int32_t peaks[3]) {
  // At least one second, so the percentages never divide by zero. With 5 seconds and a sum of 250
  // ms the share is 250 * 100 / 5000, or 5%.
  const int32_t span = std::max(seconds, 1) * 1000;
  std::snprintf(text, size, "CampT=%2d(%2d%%)/%-4d SimT=%2d(%2d%%)/%-4d UiT=%2d(%2d%%)/%-4d", sums[0],
                sums[0] * 100 / span, peaks[0], sums[1], sums[1] * 100 / span, peaks[1], sums[2], sums[2] * 100 / span,
                peaks[2]);
  return text;
}

void SetCampaignScreenHooks(const CampaignScreenHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
CampaignScreenHooks CurrentCampaignScreenHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

void CampaignThreadPass(bool pace) {
  const uint32_t start = platform::GetTickCount();
  gLoop.messageTime = UpdateQueue();
  // Comes after the queue has been handled, so a pause is acknowledged with the messages of this
  // pass already processed.
  AcknowledgePauseRequest();
  gLoop.sendTime = Timed(&SendRequestedData);
  RefreshGameSessions();
  gLoop.dirtyTime = Timed(&DoCampaignDirtyData);
  if (gLoop.dirtyTime > kSlowDirtyData) MonoPrint("DoCampaignDirtyData=%d ms\n", gLoop.dirtyTime);
  // Either flag is enough to hold the campaign.
  if (TheCampaign.HasFlags(CampFlag::paused | CampFlag::teHold)) {
    PausedPass(start, pace);
  } else {
    RunningPass(start, pace);
  }
  // Copied out after the rest, yet lastPass was measured before it, so the published figure does
  // not contain the sleep.
  TheCampaign.LastPassMs = gLoop.lastPass;
  TheCampaign.AveragePassMs = gLoop.averagePass;
  TheCampaign.LastSendRequestedMs = gLoop.sendTime;
  TheCampaign.LastDirtyDataMs = gLoop.dirtyTime;
}

int CampaignThreadLoop() {
  // Marks the whole life of the loop. The stop request is looked at between passes, and Rest cuts
  // its wait short for it, so the flag is cleared soon after a stop.
  TheCampaign.SetFlags(CampFlag::threadRunning);
  while (CampaignThreadShouldRun()) CampaignThreadPass();
  TheCampaign.ClearFlags(CampFlag::threadRunning);
  return 0;
}

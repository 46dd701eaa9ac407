/*
 * Starts, pauses and ends the campaign thread and runs unit and session updates under its lock. A
 * pause is a handshake over two flags: SuspendCampaign raises pauseRequested and waits, and the
 * campaign thread swaps it for paused in AcknowledgePauseRequest and signals gPauseAcknowledged.
 * When no thread can answer, the asking thread makes the swap itself. InitCampaignSystem creates
 * the locks and the queue before the thread, and ExitCampaignSystem frees them after stopping it.
 */
#include "campaign/CampaignThread.h"

#include <atomic>
#include <exception>
#include <memory>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/crash/CrashReport.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignLoop.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampArchive.h"
#include "campaign/files/CampaignText.h"
#include "campaign/units/base/UnitUpdate.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/game/DirtyDataSenders.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint32_t kCampaignFamily = 2;
constexpr int kQueueEntries = 8000;
constexpr uint32_t kSuspendPoll = 100;  // ms between looks at the pause handshake

// From the start of the thread until its procedure has returned.
std::atomic<bool> gThreadAlive{false};
// Holds 0 or 1, so several boosts before the next take count as one.
std::atomic<int> gBoostRequest{0};
platform::Event gPauseAcknowledged;

platform::ThreadId CampaignThreadId() { return gCampaignThreadRecord.id.load(); }

bool HoldsCampaignLock() {
  return campCritical != nullptr && campCritical->owner.load() == platform::CurrentThreadId() &&
         campCritical->count.load() > 0;
}

// No campaign thread runs that could acknowledge: the pausing thread takes the pause itself.
bool ThreadCanAcknowledge() { return gThreadAlive.load() && CampaignThreadShouldRun(); }

// The procedure as the thread runs it: a pause asked for after the loop has ended is taken by the
// asking thread.
int RunCampaignThread() {
  const int result = CampaignThreadProc();
  // Cleared before the event is set, so a waiter woken by it finds ThreadCanAcknowledge false and
  // takes the pause itself.
  gThreadAlive.store(false);
  gPauseAcknowledged.Set();
  return result;
}

}  // namespace

void BoostCampaignThread() {
  gBoostRequest.store(1);
  RestoreCampaignThreadPriority();
}

bool TakeCampaignBoostRequest() {
  int expected = 1;
  return gBoostRequest.compare_exchange_strong(expected, 0);
}

bool CampaignThreadAlive() { return gThreadAlive.load(); }

bool AcknowledgePauseRequest() {
  // Swaps the flags only while a request stands, so a pass without one changes nothing. The event
  // follows the swap, so the woken thread already sees paused.
  if (!TheCampaign.ReplaceFlags(CampFlag::pauseRequested, CampFlag::pauseRequested, CampFlag::paused)) return false;
  gPauseAcknowledged.Set();
  return true;
}

int CampaignClass::StartCampaignThread() {
  // Set before the thread starts, so a SuspendCampaign right after the start, as in
  // InitCampaignSystem, waits for the thread instead of taking the pause itself.
  if (!CampaignThreadShouldRun()) gThreadAlive.store(true);
  ::StartCampaignThread(&RunCampaignThread);
  return 0;
}

bool CampaignClass::SuspendCampaign() {
  if (HasFlags(CampFlag::paused)) return true;
  // The campaign thread itself (its debug save) runs no pass meanwhile.
  if (platform::CurrentThreadId() == CampaignThreadId()) return true;
  // Waiting here with the lock held could deadlock, since the campaign thread may need it to reach
  // its pause. Callers must treat false as not paused.
  if (HoldsCampaignLock()) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "SuspendCampaign refused: thread %u holds campCritical, which the campaign thread may need before it can "
             "pause\n",
             platform::CurrentThreadId());
    return false;
  }
  // The thread may be at low priority and has to run to answer; the priority is lowered again once
  // the pause stands.
  RestoreCampaignThreadPriority();
  SetFlags(CampFlag::pauseRequested);
  // A sleeping thread would see the request only after its sleep.
  WakeCampaignThread();
  // Ends on paused, or when the request has been withdrawn without a pause.
  while (!HasFlags(CampFlag::paused) && HasFlags(CampFlag::pauseRequested)) {
    if (!ThreadCanAcknowledge()) {
      // Conditional on the request, so an acknowledgement that arrives between the two checks is
      // not disturbed.
      ReplaceFlags(CampFlag::pauseRequested, CampFlag::pauseRequested, CampFlag::paused);
      break;
    }
    // The bounded wait makes the loop look at least about every 100 ms whether the thread can
    // still answer, even if no signal comes.
    gPauseAcknowledged.Wait(kSuspendPoll);
  }
  LowerCampaignThreadPriority();
  return true;
}

void CampaignClass::ResumeCampaign() {
  if (ReplaceFlags(CampFlag::paused, CampFlag::paused, 0) && g_bCampaignThreadFix) RestoreCampaignThreadPriority();
}

void RequestCampaignAutoSave() {
  platform::PostMessage(GameWindowHandle(), GameFlow::kSaveGame, 0, GameType::campaign);
}

int CampaignThreadProc() {
  try {
    return CampaignThreadLoop();
  } catch (const std::exception& error) {
    CrashReportFilter("Campaign Thread", error.what());
  } catch (...) {
    CrashReportFilter("Campaign Thread", "an unknown exception");
  }
  // Reached only after an exception; a normal end returns the loop's own result above.
  TheCampaign.ClearFlags(CampFlag::threadRunning);
  return -1;
}

void MakeCampaignMessageQueue() {
  VortanMessageFilter filter(kCampaignFamily, VortanMessageFilter::kAlwaysTypes);
  TheCampaign.ThreadObject = std::make_unique<VuThread>(&filter, kQueueEntries);
}

void InitCampaignSystem(int mode) {
  RegisterCampArchive();
  CreateThreadEvents();
  TheCampaign.Flags.store(0);
  TheCampaign.Ended.store(1);
  TheCampaign.Reset();
  TheCampaign.Mode = static_cast<int16_t>(mode);
  campCritical = CreateNamedCriticalSection("campCritical");
  FLOTCritical = CreateNamedCriticalSection("FLOTCritical");
  MakeCampaignMessageQueue();
  SetTimeCompression(0);
  TheCampaign.StartCampaignThread();
  // Waits until the new thread is paused, so the base lists are built while no campaign pass runs.
  TheCampaign.SuspendCampaign();
  InitBaseLists();
}

void ExitCampaignSystem() {
  if (TheCampaign.HasFlags(CampFlag::loaded)) EndCampaign();
  FreeStringTable();
  // The thread is released from its pause before it is told to stop.
  if (TheCampaign.HasFlags(CampFlag::paused)) TheCampaign.ResumeCampaign();
  StopCampaignThread();
  if (TheCampaign.ThreadObject) {
    // One last drain handles messages still queued before the queue is destroyed, while both locks
    // still exist.
    TheCampaign.ThreadObject->Update();
    TheCampaign.ThreadObject.reset();
  }
  DisposeBaseLists();
  DestroyNamedCriticalSection(campCritical);
  DestroyNamedCriticalSection(FLOTCritical);
  campCritical = FLOTCritical = nullptr;
}

void RefreshGameSessions() {
  const NamedLockGuard campaign(campCritical);
  const VuScopedLock library;
  if (vuLocalSessionEntity == nullptr || vuLocalSessionEntity->Game() == nullptr) return;
  VuSessionsIterator sessions;
  for (VuEntity* session = sessions.GetFirst(); session != nullptr; session = sessions.GetNext()) {
    RefreshSessionReferences(static_cast<VuSessionEntity*>(session));
  }
}

void UpdateRealUnits() {
  const NamedLockGuard campaign(campCritical);
  ForEachRealUnit(&UpdateUnitStep);
}

void UpdateParentUnits() {
  const NamedLockGuard campaign(campCritical);
  ForEachParentUnit([](CampBaseClass* unit) {
    if (IsParentUnit(unit)) UpdateUnitStep(unit);
  });
}

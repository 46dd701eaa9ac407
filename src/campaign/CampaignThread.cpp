#include "campaign/CampaignThread.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

#include "app/ConfigVars.h"
#include "app/CrashReport.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/LogFile.h"
#include "app/NamedCriticalSection.h"
#include "campaign/CampArchive.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignLists.h"
#include "campaign/CampaignLoop.h"
#include "campaign/CampaignText.h"
#include "campaign/UnitUpdate.h"
#include "platform/Event.h"
#include "platform/GameWindow.h"
#include "platform/Thread.h"
#include "platform/Time.h"
#include "vortlib/DirtyDataSenders.h"
#include "vortlib/GameClock.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/VortanMessageFilter.h"
#include "vu/VuIterator.h"
#include "vu/VuLock.h"
#include "vu/VuMainThread.h"
#include "vu/VuSessionEntity.h"

NamedCriticalSection* campCritical = nullptr;
NamedCriticalSection* FLOTCritical = nullptr;

namespace {

constexpr uint32_t kRunFlag = 0x1;
constexpr uint32_t kCampaignFamily = 2;
constexpr int kQueueEntries = 8000;
constexpr uint32_t kSuspendPoll = 100;  // ms between looks at the pause handshake

std::atomic<uint32_t> gControl{0};
std::mutex gThreadLock;

// A program that ends without ExitCampaignSystem still lets the thread run out of its loop (within
// one pass and its sleep) before joining it.
struct CampaignThreadHolder {
  platform::Thread thread;
  ~CampaignThreadHolder() { gControl.fetch_and(~kRunFlag); }
};
CampaignThreadHolder gHolder;
platform::Thread& gThread = gHolder.thread;
// From the start of the thread until its procedure has returned.
std::atomic<bool> gThreadAlive{false};
std::atomic<int> gBoostRequest{0};
platform::Event gPauseAcknowledged;

platform::ThreadId CampaignThreadId() { return gCampaignThreadRecord.id.load(); }

void SetCampaignPriority(int priority) {
  if (const platform::ThreadId id = CampaignThreadId(); id != 0) platform::SetThreadPriority(id, priority);
}

void Sleep(ProgramThreadRecord& record, uint32_t milliseconds) {
  if (!record.event) {
    platform::Sleep(milliseconds);
    return;
  }
  record.event->Reset();
  record.event->Wait(milliseconds);
}

void Wake(ProgramThreadRecord& record) {
  if (record.event) record.event->Set();
}

bool HoldsCampaignLock() {
  return campCritical != nullptr && campCritical->owner.load() == platform::CurrentThreadId() &&
         campCritical->count.load() > 0;
}

// No campaign thread runs that could acknowledge: the pausing thread takes the pause itself.
bool ThreadCanAcknowledge() { return gThreadAlive.load() && CampaignThreadShouldRun(); }

}  // namespace

void StartCampaignThread(CampaignThreadEntry entry) {
  const std::lock_guard<std::mutex> hold(gThreadLock);
  if (gThread.Joinable()) return;
  gControl.fetch_or(kRunFlag);
  gThreadAlive.store(true);
  gThread = platform::Thread("Campaign Thread", [entry] {
    gCampaignThreadRecord.id.store(platform::CurrentThreadId());
    entry();
    gThreadAlive.store(false);
    gPauseAcknowledged.Set();
  });
  gCampaignThreadRecord.id.store(gThread.Id());
  platform::SetThreadPriority(gThread.Id(), platform::kThreadPriorityNormal);
}

void StopCampaignThread() {
  const std::lock_guard<std::mutex> hold(gThreadLock);
  gControl.fetch_and(~kRunFlag);
  WakeCampaignThread();
  if (gThread.Joinable()) gThread.Join();
  gThread = platform::Thread();
  gCampaignThreadRecord.id.store(0);
}

bool CampaignThreadShouldRun() { return (gControl.load() & kRunFlag) != 0; }

void LowerCampaignThreadPriority() { SetCampaignPriority(platform::kThreadPriorityIdle); }
void RestoreCampaignThreadPriority() { SetCampaignPriority(platform::kThreadPriorityNormal); }

void CampaignThreadSleep(uint32_t milliseconds) { Sleep(gCampaignThreadRecord, milliseconds); }
void WakeCampaignThread() { Wake(gCampaignThreadRecord); }
void SimThreadSleep(uint32_t milliseconds) { Sleep(gSimThreadRecord, milliseconds); }
void WakeSimThread() { Wake(gSimThreadRecord); }

void BoostCampaignThread() {
  gBoostRequest.store(1);
  RestoreCampaignThreadPriority();
}

bool TakeCampaignBoostRequest() {
  int expected = 1;
  return gBoostRequest.compare_exchange_strong(expected, 0);
}

bool AcknowledgePauseRequest() {
  if (!TheCampaign.ReplaceFlags(CampFlag::pauseRequested, CampFlag::pauseRequested, CampFlag::paused)) return false;
  gPauseAcknowledged.Set();
  return true;
}

int CampaignClass::StartCampaignThread() {
  ::StartCampaignThread(&CampaignThreadProc);
  return 0;
}

bool CampaignClass::SuspendCampaign() {
  if (HasFlags(CampFlag::paused)) return true;
  // The campaign thread itself (its debug save) runs no pass meanwhile.
  if (platform::CurrentThreadId() == CampaignThreadId()) return true;
  if (HoldsCampaignLock()) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "SuspendCampaign refused: thread %u holds campCritical, which the campaign thread may need before it can "
             "pause\n",
             platform::CurrentThreadId());
    return false;
  }
  RestoreCampaignThreadPriority();
  SetFlags(CampFlag::pauseRequested);
  // A sleeping thread would see the request only after its sleep.
  WakeCampaignThread();
  while (!HasFlags(CampFlag::paused) && HasFlags(CampFlag::pauseRequested)) {
    if (!ThreadCanAcknowledge()) {
      ReplaceFlags(CampFlag::pauseRequested, CampFlag::pauseRequested, CampFlag::paused);
      break;
    }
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
  TheCampaign.ClearFlags(CampFlag::threadRunning);
  return -1;
}

void InitCampaignSystem(int mode) {
  RegisterCampArchive();
  for (ProgramThreadRecord* record : {&gCampaignThreadRecord, &gSimThreadRecord}) {
    if (!record->event) record->event = std::make_unique<platform::Event>();
  }
  VortanMessageFilter filter(kCampaignFamily, VortanMessageFilter::kAlwaysTypes);
  TheCampaign.Flags.store(0);
  TheCampaign.Ended.store(1);
  TheCampaign.Reset();
  TheCampaign.Mode = static_cast<int16_t>(mode);
  campCritical = CreateNamedCriticalSection("campCritical");
  FLOTCritical = CreateNamedCriticalSection("FLOTCritical");
  SetDirtyDataCampaignLock(&campCritical);
  TheCampaign.ThreadObject = std::make_unique<VuThread>(&filter, kQueueEntries);
  SetTimeCompression(0);
  TheCampaign.StartCampaignThread();
  TheCampaign.SuspendCampaign();
  InitBaseLists();
}

void ExitCampaignSystem() {
  if (TheCampaign.HasFlags(CampFlag::loaded)) EndCampaign();
  FreeStringTable();
  if (TheCampaign.HasFlags(CampFlag::paused)) TheCampaign.ResumeCampaign();
  StopCampaignThread();
  if (TheCampaign.ThreadObject) {
    TheCampaign.ThreadObject->Update();
    TheCampaign.ThreadObject.reset();
  }
  DisposeBaseLists();
  DestroyNamedCriticalSection(campCritical);
  DestroyNamedCriticalSection(FLOTCritical);
  campCritical = FLOTCritical = nullptr;
}

bool IsCampaignMaster() { return LocalGameIsLocal(); }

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

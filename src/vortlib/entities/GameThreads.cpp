#include "vortlib/entities/GameThreads.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "app/NamedCriticalSection.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/Time.h"

NamedCriticalSection* campCritical = nullptr;

namespace {

constexpr uint32_t kRunFlag = 0x1;

// One of the two threads: its control word, the thread and the record others find it by.
struct GameThread {
  GameThread(const char* threadName, ProgramThreadRecord& programRecord) : name(threadName), record(programRecord) {}
  // A program that ends without stopping the thread still lets it run out of its loop (within one
  // pass and its sleep) before the thread object joins it.
  ~GameThread() { control.fetch_and(~kRunFlag); }

  const char* name;
  ProgramThreadRecord& record;
  std::atomic<uint32_t> control{0};
  std::mutex lock;  // start and stop
  platform::Thread thread;
  platform::Event returned{true, true};  // set once the procedure has returned
};

GameThread& Campaign() {
  static GameThread campaign("Campaign Thread", gCampaignThreadRecord);
  return campaign;
}

GameThread& Sim() {
  static GameThread sim("SimLoop", gSimThreadRecord);
  return sim;
}

void Start(GameThread& game, GameThreadEntry entry, bool normalPriority) {
  const std::lock_guard<std::mutex> hold(game.lock);
  if (game.thread.Joinable() || entry == nullptr) return;
  game.control.fetch_or(kRunFlag);
  game.returned.Reset();
  ProgramThreadRecord& record = game.record;
  platform::Event& returned = game.returned;
  game.thread = platform::Thread(game.name, [entry, &record, &returned] {
    record.id.store(platform::CurrentThreadId());
    entry();
    returned.Set();
  });
  record.id.store(game.thread.Id());
  if (normalPriority) platform::SetThreadPriority(game.thread.Id(), platform::kThreadPriorityNormal);
}

void Wake(ProgramThreadRecord& record) {
  if (record.event) record.event->Set();
}

// The event is auto-reset and never cleared before the wait: a wake sent while the thread was
// working is kept, and ends this sleep at once.
bool Sleep(ProgramThreadRecord& record, uint32_t milliseconds) {
  if (!record.event) {
    platform::Sleep(milliseconds);
    return false;
  }
  return record.event->Wait(milliseconds);
}

bool Stop(GameThread& game, uint32_t timeoutMs = platform::kInfinite) {
  const std::lock_guard<std::mutex> hold(game.lock);
  game.control.fetch_and(~kRunFlag);
  // A sleeping thread sees the cleared flag at once.
  Wake(game.record);
  bool joined = true;
  if (game.thread.Joinable()) {
    joined = game.returned.Wait(timeoutMs);
    if (joined) {
      game.thread.Join();
    } else {
      game.thread.Detach();
    }
  }
  game.thread = platform::Thread();
  game.record.id.store(0);
  return joined;
}

bool Running(const GameThread& game) { return (game.control.load() & kRunFlag) != 0; }

void SetCampaignPriority(int priority) {
  if (const platform::ThreadId id = gCampaignThreadRecord.id.load(); id != 0) platform::SetThreadPriority(id, priority);
}

}  // namespace

void StartCampaignThread(GameThreadEntry entry) { Start(Campaign(), entry, true); }
void StopCampaignThread() { Stop(Campaign()); }
bool CampaignThreadShouldRun() { return Running(Campaign()); }
void LowerCampaignThreadPriority() { SetCampaignPriority(platform::kThreadPriorityIdle); }
void RestoreCampaignThreadPriority() { SetCampaignPriority(platform::kThreadPriorityNormal); }
bool CampaignThreadSleep(uint32_t milliseconds) { return Sleep(gCampaignThreadRecord, milliseconds); }
void WakeCampaignThread() { Wake(gCampaignThreadRecord); }

void StartSimThread(GameThreadEntry entry) { Start(Sim(), entry, false); }
void StopSimThread() { Stop(Sim()); }
bool StopSimThread(uint32_t timeoutMs) { return Stop(Sim(), timeoutMs); }
bool SimThreadShouldRun() { return Running(Sim()); }
bool SimThreadSleep(uint32_t milliseconds) { return Sleep(gSimThreadRecord, milliseconds); }
void WakeSimThread() { Wake(gSimThreadRecord); }

void CreateThreadEvents() {
  for (ProgramThreadRecord* record : {&gCampaignThreadRecord, &gSimThreadRecord}) {
    if (!record->event) record->event = std::make_unique<platform::Event>();
  }
}

void CloseThreadEvents() {
  for (ProgramThreadRecord* record : {&gCampaignThreadRecord, &gSimThreadRecord}) record->event.reset();
}

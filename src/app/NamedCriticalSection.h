#pragma once
// The program's locks between threads: recursive critical sections that remember their name,
// owner thread and recursion depth, so that debugging output can say who holds what. Only the
// outermost entry of a thread takes the mutex; entering again while holding it is a few loads and
// stores.
//
// The campaign thread normally runs at idle priority. A thread that blocks on a lock the campaign
// thread holds would wait until the idle thread gets the processor again, so entering such a lock
// raises the campaign thread to normal priority until the waiter has the lock (while the
// configuration variable g_bCampaignThreadFix is set).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Event.h"
#include "platform/Thread.h"

struct NamedCriticalSection {
  static constexpr uint32_t kOwnerNone = 0xffffffffu;      // -1: never entered
  static constexpr uint32_t kOwnerReleased = 0xfffffffeu;  // -2: left by its last owner

  std::recursive_mutex lock;
  // Written only by the thread inside; other threads read them as a hint. The mutex is locked once
  // by the outermost entry; count is the depth of the holder's entries.
  std::atomic<uint32_t> owner{kOwnerNone};
  std::atomic<int32_t> count{0};
  std::string name;
};

// Null when memory runs out.
NamedCriticalSection* CreateNamedCriticalSection(const char* name);
// Null is accepted and does nothing.
void DestroyNamedCriticalSection(NamedCriticalSection* section);
void EnterNamedCriticalSectionFirst(NamedCriticalSection* section, platform::ThreadId self);
void LeaveNamedCriticalSectionLast(NamedCriticalSection* section);

// Entered again by its holder (only the holder ever reads its own id there): one level deeper, the
// mutex untouched.
inline void EnterNamedCriticalSection(NamedCriticalSection* section) {
  if (section == nullptr) return;
  const platform::ThreadId self = platform::CurrentThreadId();
  if (section->owner.load(std::memory_order_relaxed) == self) {
    section->count.store(section->count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return;
  }
  EnterNamedCriticalSectionFirst(section, self);
}

inline void LeaveNamedCriticalSection(NamedCriticalSection* section) {
  if (section == nullptr) return;
  const int32_t depth = section->count.load(std::memory_order_relaxed) - 1;
  if (depth > 0) {
    section->count.store(depth, std::memory_order_relaxed);
    return;
  }
  LeaveNamedCriticalSectionLast(section);
}

// A thread of the program that others need to reach: its id, filled in when the thread starts.
struct ProgramThreadRecord {
  std::atomic<platform::ThreadId> id{0};
  // The thread's wake-up event (auto-reset), created by start-up and closed at shut-down.
  std::unique_ptr<platform::Event> event;
};

// The campaign thread and the sim loop thread, cleared by start-up and filled by the threads.
extern ProgramThreadRecord gCampaignThreadRecord;
extern ProgramThreadRecord gSimThreadRecord;

// Holds a named lock for a scope.
class NamedLockGuard {
 public:
  explicit NamedLockGuard(NamedCriticalSection* section) : section_(section) { EnterNamedCriticalSection(section_); }
  ~NamedLockGuard() { LeaveNamedCriticalSection(section_); }
  NamedLockGuard(const NamedLockGuard&) = delete;
  NamedLockGuard& operator=(const NamedLockGuard&) = delete;

 private:
  NamedCriticalSection* section_;
};

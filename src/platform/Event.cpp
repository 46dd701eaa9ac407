#include "platform/Event.h"

#include <chrono>

namespace platform {
namespace {

// Waiters on several events sleep here; every Set wakes them after it has set its flag, under
// this mutex, so a waiter that tested the flags while holding it cannot miss the wake.
struct AnyEventWaiters {
  std::mutex mutex;
  std::condition_variable changed;
};

AnyEventWaiters& Waiters() {
  static AnyEventWaiters* const waiters = new AnyEventWaiters();
  return *waiters;
}

}  // namespace

// The wake is sent under the event's own lock: a waiter released by it may destroy the event as
// soon as it returns, and nothing of the event is touched once the lock is let go.
void Event::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
    if (manualReset_) {
      changed_.notify_all();
    } else {
      changed_.notify_one();
    }
  }
  AnyEventWaiters& waiters = Waiters();
  std::lock_guard lock(waiters.mutex);
  waiters.changed.notify_all();
}

bool Event::TryTake() {
  std::lock_guard lock(mutex_);
  const bool wasSet = set_;
  if (!manualReset_) set_ = false;
  return wasSet;
}

int WaitForAnyEvent(Event* const* events, int count, uint32_t timeoutMs) {
  AnyEventWaiters& waiters = Waiters();
  std::unique_lock lock(waiters.mutex);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    for (int i = 0; i < count; ++i) {
      if (events[i] != nullptr && events[i]->TryTake()) return i;
    }
    if (timeoutMs == kInfinite) {
      waiters.changed.wait(lock);
    } else if (waiters.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
      for (int i = 0; i < count; ++i) {
        if (events[i] != nullptr && events[i]->TryTake()) return i;
      }
      return -1;
    }
  }
}

void Event::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Event::Wait(uint32_t timeoutMs) {
  std::unique_lock lock(mutex_);
  const auto isSet = [this] { return set_; };
  if (timeoutMs == kInfinite) {
    changed_.wait(lock, isSet);
  } else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet)) {
    return false;
  }
  if (!manualReset_) set_ = false;
  return true;
}

}  // namespace platform

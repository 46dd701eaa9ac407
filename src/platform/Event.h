#pragma once
// An event that threads wait on: auto-reset (one waiter released per Set) or manual-reset.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

constexpr uint32_t kInfinite = 0xffffffffu;

class Event {
 public:
  explicit Event(bool manualReset = false, bool initiallySet = false)
      : manualReset_(manualReset), set_(initiallySet) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // Waits until the event is set or the time-out (milliseconds, kInfinite for none) passes;
  // returns true when the event was set. An auto-reset event is cleared by the wait it releases.
  bool Wait(uint32_t timeoutMs = kInfinite);

 private:
  friend int WaitForAnyEvent(Event* const* events, int count, uint32_t timeoutMs);
  // Clears and answers the set state of an auto-reset event (answers it alone for a manual one).
  bool TryTake();

  std::mutex mutex_;
  std::condition_variable changed_;
  const bool manualReset_;
  bool set_;
};

// Waits until one of the events is set or the time-out passes: the index of the first set event
// (an auto-reset one is cleared), or -1 on time-out. The list is checked in order, so an earlier
// event wins when several are set.
int WaitForAnyEvent(Event* const* events, int count, uint32_t timeoutMs = kInfinite);

}  // namespace platform

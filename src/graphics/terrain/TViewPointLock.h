#pragma once
// A viewpoint's lock: recursive, held for a query's few reads. Free, it is taken by one atomic
// exchange and given back by one store, where a mutex pays a second atomic operation and a call on
// each side; a thread that finds it held spins a little, then yields until it is free, so a holder
// that waits on a level's lock or the loader is not starved.
#include <atomic>
#include <thread>

class TViewPointLock {
 public:
  TViewPointLock() = default;
  TViewPointLock(const TViewPointLock&) = delete;
  TViewPointLock& operator=(const TViewPointLock&) = delete;

  void lock() {
    const void* self = Self();
    // Only this thread ever stores its own mark, so it reads it back only when it holds the lock.
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    for (int tries = 0; held_.exchange(true, std::memory_order_acquire); ++tries) {
      while (held_.load(std::memory_order_relaxed)) {
        if (++tries > kSpins) std::this_thread::yield();
      }
    }
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  void unlock() {
    if (--depth_ > 0) return;
    owner_.store(nullptr, std::memory_order_relaxed);
    held_.store(false, std::memory_order_release);
  }

 private:
  static constexpr int kSpins = 64;
  // A mark of the calling thread: the address of one of its thread-local bytes.
  static const void* Self() {
    thread_local const char mark = 0;
    return &mark;
  }

  std::atomic<bool> held_{false};
  std::atomic<const void*> owner_{nullptr};
  int depth_ = 0;  // read and written only by the holder
};

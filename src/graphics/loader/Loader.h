#pragma once
// The program's one background file-reading thread: the graphics databases hand it work that must
// not stall the display frame (object levels of detail, object textures, terrain blocks). A caller
// fills a LoaderRequest with a callback and queues it; the thread wakes, takes the requests in
// order and runs their callbacks on its own thread, one at a time.
//
// States: running (idle or busy) <-> paused (SetPaused; the thread acknowledges with paused 2 and
// takes nothing until resumed) -> stopping (Cleanup; nothing more is accepted) -> stopped.
//
// The thread waits on its wake-up event at most 10 s at a time, so a resumed loader goes on at its
// next wake-up at the latest then. Cleanup waits up to 5 s for the thread to leave its loop (a
// thread stuck in a callback is left to end by itself) and frees every request still queued
// without running it; an Enqueue while stopping frees the request at once.
//
// Before Setup, and when the program runs without the loader, there is no thread: a queued request
// runs at once on the caller's thread, so what it loads is there when Enqueue returns.
//
// Cost: Enqueue and Cancel take the queue's lock for a few pointer moves (Cancel walks the queue);
// WaitForIdle sleeps in 100 ms steps. The flags are atomics: WaitForIdle and the sim loop (which
// watches for paused 2) read them without the lock.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/Event.h"
#include "platform/Thread.h"

struct LoaderRequest;
using LoaderCallback = void (*)(LoaderRequest* request);

// Allocated by the caller with new; the callback owns (and frees) the request once it runs.
struct LoaderRequest {
  int file = -1;         // a file or handle, or -1
  int offset = 0;        // an offset or argument
  LoaderCallback callback = nullptr;
  void* parameter = nullptr;
  uint32_t flags = 0;
  LoaderRequest* previous = nullptr;
  LoaderRequest* next = nullptr;
};

class Loader {
 public:
  // Values of the paused word.
  enum Pause : int { kRunning = 0, kPauseRequested = 1, kPaused = 2 };
  static constexpr uint32_t kWakeupWaitMs = 10000;
  static constexpr uint32_t kStopWaitMs = 5000;
  static constexpr uint32_t kIdlePollMs = 100;

  Loader() = default;
  ~Loader();
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  // Starts the thread on an empty queue; a thread that cannot start ends the program ("Failed to
  // spawn loader").
  void Setup();
  void Cleanup();
  // Appends at the tail and wakes the thread; freed unrun while stopping.
  void Enqueue(LoaderRequest* request);
  // Removes the head of the queue (the thread's and Cleanup's own use; tests call it too).
  LoaderRequest* Dequeue();
  // Removes and frees the first queued request whose callback, parameter, file and offset all
  // match; false when none is queued (one that already ran or is running is not found).
  bool Cancel(LoaderCallback callback, void* parameter, int file, int offset);
  // Frees every queued request without running it; how many there were. The one running goes on.
  int CancelAll();
  void SetPaused(bool on);
  // Returns once the queue has drained and the last request taken has run, testing every 100 ms.
  void WaitForIdle() const;

  bool Running() const { return running_.load(); }
  int PausedState() const { return paused_.load(); }
  bool Paused() const { return paused_.load() != kRunning; }
  bool Idle() const { return idle_.load() != 0; }
  bool Stopping() const { return stopping_.load() != 0; }
  bool Stopped() const { return stopped_.load() != 0; }
  int QueuedCount() const;

 private:
  // The loop of the thread started as `generation`: a thread left running by a Cleanup that
  // could not wait for it never serves a later Setup's queue.
  void ThreadLoop(int generation);
  // Unlinks a queued request; the lock is held. Wakes the thread when the queue empties, so that it
  // notices it is idle.
  void Unlink(LoaderRequest* request);

  platform::Thread thread_;
  platform::Event wakeup_{false, false};  // auto-reset, "LoaderWakeupCall"
  platform::Event finished_{true, false};  // set as the thread leaves its loop
  mutable std::mutex lock_;
  LoaderRequest* head_ = nullptr;
  LoaderRequest* tail_ = nullptr;
  std::atomic<bool> running_{false};  // a thread was started and not yet cleaned up
  std::atomic<int> stopping_{0}, stopped_{0}, paused_{kRunning}, idle_{1};
  std::atomic<int> generation_{0};
};

extern Loader TheLoader;

/*
 * Keeps a doubly linked queue of requests and serves it on one background thread, or on the
 * caller's thread when none was started. Enqueue links at the tail and signals the wake-up event;
 * ThreadLoop takes requests from the head through Dequeue and hands each to Run. The lock guards
 * the links and is not held while a callback runs. Setup has to come before any threaded use, and
 * after Cleanup new requests are dropped until the next Setup.
 */
#include "graphics/loader/Loader.h"

#include <system_error>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/Time.h"

Loader TheLoader;

namespace {
constexpr const char* kSource = "Loader";

// A request with a callback passes to that callback, which frees it; one without is freed here.
void Run(LoaderRequest* request) {
  if (request->callback != nullptr) {
    request->callback(request);
  } else {
    delete request;
  }
}
}  // namespace

Loader::~Loader() {
  if (running_.load()) Cleanup();
}

void Loader::Setup() {
  if (running_.load()) Cleanup();
  {
    std::lock_guard guard(lock_);
    stopping_ = 0;
    stopped_ = 0;
    paused_ = kRunning;
    idle_ = 1;
  }
  wakeup_.Reset();
  finished_.Reset();
  // The new number retires a thread that an earlier Cleanup had to detach: its loop compares its
  // own number and ends.
  const int generation = ++generation_;
  try {
    thread_ = platform::Thread("Loader", [this, generation] { ThreadLoop(generation); });
  } catch (const std::system_error&) {
    ErrorExit("Failed to spawn loader", __LINE__, kSource, kBuildDate);
  }
  running_ = true;
}

void Loader::Cleanup() {
  {
    std::lock_guard guard(lock_);
    // Set under the lock, so an Enqueue on another thread either links its request before this,
    // for CancelAll to free, or sees the flag and frees it itself.
    stopping_ = 1;
  }
  wakeup_.Set();
  if (running_.exchange(false)) {
    if (finished_.Wait(kStopWaitMs)) {
      thread_.Join();
      LogPrint(LogCat::graphics, LogLevel::notice, "Loader::Cleanup - loader stopped");
    } else {
      LogPrint(LogCat::graphics, LogLevel::warn, "Loader::Cleanup - the loader thread did not stop within %u ms",
               kStopWaitMs);
      // A join here would block for as long as the stuck callback does.
      thread_.Detach();
    }
  }
  const int left = CancelAll();
  if (left > 0) LogPrint(LogCat::graphics, LogLevel::notice, "Loader::Cleanup - %d queued request(s) dropped", left);
}

void Loader::Enqueue(LoaderRequest* request) {
  if (request == nullptr) return;
  {
    std::unique_lock guard(lock_);
    if (stopping_.load() != 0) {
      guard.unlock();
      delete request;
      return;
    }
    if (running_.load()) {
      request->next = nullptr;
      request->previous = tail_;
      if (tail_ != nullptr) {
        tail_->next = request;
      } else {
        head_ = request;
        // Cleared only when the queue was empty: while anything is queued, idle_ is already 0.
        idle_ = 0;
      }
      tail_ = request;
      wakeup_.Set();
      return;
    }
  }
  Run(request);  // no thread: the request is served here and now
}

void Loader::Unlink(LoaderRequest* request) {
  if (request->previous != nullptr) {
    request->previous->next = request->next;
  } else {
    head_ = request->next;
  }
  if (request->next != nullptr) {
    request->next->previous = request->previous;
  } else {
    tail_ = request->previous;
  }
  request->previous = request->next = nullptr;
  if (head_ == nullptr) wakeup_.Set();
}

LoaderRequest* Loader::Dequeue() {
  std::lock_guard guard(lock_);
  LoaderRequest* request = head_;
  if (request != nullptr) Unlink(request);
  return request;
}

bool Loader::Cancel(LoaderCallback callback, void* parameter, int file, int offset) {
  LoaderRequest* found = nullptr;
  {
    std::lock_guard guard(lock_);
    for (LoaderRequest* at = head_; at != nullptr; at = at->next) {
      if (at->file == file && at->offset == offset && at->parameter == parameter && at->callback == callback) {
        found = at;
        break;
      }
    }
    if (found == nullptr) return false;
    Unlink(found);
  }
  delete found;
  return true;
}

int Loader::CancelAll() {
  int count = 0;
  while (LoaderRequest* request = Dequeue()) {
    delete request;
    ++count;
  }
  return count;
}

int Loader::QueuedCount() const {
  std::lock_guard guard(lock_);
  int count = 0;
  for (const LoaderRequest* at = head_; at != nullptr; at = at->next) ++count;
  return count;
}

void Loader::SetPaused(bool on) {
  if (!on) {
    paused_ = kRunning;
    return;
  }
  int expected = kRunning;
  // Only a running loader moves to the requested state, so a repeated pause doesn't undo an
  // acknowledgement already given.
  if (paused_.compare_exchange_strong(expected, kPauseRequested)) wakeup_.Set();
}

// With work queued and the loader paused this keeps waiting until a resume, as the paused loop
// doesn't set idle_.
void Loader::WaitForIdle() const {
  while (idle_.load() == 0) platform::Sleep(kIdlePollMs);
}

void Loader::ThreadLoop(int generation) {
  const auto going = [&] { return stopping_.load() == 0 && generation_.load() == generation; };
  while (going()) {
    wakeup_.Wait(kWakeupWaitMs);
    if (paused_.load() != kRunning) {
      // Acknowledged only while the request stands: a resume meanwhile wins.
      int expected = kPauseRequested;
      paused_.compare_exchange_strong(expected, kPaused);
      continue;
    }
    // The pause word isn't tested in here, so a pause asked for in mid-queue is acknowledged once
    // the queue has drained.
    while (going()) {
      LoaderRequest* request = Dequeue();
      if (request == nullptr) break;
      Run(request);
    }
    // The test and the store share the lock with Enqueue; otherwise a request linked between them
    // would have its idle_ = 0 overwritten, and WaitForIdle would return too early.
    std::lock_guard guard(lock_);
    if (head_ == nullptr) idle_ = 1;
  }
  stopped_ = 1;
  finished_.Set();
}

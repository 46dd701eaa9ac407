#pragma once
// Threads with names and priorities, and the kernel's thread ids.
//
// Priorities use the Windows scale the game is written against (idle -15 .. time critical 15).
// Lowering a priority always works; raising one may be refused to an ordinary user, so every
// priority change is best effort: the priority asked for is recorded and read back whatever the
// kernel allowed, and a refusal never fails the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace platform {

using ThreadId = uint32_t;

enum ThreadPriority : int {
  kThreadPriorityIdle = -15,
  kThreadPriorityLowest = -2,
  kThreadPriorityBelowNormal = -1,
  kThreadPriorityNormal = 0,
  kThreadPriorityAboveNormal = 1,
  kThreadPriorityHighest = 2,
  kThreadPriorityTimeCritical = 15,
};

namespace detail {
// The calling thread's id once asked for (0 before): a thread's id never changes, so every lock
// entry reads it without a system call or a call at all.
extern thread_local constinit ThreadId tCurrentThreadId;
ThreadId AskCurrentThreadId();
}  // namespace detail

// The kernel's id of the calling thread (what debuggers and `ps -L` show).
inline ThreadId CurrentThreadId() {
  const ThreadId id = detail::tCurrentThreadId;
  return id != 0 ? id : detail::AskCurrentThreadId();
}

// Names the calling thread (the kernel keeps the first 15 characters); the crash report knows
// the thread by the whole name and gives it an alternate signal stack (CrashHandler.h).
void SetCurrentThreadName(const std::string& name);

// Sets the priority of a thread by id; returns false only when the id is unknown to the kernel.
bool SetThreadPriority(ThreadId thread, int priority);

// The priority last set for the thread (normal when none was set).
int GetThreadPriority(ThreadId thread);

// A joinable thread that carries a name. The destructor joins; on the thread itself, joining lets
// the thread go instead.
class Thread {
 public:
  Thread() = default;
  Thread(std::string name, std::function<void()> body);
  Thread(Thread&&) noexcept = default;
  Thread& operator=(Thread&&) noexcept;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();

  bool Joinable() const { return thread_.joinable(); }
  void Join();
  // Lets the thread run on by itself (a thread that ends its own owner cannot wait for itself).
  void Detach();
  // Kernel id of the thread; valid once the constructor has returned.
  ThreadId Id() const { return id_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  ThreadId id_ = 0;
  std::thread thread_;
};

}  // namespace platform

#include "platform/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <map>
#include <mutex>

#include "platform/CrashHandler.h"

namespace platform {
namespace {

std::mutex gPriorityMutex;
// Never destroyed: a thread object that outlives it (a static one, destroyed at exit after a table
// made later) still takes its entry out.
std::map<ThreadId, int>& Priorities() {
  static auto* const priorities = new std::map<ThreadId, int>;
  return *priorities;
}

// Windows priority to a nice value.
int NiceFor(int priority) {
  if (priority <= kThreadPriorityIdle) return 19;
  if (priority >= kThreadPriorityTimeCritical) return -20;
  switch (priority) {
    case kThreadPriorityLowest: return 10;
    case kThreadPriorityBelowNormal: return 5;
    case kThreadPriorityNormal: return 0;
    case kThreadPriorityAboveNormal: return -5;
    case kThreadPriorityHighest: return -10;
    default: return priority < 0 ? 10 : -10;
  }
}

}  // namespace

namespace detail {

thread_local constinit ThreadId tCurrentThreadId = 0;

ThreadId AskCurrentThreadId() {
  tCurrentThreadId = static_cast<ThreadId>(::syscall(SYS_gettid));
  return tCurrentThreadId;
}

}  // namespace detail

void SetCurrentThreadName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
  crash::RegisterThread(name.c_str());
}

bool SetThreadPriority(ThreadId thread, int priority) {
  {
    std::lock_guard lock(gPriorityMutex);
    Priorities()[thread] = priority;
  }
  // On Linux a thread id is a process id for setpriority. Raising may fail with EACCES: ignored.
  errno = 0;
  if (::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), NiceFor(priority)) != 0 && errno == ESRCH) {
    return false;
  }
  return true;
}

int GetThreadPriority(ThreadId thread) {
  std::lock_guard lock(gPriorityMutex);
  const auto found = Priorities().find(thread);
  return found == Priorities().end() ? kThreadPriorityNormal : found->second;
}

Thread::Thread(std::string name, std::function<void()> body) : name_(std::move(name)) {
  auto started = std::make_shared<std::promise<ThreadId>>();
  auto id = started->get_future();
  thread_ = std::thread([thread_name = name_, body = std::move(body), started]() mutable {
    SetCurrentThreadName(thread_name);
    started->set_value(CurrentThreadId());
    started.reset();
    body();
  });
  id_ = id.get();
}

Thread& Thread::operator=(Thread&& other) noexcept {
  if (this != &other) {
    Join();
    name_ = std::move(other.name_);
    id_ = other.id_;
    thread_ = std::move(other.thread_);
  }
  return *this;
}

Thread::~Thread() { Join(); }

// A thread cannot wait for itself: it lets itself go instead.
void Thread::Join() {
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }
  std::lock_guard lock(gPriorityMutex);
  Priorities().erase(id_);
}

void Thread::Detach() {
  if (thread_.joinable()) thread_.detach();
  std::lock_guard lock(gPriorityMutex);
  Priorities().erase(id_);
}

}  // namespace platform

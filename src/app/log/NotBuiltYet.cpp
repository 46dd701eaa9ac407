#include "app/log/NotBuiltYet.h"

#include <array>
#include <atomic>
#include <mutex>
#include <set>

#include "app/log/LogFile.h"

namespace {
std::mutex gMutex;
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}
std::atomic<bool> gTracing{false};
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
// Each thread remembers the last names it reported (by address: they are literals), so a routine
// called every frame costs a few compares after its first call rather than the set's lock.
bool SeenOnThisThread(const char* function) {
  thread_local std::array<const char*, 32> seen{};
  thread_local size_t next = 0;
  for (const char* name : seen) {
    if (name == function) return true;
  }
  seen[next] = function;
  next = (next + 1) % seen.size();
  return false;
}

}  // namespace

void NotBuiltYet(const char* function) {
  if (!gTracing.load(std::memory_order_relaxed) && SeenOnThisThread(function)) return;
  bool first;
  {
    std::lock_guard lock(gMutex);
    first = Reported().insert(function).second;
    if (gTracing) Trace().emplace_back(function);
  }
  if (first) LogPrint(LogCat::general, LogLevel::notice, "%s: not built yet", function);
}

void SetNotBuiltYetTrace(bool on) {
  std::lock_guard lock(gMutex);
  gTracing = on;
  Trace().clear();
}

std::vector<std::string> TakeNotBuiltYetTrace() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> taken;
  taken.swap(Trace());
  return taken;
}

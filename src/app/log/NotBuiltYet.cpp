#include "app/log/NotBuiltYet.h"

#include <mutex>
#include <set>

#include "app/log/LogFile.h"

namespace {
std::mutex gMutex;
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}
bool gTracing = false;
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
}  // namespace

void NotBuiltYet(const char* function) {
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

// A program that faults on purpose in the way its first argument names, with the crash reporter
// armed before main as the game's program arms it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CrashReport.h"
#include "app/LogFile.h"
#include "app/StaticInit.h"
#include "platform/Thread.h"
#include "platform/Time.h"

CrashReporter gCrashReporter CALIX_STATIC_INIT(kInitCrashReporter);

namespace {

__attribute__((noinline, no_sanitize("address", "undefined"))) void FaultNullWrite() {
  // Through a volatile pointer, so the compiler cannot see the (deliberately) bad address.
  volatile int* volatile target = reinterpret_cast<volatile int*>(uintptr_t{16});
  *target = 1;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) int Recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return depth < (1 << 30) ? Recurse(depth + 1) + frame[0] : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "early") FaultNullWrite();
  platform::SetCurrentThreadName("WinMain Thread");
  if (mode == "null-write") FaultNullWrite();
  if (mode == "abort") std::abort();
  if (mode == "overflow") return Recurse(0);
  if (mode == "thread") {
    platform::Thread sim("SimLoop Thread", [] { FaultNullWrite(); });
    sim.Join();
  }
  if (mode == "two-threads") {
    platform::Thread campaign("Campaign Thread", [] { FaultNullWrite(); });
    platform::Thread sim("SimLoop Thread", [] { FaultNullWrite(); });
    platform::Sleep(5000);
  }
  if (mode == "upload") {
    TheLogFile.SetFileName("Calixlog.txt");
    RunCrashReportTool();
    TheLogFile.Flush();
    return 0;
  }
  std::fprintf(stderr, "crash_child: nothing happened for '%s'\n", mode.c_str());
  return 3;
}

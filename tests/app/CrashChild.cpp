// A program that faults on purpose in the way its first argument names, with the crash reporter
// armed before main as the game's program arms it.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/crash/CrashReport.h"
#include "app/crash/CrashSituation.h"
#include "app/log/LogFile.h"
#include "app/log/StaticInit.h"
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

// Sits in a frame of its own until the process ends, so that a backtrace shows where.
__attribute__((noinline)) void WaitInPlace(std::atomic<int>& waiting) {
  waiting.fetch_add(1);
  platform::Sleep(20000);
}

// Threads waiting in WaitInPlace, and data a dump need not hold: blocks of 40 MB, written.
void ManyThreadsAndMuchData() {
  std::atomic<int> waiting{0};
  std::vector<std::unique_ptr<platform::Thread>> threads;
  for (int i = 0; i < 6; ++i) {
    threads.push_back(std::make_unique<platform::Thread>("Waiter " + std::to_string(i), [&waiting] { WaitInPlace(waiting); }));
  }
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 10; ++i) {
    blocks.push_back(std::make_unique<char[]>(40 << 20));
    std::memset(blocks.back().get(), i + 1, 40 << 20);
  }
  while (waiting.load() < 6) platform::Sleep(1);
  FaultNullWrite();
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
  if (mode == "many-threads") ManyThreadsAndMuchData();
  if (mode == "in-game") {
    gCrashSituation.SetCardDescription("DXContext::Init - DriverInfo - \"test\" - \"Test Card\"");
    gCrashSituation.gameType.store(4);
    gCrashSituation.networked.store(true);
    gCrashSituation.clients.store(2);
    FaultNullWrite();
  }
  if (mode == "wait") {  // for a signal from another process
    std::FILE* ready = std::fopen("ready", "w");
    if (ready != nullptr) std::fclose(ready);
    platform::Sleep(20000);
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

/*
 * Catches the crash signals, describes the fault to a single reporter and then gives the signal
 * back to the disposition found at installation. One atomic state moves from armed to writing to
 * written and never back, which decides which thread reports; the others wait for it. What the
 * handler needs about a thread is stored beforehand in thread-local data by RegisterThread,
 * because looking it up or allocating inside a signal handler would not be async-signal-safe.
 */
#include "platform/CrashHandler.h"

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/SafeOutput.h"

namespace platform::crash {
namespace {

// The same list is used to install, to restore and to block, so a signal added here takes part in
// all three.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr size_t kAltStackSize = 128 * 1024;

enum : int { armed = 0, writing = 1, written = 2 };

std::atomic<Reporter> gReporter{nullptr};
std::atomic<int> gState{armed};
std::atomic<long> gWriterThread{0};
std::atomic<bool> gInstalled{false};
struct sigaction gPrevious[NSIG];

// Read by the handler: plain data, no constructor, no destructor.
struct ThreadRecord {
  char name[32];
  bool named;
  uintptr_t stackLow, stackHigh;
};
// The initial-exec model reaches the record at a fixed offset from the thread pointer, so that
// access from the handler never triggers a lazy allocation of thread-local storage.
thread_local ThreadRecord tRecord __attribute__((tls_model("initial-exec"))) = {};

// Owns the thread's alternate stack and switches it off before freeing it at thread exit.
struct AltStack {
  std::unique_ptr<uint8_t[]> memory;
  ~AltStack() {
    if (!memory) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
  }
};
thread_local AltStack tAltStack;

long CurrentThread() { return ::syscall(SYS_gettid); }

void WaitForTheWriter() {
  // The writer itself must not wait for its own report to finish.
  if (gWriterThread.load() == CurrentThread()) return;
  // 1000 pauses of 10 ms bound the wait to about ten seconds, even if the reporter hangs.
  for (int i = 0; i < 1000 && gState.load() == writing; ++i) {
    timespec pause{0, 10 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

void HandOver(int signal, const siginfo_t* info) {
  struct sigaction previous = gPrevious[signal];
  // Under SIG_IGN a signal raised again would be discarded and the process would run on after its
  // crash report, so the default action takes its place.
  if (previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
  ::sigaction(signal, &previous, nullptr);
  // A fault happens again when the instruction is retried; a signal that a process sent (kill,
  // raise, abort) does not, so it is raised again: blocked here, it arrives as the handler returns.
  if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

bool InStackGuard(uintptr_t address) {
  const uintptr_t low = tRecord.stackLow;
  // Counts from 64 KB below the stack's lowest address up to the end of its first page: for a low
  // of 0x100000 that is 0xF0000 to 0x100FFF. Adding to the address, not subtracting from low,
  // avoids an underflow. A thread with an unknown stack has low 0 and never matches.
  return low != 0 && address + 64 * 1024 >= low && address < low + 4096;
}

FaultKind FloatingKind(int code) {
  switch (code) {
    case FPE_INTDIV: return FaultKind::intDivideByZero;
    case FPE_INTOVF: return FaultKind::intOverflow;
    case FPE_FLTDIV: return FaultKind::floatDivideByZero;
    case FPE_FLTOVF: return FaultKind::floatOverflow;
    case FPE_FLTUND: return FaultKind::floatUnderflow;
    case FPE_FLTRES: return FaultKind::floatInexact;
    case FPE_FLTSUB: return FaultKind::floatSubscript;
    default: return FaultKind::floatInvalid;
  }
}

// A code of 0 or below says a process sent the signal; the program's own abort stays an abort.
bool SentByAProcess(int signal, const siginfo_t* info) {
  if (info == nullptr || info->si_code > 0) return false;
  return signal != SIGABRT || info->si_pid != ::getpid();
}

FaultKind Classify(int signal, int code, uintptr_t address) {
  switch (signal) {
    case SIGSEGV: return InStackGuard(address) ? FaultKind::stackOverflow : FaultKind::accessViolation;
    case SIGBUS: return code == BUS_ADRALN ? FaultKind::misaligned : FaultKind::pageError;
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? FaultKind::privilegedInstruction : FaultKind::illegalInstruction;
    case SIGFPE: return FloatingKind(code);
    case SIGTRAP: return code == TRAP_TRACE ? FaultKind::singleStep : FaultKind::breakpoint;
    case SIGABRT: return FaultKind::abort;
    default: return FaultKind::other;
  }
}

void Handle(int signal, siginfo_t* info, void* context) {
  // The interrupted code may go on after the handler and must find its errno unchanged.
  const int savedErrno = errno;
  int expected = armed;
  const Reporter reporter = gReporter.load();
  // Only one thread can make the step from armed to writing. Without a reporter the state stays
  // armed, the wait below ends at once and the signal is simply handed over.
  if (reporter != nullptr && gState.compare_exchange_strong(expected, writing)) {
    gWriterThread.store(CurrentThread());
    Fault fault;
    fault.signal = signal;
    fault.code = info != nullptr ? info->si_code : 0;
    fault.address = info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    fault.info = info;
    fault.context = context;
    fault.kind = Classify(signal, fault.code, fault.address);
    // Overrides the kind from Classify, which looks at the signal and code alone. This test is
    // true only for a non-null info, so the reads below need no check.
    if (SentByAProcess(signal, info)) {
      fault.kind = FaultKind::sent;
      // The address shares its storage in siginfo_t with the sender's ids, so for a sent signal it
      // would be a meaningless number.
      fault.address = 0;
      fault.senderPid = info->si_pid;
      fault.senderUid = static_cast<int>(info->si_uid);
      fault.sentByItself = info->si_pid == ::getpid();
    }
    fault.threadName = tRecord.named ? tRecord.name : nullptr;
    fault.stackLow = tRecord.stackLow;
    fault.stackHigh = tRecord.stackHigh;
    reporter(fault);
    gState.store(written);
  } else {
    WaitForTheWriter();
  }
  HandOver(signal, info);
  errno = savedErrno;
}

void RecordStack() {
  pthread_attr_t attributes;
  // On failure the bounds stay 0, which means unknown, and an overflow is then classified as an
  // access violation.
  if (::pthread_getattr_np(::pthread_self(), &attributes) != 0) return;
  void* low = nullptr;
  size_t size = 0;
  if (::pthread_attr_getstack(&attributes, &low, &size) == 0) {
    tRecord.stackLow = reinterpret_cast<uintptr_t>(low);
    tRecord.stackHigh = tRecord.stackLow + size;
  }
  ::pthread_attr_destroy(&attributes);
}

void GiveAltStack() {
  // A thread that registers again keeps the stack it has; replacing it would free memory the
  // kernel still points to.
  if (tAltStack.memory) return;
  tAltStack.memory = std::make_unique<uint8_t[]>(kAltStackSize);
  stack_t stack{};
  stack.ss_sp = tAltStack.memory.get();
  stack.ss_size = kAltStackSize;
  // Memory the kernel did not accept is freed at once, so AltStack's destructor has nothing to
  // switch off.
  if (::sigaltstack(&stack, nullptr) != 0) tAltStack.memory.reset();
}

}  // namespace

// May be called again to change the name; a null name keeps the earlier one. It allocates, so it
// belongs in normal code and not in a handler.
void RegisterThread(const char* name) {
  if (name != nullptr) {
    std::strncpy(tRecord.name, name, sizeof tRecord.name - 1);
    tRecord.name[sizeof tRecord.name - 1] = '\0';
    tRecord.named = true;
  }
  if (tRecord.stackHigh == 0) RecordStack();
  GiveAltStack();
}

bool Install(Reporter reporter) {
  PrepareSafeCopy();
  // Stored before the handlers go in, so that the first signal caught already finds its reporter.
  gReporter.store(reporter);
  RegisterThread(nullptr);
  // A second pass would save Handle itself in gPrevious, and handing over would lead back here.
  if (gInstalled.exchange(true)) return true;
  struct sigaction action {};
  action.sa_sigaction = &Handle;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // Blocks all crash signals while one is handled, which also holds back the signal raised in
  // HandOver until the handler returns.
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  bool ok = true;
  // A failure is remembered, but the remaining signals are still installed.
  for (const int signal : kSignals) ok &= ::sigaction(signal, &action, &gPrevious[signal]) == 0;
  return ok;
}

void Remove() {
  if (!gInstalled.exchange(false)) return;
  for (const int signal : kSignals) ::sigaction(signal, &gPrevious[signal], nullptr);
  gReporter.store(nullptr);
}

bool Installed() { return gInstalled.load(); }

const char* SignalText(int signal) {
  const char* text = ::sigdescr_np(signal);
  return text != nullptr ? text : "Unknown signal";
}

bool ReportStarted() { return gState.load() != armed; }

}  // namespace platform::crash

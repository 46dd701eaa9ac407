#pragma once
// The process's fault handler: the signals of a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT,
// SIGTRAP, SIGSYS) go to one reporter, on an alternate signal stack, at most once per process.
//
// The reporter runs on the faulting thread with the other threads still running, and must be
// async-signal-safe (SafeOutput.h, ProcessMaps.h, CoreDump.h). After it, the signal goes to the
// disposition that was installed before this handler (the default one ends the process): a fault
// faults again on return, a signal sent by a process is raised again. A fault of another thread
// while the report is written waits for it (ten seconds at most), then goes the same way without
// a second report; a fault inside the reporter itself ends the process at once, since every crash
// signal is blocked while the reporter runs.
//
// Threads make themselves known with RegisterThread (platform::SetCurrentThreadName calls it):
// the thread's name and stack are then known to the reporter, and it gets its own alternate
// stack, so that even a stack overflow is reported. A thread that never registered is reported
// without a name.
#include <csignal>
#include <cstdint>

namespace platform::crash {

// What kind of fault a signal reports.
enum class FaultKind {
  accessViolation, stackOverflow, misaligned, pageError, illegalInstruction, privilegedInstruction,
  intDivideByZero, intOverflow, floatDivideByZero, floatOverflow, floatUnderflow, floatInexact,
  floatInvalid, floatSubscript, breakpoint, singleStep, abort,
  sent,  // a signal a process sent (kill, sigqueue, tgkill): no fault of this program's code
  other,
};

struct Fault {
  FaultKind kind = FaultKind::other;
  int signal = 0;
  int code = 0;              // si_code
  uintptr_t address = 0;     // si_addr: the faulting data address for SIGSEGV and SIGBUS
  const siginfo_t* info = nullptr;
  const void* context = nullptr;  // the ucontext_t of the faulting thread
  const char* threadName = nullptr;  // null for a thread that never registered
  uintptr_t stackLow = 0, stackHigh = 0;  // the thread's stack; 0 when unknown
  int senderPid = 0, senderUid = 0;        // for a signal a process sent
  bool sentByItself = false;               // ... when that process is this one
};

using Reporter = void (*)(const Fault& fault);

// Installs the handlers (replacing the reporter of an earlier call) and registers the calling
// thread without a name when it has none. False when a handler could not be installed.
bool Install(Reporter reporter);
// Restores the dispositions that were there before Install.
void Remove();
bool Installed();

// Records the calling thread's name (at most 31 characters) and stack and gives it an alternate
// signal stack; the stack is released when the thread ends.
void RegisterThread(const char* name);

// The system's description of a signal ("Aborted"); never null.
const char* SignalText(int signal);

// Whether the one report of this process has been written (or is being written).
bool ReportStarted();

}  // namespace platform::crash

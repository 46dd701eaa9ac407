#pragma once
// The crash report: when any thread of the program faults, it writes two files next to the
// program before the process ends, once per process:
//   "<program>.rpt"  a text report for a person (appended, each report after four empty lines):
//                    the system, the game situation, the fault, the registers and the stack;
//   "<program>.dmp"  a core dump of the process that gdb opens ("gdb <program> <program>.dmp").
// The names are the program's path with its extension replaced, or extended when it has none
// ("calix" gives "calix.rpt"). The reporter is armed before main runs (CrashReporter below) and
// is reached from every thread; a thread named through platform::SetCurrentThreadName is
// reported by its name ("WinMain Thread", "SimLoop Thread", ...), any other as
// "Unhandled Thread". Writing is async-signal-safe throughout (platform/CrashHandler.h).
//
// At the next start RunCrashReportTool hands the reports to the outside upload tool.
#include <cstdint>
#include <string>

namespace platform::crash {
struct Fault;
}

// Installs the process's fault handler and gathers what a report needs that cannot be asked for
// inside it (names, versions, the system). RemoveCrashReporter restores the previous handlers.
void InstallCrashReporter();
void RemoveCrashReporter();

// Writes the report for a fault of the named thread; WriteCrashReport does the writing once per
// process. Both return what the handler then does: 0, go on to the previous disposition.
int CrashReportFilter(const platform::crash::Fault& fault, const char* threadName);
int WriteCrashReport(const platform::crash::Fault& fault, const char* threadName);

std::string CrashReportName();
std::string CrashDumpName();

// Start-up: when "ctdupl.exe" is in the current folder and an earlier report or dump exists, runs
// it with the report, the dump and the log file and waits for it; otherwise logs why not.
void RunCrashReportTool();

// Armed while it lives: the program builds one before main (app/StaticInit.h's order).
class CrashReporter {
 public:
  CrashReporter() { InstallCrashReporter(); }
  ~CrashReporter() { RemoveCrashReporter(); }
  CrashReporter(const CrashReporter&) = delete;
  CrashReporter& operator=(const CrashReporter&) = delete;
};

// An exception that ended a thread's procedure: logged with the thread's name ("Campaign Thread")
// and what it says, then the process aborts, which writes the crash report.
[[noreturn]] void CrashReportFilter(const char* threadName, const char* what);

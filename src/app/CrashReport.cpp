/*
 * Passes both entry points to NotBuiltYet; the filter also logs thread name and exception text as
 * fatal.
 */
#include "app/CrashReport.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"

void RunCrashReportTool() { NotBuiltYet("RunCrashReportTool"); }

void CrashReportFilter(const char* threadName, const char* what) {
  NotBuiltYet("CrashReportFilter");
  LogPrint(LogCat::general, LogLevel::fatal, "%s ended by an exception: %s\n", threadName, what);
}

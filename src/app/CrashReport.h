#pragma once
// Crash reports: the report of an earlier crash is handed to the upload tool at start-up.

void RunCrashReportTool();

// Hands an exception that ended a thread's procedure to the crash report, with the thread's name
// ("Campaign Thread") and what the exception says.
void CrashReportFilter(const char* threadName, const char* what);

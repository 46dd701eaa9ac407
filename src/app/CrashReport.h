#pragma once
// Crash reports: the report of an earlier crash is handed to the upload tool at start-up.

void RunCrashReportTool();

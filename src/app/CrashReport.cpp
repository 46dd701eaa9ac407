#include "app/CrashReport.h"

#include "app/NotBuiltYet.h"

void RunCrashReportTool() { NotBuiltYet("RunCrashReportTool"); }

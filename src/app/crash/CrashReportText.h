#pragma once
// The text of one crash report, written with async-signal-safe calls only. Internal to the crash
// report: CrashReport.cpp gathers the values outside the handler and calls this inside it.
#include <cstdint>

#include "platform/crash/SystemInfo.h"

namespace platform {
class SafeWriter;
namespace crash {
struct Fault;
}
}  // namespace platform

// What the report needs that must be gathered before a fault.
struct CrashReportFacts {
  char programPath[512] = {};
  char userName[64] = {};
  char versionText[96] = {};  // "<product> version a.b.c.d"
  platform::SystemSummary system;
};

// The code of the fault in the table of exception codes, and its name ("ACCESS_VIOLATION"), or
// the system's text for a signal that has no entry there.
uint32_t CrashExceptionCode(const platform::crash::Fault& fault);
const char* CrashExceptionName(const platform::crash::Fault& fault);

void WriteCrashReportText(platform::SafeWriter& out, const platform::crash::Fault& fault, const char* threadName,
                          const CrashReportFacts& facts);

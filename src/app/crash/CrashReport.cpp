/*
 * Writes a core dump and a text report when a thread faults, and offers both to an upload tool at
 * a later start. InstallCrashReporter gathers names and facts into fixed global buffers ahead of
 * time and then registers ReportFault. A fault passes from there through CrashReportFilter to
 * WriteCrashReport, which works from those buffers. CrashSituation holds the card description in a
 * form that can be read while another thread changes it.
 */
#include "app/crash/CrashReport.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/crash/CrashReportText.h"
#include "app/crash/CrashSituation.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/CrashHandler.h"
#include "platform/Process.h"
#include "platform/SafeOutput.h"
#include "platform/User.h"
#include "platform/crash/CoreDump.h"
#include "platform/files/FileSystem.h"

constinit CrashSituation gCrashSituation{};

namespace {

constexpr const char* kUploadTool = "ctdupl.exe";

// Gathered at installation, which runs before the dynamic initialisation of this file: all of them
// are initialised as the program loads.
constinit CrashReportFacts gFacts{};
// Plain arrays, because building a std::string in the handler could allocate, and malloc is not
// async-signal-safe.
constinit char gReportName[600] = {};
constinit char gDumpName[600] = {};
constinit bool gWritten = false;

// "calix" -> "calix.<extension>", "game.exe" -> "game.<extension>"; only the file's own name counts.
std::string ReplaceExtension(const std::string& path, const char* extension) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot counts only after the last slash and not as the name's first character:
  // "/opt/v1.2/calix" gives "/opt/v1.2/calix.rpt", and "/opt/.calix" gives "/opt/.calix.rpt".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? path.substr(0, dot) : path) + "." + extension;
}

template <size_t size>
void Keep(char (&out)[size], const std::string& text) {
  // strncpy writes no end when the text fills the space, so the last byte is set separately; a
  // longer text is cut.
  std::strncpy(out, text.c_str(), size - 1);
  out[size - 1] = '\0';
}

void ReportFault(const platform::crash::Fault& fault) {
  CrashReportFilter(fault, fault.threadName != nullptr ? fault.threadName : "Unhandled Thread");
}

void WriteDump(const platform::crash::Fault& fault) {
  const int fd = platform::SafeCreateFile(gDumpName, false);
  if (fd < 0) return;
  platform::WriteCoreDump(fd, fault.info, fault.context);
  platform::SafeClose(fd);
}

void WriteReport(const platform::crash::Fault& fault, const char* threadName) {
  const int fd = platform::SafeCreateFile(gReportName, true);
  if (fd < 0) return;
  {
    // The inner block destroys the writer before the descriptor is closed.
    platform::SafeWriter out(fd);
    out.Text("\r\n\r\n\r\n\r\n");
    WriteCrashReportText(out, fault, threadName, gFacts);
  }
  platform::SafeClose(fd);
}

}  // namespace

void CrashSituation::SetCardDescription(const char* text) {
  // The count is odd while the text is being changed and even once it is complete: the first call
  // takes it from 0 to 1 and then to 2.
  cardChanges_.fetch_add(1);
  const char* from = text != nullptr ? text : "";
  for (size_t i = 0; i < kCardSize; ++i) {
    // The last place always receives the end, so a text of kCardSize or more characters is cut to
    // kCardSize - 1.
    std::atomic_ref<char>(card_[i]).store(i + 1 < kCardSize ? from[i] : '\0', std::memory_order_relaxed);
    if (from[i] == '\0') break;
  }
  cardChanges_.fetch_add(1);
}

void CrashSituation::CardDescription(char* out, size_t size) const {
  if (size == 0) return;
  out[0] = '\0';
  const unsigned before = cardChanges_.load();
  // Zero means no description was ever set, odd that one is half written. The reader gives an
  // empty text instead of waiting, because a fault handler may have interrupted the very thread
  // that was writing, and that wait would never end.
  if (before == 0 || (before & 1) != 0) return;
  size_t i = 0;
  for (; i + 1 < size && i < kCardSize; ++i) {
    out[i] = std::atomic_ref<char>(const_cast<char&>(card_[i])).load(std::memory_order_relaxed);
    if (out[i] == '\0') break;
  }
  out[i < size ? i : size - 1] = '\0';
  // A count that moved during the copy means the text may mix two descriptions, so it is dropped.
  if (cardChanges_.load() != before) out[0] = '\0';
}

std::string CrashReportName() { return ReplaceExtension(platform::fs::ModuleFileName(), "rpt"); }

std::string CrashDumpName() { return ReplaceExtension(platform::fs::ModuleFileName(), "dmp"); }

void InstallCrashReporter() {
  // The buffers are filled before the handler is installed, since a fault may arrive right after
  // that and needs the file names.
  Keep(gReportName, CrashReportName());
  Keep(gDumpName, CrashDumpName());
  Keep(gFacts.programPath, platform::fs::ModuleFileName());
  Keep(gFacts.userName, platform::LoginName());
  // With the constants of Version.h this gives "Calix version 1.10.1.70224".
  platform::SafeFormat(gFacts.versionText, sizeof gFacts.versionText, "%s version %d.%d.%d.%d", kProductName,
                       kVersionMajor, kVersionMinor, kVersionThird, kVersionBuild);
  gFacts.system = platform::DescribeSystem();
  platform::crash::Install(&ReportFault);
}

void RemoveCrashReporter() { platform::crash::Remove(); }

int CrashReportFilter(const platform::crash::Fault& fault, const char* threadName) {
  return WriteCrashReport(fault, threadName);
}

// The mark comes first: a fault while writing, or another thread's, writes nothing more.
int WriteCrashReport(const platform::crash::Fault& fault, const char* threadName) {
  if (gWritten) return 0;
  gWritten = true;
  // The two files are independent: when the dump cannot be created, the report is still attempted.
  WriteDump(fault);
  WriteReport(fault, threadName);
  return 0;
}

void RunCrashReportTool() {
  const std::string report = CrashReportName();
  const std::string dump = CrashDumpName();
  const bool any = platform::fs::FileExists(report) || platform::fs::FileExists(dump);
  // The tool is looked for in the current folder, whereas the reports lie beside the program, so
  // the two places can differ.
  const std::string tool = platform::fs::GetCurrentDirectory() + "/" + kUploadTool;
  if (!platform::fs::FileExists(tool)) {
    // Without reports to hand over a missing tool is nothing amiss: installations need not have one.
    LogPrint(LogCat::general, any ? LogLevel::warn : LogLevel::notice, "No exe %s", kUploadTool);
    if (any) LogPrint(LogCat::general, LogLevel::warn, "Crash reports to hand over: %s %s", report.c_str(), dump.c_str());
    return;
  }
  if (!any) {
    LogPrint(LogCat::general, LogLevel::trace, "No reports to file");
    return;
  }
  // One existing file is enough to get here, so either of the two names passed may belong to a
  // file that does not exist.
  platform::RunAndWait(tool, {kUploadTool, report, dump, "Calixlog.txt"});
}

// An exception is not a fault the handler sees: it is logged, and the abort that follows writes
// the report under the thread's name as any other crash would.
void CrashReportFilter(const char* threadName, const char* what) {
  // Logged first because std::abort does not return.
  LogPrint(LogCat::general, LogLevel::fatal, "%s ended by an exception: %s\n", threadName, what);
  std::abort();
}

// The resource manager's error reports.
#include <cstdio>
#include <string>

#include "app/log/LogFile.h"
#include "platform/desktop/MessageBox.h"
#include "resmgr/ResMgrLocal.h"

namespace {

// The order must follow ResErr from noMemory to tooManyDirectories without gaps, because MessageOf
// uses the distance from noMemory as the index. For example, fileNotFound is -4993, and -4993 +
// 4999 = 6 picks "File not found". A new code needs its text at the same place here.
const char* const kMessages[] = {
    "Not enough memory",           "Incorrect parameter",
    "Path not found",              "File sharing (network error)",
    "There is no matching cd number", "File already closed",
    "File not found",              "Can't attrib directory",
    "Can't attrib file",           "Directory already exists",
    "Not a directory",             "Could not delete",
    "Could not change directory",  "Must create search path",
    "Could not spawn thread",      "Could not open file",
    "Problem reading file",        "Problem writing file",
    "System path has not been created yet", "Cannot interpret file/path",
    "Unknown archive",             "Too many open files",
    "Illegal file handle",         "Cannot delete file",
    "Cannot open archive file",    "Corrupt archive file",
    "Unknown error",               "Directory already in search path",
    "Destination directory not known (must add first)", "Cannot write to an archive",
    "Unsupported compression type", "Too many directories",
};

const char* MessageOf(int code) {
  // The range test comes first because system codes such as 2 or 13 also arrive here and would
  // index far beyond the table; they get null, and the callers choose their own wording.
  if (code < ResErr::noMemory || code > ResErr::tooManyDirectories) return nullptr;
  return kMessages[code - ResErr::noMemory];
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // snprintf cuts the text at 1023 characters plus the terminator, so a very long path loses the
  // tail of the message, the source and line first.
  char text[1024];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

std::string ResErrorMessage(int code, const char* name, int line, const char* source) {
  const char* shown = name != nullptr ? name : "???";
  // Codes 2, 13 and 17 have no entry in kMessages and get their own sentence, without source file
  // and line.
  switch (code) {
    case 2: return Format("File or path not found. (%s).", shown);
    case 13: return Format("Tried to open read-only file (%s) for writing.", shown);
    case 17: return Format("Create flag specified, but filename (%s) already exists.", shown);
    default: break;
  }
  if (const char* message = MessageOf(code)) return Format("%s (%s)\n\n\nFile: %s\nLine: %d", message, shown, source, line);
  return Format("Unknown error encountered with file. (%s)\n\n\nFile: %s\nLine: %d\n", shown, source, line);
}

void ResReportError(int code, const char* name, int line, const char* source, uint32_t level) {
  ResState& res = Res();
  res.lastError = code;
  const char* message = MessageOf(code);
  // A level of 0 means the caller left the choice open: a missing file is logged at notice,
  // everything else at warn.
  if (level == 0) level = code == ResErr::fileNotFound || code == 2 ? LogLevel::notice : LogLevel::warn;
  LogPrint(LogCat::general, level, "Resource manager: %s (%s) [%s:%d]\n", message != nullptr ? message : "Unknown error",
           name != nullptr ? name : "???", source, line);
  if (res.hooks.onError != nullptr && res.hooks.onError(code) == 0) {
    platform::ShowMessageBox("Resource Manager Error!", ResErrorMessage(code, name, line, source),
                             platform::MessageBoxIcon::kWarning);
  }
}

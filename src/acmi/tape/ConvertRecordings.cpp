// Converting the recording folder's recordings into tapes.
#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>
#include <vector>

#include "acmi/tape/ACMITape.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "sim/core/base/SimHooks.h"
#include "platform/files/FileSystem.h"

namespace {

// The highest number that fits the four digits of the tape name.
constexpr int kMaxTapeNumber = 9999;

std::string Lower(std::string text) {
  // Going through unsigned char matters: tolower is undefined for negative values other than EOF,
  // which a plain char above 127 can give.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "acmi*.flt", without regard to case.
bool IsRecordingName(const std::string& name) {
  const std::string lower = Lower(name);
  // Eight is the length of "acmi.flt", the shortest match. Testing it first keeps size() - 4 from
  // wrapping on short names and keeps prefix and extension from overlapping.
  return lower.size() >= 8 && lower.compare(0, 4, "acmi") == 0 && lower.compare(lower.size() - 4, 4, ".flt") == 0;
}

// The recordings in name order, so that the day's tapes follow the recordings' numbers.
std::vector<std::string> RecordingNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const platform::fs::DirectoryEntry& entry : platform::fs::ListDirectory(folder)) {
    if (!entry.isDirectory && IsRecordingName(entry.name)) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The local date, not UTC, as ten characters such as 2001-02-03.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

}  // namespace

// Until the leave screen shows it, the progress line goes to the log.
void ShowImportProgress(int number, int count) {
  LogPrint(LogCat::general, LogLevel::notice, "Importing ACMI tape %d of %d\n", number, count);
  simhook::LeaveScreen(number, count);
}

// Tries the numbers from 1 upward and returns the first path that can't be opened for reading, so
// gaps are filled: with 0001 and 0003 present the result ends in 0002. An empty string means that
// all numbers of the date are taken.
std::string NextTapeName(const std::string& folder, const std::string& date) {
  for (int number = 1; number <= kMaxTapeNumber; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, "\\TAPE_%s_%04d.vhs", date.c_str(), number);
    std::string path = folder + name;
    if (platform::fs::OpenUniqueFile(path, "rb") == nullptr) return path;
  }
  return {};
}

void ConvertRecordingsToTapes(bool showProgress) {
  // Read once, so a run that passes midnight keeps one date for all its tapes.
  const std::string date = Today();
  const std::string folder = gFolders.acmibin;
  if (folder.empty()) return;  // no theater applied: no recording folder
  const std::vector<std::string> names = RecordingNames(folder);
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    // The folder is searched anew for each recording. The number moves on only because the tape of
    // the previous Import is already there, so names can't be collected before the loop.
    const std::string tape = NextTapeName(folder, date);
    if (tape.empty()) {
      LogPrint(LogCat::general, LogLevel::warn, "ACMITape Import: every tape name of %s is taken; %s stays unconverted\n",
               date.c_str(), names[static_cast<size_t>(i)].c_str());
      // Going on instead of stopping gives each remaining recording its own log line.
      continue;
    }
    // Progress counts from 1, and is shown before the import it announces.
    if (showProgress) ShowImportProgress(i + 1, count);
    ACMITape::Import(folder + "\\" + names[static_cast<size_t>(i)], tape);
  }
}

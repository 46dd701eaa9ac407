#include "sim/cockpit/panels/CockpitTypes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/log/LogFile.h"
#include "resmgr/ResMgr.h"

std::vector<CockpitTypeEntry> gCockpitTypes;

namespace {

constexpr int kPiece = 512;  // 511 characters and the terminator

bool Skipped(const char* line) {
  return line[0] == '\0' || line[0] == '\n' || line[0] == '\r' || line[0] == '#' || line[0] == '/';
}

// A decimal integer at `at`, which then moves past it; false when there is none or it lies beyond
// an int's range (taking its low bits would give another screen size).
bool ReadInt(const char*& at, int& value) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(at, &end, 10);
  if (end == at || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  at = end;
  return true;
}

// The entry of a line, or false when it does not hold two numbers and two words short enough.
bool Parse(const char* line, CockpitTypeEntry& entry) {
  char variant[kPiece] = {}, cockpit[kPiece] = {};
  const char* at = line;
  if (!ReadInt(at, entry.width) || !ReadInt(at, entry.height)) return false;
  if (std::sscanf(at, "%511s %511s", variant, cockpit) != 2) return false;
  if (std::strlen(variant) > kCockpitTypeWordLimit || std::strlen(cockpit) > kCockpitTypeWordLimit) return false;
  entry.variant = variant;
  entry.cockpit = cockpit;
  entry.present = 0;
  return true;
}

std::string WithoutLineEnd(const char* line) {
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

void ReadCockpitTypes() {
  gCockpitTypes.clear();
  FILE* file = ResFOpen(kCockpitTypesFile, "r");
  if (file == nullptr) {
    LogPrint(LogCat::cockpit, LogLevel::warn, "NO COCKPIT TYPES DATAFILE PRESENT !!!");
    return;
  }
  char line[kPiece];
  int number = 0;
  bool ended = true;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const size_t length = std::strlen(line);
    if (ended) ++number;
    ended = length > 0 && line[length - 1] == '\n';
    if (Skipped(line)) continue;
    CockpitTypeEntry entry;
    if (Parse(line, entry)) {
      gCockpitTypes.push_back(std::move(entry));
    } else {
      LogPrint(LogCat::cockpit, LogLevel::warn, "Bad line in file %s: %s", kCockpitTypesFile, WithoutLineEnd(line).c_str());
    }
  }
  ResFClose(file);
  // Every writer ends the file's last line: a file without it, or without any line, is damaged.
  if (number == 0) {
    LogDataFileProblem(LogCat::cockpit, true, "%s: the file is empty: no cockpit art is known", kCockpitTypesFile);
  } else if (!ended) {
    LogDataFileProblem(LogCat::cockpit, true, "%s, line %d: the last line has no line end: the file is cut short",
                       kCockpitTypesFile, number);
  }
  std::sort(gCockpitTypes.begin(), gCockpitTypes.end(), [](const CockpitTypeEntry& a, const CockpitTypeEntry& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
}

std::string EncodeCockpitTypes(const std::vector<CockpitTypeEntry>& entries) {
  std::ostringstream text;
  text << "# width height variant cockpit\n";
  for (const CockpitTypeEntry& entry : entries) {
    text << entry.width << ' ' << entry.height << ' ' << entry.variant << ' ' << entry.cockpit << '\n';
  }
  return text.str();
}

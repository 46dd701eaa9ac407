// The strobe table of strobetypes.lst (ObjectScripts.h).
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "datafile/SimlibFile.h"
#include "graphics/objects/ObjectScripts.h"

namespace {

// Folder and name stay apart because the not-found message prints them separately, while opening
// uses them joined.
constexpr const char* kFolder = "sim\\acdata";
constexpr const char* kFile = "strobetypes.lst";

struct StrobeType {
  int32_t id, period, divisor;
};

std::vector<StrobeType>& Table() {
  static std::vector<StrobeType> table;
  return table;
}

// The next token as a decimal integer; false at the end or for a token that is not one.
bool NextNumber(SimlibFile& file, long* value) {
  const char* token = file.GetNext();
  if (!file.TokenFound()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  *value = std::strtol(token, &end, 10);
  // Digits must run to the end of the token, so "12x" fails, and the range test lets the later
  // casts to int32_t keep the value.
  return end != token && *end == '\0' && errno == 0 && *value >= INT32_MIN && *value <= INT32_MAX;
}

}  // namespace

void LoadStrobeTypes() {
  // Emptying first makes a second load replace the table instead of adding to it.
  FreeStrobeTypes();
  const std::string path = std::string(kFolder) + "\\" + kFile;
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  if (file == nullptr) {
    MonoPrint("Strobe Data file %s\\%s not found!", kFolder, kFile);
    return;
  }
  long count = 0;
  if (!NextNumber(*file, &count) || count < 0) {
    LogPrint(LogCat::graphics, LogLevel::warn, "%s: the entry count is not a number: no strobe types", path.c_str());
    return;
  }
  for (long i = 0; i < count; ++i) {
    long id = 0, period = 0, divisor = 0;
    // A bad token leaves the start of the next entry unknown, so reading stops here; entries
    // stored before it stay.
    if (!NextNumber(*file, &id) || !NextNumber(*file, &period) || !NextNumber(*file, &divisor)) {
      LogPrint(LogCat::graphics, LogLevel::warn, "%s, line %d: entry %ld of the %ld it counts is not three numbers",
               path.c_str(), file->LineNumber(), i + 1, count);
      break;
    }
    // The sign tests come first and keep zero out of the division. Both divisions round down:
    // period 500 with divisor 600 gives 0 and is dropped.
    if (period <= 0 || divisor <= 0 || period / divisor / kStrobeSteps < 1) {
      LogPrint(LogCat::graphics, LogLevel::warn,
               "%s, line %d: object %ld dropped: period %ld and divisor %ld give no flash step of a millisecond",
               path.c_str(), file->LineNumber(), id, period, divisor);
      continue;
    }
    Table().push_back(StrobeType{static_cast<int32_t>(id), static_cast<int32_t>(period), static_cast<int32_t>(divisor)});
  }
  file->Close();
}

void FreeStrobeTypes() {
  Table().clear();
  Table().shrink_to_fit();
}

// The defaults are written first and stay for an id the table lacks. With duplicate ids the entry
// read first wins.
void GetStrobeParams(int id, int* period, int* divisor) {
  *period = kDefaultStrobePeriod;
  *divisor = kDefaultStrobeDivisor;
  for (const StrobeType& type : Table()) {
    if (type.id != id) continue;
    *period = type.period;
    *divisor = type.divisor;
    return;
  }
}

int StrobeTypeCount() { return static_cast<int>(Table().size()); }

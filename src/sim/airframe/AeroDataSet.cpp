/*
 * Builds the table of aircraft types from the list file and hands its sets out by index.
 * LoadAeroData empties the table, reads the count, then takes one name per entry; ReadType fills
 * the set from that name's binary or text file. A failure is noted in the set through MarkInvalid,
 * so one refused type does not stop the rest from loading.
 */
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "platform/files/FileSystem.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/AeroDataChecks.h"
#include "sim/airframe/TypeList.h"

namespace {

constexpr int kMaxTypes = 1024;
constexpr size_t kNameSize = 80;  // a type name's field, with its terminator

// The table of the loaded types, in list order (sim thread).
std::vector<std::unique_ptr<AeroDataSet>> gAeroDataSets;

int ReadTypeCount(SimlibFile& list) {
  const char* token = list.GetNext();
  char* end = nullptr;
  const long count = list.TokenFound() ? std::strtol(token, &end, 10) : -1;
  if (!list.TokenFound()) {
    LogDataFileProblem(LogCat::airframe, true, "%s: the file is empty: no aircraft type is loaded", list.Path());
    return 0;
  }
  // The whole token must be a number: "12x" leaves end at the x and is refused. With the limit of
  // 1024, 1024 passes and 1025 does not; a number too big for long comes back from strtol as its
  // largest value and fails the same test.
  if (end == token || (end != nullptr && *end != '\0') || count < 0 || count > kMaxTypes) {
    LogDataFileProblem(LogCat::airframe, true, "%s, line %d: \"%s\" is not a type count from 0 to %d", list.Path(),
                       list.LineNumber(), token, kMaxTypes);
    return 0;
  }
  return static_cast<int>(count);
}

void ReadType(AeroDataSet& set, const std::string& folder, const std::string& listedAt) {
  // The names come from a data file: they name files in the folder and nothing else.
  if (platform::fs::SafeFileNameComponent(set.name) != set.name) {
    set.MarkInvalid(listedAt + ": \"" + set.name + "\" is not a plain file name");
    return;
  }
  // The binary form wins. The text form is tried only when the binary cannot be opened, not when
  // its contents are refused.
  const std::string binary = folder + "\\" + set.name + ".bad";
  if (const std::unique_ptr<SimlibFile> file(SimlibFile::OpenFromArchive(binary.c_str(), SimlibFlag::read | SimlibFlag::binary));
      file != nullptr) {
    set.ReadBinary(*file);
    return;
  }
  const std::string text = folder + "\\" + set.name + ".dat";
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(text.c_str(), SimlibFlag::read));
  if (file == nullptr) {
    set.MarkInvalid(listedAt + ": neither " + binary + " nor " + text + " can be read");
    return;
  }
  set.ReadText(*file);
}

}  // namespace

AeroDataSet::AeroDataSet() = default;
AeroDataSet::~AeroDataSet() = default;

void AeroDataSet::MarkInvalid(const std::string& why) {
  // The player loses the aircraft type: named on the terminal too.
  LogDataFileProblem(LogCat::airframe, true, "Aero data of type \"%s\" refused: %s", name.c_str(), why.c_str());
  // Each reason is logged, but the set keeps the first.
  if (problem.empty()) problem = why;
}

// Compares the full military and afterburner tables, so both must be filled before the call; one
// differing cell is enough to set the flag.
void EngineData::ComputeHasAB() {
  hasAB = thrust[1] != thrust[2] ? 1 : 0;
}

std::string AeroDataFolder() { return "sim\\acdata"; }

void LoadAeroData() {
  FreeAeroData();
  const std::string folder = AeroDataFolder();
  const std::string path = folder + "\\actypes.lst";
  const std::unique_ptr<SimlibFile> list(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  if (list == nullptr) {
    LogPrint(LogCat::airframe, LogLevel::warn, "No aircraft types: %s cannot be read", path.c_str());
    return;
  }
  const int count = ReadTypeCount(*list);
  gAeroDataSets.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto set = std::make_unique<AeroDataSet>();
    const ListedName listed = NextListedName(*list, kNameSize);
    set->name = listed.name;
    // A list with fewer names than its count still yields a set for each missing one.
    if (set->name.empty()) {
      set->MarkInvalid(path + " lists " + std::to_string(i) + " of its " + std::to_string(count) + " types");
    } else if (listed.tooLong) {
      set->MarkInvalid(path + ", line " + std::to_string(list->LineNumber()) + ": the name is longer than the " +
                       std::to_string(kNameSize - 1) + " characters a type name may have");
    } else {
      ReadType(*set, folder, path + ", line " + std::to_string(list->LineNumber()));
    }
    // Refused sets are stored too, so an index always equals the position in the list.
    gAeroDataSets.push_back(std::move(set));
  }
}

// Airframes keep raw pointers into these sets, which dangle after this call or a reload.
void FreeAeroData() { gAeroDataSets.clear(); }

int AeroDataSetCount() { return static_cast<int>(gAeroDataSets.size()); }

// A refused set is returned like any other; callers check IsValid before using its data.
const AeroDataSet* AeroDataSetAt(int index) {
  return index >= 0 && index < AeroDataSetCount() ? gAeroDataSets[static_cast<size_t>(index)].get() : nullptr;
}

// The missile data table: the list, the sets it names, and the choice of a set by data index.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "sim/airframe/TypeList.h"
#include "sim/weapons/MissileData.h"

// SelectData hands out pointers into this vector, so they dangle once FreeMissileData or a new
// LoadMissileData clears it.
MissileDataTable gMissileDataTable;

namespace {

constexpr long kMaxSets = 1024;

int ReadSetCount(SimlibFile& list) {
  const char* token = list.GetNext();
  if (!list.TokenFound()) {
    LogDataFileProblem(LogCat::airframe, true, "%s: the file is empty: no missile data is loaded", list.Path());
    return 0;
  }
  char* end = nullptr;
  const long count = std::strtol(token, &end, 10);
  // No errno test is needed: strtol saturates on overflow, and the saturated value falls outside 0
  // to kMaxSets. The end test refuses a token such as "12abc".
  if (end == token || *end != '\0' || count < 0 || count > kMaxSets) {
    LogDataFileProblem(LogCat::airframe, true, "%s, line %d: \"%s\" is not a missile data count from 0 to %ld",
                       list.Path(), list.LineNumber(), token, kMaxSets);
    return 0;
  }
  return static_cast<int>(count);
}

// Every early return leaves the set as it was constructed, with usable false, so SelectData
// answers null for it.
void ReadSet(MissileDataSet& set, const std::string& folder) {
  // The names come from a data file: they name files in the folder and nothing else.
  if (platform::fs::SafeFileNameComponent(set.name) != set.name) {
    LogDataFileProblem(LogCat::airframe, true, "Missile data \"%s\" refused: not a plain file name", set.name.c_str());
    return;
  }
  // Most sets come in one form: the binary one is looked for quietly.
  const std::string binary = folder + "\\" + set.name + ".bmd";
  if (ResExistFile(binary.c_str())) {
    if (const std::unique_ptr<SimlibFile> file(SimlibFile::OpenFromArchive(binary.c_str(), SimlibFlag::read | SimlibFlag::binary));
        file != nullptr) {
      // Once the binary file opens, its result is final: a refused one does not fall back to the
      // text form. Only a missing or unopenable binary leads to the .dat file.
      set.ReadBinary(*file);
      return;
    }
  }
  const std::string text = folder + "\\" + set.name + ".dat";
  // A set neither file gives stays unusable (the file layer has logged the failed open).
  if (const std::unique_ptr<SimlibFile> file(SimlibFile::Open(text.c_str(), SimlibFlag::read)); file != nullptr) {
    set.ReadText(*file);
  }
}

}  // namespace

std::string MissileDataFolder() { return "sim\\misdata"; }

void LoadMissileData() {
  FreeMissileData();
  const std::string folder = MissileDataFolder();
  const std::string path = folder + "\\mistypes.lst";
  const std::unique_ptr<SimlibFile> list(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  if (list == nullptr) {
    LogPrint(LogCat::airframe, LogLevel::warn, "No missile data: %s cannot be read", path.c_str());
    return;
  }
  const int count = ReadSetCount(*list);
  // All slots are made up front and a failed set keeps its own, so a data index still means the
  // position in the list. With the second of three sets refused, index 2 still finds the third.
  gMissileDataTable.sets.resize(static_cast<size_t>(count));
  for (MissileDataSet& set : gMissileDataTable.sets) {
    const ListedName listed = NextListedName(*list, MissileDataSet::kNameSize);
    if (listed.name.empty()) {
      LogDataFileProblem(LogCat::airframe, true, "%s lists fewer missile data sets than its count of %d", path.c_str(),
                         count);
      // The slots not reached stay in the table, nameless and unusable, and still count towards
      // its size.
      break;
    }
    set.name = listed.name.substr(0, MissileDataSet::kNameSize - 1);
    if (listed.tooLong) {
      LogDataFileProblem(LogCat::airframe, true, "%s, line %d: the name is longer than %zu characters", path.c_str(),
                         list->LineNumber(), MissileDataSet::kNameSize - 1);
      continue;
    }
    ReadSet(set, folder);
  }
}

void FreeMissileData() { gMissileDataTable.sets.clear(); }

const MissileDataSet* SelectData(int index) {
  const auto& sets = gMissileDataTable.sets;
  if (index < 0 || sets.empty()) return nullptr;
  // The checks above must come first: a negative index would turn into a huge size_t, and size() -
  // 1 would wrap on an empty table. With 5 sets, index 9 gives entry 4.
  const MissileDataSet& set = sets[std::min(static_cast<size_t>(index), sets.size() - 1)];
  return set.usable ? &set : nullptr;
}

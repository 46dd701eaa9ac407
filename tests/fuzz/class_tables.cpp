// Reads: ReadClassTables (Vortan4.ct and its record files, icon substitutions, Rack.dat, visid.map)
// The class tables as the load reads them: "Vortan4.ct", its eighteen record files, the icon
// substitutions, Rack.dat and visid.map. The first byte picks the file that the rest of the input
// stands for (kFiles, the byte modulo their count); every other file is the sample
// installation's. Whatever the bytes: the load either refuses, with a message and a detail that
// names the file, or gives tables whose linked entries each point at a record of their own kind.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// In the load's order; the seeds of tests/vortlib/CMakeLists.txt use the same numbers.
const char* const kFiles[] = {
    "terrdata/objects/Vortan4.ct",  "terrdata/objects/Vortan4.UCD", "terrdata/objects/Vortan4.FED",
    "terrdata/objects/Vortan4.OCD", "terrdata/objects/Vortan4.WCD", "terrdata/objects/Vortan4.FCD",
    "terrdata/objects/Vortan4.VCD", "terrdata/objects/Vortan4.WLD", "terrdata/objects/Vortan4.PHD",
    "terrdata/objects/Vortan4.PD",  "terrdata/objects/Vortan4.RCD", "terrdata/objects/Vortan4.ICD",
    "terrdata/objects/Vortan4.rwd", "terrdata/objects/Vortan4.vsd", "terrdata/objects/Vortan4.SWD",
    "terrdata/objects/Vortan4.ACD", "terrdata/objects/Vortan4.SSD", "terrdata/objects/Vortan4.RKT",
    "terrdata/objects/Vortan4.DDP", "terrdata/objects/Vortan4.UI",  "terrdata/objects/Rack.dat",
    "Campaign/Save/visid.map",
};
constexpr size_t kFileCount = std::size(kFiles);

struct Theater {
  Theater() : folder("classes") {
    for (const char* file : kFiles) sample.push_back(SampleBytes(file));
    for (size_t i = 0; i < kFileCount; ++i) folder.Write(kFiles[i], sample[i]);
    gFolders.data = folder.Path().string();
    gFolders.object = gFolders.data + "\\terrdata\\objects";
    gFolders.campaignSave = gFolders.data + "\\Campaign\\Save";
    ResInit(nullptr);
  }
  FuzzScratchFolder folder;
  std::vector<std::vector<uint8_t>> sample;
};

template <class Record>
bool Within(const void* pointer, const std::vector<Record>& records) {
  const auto* record = static_cast<const Record*>(pointer);
  return !records.empty() && record >= records.data() && record < records.data() + records.size();
}

bool LinkedToItsKind(const ClassTableEntry& entry, const ClassTables& tables) {
  switch (entry.dataType) {
    case ClassDataKind::feature: return Within(entry.dataPtr, tables.features);
    case ClassDataKind::objective: return Within(entry.dataPtr, tables.objectives);
    case ClassDataKind::unit: return Within(entry.dataPtr, tables.units);
    case ClassDataKind::vehicle: return Within(entry.dataPtr, tables.vehicles);
    case ClassDataKind::weapon: return Within(entry.dataPtr, tables.weapons);
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Theater theater;
  if (size < 1) return 0;
  const size_t file = data[0] % kFileCount;
  theater.folder.Write(kFiles[file], data + 1, size - 1);
  ClassTables tables;
  ClassTablesProblem problem;
  if (ReadClassTables("Vortan4", tables, &problem)) {
    for (const ClassTableEntry& entry : tables.entries) {
      if (entry.dataPtr != nullptr && !LinkedToItsKind(entry, tables)) __builtin_trap();
    }
    for (int group = 0; group < tables.racks.NumGroups(); ++group) tables.racks.FindCommonRack(group, group, 1);
  } else if (problem.message.empty() || problem.detail.empty()) {
    __builtin_trap();
  }
  theater.folder.Write(kFiles[file], theater.sample[file]);
  return 0;
}

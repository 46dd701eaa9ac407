// Reads: TheaterCatalog::ReadList, TheaterCatalog::ReadDefinition, DecodeTheaterCells, ReadPrimaryAreaGrid,
//        LoadObjectiveNames, LoadTheaterArchives, ParseCampAIInputs, ParsePrioritySet, ParseDoctrine
// The theater's own files, as start-up and the campaign read them. The first byte picks the
// reader (the byte modulo the count) and the file that the rest of the input stands for; the files
// around it are the sample installation's:
//   0 theater.lst, the list of theater definitions       5 Vortan4.thr, the theater's cells
//   1 korea.tdf, a theater definition                    6 Vortan4.pak, the primary-area grid
//   2 Vortan4.AII, the AI input profile                  7 Korea.idx, the objective name index
//   3 a priority set (.pri)                              8 ziplist.fil, the theater's archives
//   4 a team's doctrine (doctrine0.txt)
// Whatever the bytes: nothing crashes or reads past them; a definition that is taken has its name
// and folders; a refused list or definition says why; a priority set or doctrine written back
// reads to the same values; cells that decode encode to the same bytes; an objective name is a
// text ended within its buffer; no more archives are mounted than the list names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/Campaign.h"
#include "campaign/map/MapGrids.h"
#include "campaign/objectives/ObjectiveNames.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/map/TheaterCells.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "resmgr/TheaterArchives.h"

namespace {

// Where each reader's file lies; the seeds of tests/campaign/CMakeLists.txt use the same numbers.
const char* const kFiles[] = {
    "theater.lst",           "terrdata/theaterdefinition/korea.tdf", "Campaign/Save/Vortan4.AII",
    "Campaign/Save/cas.pri", "Campaign/Save/doctrine0.txt",          "Campaign/Save/Vortan4.thr",
    "Campaign/Save/Vortan4.pak", "Campaign/Save/Korea.idx",          "ziplist.fil",
};
constexpr size_t kReaders = std::size(kFiles);
// Files the readers find beside their own.
const char* const kAround[] = {"terrdata/theaterdefinition/korea.tdf", "Campaign/Save/Korea.wch", "Zips/korea.zip"};

struct Installation {
  Installation() : folder("theater"), definition(SampleBytes(kFiles[1])) {
    for (const char* file : kAround) folder.Write(file, SampleBytes(file));
    gFolders.data = folder.Path().string();
    gFolders.campaignSave = gFolders.data + "\\Campaign\\Save";
    gFolders.object = gFolders.data + "\\terrdata\\objects";
    ResInit(nullptr);
  }
  FuzzScratchFolder folder;
  std::vector<uint8_t> definition;
};

void Fail() { __builtin_trap(); }

void List() {
  TheaterCatalog catalog;
  catalog.ReadList();
  for (int i = 0; i < catalog.Count(); ++i) {
    const TheaterDef* theater = catalog.GetTheater(i);
    if (theater->name.empty() || theater->terraindir.empty() || theater->objectdir.empty()) Fail();
  }
  if (catalog.Count() == 0 && catalog.Problems().empty()) Fail();
}

void Definition(const std::string& path) {
  TheaterCatalog catalog;
  const bool taken = catalog.ReadDefinition(path);
  if (taken != (catalog.Count() == 1) || taken == !catalog.Problems().empty()) Fail();
  if (taken && (catalog.GetTheater(0)->name.empty() || catalog.GetTheater(0)->objectdir.empty())) Fail();
}

bool SameSet(const PrioritySet& a, const PrioritySet& b) {
  return a.objectiveTypes == b.objectiveTypes && a.unitTypes == b.unitTypes && a.missions == b.missions;
}

void Priorities(std::string_view text) {
  const PrioritySet set = ParsePrioritySet(text, "fuzz.pri");
  if (!SameSet(ParsePrioritySet(FormatPrioritySet(set, "again"), "again.pri"), set)) Fail();
}

// The doctrine's chances (0 to 1) are written with three decimals: what is written once reads
// back to a doctrine that writes the same text.
void Doctrine(std::string_view text) {
  const TeamDoctrine doctrine = ParseDoctrine(text);
  for (const float chance : doctrine.chances) {
    if (!(chance >= 0.0f && chance <= 1.0f)) return;
  }
  const std::string written = FormatDoctrine(doctrine);
  if (FormatDoctrine(ParseDoctrine(written)) != written) Fail();
}

void Cells(const std::vector<uint8_t>& bytes) {
  TheaterCellFile file;
  std::string error;
  if (!DecodeTheaterCells(bytes.data(), bytes.size(), &file, &error)) {
    if (error.empty()) Fail();
    return;
  }
  if (EncodeTheaterCells(file) != bytes) Fail();
}

void ObjectiveNames() {
  LoadObjectiveNames("Korea");
  for (int index = -1; index < 64; ++index) {
    // Without an index the buffer stays as it is; else it holds an ended text.
    char name[24], before[24];
    std::memset(name, 'x', sizeof name);
    std::memcpy(before, name, sizeof name);
    if (ReadObjectiveName(index, name, sizeof name) == nullptr || std::memcmp(name, before, sizeof name) == 0) continue;
    if (std::memchr(name, '\0', sizeof name) == nullptr) Fail();
  }
  FreeObjectiveNames();
  CloseKeptFiles();
}

void Archives(std::string_view list) {
  LoadTheaterArchives("");
  // The list's first number is the most it mounts.
  const long listed = std::strtol(std::string(list).c_str(), nullptr, 10);
  if (TheaterArchiveCount() > 0 && TheaterArchiveCount() > listed) Fail();
  UnloadTheaterArchives();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const size_t reader = data[0] % kReaders;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::string path = installation.folder.Write(kFiles[reader], bytes);
  switch (reader) {
    case 0: List(); break;
    case 1: Definition(path); break;
    case 2: ParseCampAIInputs(text, "fuzz.AII"); break;
    case 3: Priorities(text); break;
    case 4: Doctrine(text); break;
    case 5: Cells(bytes); break;
    case 6: {
      TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 64;
      std::vector<uint8_t> grid;
      if (ReadPrimaryAreaGrid("Vortan4", grid) && grid.size() != GridMapBytes(GridMapKind::primaryFile)) Fail();
      break;
    }
    case 7: ObjectiveNames(); break;
    default: Archives(text); break;
  }
  // The definition stays for the list to name.
  if (reader == 1) installation.folder.Write(kFiles[1], installation.definition);
  return 0;
}

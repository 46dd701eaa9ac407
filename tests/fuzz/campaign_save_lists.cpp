// Reads: ReadCampVersion, CampaignClass::ReadValidAircraft, ReadPilotFile, ReadPersistentFile, ReadTacticsTable, ReadObjectiveDeltas, LoadStringTable, LoadMissionData, ParseMissionData, LoadPrimaryObjectivePriorities
// The campaign's small files, as loading a saved game and starting a campaign read them. The first
// byte picks the reader (its low bits, modulo the count) and what the rest is: with bit 7 set a
// saved game (.cam) whose entry of the reader's kind the reader takes, else the file itself in the
// save folder:
//   0 the data version (ver)            5 the objective deltas (obd)
//   1 the valid aircraft (bin)          6 the text table's index (idx; Strings.wch beside it)
//   2 the pilots (plt)                  7 the text table's texts (wch; Strings.idx beside it)
//   3 the persistent objects (pst)      8 the mission data (mission.dat)
//   4 the tactics table (tt)            9 the primary objective priorities (pol)
// Whatever the bytes: nothing crashes or reads past them; pilots, persistents and tactics that are
// read write bytes that read back to the same bytes; the mission data table written as text reads
// back to the same text; every text of the text table is ended within its buffer.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "FuzzVuLibrary.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/MissionData.h"
#include "campaign/files/CampArchive.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/Persistents.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/base/UnitTactics.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"

namespace {

// Each reader's kind (the file's extension); the seeds of tests/fuzz/CMakeLists.txt use the same
// numbers.
const char* const kKinds[] = {"ver", "bin", "plt", "pst", "tt", "obd", "idx", "wch", "dat", "pol"};
constexpr size_t kReaders = std::size(kKinds);

void Fail() { __builtin_trap(); }

struct Installation {
  Installation() : folder("campsave") {
    for (const char* kind : {"idx", "wch"}) {
      strings.push_back(SampleBytes(std::string("Campaign/Save/Strings.") + kind));
    }
    gFolders.data = folder.Path().string();
    gFolders.campaignSave = gFolders.data + "\\Campaign\\Save";
    ResInit(nullptr);
    RegisterCampArchive();
  }
  FuzzScratchFolder folder;
  std::vector<std::vector<uint8_t>> strings;
};

void Pilots() {
  if (ReadPilotFile("fuzz", kCampDataVersion) != 1) return;
  const std::vector<uint8_t> first = EncodePilotFile();
  if (!DecodePilotFile(first.data(), first.size(), "again.plt") || EncodePilotFile() != first) Fail();
}

void Persistents() {
  ClearPersistents();
  if (!ReadPersistentFile("fuzz", kCampDataVersion)) return;
  const std::vector<uint8_t> first = EncodePersistentFile();
  ClearPersistents();
  if (!DecodePersistentFile(first.data(), first.size(), "again.pst") || EncodePersistentFile() != first) Fail();
  ClearPersistents();
}

void Tactics() {
  if (!ReadTacticsTable("fuzz")) return;
  const std::vector<uint8_t> first = EncodeTacticsTable(GetTacticsTable());
  TacticsTable again;
  if (!DecodeTacticsTable(first.data(), first.size(), "again.tt", &again) || EncodeTacticsTable(again) != first) Fail();
}

void Strings() {
  LoadStringTable("fuzz");
  if (StringTableLoaded()) {
    for (int index = -1; index < 400; ++index) {
      char text[16];
      std::memset(text, 'x', sizeof text);
      ReadIndexedString(index, text, sizeof text);
      if (std::memchr(text, '\0', sizeof text) == nullptr) Fail();
    }
  }
  FreeStringTable();
  CloseKeptFiles();
}

void Missions() {
  MissionDataTable = BuiltInMissionData();
  SetMissionDataName("fuzz");
  if (LoadMissionData() == 1) {
    const std::string first = FormatMissionData();
    MissionDataTable = BuiltInMissionData();
    ParseMissionData(first, "again.dat");
    if (FormatMissionData() != first) Fail();
  }
  MissionDataTable = BuiltInMissionData();
  SetMissionDataName("mission");
}

void Read(size_t reader) {
  switch (reader) {
    case 0: ReadCampVersion("fuzz"); break;
    case 1:
      if (TheCampaign.ReadValidAircraft("fuzz") == 1 && TheCampaign.ValidAircraftCount != CampaignClass::kAllAircraftValid &&
          TheCampaign.ValidAircraftClasses.size() != TheCampaign.ValidAircraftCount) {
        Fail();
      }
      TheCampaign.ValidAircraftCount = CampaignClass::kAllAircraftValid;
      TheCampaign.ValidAircraftClasses.clear();
      break;
    case 2: Pilots(); break;
    case 3: Persistents(); break;
    case 4: Tactics(); break;
    case 5: ReadObjectiveDeltas("fuzz"); break;
    case 6:
    case 7: Strings(); break;
    case 8: Missions(); break;
    default: LoadPrimaryObjectivePriorities("fuzz"); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const size_t reader = (data[0] & 0x7F) % kReaders;
  const bool saved = (data[0] & 0x80) != 0;
  const std::string file = std::string("Campaign/Save/fuzz.") + kKinds[reader];
  const std::string archive = "Campaign/Save/fuzz.cam";
  FuzzVuLibrary library;
  if (reader == 6 || reader == 7) {
    // The other half of the text table is the sample's.
    installation.folder.Write(reader == 6 ? "Campaign/Save/fuzz.wch" : "Campaign/Save/fuzz.idx",
                              installation.strings[reader == 6 ? 1 : 0]);
  }
  if (saved) {
    installation.folder.Write(archive, data + 1, size - 1);
    if (StartReadCampArchive(0, "fuzz")) {
      Read(reader);
      EndReadCampArchive();
    }
  } else {
    installation.folder.Write(file, data + 1, size - 1);
    Read(reader);
    std::remove((installation.folder.Path() / file).c_str());
  }
  return 0;
}

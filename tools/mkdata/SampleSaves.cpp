#include "SampleSaves.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "Installation.h"
#include "SampleCampaignSelect.h"
#include "SampleEngagement.h"
#include "SampleObjectives.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampArchive.h"
#include "campaign/map/Persistents.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr const char* kTheater = "Korea";
constexpr CampaignTime kStartTime = kSampleStartTime;

std::vector<uint8_t> ReadLoose(const Installation& data, const std::string& name) {
  std::ifstream in(data.PathOf("Campaign\\Save\\" + name), std::ios::binary);
  if (!in) throw std::runtime_error("sample saves: " + name + " is missing");
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteEntry(const char* name, const char* kind, const std::vector<uint8_t>& bytes) {
  FILE* file = OpenCampFile(name, kind, "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    throw std::runtime_error(std::string("sample saves: entry ") + kind + " of " + name + " cannot be written");
  }
  CloseCampFile(file);
}

// With a mission, the state is that of its tactical engagement.
void WriteState(const char* name, const char* scenario, TacticalMissionClass* mission) {
  TheCampaign.Reset();
  TheTacticalMission = mission;
  if (mission != nullptr) TheCampaign.TEMissionType = TEType::engagement;
  TheCampaign.SetCurrentTime(kStartTime);
  TheCampaign.TEStartTime = static_cast<int32_t>(kStartTime);
  TheCampaign.TETimeLimit = static_cast<int32_t>(kStartTime + 5 * kCampaignHour);
  TheCampaign.TheaterName = TheCampaign.SaveTheater = kTheater;
  TheCampaign.ScenarioName = scenario;
  TheCampaign.SaveName = name;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
  TheCampaign.SavedSettings = {0, 0, 2, 2, 2, 2, 0};
  TheCampaign.EnemySkill = {2, 2};
  if (std::string(name) == kSampleScenario) AddSampleSelectState(TheCampaign);
  if (mission != nullptr) AddSampleEngagementTeams(*mission, TheCampaign);
  // The state alone: no squadrons are in the database to list (those of the units file are given).
  TheCampaign.SetFlags(CampFlag::noCampaignModel);
  FILE* file = OpenCampFile(name, "cmp", "wb");
  const bool written = file != nullptr && TheCampaign.WriteState(file) > 0;
  if (file != nullptr) CloseCampFile(file);
  TheTacticalMission = nullptr;
  TheCampaign.Reset();
  TheCampaign.Flags.store(0);
  if (!written) throw std::runtime_error(std::string("sample saves: the state of ") + name + " cannot be written");
}

struct Entry {
  const char* kind;
  std::vector<uint8_t> bytes;
};

void WriteArchive(const char* name, const char* scenario, const std::vector<Entry>& entries, bool deltas,
                  int kind = 4, TacticalMissionClass* mission = nullptr) {
  if (!StartWriteCampArchive(kind, name)) throw std::runtime_error(std::string("sample saves: cannot start ") + name);
  WriteState(name, scenario, mission);
  WriteCampVersion(name);
  for (const Entry& entry : entries) WriteEntry(name, entry.kind, entry.bytes);
  // No objective has changed since the scenario: the deltas' own writer gives the empty file.
  if (deltas) WriteObjectiveDeltas(name);
  if (!EndWriteCampArchive()) throw std::runtime_error(std::string("sample saves: cannot complete ") + name);
}

}  // namespace

void WriteSampleSaves(const Installation& data) {
  const ProgramFolders folders = gFolders;
  gFolders.data = data.Root();
  gFolders.campaignSave = data.PathOf("Campaign\\Save");
  if (ResInit(nullptr) != 1) throw std::runtime_error("sample saves: the resource manager does not start");
  RegisterCampArchive();

  const std::string scenario = kSampleScenario;
  const std::vector<uint8_t> objectives = ReadLoose(data, scenario + ".obj");
  const std::vector<uint8_t> teams = ReadLoose(data, scenario + ".tea");
  const std::vector<uint8_t> priorities = ReadLoose(data, scenario + ".pol");
  const std::vector<uint8_t> units = ReadLoose(data, "Vortan4.uni");
  const std::vector<uint8_t> pilots = ReadLoose(data, scenario + ".plt");
  // The engagements carry the scenario's weather in their archives, as the editor's save does.
  const std::vector<uint8_t> weather = ReadLoose(data, scenario + ".wth");
  // No persistent object lies on the map yet: the table's own encoder gives the empty entry.
  WriteArchive(kSampleScenario, kSampleScenario,
               {{"obj", objectives},
                {"uni", units},
                {"tea", teams},
                {"pol", priorities},
                {"plt", pilots},
                {"pst", EncodePersistentFile()}},
               true);
  WriteArchive("Instant", "Instant", {{"obj", objectives}, {"tea", teams}}, false);
  // The sample engagement: the scenario's world, and the te entry of what each side must do.
  {
    TacticalMissionClass mission;
    FillSampleEngagement(mission);
    WriteArchive(kSampleEngagement, kSampleEngagement,
                 {{"obj", objectives},
                  {"uni", units},
                  {"tea", teams},
                  {"pol", priorities},
                  {"plt", pilots},
                  {"pst", EncodePersistentFile()},
                  {"wth", weather},
                  {"te", SampleTEEntry()}},
                 true, 3, &mission);
    // The new engagement's start file and the training mission "1" (a ".trn" archive).
    for (const auto& [name, te, fill] : {std::tuple{"te_new", SampleNewTEEntry(), &FillSampleNewEngagement},
                                         std::tuple{"1", SampleTrainingTEEntry(), &FillSampleTraining}}) {
      TacticalMissionClass other;
      fill(other);
      WriteArchive(name, kSampleEngagement,
                   {{"obj", objectives}, {"uni", units}, {"tea", teams}, {"pol", priorities}, {"plt", pilots},
                    {"pst", EncodePersistentFile()}, {"wth", weather}, {"te", te}},
                   true, 3, &other);
    }
    std::filesystem::rename(data.PathOf("Campaign\\Save\\1.tac"), data.PathOf("Campaign\\Save\\1.trn"));
  }
  // The scenario's objectives stay beside the archives too: a later save of the campaign holds only
  // their changes and reads them by the scenario's name.
  for (const std::string& loose : {scenario + ".tea", scenario + ".pol", scenario + ".plt", std::string("Vortan4.uni")}) {
    std::filesystem::remove(data.PathOf("Campaign\\Save\\" + loose));
  }
  data.WriteBytes(std::string("Campaign\\Save\\") + kTheater + ".thr", ReadLoose(data, "Vortan4.thr"));

  SetCampArchiveHooks({});
  ResExit();
  gFolders = folders;
}

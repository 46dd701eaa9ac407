#pragma once
// The sample installation's campaign as a test or a child program runs it: the entity library's
// collections, the sample's class tables, the tasking managers' makers and the base lists, with
// the save folder pointed at a folder of the caller's (a copy of the sample's, since saving writes
// there). Torn down in reverse, ending any game still loaded.
#include <filesystem>
#include <string>

#include "VuTestCollections.h"
#include "app/GlobalSettings.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/PlanningHooks.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignStartOptions.h"
#include "campaign/CampaignThread.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampArchive.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "vortlib/entities/GameHooks.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/base/UnitTactics.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuxHooks.h"

class SampleCampaign {
 public:
  static constexpr uint32_t kLocalAddress = 0x0A000001;

  // Copies the sample's save folder into `save` when asked.
  SampleCampaign(const std::string& sampleData, const std::string& save, bool copySaveFolder)
      : savedInputs_(gCampAIInputs) {
    if (copySaveFolder) {
      std::filesystem::copy(sampleData + "/Campaign/Save", save,
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    BuildVuCollections(kLocalAddress, 10529, 10529 / 8 + 1);
    gFolders.data = sampleData;
    gFolders.object = sampleData + "\\terrdata\\objects";
    gFolders.campaignSave = save;
    ResInit(nullptr);
    RegisterCampArchive();
    ClassTablesProblem problem;
    ready_ = ReadClassTables("Vortan4", gClassTables, &problem);
    problem_ = problem.message + ": " + problem.detail;
    VuxSetClassEntryHook(ClassEntry);
    RegisterAirTaskingManager();
    RegisterGroundTaskingManager();
    RegisterNavalTaskingManager();
    InitBaseLists();
  }
  ~SampleCampaign() {
    EndCampaign();
    for (TeamClass* team : TeamInfo) {
      if (team != nullptr) RemoveTeamManagers(team);
    }
    RemoveTeams();
    for (int domain = 2; domain <= 4; ++domain) SetCampManagerMakers(domain, {});
    SetCampaignMessageHooks({});
    SetCampaignPlanningHooks({});
    DisposeBaseLists();
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
    EndReadCampArchive();
    AbandonWriteCampArchive();
    SetCampArchiveHooks({});
    ResExit();
    TearDownVuCollections();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
    gFolders = ProgramFolders{};
    // The sample's AI inputs (its pilot ranges among them) go with it.
    gCampAIInputs = savedInputs_;
  }
  SampleCampaign(const SampleCampaign&) = delete;
  SampleCampaign& operator=(const SampleCampaign&) = delete;

  // Whether the class tables loaded; else what went wrong.
  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }

 private:
  static const VuEntityType* ClassEntry(uint16_t type) {
    const ClassTableEntry* entry = GetClassEntry(type);
    return entry != nullptr ? &entry->vuClassData : nullptr;
  }

  CampAIInputs savedInputs_;
  bool ready_ = false;
  std::string problem_;
};

// The machine's own session for a campaign run without the program's start-up: the loaded
// campaign's game takes it in, so that this machine is the game's owner and runs the campaign's
// cycle (without it the game has no member and nothing plans). Made before the campaign loads;
// outlives the campaign, whose game holds it.
class CampaignMachineSession {
 public:
  CampaignMachineSession() = default;
  CampaignMachineSession(const CampaignMachineSession&) = delete;
  CampaignMachineSession& operator=(const CampaignMachineSession&) = delete;
  ~CampaignMachineSession() {
    if (session_ == nullptr) return;
    if (vuLocalSessionEntity == session_) vuLocalSessionEntity = nullptr;
    VuDeReferenceEntity(session_);
  }
  void Make() {
    if (session_ != nullptr) return;
    session_ = new Session(vuLocalSession);
    VuReferenceEntity(session_);
    vuLocalSessionEntity = session_;
  }

 private:
  class Session : public VortanSessionEntity {
   public:
    explicit Session(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "campaign") {
      SetId(local);
      SetOwnerIdQuietly(local);
    }
  };
  Session* session_ = nullptr;
};

// The campaign thread's message queue for a run that drives the campaign's passes itself (the
// passes drain it): without it the messages the campaign sends itself, the mission requests to its
// air tasking managers first, are lost. Made once the sample's collections exist, ended before
// the sample: declare it after the SampleCampaign.
class CampaignMessageQueue {
 public:
  CampaignMessageQueue() { MakeCampaignMessageQueue(); }
  ~CampaignMessageQueue() {
    if (!TheCampaign.ThreadObject) return;
    TheCampaign.ThreadObject->Update();
    TheCampaign.ThreadObject.reset();
  }
  CampaignMessageQueue(const CampaignMessageQueue&) = delete;
  CampaignMessageQueue& operator=(const CampaignMessageQueue&) = delete;
};

// The campaign's planning, message and combat answers, as the program's start-up registers them,
// for a campaign run without it.
inline void RegisterCampaignAnswers() {
  RegisterMissionRequests();
  RegisterCampaignPlanningHooks();
  RegisterCampaignMessageHooks();
  RegisterCampaignCombatHooks();
  VortanGameHooks game = CurrentGameHooks();
  AddCountryTeamHooks(game);
  SetVortanGameHooks(game);
}

// What the program's start-up and its theater load give the campaign's planners, for a campaign
// run without them: the route search, the teams' priority sets, the AI input profile and the
// tactics table. Without them no route is found and no target scores.
inline bool LoadCampaignPlanningData() {
  CreatePathSearch();
  LoadPrioritySets();
  ReadCampAIInputs("Vortan4");
  return ReadTacticsTable("Vortan4");
}

// Loads the game of the name from the save folder and starts it as the program does a local
// campaign: the start options, then the game's start (a new campaign's managers plan at once).
// False when it does not load.
inline bool StartSampleGame(const char* name) {
  if (TheCampaign.LoadScenarioData(GameType::campaign, name) != 1) return false;
  ApplyCampaignStartOptions();
  TheCampaign.StartJoinedCampaign();
  return true;
}

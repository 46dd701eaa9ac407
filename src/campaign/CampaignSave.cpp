// Loading, saving and ending a game: the campaign state entry "cmp", the version entry, the valid
// aircraft entry, the history copies, and the order in which every other entry's own reader and
// writer runs.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/NamedCriticalSection.h"
#include "app/Rules.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignState.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/CampaignThread.h"
#include "campaign/GameModes.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/files/CampArchive.h"
#include "campaign/map/Persistents.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/objectives/ObjectiveNames.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Division.h"
#include "campaign/modes/CampaignEvents.h"
#include "campaign/modes/TacticalMission.h"
#include "datafile/LZSS.h"
#include "platform/ByteCursor.h"
#include "platform/Thread.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageQueue.h"

namespace {

constexpr size_t kMaxSavedGrid = 32768;      // a larger ownership grid is rebuilt, not saved
constexpr uint16_t kAllClassesCount = CampaignClass::kAllAircraftValid;
constexpr size_t kLZSSExpansion = 8;         // an LZSS stream never expands more than this per byte
constexpr uint32_t kQueueDrainStep = 100;    // ms between looks at the campaign queue when ending
constexpr uintptr_t kStatePresent = 0x1000000;  // message 1039: a campaign state is loaded

std::string SaveFolderFile(const std::string& name, const char* kind) {
  return gFolders.campaignSave + "\\" + name + "." + kind;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && platform::fs::SafeFileNameComponent(name) == name;
}

void SetReadVersion(int version) {
  gCampFileVersion.store(version);
  gCampReadVersion.store(version);
}

bool IsGameType(int kind) {
  return kind == GameType::instantAction || kind == GameType::dogfight || kind == GameType::tacticalEngagement;
}

// A new game of the type for the local session, named after the player.
VuGameEntity* CreateLocalGame(int gameType) {
  const std::string player = gCommsMgr != nullptr ? gCommsMgr->UserName() : std::string();
  auto* game = new VortanGameEntity(static_cast<uint32_t>(gameType), player.empty() ? "Calix game" : player.c_str());
  game->SetGameType(gameType);
  if (gCommsMgr != nullptr && gCommsMgr->Online()) game->SetRules(&gCurrentRules);
  return game;
}

// The game enters the entity database and the local session joins it. Joining shuts down the
// collections of the game it leaves, so it comes before any of the new game's entities are made.
void JoinNewGame(VuGameEntity* game) {
  if (vuDatabase != nullptr && game->VuState() == VU_CREATED_STATE) vuDatabase->Insert(game);
  if (LocalSession() != nullptr && LocalSession()->Game() != game) LocalSession()->JoinGame(game);
}

// The loaded game tells whether the engagement editor has it.
void RegisterLoadedGame(bool editing) {
  if (auto* game = dynamic_cast<VortanGameEntity*>(TheCampaign.CurrentGame); game != nullptr) {
    game->SetEditMode(editing ? 1 : 0);
  }
}

// Drops the campaign's reference to its game; a game nobody is left in leaves the database.
void ReleaseCampaignGame() {
  VuGameEntity* game = TheCampaign.CurrentGame;
  if (game == nullptr) return;
  TheCampaign.CurrentGame = nullptr;
  if (game->VuState() == VU_MEM_ACTIVE && game->SessionCount() == 0 && vuDatabase != nullptr) vuDatabase->Remove(game);
  VuDeReferenceEntity(game);
}

// The units and objectives of the ended game leave the database on this machine alone (a network
// game's other machines keep theirs).
// A deaggregated entity and its sim vehicles hold each other (its component list, their link
// to it), so neither would ever be freed: the list goes, and the vehicles leave with the game.
void ReleaseComponents(CampBaseClass* entity, std::vector<VuScopedReference>& vehicles) {
  VuLinkedList* list = entity->GetComponentList();
  if (list == nullptr) return;
  {
    VuListIterator walk(list);
    for (VuEntity* vehicle = walk.GetFirst(); vehicle != nullptr; vehicle = walk.GetNext()) vehicles.emplace_back(vehicle);
  }
  list->Unregister();
  entity->SetComponentList(nullptr);
}

void RemoveCampaignEntities() {
  if (vuDatabase == nullptr) return;
  std::vector<VuEntity*> entities;
  {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (dynamic_cast<CampBaseClass*>(entity) != nullptr) entities.push_back(entity);
    }
  }
  std::vector<VuScopedReference> vehicles;
  for (VuEntity* entity : entities) ReleaseComponents(static_cast<CampBaseClass*>(entity), vehicles);
  for (const VuScopedReference& vehicle : vehicles) {
    if (vehicle.Get()->VuState() == VU_MEM_ACTIVE) RemoveCampaignVehicleSilently(vehicle.Get());
  }
  for (VuEntity* entity : entities) vuDatabase->RemoveLocally(entity);
}

// Lets the campaign thread empty its queue before the data its messages name goes. The run flag
// alone does not say a thread is there: an ended campaign leaves it set, and a run that drives the
// passes itself has no thread to drain the queue.
bool CampaignQueueDrains() { return TheCampaign.HasFlags(CampFlag::threadRunning) && CampaignThreadAlive(); }

void DrainCampaignQueue() {
  const VuThread* thread = TheCampaign.ThreadObject.get();
  if (thread == nullptr || thread->Queue() == nullptr || thread->Queue()->Count() == 0) return;
  if (!CampaignQueueDrains()) return;
  RestoreCampaignThreadPriority();
  while (thread->Queue()->Count() != 0 && CampaignQueueDrains()) {
    platform::Sleep(kQueueDrainStep);
  }
  LowerCampaignThreadPriority();
}

// The player hears of a save that failed, and why.
void TellSaveFailed(const std::string& name, const char* why) {
  LogDataFileProblem(LogCat::campaign, true, "Game %s could not be saved: %s", name.c_str(), why);
}

// An entry's writer answered: a failure is named.
bool EntryWritten(const char* name, const char* kind, bool written) {
  if (!written) {
    const std::string why = std::string("its \"") + kind + "\" entry could not be written; the previous save of the name is kept";
    TellSaveFailed(name, why.c_str());
  }
  return written;
}

// Whether the name has an entry (or a file) of the kind to read.
bool EntryPresent(const char* name, const char* kind) {
  FILE* file = OpenCampFile(name, kind, "rb");
  if (file == nullptr) return false;
  CloseCampFile(file);
  return true;
}

// A reader answered: an entry that is there and does not read refuses the game, and the player
// hears which; a missing one leaves its data empty.
bool EntryRead(const char* name, const char* kind, bool read) {
  if (read || !EntryPresent(name, kind)) return true;
  LogDataFileProblem(LogCat::campaign, true, "Saved game %s is damaged: its \"%s\" entry does not read; the game is not started",
                     name, kind);
  return false;
}

// The temporary history file of the game, when there is one, copied to the name's.
bool SaveHistory(const std::string& name, const char* kind) {
  return !platform::fs::FileExists(SaveFolderFile("tmp", kind)) || CopyHistoryFile("tmp", name, kind);
}

}  // namespace

// ----- State block -----

size_t CampaignClass::GetStateSize() const {
  size_t size = 2120 + 2 + 68 * SquadronRecords.size() + OwnershipGrid.size() + 59;
  for (const CampaignEvent& event : StandardEvents) size += event.text.size() + CampaignStateBlock::kEventSize;
  for (const CampaignEvent& event : PriorityEvents) size += event.text.size() + CampaignStateBlock::kEventSize;
  return size;
}

std::vector<uint8_t> CampaignClass::EncodeState() {
  if (!HasFlags(CampFlag::noCampaignModel)) BuildSquadronRecords();
  if (OwnershipGrid.size() > kMaxSavedGrid) {
    // The next save or load rebuilds it.
    FreeMapGrids();
  }
  CampaignStateBlock block = CaptureCampaignState(*this);
  if (const TeamClass* team = GetTeamObject(LocalSession() != nullptr ? LocalSession()->GetTeam() : 2);
      team != nullptr || (team = GetTeamObject(2)) != nullptr) {
    block.playerInitiative = static_cast<uint8_t>(std::clamp<int>(team->Data().initiative / 20, 0, 255));
  }
  if (LocalSession() != nullptr) block.playerEntity = LocalSession()->PlayerEntityId();
  const std::vector<uint8_t> bytes = EncodeCampaignStateBlock(block);
  if (bytes.empty()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign state of %s cannot be written: a list is too long\n",
             SaveName.c_str());
    return {};
  }
  std::vector<uint8_t> out(4 + LZSSCompressBound(bytes.size()));
  platform::ByteWriter head(out.data(), 4);
  head.U32(static_cast<uint32_t>(bytes.size()));
  out.resize(4 + LZSSCompress(bytes.data(), out.data() + 4, bytes.size()));
  return out;
}

long CampaignClass::DecodeState(const uint8_t* data, size_t size, const char* source) {
  const NamedLockGuard lock(campCritical);
  platform::ByteReader reader(data, size);
  const uint32_t expanded = reader.U32();
  CampaignStateBlock block;
  block.version = gCampReadVersion.load();
  // The smallest block of this version: every list empty.
  const size_t smallest = platform::FieldsSize(block);
  if (reader.Failed() || expanded < smallest || expanded > reader.Left() * kLZSSExpansion + kLZSSExpansion) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Campaign state of %s is damaged: its block of %u bytes cannot come from %zu stored bytes\n", source,
             expanded, reader.Left());
    return -1;
  }
  std::vector<uint8_t> bytes(expanded);
  const long used = LZSSExpand(reader.Position(), reader.Left(), bytes.data(), bytes.size());
  std::string problem;
  if (used < 0) {
    problem = "its compressed block ends early";
  } else if (!DecodeCampaignStateBlock(bytes.data(), bytes.size(), block, &problem)) {
    problem.insert(0, "");
  } else {
    problem.clear();
  }
  if (used < 0 || !problem.empty()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign state of %s is damaged: %s; not loaded\n", source,
             problem.c_str());
    return -1;
  }
  FreeEventLists();
  FreeMapGrids();
  SquadronRecords.clear();
  ApplyCampaignState(block, *this);
  if (LocalSession() != nullptr) LocalSession()->SetPlayerEntityId(PlayerEntityId);
  SetFlags(CampFlag::stateRead);
  return 4 + used;
}

int CampaignClass::WriteState(FILE* file) {
  const std::vector<uint8_t> state = EncodeState();
  if (state.empty() || file == nullptr) return 0;
  uint8_t head[4];
  platform::ByteWriter writer(head, sizeof head);
  writer.U32(static_cast<uint32_t>(state.size()));
  if (std::fwrite(head, 1, sizeof head, file) != sizeof head || std::fwrite(state.data(), 1, state.size(), file) != state.size()) {
    return 0;
  }
  return static_cast<int>(state.size());
}

void CampaignClass::BuildSquadronRecords() {
  std::vector<SquadronRecord> records;
  ForEachCampEntityIn(AllAirList, [&](CampBaseClass* entity) {
    SquadronClass* squadron = AsSquadron(entity);
    if (squadron == nullptr || squadron->IsDead()) return;
    SquadronRecord record;
    record.x = static_cast<float>(squadron->XPos());
    record.y = static_cast<float>(squadron->YPos());
    record.id = squadron->Id();
    record.classIndex = static_cast<int16_t>(squadron->Type() - VU_LAST_ENTITY_TYPE);
    record.vehicles = static_cast<uint8_t>(std::clamp(squadron->CountVehicles(), 0, 255));
    record.country = squadron->GetOwner();
    if (CampBaseClass* airbase = squadron->GetUnitAirbase(); airbase != nullptr) {
      char name[40] = {};
      airbase->GetName(name, sizeof name, 0);
      record.airbaseName = name;
    } else {
      record.airbaseName = "None";
    }
    records.push_back(std::move(record));
  });
  // Oldest first, as the units are saved (the list takes new ones at its head).
  std::reverse(records.begin(), records.end());
  const NamedLockGuard lock(campCritical);
  SquadronRecords = std::move(records);
}

// ----- Valid aircraft, version, history -----

int CampaignClass::ReadValidAircraft(const char* name) {
  const CampFileBytes file = ReadCampFile(name, "bin");
  if (!file) return 0;
  platform::ByteReader reader(reinterpret_cast<const uint8_t*>(file.data.get()), file.size);
  const uint16_t count = reader.U16();
  std::vector<int16_t> classes;
  if (!reader.Failed() && count != kAllClassesCount) {
    if (reader.Left() < size_t{count} * 8) {
      LogPrint(LogCat::campaign, LogLevel::warn,
               "Valid aircraft of %s are damaged: %u entries of 8 bytes do not fit in %zu bytes\n", name, count,
               reader.Left());
      return 0;
    }
    for (uint16_t i = 0; i < count; ++i) {
      uint8_t t[8];
      reader.Bytes(t, sizeof t);
      const int index = FindClassIndex(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
      classes.push_back(static_cast<int16_t>(index));
    }
  }
  if (reader.Failed()) return 0;
  ValidAircraftCount = count;
  ValidAircraftClasses = std::move(classes);
  return 1;
}

int ReadCampVersion(const char* name) {
  const CampFileBytes file = ReadCampFile(name, "ver");
  if (!file) return 1;
  // Decimal text as written; a number beyond an int's range is the range's end, so that it reads
  // as a version this program does not know rather than as whatever its low bits make.
  const long long version = std::strtoll(file.data.get(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(version, INT_MIN, INT_MAX));
}

bool WriteCampVersion(const char* name) {
  FILE* file = OpenCampFile(name, "ver", "w");
  if (file == nullptr) return false;
  const bool written = std::fprintf(file, "%d", kCampDataVersion) > 0;
  CloseCampFile(file);
  return written;
}

void DeleteHistoryTemps() {
  for (const char* kind : {"his", "frc"}) {
    const std::string path = SaveFolderFile("tmp", kind);
    if (platform::fs::FileExists(path)) platform::fs::RemoveFile(path);
  }
}

bool CopyHistoryFile(const std::string& from, const std::string& to, const char* kind) {
  if (!IsPlainName(from) || !IsPlainName(to)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "History of \"%s\" not copied to \"%s\": not a plain file name\n",
             from.c_str(), to.c_str());
    return false;
  }
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(SaveFolderFile(from, kind), SIZE_MAX, bytes, size)) return false;
  if (platform::fs::ReplaceFile(SaveFolderFile(to, kind), bytes.data(), bytes.size())) return true;
  LogPrint(LogCat::campaign, LogLevel::warn, "History file %s.%s could not be written\n", to.c_str(), kind);
  return false;
}

void CampaignClass::FreeStateData() {
  if (!HasFlags(CampFlag::stateRead)) return;
  const NamedLockGuard lock(campCritical);
  FreeEventLists();
  FreeMapGrids();
  SquadronRecords.clear();
  ValidAircraftCount = kAllAircraftValid;
  ValidAircraftClasses.clear();
  ClearFlags(CampFlag::stateRead);
}

// ----- Loading -----

int CampaignClass::LoadCampaign(int gameType, const std::string& name) {
  if (HasFlags(CampFlag::loaded)) return 0;
  FreeStateData();
  if (!StartReadCampArchive(gameType, name.c_str())) return 0;
  SetReadVersion(ReadCampVersion(name.c_str()));
  const CampFileBytes state = ReadCampFile(name.c_str(), "cmp");
  if (!state) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Saved game %s has no campaign state\n", name.c_str());
    EndReadCampArchive();
    SetReadVersion(kCampDataVersion);
    return 0;
  }
  SetTimeCompression(0);
  SuspendCampaign();
  long used = -1;
  {
    const NamedLockGuard lock(campCritical);
    platform::ByteReader reader(reinterpret_cast<const uint8_t*>(state.data.get()), state.size);
    const uint32_t n = reader.U32();
    if (reader.Failed() || n > reader.Left()) {
      LogPrint(LogCat::campaign, LogLevel::warn,
               "Campaign state of %s is damaged: it claims %u bytes, the entry holds %zu\n", name.c_str(), n,
               reader.Left());
    } else {
      used = DecodeState(reader.Position(), n, name.c_str());
    }
    if (used >= 0) {
      if (gameType == GameType::tacticalEngagement) SetFlags(CampFlag::tacticalEngagement);
      ValidAircraftCount = kAllAircraftValid;
      ValidAircraftClasses.clear();
      ReadValidAircraft("ValidAC");
    }
  }
  ResumeCampaign();
  EndReadCampArchive();
  SetReadVersion(kCampDataVersion);
  if (used < 0) return 0;
  SaveName = name;
  SaveTheater = gGlobalSettings.curTheater;
  platform::PostMessage(GameWindowHandle(), GameFlow::kJoinProgress, kStatePresent, 0);
  return 1;
}

int CampaignClass::SetupNewGame(int gameType, VuGameEntity* game) {
  if (HasFlags(CampFlag::loaded)) EndCampaign();
  ResetEntityNumberRanges();
  DeleteHistoryTemps();
  BoostCampaignThread();
  MissionEvaluationClass::Init();
  MissionEvaluation = TheMissionEvaluation();
  if (game == nullptr || VortanGameEntity::GetGameType(game) != gameType) {
    game = CreateLocalGame(gameType);
  }
  if (game != nullptr && game != CurrentGame) {
    VuReferenceEntity(game);
    JoinNewGame(game);
    // The game left behind goes once nobody is in it.
    ReleaseCampaignGame();
    CurrentGame = game;
  } else if (game != nullptr) {
    // A joined game is the campaign's since the join began.
    JoinNewGame(game);
  }
  if (gCommsMgr != nullptr && game != nullptr) gCommsMgr->SetTargetGame(game);
  ResetCampaignWeather();
  if (OpenTheater(TheaterName.c_str()) == 0) return 0;
  SetFlags(CampFlag::theaterOpen);
  InitCampaignLists();
  InitObjectiveProximityList();
  RecreateNavigationData();
  SetTimeCompression(0);
  return 1;
}

bool CampaignClass::ReadGameEntries(const std::string& name, int version) {
  const char* const game = name.c_str();
  const char* const scenario = ScenarioName.c_str();
  if (ReadTeamsFile(game) == 0) AddNewTeams(3);
  if (!EntryRead(scenario, "obj", ReadObjectivesFile(scenario) != 0)) return false;
  if (!EntryRead(game, "obd", ReadObjectiveDeltas(game) != 0)) return false;
  if (ReadPilotFile(game, version) == 0) MakeDefaultPilots();
  if (!EntryRead(game, "uni", LoadUnits(game, version))) return false;
  if (ReadEventFile(game, scenario) == 0) ResetEvents(scenario);
  return EntryRead(game, "pst", ReadPersistentFile(game, version));
}

int CampaignClass::LoadScenarioData(int gameType, const std::string& name) {
  if (HasFlags(CampFlag::loaded)) EndCampaign();
  if (!HasFlags(CampFlag::stateRead) && LoadCampaign(gameType, name) == 0) {
    EndCampaign();
    return 0;
  }
  Ended.store(0);
  SuspendCampaign();
  if (!StartReadCampArchive(gameType, name.c_str())) {
    EndCampaign();
    return 0;
  }
  const int version = ReadCampVersion(name.c_str());
  SetReadVersion(version);
  bool ready = false;
  {
    const NamedLockGuard lock(campCritical);
    if (gameType == GameType::instantAction || gameType == GameType::dogfight) SetFlags(CampFlag::noCampaignModel);
    if (gameType == GameType::tacticalEngagement) SetFlags(CampFlag::tacticalEngagement);
    if (IsGameType(gameType)) FreeEventLists();
    // A theater that cannot be opened leaves no lists to load into: the load fails here.
    ready = SetupNewGame(gameType, nullptr) != 0;
    if (ready && !ReadGameEntries(name, version)) {
      // What was read goes with the rest of the game.
      SetFlags(CampFlag::loaded);
      ready = false;
    }
    if (ready) {
      ChooseBullseye();
      if (gameType != GameType::instantAction) {
        RebuildObjectiveLists();
        LoadPrimaryObjectivePriorities(name.c_str());
        RebuildDivisions();
      }
      if (HasFlags(CampFlag::noCampaignModel | CampFlag::tacticalEngagement)) {
        LoadCampaignWeather(name.c_str(), gameType);
      } else {
        LoadCampaignWeather(name.c_str(), 0);
        WorkingValue = 0;
        ChooseBullseye();
      }
      SetFlags(CampFlag::loaded);
      RegisterLoadedGame(HasFlags(CampFlag::teEdit));
    }
  }
  EndReadCampArchive();
  if (!ready) {
    SetReadVersion(kCampDataVersion);
    EndCampaign();
    return 0;
  }
  CopyHistoryFile(name, "tmp", "his");
  CopyHistoryFile(name, "tmp", "frc");
  if (IsTrainingMission()) NotBuiltYet("LoadoutSelection of a training mission's flights");
  if (gCommandLine.tacticalEditMode) NotBuiltYet("the team names of the campaign texts");
  SetReadVersion(kCampDataVersion);
  // The game's clocks start from the loaded game's time: the campaign only chases game time, so a
  // game clock left behind would hold the loaded game still until it caught up.
  InitGameTime(GetCampaignTime());
  ResumeCampaign();
  return 1;
}

// ----- Saving -----

bool CampaignClass::WriteStateEntry(const char* name) {
  FILE* file = OpenCampFile(name, "cmp", "wb");
  if (file == nullptr) return EntryWritten(name, "cmp", false);
  SaveTheater = gGlobalSettings.curTheater;
  const bool written = WriteState(file) > 0;
  CloseCampFile(file);
  return EntryWritten(name, "cmp", written);
}

// Every entry in its order; the first that fails ends the save.
bool CampaignClass::WriteSaveEntries(const char* name, int saveType) {
  if (!WriteStateEntry(name)) return false;
  if (saveType == 1 && !EntryWritten(name, "obj", WriteObjectivesFile(name))) return false;
  if (saveType != 2) {
    struct Entry {
      const char* kind;
      bool (*write)(const char*);
    };
    static constexpr Entry kEntries[] = {
        {"obd", &WriteObjectiveDeltas}, {"uni", &SaveUnits},   {"tea", &WriteTeamsFile},
        {"evt", [](const char* save) { return WriteEventFile(save) != 0; }},
        {"plt", &WritePilotFile},       {"pst", &WritePersistentFile}, {"wth", &SaveCampaignWeather},
        {"pol", &SavePrimaryObjectivePriorities}};
    for (const Entry& entry : kEntries) {
      if (!EntryWritten(name, entry.kind, entry.write(name))) return false;
    }
  }
  return EntryWritten(name, "ver", WriteCampVersion(name));
}

int CampaignClass::SaveCampaign(int gameType, const std::string& name, int saveType) {
  if (!HasFlags(CampFlag::loaded)) return 0;
  if (HasFlags(CampFlag::noCampaignModel) && saveType != 2) return 0;
  if (!IsPlainName(name)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Game not saved: \"%s\" is not a plain file name\n", name.c_str());
    return 0;
  }
  if (gCommandLine.tacticalEditMode && saveType == 0) saveType = 1;
  SuspendCampaign();
  if (!StartWriteCampArchive(gameType, name.c_str())) {
    ResumeCampaign();
    return 0;
  }
  bool written = false;
  {
    const NamedLockGuard lock(campCritical);
    if (gameType == GameType::tacticalEngagement && TheTacticalMission != nullptr && !SaveTEFile(name.c_str())) {
      TellSaveFailed(name, "its engagement's te entry could not be written");
      AbandonWriteCampArchive();
      ResumeCampaign();
      return 0;
    }
    SaveName = name;
    if (saveType == 2) {
      ScenarioName = "Instant";
      ClearInstantCampaign();
    } else {
      // The state's encoding builds the squadron records.
      if (OwnershipGrid.empty() || TheaterSizeX == 0 || MapGridBytes == 0 || saveType == 1) RebuildGridMap(1);
      if (saveType == 1) ScenarioName = name;
    }
    written = WriteSaveEntries(name.c_str(), saveType);
  }
  // A failed entry leaves the previous game of the name as it was.
  if (!written) {
    AbandonWriteCampArchive();
  } else if (!EndWriteCampArchive()) {
    written = false;
    TellSaveFailed(name, "its archive could not be put in place; the previous save of the name is kept");
  }
  // The history goes after the archive, so it is never newer than the game it belongs to.
  if (written && !(SaveHistory(name, "his") && SaveHistory(name, "frc"))) {
    written = false;
    TellSaveFailed(name, "its history files could not be copied; the game itself is saved");
  }
  ResumeCampaign();
  return written ? 1 : 0;
}

// ----- Ending -----

void EndCampaign() {
  MonoPrint("Calling EndCampaign.. \n");
  TheCampaign.SuspendCampaign();
  SetTimeCompression(0);
  DrainCampaignQueue();
  const NamedLockGuard campaign(campCritical);
  const VuScopedLock entities;
  if (VortanSessionEntity* session = LocalSession(); session != nullptr) {
    session->LeaveAllGroups();
    session->SetPlayerEntity(nullptr);
    // The cameras watch entities of the ended game: a stale one would keep the next game's flight
    // from ever getting the player's viewpoint, and so from deaggregating.
    session->ClearCameras();
    session->SetPlayerSquadron(nullptr);
    session->SetPlayerFlight(nullptr);
    session->SetFlyState(FlyState::menus);
  }
  if (gCommsMgr != nullptr && gCommsMgr->Online()) gCommsMgr->SetTargetGame(vuPlayerpoolGroup);
  ReleaseCampaignGame();
  if (TheCampaign.HasFlags(CampFlag::loaded)) {
    if (!TheCampaign.HasFlags(CampFlag::noCampaignModel)) {
      FreeAllDivisions();
      FreeEvents();
    }
    FreePilots();
    if (!TheCampaign.HasFlags(CampFlag::online)) RemoveTeams();
    RemoveCampaignEntities();
    DisposeCampaignLists();
    FreeCellGrid();
    ClearPersistents();
    TheCampaign.FreeEventLists();
    TheCampaign.FreeMapGrids();
    TheCampaign.SquadronRecords.clear();
    TheCampaign.ValidAircraftCount = CampaignClass::kAllAircraftValid;
    TheCampaign.ValidAircraftClasses.clear();
    FreeObjectiveNames();
    DisposeObjectiveProximityList();
    // Last: what still waits to be sent belongs to the ended game, and would stay alive.
    EmptyDirtyBuckets();
  }
  DeleteNavigationData();
  // Also ends a pause: the thread paces until the next load.
  TheCampaign.Flags.store(CampFlag::threadRunning);
  TheCampaign.Ended.store(1);
}

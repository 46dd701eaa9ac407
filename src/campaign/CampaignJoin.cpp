/*
 * Takes this machine into a game owned by another session, and completes the start of a game
 * loaded here. BeginCampaignStart arms the time-out, and window messages then carry the join
 * through JoinRemoteGame, ContinueJoin, RequestRemoteGameData and GotJoinData to
 * StartJoinedCampaign. That order matters: the second request needs the scenario name that arrives
 * with the answer to the first. Progress lives in gJoin under its lock, while the parts still
 * awaited are bits in TheCampaign's flags. CampaignConnectionTimer ends a join that hears nothing
 * for too long.
 */
#include "campaign/CampaignJoin.h"

#include <ctime>
#include <iterator>
#include <mutex>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignStartOptions.h"
#include "campaign/CampaignThread.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampArchive.h"
#include "campaign/files/CampaignText.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/modes/CampaignEvents.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/CampFile.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/connection/PilotRecords.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr uint32_t kStateBit = JoinData::preload;  // the campaign state, asked for first
constexpr uint32_t kTimedInterval = 1000;
// One limit with two uses: a save name from the screens is cut to it, while a host's scenario name
// beyond it is refused.
constexpr size_t kLongestScenarioName = CampaignClass::kNameLength - 1;
constexpr size_t kLongestRulesText = 79;

// The process's join: started, continued and timed on the main thread; the parts that arrive on
// the campaign thread note their progress too, so the status is taken under its lock.
struct Join {
  // Guards status only. The functions here let go of it before they post messages or call hooks.
  std::mutex lock;
  CampaignJoinStatus status;
  VuScopedReference game;  // the game being joined (main thread)
};
Join gJoin;

std::mutex gHooksLock;
CampaignJoinHooks gHooks;

// Hands out a copy, so a hook is called with gHooksLock already released and may itself register
// hooks without deadlock.
CampaignJoinHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

bool MenusPresent() { return Program().menusRunning.load(); }

// The two version variables are set together so that file readers and the decoders of received
// data, which use gCampReadVersion, agree on the format.
void SetReadVersion(int version) {
  gCampFileVersion.store(version);
  gCampReadVersion.store(version);
}

// Null when there is no game or database, when the owner is not in the database, or when the
// owner's id names something other than a session. Callers treat null as "no remote owner".
VuSessionEntity* OwnerSession(VuGameEntity* game) {
  if (game == nullptr || vuDatabase == nullptr) return nullptr;
  VuEntity* owner = vuDatabase->Find(game->OwnerId());
  return owner != nullptr && owner->IsSession() ? static_cast<VuSessionEntity*>(owner) : nullptr;
}

void SendDataRequest(VuSessionEntity* owner, uint32_t bits) {
  auto* request = new RequestCampaignDataMsg(vuLocalSession, owner, false);
  request->requester = vuLocalSession;
  request->dataNeeded = bits;
  VortanSendMessage(request, true);
}

VuGameEntity* TargetGame() { return gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr; }

// A SaveSequence of 0 marks a campaign that has no identifiers yet. Setting it to 1 at the end
// makes later calls return at once, so a campaign keeps its first creator and stamp.
void SetSaveIdentifiers() {
  if (TheCampaign.SaveSequence != 0) return;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  TheCampaign.CreatorId = static_cast<int32_t>(vuLocalSession.creator);
  // The tm structure counts years from 1900 and months from 0, so March 2001 is held as 101 and 2
  // and passed on as 2001 and 3.
  TheCampaign.CreationStamp = CampaignCreationStamp(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                                                    utc.tm_min, utc.tm_sec);
  TheCampaign.SaveSequence = 1;
}

void TakeScreenSaveName() {
  const CampaignJoinHooks hooks = Hooks();
  if (hooks.screenSaveName == nullptr) return;
  std::string name = hooks.screenSaveName();
  // An empty name field leaves the campaign's present SaveName in place.
  if (name.empty()) return;
  if (name.size() > kLongestScenarioName) name.resize(kLongestScenarioName);
  TheCampaign.SaveName = name;
}

void RemoveTimer() {
  if (const CampaignJoinHooks hooks = Hooks(); hooks.removeTimer != nullptr) hooks.removeTimer(&CampaignConnectionTimer);
}

// Sets the join back to idle, which makes the timer callback return early, and drops the hold on
// the game. The game type, interval and last tick stay in the status as they were.
void EndJoin() {
  {
    const std::lock_guard<std::mutex> hold(gJoin.lock);
    gJoin.status.state = CampaignJoinState::idle;
    gJoin.status.counter = 0;
  }
  gJoin.game.Reset(nullptr);
}

int CurrentGameType() {
  if (TheCampaign.CurrentGame != nullptr) return VortanGameEntity::GetGameType(TheCampaign.CurrentGame);
  return LocalGameType();
}

// Matches the three names without regard to case; StartJoinedCampaign uses the result to choose
// between start options and enemy skill, and to decide on immediate planning.
bool IsNewCampaignName(const std::string& name) {
  for (const char* fresh : {"save0", "save1", "save2"}) {
    if (platform::fs::EqualsIgnoreCase(name, fresh)) return true;
  }
  return false;
}

// A machine that owns a new campaign plans at once instead of at the cycle's first slot.
void PlanAtOnce() {
  for (TeamClass* team : TeamInfo) {
    if (team == nullptr) continue;
    for (VortanEntity* manager : {team->AirManager, team->GroundManager}) {
      if (manager != nullptr) static_cast<CampManagerClass*>(manager)->DoCalculations();
    }
  }
}

// Reads the scenario's own files for a joined game; false when its archive cannot be opened.
bool ReadJoinedScenario(int kind) {
  // Works on a copy of the name while the archive is open. The archive is closed and the read
  // version put back before a successful return; a failed open returns before either has been
  // touched.
  const std::string scenario = TheCampaign.ScenarioName;
  if (!StartReadCampArchive(kind, scenario.c_str())) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Join failed: the scenario %s cannot be opened here\n", scenario.c_str());
    return false;
  }
  const int version = ReadCampVersion(scenario.c_str());
  // Must come before the readers below, since the scenario's files may be in an older format than
  // kCampDataVersion.
  SetReadVersion(version);
  ReadObjectivesFile(scenario.c_str());
  // A result of 0 from the team, pilot or event reader leads to defaults, so a scenario without
  // these parts can still be joined.
  if (ReadTeamsFile(scenario.c_str()) == 0) AddNewTeams(3);
  if (ReadPilotFile(scenario.c_str(), version) == 0) MakeDefaultPilots();
  if (ReadEventFile(scenario.c_str(), scenario.c_str()) == 0) ResetEvents(scenario.c_str());
  if (!TheCampaign.HasFlags(CampFlag::noCampaignModel)) LoadCampaignWeather(scenario.c_str(), 4);
  RebuildObjectiveLists();
  EndReadCampArchive();
  // Back to the current format: the deltas that arrive later are decoded with gCampReadVersion,
  // not with the version of the scenario's files.
  SetReadVersion(kCampDataVersion);
  return true;
}

}  // namespace

CampaignJoinStatus GetCampaignJoinStatus() {
  const std::lock_guard<std::mutex> hold(gJoin.lock);
  return gJoin.status;
}

// An interval of 0 does not switch the time-out off: the timer then counts each call that falls on
// a later tick than the last progress.
uint32_t JoinTimeoutInterval(int connectionKind) {
  switch (connectionKind) {
    case 1: case 2: case 5: case 6: case 7: return kTimedInterval;
    default: return 0;
  }
}

uint32_t JoinDataRequestBits(int gameType) {
  // Instant action and dogfight need the smaller set; the other types, tactical engagement
  // included, get the campaign set.
  return gameType == GameType::instantAction || gameType == GameType::dogfight ? JoinData::restOfQuickJoin
                                                                               : JoinData::restOfCampaignJoin;
}

// Keeps a name sent by a host inside the scenario folder. The test for ".." looks anywhere in the
// name, so "a..b" is refused as well as "..".
bool IsJoinableScenarioName(const std::string& name) {
  if (name.empty() || name.size() > kLongestScenarioName) return false;
  if (name.find("..") != std::string::npos) return false;
  for (const char c : name) {
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative,
    // count as below 0x20 and make an accented name fail.
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

void SetCampaignJoinHooks(const CampaignJoinHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
CampaignJoinHooks CurrentCampaignJoinHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// ----- Starting -----

void BeginCampaignStart(int local, int gameType) {
  // Time is stopped before either kind of start; a joined game gets compression 1 again in
  // StartJoinedGame.
  SetTimeCompression(0);
  if (local != 0) {
    // Ends a remote join that may still be pending, so its timer cannot fail the local game. The
    // game type is stored afterwards because LocalGame messages carry it separately from the
    // status.
    EndJoin();
    {
      const std::lock_guard<std::mutex> hold(gJoin.lock);
      gJoin.status.gameType = gameType;
    }
    platform::SendMessage(GameWindowHandle(), GameFlow::kStartLocalGame, 0, gameType);
    TakeScreenSaveName();
    SetSaveIdentifiers();
    SetReadVersion(kCampDataVersion);
    return;
  }
  if (const CampaignJoinHooks hooks = Hooks(); hooks.resetJoinProgress != nullptr) hooks.resetJoinProgress();
  SetReadVersion(kCampDataVersion);
  {
    // The status is filled in completely before the timer is registered, so the first callback
    // measures from now and not from an earlier join. ContinueJoin later accepts the campaign
    // state only while requestingState is set.
    const std::lock_guard<std::mutex> hold(gJoin.lock);
    gJoin.status.lastProgress = platform::GetTickCount();
    gJoin.status.state = CampaignJoinState::requestingState;
    gJoin.status.counter = 0;
    gJoin.status.gameType = gameType;
    gJoin.status.interval = JoinTimeoutInterval(gConnection.ConnectionKind);
  }
  if (const CampaignJoinHooks hooks = Hooks(); hooks.addTimer != nullptr) hooks.addTimer(&CampaignConnectionTimer);
  platform::SendMessage(GameWindowHandle(), GameFlow::kJoinRemoteGame, 2, gameType);
}

int CampaignClass::RequestJoinData() { return JoinRemoteGame(TargetGame()); }

int CampaignClass::JoinRemoteGame(VuGameEntity* game) {
  // A campaign already loaded is kept only if it belongs to this very game; then no request goes
  // out and progress is reported at once. In any other case it is ended, even when the game passed
  // is null and the call goes on to return 0.
  if (HasFlags(CampFlag::loaded)) {
    if (game != nullptr && game == CurrentGame) {
      platform::PostMessage(GameWindowHandle(), GameFlow::kJoinProgress, kStateBit, 0);
      return 1;
    }
    EndCampaign();
  }
  if (game == nullptr) return 0;
  // CurrentGame is a plain pointer whose reference is counted by hand: the new game's is taken and
  // the old game's given back before the pointer is overwritten, because afterwards nothing here
  // names the old one.
  if (game != CurrentGame) {
    FreeStateData();
    if (gCommsMgr != nullptr) gCommsMgr->SetTargetGame(game);
    gJoin.game.Reset(game);
    VuReferenceEntity(game);
    if (CurrentGame != nullptr) VuDeReferenceEntity(CurrentGame);
    CurrentGame = game;
  }
  SetTimeCompression(0);
  VuSessionEntity* owner = OwnerSession(game);
  // The state must come from another machine. With no owner, or with this session as owner,
  // nothing is sent, though CurrentGame has already been switched.
  if (owner == nullptr || owner == vuLocalSessionEntity) return 0;
  const int type = VortanGameEntity::GetGameType(game);
  // Set before any data arrives because RequestRemoteGameData later reads noCampaignModel to
  // choose the data set and to skip the weather.
  if (type == GameType::instantAction || type == GameType::dogfight) SetFlags(CampFlag::noCampaignModel);
  if (type == GameType::tacticalEngagement) SetFlags(CampFlag::tacticalEngagement);
  SetFlags(CampFlag::joined);
  SendDataRequest(owner, kStateBit);
  // Starts from "all valid" with an empty class list, so that no entry of an earlier game is left
  // when the list is read.
  ValidAircraftCount = kAllAircraftValid;
  ValidAircraftClasses.clear();
  ReadValidAircraft("ValidAC");
  return 1;
}

void RequestRemainingCampaignData(bool isRemote) { ContinueJoin(isRemote); }

void ContinueJoin(bool remote) {
  // Runs before the checks, so even a call that is then ignored counts as progress.
  ResetJoinTimer();
  int gameType = 0;
  {
    const std::lock_guard<std::mutex> hold(gJoin.lock);
    // Only the first arrival of the state moves the join on. A repeat finds requestingData and
    // returns, so the second request is posted once per join.
    if (!remote || TheCampaign.HasFlags(CampFlag::loaded) || gJoin.status.state != CampaignJoinState::requestingState) {
      return;
    }
    gJoin.status.state = CampaignJoinState::requestingData;
    gameType = gJoin.status.gameType;
  }
  platform::PostMessage(GameWindowHandle(), GameFlow::kJoinRemoteGame, 3, gameType);
}

int CampaignClass::RequestCampaignData(int kind) { return RequestRemoteGameData(kind, TargetGame()) ? 1 : 0; }

bool CampaignClass::RequestRemoteGameData(int kind, VuGameEntity* game) {
  // Works through the reasons not to ask: a different game ends the present campaign, a loaded one
  // is already complete, and without the campaign state there is no scenario to read. Only then
  // are the static files read and the live data requested.
  if (game != CurrentGame) EndCampaign();
  if (HasFlags(CampFlag::loaded)) return true;
  if (!HasFlags(CampFlag::stateRead)) {
    EndCampaign();
    return false;
  }
  VuSessionEntity* owner = OwnerSession(game);
  // Without a remote owner there is nobody to ask, so the scenario is loaded from this machine's
  // own files.
  if (owner == nullptr || owner == vuLocalSessionEntity) return LoadScenarioData(kind, ScenarioName) != 0;
  // The name comes from the host; only a plain file name of the scenario folder is opened.
  if (!IsJoinableScenarioName(ScenarioName)) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Join failed: the host's scenario name \"%s\" is not a plain file name of at most %zu characters\n",
             ScenarioName.c_str(), kLongestScenarioName);
    return false;
  }
  // The scenario's name decides here as well as the game type, and the comparison is
  // case-sensitive.
  if (ScenarioName == "Instant") SetFlags(CampFlag::noCampaignModel);
  SuspendCampaign();
  // Held until the function returns. A decoder on another thread that takes campCritical, such as
  // DecodeObjectiveDeltas, therefore waits until the scenario is read and the awaited bits are
  // set.
  const NamedLockGuard lock(campCritical);
  // Bits still set mean that an earlier request is unanswered; reading the scenario again would
  // overwrite parts already received.
  if (HasFlags(CampFlag::joinDataNeeded)) return false;
  if (SetupNewGame(kind, game) == 0) return false;
  if (!ReadJoinedScenario(kind)) return false;
  const uint32_t bits = HasFlags(CampFlag::noCampaignModel) ? JoinData::restOfQuickJoin : JoinData::restOfCampaignJoin;
  // A campaign reads its pilots again, now from the save folder: a pilots file of the scenario
  // there replaces the archive's, else the archive's stay.
  if (bits == JoinData::restOfCampaignJoin) ReadPilotFile(ScenarioName.c_str(), kCampDataVersion);
  // Old bits go first, so that only the parts asked for now are awaited. The new ones must be set
  // before the request is sent: an answer clears its bit, and setting the bit after that would
  // leave the join waiting for a part it already has.
  ClearFlags(CampFlag::joinDataNeeded);
  SetFlags(bits | CampFlag::remoteRequest | CampFlag::online);
  SendDataRequest(owner, bits);
  // Only the local bit goes; the request keeps it. GotJoinData therefore does not hold up the
  // start for this part.
  ClearFlags(JoinData::entities);
  MonoPrint("Done requesting shit... \n");
  return true;
}

void CampaignClass::GotJoinData() {
  ResetJoinTimer();
  const uint32_t needed = GetFlags() & CampFlag::joinDataNeeded;
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Got Join data! Still needed = %x\n", needed);
  // Returns while a part is missing, and also once loaded is set, so the start message is posted a
  // single time. If 0x00200000 is the last bit left, the call after it is cleared is the one that
  // goes on.
  if (needed != 0 || HasFlags(CampFlag::loaded)) return;
  SetFlags(CampFlag::loaded);
  if (gCommsMgr != nullptr && vuLocalSessionEntity != nullptr) gCommsMgr->SetTargetGame(vuLocalSessionEntity->Game());
  if (MenusPresent()) platform::PostMessage(GameWindowHandle(), GameFlow::kGameStarted, LocalGameIsLocal() ? 0 : 1, 0);
}

void ResetJoinTimer() {
  const std::lock_guard<std::mutex> hold(gJoin.lock);
  gJoin.status.lastProgress = platform::GetTickCount();
  // The counter goes back to 0 with the tick, so the limit applies to unbroken silence and not to
  // the length of the whole join.
  gJoin.status.counter = 0;
}

void CampaignConnectionTimer() {
  LogPrint(LogCat::vu, LogLevel::trace, "CampaignConnectionTimer called");
  {
    const std::lock_guard<std::mutex> hold(gJoin.lock);
    CampaignJoinStatus& status = gJoin.status;
    if (status.state == CampaignJoinState::idle) return;
    const uint32_t now = platform::GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000200 it gives 0x300, or 768 ms.
    if (now - status.lastProgress <= status.interval) return;
    // Counts one silent interval and measures the next from now. Counts 1 to 600 only wait and the
    // 601st fails the join, which at an interval of 1000 ms is a little over ten minutes.
    if (++status.counter <= kJoinTimeoutTicks) {
      status.lastProgress = now;
      return;
    }
    // Set under the lock before the failure is posted; later callbacks see idle and return, so the
    // failure is reported once.
    status.state = CampaignJoinState::idle;
  }
  LogPrint(LogCat::campaign, LogLevel::trace, "Join Timed out!\n");
  MonoPrint("Join Timed out!\n");
  platform::PostMessage(GameWindowHandle(), GameFlow::kJoinFailed);
}

// ----- Completing -----

namespace {

// The squadron the player chose on the screens becomes the local session's.
void TakeChosenSquadron(const CampaignJoinHooks& hooks) {
  VortanSessionEntity* session = LocalSession();
  if (hooks.chosenEntity == nullptr || session == nullptr || vuDatabase == nullptr) return;
  // If the chosen id does not lead to a squadron, the session keeps the one it had.
  if (SquadronClass* squadron = AsSquadron(vuDatabase->Find(hooks.chosenEntity())); squadron != nullptr) {
    session->SetPlayerSquadron(squadron);
  }
}

}  // namespace

int StartJoinedGame() {
  // Refuses until GotJoinData has set loaded and no awaited bit remains.
  if (!TheCampaign.HasFlags(CampFlag::loaded) || TheCampaign.HasFlags(CampFlag::joinDataNeeded)) return 0;
  if (!TheCampaign.HasFlags(CampFlag::noCampaignModel)) {
    TheCampaign.WorkingValue = 0;
    RebuildObjectiveLists();
    RebuildDivisions();
    StandardRebuild();
  }
  // Resumed only after the lists are rebuilt, so the campaign does not run on lists from before
  // the data arrived; the clock starts last.
  TheCampaign.ResumeCampaign();
  SetTimeCompression(1);
  return 1;
}

void CampaignClass::StartJoinedCampaign() {
  MonoPrint("Got all campaign data! Starting it up!\n");
  // The timer goes first, so that a slow completion cannot be taken for a join without progress.
  RemoveTimer();
  EndJoin();
  const CampaignJoinHooks hooks = Hooks();
  const bool joined = !LocalGameIsLocal();
  const int type = CurrentGameType();
  // A campaign reads its own AIInputsName further down; the other types share this set.
  if (type != GameType::campaign) ReadCampAIInputs("Vortan4");
  gFlot.drawDistance = 50.0f;
  gFlot.sortDistance = 20.0f;
  SetMissionDataName("mission");
  switch (type) {
    case GameType::dogfight:
      if (LocalGameIsLocal()) {
        TheDogfight.ApplySettings();
      } else {
        // The joining machine does not use its own dogfight settings but asks the game for them.
        TheDogfight.RequestSettings(CurrentGame);
      }
      if (hooks.showGameScreens != nullptr) hooks.showGameScreens(type, joined);
      break;
    case GameType::tacticalEngagement:
      SetFlags(CampFlag::tacticalEngagement);
      LoadMissionData();
      // In the editor the mission data is loaded, but no game screens are shown and the game is
      // not resumed.
      if (!HasFlags(CampFlag::teEdit)) {
        if (hooks.showGameScreens != nullptr) hooks.showGameScreens(type, joined);
        if (joined) StartJoinedGame();
      }
      break;
    case GameType::campaign:
      TakeChosenSquadron(hooks);
      if (MenusPresent()) {
        // A new campaign takes the full start options; a saved one has only the enemy skill
        // applied, which leaves its other settings as saved.
        if (IsNewCampaignName(SaveName)) {
          ApplyCampaignStartOptions();
        } else {
          ApplyEnemySkill();
        }
      }
      StandardRebuild();
      ReadCampAIInputs(AIInputsName.c_str());
      // May replace SaveName, so the test before PlanAtOnce sees the screens' name where one was
      // given.
      TakeScreenSaveName();
      if (joined) StartJoinedGame();
      ChooseBullseye();
      LoadMissionData();
      if (hooks.showGameScreens != nullptr) hooks.showGameScreens(type, joined);
      // Left to the machine that owns the game; a joined one receives its campaign from the host.
      if (!joined && IsNewCampaignName(SaveName)) PlanAtOnce();
      break;
    default:
      break;
  }
  if (hooks.refreshCommsControls != nullptr) hooks.refreshCommsControls();
  BoostCampaignThread();
}

// ----- Failing -----

void FailedJoinCleanup() { JoinFailed(); }

void JoinFailed() {
  MonoPrint("Failed to get campaign data!\n");
  // The join is stopped before the failure is shown, so the timer is gone by the time the menus
  // react.
  StopCampaignLoad();
  if (const CampaignJoinHooks hooks = Hooks(); MenusPresent() && hooks.showJoinFailed != nullptr) hooks.showJoinFailed();
}

void StopCampaignLoad() {
  MonoPrint("Stop Campaign Load!\n");
  RemoveTimer();
  EndJoin();
  platform::PostMessage(GameWindowHandle(), GameFlow::kEndGame, 0, 4);
}

std::string GetGameRulesText(int index) {
  // Five entries per index, one per game type 0..4.
  static constexpr int kRulesTexts[][5] = {{0, 1767, 1767, 1767, 1767}};
  // The table has one row, so only index 0 passes the check below. Types 1 to 4 share text 1767
  // and type 0 uses entry 0; anything outside the ranges gives an empty string.
  const int type = CurrentGameType();
  if (index < 0 || index >= static_cast<int>(std::size(kRulesTexts)) || type < 0 || type > 4) return {};
  return IndexedString(kRulesTexts[index][type], kLongestRulesText);
}

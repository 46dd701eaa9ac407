// One machine of the campaign join test (CampaignJoinTwoProcessTest.cpp) on its own loopback
// address, set up as the program sets itself up for a network game: the game layer's library and
// connection code, the comms manager, the sample installation's class tables and campaign, the
// campaign thread, the weather, and the game window's procedure. Each pass is the sim loop's
// part (the game clock's step, the library's update, the dangling sessions), the game window's
// messages and the menus' timer callbacks.
//
// Run as: campaign_join_peer OWN_ADDRESS SAMPLE_DATA SAVE_FOLDER (the sample's save folder is
// copied there). Commands, one a line:
//   host              hosts an Internet game and starts the sample campaign "Save0" in it as the
//                     campaign screen does (BeginCampaignStart with local set: 1035, then 1040)
//   name TEXT         the running campaign's scenario name becomes TEXT (what a host would send)
//   join ADDRESS      connects to the host at the address and joins its campaign game's group
//   start [quick]     begins the join of the game joined (BeginCampaignStart: 1036 with 2); with
//                     quick the connection counts as one without a time-out interval, so that
//                     the time-out comes after 600 timer ticks without progress
//   units, objectives reports the entities of the kind
//   pilots            reports the pilot pool
//   vehicle           makes the player's aircraft of the test (one id on every machine) here
//   enter, leave      the local player enters the sim in that aircraft, or leaves it
//   statuses          reports how many player status messages were processed (each retry counts)
//   flags             reports the aircraft's entity flags and the session that flies it
//   quit
// Reports: "ready"; "member ADDRESS" when another machine's session is in the local game;
// "joined"; "window MESSAGE WPARAM LPARAM" for each game-flow message of a join (1035 to 1042)
// as the window takes it; "failed state STATE counter COUNT", the join's state at 1041; "started WPARAM" once 1040 has run; "ended" once 1042 has ended the
// game; "units COUNT DIGEST" and "objectives COUNT DIGEST" (FNV-1a over the sorted lines
// "id type x y owner", positions in whole feet); "pilots COUNT DIGEST" (FNV-1a over the pilots
// entry the pool would be saved as); "vehicle made", "entered", "left"; "statuses COUNT"; "flags
// HEX SESSION" (the session's creator, or none) or "flags missing"; "bye". The log (join and campaign lines) goes to
// SAVE_FOLDER/calix.log.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PeerCommands.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/LogFile.h"
#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoin.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/CampaignThread.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampArchive.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/CampManager.h"
#include "campaign/units/PilotPool.h"
#include "campaign/units/Unit.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/UnitMessages.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"
#include "platform/net/Socket.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "shell/GameWindowProc.h"
#include "sim/core/GameManager.h"
#include "sim/core/SimMover.h"
#include "shell/SubsystemHooks.h"
#include "shell/Winmain.h"
#include "campaign/TheaterCatalog.h"
#include "sim/core/SimGameClock.h"
#include "sim/core/Weather.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/GameMessageCatalogue.h"
#include "vortlib/messages/MenuMessages.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/VuDatabase.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuIterator.h"
#include "vu/VuLinkedList.h"
#include "vu/VuMainThread.h"

namespace {

using namespace std::chrono_literals;

std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// The menus' timer callbacks, run each pass as the menus' idle handler runs them.
std::vector<void (*)()> gTimers;

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message >= GameFlow::kStartLocalGame && message <= GameFlow::kEndGame) {
    Report("window " + std::to_string(message) + " " + Hex(static_cast<uint32_t>(wParam)) + " " +
           std::to_string(lParam));
  }
  switch (message) {
    case GameFlow::kGameStarted:
      // The game window's own handling also starts the menus, which this machine has not.
      TheCampaign.StartJoinedCampaign();
      Report("started " + std::to_string(wParam));
      return 0;
    case GameFlow::kJoinFailed: {
      const CampaignJoinStatus status = GetCampaignJoinStatus();
      Report("failed state " + std::to_string(status.state) + " counter " + std::to_string(status.counter));
      return GameWindowProc(window, message, wParam, lParam);
    }
    case GameFlow::kEndGame:
      if (TheCampaign.HasFlags(CampFlag::loaded)) EndCampaign();
      Report("ended");
      return 0;
    default:
      return GameWindowProc(window, message, wParam, lParam);
  }
}

uint64_t Fnv(uint64_t hash, const std::string& text) {
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

template <class Entity>
std::string Listing(const char* kind) {
  std::set<std::string> lines;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    const auto* ours = dynamic_cast<const Entity*>(entity);
    if (ours == nullptr) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%08x:%08x %u %.0f %.0f %u", ours->Id().num, ours->Id().creator, ours->Type(),
                  ours->XPos(), ours->YPos(), ours->GetOwner());
    lines.insert(line);
  }
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& line : lines) hash = Fnv(hash, line + "\n");
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kind) + " " + std::to_string(lines.size()) + " " + digest;
}

// A player's aircraft as every machine's deaggregation makes it: the same id everywhere, put in
// each machine's database without telling the others.
class SharedVehicle : public SimMoverClass {
 public:
  static constexpr VU_ID kId{0x7E000001u, 0x40000u};
  explicit SharedVehicle(uint16_t type) : SimMoverClass(type) { SetId(kId); }
};

void MakeSharedVehicle() {
  const int fighter = FindClassIndex(2, 7, 1, 0, 0, 0, 0, 0);
  if (fighter <= 0 || vuDatabase->Find(SharedVehicle::kId) != nullptr) {
    Report("error: no vehicle made");
    return;
  }
  vuDatabase->SilentInsert(new SharedVehicle(static_cast<uint16_t>(fighter + VU_LAST_ENTITY_TYPE)));
  Report("vehicle made");
}

// The local player has found his aircraft and enters the sim with it.
void EnterSharedVehicle() {
  VuEntity* vehicle = vuDatabase->Find(SharedVehicle::kId);
  if (vehicle == nullptr || LocalSession() == nullptr) {
    Report("error: nothing to enter");
    return;
  }
  LocalSession()->SetPlayerEntity(vehicle);
  GameManager.AnnouncePlayerEntered();
  Report("entered");
}

// The vehicle's entity flags and the session of the game that flies it.
std::string SharedVehicleFlags() {
  auto* vehicle = dynamic_cast<VortanEntity*>(vuDatabase->Find(SharedVehicle::kId));
  if (vehicle == nullptr) return "flags missing";
  std::string flier = "none";
  if (VuGameEntity* game = vuLocalSessionEntity->Game(); game != nullptr) {
    for (VuSessionEntity* member : game->Members()) {
      const auto* session = dynamic_cast<VortanSessionEntity*>(member);
      if (session != nullptr && session->PlayerEntity() == vehicle) flier = Hex(member->Id().creator);
    }
  }
  char flags[8];
  std::snprintf(flags, sizeof flags, "%02x", vehicle->LocalFlags());
  return std::string("flags ") + flags + " " + flier;
}

// The pilot pool and callsign table as the pilots entry would hold them.
std::string PilotListing() {
  const std::vector<uint8_t> bytes = EncodePilotFile();
  uint64_t hash = Fnv(14695981039346656037ull, std::string(bytes.begin(), bytes.end()));
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return "pilots " + std::to_string(PilotPool().size()) + " " + digest;
}

class Machine {
 public:
  bool Start(uint32_t self, const std::string& sample, const std::string& save) {
    force_ip_address = self;
    ComForgetLocalAddress();
    std::filesystem::copy(sample + "/Campaign/Save", save,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    gFolders.data = sample;
    gFolders.object = sample + "\\terrdata\\objects";
    gFolders.campaignSave = save;
    ResInit(nullptr);
    RegisterCampArchive();
    ClassTablesProblem problem;
    if (!TryLoadClassTables("Vortan4", &problem)) {
      std::fprintf(stderr, "class tables: %s: %s\n", problem.message.c_str(), problem.detail.c_str());
      return false;
    }
    // The theater as start-up applies it: its terrain map sizes the weather's.
    RegisterSubsystemHooks();
    gTheaterCatalog.ReadList();
    const TheaterDef* theater = gTheaterCatalog.ApplyStartTheater();
    if (theater == nullptr || !gTheaterCatalog.ApplyTheater(*theater)) {
      std::fprintf(stderr, "the sample theater cannot be applied\n");
      return false;
    }
    platform::SetMainThread();
    gDisplayConfig.Setup(&WindowProcedure);
    platform::WindowMessage start;
    while (platform::PeekMessage(start)) {
    }
    gDeveloperFlag = true;
    gMenusRunning = true;
    RegisterNetworkGameHooks();
    CreateCampaignWeather();
    InitVU();
    gCommsMgr = new UIComms();
    VortanGameHooks hooks = CurrentGameHooks();
    hooks.postChatLine = [](const char*) {};
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    hooks.addCommsHistory = [](const char*, const char*, const char*, uint32_t) {};
    hooks.hidePasswordWindow = [] {};
    SetVortanGameHooks(&hooks);
    CampaignJoinHooks join;
    join.addTimer = [](void (*callback)()) { gTimers.push_back(callback); };
    join.removeTimer = [](void (*callback)()) { std::erase(gTimers, callback); };
    SetCampaignJoinHooks(join);
    InitCampaignSystem(1);
    return gMainThread != nullptr;
  }

  void Stop() {
    if (TheCampaign.HasFlags(CampFlag::loaded)) EndCampaign();
    if (gCommsMgr != nullptr && gCommsMgr->Online()) gCommsMgr->LeaveGame();
    ExitCampaignSystem();
    delete gCommsMgr;
    gCommsMgr = nullptr;
    SetCampaignJoinHooks({});
    SetVortanGameHooks(nullptr);
    ExitVU();
    FreeCampaignWeather();
  }

  void Pass() {
    const VU_TIME now = platform::GetTickCount();
    vuxRealTime = now;
    SimClockSituation situation;
    situation.inGame = LocalSessionHasGame();
    situation.flyState = LocalFlyState();
    situation.followsHost = situation.inGame && !LocalGameIsLocal() && gLastTimingMessageTime.load() != 0;
    clock_.Step(now, situation);
    gMainThread->Update();
    if (gConnection.CommsStatus.load() == kCommsUp) ServiceDanglingSessions();
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) platform::DispatchMessage(message);
    for (void (*timer)() : std::vector<void (*)()>(gTimers)) timer();
    ReportChanges();
  }

  bool Handle(const std::string& line) {
    char word[16] = {};
    char first[128] = {};
    const int words = std::sscanf(line.c_str(), "%15s %127s", word, first);
    const std::string command = words >= 1 ? word : "";
    if (command == "quit") return false;
    if (command == "host") Host();
    if (command == "name" && words == 2) TheCampaign.ScenarioName = first;
    if (command == "join" && words == 2) Join(first);
    if (command == "start") StartJoin(words == 2 && std::string(first) == "quick");
    if (command == "units") Report(Listing<UnitClass>("units"));
    if (command == "objectives") Report(Listing<ObjectiveClass>("objectives"));
    if (command == "pilots") Report(PilotListing());
    if (command == "vehicle") MakeSharedVehicle();
    if (command == "enter") EnterSharedVehicle();
    if (command == "leave") {
      GameManager.DetachPlayer(0);
      Report("left");
    }
    if (command == "statuses") Report("statuses " + std::to_string(ProcessedMessageCount(PlayerStatusMsg::kType)));
    if (command == "flags") Report(SharedVehicleFlags());
    return true;
  }

 private:
  void Host() {
    ComConnectionRecord record;
    record.kind = kConnectInternetGame;
    gCommsMgr->Connect(record, true, false);
    hosting_ = true;
  }

  // Once the connection is up the player picks the campaign and starts it.
  void StartHostedCampaign() {
    if (!hosting_ || hostStarted_ || gConnection.CommsStatus.load() != kCommsUp) return;
    hostStarted_ = true;
    gGameName = "Save0";
    BeginCampaignStart(1, GameType::campaign);
  }

  void Join(const char* address) {
    uint32_t host = 0;
    if (!platform::net::ParseAddress(address, &host)) {
      Report("error: no address " + std::string(address));
      return;
    }
    ComConnectionRecord record;
    record.kind = kConnectInternetGame;
    record.address = host;
    gCommsMgr->Connect(record, false, false);
    joining_ = true;
  }

  void StartJoin(bool quick) {
    VuGameEntity* game = vuLocalSessionEntity->Game();
    if (game == nullptr || game == vuPlayerpoolGroup) {
      Report("error: no game joined");
      return;
    }
    gCommsMgr->SetTargetGame(game);
    if (quick) gConnection.ConnectionKind = 3;
    BeginCampaignStart(0, VortanGameEntity::GetGameType(game));
  }

  VuGameEntity* RemoteGame() const {
    if (GameList == nullptr) return nullptr;
    VuListIterator walk(GameList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity != vuPlayerpoolGroup && !entity->IsLocal() && entity->IsGame()) return static_cast<VuGameEntity*>(entity);
    }
    return nullptr;
  }

  void ReportChanges() {
    StartHostedCampaign();
    if (joining_ && !joined_ && CurrentConnectionState() == ZkCONN_CONNECTED) {
      if (VuGameEntity* game = RemoteGame()) {
        VuLocalJoinGame(game);
        joined_ = vuLocalSessionEntity->Game() == game;
        if (joined_) Report("joined");
      }
    }
    std::set<uint32_t> members;
    VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
    if (game != nullptr && game != vuPlayerpoolGroup) {
      for (VuSessionEntity* member : game->Members()) {
        if (member != vuLocalSessionEntity) members.insert(member->Id().creator);
      }
    }
    for (uint32_t address : members) {
      if (members_.count(address) == 0) Report("member " + Hex(address));
    }
    members_ = members;
  }

  SimGameClock clock_;
  bool hosting_ = false;
  bool hostStarted_ = false;
  bool joining_ = false;
  bool joined_ = false;
  std::set<uint32_t> members_;
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t self = 0;
  if (argc != 4 || !platform::net::ParseAddress(argv[1], &self)) {
    std::fprintf(stderr, "usage: campaign_join_peer OWN_ADDRESS SAMPLE_DATA SAVE_FOLDER\n");
    return 2;
  }
  TheLogFile.SetFileName(std::string(argv[3]) + "/calix.log");
  TheLogFile.Configure("mp all campaign all weather all general warn flush");
  platform::net::Startup();
  Machine machine;
  if (!machine.Start(self, argv[2], argv[3])) return 1;
  Report("ready");
  CommandReader commands;
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  bool running = true;
  while (running && std::chrono::steady_clock::now() < deadline) {
    machine.Pass();
    std::string line;
    while (running && commands.Take(&line)) running = machine.Handle(line);
    std::this_thread::sleep_for(5ms);
  }
  machine.Stop();
  platform::net::Cleanup();
  Report("bye");
  return 0;
}

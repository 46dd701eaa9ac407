// One machine of the connection test (ConnectionTwoProcessTest.cpp), on its own loopback
// address: the game layer's library and connection code, with a game window whose messages it
// reports and a sim loop's pass every 5 ms (the library's update and the dangling sessions).
//
// Run as: game_connection_peer OWN_ADDRESS. Commands, one a line:
//   host <password|->           hosts an Internet game "Dawn" (a dogfight) with the password
//   join <address> <password|-> joins the host at the address; the password is what the player
//                               types when the window is asked for it (1061 code 11)
//   leave                       a joining machine disconnects through the comms screen's way
//                               (five ClientDisconnect, then 1076); a host leaves at once
//   compression <n>             the player asks for time compression n; from then on the game
//                               clock runs: a host's at the game's compression, sending its
//                               timing message every 250 ms, a joining machine's following the
//                               host's timing messages
//   clock                       reports "clock <tick> <game time> <compression>": the host's game
//                               time and the compression it sends, a joining machine's target time
//                               and the host's compression it follows
//   quit
// Reports: "ready"; "state <ZkCONN_...>" at each change; "status <code> <value>" for each 1061;
// "joined <game>" when a joining machine is in the host's game; "member <address>" when another
// machine's session is in the local game, "dropped <address>" when it is not any more; "chat
// <line>"; "left" once 1076 brought the connection down; "bye".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "GameClassTable.h"
#include "PeerCommands.h"
#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"
#include "platform/net/Socket.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/joindata/TimingMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;

std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

intptr_t WindowProcedure(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == GameFlow::kConnectionStatus) {
    Report("status " + std::to_string(wParam) + " " + std::to_string(lParam));
    // As the password dialog: the player types the password the join command gave.
    if (wParam == 11) SetConnectionPasswordEntered();
  } else if (message == GameFlow::kLeaveCommsGame) {
    gCommsMgr->LeaveGame();
    Report("left");
  }
  return 0;
}

class Machine {
 public:
  bool Start(uint32_t self) {
    force_ip_address = self;
    ComForgetLocalAddress();
    gamelayer::BuildClassTable();
    platform::SetMainThread();
    gDisplayConfig.Setup(&WindowProcedure);
    platform::WindowMessage start;
    while (platform::PeekMessage(start)) {
    }
    RegisterEntityLibraryHooks();
    InitVU();
    gCommsMgr = new UIComms();
    VortanGameHooks hooks;
    hooks.postChatLine = [](const char* text) { Report("chat " + std::string(text != nullptr ? text : "")); };
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    hooks.addCommsHistory = [](const char*, const char*, const char*, uint32_t) {};
    hooks.hidePasswordWindow = [] {};
    SetVortanGameHooks(hooks);
    return gMainThread != nullptr;
  }

  void Stop() {
    if (gCommsMgr != nullptr && gCommsMgr->Online()) gCommsMgr->LeaveGame();
    delete gCommsMgr;
    gCommsMgr = nullptr;
    SetVortanGameHooks({});
    ExitVU();
  }

  void Pass() {
    const VU_TIME now = platform::GetTickCount();
    vuxRealTime = now;
    if (clockRuns_) {
      StepClock(now);
    } else {
      vuxGameTime = now;
    }
    gMainThread->Update();
    if (gConnection.CommsStatus.load() == kCommsUp) ServiceDanglingSessions();
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) platform::DispatchMessage(message);
    ReportChanges();
  }

  bool Handle(const std::string& line) {
    char word[16] = {};
    char first[64] = {};
    char second[64] = {};
    const int words = std::sscanf(line.c_str(), "%15s %63s %63s", word, first, second);
    const std::string command = words >= 1 ? word : "";
    if (command == "quit") return false;
    if (command == "host" && words == 2) Host(Password(first));
    if (command == "join" && words == 3) Join(first, Password(second));
    if (command == "leave") Leave();
    if (command == "compression" && words == 2) Compression(std::atoi(first));
    if (command == "clock") ReportClock();
    return true;
  }

 private:
  static std::string Password(const char* text) { return std::string(text) == "-" ? "" : text; }

  void Host(const std::string& password) {
    gCommsMgr->SetPassword(password.c_str());
    ComConnectionRecord record;
    record.kind = kConnectInternetGame;
    Report("hosting " + std::to_string(gCommsMgr->Connect(record, true, false)));
    auto* game = new VortanGameEntity(GameType::dogfight, "Dawn");
    game->SetGameType(GameType::dogfight);
    vuDatabase->Insert(game);
    VuLocalJoinGame(game);
    hosting_ = true;
  }

  void Join(const char* address, const std::string& password) {
    uint32_t host = 0;
    if (!platform::net::ParseAddress(address, &host)) {
      Report("error: no address " + std::string(address));
      return;
    }
    gCommsMgr->SetPassword(password.c_str());
    ComConnectionRecord record;
    record.kind = kConnectInternetGame;
    record.address = host;
    joined_ = false;
    Report("connecting " + std::to_string(gCommsMgr->Connect(record, false, false)));
  }

  void Leave() {
    if (hosting_) {
      gCommsMgr->LeaveGame();
      hosting_ = false;
      Report("left");
    } else {
      DisconnectClient();
    }
  }

  void Compression(int compression) {
    if (!clockRuns_) {
      clockRuns_ = true;
      lastStep_ = platform::GetTickCount();
      lastTiming_ = lastStep_;
    }
    LocalSession()->SetTimeCompressionRequest(static_cast<int16_t>(compression));
  }

  // What the sim loop's clock step does with the clocks, in its simplest form: the host's game
  // time runs at the compression it sends; a joining machine's target advances at the host's.
  void StepClock(VU_TIME now) {
    const VU_TIME delta = now - lastStep_;
    lastStep_ = now;
    if (hosting_) {
      vuxGameTime += static_cast<VU_TIME>(TimeSync().lastSentCompression) * delta;
      if (now - lastTiming_ >= 250) {
        lastTiming_ = now;
        SendTimingMessage(true);
      }
    } else {
      AdvanceTargetGameTime(delta, now);
      vuxGameTime = EffectiveTargetGameTime();
    }
  }

  void ReportClock() {
    const VU_TIME time = hosting_ ? vuxGameTime.load() : EffectiveTargetGameTime();
    const int compression = hosting_ ? TimeSync().lastSentCompression : targetGameCompressionRatio.load();
    Report("clock " + std::to_string(platform::GetTickCount()) + " " + std::to_string(time) + " " +
           std::to_string(compression));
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
    const int state = CurrentConnectionState();
    if (state != lastState_) {
      lastState_ = state;
      Report(std::string("state ") + ConnectionStateName(state));
    }
    if (!hosting_ && !joined_ && state == ZkCONN_CONNECTED) {
      if (VuGameEntity* game = RemoteGame()) {
        VuLocalJoinGame(game);
        joined_ = vuLocalSessionEntity->Game() == game;
        if (joined_) Report("joined " + game->GameName());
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
    for (uint32_t address : members_) {
      if (members.count(address) == 0) Report("dropped " + Hex(address));
    }
    members_ = members;
  }

  bool hosting_ = false;
  bool joined_ = false;
  bool clockRuns_ = false;
  VU_TIME lastStep_ = 0;
  VU_TIME lastTiming_ = 0;
  int lastState_ = -1;
  std::set<uint32_t> members_;
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t self = 0;
  if (argc != 2 || !platform::net::ParseAddress(argv[1], &self)) {
    std::fprintf(stderr, "usage: game_connection_peer OWN_ADDRESS\n");
    return 2;
  }
  if (const char* log = std::getenv("CONNECTION_PEER_LOG"); log != nullptr && *log != '\0') {
    TheLogFile.SetFileName(std::string(log) + "." + argv[1]);
    TheLogFile.Configure("vu all mp all general all flush");
  }
  platform::net::Startup();
  Machine machine;
  if (!machine.Start(self)) return 1;
  Report("ready");
  CommandReader commands;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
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

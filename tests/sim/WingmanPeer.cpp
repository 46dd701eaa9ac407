// A machine of the wingman two-process test (WingmanLoopbackNode.h). It starts on its own loopback
// address with channels to the two other machines, joins the first game another machine offers,
// then runs its passes while it takes commands, one per line, on standard input:
//
//   flight HOST LEAD WING   makes the flight of four (addresses: the game's host, the lead's
//                           owner, the wingmen's owner)
//   records SLOT            reports "records SLOT TEXT", the slot's brain's flight records
//   profile SLOT            reports "profile SLOT PROFILE ARGUMENT", the slot's own record's
//   lead SLOT               reports "lead SLOT PROFILE ARGUMENT", the profile the slot's brain runs
//                           as its lead's and the lead's record's state word
//   counts                  reports "counts WINGMAN CHATTER", the wingman orders and radio calls
//                           processed here
//   knows ADDRESS           reports "knows ADDRESS yes|no", whether that machine's session is here
//   player ADDRESS          reports "player ADDRESS ID|none", the aircraft that machine's session
//                           says its player flies, when this machine has it
//   orders SLOT             reports "orders SLOT SPACING SIDE RELALT FREE ORDER FORMATION", the
//                           slot's brain's order state (formation spacing and side, relative
//                           altitude, weapons free, current order, following formation)
//   logto PATH              sends the log to the file, the digi and mp categories at debug level
//   logged TEXT             reports "logged COUNT", the lines of that file holding the text
//   quit                    (or the end of the input) the program ends
//
// It also reports "ready SESSION_ID", "joined GAME_ID", "received TYPE HEX" for every wingman order
// and radio call read here (head and body), "error TEXT" and "bye".
//
//   wingman_peer LOCAL_ADDRESS OTHER_ADDRESS OTHER_ADDRESS SAMPLE_DATA
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "PeerCommands.h"
#include "WingmanLoopbackNode.h"
#include "app/log/LogFile.h"
#include "platform/net/Socket.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;

bool Address(std::istringstream& words, uint32_t* address) {
  std::string text;
  return static_cast<bool>(words >> text) && platform::net::ParseAddress(text, address);
}

class Peer {
 public:
  explicit Peer(wingloop::Node& node) : node_(node) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    int slot = 0;
    if (command == "quit") return false;
    if (command == "flight") {
      uint32_t host = 0, lead = 0, wing = 0;
      if (!Address(words, &host) || !Address(words, &lead) || !Address(words, &wing)) return Error("flight needs 3 addresses");
      Report(node_.MakeFlight(host, lead, wing) ? "flight made" : "error no flight made");
    } else if (command == "records" && (words >> slot)) {
      Report("records " + std::to_string(slot) + " " + node_.Records(slot));
    } else if (command == "profile" && (words >> slot)) {
      const DigitalBrain* brain = node_.BrainOf(slot);
      if (brain == nullptr) return Error("no brain in slot " + std::to_string(slot));
      const DigitalBrain::FlightRecord& own = brain->flightRecord[static_cast<size_t>(slot)];
      Report("profile " + std::to_string(slot) + " " + std::to_string(own.bvrProfile) + " " +
             std::to_string(own.profileArgument));
    } else if (command == "lead" && (words >> slot)) {
      DigitalBrain* brain = node_.BrainOf(slot);
      const DigitalBrain::FlightRecord* lead = brain != nullptr ? brain->LeadRecord() : nullptr;
      if (lead == nullptr) return Error("no lead record in slot " + std::to_string(slot));
      Report("lead " + std::to_string(slot) + " " + std::to_string(brain->LeadProfile()) + " " +
             std::to_string(static_cast<uint32_t>(lead->profileArgument)));
    } else if (command == "counts") {
      Report("counts " + std::to_string(ProcessedMessageCount(WingmanMsg::kType)) + " " +
             std::to_string(ProcessedMessageCount(RadioChatterMsg::kType)));
    } else if (command == "knows") {
      uint32_t address = 0;
      if (!Address(words, &address)) return Error("knows needs an address");
      Report("knows " + platform::net::AddressText(address) + (node_.FindSession(address) != nullptr ? " yes" : " no"));
    } else if (command == "player") {
      uint32_t address = 0;
      if (!Address(words, &address)) return Error("player needs an address");
      const auto* session = dynamic_cast<VortanSessionEntity*>(node_.FindSession(address));
      VuEntity* player = session != nullptr ? session->PlayerEntity() : nullptr;
      Report("player " + platform::net::AddressText(address) + " " +
             (player != nullptr ? vuloop::IdText(player->Id()) : std::string("none")));
    } else if (command == "orders" && (words >> slot)) {
      const DigitalBrain* brain = node_.BrainOf(slot);
      if (brain == nullptr) return Error("no brain in slot " + std::to_string(slot));
      char text[160];
      std::snprintf(text, sizeof text, "orders %d %g %d %g %d %d %d", slot, brain->formationSpacing,
                    brain->formationSide, brain->relativeAltitude, brain->WeaponsFree(), brain->currentOrder,
                    brain->followFormation);
      Report(text);
    } else if (command == "logto" && (words >> logPath_)) {
      TheLogFile.SetFileName(logPath_);
      TheLogFile.Configure("digi debug");
      TheLogFile.Configure("mp debug");
      Report("logto " + logPath_);
    } else if (command == "logged") {
      std::string text;
      std::getline(words >> std::ws, text);
      Report("logged " + std::to_string(LoggedLines(text)));
    } else {
      return Error("unknown command: " + line);
    }
    return true;
  }

  void AfterPass() {
    for (const wingloop::Received& received : node_.TakeReceived()) {
      Report("received " + std::to_string(received.type) + " " + wingloop::Hex(received.bytes));
    }
  }

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }
  int LoggedLines(const std::string& text) const {
    TheLogFile.Flush();
    std::ifstream in(logPath_);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  wingloop::Node& node_;
  std::string logPath_;
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t local = 0, first = 0, second = 0;
  if (argc != 5 || !platform::net::ParseAddress(argv[1], &local) || !platform::net::ParseAddress(argv[2], &first) ||
      !platform::net::ParseAddress(argv[3], &second)) {
    std::fprintf(stderr, "usage: wingman_peer LOCAL_ADDRESS OTHER_ADDRESS OTHER_ADDRESS SAMPLE_DATA\n");
    return 2;
  }
  wingloop::Node node;
  if (!node.Start(local, {first, second}, argv[4])) return 1;
  Report("ready " + vuloop::IdText(vuLocalSession));
  CommandReader commands;
  Peer peer(node);
  bool joined = false;
  bool running = true;
  const auto deadline = std::chrono::steady_clock::now() + 300s;
  while (running && std::chrono::steady_clock::now() < deadline) {
    node.Pass();
    if (VuGameEntity* game = joined ? nullptr : node.FindRemoteGame()) {
      VuLocalJoinGame(game);
      joined = vuLocalSessionEntity->Game() == game;
      if (joined) Report("joined " + vuloop::IdText(game->Id()));
    }
    peer.AfterPass();
    std::string line;
    while (running && commands.Take(&line)) running = peer.Handle(line);
    std::this_thread::sleep_for(5ms);
  }
  node.Stop();
  Report("bye");
  return 0;
}

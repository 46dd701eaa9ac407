// A second machine for the bombs' two-process test. It starts the library on its own loopback
// address (BombLoopbackNode.h), joins the first game another machine offers, then runs its passes
// while it takes commands, one per line, on standard input:
//
//   track ENTITY_ID KIND VALUE   a radar track message of the entity about itself (the stores'
//                                codes), to its creator
//   craters                      reports "craters N", the persistent objects it holds
//   quit                         (or the end of the input) the program ends
//
// After each pass it reports "bomb ID" for every bomb made from another machine's record and
// "gone ID" when such a bomb has left its database; also "sent", "error TEXT" and "bye" (ids
// "%08x:%08x", number then creator).
//
//   bomb_peer LOCAL_ADDRESS PEER_ADDRESS
#include <sstream>
#include <string>
#include <vector>

#include "BombLoopbackNode.h"
#include "VuPeerProgram.h"
#include "campaign/map/Persistents.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

class Peer {
 public:
  explicit Peer(bombloop::Node&) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "craters") {
      Report("craters " + std::to_string(PersistentsInUse().size()));
      return true;
    }
    if (command != "track") return Error("unknown command: " + line);
    std::string idText;
    unsigned kind = 0, value = 0;
    VU_ID id;
    if (!(words >> idText >> kind >> value) || !vuloop::ParseId(idText, &id)) return Error("track needs an id and two numbers");
    VuEntity* owner = vuDatabase->Find(VuSessionId(id.creator));
    if (owner == nullptr || !owner->IsSession()) return Error("no session made " + idText);
    auto* message = new TrackMsg(static_cast<uint16_t>(kind), id, static_cast<VuTargetEntity*>(owner), false);
    message->value = static_cast<uint16_t>(value);
    message->trackedId = id;
    VortanSendMessage(message, true);
    Report("sent");
    return true;
  }

  void AfterPass() {
    std::vector<VU_ID>& received = bombloop::ReceivedBombs();
    for (; reported_ < received.size(); ++reported_) {
      Report("bomb " + vuloop::IdText(received[reported_]));
      held_.push_back(received[reported_]);
    }
    for (auto it = held_.begin(); it != held_.end();) {
      if (vuDatabase->Find(*it) == nullptr) {
        Report("gone " + vuloop::IdText(*it));
        it = held_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Release() {}

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }
  size_t reported_ = 0;
  std::vector<VU_ID> held_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<bombloop::Node, Peer>(argc, argv, "bomb_peer"); }

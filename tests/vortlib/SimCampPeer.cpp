// A second machine for the two-process test of the sim camp position request. It starts a game
// node on its own loopback address (GameLoopbackNode.h), joins the first game another machine
// offers and runs passes while it takes commands, one per line, on standard input:
//
//   misplace ENTITY_ID X Y Z           this machine's copy of the entity is put at the point
//   ask ENTITY_ID                      asks the entity's owner for its position (code 8), as this
//                                      session
//   forge ENTITY_ID SESSION_ID         the same request naming another session as its requester
//   show ENTITY_ID                     reports where this machine has the entity now
//   quit                               (or the end of the input) the session closes, the program ends
//
// It reports on standard output:
//
//   ready SESSION_ID / joined GAME_ID / bye   as every peer program
//   asked                                     the request is sent
//   at ENTITY_ID X Y Z                        the entity's position, feet, rounded
//   unseen ENTITY_ID                          no game entity of that id is here
//   error TEXT                                a command that could not be done
//
// Ids are "%08x:%08x", number then creator. A minute after its start the program ends itself.
//
//   vortlib_sim_camp_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "GameEntityFixture.h"
#include "GameLoopbackNode.h"
#include "VuPeerProgram.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using vuloop::IdText;
using vuloop::ParseId;

class Peer {
 public:
  explicit Peer(gameloop::Node&) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command, idText;
    words >> command;
    if (command == "quit") return false;
    VU_ID id;
    if (!(words >> idText) || !ParseId(idText, &id)) return Error("a command needs an entity id");
    VuEntity* entity = vuDatabase->Find(id);
    if (command == "show") {
      if (dynamic_cast<VortanEntity*>(entity) == nullptr) {
        Report("unseen " + IdText(id));
      } else {
        char text[128];
        std::snprintf(text, sizeof text, "at %s %ld %ld %ld", IdText(id).c_str(), std::lround(entity->XPos()),
                      std::lround(entity->YPos()), std::lround(entity->ZPos()));
        Report(text);
      }
      return true;
    }
    if (entity == nullptr) return Error("no entity " + idText);
    if (command == "misplace") {
      float x = 0, y = 0, z = 0;
      if (!(words >> x >> y >> z)) return Error("misplace needs a point");
      entity->SetPosition(x, y, z);
      Report("misplaced");
      return true;
    }
    if (command == "ask" || command == "forge") {
      VU_ID requester = vuLocalSession;
      if (command == "forge" && (!(words >> idText) || !ParseId(idText, &requester))) {
        return Error("forge needs a session id");
      }
      auto* owner = dynamic_cast<VuSessionEntity*>(vuDatabase->Find(entity->OwnerId()));
      if (owner == nullptr) return Error("the owner's session is not here");
      auto* request = new SimCampMsg(id, owner, false);
      request->code = SimCampCode::positionRequest;
      request->requesterId = requester;
      VortanSendMessage(request, true);
      Report("asked");
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() {}
  void Release() {}

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<gameloop::Node, Peer>(argc, argv, "vortlib_sim_camp_peer"); }

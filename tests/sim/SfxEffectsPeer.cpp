// A second machine for the effects' two-process test. It starts a game node on its own loopback
// address (GameLoopbackNode.h), joins the first game another machine offers and runs passes
// while it takes commands, one per line, on standard input:
//
//   end WEAPON STATE GROUND X Y Z VX VY VZ   a weapon's end message (weapon class type, end state,
//                                            ground type under the point, point and velocity) to
//                                            the game: every machine draws that end
//   addsfx KIND TYPE X Y                     an add-effect message of that kind to the game
//   quit                                     (or the end of the input) the session closes
//
// It reports "ready SESSION_ID", "joined GAME_ID", "sent", "error TEXT" and "bye" on standard
// output (ids "%08x:%08x", number then creator).
//
//   sfx_effects_peer LOCAL_ADDRESS PEER_ADDRESS
#include <sstream>
#include <string>

#include "GameLoopbackNode.h"
#include "VuPeerProgram.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuSessionEntity.h"

namespace {

class Peer {
 public:
  explicit Peer(gameloop::Node&) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
    if (game == nullptr) return Error("no game joined");
    if (command == "end") {
      unsigned weapon = 0, state = 0, ground = 0;
      float x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0;
      if (!(words >> weapon >> state >> ground >> x >> y >> z >> vx >> vy >> vz)) return Error("end needs ten numbers");
      auto* end = new MissileEndMsg(vuLocalSession, game, false);
      end->missileType = static_cast<uint16_t>(weapon);
      end->endState = state;
      end->groundType = static_cast<uint8_t>(ground);
      end->x = x, end->y = y, end->z = z;
      end->vx = vx, end->vy = vy, end->vz = vz;
      end->RequestReliableTransmit();
      VortanSendMessage(end, true);
      Report("sent");
      return true;
    }
    if (command == "addsfx") {
      int kind = 0, type = 0;
      float x = 0, y = 0;
      if (!(words >> kind >> type >> x >> y)) return Error("addsfx needs four numbers");
      auto* effect = new AddSFXMsg(vuNullId, game, false);
      effect->kind = static_cast<int16_t>(kind);
      effect->objectType = static_cast<int16_t>(type);
      effect->x = x, effect->y = y;
      effect->RequestReliableTransmit();
      VortanSendMessage(effect, true);
      Report("sent");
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

int main(int argc, char** argv) { return RunPeerProgram<gameloop::Node, Peer>(argc, argv, "sfx_effects_peer"); }

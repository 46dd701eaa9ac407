// A second machine for the ground gunnery's two-process test. It starts the library on its own
// loopback address (GroundFireLoopbackNode.h), joins the first game another machine offers, then
// runs its passes while it takes commands, one per line, on standard input:
//
//   create X Y Z   an aircraft of this machine at (X, Y, Z) feet
//   knows ID       whether this machine holds the entity
//   quit           (or the end of the input) the program ends
//
// It reports "ready SESSION_ID", "joined GAME_ID", "created ENTITY_ID", "known ID 0|1",
// "gunfire SHOOTER_ID NEWSHOT" for every gun-fire message of another machine's shooter, "tracked
// KIND ENTITY_ID" for every track message of kinds 11 and 12 about an entity here, "error TEXT"
// and "bye" on standard output (ids "%08x:%08x", number then creator).
//
//   ground_fire_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "GroundFireLoopbackNode.h"
#include "VuPeerProgram.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

class Peer {
 public:
  explicit Peer(groundloop::Node& node) : node_(node) {
    SimMessageHooks hooks = CurrentSimMessageHooks();
    hooks.remoteGunFire = [](VuEntity* shooter, const float*, bool firing) {
      Report("gunfire " + vuloop::IdText(shooter->Id()) + " " + (firing ? "1" : "0"));
    };
    hooks.stampTracked = [](VuEntity* object, int kind) {
      Report("tracked " + std::to_string(kind) + " " + vuloop::IdText(object->Id()));
    };
    SetSimMessageHooks(hooks);
  }

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "create") {
      double x = 0.0, y = 0.0, z = 0.0;
      if (!(words >> x >> y >> z)) return Error("create needs three numbers");
      groundloop::Plane* plane = node_.CreatePlane(x, y, z);
      if (plane == nullptr) return Error("the aircraft did not enter the database");
      plane_.Reset(plane);
      Report("created " + vuloop::IdText(plane->Id()));
      return true;
    }
    if (command == "knows") {
      std::string idText;
      VU_ID id;
      if (!(words >> idText) || !vuloop::ParseId(idText, &id)) return Error("knows needs an id");
      Report("known " + idText + (vuDatabase->Find(id) != nullptr ? " 1" : " 0"));
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() {}
  void Release() {
    plane_.Reset(nullptr);
    SetSimMessageHooks({});
  }

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }

  groundloop::Node& node_;
  VuScopedReference plane_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<groundloop::Node, Peer>(argc, argv, "ground_fire_peer"); }

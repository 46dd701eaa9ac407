// A second machine for the player's simpler radars' two-process test. It starts the library on
// its own loopback address (AircraftLoopbackNode.h), joins the first game another machine offers,
// then runs its passes while it takes commands, one per line, on standard input:
//
//   aircraft X Y Z   makes an airborne fighter of this machine there and reports "aircraft ID"
//   quit             (or the end of the input) the program ends
//
// Every radar track event that reaches one of its aircraft is reported as "track TRACKED_ID
// EMITTER_ID EVENT"; also "error TEXT" and "bye" (ids "%08x:%08x", number then creator).
//
//   plan_radar_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "AircraftLoopbackNode.h"
#include "VuPeerProgram.h"
#include "sim/core/base/SimInitData.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

class Peer {
 public:
  explicit Peer(aircraftloop::Node&) {
    SimMessageHooks hooks;
    hooks.warningReceivers = [](VuEntity* tracked, VuEntity* emitter, int event, int) {
      Report("track " + vuloop::IdText(tracked->Id()) + " " + vuloop::IdText(emitter->Id()) + " " + std::to_string(event));
    };
    SetSimMessageHooks(hooks);
  }

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (command != "aircraft" || !(words >> x >> y >> z)) {
      Report("error unknown command: " + line);
      return true;
    }
    auto* aircraft = new AircraftClass(1, aircraftloop::kFighterType);
    SimInitData data;
    data.x = x;
    data.y = y;
    data.z = z;
    aircraft->SimVehicleClass::Init(&data);
    if (vuDatabase->Insert(aircraft) != 1) {
      Report("error the aircraft was not inserted");
      return true;
    }
    Report("aircraft " + vuloop::IdText(aircraft->Id()));
    return true;
  }

  void AfterPass() {}
  void Release() { SetSimMessageHooks({}); }
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<aircraftloop::Node, Peer>(argc, argv, "plan_radar_peer"); }

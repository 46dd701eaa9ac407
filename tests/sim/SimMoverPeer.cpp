// A second machine for the sim mover's two-process test. It starts the library on its own
// loopback address (SimLoopbackNode.h), joins the first game another machine offers, then runs
// its passes while it takes commands, one per line, on standard input:
//
//   create X Y Z DX DY DZ   a sim mover of this machine at (X, Y, Z) feet going at (DX, DY, DZ) ft/s
//   turn DX DY DZ           the mover goes on with the new velocity
//   quit                    (or the end of the input) the session closes and the program ends
//
// It reports "ready SESSION_ID", "joined GAME_ID", "created ENTITY_ID TICK", "turned TICK X Y Z",
// "error TEXT" and "bye" on standard output (ids "%08x:%08x", number then creator).
//
//   sim_mover_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "SimLoopbackNode.h"
#include "VuPeerProgram.h"

namespace {

class Peer {
 public:
  explicit Peer(simloop::Node& node) : node_(node) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "create") {
      double x, y, z;
      float dx, dy, dz;
      if (!(words >> x >> y >> z >> dx >> dy >> dz)) return Error("create needs six numbers");
      if (mover_.Get() != nullptr) return Error("a mover exists already");
      simloop::LineMover* mover = node_.CreateMover(x, y, z, dx, dy, dz);
      if (mover == nullptr) return Error("the mover did not enter the database");
      mover_.Reset(mover);
      Report("created " + vuloop::IdText(mover->Id()) + " " + std::to_string(vuxGameTime.load()));
      return true;
    }
    if (command == "turn") {
      float dx, dy, dz;
      if (!(words >> dx >> dy >> dz)) return Error("turn needs three numbers");
      auto* mover = static_cast<simloop::LineMover*>(mover_.Get());
      if (mover == nullptr) return Error("no mover");
      const VU_TIME now = vuxGameTime;
      mover->Exec();  // where the old line has it now
      mover->StartLine(now, dx, dy, dz);
      char text[128];
      std::snprintf(text, sizeof text, "turned %u %.3f %.3f %.3f", now, mover->XPos(), mover->YPos(), mover->ZPos());
      Report(text);
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() {}
  void Release() { mover_.Reset(nullptr); }

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }

  simloop::Node& node_;
  VuScopedReference mover_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<simloop::Node, Peer>(argc, argv, "sim_mover_peer"); }

// A second machine for the entity library's two-process tests. It starts the library on its
// own loopback address (VuLoopbackNode.h), joins the first game another machine offers, and
// then runs the sim loop's passes while it takes commands, one per line, on standard input:
//
//   create X Y Z DX DY DZ   a mover of this machine at (X, Y, Z) feet, going at (DX, DY, DZ) ft/s
//   turn DX DY DZ           the mover goes on with the new velocity
//   remove                  the mover leaves the database
//   camera                  the mover becomes the local session's camera
//   follow ENTITY_ID N      reports how this machine sees the entity after each of the next N passes
//   quit                    (or the end of the input) the session closes and the program ends
//
// It reports on standard output:
//
//   ready SESSION_ID                       the library is up
//   joined GAME_ID                         the local session is in the other machine's game
//   created ENTITY_ID TICK                 the mover exists from TICK (game ms) on
//   turned TICK X Y Z                      the mover turned at TICK, there
//   removed                                the mover is gone
//   camera                                 the camera is set
//   seen TICK X Y Z REMOTE_TIME            the followed entity at TICK (game ms) and the owner's time
//                                          of the last position update applied to it (0: none yet)
//   unseen TICK                            the followed entity is not in the database
//   followed                               the N passes are over
//   bye                                    the session has closed
//   error TEXT                             a command that could not be done
//
// Ids are "%08x:%08x", number then creator. A minute after its start the program ends itself.
//
//   vu_test_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "VuPeerProgram.h"
#include "platform/Time.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/drivers/VuSlave.h"

namespace {

using vuloop::IdText;

class Peer {
 public:
  explicit Peer(vuloop::Node& node) : node_(node) {}

  // False once the program should end.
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
      VuEntity* mover = node_.CreateMover(x, y, z, dx, dy, dz);
      if (mover == nullptr) return Error("the mover did not enter the database");
      mover_.Reset(mover);
      Report("created " + IdText(mover->Id()) + " " + std::to_string(vuxGameTime.load()));
      return true;
    }
    if (command == "turn") {
      float dx, dy, dz;
      if (!(words >> dx >> dy >> dz)) return Error("turn needs three numbers");
      auto* master = mover_.Get() != nullptr ? static_cast<vuloop::LineMaster*>(mover_.Get()->EntityDriver()) : nullptr;
      if (master == nullptr) return Error("no mover");
      const VU_TIME now = vuxGameTime;
      master->Turn(now, dx, dy, dz);
      double x, y, z;
      master->PositionAt(now, &x, &y, &z);
      char text[128];
      std::snprintf(text, sizeof text, "turned %u %.3f %.3f %.3f", now, x, y, z);
      Report(text);
      return true;
    }
    if (command == "remove") {
      if (mover_.Get() == nullptr) return Error("no mover");
      vuDatabase->Remove(mover_.Get());
      mover_.Reset(nullptr);
      Report("removed");
      return true;
    }
    if (command == "camera") {
      if (mover_.Get() == nullptr) return Error("no mover");
      vuLocalSessionEntity->AddCamera(mover_.Get()->Id(), 0);
      Report("camera");
      return true;
    }
    if (command == "follow") {
      std::string id;
      int passes = 0;
      if (!(words >> id >> passes) || !vuloop::ParseId(id, &followed_) || passes <= 0) {
        return Error("follow needs an id and a count");
      }
      followPasses_ = passes;
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() { ReportFollowed(); }

  void ReportFollowed() {
    if (followPasses_ <= 0) return;
    VuEntity* entity = vuDatabase->Find(followed_);
    char text[160];
    if (entity == nullptr) {
      std::snprintf(text, sizeof text, "unseen %u", vuxGameTime.load());
    } else {
      VuDriver* driver = entity->EntityDriver();
      const VU_TIME remote =
          driver != nullptr && driver->Type() == VU_DELAY_SLAVE_DRIVER ? static_cast<VuSlave*>(driver)->LastRemoteTime() : 0;
      std::snprintf(text, sizeof text, "seen %u %.3f %.3f %.3f %u", vuxGameTime.load(), entity->XPos(), entity->YPos(),
                    entity->ZPos(), remote);
    }
    Report(text);
    if (--followPasses_ == 0) Report("followed");
  }

  void Release() { mover_.Reset(nullptr); }

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }

  vuloop::Node& node_;
  VuScopedReference mover_;
  VU_ID followed_;
  int followPasses_ = 0;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<vuloop::Node, Peer>(argc, argv, "vu_test_peer"); }

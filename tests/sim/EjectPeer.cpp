// A second machine for the ejected pilot's two-process test. It starts the library on its own
// loopback address (EjectLoopbackNode.h), joins the first game another machine offers, then runs
// its passes while it takes commands, one per line, on standard input:
//
//   aircraft ID OWNER   makes its copy of the other machine's fighter under that id and owner,
//                       and watches from it (a camera of its session); reports "made ID"
//   quit                (or the end of the input) the program ends
//
// After each pass it reports "pilot ID parent PARENT" for every pilot made from another machine's
// record (PARENT the aircraft it found, or "none") and "gone ID" when such a pilot has left its
// database; also "error TEXT" and "bye" (ids "%08x:%08x", number then creator).
//
//   eject_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "EjectLoopbackNode.h"
#include "VuPeerProgram.h"
#include "sim/weapons/EjectedPilot.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

class Peer {
 public:
  explicit Peer(ejectloop::Node& node) : node_(node) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command, idText;
    words >> command;
    if (command == "quit") return false;
    VU_ID id;
    if (!(words >> idText) || !vuloop::ParseId(idText, &id)) return Error("a command needs an id: " + line);
    if (command == "aircraft") {
      std::string ownerText;
      VU_ID owner;
      if (!(words >> ownerText) || !vuloop::ParseId(ownerText, &owner)) return Error("aircraft needs an owner");
      AircraftClass* made = node_.ShareAircraft(id, owner);
      if (made == nullptr) return Error("no aircraft made");
      // The player here watches from it: what moves near it is worth the owner's updates.
      vuLocalSessionEntity->AddCamera(id, 0);
      Report("made " + idText);
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() {
    std::vector<VU_ID>& received = ejectloop::ReceivedPilots();
    for (; reported_ < received.size(); ++reported_) {
      auto* pilot = dynamic_cast<EjectedPilotClass*>(vuDatabase->Find(received[reported_]));
      const AircraftClass* parent = pilot != nullptr ? pilot->GetParentAircraft() : nullptr;
      Report("pilot " + vuloop::IdText(received[reported_]) + " parent " +
             (parent != nullptr ? vuloop::IdText(parent->Id()) : std::string("none")));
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
  ejectloop::Node& node_;
  size_t reported_ = 0;
  std::vector<VU_ID> held_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<ejectloop::Node, Peer>(argc, argv, "eject_peer"); }

// A second machine for the targeting pod's two-process test. It starts the library on its own
// loopback address (AircraftLoopbackNode.h), joins the first game another machine offers, then
// runs its passes while it takes commands, one per line, on standard input:
//
//   flags ENTITY_ID   reports "flags ENTITY_ID HEX", the sim flags of its copy of the entity, or
//                     "flags ENTITY_ID missing" while it holds none
//   quit              (or the end of the input) the program ends
//
// Also "error TEXT" and "bye" (ids "%08x:%08x", number then creator).
//
//   pod_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "AircraftLoopbackNode.h"
#include "VuPeerProgram.h"
#include "sim/core/objects/SimBase.h"
#include "vu/core/VuDatabase.h"

namespace {

class Peer {
 public:
  explicit Peer(aircraftloop::Node&) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command, idText;
    words >> command;
    if (command == "quit") return false;
    VU_ID id;
    if (command != "flags" || !(words >> idText) || !vuloop::ParseId(idText, &id)) {
      Report("error unknown command: " + line);
      return true;
    }
    auto* object = dynamic_cast<SimBaseClass*>(vuDatabase->Find(id));
    if (object == nullptr) {
      Report("flags " + idText + " missing");
      return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "flags %s %x", idText.c_str(), static_cast<unsigned>(object->SimFlags()));
    Report(text);
    return true;
  }

  void AfterPass() {}
  void Release() {}
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<aircraftloop::Node, Peer>(argc, argv, "pod_peer"); }

// A second machine for the ground units' two-process test (SquadronMachine.h). It joins the first
// game another machine offers and, one command per line on standard input:
//
//   show ENTITY_ID    reports how this machine sees the battalion now
//   quit              (or the end of the input) the program ends
//
// It reports on standard output (besides "ready", "joined" and "bye", VuPeerProgram.h):
//
//   battalion ENTITY_ID ORDERS OBJECTIVE_ID SUPPLY MORALE FATIGUE   the copy's fields
//   unseen ENTITY_ID                                                 no battalion of that id
//
//   campaign_ground_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "SquadronMachine.h"
#include "VuPeerProgram.h"
#include "campaign/units/Battalion.h"
#include "vu/core/VuDatabase.h"

namespace {

using vuloop::IdText;

class Peer {
 public:
  explicit Peer(SquadronMachine&) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command, text;
    words >> command >> text;
    if (command == "quit") return false;
    VU_ID id;
    if (command != "show" || !vuloop::ParseId(text, &id)) {
      Report("error unknown command: " + line);
      return true;
    }
    const auto* battalion = dynamic_cast<BattalionClass*>(vuDatabase->Find(id));
    if (battalion == nullptr) {
      Report("unseen " + text);
      return true;
    }
    char state[160];
    std::snprintf(state, sizeof state, "battalion %s %d %s %d %d %d", text.c_str(), battalion->GetUnitOrders(),
                  IdText(battalion->GetUnitObjectiveID()).c_str(), battalion->GetSupply(), battalion->GetMorale(),
                  battalion->GetFatigue());
    Report(state);
    return true;
  }
  void AfterPass() {}
  void Release() {}
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<SquadronMachine, Peer>(argc, argv, "campaign_ground_peer"); }

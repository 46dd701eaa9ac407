// A second machine for the ground units' two-process test (SquadronMachine.h). It joins the first
// game another machine offers and, one command per line on standard input:
//
//   show ENTITY_ID    reports how this machine sees the battalion now
//   parts ENTITY_ID   reports whether the battalion's copy is aggregated and its vehicles
//   quit              (or the end of the input) the program ends
//
// It reports on standard output (besides "ready", "joined" and "bye", VuPeerProgram.h):
//
//   battalion ENTITY_ID ORDERS OBJECTIVE_ID SUPPLY MORALE FATIGUE   the copy's fields
//   parts ENTITY_ID AGGREGATED VEHICLES                              aggregated 1/0, vehicles made
//   unseen ENTITY_ID                                                 no battalion of that id
//
// Vehicles of deaggregation data are made by the test vehicle factory (TestVehicleFactory.h).
//
//   campaign_ground_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "SquadronMachine.h"
#include "TestVehicleFactory.h"
#include "VuPeerProgram.h"
#include "campaign/units/ground/Battalion.h"
#include "vu/core/VuDatabase.h"

namespace {

using vuloop::IdText;

class Peer {
 public:
  explicit Peer(SquadronMachine&) : hooks_(CurrentCampaignSimHooks()) { factory_.Install(); }
  ~Peer() { SetCampaignSimHooks(hooks_); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command, text;
    words >> command >> text;
    if (command == "quit") return false;
    VU_ID id;
    if ((command != "show" && command != "parts") || !vuloop::ParseId(text, &id)) {
      Report("error unknown command: " + line);
      return true;
    }
    const auto* battalion = dynamic_cast<BattalionClass*>(vuDatabase->Find(id));
    if (battalion == nullptr) {
      Report("unseen " + text);
      return true;
    }
    char state[160];
    if (command == "parts") {
      std::snprintf(state, sizeof state, "parts %s %d %d", text.c_str(), battalion->IsAggregate() ? 1 : 0,
                    battalion->CountComponents());
      Report(state);
      return true;
    }
    std::snprintf(state, sizeof state, "battalion %s %d %s %d %d %d", text.c_str(), battalion->GetUnitOrders(),
                  IdText(battalion->GetUnitObjectiveID()).c_str(), battalion->GetSupply(), battalion->GetMorale(),
                  battalion->GetFatigue());
    Report(state);
    return true;
  }
  void AfterPass() {}
  void Release() {}

 private:
  CampaignSimHooks hooks_;
  TestVehicleFactory factory_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<SquadronMachine, Peer>(argc, argv, "campaign_ground_peer"); }

// A second machine for the teams' two-process test (SquadronMachine.h). It joins the first game
// another machine offers and, one command per line on standard input:
//
//   show TEAM_ID   reports how this machine sees the team now
//   quit           (or the end of the input) the program ends
//
// It reports on standard output (besides "ready", "joined" and "bye", VuPeerProgram.h):
//
//   team NUMBER INITIATIVE SUPPLY FUEL REINFORCEMENT   the copy's fields
//   unseen TEAM_ID                                    no team of that id
//
//   campaign_team_peer LOCAL_ADDRESS PEER_ADDRESS
#include <sstream>
#include <string>

#include "SquadronMachine.h"
#include "VuPeerProgram.h"
#include "campaign/teams/Team.h"
#include "vu/core/VuDatabase.h"

namespace {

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
    const auto* team = dynamic_cast<TeamClass*>(vuDatabase->Find(id));
    if (team == nullptr) {
      Report("unseen " + text);
      return true;
    }
    const TeamData& data = team->Data();
    Report("team " + std::to_string(team->GetTeamNumber()) + " " + std::to_string(data.initiative) + " " +
           std::to_string(data.supplyReserve) + " " + std::to_string(data.fuelReserve) + " " +
           std::to_string(data.reinforcement));
    return true;
  }
  void AfterPass() {}
  void Release() {}
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<SquadronMachine, Peer>(argc, argv, "campaign_team_peer"); }

// A second machine for the ejected pilot's two-process test. It starts the library on its own
// loopback address (EjectLoopbackNode.h), joins the first game another machine offers, then runs
// its passes while it takes commands, one per line, on standard input:
//
//   eject              makes a fighter of its own and its pilot (in the database, awake, stepped
//                      by its master driver in the passes); reports "ejected AIRCRAFT_ID PILOT_ID"
//   freeze             stops the pilot where it is (motion off, no velocity); reports "frozen"
//   where              reports "at X Y Z", where its pilot is (feet)
//   remove             the pilot dies and leaves the database; reports "removed"
//   quit               (or the end of the input) the program ends
//
// Also "error TEXT" and "bye" (ids "%08x:%08x", number then creator).
//
//   eject_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "EjectLoopbackNode.h"
#include "VuPeerProgram.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/EjectedPilot.h"
#include "vu/core/VuDatabase.h"

namespace {

class Peer {
 public:
  explicit Peer(ejectloop::Node& node) : node_(node) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "eject") return Eject();
    if (pilot_ == nullptr) return Error("no pilot: " + line);
    if (command == "freeze") {
      SimDriver.motionOn = 0;
      pilot_->SetDelta(0.0f, 0.0f, 0.0f);
      Report("frozen");
      return true;
    }
    if (command == "where") {
      char text[128];
      std::snprintf(text, sizeof text, "at %.2f %.2f %.2f", pilot_->XPos(), pilot_->YPos(), pilot_->ZPos());
      Report(text);
      return true;
    }
    if (command == "remove") {
      pilot_->SetDead(true);
      vuDatabase->Remove(pilot_);
      pilot_ = nullptr;
      Report("removed");
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() {}
  void Release() {}

 private:
  bool Eject() {
    AircraftClass* aircraft = node_.ShareAircraft(vuNullId, vuLocalSession);
    if (aircraft == nullptr) return Error("no aircraft made");
    SimDriver.motionOn = 1;
    pilot_ = new EjectedPilotClass(aircraft, 0, 0);
    if (vuDatabase->Insert(pilot_) != 1) return Error("the pilot was refused");
    SimDriver.WakeObject(pilot_);
    Report("ejected " + vuloop::IdText(aircraft->Id()) + " " + vuloop::IdText(pilot_->Id()));
    return true;
  }
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }
  ejectloop::Node& node_;
  EjectedPilotClass* pilot_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<ejectloop::Node, Peer>(argc, argv, "eject_peer"); }

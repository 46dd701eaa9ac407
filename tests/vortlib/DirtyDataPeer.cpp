// A second machine for the game layer's two-process tests of dirty data. It starts a game node
// on its own loopback address (GameLoopbackNode.h), joins the first game another machine offers
// and runs passes while it takes commands, one per line, on standard input:
//
//   create sim|camp        a game entity of this machine: a vehicle with the sim base part, or a
//                          unit with the campaign base part
//   fuel POUNDS SCORE      the entity's fuel changes, marked with the score
//   show ENTITY_ID         reports how this machine sees a game entity now
//   quit                   (or the end of the input) the session closes and the program ends
//
// It reports on standard output:
//
//   ready SESSION_ID                  the library is up
//   joined GAME_ID                    the local session is in the other machine's game
//   created ENTITY_ID                 the entity is in the database
//   fuelled                           the change is marked
//   state ENTITY_ID FUEL FLAGS AMMO   the entity's fuel, local flags and ammunition entries
//   unseen ENTITY_ID                  no game entity of that id is here
//   bye                               the session has closed
//   error TEXT                        a command that could not be done
//
// Ids are "%08x:%08x", number then creator. A minute after its start the program ends itself.
//
//   vortlib_dirty_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "GameEntityFixture.h"
#include "GameLoopbackNode.h"
#include "VuPeerProgram.h"
#include "vu/core/VuDatabase.h"

namespace {

using vuloop::IdText;

class Peer {
 public:
  explicit Peer(gameloop::Node&) {}

  // False once the program should end.
  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "create") return Create(words);
    if (command == "fuel") {
      uint32_t pounds = 0;
      uint32_t score = 0;
      if (!(words >> pounds >> score)) return Error("fuel needs pounds and a score");
      auto* entity = static_cast<TestGameEntity*>(entity_.Get());
      if (entity == nullptr) return Error("no entity");
      entity->SetFuel(pounds, score);
      Report("fuelled");
      return true;
    }
    if (command == "show") {
      std::string text;
      VU_ID id;
      if (!(words >> text) || !vuloop::ParseId(text, &id)) return Error("show needs an id");
      Show(id);
      return true;
    }
    return Error("unknown command: " + line);
  }

  void AfterPass() {}
  void Release() { entity_.Reset(nullptr); }

 private:
  bool Create(std::istringstream& words) {
    std::string kind;
    words >> kind;
    if (kind != "sim" && kind != "camp") return Error("create sim or camp");
    if (entity_.Get() != nullptr) return Error("an entity exists already");
    const bool sim = kind == "sim";
    auto* entity = new TestGameEntity(sim ? kAirVehicle : kPlainFlight, sim ? DirtyPart::simBase : DirtyPart::campBase);
    entity->unit = !sim;
    if (vuDatabase->Insert(entity) != 1) return Error("the entity did not enter the database");
    entity_.Reset(entity);
    Report("created " + IdText(entity->Id()));
    return true;
  }

  void Show(VU_ID id) {
    auto* entity = dynamic_cast<TestGameEntity*>(vuDatabase->Find(id));
    if (entity == nullptr) {
      Report("unseen " + IdText(id));
      return;
    }
    char text[128];
    std::snprintf(text, sizeof text, "state %s %u %u %u", IdText(id).c_str(), entity->Fuel(), entity->LocalFlags(),
                  static_cast<unsigned>(entity->Ammo().size()));
    Report(text);
  }

  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }

  VuScopedReference entity_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<gameloop::Node, Peer>(argc, argv, "vortlib_dirty_peer"); }

// A second machine for the aircraft's two-process test. It starts the library on its own loopback
// address (AircraftLoopbackNode.h), joins the first game another machine offers, then runs its
// passes while it takes commands, one per line, on standard input:
//
//   damage ENTITY_ID KIND STRENGTH RANDOM WEAPON [SHOOTER_ID]
//                                                  a damage message about the entity from this
//                                                  machine's session (or naming the shooter), to
//                                                  the entity's creator
//   track ENTITY_ID KIND VALUE                     a radar track message of the entity about
//                                                  itself (the stores' codes), to its creator
//   quit                                           (or the end of the input) the program ends
//
// It reports "ready SESSION_ID", "joined GAME_ID", "sent", "death DEAD_ID KILLER_ID KIND RATIO"
// for every death message about a sim object it holds, "eject AIRCRAFT_ID EJECTED_ID SLOT
// HAD_SHOOTER" for every eject message it receives, "error TEXT" and "bye" on standard output
// (ids "%08x:%08x", number then creator).
//
//   aircraft_damage_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "AircraftLoopbackNode.h"
#include "VuPeerProgram.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

// The eject messages received are reported before the game processes them.
class ReportedEject : public EjectMsg {
 public:
  using EjectMsg::EjectMsg;
  int Process(bool flush) override {
    char text[160];
    std::snprintf(text, sizeof text, "eject %s %s %u %u", vuloop::IdText(EntityId()).c_str(),
                  vuloop::IdText(ejectedId).c_str(), pilotSlot, hadLastShooter);
    Report(text);
    return EjectMsg::Process(flush);
  }
};

VuMessage* CreateMessage(uint8_t type, VU_ID sender, VU_ID target) {
  if (type == EjectMsg::kType) return new ReportedEject(sender, target);
  return CreateReceivedGameMessage(type, sender, target);
}

class ReportingNode : public aircraftloop::Node {
 public:
  bool Start(uint32_t self, uint32_t peer) { return Node::Start(self, peer, &CreateMessage); }
};

class Peer {
 public:
  explicit Peer(aircraftloop::Node&) {
    SimMessageHooks hooks;
    hooks.deathSimEntity = [](VuEntity*, const DeathMsg& message) {
      char text[160];
      std::snprintf(text, sizeof text, "death %s %s %u %.4f", vuloop::IdText(message.parties.dEntityID).c_str(),
                    vuloop::IdText(message.parties.fEntityID).c_str(), message.damageType, message.deadValue);
      Report(text);
    };
    SetSimMessageHooks(hooks);
  }

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return false;
    if (command == "track") return Track(words);
    if (command != "damage") return Error("unknown command: " + line);
    std::string idText;
    uint32_t kind = 0;
    float strength = 0.0f, random = 0.0f;
    unsigned weapon = 0;
    VU_ID id;
    if (!(words >> idText >> kind >> strength >> random >> weapon) || !vuloop::ParseId(idText, &id)) {
      return Error("damage needs an id and four numbers");
    }
    VU_ID shooter = vuLocalSession;
    std::string shooterText;
    if (words >> shooterText && !vuloop::ParseId(shooterText, &shooter)) return Error("bad shooter " + shooterText);
    VuEntity* owner = vuDatabase->Find(VuSessionId(id.creator));
    if (owner == nullptr || !owner->IsSession()) return Error("no session made " + idText);
    auto* message = new DamageMsg(id, static_cast<VuTargetEntity*>(owner), false);
    message->damageType = kind;
    message->damageStrength = strength;
    message->damageRandomFact = random;
    message->parties.dEntityID = id;
    message->parties.fEntityID = shooter;
    message->parties.fWeaponID = static_cast<uint16_t>(weapon);
    VortanSendMessage(message, true);
    Report("sent");
    return true;
  }

  bool Track(std::istringstream& words) {
    std::string idText;
    unsigned kind = 0, value = 0;
    VU_ID id;
    if (!(words >> idText >> kind >> value) || !vuloop::ParseId(idText, &id)) return Error("track needs an id and two numbers");
    VuEntity* owner = vuDatabase->Find(VuSessionId(id.creator));
    if (owner == nullptr || !owner->IsSession()) return Error("no session made " + idText);
    auto* message = new TrackMsg(static_cast<uint16_t>(kind), id, static_cast<VuTargetEntity*>(owner), false);
    message->trackType = static_cast<uint16_t>(kind);
    message->value = static_cast<uint16_t>(value);
    message->trackedId = id;
    VortanSendMessage(message, true);
    Report("sent");
    return true;
  }

  void AfterPass() {}
  void Release() { SetSimMessageHooks({}); }

 private:
  bool Error(const std::string& text) {
    Report("error " + text);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  return RunPeerProgram<ReportingNode, Peer>(argc, argv, "aircraft_damage_peer");
}

// The receiver's machine of the tanker's two-process test. It starts the library on its own
// loopback address (AircraftLoopbackNode.h), joins the first game another machine offers and
// runs its passes. It speaks the receiver's side of refuelling: on
//
//   send TANKER_ID RECEIVER_ID CODE VALUE
//
// it sends that step to the game by the game's own sender, as the receiver's brain and its
// refuelling step do, and answers "sent" (or "unknown" while this machine's database lacks either
// aircraft); each tanker message that reaches it is reported with its bytes as they came off the
// wire:
//
//   wire HEX
//
// besides "ready SESSION_ID", "joined GAME_ID" and "bye" (ids "%08x:%08x", number then creator).
// "quit" on standard input (or its end) ends it.
//
//   refuel_wire_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <string>

#include "AircraftLoopbackNode.h"
#include "TankerWireCapture.h"
#include "VuPeerProgram.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vu/core/VuDatabase.h"

namespace {

// The test's node with the factory that keeps the tanker messages' bytes.
class RecordingNode : public aircraftloop::Node {
 public:
  bool Start(uint32_t self, uint32_t peer) { return Node::Start(self, peer, tankerwire::CreateMessage); }
};

class Peer {
 public:
  explicit Peer(RecordingNode&) {}
  bool Handle(const std::string& line) {
    if (line == "quit") return false;
    if (line.rfind("send ", 0) == 0) Send(line);
    return true;
  }
  void AfterPass() {
    for (const std::string& hex : tankerwire::TakeArrived()) Report("wire " + hex);
  }
  void Release() {}

 private:
  static void Send(const std::string& line) {
    char tankerText[32], receiverText[32];
    unsigned code = 0;
    float value = 0.0f;
    VU_ID tanker, receiver;
    if (std::sscanf(line.c_str(), "send %31s %31s %u %f", tankerText, receiverText, &code, &value) != 4 ||
        !vuloop::ParseId(tankerText, &tanker) || !vuloop::ParseId(receiverText, &receiver) ||
        LocalGameTarget() == nullptr) {
      Report("error cannot send: " + line);
      return;
    }
    VuEntity* tankerCopy = vuDatabase->Find(tanker);
    VuEntity* receiverCopy = vuDatabase->Find(receiver);
    if (tankerCopy == nullptr || receiverCopy == nullptr) {
      Report("unknown");
      return;
    }
    SendTankerMessage(tankerCopy, receiverCopy, code, value);
    Report("sent");
  }
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<RecordingNode, Peer>(argc, argv, "refuel_wire_peer"); }

// The airbase owner's machine for the ATC requests' two-process test. It starts the library on its
// own loopback address (AircraftLoopbackNode.h), joins the first game another machine offers and
// runs its passes, reporting each ATC request that reaches it:
//
//   atc AIRCRAFT_ID REQUEST STATUS SENDER_ID DESTINATION_ID
//   atcentity ENTITY_ID                     (the airbase the request before was addressed to)
//   awacs ENTITY_ID CONTACT_ID CODE SENDER_ID
//   fac ENTITY_ID FROM_ID CODE VALUE0
//   tanker ENTITY_ID RECEIVER_ID CODE VALUE
//
// besides "ready SESSION_ID", "joined GAME_ID" and "bye" (ids "%08x:%08x", number then creator).
// "quit" on standard input (or its end) ends it.
//
//   atc_request_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <memory>
#include <string>

#include "AircraftLoopbackNode.h"
#include "VuPeerProgram.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// Sees every message delivered here and reports the ATC requests; takes none.
class RequestQueue : public VuMessageQueue {
 public:
  RequestQueue() : VuMessageQueue(16) {}
  int AddMessage(VuMessage* message) override {
    if (message->Type() == AWACSMsg::kType) {
      const auto& request = static_cast<const AWACSMsg&>(*message);
      char text[200];
      std::snprintf(text, sizeof text, "awacs %s %s %u %s", vuloop::IdText(request.EntityId()).c_str(),
                    vuloop::IdText(request.contact).c_str(), request.code, vuloop::IdText(request.Sender()).c_str());
      Report(text);
      return 0;
    }
    if (message->Type() == TankerMsg::kType) {
      const auto& step = static_cast<const TankerMsg&>(*message);
      char text[200];
      std::snprintf(text, sizeof text, "tanker %s %s %u %.1f", vuloop::IdText(step.EntityId()).c_str(),
                    vuloop::IdText(step.receiver).c_str(), step.code, static_cast<double>(step.value));
      Report(text);
      return 0;
    }
    if (message->Type() == FACMsg::kType) {
      const auto& step = static_cast<const FACMsg&>(*message);
      char text[200];
      std::snprintf(text, sizeof text, "fac %s %s %u %.1f", vuloop::IdText(step.EntityId()).c_str(),
                    vuloop::IdText(step.from).c_str(), step.code, static_cast<double>(step.values[0]));
      Report(text);
      return 0;
    }
    if (message->Type() != ATCMsg::kType) return 0;
    const auto& request = static_cast<const ATCMsg&>(*message);
    char text[200];
    std::snprintf(text, sizeof text, "atc %s %u %u %s %s", vuloop::IdText(request.aircraft).c_str(), request.request,
                  request.status, vuloop::IdText(request.Sender()).c_str(),
                  vuloop::IdText(request.Destination()).c_str());
    Report(text);
    Report("atcentity " + vuloop::IdText(request.EntityId()));
    return 0;
  }
};

class Peer {
 public:
  explicit Peer(aircraftloop::Node&) : queue_(std::make_unique<RequestQueue>()) {}
  bool Handle(const std::string& line) { return line != "quit"; }
  void AfterPass() {}
  void Release() { queue_.reset(); }

 private:
  std::unique_ptr<RequestQueue> queue_;
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<aircraftloop::Node, Peer>(argc, argv, "atc_request_peer"); }

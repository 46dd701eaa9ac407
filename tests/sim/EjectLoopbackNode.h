#pragma once
// One machine of the ejected pilot's two-process test: the entity library's loopback node with the
// game's message factory and the sim family's filter, a class table of a fighter and the ejected
// pilot's class (2, 7, 9, 1), and the sim driver's lists. A pilot another machine owns arrives
// through the pilot's own stream creation; its id is noted for the peer's reports. The fighter is
// never sent: each machine makes its copy under the same id (ShareAircraft), as the campaign's
// deaggregation does.
#include <cstdint>
#include <vector>

#include "VuLoopbackNode.h"
#include "sim/aircraft/Aircraft.h"

namespace ejectloop {

inline constexpr uint16_t kFighterType = 100;
inline constexpr uint16_t kPilotType = 101;

class Node {
 public:
  ~Node() { Stop(); }
  bool Start(uint32_t self, uint32_t peer);
  void Stop();
  void Pass() { library_.Pass(); }
  VuGameEntity* HostGame(const char* name) { return library_.HostGame(name); }
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  VuSessionEntity* FindSession(uint32_t address) const { return library_.FindSession(address); }
  // A level fighter flying north at 10000 ft, in the database silently, under the id and owner
  // (the null id: a new one of this machine).
  AircraftClass* ShareAircraft(VU_ID id, VU_ID owner);

 private:
  vuloop::Node library_;
  bool started_ = false;
};

// The ids of the pilots made from other machines' records, in order.
std::vector<VU_ID>& ReceivedPilots();

}  // namespace ejectloop

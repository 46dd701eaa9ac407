#pragma once
// One machine of the bombs' two-process test: the entity library's loopback node with the game's
// message factory and the sim family's filter, a class table of a fighter and a bomb (stores
// class 2, blast radius 100 ft), the persistent objects, and the sim's and campaign's answers to
// the stores' track messages and the persistent-object messages. A bomb another machine owns
// arrives through the bombs' own stream creation; its id is noted for the peer's reports.
#include <cstdint>
#include <vector>

#include "VuLoopbackNode.h"
#include "sim/aircraft/Aircraft.h"

namespace bombloop {

inline constexpr uint16_t kFighterType = 100;
inline constexpr uint16_t kBombType = 101;
inline constexpr int kBombWeapon = 1;  // the bomb's weapon id (weapon record)

class Node {
 public:
  ~Node() { Stop(); }
  bool Start(uint32_t self, uint32_t peer);
  void Stop();
  void Pass() { library_.Pass(); }
  VuGameEntity* HostGame(const char* name) { return library_.HostGame(name); }
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  VuSessionEntity* FindSession(uint32_t address) const { return library_.FindSession(address); }
  // An airborne fighter in the database (silently: no other machine hears of it), owned by the
  // session, with the bomb loadout per hardpoint (counts; hardpoint 1 on a rack).
  AircraftClass* CreateAircraft(VU_ID owner, const std::vector<int>& bombs);

 private:
  vuloop::Node library_;
  bool started_ = false;
};

// The ids of the bombs made from other machines' records, in order.
std::vector<VU_ID>& ReceivedBombs();

}  // namespace bombloop

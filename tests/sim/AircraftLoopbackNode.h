#pragma once
// One machine of the aircraft's two-process test: the entity library's loopback node
// (VuLoopbackNode.h) with the game's message factory and the sim loop's filter of the sim family,
// a class table of a fighter (vehicle class data of 1000 hit points) and a gun, and the sim's
// answers to received damage and death messages. An aircraft another machine owns arrives as a
// sim mover with the slave driver.
#include <cstdint>

#include "VuLoopbackNode.h"
#include "sim/aircraft/Aircraft.h"

namespace aircraftloop {

inline constexpr uint16_t kFighterType = 100;
inline constexpr uint16_t kGunType = 101;
// The radar data record of the fighter's radar (the tests that want one fill it).
inline constexpr int kFighterRadar = 1;
// The gun's 20 points of penetration, against the fighter's 80 %.
inline constexpr float kGunDamage = 16.0f;

// A campaign unit for the aircraft to belong to.
class Unit : public VortanEntity {
 public:
  Unit();
  void Wake() override {}
  void Sleep() override {}
  uint16_t GetCampID() const override { return 9; }
};

class Node {
 public:
  ~Node() { Stop(); }
  // Received game messages are made by the game's factory unless the test brings its own.
  bool Start(uint32_t self, uint32_t peer,
             VuMessage* (*createGameMessage)(uint8_t type, VU_ID sender, VU_ID target) = nullptr);
  void Stop();
  void Pass();
  VuGameEntity* HostGame(const char* name) { return library_.HostGame(name); }
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  VuSessionEntity* FindSession(uint32_t address) const { return library_.FindSession(address); }
  // A brain-flown aircraft of this machine standing on the ground, in the database, belonging to
  // the unit.
  AircraftClass* CreateAircraft(Unit* unit);

 protected:
  // With game sessions: the class table's session class, the game's local session (which names
  // the vehicle its player flies), received sessions built by the game's entity factory, and
  // after each pass the sessions' player entities looked up again, as the campaign thread does.
  bool Start(uint32_t self, uint32_t peer, bool gameSessions);

 private:
  vuloop::Node library_;
  bool started_ = false;
  bool gameSessions_ = false;
};

// A machine whose sessions are the game's (Node::Start with game sessions): the radio's send
// path hears the calls near each session's player.
class PlayerSessionNode : public Node {
 public:
  bool Start(uint32_t self, uint32_t peer) { return Node::Start(self, peer, true); }
};

}  // namespace aircraftloop

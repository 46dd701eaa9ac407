#pragma once
// One machine of the wingman two-process test, set up as the program sets itself up for a network
// game as far as a flight's orders go: the sample installation's class tables, every hook table
// registered by the program's own start-up (RegisterAllHooks: the brain of each aircraft, the
// brains' answers to wingman orders, the campaign's answers about a flight's members, the sim's
// factory of received objects), the game's entity factory and local session, the game's message
// factory and the sim loop's filter, on the entity library's loopback node (VuLoopbackNode.h)
// with channels to each of the other machines. "MPFix2" is on.
//
// The flight of four and its aircraft are made on every machine with the same ids, as each
// machine's deaggregation makes them: the flight owned by the game's host, the lead by one
// session and the wingmen by another; every aircraft gets the brain the program gives it and joins
// the flight's components by its pilot slot. A pass is the sim loop's: the sim clock, the flight
// data of the brains of the aircraft this machine owns, then the library's pass.
//
// The wingman orders and radio calls this machine receives are kept as their bytes (head and body,
// as they came off the wire) for an outside decoder.
#include <cstdint>
#include <string>
#include <vector>

#include "VuLoopbackNode.h"

class AircraftClass;
class DigitalBrain;
class FlightClass;

namespace wingloop {

inline constexpr int kMembers = 4;

struct Received {
  uint8_t type = 0;
  std::vector<uint8_t> bytes;
};

class Node {
 public:
  ~Node() { Stop(); }
  // The sample installation's folder holds the class tables.
  bool Start(uint32_t self, const std::vector<uint32_t>& peers, const std::string& sampleData);
  void Stop();
  void Pass();
  VuGameEntity* HostGame(const char* name) { return library_.HostGame(name); }
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  VuSessionEntity* FindSession(uint32_t address) const { return library_.FindSession(address); }

  // The flight of four: slot 0 owned by the session at `leadAddress`, slots 1 to 3 by the one at
  // `wingAddress`; the flight by the game's host. False when something could not be made.
  bool MakeFlight(uint32_t hostAddress, uint32_t leadAddress, uint32_t wingAddress);
  AircraftClass* Member(int slot) const;
  DigitalBrain* BrainOf(int slot) const;
  // The slot's brain's flight records, "mode weapons atc more waypoint air ground" per slot.
  std::string Records(int slot) const;
  // What arrived since the last call.
  std::vector<Received> TakeReceived();

 private:
  // The session's owner id as the entities it owns carry it.
  VU_ID SessionOwner(uint32_t address) const;

  vuloop::Node library_;
  FlightClass* flight_ = nullptr;
  bool started_ = false;
};

// "HEX" of the bytes, and back.
std::string Hex(const std::vector<uint8_t>& bytes);

}  // namespace wingloop

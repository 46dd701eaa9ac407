#pragma once
// One machine of the squadrons' and flights' two-process tests: the game layer's loopback node
// (GameLoopbackNode.h) knowing the campaign's units, with a class table of one flight type (108:
// 2 6 1 1), one squadron type (109: 2 6 3 1, fuel 500, stores record 0), one battalion type (110:
// 3 6 1 1, two slots of three tanks of vehicle class 111), one team type (112: 1 3 1) and a 64 x 64
// theater.
// Received units and teams are made by the unit and manager factories from their records, as the
// network makes them;
// unit messages, flight plans and deaggregation messages are applied by the campaign's answers to them.
#include <cstdint>

#include "GameLoopbackNode.h"

inline constexpr uint16_t kMachineFlight = 108;
inline constexpr uint16_t kMachineSquadron = 109;
inline constexpr uint16_t kMachineBattalion = 110;
inline constexpr uint16_t kMachineTeam = 112;
// A package (2 6 2) and the teams' air tasking manager (2 3 1).
inline constexpr uint16_t kMachinePackage = 113;
inline constexpr uint16_t kMachineAirManager = 114;

class SquadronMachine {
 public:
  bool Start(uint32_t self, uint32_t peer);
  void Stop();
  void Pass() { node_.Pass(); }
  VuGameEntity* FindRemoteGame() const { return node_.FindRemoteGame(); }
  vuloop::Node& Library() { return node_.Library(); }

 private:
  gameloop::Node node_;
};

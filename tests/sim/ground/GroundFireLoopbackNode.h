#pragma once
// One machine of the ground gunnery's two-process test: the entity library's loopback node with the
// game's message factory and the sim family's filter, a class table of a fighter and two guns (a
// tracer gun, weapon 1, and a flak gun, weapon 2, both on the fighter's class data), and the sim's
// answers to received messages. Another machine's fighter arrives as a sim mover with the slave
// driver that answers as an airplane and a vehicle, as the program's copies of aircraft do.
#include <cstdint>

#include "VuLoopbackNode.h"
#include "sim/core/objects/SimVehicle.h"

namespace groundloop {

inline constexpr uint16_t kFighterType = 100;
inline constexpr int kTracerGun = 1, kFlakGun = 2;

// This machine's aircraft: a vehicle in the air that flies nowhere.
class Plane : public SimVehicleClass {
 public:
  explicit Plane(uint16_t type) : SimVehicleClass(type) {}
  bool IsAirplane() const override { return true; }
};

class Node {
 public:
  ~Node() { Stop(); }
  bool Start(uint32_t self, uint32_t peer);
  void Stop();
  void Pass() { library_.Pass(); }
  VuGameEntity* HostGame(const char* name) { return library_.HostGame(name); }
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  VuSessionEntity* FindSession(uint32_t address) const { return library_.FindSession(address); }
  // An aircraft of this machine at the point, in the database.
  Plane* CreatePlane(double x, double y, double z);

 private:
  vuloop::Node library_;
  bool started_ = false;
};

}  // namespace groundloop

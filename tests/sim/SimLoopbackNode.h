#pragma once
// One machine of the sim mover's two-process test: the entity library's loopback node
// (VuLoopbackNode.h) with a class table of one mover type, the sim driver's lists, and a factory
// that makes a received mover a SimMoverClass with the sim's slave driver. A mover made here is a
// LineMover, which its master driver steps along a straight line.
#include <cstdint>

#include "VuLoopbackNode.h"
#include "sim/core/objects/SimMover.h"

namespace simloop {

// An air vehicle of type 1 (29 DOFs, 8 switches, 6 vertex DOFs).
inline constexpr uint16_t kSimMoverType = 100;

class LineMover : public SimMoverClass {
 public:
  explicit LineMover(uint16_t type) : SimMoverClass(type) {}
  // Starts a line at the time from the position the mover has then.
  void StartLine(VU_TIME time, float dx, float dy, float dz);
  bool Exec() override;

 private:
  double x0_ = 0.0, y0_ = 0.0, z0_ = 0.0;
  float dx_ = 0.0f, dy_ = 0.0f, dz_ = 0.0f;
  VU_TIME start_ = 0;
};

class Node {
 public:
  ~Node() { Stop(); }
  bool Start(uint32_t self, uint32_t peer);
  void Stop();
  // The library's pass: the clocks, every driver, the exchange.
  void Pass() { library_.Pass(); }
  VuGameEntity* HostGame(const char* name) { return library_.HostGame(name); }
  VuGameEntity* FindRemoteGame() const { return library_.FindRemoteGame(); }
  VuSessionEntity* FindSession(uint32_t address) const { return library_.FindSession(address); }
  // A mover of this machine at the point, going at the velocity, in the database.
  LineMover* CreateMover(double x, double y, double z, float dx, float dy, float dz);

 private:
  vuloop::Node library_;
  bool started_ = false;
};

}  // namespace simloop

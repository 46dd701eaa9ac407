#pragma once
// The drivers of movers, on top of the entity library's (vu/core/VuMaster.h, vu/core/VuSlave.h).
//
// - SimMoverDriver, on the machine that owns the mover: its model step is the mover's Exec, and
//   the cycle's time stamps the entity's state; the library's master then dead-reckons what the
//   other machines see and queues a position update when they have drifted.
// - SimMoverSlaveDriver, on the other machines: the library's delay slave moves the copy between
//   the owner's position updates; then the mover's airspeeds follow the driver's velocity and its
//   Exec runs for the local effects. An update that arrives while the copy sleeps is taken as it
//   is (there is nothing to smooth): position, velocity, orientation, airspeeds and the driver's
//   reset.
#include "vu/drivers/VuMaster.h"
#include "vu/drivers/VuSlave.h"

class SimMoverClass;

class SimMoverDriver : public VuMaster {
 public:
  explicit SimMoverDriver(SimMoverClass* mover);
  // The dead-reckoned copy starts again from the mover's state at the time.
  void Reset(VU_TIME time) override { VuDeadReckon::Reset(time); }
  bool ExecModel(VU_TIME time) override;

 private:
  SimMoverClass* mover_;
};

class SimMoverSlaveDriver : public VuDelaySlave {
 public:
  explicit SimMoverSlaveDriver(SimMoverClass* mover);
  void Exec(VU_TIME time) override;
  int HandlePositionUpdate(VuPositionUpdateEvent* event) override;
  int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) override;

 private:
  template <class Event>
  int TakeWhileAsleep(const Event& event);
  void UpdateAirspeeds(float vx, float vy, float vz);

  SimMoverClass* mover_;
};

/*
 * Steps a mover once per cycle, through an owner's driver or a remote copy's driver. The owner's
 * model step runs the mover's Exec and then stamps the state. The copy's step lets the library
 * move it first, then derives airspeeds, then runs Exec. Updates for an awake copy go to the
 * library's smoothing, those for a sleeping one straight into the mover.
 */
#include "sim/core/objects/SimMoverDrivers.h"

#include <cmath>

#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimMover.h"
#include "vu/core/VuEvents.h"

SimMoverDriver::SimMoverDriver(SimMoverClass* mover) : VuMaster(mover), mover_(mover) {}

bool SimMoverDriver::ExecModel(VU_TIME time) {
  mover_->Exec();
  // The state the model computed is that of the cycle's time: position updates carry it.
  mover_->SetUpdateTime(time);
  return true;
}

SimMoverSlaveDriver::SimMoverSlaveDriver(SimMoverClass* mover) : VuDelaySlave(mover), mover_(mover) {}

void SimMoverSlaveDriver::UpdateAirspeeds(float vx, float vy, float vz) {
  const float vt = std::sqrt(vx * vx + vy * vy + vz * vz);
  mover_->SetVt(vt);
  // Z grows downward, so altitude is its negation: a ZPos of -5000.4 gives 5000.
  const auto altitude = static_cast<int32_t>(RoundNearest(-mover_->ZPos()));
  mover_->SetKias(TrueToCalibratedAirspeed(vt * kKnotsPerFootPerSecond, altitude));
}

void SimMoverSlaveDriver::Exec(VU_TIME time) {
  VuDelaySlave::Exec(time);
  UpdateAirspeeds(DrXDelta(), DrYDelta(), DrZDelta());
  mover_->Exec();
}

// Returns 1 for a stale update too, which is dropped unused. A LastRemoteTime of 0 lets the first
// update through. The signed difference keeps the age test right when the clock wraps.
template <class Event>
int SimMoverSlaveDriver::TakeWhileAsleep(const Event& event) {
  // An update older than the one applied last would move the copy back.
  if (LastRemoteTime() != 0 && static_cast<int32_t>(event.EventTime() - LastRemoteTime()) < 0) return 1;
  mover_->SetPosition(event.X(), event.Y(), event.Z());
  mover_->SetDelta(event.Dx(), event.Dy(), event.Dz());
  mover_->SetYPR(event.Yaw(), event.Pitch(), event.Roll());
  UpdateAirspeeds(event.Dx(), event.Dy(), event.Dz());
  // The mover and the driver restart at local game time, while the sender's time is kept only to
  // judge the age of later updates.
  mover_->SetUpdateTime(vuxGameTime);
  Reset(vuxGameTime);
  lastRemoteTime_ = event.EventTime();
  return 1;
}

int SimMoverSlaveDriver::HandlePositionUpdate(VuPositionUpdateEvent* event) {
  if (event == nullptr) return 0;
  return mover_->IsAwake() ? VuDelaySlave::HandlePositionUpdate(event) : TakeWhileAsleep(*event);
}

int SimMoverSlaveDriver::HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) {
  if (event == nullptr) return 0;
  return mover_->IsAwake() ? VuDelaySlave::HandleDoublePositionUpdate(event) : TakeWhileAsleep(*event);
}

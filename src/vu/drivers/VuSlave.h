#pragma once
// The drivers of remote entities.
//
// - VuSlave: keeps the position its owner reported (the true state, advanced here) beside the
//   dead-reckoned one; smoothing steers the dead-reckoned copy towards the true one.
// - VuDelaySlave: applies the owner's position updates. A slow mover (at most 80 ft/s) is taken
//   accurately, with the acceleration between two updates and the latency of the last one; a
//   fast one is smoothed: a client extrapolates the update by its age and steers towards it, the
//   host steers its true state over the smoothing time (a small warp, under 30000 ft) or jumps
//   (a large one). Angles are closed within 250 ms. On the host it relays: when the relayed copy
//   has drifted it queues the entity for the other clients. Times older than the last update
//   are ignored; extrapolation by age is held to 4 s either way.
#include "vu/base/VU_ID.h"
#include "vu/drivers/VuDeadReckon.h"

template <class XY>
class VuPositionUpdate;

class VuSlave : public VuDeadReckon {
 public:
  // The true position is the entity's, rounded to 32-bit floats.
  explicit VuSlave(VuEntity* entity);

  int Type() override { return VU_SLAVE_DRIVER; }
  void Reset(VU_TIME time) override;
  void Exec(VU_TIME) override {}
  void AutoExec(VU_TIME time) override { Exec(time); }
  float UpdatePriority(const VuCameraSpots& cameras) override;
  void RecordSentState() override;
  double TrueX() override { return true_.x; }
  double TrueY() override { return true_.y; }
  double TrueZ() override { return true_.z; }
  void DebugString(char* buffer, size_t size) override;
  // The position base: the point the true state continues from (z above 0 becomes 0).
  void SetTruePosition(double x, double y, double z) override;

  // Steers the dead-reckoned velocity so that it meets the true state within `period` ms (on a
  // client); period 0 takes the true velocity. True when it smoothed.
  virtual bool DoSmoothing(VU_TIME period, VU_TIME time);

  bool Accurate() const { return accurate_; }
  float TrueXDelta() const { return trueDelta_.x; }
  float TrueYDelta() const { return trueDelta_.y; }
  float TrueZDelta() const { return trueDelta_.z; }
  float TrueYaw() const { return trueAngles_.yaw; }
  float TruePitch() const { return trueAngles_.pitch; }
  float TrueRoll() const { return trueAngles_.roll; }
  VU_TIME LastSmoothTime() const { return lastSmoothTime_; }
  VU_TIME LastRemoteTime() const { return lastRemoteTime_; }
  VU_TIME UpdateFrequencyTime() const { return updateFrequencyTime_; }

 protected:
  void TakeTrueStateFromEntity();

  VuVec3d true_;       // truex, truey, truez
  VuVec3f trueDelta_;  // truexdelta, trueydelta, truezdelta
  VuAngles trueAngles_;
  VU_TIME lastSmoothTime_ = 0;
  VU_TIME lastRemoteTime_ = 0;
  bool accurate_ = false;
  VU_TIME updateFrequencyTime_ = 100;
  VU_TIME lastReceiptTick_ = 0;
};

class VuDelaySlave : public VuSlave {
 public:
  explicit VuDelaySlave(VuEntity* entity);

  int Type() override { return VU_DELAY_SLAVE_DRIVER; }
  void Reset(VU_TIME time) override;
  void Exec(VU_TIME timestamp) override;
  int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) override;
  int HandlePositionUpdate(VuPositionUpdateEvent* event) override;

  // On the host: whether the relayed copy has drifted enough to send it on.
  bool SlaveShouldSendPositionUpdate();

  float XAcceleration() const { return accel_.x; }
  float YAcceleration() const { return accel_.y; }
  float ZAcceleration() const { return accel_.z; }

 private:
  // What a position update carries (z as the 32-bit float it travelled in, widened).
  struct Update {
    VuVec3d position;
    VuVec3f velocity;
    VuAngles orientation;
    VU_TIME time;
    VU_ID sender;
  };
  template <class XY>
  static Update UpdateOf(const VuPositionUpdate<XY>& event);
  int Apply(const Update& update);
  void ApplySlow(const Update& update, VU_TIME remoteInterval);
  // Slow movers: the dead-reckoned angles turn towards the update's, or snap to them.
  void CloseTurns(VuAngles target);
  void ApplyFast(const Update& update, VU_TIME remoteInterval);
  // The three ways a fast update moves the true state: a client extrapolates it by its age, the
  // host steers towards it over the smoothing time, or jumps there when it is far.
  void ApplyOnClient(const Update& update, VuVec3d extrapolated);
  void ApplySmallWarp(const Update& update, VuVec3d extrapolated);
  void ApplyLargeWarp(const Update& update, VuVec3d extrapolated);
  // The true orientation from the update; on the first update the dead-reckoned one too.
  void TakeTrueAngles(const Update& update);
  void ExecSmoothing(VU_TIME timestamp, float dt);
  void ExecAccurate(float dt, float rawDt);
  void RelayIfNeeded();

  VuVec3f accel_;  // ddrxdelta_, ddrydelta_, ddrzdelta_
};

// The age offset of received position updates, ms (the chat command ".tf" sets it).
extern float& vuDelaySlaveTimeOffset;

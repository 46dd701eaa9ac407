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
#include "vu/VU_ID.h"
#include "vu/VuDeadReckon.h"

class VuSlave : public VuDeadReckon {
 public:
  // The true position is the entity's, rounded to 32-bit floats.
  explicit VuSlave(VuEntity* entity);

  int Type() override { return VU_SLAVE_DRIVER; }
  void Reset(VU_TIME time) override;
  void Exec(VU_TIME) override {}
  void AutoExec(VU_TIME time) override { Exec(time); }
  float UpdatePriority() override;
  int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent*) override { return 0; }
  int HandlePositionUpdate(VuPositionUpdateEvent*) override { return 0; }
  int HandleFullUpdate(VuFullUpdateEvent*) override { return 0; }
  int HandleOtherEvent() override { return 0; }
  void SetQueued(bool queued) override { queued_ = queued; }
  void RecordSentState() override;
  int SendPositionUpdate(VuTargetEntity* target) override;
  int SendDoublePositionUpdate(VuTargetEntity* target) override;
  void NoteEntityServed(VU_TIME time) override { lastServedTime_ = time; }
  void NoteUpdateSent(VU_TIME time) override { lastUpdateSentTime_ = time; }
  void SetScale(float scale) override { scale_ = scale; }
  float Scale() override { return scale_; }
  double TrueX() override { return truex_; }
  double TrueY() override { return truey_; }
  double TrueZ() override { return truez_; }
  void DebugString(char* buffer, size_t size) override;
  // The position base: the point the true state continues from (z above 0 becomes 0).
  void SetTruePosition(double x, double y, double z) override;

  // Steers the dead-reckoned velocity so that it meets the true state within `period` ms (on a
  // client); period 0 takes the true velocity. True when it smoothed.
  virtual bool DoSmoothing(VU_TIME period, VU_TIME time);

  bool Queued() const { return queued_; }
  bool Accurate() const { return accurate_; }
  float TrueXDelta() const { return truexdelta_; }
  float TrueYDelta() const { return trueydelta_; }
  float TrueZDelta() const { return truezdelta_; }
  float TrueYaw() const { return trueyaw_; }
  float TruePitch() const { return truepitch_; }
  float TrueRoll() const { return trueroll_; }
  VU_TIME LastSmoothTime() const { return lastSmoothTime_; }
  VU_TIME LastRemoteTime() const { return lastRemoteTime_; }
  VU_TIME UpdateFrequencyTime() const { return updateFrequencyTime_; }

 protected:
  void TakeTrueStateFromEntity();

  VU_TIME lastServedTime_ = 0;
  bool queued_ = false;
  VU_TIME lastUpdateSentTime_ = 0;
  float scale_ = 1.0f;
  double truex_ = 0.0, truey_ = 0.0, truez_ = 0.0;
  float truexdelta_ = 0.0f, trueydelta_ = 0.0f, truezdelta_ = 0.0f;
  float trueyaw_ = 0.0f, truepitch_ = 0.0f, trueroll_ = 0.0f;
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

  float XAcceleration() const { return ddrxdelta_; }
  float YAcceleration() const { return ddrydelta_; }
  float ZAcceleration() const { return ddrzdelta_; }

 private:
  // What a position update carries, in the precision of its kind.
  struct Update {
    double x, y;
    float z, dx, dy, dz, yaw, pitch, roll;
    VU_TIME time;
    VU_ID sender;
  };
  int Apply(const Update& update);
  void ApplySlow(const Update& update, VU_TIME remoteInterval);
  void ApplyFast(const Update& update, VU_TIME remoteInterval);
  void StepAngles(float dt);
  void ExecSmoothing(VU_TIME timestamp, float dt);
  void ExecAccurate(float dt, float rawDt);
  void RelayIfNeeded();

  float ddrxdelta_ = 0.0f, ddrydelta_ = 0.0f, ddrzdelta_ = 0.0f;
};

// The age offset of received position updates, ms (the chat command ".tf" sets it).
extern float& vuDelaySlaveTimeOffset;

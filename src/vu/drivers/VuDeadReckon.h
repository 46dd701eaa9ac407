#pragma once
// VuDeadReckon: a driver that keeps a dead-reckoned copy of its entity's state (position in
// double precision, velocity, orientation and angular rates, and the game time it is valid for)
// and advances it with constant velocity and rates (ExecDR). The base of the master and the
// slaves; what the others dead-reckon from is this copy.
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuDriver.h"

class VuDeadReckon : public VuDriver {
 public:
  // Copies the entity's position exactly, its velocity, orientation and rates; valid from
  // vuxGameTime.
  explicit VuDeadReckon(VuEntity* entity);

  // Velocity, orientation and rates from the entity, position rounded to 32-bit floats.
  void Reset(VU_TIME time) override;
  void Exec(VU_TIME time) override { ExecDR(time); }
  // ExecDR, then the entity takes the dead-reckoned position and orientation (not the velocity).
  void AutoExec(VU_TIME time) override;
  float UpdatePriority(const VuCameraSpots&) override { return 0.0f; }
  void AddToLastUpdateTime(VU_TIME ms) override { lastUpdateTime_ += ms; }
  void SubtractFromLastUpdateTime(VU_TIME ms) override { lastUpdateTime_ -= ms; }
  void SetLastUpdateTime(VU_TIME ms) override { lastUpdateTime_ = ms; }
  float DrX() override { return static_cast<float>(dr_.x); }
  float DrY() override { return static_cast<float>(dr_.y); }
  float DrYawRate() override { return drRates_.yaw; }
  float DrPitchRate() override { return drRates_.pitch; }
  float DrRollRate() override { return drRates_.roll; }
  float DrYaw() override { return drAngles_.yaw; }
  float DrPitch() override { return drAngles_.pitch; }
  float DrRoll() override { return drAngles_.roll; }
  void DebugString(char* buffer, size_t size) override;
  // Position updates that arrive are the slaves' to apply; the master and a plain copy leave
  // them to the entity.
  int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent*) override { return 0; }
  int HandlePositionUpdate(VuPositionUpdateEvent*) override { return 0; }
  int HandleFullUpdate(VuFullUpdateEvent*) override { return 0; }
  int HandleOtherEvent() override { return 0; }
  // The update bookkeeping of the main thread's position updates (VuMainThread): the queued
  // mark, the entity's last service and the last update sent, and the camera distance scale.
  void SetQueued(bool queued) override { queued_ = queued; }
  // Posts a position update of the entity to the target; 1 when the post reported it sent, else -1.
  int SendPositionUpdate(VuTargetEntity* target) override;
  int SendDoublePositionUpdate(VuTargetEntity* target) override;
  void NoteEntityServed(VU_TIME time) override { lastServedTime_ = time; }
  void NoteUpdateSent(VU_TIME time) override { lastUpdateSentTime_ = time; }
  void SetScale(float scale) override { scale_ = scale; }
  float Scale() override { return scale_; }

  // The dead-reckoning step to `time`: position by velocity (in double precision; z above 0
  // becomes 0), angles by rates (wrapped). The step is the signed time difference, never below
  // 0.
  virtual void ExecDR(VU_TIME time);

  double DrZ() const { return dr_.z; }
  double DrXExact() const { return dr_.x; }
  double DrYExact() const { return dr_.y; }
  float DrXDelta() const { return drDelta_.x; }
  float DrYDelta() const { return drDelta_.y; }
  float DrZDelta() const { return drDelta_.z; }
  VU_TIME LastUpdateTime() const { return lastUpdateTime_; }
  bool Queued() const { return queued_; }
  VU_TIME LastServedTime() const { return lastServedTime_; }
  VU_TIME LastUpdateSentTime() const { return lastUpdateSentTime_; }

 protected:
  void SnapDeltas() { drDelta_ = VuSnapDeltas(drDelta_); }
  // The entity takes the dead-reckoned position and orientation and the time.
  void PutIntoEntity(VU_TIME time);

  VuVec3d dr_;        // drx, dry, drz
  VuVec3f drDelta_;   // drxdelta, drydelta, drzdelta
  VuAngles drAngles_;
  VuAngles drRates_;
  VU_TIME lastUpdateTime_ = 0;
  VU_TIME lastServedTime_ = 0;
  VU_TIME lastUpdateSentTime_ = 0;
  float scale_ = 1.0f;
  bool queued_ = false;
};

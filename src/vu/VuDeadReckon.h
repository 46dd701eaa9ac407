#pragma once
// VuDeadReckon: a driver that keeps a dead-reckoned copy of its entity's state (position in
// double precision, velocity, orientation and angular rates, and the game time it is valid for)
// and advances it with constant velocity and rates (ExecDR). The base of the master and the
// slaves; what the others dead-reckon from is this copy.
#include "vu/VuDriver.h"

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
  float UpdatePriority() override { return 0.0f; }
  void AddToLastUpdateTime(VU_TIME ms) override { lastUpdateTime_ += ms; }
  void SubtractFromLastUpdateTime(VU_TIME ms) override { lastUpdateTime_ -= ms; }
  void SetLastUpdateTime(VU_TIME ms) override { lastUpdateTime_ = ms; }
  float DrX() override { return static_cast<float>(drx_); }
  float DrY() override { return static_cast<float>(dry_); }
  float DrYawRate() override { return dryawrate_; }
  float DrPitchRate() override { return drpitchrate_; }
  float DrRollRate() override { return drrollrate_; }
  float DrYaw() override { return dryaw_; }
  float DrPitch() override { return drpitch_; }
  float DrRoll() override { return drroll_; }
  void DebugString(char* buffer, size_t size) override;

  // The dead-reckoning step to `time`: position by velocity (in double precision; z above 0
  // becomes 0), angles by rates (wrapped). The step is the signed time difference held to
  // 0..2 s.
  virtual void ExecDR(VU_TIME time);

  double DrZ() const { return drz_; }
  double DrXExact() const { return drx_; }
  double DrYExact() const { return dry_; }
  float DrXDelta() const { return drxdelta_; }
  float DrYDelta() const { return drydelta_; }
  float DrZDelta() const { return drzdelta_; }
  VU_TIME LastUpdateTime() const { return lastUpdateTime_; }

 protected:
  void SnapDeltas();
  void TakeDeltasFromEntity();
  void TakeOrientationFromEntity();
  void TakeRatesFromEntity();
  // The entity takes the dead-reckoned position and orientation and the time.
  void PutIntoEntity(VU_TIME time);

  double drx_ = 0.0, dry_ = 0.0, drz_ = 0.0;
  float drxdelta_ = 0.0f, drydelta_ = 0.0f, drzdelta_ = 0.0f;
  float dryaw_ = 0.0f, drpitch_ = 0.0f, drroll_ = 0.0f;
  float dryawrate_ = 0.0f, drpitchrate_ = 0.0f, drrollrate_ = 0.0f;
  VU_TIME lastUpdateTime_ = 0;
};

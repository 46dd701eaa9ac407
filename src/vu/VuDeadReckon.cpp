/*
 * Carries a second copy of an entity's motion forward in time and writes it back on request.
 * Construction and Reset load the copy from the entity, ExecDR moves it by its stored velocity and
 * rates, and PutIntoEntity hands position and angles back. Steps are measured from
 * lastUpdateTime_, so construction, Reset and ExecDR set that time as well.
 */
#include "vu/VuDeadReckon.h"

#include <cstdio>

#include "vu/VuDeadReckoning.h"
#include "vu/VuEntity.h"

VuDeadReckon::VuDeadReckon(VuEntity* entity) : VuDriver(entity) {
  drx_ = entity->XPos();
  dry_ = entity->YPos();
  drz_ = entity->ZPos();
  TakeDeltasFromEntity();
  TakeOrientationFromEntity();
  TakeRatesFromEntity();
  lastUpdateTime_ = vuxGameTime;
}

void VuDeadReckon::TakeDeltasFromEntity() {
  drxdelta_ = entity_->XDelta();
  drydelta_ = entity_->YDelta();
  drzdelta_ = entity_->ZDelta();
}

void VuDeadReckon::TakeOrientationFromEntity() {
  dryaw_ = entity_->Yaw();
  drpitch_ = entity_->Pitch();
  drroll_ = entity_->Roll();
}

void VuDeadReckon::TakeRatesFromEntity() {
  dryawrate_ = entity_->YawDelta();
  drpitchrate_ = entity_->PitchDelta();
  drrollrate_ = entity_->RollDelta();
}

void VuDeadReckon::SnapDeltas() {
  drxdelta_ = VuSnapDelta(drxdelta_);
  drydelta_ = VuSnapDelta(drydelta_);
  drzdelta_ = VuSnapDelta(drzdelta_);
}

void VuDeadReckon::Reset(VU_TIME time) {
  TakeDeltasFromEntity();
  // The narrowing drops digits that the constructor keeps: 1000000.03 becomes 1000000.0 here,
  // since floats of that size lie 0.0625 apart.
  drx_ = static_cast<float>(entity_->XPos());
  dry_ = static_cast<float>(entity_->YPos());
  drz_ = static_cast<float>(entity_->ZPos());
  TakeOrientationFromEntity();
  TakeRatesFromEntity();
  lastUpdateTime_ = time;
}

void VuDeadReckon::ExecDR(VU_TIME time) {
  const float dt = VuStepSeconds(time, lastUpdateTime_);
  // At 100 ft/s a 50 ms step adds 5 ft; the stored velocity stays as it was.
  drx_ += static_cast<double>(drxdelta_) * dt;
  dry_ += static_cast<double>(drydelta_) * dt;
  drz_ += static_cast<double>(drzdelta_) * dt;
  if (drz_ > 0.0) drz_ = 0.0;
  dryaw_ = VuWrapAngle(dryaw_ + dryawrate_ * dt);
  drpitch_ = VuWrapAngle(drpitch_ + drpitchrate_ * dt);
  drroll_ = VuWrapAngle(drroll_ + drrollrate_ * dt);
  lastUpdateTime_ = time;
}

void VuDeadReckon::PutIntoEntity(VU_TIME time) {
  entity_->SetPosition(drx_, dry_, drz_);
  entity_->SetYPR(dryaw_, drpitch_, drroll_);
  entity_->SetUpdateTime(time);
}

void VuDeadReckon::AutoExec(VU_TIME time) {
  ExecDR(time);
  PutIntoEntity(time);
}

void VuDeadReckon::DebugString(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  // Text that does not fit is cut, and the buffer still ends with a null.
  std::snprintf(buffer, size, "id 0x%x, dr(%.0f, %.0f, %.0f), drd(%.2f, %.2f, %.2f)\n", entity_->Id().num, drx_, dry_,
                drz_, drxdelta_, drydelta_, drzdelta_);
}

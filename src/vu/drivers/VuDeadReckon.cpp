/*
 * Advances a copy of an entity's motion state from its last update time to a given time, and posts
 * position updates on request. ExecDR moves only the copy; AutoExec then writes position and
 * orientation back to the entity. Reset takes the state from the entity again. Each step is
 * measured from lastUpdateTime_, so the times passed in must come from the same clock.
 */
#include "vu/drivers/VuDeadReckon.h"

#include <cstdio>

#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"

namespace {

int PostPositionUpdate(VuEntity* entity, VuTargetEntity* target, bool doublePrecision) {
  VuMessage* update = doublePrecision ? static_cast<VuMessage*>(new VuDoublePositionUpdateEvent(entity, target))
                                      : static_cast<VuMessage*>(new VuPositionUpdateEvent(entity, target));
  // A post result of 0 counts as not sent and gives -1, like a negative one.
  return PostVuMessage(update) > 0 ? 1 : -1;
}

}  // namespace

VuDeadReckon::VuDeadReckon(VuEntity* entity)
    : VuDriver(entity),
      dr_(VuPositionOf(entity)),
      drDelta_(VuVelocityOf(entity)),
      drAngles_(VuOrientationOf(entity)),
      drRates_(VuRatesOf(entity)),
      lastUpdateTime_(vuxGameTime) {}

void VuDeadReckon::Reset(VU_TIME time) {
  drDelta_ = VuVelocityOf(entity_);
  dr_ = VuRounded(VuPositionOf(entity_));
  drAngles_ = VuOrientationOf(entity_);
  drRates_ = VuRatesOf(entity_);
  lastUpdateTime_ = time;
}

int VuDeadReckon::SendPositionUpdate(VuTargetEntity* target) { return PostPositionUpdate(entity_, target, false); }

int VuDeadReckon::SendDoublePositionUpdate(VuTargetEntity* target) { return PostPositionUpdate(entity_, target, true); }

void VuDeadReckon::ExecDR(VU_TIME time) {
  const float dt = VuStepSeconds(time, lastUpdateTime_);
  dr_ += VuWiden(drDelta_) * static_cast<double>(dt);
  // From z = -1 with a z velocity of 4 and a dt of 0.5 the sum is 1, and 0 is stored.
  if (dr_.z > 0.0) dr_.z = 0.0;
  drAngles_ = VuStepAngles(drAngles_, drRates_, dt);
  lastUpdateTime_ = time;
}

void VuDeadReckon::PutIntoEntity(VU_TIME time) {
  VuSetPosition(entity_, dr_);
  VuSetOrientation(entity_, drAngles_);
  entity_->SetUpdateTime(time);
}

void VuDeadReckon::AutoExec(VU_TIME time) {
  ExecDR(time);
  PutIntoEntity(time);
}

void VuDeadReckon::DebugString(char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "id 0x%x, dr(%.0f, %.0f, %.0f), drd(%.2f, %.2f, %.2f)\n", entity_->Id().Key(), dr_.x,
                dr_.y, dr_.z, drDelta_.x, drDelta_.y, drDelta_.z);
}

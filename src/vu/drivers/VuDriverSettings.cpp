/*
 * Builds the two update queues, keeps them registered for as long as the settings live, and judges
 * drift against the tolerances. The drivers ask Exceeded whether an entity needs an update and
 * append it to the rough queue. A hook lets the driver code drop an entity from both queues
 * through ForgetEntity.
 */
#include "vu/drivers/VuDriverSettings.h"

#include <cmath>
#include <mutex>

#include "vu/core/VuDriver.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuLinkedList.h"

VuDriverSettings::VuDriverSettings(float xTolerance, float yTolerance, float zTolerance, float yawTolerance,
                                   float pitchTolerance, float rollTolerance, float further1, float further2,
                                   VU_TIME smoothTime, VuFilter* filter)
    : xtol_(xTolerance),
      ytol_(yTolerance),
      ztol_(zTolerance),
      yawtol_(yawTolerance),
      pitchtol_(pitchTolerance),
      rolltol_(rollTolerance),
      further1_(further1),
      further2_(further2),
      smoothTime_(smoothTime) {
  // The hook is installed once however many records are built; it captures nothing and works on
  // the settings passed to it.
  static std::once_flag once;
  std::call_once(once, [] {
    VuSetDriverForgetHook([](VuDriverSettings* settings, VuEntity* entity) { settings->ForgetEntity(entity); });
  });
  VuIdOrderFilter appendOnly;
  VuFilter* used = filter != nullptr ? filter : &appendOnly;
  updateQueue_ = std::make_unique<VuFifoQueue>("updateQueue", used);
  roughUpdateQueue_ = std::make_unique<VuFifoQueue>("roughUpdQ", used);
  updateQueue_->Register();
  roughUpdateQueue_->Register();
}

// The queues are unregistered while they still exist, as the members are destroyed after this
// body.
VuDriverSettings::~VuDriverSettings() {
  updateQueue_->Unregister();
  roughUpdateQueue_->Unregister();
}

void VuDriverSettings::ForgetEntity(VuEntity* entity) {
  if (entity == nullptr) return;
  updateQueue_->Remove(entity);
  roughUpdateQueue_->Remove(entity);
}

bool VuDriverSettings::Exceeded(float scale, VuVec3f positionDrift, VuAngles angleDrift) const {
  // A tolerance of 10 with multiplier 2 and scale 1.5 is reached at 30.
  const float position = positionToleranceMultiplier_ * scale;
  const float angle = angleToleranceMultiplier_ * scale;
  return std::fabs(positionDrift.x) >= xtol_ * position || std::fabs(positionDrift.y) >= ytol_ * position ||
         std::fabs(positionDrift.z) >= ztol_ * position || std::fabs(angleDrift.yaw) >= yawtol_ * angle ||
         std::fabs(angleDrift.roll) >= rolltol_ * angle || std::fabs(angleDrift.pitch) >= pitchtol_ * angle;
}

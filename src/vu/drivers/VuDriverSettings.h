#pragma once
// VuDriverSettings: the drivers' one settings record (vuxDriverSettings), built when the library
// starts: the tolerances a master's dead-reckoned copy may drift before the others need a
// position update, the multipliers the main-thread update moves with the traffic
// (AdjustTolerance), the smoothing time of the delay slaves, and the two update queues.
// "roughUpdQ" holds the entities waiting for a position update (a master or relaying slave
// appends its entity; the main-thread update drains it); "updateQueue" is kept for the game and
// nothing in the library appends to it. Both are registered, so an entity leaves them when it
// leaves the database; entities enter them only by appending (LooseInsert), never by being
// inserted into the database.
#include <memory>

#include "vu/base/VuTime.h"
#include "vu/core/VuDeadReckoning.h"

class VuEntity;
class VuFifoQueue;
class VuFilter;

class VuDriverSettings {
 public:
  // Without a filter the queues take any entity appended to them.
  VuDriverSettings(float xTolerance, float yTolerance, float zTolerance, float yawTolerance, float pitchTolerance,
                   float rollTolerance, float further1, float further2, VU_TIME smoothTime, VuFilter* filter = nullptr);
  // Unregisters and deletes both queues.
  ~VuDriverSettings();
  VuDriverSettings(const VuDriverSettings&) = delete;
  VuDriverSettings& operator=(const VuDriverSettings&) = delete;

  VuFifoQueue* UpdateQueue() const { return updateQueue_.get(); }
  VuFifoQueue* RoughUpdateQueue() const { return roughUpdateQueue_.get(); }
  // Removes the entity from both queues.
  void ForgetEntity(VuEntity* entity);
  // Whether a drift of the position (feet, per axis) or of the orientation reaches its tolerance,
  // each scaled by its multiplier and by the driver's scale.
  bool Exceeded(float scale, VuVec3f positionDrift, VuAngles angleDrift) const;

  float xtol_, ytol_, ztol_;
  float yawtol_, pitchtol_, rolltol_;
  float further1_, further2_;  // not read by the drivers
  float positionToleranceMultiplier_ = 1.0f;
  float angleToleranceMultiplier_ = 1.0f;
  VU_TIME smoothTime_;

 private:
  std::unique_ptr<VuFifoQueue> updateQueue_;
  std::unique_ptr<VuFifoQueue> roughUpdateQueue_;
};

// Null until the library starts.
extern VuDriverSettings*& vuxDriverSettings;

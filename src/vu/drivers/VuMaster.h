#pragma once
// VuMaster: the driver of an entity simulated on this machine. The game's master runs the
// entity's model (ExecModel); the master then advances its dead-reckoned copy, which is what the
// other machines compute, and when the entity has drifted from it beyond the tolerances (never
// sooner than 100 ms after the last update went out, always after 5000 ms) and another session's
// camera is near enough, it queues the entity for a position update in "roughUpdQ". The
// main-thread update sends the update and calls NoteEntityServed and RecordSentState.
#include "vu/drivers/VuDeadReckon.h"

class VuMaster : public VuDeadReckon {
 public:
  explicit VuMaster(VuEntity* entity);

  int Type() override { return VU_MASTER_DRIVER; }
  void Reset(VU_TIME) override {}
  void Exec(VU_TIME timestamp) override;
  float UpdatePriority(const VuCameraSpots& cameras) override;
  void RecordSentState() override;

  // The game's model step to the time: whether it moved the entity.
  virtual bool ExecModel(VU_TIME time) = 0;
  // Whether the others' copies have drifted enough to need an update now.
  bool ShouldSendPositionUpdate();


 private:
  void QueueIfNeeded();
};

// Appends the entity to "roughUpdQ" and records the queued mark in the network display fields.
void VuQueueForPositionUpdate(VuEntity* entity);

#pragma once
// VuMaster: the driver of an entity simulated on this machine. The game's master runs the
// entity's model (ExecModel); the master then advances its dead-reckoned copy, which is what the
// other machines compute, and when the entity has drifted from it beyond the tolerances (never
// sooner than 100 ms after the last update went out, always after 5000 ms) and another session's
// camera is near enough, it queues the entity for a position update in "roughUpdQ". The
// main-thread update sends the update and calls NoteEntityServed and RecordSentState.
#include "vu/VuDeadReckon.h"

class VuMaster : public VuDeadReckon {
 public:
  explicit VuMaster(VuEntity* entity);

  int Type() override { return VU_MASTER_DRIVER; }
  void Reset(VU_TIME) override {}
  void Exec(VU_TIME timestamp) override;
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

  // The game's model step to the time: whether it moved the entity.
  virtual bool ExecModel(VU_TIME time) = 0;
  // Whether the others' copies have drifted enough to need an update now.
  bool ShouldSendPositionUpdate();

  bool Queued() const { return queued_; }
  VU_TIME LastServedTime() const { return lastServedTime_; }
  VU_TIME LastUpdateSentTime() const { return lastUpdateSentTime_; }

 private:
  void QueueIfNeeded();

  VU_TIME lastServedTime_ = 0;
  VU_TIME lastUpdateSentTime_ = 0;
  float scale_ = 1.0f;
  bool queued_ = false;
};

// Posts a position update of the entity to the target; 1 when the post reported it sent, else -1.
int VuSendPositionUpdate(VuEntity* entity, VuTargetEntity* target, bool doublePrecision);
// Appends the entity to "roughUpdQ" and records the queued mark in the network display fields.
void VuQueueForPositionUpdate(VuEntity* entity);

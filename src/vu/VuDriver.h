#pragma once
// VuDriver: what moves an entity between updates. An entity owns at most one driver
// (VuEntity::SetDriver) and deletes it with itself. The family (dead reckoning, master, slave,
// delay slave) derives from this interface; the entity uses the operations below.
#include <cstdint>

#include "vu/VuTime.h"

class VuEntity;
class VuTargetEntity;
class VuFullUpdateEvent;
class VuPositionUpdateEvent;
class VuDoublePositionUpdateEvent;

// Driver kinds as Type answers them.
enum VuDriverType : int { VU_MASTER_DRIVER = 1, VU_SLAVE_DRIVER = 2, VU_DELAY_SLAVE_DRIVER = 3 };

class VuDriver {
 public:
  explicit VuDriver(VuEntity* entity) : entity_(entity) {}
  virtual ~VuDriver() = default;
  VuDriver(const VuDriver&) = delete;
  VuDriver& operator=(const VuDriver&) = delete;

  VuEntity* Entity() const { return entity_; }

  virtual int Type() = 0;
  virtual void Reset(VU_TIME time) = 0;
  virtual void Exec(VU_TIME time) = 0;
  virtual void AutoExec(VU_TIME time) = 0;
  virtual float UpdatePriority() = 0;
  // Above 0: the driver applied the update and the entity leaves its own fields alone.
  virtual int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) = 0;
  virtual int HandlePositionUpdate(VuPositionUpdateEvent* event) = 0;
  virtual int HandleFullUpdate(VuFullUpdateEvent* event) = 0;
  virtual int HandleOtherEvent() = 0;
  virtual void AddToLastUpdateTime(VU_TIME ms) = 0;
  virtual void SubtractFromLastUpdateTime(VU_TIME ms) = 0;
  virtual void SetLastUpdateTime(VU_TIME ms) = 0;
  virtual void SetQueued(bool) {}
  virtual void RecordSentState() {}
  virtual int SendPositionUpdate(VuTargetEntity*) { return 0; }
  virtual int SendDoublePositionUpdate(VuTargetEntity*) { return 0; }
  virtual void NoteEntityServed(VU_TIME) {}
  virtual void NoteUpdateSent(VU_TIME) {}
  virtual void SetScale(float) {}
  virtual float Scale() { return 0.0f; }
  // The slaves keep the owner's reported position as their true position; others ignore it.
  virtual void SetTruePosition(double, double, double) {}

 protected:
  VuEntity* entity_;
};

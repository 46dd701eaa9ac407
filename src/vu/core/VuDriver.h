#pragma once
// The drivers: what moves an entity between updates. An entity owns at most one driver
// (VuEntity::SetDriver) and deletes it with itself.
//
// - VuDriver: the interface (below, in the order of its operations).
// - VuDeadReckon (vu/drivers/VuDeadReckon.h): a dead-reckoned copy of the entity's state,
//   advanced with constant velocity and angular rates (VuDeadReckoning.h holds the arithmetic).
// - VuMaster (vu/drivers/VuMaster.h): drives an entity simulated here; the game's model moves it,
//   and the master decides when the other machines' dead-reckoned copies have drifted too far and
//   the entity needs a position update (it then appends the entity to "roughUpdQ", which the
//   main-thread update drains by priority).
// - VuSlave and VuDelaySlave (vu/drivers/VuSlave.h): drive a remote entity from its owner's
//   updates; the delay slave smooths between updates, compensates for latency and, on the host,
//   relays.
//
// Costs: a master's step is one model step, one dead-reckoning step and, while it moves, a
// walk of the game's sessions and their cameras; a slave's step is constant time.
#include <cstddef>
#include <cstdint>

#include "vu/base/VuTime.h"

class VuCameraSpots;
class VuDriverSettings;
class VuEntity;
class VuTargetEntity;
class VuFullUpdateEvent;
class VuPositionUpdateEvent;
class VuDoublePositionUpdateEvent;

// The drivers' settings (vu/drivers/VuDriverSettings.h), above the drivers' interface, register
// this when built: a driver that goes takes its entity out of their update queues through it.
using VuDriverForgetHook = void (*)(VuDriverSettings* settings, VuEntity* entity);
void VuSetDriverForgetHook(VuDriverForgetHook hook);

// Driver kinds as Type answers them.
enum VuDriverType : int { VU_MASTER_DRIVER = 1, VU_SLAVE_DRIVER = 2, VU_DELAY_SLAVE_DRIVER = 3 };

class VuDriver {
 public:
  explicit VuDriver(VuEntity* entity) : entity_(entity) {}
  // With g_bMPFix4 set the entity leaves "updateQueue" and "roughUpdQ".
  virtual ~VuDriver();
  VuDriver(const VuDriver&) = delete;
  VuDriver& operator=(const VuDriver&) = delete;

  VuEntity* Entity() const { return entity_; }

  virtual int Type() = 0;
  virtual void Reset(VU_TIME time) = 0;
  virtual void Exec(VU_TIME time) = 0;
  virtual void AutoExec(VU_TIME time) = 0;
  // How urgently the entity needs a position update, against the other sessions' cameras.
  virtual float UpdatePriority(const VuCameraSpots& cameras) = 0;
  // Above 0: the driver applied the update and the entity leaves its own fields alone.
  virtual int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent* event) = 0;
  virtual int HandlePositionUpdate(VuPositionUpdateEvent* event) = 0;
  virtual int HandleFullUpdate(VuFullUpdateEvent* event) = 0;
  virtual int HandleOtherEvent() = 0;
  virtual void AddToLastUpdateTime(VU_TIME ms) = 0;
  virtual void SubtractFromLastUpdateTime(VU_TIME ms) = 0;
  virtual void SetLastUpdateTime(VU_TIME ms) = 0;
  virtual void SetQueued(bool) {}
  // A position update went to every session: what they now dead-reckon from.
  virtual void RecordSentState() {}
  // 1 when the update was posted and sent, else -1.
  virtual int SendPositionUpdate(VuTargetEntity*) { return -1; }
  virtual int SendDoublePositionUpdate(VuTargetEntity*) { return -1; }
  virtual void NoteEntityServed(VU_TIME) {}
  virtual void NoteUpdateSent(VU_TIME) {}
  virtual void SetScale(float) {}
  virtual float Scale() { return 0.0f; }
  // The dead-reckoned state.
  virtual float DrX() { return 0.0f; }
  virtual float DrY() { return 0.0f; }
  virtual float DrYawRate() { return 0.0f; }
  virtual float DrPitchRate() { return 0.0f; }
  virtual float DrRollRate() { return 0.0f; }
  virtual float DrYaw() { return 0.0f; }
  virtual float DrPitch() { return 0.0f; }
  virtual float DrRoll() { return 0.0f; }
  // The position the remote owner reported, advanced here (slaves); 0 for the others.
  virtual double TrueX() { return 0.0; }
  virtual double TrueY() { return 0.0; }
  virtual double TrueZ() { return 0.0; }
  // A line describing the state (empty for none).
  virtual void DebugString(char* buffer, size_t size);
  // The slaves' position base: the point they dead-reckon from; the others ignore it.
  virtual void SetTruePosition(double, double, double) {}

 protected:
  VuEntity* entity_;
};

// Is another session's camera close enough to care about this entity's drift? Sets the driver's
// scale to the nearest close camera's distance / 12152 (1.0 when none is that close).
bool VuCameraCheck(VuDriver* driver, VuEntity* entity);

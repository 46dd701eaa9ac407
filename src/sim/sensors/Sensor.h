#pragma once
// SensorClass: the base of every sensor a sim vehicle or a missile carries (radars, the
// radar-homing seeker, warning receivers and the HARM targeting sensor, the IRST, the eye and the
// targeting pod). It is a drawable (its MFD page) and the SimSensor a vehicle owns.
//
// Lock ownership: the locked target is a SimTargetEntry on which the sensor holds one reference
// while it stores it (SetSensorTarget takes it, replacement, ClearSensorTarget, SetPower(0) and
// the destructor drop it). The entry is usually one of the platform's target list; those that
// SetSensorTargetEntity and CheckLockedTarget make live exactly as long as the sensor's reference.
//
// Sensors live and run on the sim loop thread; nothing here locks.
#include <cstdint>

#include "sim/core/base/SimSensor.h"
#include "sim/sensors/Drawable.h"
#include "vu/base/VU_ID.h"

class SimMoverClass;
class SimTargetEntry;
class VuEntity;

class SensorClass : public DrawableClass, public SimSensor {
 public:
  // Sensor families.
  enum Family : int32_t { kNoFamily = 0, kWarningFamily = 1, kIrstFamily = 2, kRadarFamily = 3, kEyeFamily = 4 };
  static constexpr uint32_t kGreen = 0xFF00FF00u;

  explicit SensorClass(SimMoverClass* platform);
  ~SensorClass() override;

  int Type() const override { return sensorType; }

  // The drawable's operations: a sensor only records its display; its own renderer is green.
  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void PushButton(int button, int mfd) override;

  virtual bool IsIrstOrRadar() const { return sensorType == kIRST || sensorType == kRadar; }
  virtual void SetPower(int on);
  virtual int GetPower() const { return isOn; }
  void SetDesiredTarget(SimTargetEntry* entry) override { SetSensorTarget(entry); }
  void ClearSensorTarget() override;
  // One frame over the platform's target list; the locked entry (the base locks nothing).
  virtual SimTargetEntry* Exec(SimTargetEntry* targetList);
  SimTargetEntry* RunFrame(SimTargetEntry* targetList) override { return Exec(targetList); }
  virtual void SetDesignate(int designate, int value);
  virtual void MoveCursor(float dx, float dy);
  // The vehicle's sensor-of-interest mark is the drawable's too: the sensor's own logic reads IsSOI.
  void MarkSOI(bool on) override;
  // The aircraft's frame hands the pilot's controls over as SetDesignate and MoveCursor.
  void TakeCursor(bool designate, bool drop, float slewX, float slewY) override;
  virtual void SetSeekerPos(float az, float el);
  virtual VU_ID GetCursorTargetId() const { return cursorTargetId; }
  virtual void SetSensorTarget(SimTargetEntry* entry);
  virtual void SetSensorTargetEntity(VuEntity* object);
  // Keeps the lock on the target's present form (SimCampHandoff by the sensor's hand-off mode).
  virtual void CheckLockedTarget();
  // The stick's requests of the sensor of interest: its own toggle (target management left) and
  // its field-of-view step (the seekers'; each sensor kind answers with its own).
  virtual void SOIToggle();
  virtual void FOVStepRequest();

  SimTargetEntry* CurrentTarget() const { return lockedTarget; }
  SimMoverClass* Platform() const { return platform; }
  float SeekerAz() const { return seekerAzCenter; }
  float SeekerEl() const { return seekerElCenter; }
  // The SimCampHandoff mode for the sensor type: 0 warning receivers, 2 radars, 1 the others.
  int HandoffMode() const;

  int32_t sensorFamily = kNoFamily;
  SimMoverClass* platform;
  uint32_t subclassWord = 0;
  VU_ID cursorTargetId;
  uint32_t radarWord = 0;
  SimTargetEntry* lockedTarget = nullptr;
  int32_t isOn = 1;
  float seekerAzCenter = 0.0f;
  float seekerElCenter = 0.0f;
  float subclassFloat = 0.0f;
  int32_t sensorType = kIRST;
  // The picture's field of view (radians) for the sensors that show one on an MFD.
  float fieldOfView = 0.10471974f;
};

// The first sensor of the type in the vehicle's sensor array (lowest index, empty slots skipped);
// null for a null vehicle, one that is not a mover, type kTargetingPod (no sensor is of it) or
// none found.
SensorClass* FindSensor(SimMoverClass* vehicle, int type);

#pragma once
// What the vehicles ask of the sensors they own (radars, eyes, warning receivers, pods; the weapons
// and sensors implement them): their type, the target they hold, the few readings the target
// lists and the switches need, and the sensor-of-interest mark. The vehicle deletes them with
// itself.
#include <cstdint>

class SimTargetEntry;
class VuEntity;

class SimSensor {
 public:
  // Sensor types.
  enum Type : int { kIRST = 0, kRadar = 1, kRWR = 2, kVisual = 3, kHTS = 4, kTargetingPod = 5, kRadarHoming = 6 };
  // flags: the sensor of interest.
  static constexpr uint32_t kSOI = 0x1;

  virtual ~SimSensor() = default;
  virtual int Type() const = 0;
  virtual bool IsLaserPod() const { return false; }
  virtual void ClearSensorTarget() = 0;
  // A radar: its range in nautical miles and whether it is in an air-to-ground mode.
  virtual float RangeNm() const { return 0.0f; }
  virtual bool IsAirToGround() const { return false; }
  // A radar: the mode asked of it (taken at its next frame; 18 its default air-to-air mode).
  virtual void SetMode(int) {}
  // A warning receiver: whether it holds a contact for the object; its dispensing state reset.
  virtual bool HasContact(VuEntity*) const { return false; }
  virtual void ResetDispense() {}
  // A warning receiver's cockpit lamp values by case (1 launch, 2 priority, 3 naval, 4 test timer
  // running, 5 search light, 6 naval light, 7 handoff, 8 activity, 9 low altitude); 0 unlit.
  virtual int RwrLampValue(int /*which*/) const { return 0; }
  // A fire-control radar: whether it transmits (false in standby), and the mode changes the fire
  // control computer asks for: the dogfight and missile overrides, leaving an override for the
  // saved mode, and restarting the current mode.
  virtual bool IsEmitting() const { return true; }
  virtual void SetDogfightMode() {}
  virtual void SetMissileOverrideMode() {}
  virtual void ClearOverrideMode() {}
  virtual void RestartMode() {}
  // What the AI pilot asks of its sensors: to look at the target it has taken; of a radar, its
  // emission state (0 tracking .. 4 silent) and sweep time (seconds) while the AI runs it, whether
  // its radar type's data give it the capability flag, whether it is powered and whether it failed.
  virtual void SetDesiredTarget(SimTargetEntry*) {}
  virtual void SetAIMode(int) {}
  virtual void SetSweepTime(float) {}
  virtual bool HasCapability() const { return false; }
  virtual bool IsPowered() const { return true; }
  virtual bool IsFailed() const { return false; }
  // A fire-control radar: its state flags (0x40 keeps the ground-map designation when the pilot
  // marks a point) and the drop of its ground-map designation.
  virtual uint32_t RadarStateFlags() const { return 0; }
  virtual void DropGroundMapDesignation() {}
  // What the AI pilot's BVR fight asks: a warning receiver's locking emitter (the object whose
  // radar locks the vehicle; null for none), whether a radar holds a track with data, and the
  // azimuth scan limit (radians) of a radar's data record (0 without a record).
  virtual VuEntity* LockingEmitter() const { return nullptr; }
  virtual bool IsTrackingWithData() const { return false; }
  virtual float DataAzimuthLimit() const { return 0.0f; }
  // What the AI pilot's shot decision asks of a radar: the target it holds locked (null for none),
  // and the target it is to keep (the sensor state wanted and the emission state).
  virtual SimTargetEntry* LockedTarget() const { return nullptr; }
  virtual void DesireTarget(SimTargetEntry*, int /*sensorState*/, int /*mode*/) {}
  // The vehicle's mark of its sensor of interest (kSOI in flags); a sensor that draws a page
  // keeps its drawable's mark with it.
  virtual void MarkSOI(bool on) { flags = on ? (flags | kSOI) : (flags & ~kSOI); }
  // The aircraft's sensor step: the pilot's target-management controls held this frame (designate,
  // drop track) and the cursor slew of the controls (display units), the frame over the target
  // list (the target it holds, null for none) and, for a radar on the combat autopilot, whether
  // it takes the brain's choice.
  virtual void TakeCursor(bool /*designate*/, bool /*drop*/, float /*slewX*/, float /*slewY*/) {}
  virtual SimTargetEntry* RunFrame(SimTargetEntry* /*targetList*/) { return nullptr; }
  virtual bool WantsBrainTarget() const { return false; }

  uint32_t flags = 0;
};

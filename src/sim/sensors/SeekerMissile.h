#pragma once
// What a missile's seekers ask of the missile that carries them (MissileClass, in the weapons
// above, answers): its seeker type, its own target entry, the last known target position and
// velocity it flies to when its radar loses track, and what the infrared and visual seekers read:
// free flight, the launcher, the caged and slaved switches.
class SensorClass;
class SimTargetEntry;
class VuEntity;

class SeekerMissile {
 public:
  // The seeker type of the missile's data (1 and 6 semi-active, 7 and 8 going active).
  virtual int SeekerType() const = 0;
  virtual SensorClass* FirstSeeker() const = 0;
  // The missile takes the entry as its target; its own target entry (may differ: it keeps a copy).
  virtual SimTargetEntry* TakeTarget(SimTargetEntry* entry) = 0;
  // The missile flies on to where the object is now, at its present velocity.
  virtual void KeepLastKnownTarget(const VuEntity* object) = 0;
  // The missile flies to the point plus the offsets (feet) while its emitter is silent.
  virtual void HoldAimPoint(float x, float y, float z, float dx, float dy, float dz) = 0;
  // The object the missile is guiding on (null for none).
  virtual VuEntity* TargetObject() const = 0;
  // Off the rail and guiding on its own.
  virtual bool InFreeFlight() const = 0;
  // The vehicle that fired it (null before launch or once gone).
  virtual VuEntity* Launcher() const = 0;
  virtual bool SeekerCaged() const = 0;
  virtual bool SeekerSlaved() const = 0;
  virtual void ClearSlaved() = 0;
  // The point (feet, world axes) the missile flies to while it has no target.
  virtual void SetLastTargetPosition(float x, float y, float z) = 0;

 protected:
  ~SeekerMissile() = default;
};

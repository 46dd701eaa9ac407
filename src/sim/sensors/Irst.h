#pragma once
// IrstClass: the infrared sensor (type 0, family 2). Aircraft and ground vehicles whose class lists
// it carry one; an infrared-guided missile carries one as its seeker. Each frame it keeps or drops
// its lock, may be decoyed by the target's newest flare, re-acquires (a missile's first seeker in
// free flight only) and writes the signal strength into the locked entry, where the missile's
// guidance reads it. It draws nothing of its own.
//
// The record (ICD class data, 20 bytes, five little-endian floats):
//   offset  field            unit     use
//        0  nominalRange     feet     range at which a signature of 1 gives strength 1
//        4  fieldOfView      radians  the uncaged seeker captures within a third of it per axis
//        8  gimbalLimit      radians  largest angle off the platform's nose that can be seen
//       12  onGroundFactor   ratio    multiplies the signature of a sim object on the ground
//       16  flareChance      ratio    base chance that a new flare is weighed as a decoy
#include <cstdint>

#include "sim/sensors/Sensor.h"
#include "vu/base/VU_ID.h"

class SeekerMissile;

struct IRSTDataType {
  float nominalRange = 0.0f;
  float fieldOfView = 0.0f;
  float gimbalLimit = 0.0f;
  float onGroundFactor = 0.0f;
  float flareChance = 0.0f;
};

// The record of the loaded ICD table for a data index, clamped to the table; false when the table
// is empty (the sensor then sees and detects nothing).
bool IrstDataRecord(int dataIndex, IRSTDataType* out);

class IrstClass : public SensorClass {
 public:
  IrstClass(int dataIndex, SimMoverClass* platform);

  void SetDesiredTarget(SimTargetEntry* entry) override;
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;

  // The entry to track: entry itself, or a new entry on the flare that decoyed the seeker.
  SimTargetEntry* CheckFlare(SimTargetEntry* entry);
  // Geometry: 1 when the entry can be seen (null clears tracking).
  int CanSeeObject(SimTargetEntry* entry);
  // Signal: 1 when the entry is detected; writes its strength.
  int CanDetectObject(SimTargetEntry* entry);
  // 0 .. 1: how far the line of sight to the entry lies inside 20 degrees of the light.
  float GetSunFactor(SimTargetEntry* entry) const;

  const IRSTDataType* Data() const { return irstData; }

  VU_ID lastFlareId;
  // The bound record (null without one): a copy of the class data's, taken at construction.
  const IRSTDataType* irstData = nullptr;
  int32_t tracking = 0;

 private:
  IRSTDataType record_;
  // The missile this sensor is the seeker of (null on a vehicle).
  SeekerMissile* Missile() const;
  bool IsFirstSeeker() const;
  SimTargetEntry* Reacquire(SimTargetEntry* targetList);
};

// The entry's infrared signature weighted by aspect: a tenth nose-on, all of it from the tail;
// an object on the ground radiates all of it at every aspect.
float GetIRSignature(SimTargetEntry* entry);

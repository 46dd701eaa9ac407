#pragma once
// VisualSensorClass: the base of the sensors that see with light (the eye and the targeting pod),
// type 3, family 4. It binds a visual sensor record and decides whether a target can be seen (its
// field of regard around the pointing direction) and detected (range against conspicuity).
//
// The record (visual sensor class data, 20 bytes, five little-endian floats):
//   offset  field                    unit     meaning
//        0  nominal range            feet     a target of visibility factor 1 is just detected
//        4  upper elevation limit    radians  relative to the pointing direction
//        8  lower elevation limit    radians
//       12  left azimuth limit       radians  the lower bound of azimuth
//       16  right azimuth limit      radians  the upper bound of azimuth
#include <cstdint>

#include "sim/sensors/Sensor.h"

struct VisualSensorData {
  float nominalRange = 0.0f;
  float upperElevation = 0.0f;
  float lowerElevation = 0.0f;
  float leftAzimuth = 0.0f;
  float rightAzimuth = 0.0f;
};

// The record of the loaded visual sensor table for a data index, clamped to the table; false when
// the table is empty (the sensor then sees and detects nothing).
bool VisualDataRecord(int dataIndex, VisualSensorData* out);

class VisualSensorClass : public SensorClass {
 public:
  VisualSensorClass(int dataIndex, SimMoverClass* platform);

  // Whether the angles (radians) lie strictly inside the field of regard: absolute limits on a
  // missile of specific type 6, else around the seeker's pointing direction.
  virtual bool CanPoint(float az, float el) const;
  // Whether the entry's object lies strictly inside the field of regard around the seeker.
  virtual bool CanSeeObject(SimTargetEntry* entry) const;
  // The conspicuity of the entry's object (1 here and in the pod).
  virtual float GetVisibilityFactor(SimTargetEntry* entry) const;
  // The range test: nominal range squared times the factor over the range squared, at least 1 and
  // in line of sight. A hiding helicopter is never detected.
  virtual bool CanDetectObject(SimTargetEntry* entry) const;

  bool IsLaserPod() const override { return isPod != 0; }
  const VisualSensorData* Data() const { return visualData; }

  // The bound record (null without one): a copy of the class data's, taken at construction.
  const VisualSensorData* visualData = nullptr;
  int32_t isPod = 0;

 private:
  VisualSensorData record_;
};

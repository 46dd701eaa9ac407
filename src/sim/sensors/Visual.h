#pragma once
// VisualClass: the eye of aircraft, ground vehicles and visually guided missiles. It marks every
// target it sees in the target list for a retention time (by the pilot's skill) and holds its lock
// while it sees the target or the retention has not run out; it never takes a lock of its own
// (its owner sets it). Its conspicuity rule weighs light, weather, smoke, low flight, exterior
// lights, the pilot's skill and the target's size.
#include <cstdint>

#include "sim/sensors/VisualSensor.h"

class VisualClass : public VisualSensorClass {
 public:
  VisualClass(int dataIndex, SimMoverClass* platform);

  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  float GetVisibilityFactor(SimTargetEntry* entry) const override;

  // How long (ms) a target stays marked seen after the last frame the eye saw it.
  uint32_t RetentionTime() const;
};


#pragma once
// What a mover asks of the sensors it owns (radars, eyes, warning receivers; subsystem 8
// implements them): to drop the target they hold. The mover deletes them with itself.
class SimSensor {
 public:
  virtual ~SimSensor() = default;
  virtual void ClearSensorTarget() = 0;
};

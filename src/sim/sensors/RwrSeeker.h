#pragma once
// RwrSeekerClass: the passive radar seeker of anti-radiation missiles (seeker type 2, family 3).
// It tracks its emitter while the emitter is in its field of view and range and stands on the
// ground; when the emitter falls silent it hands the missile a remembered aim point once (the
// emitter's place plus the seeker's own small aim offsets) and waits to hear it again.
#include "sim/sensors/RwrBase.h"

class RwrSeekerClass : public RwrBaseClass {
 public:
  RwrSeekerClass(int dataIndex, SimMoverClass* missile);

  SimTargetEntry* Exec(SimTargetEntry* entry) override;
  int ObjectDetected(VuEntity*, int, int) override { return 0; }

  float aimOffsetX = 0.0f;
  float aimOffsetY = 0.0f;
  int32_t tracking = 1;
};

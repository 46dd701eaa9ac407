#pragma once
// RadarGroundTrackClass: a radar that only holds a designated ground target (AI aircraft whose
// radar class data carry a negative clutter factor, and aircraft that list no radar). It takes
// only ground targets, keeps them while they stay in its scan and either return solidly or have
// been seen within the coast time, and then narrows its published beam onto them.
#include "sim/sensors/RadarSimple.h"

class RadarGroundTrackClass : public RadarSimpleClass {
 public:
  RadarGroundTrackClass(int radarType, SimMoverClass* platform);

  void SetDesiredTarget(SimTargetEntry* entry) override;
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;

 private:
  bool KeepsLock();
};

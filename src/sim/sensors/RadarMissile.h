#pragma once
// RadarMissileClass: a missile's own radar, which replaces the semi-active seeker when the missile
// goes active. In track it keeps the target while the return stays above 0.5 within its scan; out
// of track it looks around the last beam centre and takes the first strong return there. It
// narrows its published beam onto what it holds, tells a non-weapon target every 2 s that a
// missile is guiding on it, and lets a new chaff bundle of the target steal the lock.
#include "sim/sensors/Radar.h"
#include "sim/sensors/RadarChaff.h"

class RadarMissileClass : public RadarClass {
 public:
  static constexpr uint32_t kLaunchRefreshMs = 2000;

  RadarMissileClass(int radarType, SimMoverClass* platform);

  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  float GetScanHalfAngle() const override;
  // The entry, or a new entry for a bundle of its chaff that takes the lock (weight 0 doubles
  // the bundle's chance).
  virtual SimTargetEntry* CheckChaff(SimTargetEntry* entry, int weight);

  int32_t inTrack = 1;
  VU_ID LastChaffId() const { return chaff_.LastId(); }

 private:
  bool PassesAngleTest(const SimTargetEntry* entry) const;
  bool Holds(SimTargetEntry* entry, float minimumStrength);
  void LoseTrack();
  void Track(uint32_t now);

  ChaffWatch chaff_;
};

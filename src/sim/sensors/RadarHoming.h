#pragma once
// RadarHomingClass: the seeker of semi-active and radar-homing missiles (sensor type 6, family 3).
// It follows the lock of its illuminator: the launching vehicle's radar while that is a sim object,
// the launching campaign unit's target and radar mode while it is aggregated; it follows the
// illuminator between the two forms. It tells the target that a missile guides on it (on behalf
// of the illuminator, to the session that owns the target) and lets a new chaff bundle within 30
// degrees of the missile's nose steal the lock.
//
// It holds an entity reference on its illuminator, so a held illuminator stays valid until the
// missile clears it. SimLoop thread only.
#include "sim/sensors/Radar.h"
#include "sim/sensors/RadarChaff.h"
#include "vu/core/VuEntity.h"


class RadarHomingClass : public SensorClass {
 public:
  static constexpr float kChaffCone = 0.5235988f;

  RadarHomingClass(int radarType, SimMoverClass* platform);
  ~RadarHomingClass() override;

  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  virtual void CheckChaff(SimTargetEntry* entry);

  void SetIlluminator(VuEntity* entity);
  VuEntity* Illuminator() const { return illuminator_.Get(); }
  void SendTrackMsg(SimTargetEntry* entry, int event, int value);

  uint32_t lastLaunchMsgTime = 0;
  uint32_t lastChaffCaptureTime = 0;
  VU_ID LastChaffId() const { return chaff_.LastId(); }

 private:
  SimTargetEntry* SimIlluminatorFrame(VuEntity* illuminator);
  SimTargetEntry* CampaignIlluminatorFrame(VuEntity* illuminator);
  void FollowIlluminatorForm();
  void AcquireFrom(SimTargetEntry* candidate);
  bool CampaignKeeps(VuEntity* illuminator) const;
  void LaunchMessages(SimTargetEntry* radarLock);

  VuScopedReference illuminator_;
  ChaffWatch chaff_;
};

// GroundAIClass: the radar and gun-aim steps of the target choice. The vehicle's radar is given the
// vehicle's air target and swept; what the vehicle's sensors see of the target sets the unit's
// radar mode, which turns the radar's emission on or off. The gun is then aimed at the target with
// the loft its weapon needs.
#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/CampBase.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundWeaponData.h"
#include "sim/sensors/Radar.h"
#include "vortlib/entities/GameThreads.h"

namespace {

constexpr float kLeastAimElevation = 0.08726645f;  // 5 degrees
constexpr uint32_t kAimHoldMs = 500;
// The unit's radar modes: 1..6 emit, 7 keeps the radar as it is, anything else is off.
constexpr int kFirstEmittingMode = 1, kKeepMode = 7;

bool NoGeometry(const SimTargetLocalData& local) {
  return local.ataFrom == 0.0f && local.az == 0.0f && local.el == 0.0f && local.range == 0.0f;
}

}  // namespace

void GroundAIClass::RadarStep(bool same) {
  auto* self = static_cast<GroundClass*>(vehicle);
  SimTargetEntry* target = self->CurrentTarget();
  const auto* entity = target != nullptr ? dynamic_cast<const VortanEntity*>(target->BaseData()) : nullptr;
  if ((self->gndFlags & GroundClass::kHasRadar) == 0 || entity == nullptr || entity->OnGround() ||
      target->LocalData() == nullptr) {
    return;
  }
  auto* radar = dynamic_cast<RadarClass*>(self->FindSensor(SimSensor::kRadar));
  auto* unit = dynamic_cast<CampBaseClass*>(self->GetCampaignObject());
  if (radar == nullptr || unit == nullptr) return;
  SimTargetLocalData& local = *target->LocalData();
  const SimTargetEntry* lock = radar->LockedTarget();
  bool give = false;
  if (NoGeometry(local)) {
    CalcGroundRelGeom(self, target);
    give = true;
  } else if (lock == nullptr || (lock != target && lock->BaseData() == target->BaseData())) {
    give = true;
  }
  if (give) {
    radar->SetDesiredTarget(target);
    radar->flags |= RadarClass::kFirstFrame;
  }
  radar->Exec(self->targetList);

  bool tracked = same, detected = same;
  for (int i = 0; i < self->SensorCount(); ++i) {
    const SimSensor* sensor = self->Sensor(i);
    const int type = sensor != nullptr ? sensor->Type() : -1;
    if (type < 0 || type >= SimTargetLocalData::kSensorTypes) continue;
    tracked = tracked || local.sensorState[type] > 1;
    detected = detected || local.sensorState[type] >= 1;
  }
  int mode = 0;
  {
    const NamedLockGuard campaign(campCritical);
    mode = unit->StepRadar(tracked ? 1 : 0, detected ? 1 : 0, local.range);
  }
  if (mode < kFirstEmittingMode || mode > kKeepMode) {
    radar->SetEmitting(0);
    radar->SetDesiredTarget(nullptr);
  } else if (mode < kKeepMode) {
    radar->SetEmitting(1);
    radar->SetDesiredTarget(target);
  }
}

void GroundAIClass::GunAim() {
  auto* self = static_cast<GroundClass*>(vehicle);
  aimLoft = 0.0f;
  SimTargetEntry* target = self->CurrentTarget();
  if (target == nullptr || target->LocalData() == nullptr) return;
  nextAimTime = gSimElapsedMs.load() + kAimHoldMs;
  CalcGroundRelGeom(self, target);
  self->SelectWeapon(false, false);
  const SimTargetLocalData& local = *target->LocalData();
  self->turretAzimuthCommand = local.az;
  self->turretElevationCommand = local.el;
  const SimWeapon* weapon = self->CurrentWeapon();
  if (weapon == nullptr) return;
  const VortanEntity* unit = self->GetCampaignObject();
  const int loft = LoftDegrees(UnitRadarData(unit), UnitMissilesInFlight(unit) != 0);
  aimLoft = LoftFor(local.range, WeaponReachFeet(WeaponClassOf(*weapon)), static_cast<float>(loft));
  self->turretElevationCommand = std::max(kLeastAimElevation, local.el + aimLoft);
}

/*
 * Holds one ground target handed to it through SetDesiredTarget and does not search: Exec ignores
 * the target list. Each frame Exec tests the lock and drops it if the test fails. It then either
 * points at the target with a narrow beam or returns the seeker to centre and publishes the idle
 * beam.
 */
#include "sim/sensors/RadarGroundTrack.h"

#include <cmath>

#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/classtable/ClassData.h"

RadarGroundTrackClass::RadarGroundTrackClass(int radarType, SimMoverClass* carrier) : RadarSimpleClass(radarType, carrier) {
  mode = kGroundMap;
  if (platform != nullptr) Publish({platform->GetRdrRange(), 0.0f, 0.0f, 3.0f, 0.0f, 0.0f});
}

void RadarGroundTrackClass::SetDesiredTarget(SimTargetEntry* entry) {
  const auto* object = entry != nullptr ? static_cast<const VortanEntity*>(entry->BaseData()) : nullptr;
  // Null must pass, because that is how a lock is cleared. Refusing an airborne object leaves the
  // present lock as it is.
  if (entry != nullptr && (object == nullptr || !object->OnGround())) return;
  RadarClass::SetDesiredTarget(entry);
}

bool RadarGroundTrackClass::KeepsLock() {
  // Needs a lock; Exec calls this only after its null test.
  const SimTargetLocalData& ld = *lockedTarget->LocalData();
  const auto* object = static_cast<const VortanEntity*>(lockedTarget->BaseData());
  if (isEmitting == 0 || std::fabs(ld.ata) > GetScanHalfAngle() || object == nullptr || !object->OnGround()) {
    return false;
  }
  if (ReturnStrength(lockedTarget) >= 1.0f) return true;
  const uint32_t coast = radarData != nullptr ? radarData->CoastTime : 0u;
  return gSimElapsedMs.load() - ld.sensorTime[kRadar] <= coast;
}

SimTargetEntry* RadarGroundTrackClass::Exec(SimTargetEntry*) {
  CheckLockedTarget();
  if (lockedTarget == nullptr) return nullptr;
  if (!KeepsLock()) SetDesiredTarget(nullptr);
  // Tested again because the lock may just have been cleared above.
  if (lockedTarget != nullptr) {
    SimTargetLocalData& ld = *lockedTarget->LocalData();
    PointAt(lockedTarget);
    const float beam = radarData != nullptr ? radarData->BeamHalfAngle : 0.0f;
    Publish({platform->GetRdrRange(), beam, beam, 0.0f, ld.az, ld.el});
    ld.sensorTime[kRadar] = gSimElapsedMs.load();
  } else {
    SetSeekerPos(0.0f, 0.0f);
    Publish({platform->GetRdrRange(), 0.0f, 0.0f, 3.0f, 0.0f, 0.0f});
  }
  return lockedTarget;
}

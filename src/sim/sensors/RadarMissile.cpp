/*
 * Runs a missile's own radar from search to track. With a lock, Exec tests only that target and
 * gives chaff a chance to replace it; without one, it takes the first entry of the list that
 * passes. Success ends in Track, which points the seeker and sets inTrack, and that flag widens
 * the angle test from the beam to the full scan. Failure hands the last target to the missile
 * before the lock is cleared.
 */
#include "sim/sensors/RadarMissile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/log/MonoPrint.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/SeekerMissile.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr int kLocked = 3;
// Lower than the strength needed to acquire, so a return of 0.7 keeps a lock but cannot start one.
// This stops a target near the limit from being gained and lost by turns.
constexpr float kKeepStrength = 0.5f;
constexpr float kAcquireStrength = 1.0f;

}  // namespace

RadarMissileClass::RadarMissileClass(int radarType, SimMoverClass* carrier) : RadarClass(radarType, carrier) {}

float RadarMissileClass::GetScanHalfAngle() const { return radarData != nullptr ? radarData->ScanHalfAngle : 0.0f; }

bool RadarMissileClass::PassesAngleTest(const SimTargetEntry* entry) const {
  const float ata = entry->LocalData()->ata;
  if (inTrack != 0) return std::fabs(ata) <= GetScanHalfAngle();
  // The angle between the nose and the beam centre; the clamp keeps rounding from pushing the
  // product outside the range of acos. With a centre of 0.3 and a beam half-angle of 0.05, an ata
  // from 0.2 to 0.4 passes.
  const float centre = std::acos(std::clamp(
      std::cos(platform->GetRdrAzCenter()) * std::cos(platform->GetRdrElCenter()), -1.0f, 1.0f));
  const float beam = radarData != nullptr ? radarData->BeamHalfAngle : 0.0f;
  return std::fabs(ata - centre) <= 2.0f * beam;
}

bool RadarMissileClass::Holds(SimTargetEntry* entry, float minimumStrength) {
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  return object != nullptr && !object->OnGround() && PassesAngleTest(entry) && ReturnStrength(entry) > minimumStrength;
}

// Returns the entry to go on with: the one given, or a new one for the bundle that nobody
// references yet and the caller must take over.
SimTargetEntry* RadarMissileClass::CheckChaff(SimTargetEntry* entry, int weight) {
  VuEntity* bundle = chaff_.NewBundle(entry);
  if (bundle == nullptr || radarData == nullptr) return entry;
  const SimTargetLocalData& ld = *entry->LocalData();
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  float h = MissileRadarChaffShare(ld.range) * radarData->ChaffChance;
  if (std::fabs(std::cos(ld.ataFrom) * object->GetSpeed()) > radarData->NotchSpeed) {
    // At 24000 feet the share is 0.75; a ChaffChance of 0.4 makes h 0.3, and a NotchPenalty of 0.5
    // then lowers it to 0.15.
    h = std::min(0.95f, h * radarData->NotchPenalty);
  }
  if (weight == 0) h *= 2.0f;
  if (ChaffDraw() >= h || !ChaffInNoseCone(platform, bundle, GetScanHalfAngle())) return entry;
  MonoPrint("Yes %f %08x\n", static_cast<double>(h), static_cast<unsigned>(reinterpret_cast<uintptr_t>(entry)));
  return new SimTargetEntry(bundle);
}

void RadarMissileClass::LoseTrack() {
  if (inTrack == 0) return;
  inTrack = 0;
  auto* missile = dynamic_cast<SeekerMissile*>(platform);
  // Reads the lock, so it has to run before the lock is cleared. The inTrack test above limits
  // this to once per track.
  if (lockedTarget != nullptr && missile != nullptr) missile->KeepLastKnownTarget(lockedTarget->BaseData());
}

void RadarMissileClass::Track(uint32_t now) {
  inTrack = 1;
  SimTargetLocalData& ld = *lockedTarget->LocalData();
  SetSeekerPos(CalcRelAzToTarget(platform, lockedTarget), CalcElevationToEntity(platform, lockedTarget));
  const float beam = radarData != nullptr ? radarData->BeamHalfAngle : 0.0f;
  platform->SetRdrAzHalf(beam);
  platform->SetRdrElHalf(beam);
  platform->SetRadarCycleTime(0.0f);
  platform->SetRdrAzCenter(ld.az);
  platform->SetRdrElCenter(ld.el);
  ld.sensorState[kRadar] = kLocked;
  ld.sensorTime[kRadar] = now;
}

SimTargetEntry* RadarMissileClass::Exec(SimTargetEntry* targetList) {
  if (isEmitting == 0) return nullptr;
  CheckLockedTarget();
  const uint32_t now = gSimElapsedMs.load();
  SimTargetEntry* candidate = nullptr;
  bool stayed = false;
  if (lockedTarget != nullptr) {
    stayed = Holds(lockedTarget, kKeepStrength);
    if (stayed) candidate = CheckChaff(lockedTarget, 1);
  } else {
    for (SimTargetEntry* e = targetList; e != nullptr && candidate == nullptr; e = e->next) {
      if (Holds(e, kAcquireStrength)) candidate = e;
    }
  }
  if (candidate == nullptr) {
    // The last known target comes from the lock before it goes.
    LoseTrack();
    if (lockedTarget != nullptr) SetDesiredTarget(nullptr);
    return nullptr;
  }
  if (candidate != lockedTarget) {
    // A bundle's entry has no holder yet; the reference keeps it alive through SetDesiredTarget.
    candidate->Reference();
    SetDesiredTarget(candidate);
    candidate->Release();
  } else if (stayed && now - lastTargetLockSend > kLaunchRefreshMs) {
    const auto* object = static_cast<const VortanEntity*>(lockedTarget->BaseData());
    if (object != nullptr && !object->IsWeapon()) {
      SendTrackMsg(lockedTarget, kLaunch, 0);
      lastTargetLockSend = now;
    }
  }
  // Track uses the lock without a test, so a request that left none ends here.
  if (lockedTarget == nullptr) return nullptr;
  Track(now);
  return lockedTarget;
}

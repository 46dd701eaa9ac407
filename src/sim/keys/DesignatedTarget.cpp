/*
 * Finds the id of what an aircraft designates by asking its sources in a fixed order and keeping
 * the first answer that is not vuNullId. A padlocked object ends the search at once; otherwise a
 * ground mode tries the pod, the seeker and the emitter sensor before the radar, and other modes
 * go straight to the radar. The helpers all report "nothing" as vuNullId, which lets each later
 * step run only while the id is still null. Nothing is stored between calls.
 */
#include "sim/keys/DesignatedTarget.h"

#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Radar.h"
#include "sim/weapons/Missile.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// An entry can exist without base data, so both pointers are tested before the id is read.
VU_ID IdOf(const SimTargetEntry* entry) {
  return entry != nullptr && entry->BaseData() != nullptr ? entry->BaseData()->Id() : vuNullId;
}

bool Active(const SensorClass* sensor) { return sensor != nullptr && (sensor->flags & SimSensor::kSOI) != 0; }

// The range test relies on the bomb-to-laser master modes being consecutive in the enumeration.
// Guns count only when strafing. If the fire control computer is absent or in another mode, the
// radar's own ground mode decides.
bool GroundMode(const AircraftClass* vehicle, const RadarClass* radar) {
  if (const SimFireControl* fcc = vehicle->FCC.get()) {
    const int master = fcc->GetMasterMode();
    if (master >= SimFireControl::kAirGroundBomb && master <= SimFireControl::kAirGroundLaser) return true;
    if (master == SimFireControl::kGun && fcc->GetSubMode() == SimFireControl::kSTRAF) return true;
  }
  return radar != nullptr && radar->GetAGMode() != 0;
}

// An emitter sensor's track, else its lock.
VU_ID EmitterTarget(const SensorClass* sensor) {
  const VU_ID id = sensor->GetCursorTargetId();
  return id != vuNullId ? id : IdOf(sensor->CurrentTarget());
}

// A current weapon that is no missile casts to null and yields no target. An HTS seeker is asked
// itself, while for infrared and radar seekers the missile holds the target.
VU_ID SeekerTarget(const AircraftClass* vehicle) {
  auto* missile = dynamic_cast<MissileClass*>(simkeys::CurrentWeapon(vehicle));
  const SensorClass* seeker = missile != nullptr ? missile->Seeker(0) : nullptr;
  if (!Active(seeker)) return vuNullId;
  if (seeker->Type() == SimSensor::kHTS) return EmitterTarget(seeker);
  if (seeker->Type() == SimSensor::kIRST || seeker->Type() == SimSensor::kRadar) return IdOf(missile->Target());
  return vuNullId;
}

}  // namespace

VU_ID FindDesignatedTargetId(VuEntity* vehicle, VuEntity* padlocked) {
  auto* sim = dynamic_cast<AircraftClass*>(vehicle);
  if (sim == nullptr) return vuNullId;
  LaserPodClass* pod = FindLaserPod(sim);
  auto* radar = dynamic_cast<RadarClass*>(FindSensor(sim, SimSensor::kRadar));
  auto* padlock = dynamic_cast<VortanEntity*>(padlocked);
  // A missile, or an object with a null id, does not end the search; the sensors are asked
  // instead.
  if (padlock != nullptr && !padlock->IsMissile() && padlock->Id() != vuNullId) return padlock->Id();

  VU_ID id = vuNullId;
  if (GroundMode(sim, radar)) {
    if (Active(pod)) {
      id = pod->GetCursorTargetId();
      if (id == vuNullId) id = IdOf(pod->CurrentTarget());
    }
    if (id == vuNullId) id = SeekerTarget(sim);
    if (const SensorClass* emitter = FindSensor(sim, SimSensor::kHTS); id == vuNullId && Active(emitter)) {
      id = EmitterTarget(emitter);
    }
  }
  // Unlike the other sensors, the radar needs no Active test, so it answers even when it lacks the
  // kSOI flag.
  if (id == vuNullId && radar != nullptr) {
    id = radar->GetCursorTargetId();
    if (id == vuNullId) id = IdOf(radar->CurrentTarget());
  }
  return id;
}

VU_ID FindDesignatedTargetId(VuEntity* vehicle) { return FindDesignatedTargetId(vehicle, OTWDriver.padlockTarget); }
